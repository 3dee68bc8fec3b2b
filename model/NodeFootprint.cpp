/*
 * Releases and duplicates the three parallel index arrays of a footprint. The count is above 0
 * only when all three arrays were copied.
 */
#include "model/NodeFootprint.h"

#include <algorithm>
#include <new>

void FreeNodeFootprint(int& count, int*& x, int*& y, int*& z) {
    count = 0;
    delete[] x;
    delete[] y;
    delete[] z;
    x = y = z = nullptr;
}

void CopyNodeFootprint(int n, const int* srcX, const int* srcY, const int* srcZ, int& count,
                       int*& x, int*& y, int*& z) {
    // The source must not be the destination's own arrays, as those are freed first; the callers'
    // self-copy tests ensure it.
    FreeNodeFootprint(count, x, y, z);
    if (n <= 0 || !srcX || !srcY || !srcZ) return;
    int* nx = new (std::nothrow) int[n];
    int* ny = new (std::nothrow) int[n];
    int* nz = new (std::nothrow) int[n];
    // All or nothing: deleting the null ones among them is harmless.
    if (!nx || !ny || !nz) {
        delete[] nx;
        delete[] ny;
        delete[] nz;
        return;
    }
    std::copy(srcX, srcX + n, nx);
    std::copy(srcY, srcY + n, ny);
    std::copy(srcZ, srcZ + n, nz);
    x = nx;
    y = ny;
    z = nz;
    count = n;
}
