// Small in-memory models for tests: a voxel object from a gray function,
// materials by their fields, a disc source and receiver on the faces of a
// 1 mm cube, the grid a model check would derive, the worked case of a
// water-like solid and a tiny runnable steel cube.
#pragma once

#include "model/DornoDoc.h"
#include "model/VoxelVolume.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_models {

// The edge of a voxel at 254 dpi: 0.1 mm.
constexpr float kVoxelEdge = 0.0254f / 254.0f;

// A steel-like solid.
constexpr float kSteelDensity = 7800.0f, kSteelLambda = 1.1e11f, kSteelMu = 8.0e10f;

// An nx x ny x nz object at dpi dots per inch whose voxel (x, y, z) has gray
// level gray(x, y, z).
inline void GiveObject(CDornoDoc& d, int nx, int ny, int nz,
                       const std::function<std::uint8_t(int, int, int)>& gray, float dpi = 254.0f) {
    d.FreeObject();
    d.m_nx = nx;
    d.m_ny = ny;
    d.m_nz = nz;
    d.m_fResX = d.m_fResY = d.m_fResZ = dpi;
    d.m_pObject = Alloc3DByteArray(nx, ny, nz);
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) d.m_pObject[z][y][x] = gray(x, y, z);
}

// A box of nx x ny x nz voxels of one gray level.
inline void MakeObject(CDornoDoc& d, int nx, int ny, int nz, std::uint8_t gray,
                       float dpi = 254.0f) {
    GiveObject(
        d, nx, ny, nz, [gray](int, int, int) { return gray; }, dpi);
}

// Appends a material; returns it for further settings.
inline CMaterialProperty& AddMaterial(CDornoDoc& d, const std::string& name, std::uint8_t gray,
                                      float density, float lambda, float mu) {
    d.AllocMaterialList();
    CMaterialProperty& m = d.m_Materials[d.m_Materials.m_nCount++];
    m.m_strName = name;
    m.m_nGrayLevel = gray;
    m.m_fDensity = density;
    m.m_fLambda = lambda;
    m.m_fMu = mu;
    return m;
}

struct MaterialKind {
    std::uint8_t gray;
    int damping = 0;
    int piezo = 0;
    int orthotropic = 0;
};

// Appends an unnamed steel-like material of the given kind (a damped one has
// Eta 10 and Phi 5); returns it for further settings.
inline CMaterialProperty& AddMaterial(CDornoDoc& d, const MaterialKind& kind) {
    CMaterialProperty& m = AddMaterial(d, "", kind.gray, kSteelDensity, kSteelLambda, kSteelMu);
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

// A disc source of the given radius at the middle of the top face of a 1 mm
// cube, facing +z, longitudinal only.
inline void SetUpSource(CSource& s, const std::string& name, float radius = 0.0005f) {
    s.m_strName = name;
    s.m_fCenter[0] = 0.0005f;
    s.m_fCenter[1] = 0.0005f;
    s.m_fCenter[2] = 0.0f;
    s.m_fRadius = radius;
    s.m_fNormal[2] = 1.0f;
    s.m_fShear[0] = 1.0f;
    s.NormalizeDirections();
}

// A disc receiver of radius 0.3 mm at the middle of the bottom face of a
// 1 mm cube, facing -z, writing outputFile.
inline void SetUpReceiverUnder(CReceiver& r, const std::string& name,
                               const std::string& outputFile) {
    r.m_strName = name;
    r.m_fCenter[0] = r.m_fCenter[1] = 0.0005f;
    r.m_fCenter[2] = 0.001f;
    r.m_fRadius = 0.0003f;
    r.m_fNormal[2] = -1.0f;
    r.m_fShear[0] = 1.0f;
    r.NormalizeDirections();
    r.m_strOutputFile = outputFile;
}

// MinWaveLength 1 mm, PointPerCycle 10, the given Duration, TimeStepScale 1.
inline void SetJob(CDornoDoc& d, float duration) {
    d.m_fMinWaveLength = 0.001f;
    d.m_nPointPerCycle = 10;
    d.m_fDuration = duration;
    d.m_fTimeStepScale = 1.0f;
}

// The worked case: 10 x 10 x 10 voxels of gray 0 at 254 dpi, one solid
// (density 1000, lambda 2e9, mu 1e9), MinWaveLength 1 mm, PointPerCycle 10,
// Duration 10 us, TimeStepScale 1.
inline void MakeWorkedCase(CDornoDoc& d) {
    MakeObject(d, 10, 10, 10, 0);
    AddMaterial(d, "Solid", 0, 1000.0f, 2e9f, 1e9f);
    SetJob(d, 1e-5f);
}

// A tiny model for whole runs: a 1 mm steel-like cube on a 0.1 mm grid
// (11 x 11 x 11 nodes), a disc source of the given radius on its top face
// and a receiver under it writing receiverFile; about twenty steps. The
// object counts as saved as tiny.wid.
inline void MakeTinyRun(CDornoDoc& d, const std::string& modelPath, const std::string& receiverFile,
                        float sourceRadius = 0.0005f) {
    d.OnNewDocument();
    MakeObject(d, 10, 10, 10, 0);
    AddMaterial(d, "Steel", 0, kSteelDensity, kSteelLambda, kSteelMu);
    CSource s;
    SetUpSource(s, "Disc", sourceRadius);
    d.AddSource(s);
    CReceiver r;
    SetUpReceiverUnder(r, "Under", receiverFile);
    d.AddReceiver(r);
    SetJob(d, 2.0e-7f);
    d.m_strObjectFileName = "tiny.wid";
    d.SetPathName(modelPath);
}

// Tiny runnable models saved with their objects in a folder, one a name
// (NAME.kvl, NAME.wid, each writing NAME_rec.txt); returns the model paths,
// or none when one could not be saved.
inline std::vector<std::string> SaveTinyRuns(const std::string& folder,
                                             const std::vector<std::string>& names) {
    std::vector<std::string> models;
    for (const std::string& name : names) {
        const std::string model = folder + "/" + name + ".kvl";
        CDornoDoc doc;
        MakeTinyRun(doc, model, folder + "/" + name + "_rec.txt", 0.0003f);
        doc.m_bObjectModified = 1;
        if (doc.SaveObjectAs(folder + "/" + name + ".wid") != 1 || doc.OnSaveDocument(model) != 1)
            return {};
        models.push_back(model);
    }
    return models;
}

} // namespace test_models
