// Small in-memory models for the engine tests: a voxel object of one gray
// level, materials added by their fields, and the worked case of a water-like
// solid (density 1000, lambda 2e9, mu 1e9) on a 0.1 mm grid.
#pragma once

#include "model/DornoDoc.h"
#include "model/VoxelVolume.h"

#include <cstdint>
#include <string>

namespace engine_tests {

// A box of nx x ny x nz voxels of one gray level at dpi dots per inch.
inline void MakeObject(CDornoDoc& doc, int nx, int ny, int nz, std::uint8_t gray,
                       float dpi = 254.0f) {
    doc.m_pObject = Alloc3DByteArray(nx, ny, nz);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) doc.m_pObject[z][y][x] = gray;
    doc.m_nx = nx;
    doc.m_ny = ny;
    doc.m_nz = nz;
    doc.m_fResX = doc.m_fResY = doc.m_fResZ = dpi;
}

inline CMaterialProperty& AddMaterial(CDornoDoc& doc, const std::string& name, std::uint8_t gray,
                                      float density, float lambda, float mu) {
    doc.AllocMaterialList();
    CMaterialProperty& m = doc.m_Materials[doc.m_Materials.m_nCount++];
    m.m_strName = name;
    m.m_nGrayLevel = gray;
    m.m_fDensity = density;
    m.m_fLambda = lambda;
    m.m_fMu = mu;
    return m;
}

// The worked case: 10 x 10 x 10 voxels of gray 0 at 254 dpi, one solid,
// MinWaveLength 1 mm, PointPerCycle 10, Duration 10 us, TimeStepScale 1.
inline void MakeWorkedCase(CDornoDoc& doc) {
    MakeObject(doc, 10, 10, 10, 0);
    AddMaterial(doc, "Solid", 0, 1000.0f, 2e9f, 1e9f);
    doc.m_fMinWaveLength = 0.001f;
    doc.m_nPointPerCycle = 10;
    doc.m_fDuration = 1e-5f;
    doc.m_fTimeStepScale = 1.0f;
}

// A disc source of radius 0.5 mm at the middle of the worked case's top face,
// facing +z, longitudinal only.
inline void SetUpSource(CSource& s, const std::string& name) {
    s.m_strName = name;
    s.m_fCenter[0] = 0.0005f;
    s.m_fCenter[1] = 0.0005f;
    s.m_fCenter[2] = 0.0f;
    s.m_fRadius = 0.0005f;
    s.m_fNormal[2] = 1.0f;
    s.m_fShear[0] = 1.0f;
    s.NormalizeDirections();
}

} // namespace engine_tests
