// Objects of the research commands: the test objects of Test C.
#include "model/DornoDoc.h"

int CDornoDoc::CreateTestObject(int nx, int ny, int nz, int type) {
    VoxelVolume volume = Alloc3DByteArray(nx, ny, nz);
    if (!volume) return 0;
    // With nx = 100 the ball has radius 25 around x = 50. The radius follows nx alone, whatever ny
    // and nz are.
    const long long r = nx / 4;
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x) {
                const long long dx = x - nx / 2, dy = y - ny / 2, dz = z - nz / 2;
                // 1 is a ball, 2 the upper half in x, 3 the wedge x >= y; another type marks no
                // voxel.
                const bool inside = type == 1   ? dx * dx + dy * dy + dz * dz < r * r
                                    : type == 2 ? x >= nx / 2
                                    : type == 3 ? x >= y
                                                : false;
                if (inside) volume[z][y][x] = 128;
            }
        }
    }
    TakeImportedObject(volume, nx, ny, nz, m_fResX, m_fResY, m_fResZ);
    return 1;
}
