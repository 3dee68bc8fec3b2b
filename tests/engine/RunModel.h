// Small voxel models for the run-preparation tests: an object at 254 dpi
// (voxel edge 0.1 mm), materials by gray level and the grid a model check
// would derive.
#pragma once

#include "model/DornoDoc.h"

#include <cstdint>
#include <functional>

namespace run_model {

constexpr float kVoxelEdge = 0.0254f / 254.0f;

// An nx x ny x nz object whose voxel (x, y, z) has gray level gray(x, y, z).
inline void GiveObject(CDornoDoc& d, int nx, int ny, int nz,
                       const std::function<std::uint8_t(int, int, int)>& gray) {
    d.FreeObject();
    d.m_nx = nx;
    d.m_ny = ny;
    d.m_nz = nz;
    d.m_fResX = d.m_fResY = d.m_fResZ = 254.0f;
    d.m_pObject = Alloc3DByteArray(nx, ny, nz);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) d.m_pObject[z][y][x] = gray(x, y, z);
}

struct MaterialKind {
    std::uint8_t gray;
    int damping = 0;
    int piezo = 0;
    int orthotropic = 0;
};

// Appends a steel-like material; returns it for further settings.
inline CMaterialProperty& AddMaterial(CDornoDoc& d, const MaterialKind& kind) {
    d.m_Materials.Alloc();
    CMaterialProperty& m = d.m_Materials[d.m_Materials.m_nCount++];
    m.m_nGrayLevel = kind.gray;
    m.m_fDensity = 7800.0f;
    m.m_fLambda = 1.1e11f;
    m.m_fMu = 8.0e10f;
    m.m_fEta = kind.damping ? 10.0f : 0.0f;
    m.m_fPhi = kind.damping ? 5.0f : 0.0f;
    m.m_nDamping = kind.damping;
    m.m_nPiezoelectric = kind.piezo;
    m.m_nOrthotropic = kind.orthotropic;
    return m;
}

// Grid spacing of `voxelsPerCell` voxels, the cell counts that follow from
// it and a time step.
inline void SetGrid(CDornoDoc& d, float voxelsPerCell) {
    d.m_hx = d.m_hy = d.m_hz = voxelsPerCell * kVoxelEdge;
    d.m_dt = 1.0e-8f;
    const float c = d.m_hx / (0.0254f / d.m_fResX);
    d.m_nI = static_cast<int>(float(d.m_nx) / c + 0.5f);
    d.m_nJ = static_cast<int>(float(d.m_ny) / c + 0.5f);
    d.m_nK = static_cast<int>(float(d.m_nz) / c + 0.5f);
}

} // namespace run_model
