// The voxel object in memory: gray levels addressed v[z][y][x]. Each slice
// is one contiguous block of nx * ny bytes with a table of ny row pointers;
// the volume is a table of nz slices. The owner keeps the sizes.
#pragma once

#include <cstdint>

using VoxelVolume = std::uint8_t***;

// A new zero-filled volume, or null when any part cannot be allocated (then
// nothing stays allocated).
VoxelVolume Alloc3DByteArray(int nx, int ny, int nz);
// Frees a volume (null is accepted); returns null for the caller to store.
VoxelVolume Free3DByteArray(int nx, int ny, int nz, VoxelVolume volume);
