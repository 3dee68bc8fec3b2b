#include "engine/NodeField.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

// One block for the values, one for the row pointers, one for the slice
// pointers. The slice table's entry [-1] is not used: the three blocks are
// found again from the slice table alone when freeing.
template <class T> T*** AllocTables(int I, int J, int K, T fill) {
    if (I < 0 || J < 0 || K < 0) return nullptr;
    const std::size_t nx = std::size_t(I) + 1, ny = std::size_t(J) + 1, nz = std::size_t(K) + 1;
    T* block = new (std::nothrow) T[nx * ny * nz];
    T** rows = new (std::nothrow) T*[ny * nz];
    T*** slices = new (std::nothrow) T**[nz];
    if (!block || !rows || !slices) {
        delete[] block;
        delete[] rows;
        delete[] slices;
        return nullptr;
    }
    std::fill(block, block + nx * ny * nz, fill);
    for (std::size_t z = 0; z < nz; ++z) {
        slices[z] = rows + z * ny;
        for (std::size_t y = 0; y < ny; ++y) rows[z * ny + y] = block + (z * ny + y) * nx;
    }
    return slices;
}

template <class T> T*** FreeTables(T*** f) {
    if (!f) return nullptr;
    delete[] f[0][0];
    delete[] f[0];
    delete[] f;
    return nullptr;
}

} // namespace

NodeField AllocNodeFloats(int I, int J, int K, float fill) {
    return AllocTables<float>(I, J, K, fill);
}
NodeByteMap AllocNodeBytes(int I, int J, int K, std::uint8_t fill) {
    return AllocTables<std::uint8_t>(I, J, K, fill);
}
NodeIndexMap AllocNodeInts(int I, int J, int K, std::int32_t fill) {
    return AllocTables<std::int32_t>(I, J, K, fill);
}
NodeField FreeNodeFloats(NodeField f) {
    return FreeTables(f);
}
NodeByteMap FreeNodeBytes(NodeByteMap f) {
    return FreeTables(f);
}
NodeIndexMap FreeNodeInts(NodeIndexMap f) {
    return FreeTables(f);
}
