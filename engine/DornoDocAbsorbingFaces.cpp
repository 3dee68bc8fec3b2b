// Absorbing faces: on every face named in InfiniteBCIndex the next level is
// the wave transmitted outward from the current level (a one-way step
// towards the inner neighbour with the local Courant numbers), smoothed over
// the face with the weight InfiniteFactor.
//
// The mean Courant numbers of every face node depend on the face map only;
// they are worked out at a run's first update and kept. A face is then walked
// row by row: row r's transmitted values are computed, then row r - 1 is
// smoothed into the next level while the rows around it are still in cache.
// Rows whose in-face neighbourhood holds no void node take plain loops (four
// nodes at a time where the row is contiguous); the others go node by node.
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr int kChunk = 256; // columns whose Courant numbers are worked out at once

// Layout of one face: node (r, c) of the face is grid node
// (x, y, z) = origin + r * rowStep + c * colStep; the inner neighbour is one
// step along `inward`.
struct FaceLayout {
    int rows, cols;
    int normal;                      // component normal to the face: 0 U, 1 V, 2 W
    int origin[3];                   // grid node of (0, 0)
    int rowAxis;                     // axis of r
    int colAxis;                     // axis of c
    int inward;                      // +1 or -1 along the normal axis
    std::uint8_t tangentialFaces[3]; // per component: faces on which it is not written
};

FaceLayout LayoutOf(int face, int I, int J, int K, std::uint8_t absorbing) {
    FaceLayout f{};
    const bool isMax = (face & 1) != 0;
    const int axis = face / 2;
    f.normal = axis;
    f.inward = isMax ? -1 : 1;
    f.origin[0] = f.origin[1] = f.origin[2] = 0;
    const int last[3] = {I, J, K};
    if (isMax) f.origin[axis] = last[axis];
    // x faces: (z, y); y faces: (z, x); z faces: (y, x).
    f.rowAxis = axis == 2 ? 1 : 2;
    f.colAxis = axis == 0 ? 1 : 0;
    f.rows = last[f.rowAxis] + 1;
    f.cols = last[f.colAxis] + 1;
    // A tangential component is not written on the absorbing face normal to it.
    for (int comp = 0; comp < 3; ++comp)
        f.tangentialFaces[comp] =
            comp == axis ? 0 : std::uint8_t(absorbing & ((FaceMinX | FaceMaxX) << (2 * comp)));
    return f;
}

// Courant numbers of the face cells of map row `mapRow` for columns
// c0 - 1 .. c0 + n - 1 (the first clamped to 0): 0 and a count of 0 for a
// vacuum cell.
void CellCourant(const std::int16_t* mapRow, int c0, int n, const float* courantL,
                 const float* courantS, float* l, float* s, float* count) {
    for (int j = 0; j <= n; ++j) {
        const int m = mapRow[std::max(c0 - 1 + j, 0)];
        const bool vacuum = m == 255;
        l[j] = vacuum ? 0.0f : courantL[m];
        s[j] = vacuum ? 0.0f : courantS[m];
        count[j] = vacuum ? 0.0f : 1.0f;
    }
}

// Mean of the four cells around each node, in the order (r - 1, c - 1),
// (r - 1, c), (r, c - 1), (r, c), vacuum cells left out; 0 where all four are
// vacuum. A left-out cell adds +0, which changes no sum: the sums start at +0
// and never become -0.
void MeanCourant(int n, const float* above, const float* here, const float* countAbove,
                 const float* countHere, float* mean) {
    for (int i = 0; i < n; ++i) {
        float sum = 0.0f;
        sum += above[i];
        sum += above[i + 1];
        sum += here[i];
        sum += here[i + 1];
        const float found = ((countAbove[i] + countAbove[i + 1]) + countHere[i]) + countHere[i + 1];
        mean[i] = found != 0.0f ? sum / found : 0.0f;
    }
}

// The loops over contiguous rows take four neighbouring nodes at once; each
// lane does the single node's operations in their order.
typedef float Float4 __attribute__((vector_size(16)));
typedef std::int32_t Int4 __attribute__((vector_size(16)));

template <class V, class T> inline V Load(const T* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store(float* p, Float4 v) {
    std::memcpy(p, &v, sizeof v);
}

template <class T> inline T Transmitted(T k, T u0, T u1, T one) {
    return (one - k) * u0 + k * u1;
}

template <class T> inline T Smoothed(T w, T side, T self, T a, T b, T c, T d) {
    return w * self + side * (((a + b) + c) + d);
}

void TransmitPlain(int n, const float* u0, const float* u1, const float* k, float* work) {
    const Float4 one = {1.0f, 1.0f, 1.0f, 1.0f};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        Store(work + i,
              Transmitted(Load<Float4>(k + i), Load<Float4>(u0 + i), Load<Float4>(u1 + i), one));
    for (; i < n; ++i) work[i] = Transmitted(k[i], u0[i], u1[i], 1.0f);
}

void SmoothPlain(float w, float side, int begin, int end, const float* up, const float* row,
                 const float* down, float* out) {
    const Float4 w4 = {w, w, w, w}, side4 = {side, side, side, side};
    int c = begin;
    for (; c + 4 <= end; c += 4)
        Store(out + c, Smoothed(w4, side4, Load<Float4>(row + c), Load<Float4>(up + c),
                                Load<Float4>(down + c), Load<Float4>(row + c - 1),
                                Load<Float4>(row + c + 1)));
    for (; c < end; ++c) out[c] = Smoothed(w, side, row[c], up[c], down[c], row[c - 1], row[c + 1]);
}

// Transmitted values of n nodes of one face row: a step of k towards the
// inner neighbour.
template <bool Contiguous>
void Transmit(int n, const float* current, std::ptrdiff_t first, std::ptrdiff_t colStep,
              std::ptrdiff_t inward, const float* k, float* work) {
    if constexpr (Contiguous) {
        TransmitPlain(n, current + first, current + first + inward, k, work);
    } else {
        for (int i = 0; i < n; ++i) {
            const std::ptrdiff_t node = first + i * colStep;
            work[i] = Transmitted(k[i], current[node], current[node + inward], 1.0f);
        }
    }
}

// Whether any of n nodes of a row is void.
template <bool Contiguous>
bool AnyVoid(int n, const std::int32_t* coefIndex, std::ptrdiff_t first, std::ptrdiff_t colStep) {
    int found = 0;
    if constexpr (Contiguous) {
        const std::int32_t* index = coefIndex + first;
        const Int4 none = {0, 0, 0, 0}, isVoid = none + kVoidCoefIndex;
        Int4 any = none;
        int i = 0;
        for (; i + 4 <= n; i += 4) any |= Load<Int4>(index + i) == isVoid;
        for (; i < n; ++i) found |= index[i] == kVoidCoefIndex;
        for (int lane = 0; lane < 4; ++lane) found |= any[lane];
    } else {
        for (int i = 0; i < n; ++i) {
            found |= coefIndex[first + i * colStep] == kVoidCoefIndex;
        }
    }
    return found != 0;
}

// Smoothing of columns [begin, end) of a row without void nodes around it:
// up / down are the rows r - 1 / r + 1, or the row itself beyond the face.
template <bool Contiguous>
void SmoothRow(float w, float side, const float* up, const float* row, const float* down, int cols,
               int begin, int end, float* next, std::ptrdiff_t first, std::ptrdiff_t colStep) {
    if (begin >= end) return;
    auto at = [&](int c) -> float& { return next[first + c * colStep]; };
    auto edge = [&](int c) {
        const int left = c > 0 ? c - 1 : c, right = c + 1 < cols ? c + 1 : c;
        at(c) = Smoothed(w, side, row[c], up[c], down[c], row[left], row[right]);
    };
    int c = begin;
    if (c == 0) edge(c++);
    const int interiorEnd = std::min(end, cols - 1);
    if constexpr (Contiguous) {
        if (c < interiorEnd) SmoothPlain(w, side, c, interiorEnd, up, row, down, next + first);
        c = std::max(c, interiorEnd);
    } else {
        for (; c < interiorEnd; ++c) {
            at(c) = Smoothed(w, side, row[c], up[c], down[c], row[c - 1], row[c + 1]);
        }
    }
    for (; c < end; ++c) edge(c);
}

struct FaceUpdate {
    FaceLayout f;
    int I, J, K;
    float w, side;
    const float* current[3];
    float* next[3];
    float* work[3];
    const std::int32_t* coefIndex;
    std::int16_t** map;
    const float* courantL;
    const float* courantS;
    const float* courantCache; // the face's mean Courant numbers, or null: worked out by row
    std::ptrdiff_t origin, rowStep, colStep, inward;

    std::ptrdiff_t RowBase(int r) const { return origin + r * rowStep; }

    // Mean Courant numbers of columns c0 .. c0 + n - 1 (n <= kChunk) of row r
    // into cL and cS.
    void ChunkCourant(int r, int c0, int n, float* cL, float* cS) const {
        float lAbove[kChunk + 1], sAbove[kChunk + 1], nAbove[kChunk + 1];
        float lHere[kChunk + 1], sHere[kChunk + 1], nHere[kChunk + 1];
        CellCourant(map[std::max(r - 1, 0)], c0, n, courantL, courantS, lAbove, sAbove, nAbove);
        CellCourant(map[r], c0, n, courantL, courantS, lHere, sHere, nHere);
        MeanCourant(n, lAbove, lHere, nAbove, nHere, cL);
        MeanCourant(n, sAbove, sHere, nAbove, nHere, cS);
    }

    // Mean Courant numbers of every face node: all cL, then all cS.
    void FaceCourant(float* cache) const {
        const std::size_t nodes = std::size_t(f.rows) * std::size_t(f.cols);
        for (int r = 0; r < f.rows; ++r)
            for (int c0 = 0; c0 < f.cols; c0 += kChunk) {
                const std::size_t at = std::size_t(r) * std::size_t(f.cols) + std::size_t(c0);
                ChunkCourant(r, c0, std::min(kChunk, f.cols - c0), cache + at, cache + nodes + at);
            }
    }

    // Transmitted values of row r into the work rows; whether the row has a
    // void node.
    template <bool Contiguous> bool TransmitRow(int r) const {
        const std::ptrdiff_t rowBase = RowBase(r);
        const std::size_t rowStart = std::size_t(r) * std::size_t(f.cols);
        const std::size_t nodes = std::size_t(f.rows) * std::size_t(f.cols);
        float rowL[kChunk], rowS[kChunk];
        for (int c0 = 0; c0 < f.cols; c0 += kChunk) {
            const int n = std::min(kChunk, f.cols - c0);
            const std::size_t at = rowStart + std::size_t(c0);
            const float* cL = courantCache ? courantCache + at : rowL;
            const float* cS = courantCache ? courantCache + nodes + at : rowS;
            if (!courantCache) ChunkCourant(r, c0, n, rowL, rowS);
            const std::ptrdiff_t first = rowBase + c0 * colStep;
            for (int comp = 0; comp < 3; ++comp)
                Transmit<Contiguous>(n, current[comp], first, colStep, inward,
                                     comp == f.normal ? cL : cS, work[comp] + at);
        }
        return AnyVoid<Contiguous>(f.cols, coefIndex, rowBase, colStep);
    }

    // Smoothing of row r where no void node lies in rows r - 1 .. r + 1.
    template <bool Contiguous> void SmoothPlainRow(int r) const {
        const std::ptrdiff_t rowBase = RowBase(r);
        const std::size_t cols = std::size_t(f.cols);
        // The component along the rows is left alone on a whole edge row, the
        // one along the columns at an edge column, where the face meets an
        // absorbing face normal to that component.
        const std::uint8_t rowFaces = f.tangentialFaces[f.rowAxis];
        const std::uint8_t colFaces = f.tangentialFaces[f.colAxis];
        const std::uint8_t minRow = std::uint8_t(FaceMinX << (2 * f.rowAxis));
        const std::uint8_t minCol = std::uint8_t(FaceMinX << (2 * f.colAxis));
        const bool skipRowComp =
            (r == 0 && (rowFaces & minRow)) || (r + 1 == f.rows && (rowFaces & (minRow << 1)));
        const int colBegin = (colFaces & minCol) ? 1 : 0;
        const int colEnd = (colFaces & (minCol << 1)) ? f.cols - 1 : f.cols;
        for (int comp = 0; comp < 3; ++comp) {
            if (comp == f.rowAxis && skipRowComp) continue;
            const float* row = work[comp] + std::size_t(r) * cols;
            const float* up = r > 0 ? row - cols : row;
            const float* down = r + 1 < f.rows ? row + cols : row;
            const int begin = comp == f.colAxis ? colBegin : 0;
            const int end = comp == f.colAxis ? colEnd : f.cols;
            SmoothRow<Contiguous>(w, side, up, row, down, f.cols, begin, end, next[comp], rowBase,
                                  colStep);
        }
    }

    // Smoothing of row r node by node, void nodes and void neighbours taken
    // into account.
    void SmoothVoidRow(int r) const {
        const std::ptrdiff_t rowBase = RowBase(r);
        for (int c = 0; c < f.cols; ++c) {
            const std::ptrdiff_t n = rowBase + c * colStep;
            if (coefIndex[n] == kVoidCoefIndex) continue;
            const std::size_t self = std::size_t(c) + std::size_t(r) * std::size_t(f.cols);
            // The in-face neighbours r - 1, r + 1, c - 1, c + 1; one beyond
            // the face or void counts as the node itself.
            std::size_t neighbour[4] = {self, self, self, self};
            if (r > 0 && coefIndex[n - rowStep] != kVoidCoefIndex) neighbour[0] = self - f.cols;
            if (r + 1 < f.rows && coefIndex[n + rowStep] != kVoidCoefIndex)
                neighbour[1] = self + f.cols;
            if (c > 0 && coefIndex[n - colStep] != kVoidCoefIndex) neighbour[2] = self - 1;
            if (c + 1 < f.cols && coefIndex[n + colStep] != kVoidCoefIndex) neighbour[3] = self + 1;
            int xyz[3] = {f.origin[0], f.origin[1], f.origin[2]};
            xyz[f.rowAxis] = r;
            xyz[f.colAxis] = c;
            const std::uint8_t onFaces = NodeFaceMask(xyz[0], xyz[1], xyz[2], I, J, K);
            for (int comp = 0; comp < 3; ++comp) {
                if (onFaces & f.tangentialFaces[comp]) continue;
                const float* wk = work[comp];
                next[comp][n] = Smoothed(w, side, wk[self], wk[neighbour[0]], wk[neighbour[1]],
                                         wk[neighbour[2]], wk[neighbour[3]]);
            }
        }
    }

    template <bool Contiguous> void Run() const {
        // Void flags of rows r - 1, r, r + 1 as the walk reaches them.
        bool voidAbove = false, voidHere = false;
        for (int r = 0; r <= f.rows; ++r) {
            const bool voidBelow = r < f.rows && TransmitRow<Contiguous>(r);
            if (r > 0) {
                const int s = r - 1;
                if (voidAbove || voidHere || voidBelow)
                    SmoothVoidRow(s);
                else
                    SmoothPlainRow<Contiguous>(s);
            }
            voidAbove = voidHere;
            voidHere = voidBelow;
        }
    }
};

} // namespace

int CDornoDoc::ApplyAbsorbingFaces() {
    const std::uint8_t absorbing = m_nInfiniteBCIndex & FaceAll;
    if (!absorbing || !m_pFaceWork[0] || !m_pFaceWork[1] || !m_pFaceWork[2] || !m_pCourantL ||
        !m_pCourantS)
        return 1;
    const int I = m_nI, J = m_nJ, K = m_nK;
    const float w = m_fInfiniteFactor;
    const float side = (1.0f - w) / 4.0f;
    // Every node array is one block: node (x, y, z) is at x + y sy + z sz.
    const std::ptrdiff_t stride[3] = {1, std::ptrdiff_t(I) + 1,
                                      (std::ptrdiff_t(I) + 1) * (std::ptrdiff_t(J) + 1)};

    for (int face = 0; face < 6; ++face) {
        if (!(absorbing & (1u << face)) || !m_pFaceMap[face]) continue;
        FaceUpdate u{};
        u.f = LayoutOf(face, I, J, K, absorbing);
        u.I = I;
        u.J = J;
        u.K = K;
        u.w = w;
        u.side = side;
        u.current[0] = &m_U[0][0][0];
        u.current[1] = &m_V[0][0][0];
        u.current[2] = &m_W[0][0][0];
        u.next[0] = &m_Up[0][0][0];
        u.next[1] = &m_Vp[0][0][0];
        u.next[2] = &m_Wp[0][0][0];
        for (int c = 0; c < 3; ++c) u.work[c] = m_pFaceWork[c];
        u.coefIndex = &m_pCoefIndex[0][0][0];
        u.map = m_pFaceMap[face];
        u.courantL = m_pCourantL;
        u.courantS = m_pCourantS;
        u.origin =
            u.f.origin[0] * stride[0] + u.f.origin[1] * stride[1] + u.f.origin[2] * stride[2];
        u.rowStep = stride[u.f.rowAxis];
        u.colStep = stride[u.f.colAxis];
        u.inward = u.f.inward * stride[u.f.normal];
        // The face's mean Courant numbers, worked out once per run; without
        // room for them they are worked out row by row at every step.
        float*& cache = m_pFaceCourant[face];
        if (!cache) {
            cache = new (std::nothrow) float[2 * std::size_t(u.f.rows) * std::size_t(u.f.cols)];
            if (cache) u.FaceCourant(cache);
        }
        u.courantCache = cache;
        if (u.colStep == 1)
            u.Run<true>();
        else
            u.Run<false>();
    }
    return 1;
}

void CDornoDoc::DiscardFaceCourant() {
    for (float*& cache : m_pFaceCourant) {
        delete[] cache;
        cache = nullptr;
    }
}
