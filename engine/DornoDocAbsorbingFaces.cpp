// Absorbing faces: on every face named in InfiniteBCIndex the next level is
// the wave transmitted outward from the current level (a one-way step
// towards the inner neighbour with the local Courant numbers), smoothed over
// the face with the weight InfiniteFactor.
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include <algorithm>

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
    NodeField current[3] = {m_U, m_V, m_W};
    NodeField next[3] = {m_Up, m_Vp, m_Wp};

    for (int face = 0; face < 6; ++face) {
        if (!(absorbing & (1u << face)) || !m_pFaceMap[face]) continue;
        std::int16_t** map = m_pFaceMap[face];
        const FaceLayout f = LayoutOf(face, I, J, K, absorbing);
        auto node = [&](int r, int c, int n[3]) {
            n[0] = f.origin[0];
            n[1] = f.origin[1];
            n[2] = f.origin[2];
            n[f.rowAxis] = r;
            n[f.colAxis] = c;
        };

        // Transmitted values of every face node, void nodes too.
        for (int r = 0; r < f.rows; ++r) {
            for (int c = 0; c < f.cols; ++c) {
                const int rows[2] = {std::max(r - 1, 0), r};
                const int cols[2] = {std::max(c - 1, 0), c};
                float sumL = 0.0f, sumS = 0.0f;
                int found = 0;
                for (int rr : rows)
                    for (int cc : cols) {
                        const int m = map[rr][cc];
                        if (m == 255) continue;
                        sumL += m_pCourantL[m];
                        sumS += m_pCourantS[m];
                        ++found;
                    }
                const float cL = found ? sumL / float(found) : 0.0f;
                const float cS = found ? sumS / float(found) : 0.0f;
                int n[3];
                node(r, c, n);
                int in[3] = {n[0], n[1], n[2]};
                in[f.normal] += f.inward;
                const std::size_t at = std::size_t(c) + std::size_t(r) * std::size_t(f.cols);
                for (int comp = 0; comp < 3; ++comp) {
                    const float u0 = current[comp][n[2]][n[1]][n[0]];
                    const float u1 = current[comp][in[2]][in[1]][in[0]];
                    const float k = comp == f.normal ? cL : cS;
                    m_pFaceWork[comp][at] = (1.0f - k) * u0 + k * u1;
                }
            }
        }

        // Smoothing over the face into the next level.
        for (int r = 0; r < f.rows; ++r) {
            for (int c = 0; c < f.cols; ++c) {
                int n[3];
                node(r, c, n);
                if (m_pCoefIndex[n[2]][n[1]][n[0]] == kVoidCoefIndex) continue;
                const std::size_t self = std::size_t(c) + std::size_t(r) * std::size_t(f.cols);
                // The in-face neighbours r - 1, r + 1, c - 1, c + 1; one beyond
                // the face or void counts as the node itself.
                const int nr[4] = {r - 1, r + 1, r, r};
                const int nc[4] = {c, c, c - 1, c + 1};
                std::size_t neighbour[4];
                for (int k = 0; k < 4; ++k) {
                    neighbour[k] = self;
                    if (nr[k] < 0 || nr[k] >= f.rows || nc[k] < 0 || nc[k] >= f.cols) continue;
                    int m[3];
                    node(nr[k], nc[k], m);
                    if (m_pCoefIndex[m[2]][m[1]][m[0]] == kVoidCoefIndex) continue;
                    neighbour[k] = std::size_t(nc[k]) + std::size_t(nr[k]) * std::size_t(f.cols);
                }
                const std::uint8_t onFaces = NodeFaceMask(n[0], n[1], n[2], I, J, K);
                for (int comp = 0; comp < 3; ++comp) {
                    if (onFaces & f.tangentialFaces[comp]) continue;
                    const float* work = m_pFaceWork[comp];
                    const float sum = work[neighbour[0]] + work[neighbour[1]] + work[neighbour[2]] +
                                      work[neighbour[3]];
                    next[comp][n[2]][n[1]][n[0]] = w * work[self] + side * sum;
                }
            }
        }
    }
    return 1;
}
