// Small helpers the geometry tools share: where a point in metres falls in
// the voxel object, counts from lengths, and slice copies.
#pragma once

#include "model/VoxelVolume.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tools {

// The voxel index of a coordinate: trunc(metres x dpi / 0.0254 + 0.5),
// truncated toward zero (so points down to 1.5 voxels below 0 fall on
// voxel 0). Values that no int holds give -1 or INT_MAX, both outside any
// object; so does a coordinate that is not a number.
inline int VoxelIndex(double metres, double dpi) {
    const double v = metres * dpi / 0.0254 + 0.5;
    if (!(v > -1.0)) return -1;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

// trunc(v + 0.5) toward zero for a count or an offset, saturated to what a
// long long holds (a non-number gives 0).
inline long long RoundCount(double v) {
    v += 0.5;
    if (!(v == v)) return 0;
    if (v >= 9.2e18) return 9200000000000000000LL;
    if (v <= -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(v);
}

// Copies or fills the nx x ny voxels of one slice (one contiguous block).
inline void CopySlice(std::uint8_t** to, std::uint8_t** from, int nx, int ny) {
    std::memcpy(to[0], from[0], static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
}

inline void FillSlice(std::uint8_t** slice, int nx, int ny, std::uint8_t value) {
    std::memset(slice[0], value, static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
}

} // namespace tools
