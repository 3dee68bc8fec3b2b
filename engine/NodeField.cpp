#include "engine/NodeField.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One block for the values, one for the row pointers, one for the slice
// pointers; the values are not written yet (the first writer decides which
// memory they land in). All three blocks are found again from the slice
// table alone when freeing.
//
// The values start `skew` elements into their block; the row table keeps
// the block itself in the entry before the first row.
template <class T> T*** AllocUnfilled(int I, int J, int K, std::size_t skew = 0) {
    if (I < 0 || J < 0 || K < 0) return nullptr;
    const std::size_t nx = std::size_t(I) + 1, ny = std::size_t(J) + 1, nz = std::size_t(K) + 1;
    T* block = new (std::nothrow) T[nx * ny * nz + skew];
    T** table = new (std::nothrow) T*[ny * nz + 1];
    T*** slices = new (std::nothrow) T**[nz];
    if (!block || !table || !slices) {
        delete[] block;
        delete[] table;
        delete[] slices;
        return nullptr;
    }
    table[0] = block;
    T** rows = table + 1;
    for (std::size_t z = 0; z < nz; ++z) {
        slices[z] = rows + z * ny;
        for (std::size_t y = 0; y < ny; ++y) rows[z * ny + y] = block + skew + (z * ny + y) * nx;
    }
    return slices;
}

template <class T> T*** AllocTables(int I, int J, int K, T fill) {
    T*** f = AllocUnfilled<T>(I, J, K);
    if (f) {
        const std::size_t n = (std::size_t(I) + 1) * (std::size_t(J) + 1) * (std::size_t(K) + 1);
        std::fill(f[0][0], f[0][0] + n, fill);
    }
    return f;
}

template <class T> T*** FreeTables(T*** f) {
    if (!f) return nullptr;
    T** table = f[0] - 1;
    delete[] table[0];
    delete[] table;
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

NodeField AllocNodeFloatsTouched(int I, int J, int K, float fill, int threads, int bands,
                                 int skew) {
    NodeField f = AllocUnfilled<float>(I, J, K, std::size_t(std::max(skew, 0)));
    if (!f) return nullptr;
    const int planes = K + 1, rows = J + 1;
    bands = std::clamp(bands, 1, rows);
    threads = std::clamp(threads, 1, 8);
    const std::int64_t units = std::int64_t(planes) * bands;
    auto touch = [=](std::int64_t from, std::int64_t to) {
        for (std::int64_t u = from; u < to; ++u) {
            const int band = int(u / planes), z = int(u % planes);
            const int y0 = int(std::int64_t(band) * rows / bands);
            const int y1 = int(std::int64_t(band + 1) * rows / bands);
            float* first = f[z][y0];
            std::fill(first, first + std::size_t(y1 - y0) * (std::size_t(I) + 1), fill);
        }
    };
    // Threads that cannot be started leave their share to this one.
    std::vector<std::thread> helpers;
    std::vector<std::int64_t> leftFrom, leftTo;
    for (int t = 1; t < threads; ++t) {
        const std::int64_t from = units * t / threads, to = units * (t + 1) / threads;
        try {
            helpers.emplace_back(touch, from, to);
        } catch (const std::system_error&) {
            leftFrom.push_back(from);
            leftTo.push_back(to);
        }
    }
    touch(0, units / threads);
    for (std::size_t i = 0; i < leftFrom.size(); ++i) touch(leftFrom[i], leftTo[i]);
    for (std::thread& h : helpers) h.join();
    return f;
}
