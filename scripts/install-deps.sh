#!/bin/sh
# Installs the Debian packages that building and testing Kelvane needs.
# As root it runs apt-get; otherwise it prints the command to run.
set -e
# Build and unit tests; the desktop (Qt 6 widgets, a virtual display for its
# smoke test, the fonts it names, a window driver); the tests' tools (Pillow
# and pydicom for reference files, poppler and ImageMagick to read what the
# program prints and exports).
PACKAGES="cmake ninja-build g++ make libgtest-dev locales \
qt6-base-dev libxcb1-dev xvfb xauth fonts-dejavu-core xdotool \
python3 python3-pil python3-pydicom poppler-utils imagemagick"
# `install-deps.sh fuzz` (make fuzz): clang with its libFuzzer and sanitizer
# runtimes, which the clang package only recommends.
if [ "$1" = "fuzz" ]; then
    PACKAGES="cmake ninja-build make clang libclang-rt-14-dev"
fi
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
ensure_test_locale() {
    # The tests check that files are written with a decimal point under a
    # locale with a decimal comma; generate one when we may.
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
    [ "$(id -u)" -eq 0 ] && [ -f /etc/locale.gen ] || return 0
    sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null 2>&1 || true
}
if [ -z "$missing" ]; then
    ensure_test_locale
    exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends $missing
    ensure_test_locale
else
    echo "Missing packages:$missing" >&2
    echo "Run as root:  apt-get update && apt-get install -y$missing" >&2
    exit 1
fi
