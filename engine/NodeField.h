// Arrays over the grid nodes, indexed [z][y][x] through slice and row
// tables. Every array is one contiguous block, slices back to back, so
// solver loops may also address it flat: &f[0][0][0] + (z * (J + 1) + y) * (I + 1) + x.
#pragma once

#include <cstdint>

using NodeField = float***;
using NodeByteMap = std::uint8_t***;
using NodeIndexMap = std::int32_t***;

// All or nothing; every value set to `fill`. Sizes are cell counts: the
// arrays hold (I + 1) x (J + 1) x (K + 1) nodes.
NodeField AllocNodeFloats(int I, int J, int K, float fill);
NodeByteMap AllocNodeBytes(int I, int J, int K, std::uint8_t fill);
NodeIndexMap AllocNodeInts(int I, int J, int K, std::int32_t fill);
// The same for floats, with the values first written by `threads` threads
// (1 to 8), thread t writing the units t * U / threads to (t + 1) * U / threads
// - 1 of the U = bands x (K + 1) units (row band b of plane z is unit
// b * (K + 1) + z), so that each page is placed near the thread that starts
// sweeping it. The values start `skew` floats into their allocation (so
// that arrays read together need not share cache sets). All or nothing.
NodeField AllocNodeFloatsTouched(int I, int J, int K, float fill, int threads, int bands,
                                 int skew = 0);
// Accept null; return null for the caller to store.
NodeField FreeNodeFloats(NodeField f);
NodeByteMap FreeNodeBytes(NodeByteMap f);
NodeIndexMap FreeNodeInts(NodeIndexMap f);

// Number of nodes of a grid of I x J x K cells, in 64 bits.
inline std::int64_t NodeCount(int I, int J, int K) {
    return std::int64_t(I + 1) * std::int64_t(J + 1) * std::int64_t(K + 1);
}

// Whether any node's byte has one of `bits` set; false for a null map.
inline bool AnyNodeHas(NodeByteMap map, int I, int J, int K, std::uint8_t bits) {
    if (!map) return false;
    const std::uint8_t* b = &map[0][0][0];
    const std::int64_t nodes = NodeCount(I, J, K);
    for (std::int64_t i = 0; i < nodes; ++i)
        if (b[i] & bits) return true;
    return false;
}
