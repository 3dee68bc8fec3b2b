// The volume fraction of a bone sample and of its 27 sub-cubes.
#include "model/DornoDoc.h"

#include "platform/CLocale.h"

#include <cstdio>

namespace {
constexpr int kSubCube = 49; // voxels per sub-cube edge
}

void CDornoDoc::MeasureVolumeFraction(const std::string& path) {
    if (!m_pObject) return;
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return;
    long long area = 0, bone = 0;
    long long subArea[3][3][3] = {}, subBone[3][3][3] = {};
    // The first z slice and the first row of every slice are left out.
    for (int z = 1; z < m_nz; ++z) {
        for (int y = 1; y < m_ny; ++y) {
            const std::uint8_t* row = m_pObject[z][y];
            const int sz = (z - 1) / kSubCube, sy = (y - 1) / kSubCube;
            for (int x = 0; x < m_nx; ++x) {
                const int b = row[x] != 0;
                ++area;
                bone += b;
                // Voxels beyond the 3 x 3 x 3 sub-cubes count in the totals only.
                const int sx = x / kSubCube;
                if (sx < 3 && sy < 3 && sz < 3) {
                    ++subArea[sz][sy][sx];
                    subBone[sz][sy][sx] += b;
                }
            }
        }
    }
    platform::ScopedCLocale cLocale;
    std::fprintf(file, "\nModel name = %s\n", m_strObjectFileName.c_str());
    std::fprintf(file, "(x, y, z) Total, bone = %lld, area = %lld, ratio = %f\n", bone, area,
                 static_cast<double>(bone) / static_cast<double>(area));
    for (int z = 0; z < 3; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                std::fprintf(file, "(%d,%d,%d), bone = %lld, area = %lld, ratio = %f\n", x, y, z,
                             subBone[z][y][x], subArea[z][y][x],
                             static_cast<double>(subBone[z][y][x]) /
                                 static_cast<double>(subArea[z][y][x]));
    std::fclose(file);
}
