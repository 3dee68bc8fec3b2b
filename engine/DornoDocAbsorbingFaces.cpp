// Absorbing faces: on every face named in InfiniteBCIndex the next level is
// the wave transmitted outward from the current level (a one-way step
// towards the inner neighbour with the local Courant numbers), smoothed over
// the face with the weight InfiniteFactor.
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <cstddef>

namespace {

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
    const float* current[3] = {&m_U[0][0][0], &m_V[0][0][0], &m_W[0][0][0]};
    float* next[3] = {&m_Up[0][0][0], &m_Vp[0][0][0], &m_Wp[0][0][0]};
    const std::int32_t* coefIndex = &m_pCoefIndex[0][0][0];

    for (int face = 0; face < 6; ++face) {
        if (!(absorbing & (1u << face)) || !m_pFaceMap[face]) continue;
        std::int16_t** map = m_pFaceMap[face];
        const FaceLayout f = LayoutOf(face, I, J, K, absorbing);
        const std::ptrdiff_t origin =
            f.origin[0] * stride[0] + f.origin[1] * stride[1] + f.origin[2] * stride[2];
        const std::ptrdiff_t rowStep = stride[f.rowAxis], colStep = stride[f.colAxis];
        const std::ptrdiff_t inward = f.inward * stride[f.normal];

        // Transmitted values of every face node, void nodes too.
        for (int r = 0; r < f.rows; ++r) {
            const std::int16_t* mapRows[2] = {map[std::max(r - 1, 0)], map[r]};
            const std::ptrdiff_t rowBase = origin + r * rowStep;
            float* workRow[3] = {m_pFaceWork[0] + std::size_t(r) * std::size_t(f.cols),
                                 m_pFaceWork[1] + std::size_t(r) * std::size_t(f.cols),
                                 m_pFaceWork[2] + std::size_t(r) * std::size_t(f.cols)};
            for (int c = 0; c < f.cols; ++c) {
                const int cols[2] = {std::max(c - 1, 0), c};
                float sumL = 0.0f, sumS = 0.0f;
                int found = 0;
                for (const std::int16_t* mapRow : mapRows)
                    for (int cc : cols) {
                        const int m = mapRow[cc];
                        if (m == 255) continue;
                        sumL += m_pCourantL[m];
                        sumS += m_pCourantS[m];
                        ++found;
                    }
                const float cL = found ? sumL / float(found) : 0.0f;
                const float cS = found ? sumS / float(found) : 0.0f;
                const std::ptrdiff_t n = rowBase + c * colStep;
                for (int comp = 0; comp < 3; ++comp) {
                    const float u0 = current[comp][n];
                    const float u1 = current[comp][n + inward];
                    const float k = comp == f.normal ? cL : cS;
                    workRow[comp][c] = (1.0f - k) * u0 + k * u1;
                }
            }
        }

        // Smoothing over the face into the next level.
        for (int r = 0; r < f.rows; ++r) {
            const std::ptrdiff_t rowBase = origin + r * rowStep;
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
                if (c + 1 < f.cols && coefIndex[n + colStep] != kVoidCoefIndex)
                    neighbour[3] = self + 1;
                int xyz[3] = {f.origin[0], f.origin[1], f.origin[2]};
                xyz[f.rowAxis] = r;
                xyz[f.colAxis] = c;
                const std::uint8_t onFaces = NodeFaceMask(xyz[0], xyz[1], xyz[2], I, J, K);
                for (int comp = 0; comp < 3; ++comp) {
                    if (onFaces & f.tangentialFaces[comp]) continue;
                    const float* work = m_pFaceWork[comp];
                    const float sum = work[neighbour[0]] + work[neighbour[1]] + work[neighbour[2]] +
                                      work[neighbour[3]];
                    next[comp][n] = w * work[self] + side * sum;
                }
            }
        }
    }
    return 1;
}
