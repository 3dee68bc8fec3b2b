// Freeing and copying the node-index footprint (count and x, y, z arrays)
// and the float work arrays that several item records own.
#pragma once

#include <cstddef>

// Frees x, y, z (setting them to null) and sets count to 0.
void FreeNodeFootprint(int& count, int*& x, int*& y, int*& z);

// Frees every array of work and sets it to null.
template <std::size_t N> void FreeWorkArrayList(float* (&work)[N]) {
    for (float*& w : work) {
        delete[] w;
        w = nullptr;
    }
}

// Frees *x, *y, *z and sets count to 0, then copies n entries of the source
// arrays into new ones. When memory is short the footprint stays empty.
void CopyNodeFootprint(int n, const int* srcX, const int* srcY, const int* srcZ, int& count,
                       int*& x, int*& y, int*& z);
