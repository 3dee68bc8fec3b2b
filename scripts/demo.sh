#!/bin/sh
# The main job: builds an example voxel object, writes it as a WID file,
# reads it back and prints what it holds.
set -e
cd "$(dirname "$0")/.."
mkdir -p build/Data
exec build/bin/kelvane-wid-demo build/Data/demo.wid
