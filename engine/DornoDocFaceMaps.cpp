// Maps of the absorbing faces: for every node of an absorbing face the
// material of the grid cell next to it, and the work arrays of the
// absorbing update.
#include "engine/CombinationKeys.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

// rows x cols values behind a row table; null when either cannot be obtained.
std::int16_t** AllocFaceTable(int rows, int cols) {
    std::int16_t** table = new (std::nothrow) std::int16_t*[std::size_t(rows)];
    std::int16_t* block =
        table ? new (std::nothrow) std::int16_t[std::size_t(rows) * std::size_t(cols)] : nullptr;
    if (!block) {
        delete[] table;
        return nullptr;
    }
    for (int r = 0; r < rows; ++r) table[r] = block + std::size_t(r) * std::size_t(cols);
    return table;
}

} // namespace

std::int64_t CDornoDoc::FaceWorkLength(int I, int J, int K) {
    const std::int64_t nx = I + 1, ny = J + 1, nz = K + 1;
    return std::max({ny * nz, nx * nz, nx * ny});
}

int CDornoDoc::BuildFaceMaps(VoxelVolume map) {
    FreeFaceMaps();
    const int I = m_nI, J = m_nJ, K = m_nK;
    const std::uint8_t faces = m_nInfiniteBCIndex & FaceAll;
    if (faces == 0) return 1;
    if (!map || I < 1 || J < 1 || K < 1) {
        m_strMessage = "Unable to allocate memory for infinitive BC";
        return 0;
    }

    // Rows and columns of each face: x faces (z, y), y faces (z, x), z faces (y, x).
    const int rows[6] = {K + 1, K + 1, K + 1, K + 1, J + 1, J + 1};
    const int cols[6] = {J + 1, J + 1, I + 1, I + 1, I + 1, I + 1};
    bool ok = true;
    for (int f = 0; f < 6 && ok; ++f) {
        if (!(faces & (1u << f))) continue;
        m_pFaceMap[f] = AllocFaceTable(rows[f], cols[f]);
        ok = m_pFaceMap[f] != nullptr;
    }
    const std::size_t workLength = std::size_t(FaceWorkLength(I, J, K));
    for (int c = 0; c < 3 && ok; ++c) {
        m_pFaceWork[c] = new (std::nothrow) float[workLength]();
        ok = m_pFaceWork[c] != nullptr;
    }
    if (!ok) {
        FreeFaceMaps();
        m_strMessage = "Unable to allocate memory for infinitive BC";
        return 0;
    }

    for (int f = 0; f < 6; ++f) {
        std::int16_t** table = m_pFaceMap[f];
        if (!table) continue;
        for (int r = 0; r < rows[f]; ++r) {
            for (int c = 0; c < cols[f]; ++c) {
                int x, y, z;
                switch (f) {
                case 0: // Min X, node (y = c, z = r)
                case 1:
                    x = f == 0 ? 0 : I - 1;
                    y = std::min(c, J - 1);
                    z = std::min(r, K - 1);
                    break;
                case 2: // Min Y, node (x = c, z = r)
                case 3:
                    x = std::min(c, I - 1);
                    y = f == 2 ? 0 : J - 1;
                    z = std::min(r, K - 1);
                    break;
                default: // Min Z, node (x = c, y = r)
                    x = std::min(c, I - 1);
                    y = std::min(r, J - 1);
                    z = f == 4 ? 0 : K - 1;
                    break;
                }
                table[r][c] = map[z][y][x];
            }
        }
    }
    return 1;
}
