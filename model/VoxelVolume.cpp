/*
 * A volume is built slice by slice, and a failed allocation hands the partial volume to the same
 * release routine that callers use, which relies on unfilled slice entries being null.
 */
#include "model/VoxelVolume.h"

#include <cstddef>
#include <new>

VoxelVolume Alloc3DByteArray(int nx, int ny, int nz) {
    if (nx < 1 || ny < 1 || nz < 1) return nullptr;
    // Widening before the multiplication keeps large slices from overflowing int: 50000 by 50000
    // is 2.5e9 bytes.
    const std::size_t rowLength = static_cast<std::size_t>(nx);
    const std::size_t rows = static_cast<std::size_t>(ny);
    VoxelVolume volume = new (std::nothrow) std::uint8_t**[static_cast<std::size_t>(nz)]();
    if (!volume) return nullptr;
    for (int z = 0; z < nz; ++z) {
        std::uint8_t** slice = new (std::nothrow) std::uint8_t*[rows];
        std::uint8_t* block = slice ? new (std::nothrow) std::uint8_t[rowLength * rows]() : nullptr;
        if (!block) {
            delete[] slice;
            // The slices before this one are complete; Free3DByteArray skips
            // the null entries after them.
            return Free3DByteArray(nx, ny, nz, volume);
        }
        for (std::size_t y = 0; y < rows; ++y) slice[y] = block + y * rowLength;
        volume[z] = slice;
    }
    return volume;
}

// Only nz is used, and it must be the value given at allocation, since it bounds the walk over the
// slice table.
VoxelVolume Free3DByteArray(int, int, int nz, VoxelVolume volume) {
    if (!volume) return nullptr;
    for (int z = 0; z < nz; ++z) {
        if (!volume[z]) continue;
        delete[] volume[z][0]; // the slice's block starts at its first row
        delete[] volume[z];
    }
    delete[] volume;
    return nullptr;
}
