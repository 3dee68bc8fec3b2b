// Eight-cell combination keys of the grid nodes and the sorted table that
// maps each distinct key to its interface coefficient set.
#pragma once

#include <cstdint>

// Material index standing for vacuum and for cells outside the grid.
constexpr std::uint8_t kVacuumCell = 255;

// Builds a key from the material indices of the eight cells around a node,
// in key order (x+y+z+, x-y+z+, x-y-z+, x+y-z+, x+y+z-, x-y+z-, x-y-z-,
// x+y-z-): the first cell is the most significant byte.
inline std::uint64_t MakeCombinationKey(const std::uint8_t cells[8]) {
    std::uint64_t key = 0;
    for (int i = 0; i < 8; ++i) key = (key << 8) | cells[i];
    return key;
}

// Material index of cell position i (0..7, key order) of a key.
inline std::uint8_t CombinationKeyCell(std::uint64_t key, int i) {
    return static_cast<std::uint8_t>(key >> (8 * (7 - i)));
}

// Keys sorted ascending (unsigned) with the interface set number of each.
// The caller owns the two arrays of m_nCapacity entries.
struct CombinationKeyTable {
    std::uint64_t* m_pKeys = nullptr;
    std::int32_t* m_pSets = nullptr;
    int m_nCount = 0;
    int m_nCapacity = 0;
};
