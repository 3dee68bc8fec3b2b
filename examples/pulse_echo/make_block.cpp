// kelvane-pulse-echo-block PATH: writes the voxel object of the pulse-echo
// example as a WID file: an aluminium block of 24 x 8 x 16 mm (x, y, z) at
// 0.2 mm voxels, gray level 0, with a side-drilled hole of 2 mm diameter
// along y, its axis at x = 12 mm and 10 mm below the top face (z = 0); the
// hole is vacuum (gray 255).
#include "model/DornoDoc.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kNx = 120, kNy = 40, kNz = 80; // voxels
constexpr double kVoxelMm = 0.2;
constexpr float kDpi = static_cast<float>(25.4 / kVoxelMm); // 127 dpi
constexpr double kHoleXMm = 12.0, kHoleZMm = 10.0, kHoleRadiusMm = 1.0;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: kelvane-pulse-echo-block PATH.wid\n");
        return 1;
    }
    CDornoDoc doc;
    VoxelVolume v = Alloc3DByteArray(kNx, kNy, kNz);
    if (!v) {
        std::fprintf(stderr, "kelvane-pulse-echo-block: not enough memory\n");
        return 1;
    }
    for (int z = 0; z < kNz; ++z)
        for (int y = 0; y < kNy; ++y)
            for (int x = 0; x < kNx; ++x) {
                // Voxel centres, in millimetres from the block's corner.
                const double dx = (x + 0.5) * kVoxelMm - kHoleXMm;
                const double dz = (z + 0.5) * kVoxelMm - kHoleZMm;
                v[z][y][x] = dx * dx + dz * dz <= kHoleRadiusMm * kHoleRadiusMm ? 255 : 0;
            }
    doc.m_pObject = v;
    doc.m_nx = kNx;
    doc.m_ny = kNy;
    doc.m_nz = kNz;
    doc.m_fResX = doc.m_fResY = doc.m_fResZ = kDpi;
    doc.m_bObjectModified = 1;
    if (doc.SaveObjectAs(argv[1]) != 1) {
        std::fprintf(stderr, "kelvane-pulse-echo-block: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
