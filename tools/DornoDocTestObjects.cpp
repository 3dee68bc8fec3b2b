// Objects of the research commands: the object from the display image of
// Test B and the test objects of Test C.
#include "model/DornoDoc.h"

int CDornoDoc::CreateTestObject(int nx, int ny, int nz, int type) {
    VoxelVolume volume = Alloc3DByteArray(nx, ny, nz);
    if (!volume) return 0;
    const long long r = nx / 4;
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x) {
                const long long dx = x - nx / 2, dy = y - ny / 2, dz = z - nz / 2;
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

int CDornoDoc::CreateObjectFromImage() {
    if (!m_pObject) {
        m_strMessage = "There is no 3D object.";
        return 0;
    }
    TakeUndoCopy(); // a failure is shown; the edit goes on without it
    for (int z = 0; z < m_nz; ++z)
        for (int y = 0; y < m_ny; ++y)
            for (int x = 0; x < m_nx; ++x)
                m_pObject[z][y][x] = z >= 100 && z < GetDisplayPixel(x, y) + 100 ? 128 : 0;
    MarkObjectModified();
    return 1;
}
