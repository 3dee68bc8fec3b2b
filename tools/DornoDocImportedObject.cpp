// The object that an import leaves in the document.
#include "model/DornoDoc.h"

void CDornoDoc::TakeImportedObject(VoxelVolume volume, int nx, int ny, int nz, float resX,
                                   float resY, float resZ) {
    // The old object goes first, before its pointer and sizes are overwritten.
    FreeObject();
    m_pObject = volume;
    m_nx = nx;
    m_ny = ny;
    m_nz = nz;
    m_fResX = resX;
    m_fResY = resY;
    m_fResZ = resZ;
    m_WidHeader.SetupFromVolume(resX, resY, resZ, nx, ny, nz, volume, m_bWidRle, m_bWidPack);
    m_strObjectFileName = "None";
    // The imported voxels have no object file yet, so object and document both count as changed.
    m_bObjectModified = 1;
    SetModifiedFlag(true);
}
