// Copying the node-index footprint (count and x, y, z arrays) that several
// item records own.
#pragma once

// Frees *x, *y, *z and sets count to 0, then copies n entries of the source
// arrays into new ones. When memory is short the footprint stays empty.
void CopyNodeFootprint(int n, const int* srcX, const int* srcY, const int* srcZ, int& count,
                       int*& x, int*& y, int*& z);
