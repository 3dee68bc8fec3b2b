#include "SweepModel.h"
#include "engine/Stability.h"
#include "model/DornoDoc.h"
#include "model/VoxelVolume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine_test::Material;
using engine_test::SweepModel;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSteps = 300;
#else
constexpr int kSteps = 5000;
#endif

const Material kWater = {1000.0f, 2.2e9f, 0.0f};
const Material kSteel = {7800.0f, 1.1e11f, 8.0e10f};
const float kH = 1e-4f;

// The time step of the model check: 0.95 h / sqrt(vL^2 + vS^2) of the fastest material.
float CheckStep(const std::vector<Material>& mats) {
    double vl = 0.0, vs = 0.0;
    for (const Material& m : mats) {
        vl = std::max(vl, std::sqrt((double(m.lambda) + 2.0 * m.mu) / m.density));
        vs = std::max(vs, std::sqrt(double(m.mu) / m.density));
    }
    return float(kH / std::sqrt(vl * vl + vs * vs) * 0.95);
}

// The check's step lowered by the document's limit, for a voxel object of
// the given gray levels (material i has gray level i).
float LimitedStep(const std::vector<Material>& mats, const std::vector<std::uint8_t>& grays,
                  int n) {
    CDornoDoc doc;
    EXPECT_EQ(1, doc.m_Materials.Alloc());
    doc.m_Materials.m_nCount = std::int16_t(mats.size());
    for (std::size_t i = 0; i < mats.size(); ++i) {
        CMaterialProperty& m = doc.m_Materials[int(i)];
        m.m_fDensity = mats[i].density;
        m.m_fLambda = mats[i].lambda;
        m.m_fMu = mats[i].mu;
        m.m_fPhi = mats[i].phi;
        m.m_fEta = mats[i].eta;
        m.m_nDamping = mats[i].damping ? 1 : 0;
        m.m_nGrayLevel = std::uint8_t(i);
    }
    doc.m_pObject = Alloc3DByteArray(n, n, n);
    doc.m_nx = doc.m_ny = doc.m_nz = n;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) doc.m_pObject[z][y][x] = grays[(z * n + y) * n + x];
    doc.m_hx = doc.m_hy = doc.m_hz = kH;
    const float dt = doc.LimitTimeStepForStability(CheckStep(mats));
    doc.m_pObject = Free3DByteArray(n, n, n, doc.m_pObject);
    return dt;
}

// Largest displacement after the steps, relative to the start.
double Growth(int n, const std::vector<std::uint8_t>& cells, const std::vector<Material>& mats,
              float dt, int steps) {
    SweepModel model(n, n, n, cells, mats, kH, dt);
    model.Perturb(1.0f);
    const double start = model.MaxAbs();
    for (int i = 0; i < steps; ++i) model.Step();
    return model.MaxAbs() / start;
}

} // namespace

TEST(Stability, CellLimitAgainstTheInteriorLimit) {
    // Interior limit of the homogeneous stencil: dt = 2h / sqrt(Lmax) with
    // Lmax = 4.5 a^2 / (a - b) when b <= a/4, else 4 (a + 2b).
    struct Case {
        double lambda, mu, cellOverInterior;
    };
    // Where mu >= lambda the single cell's limit is the interior one exactly;
    // with stiffer lambda (and for fluids) the free corners of a body limit the step.
    const Case cases[] = {
        {0.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, {2.0, 1.0, 0.866}, {8.0, 1.0, 0.693}, {1.0, 0.0, 0.612}};
    for (const Case& c : cases) {
        const double a = c.lambda + 2.0 * c.mu, b = c.mu;
        const double L = b <= a / 4.0 ? 4.5 * a * a / (a - b) : 4.0 * (a + 2.0 * b);
        const double interior = 2.0 / std::sqrt(L);
        const double cell = CellStableTimeStep(1.0, 1.0, c.lambda, c.mu, 0.0, 0.0);
        EXPECT_NEAR(c.cellOverInterior, cell / interior, 2e-3) << c.lambda << " " << c.mu;
        // The limit scales with h / v: twice h, a third of v.
        EXPECT_NEAR(cell * 6.0,
                    CellStableTimeStep(2.0, 9.0 * 4.0, 4.0 * c.lambda, 4.0 * c.mu, 0.0, 0.0), 1e-9);
    }
    // Viscosity lowers the limit; none at all changes nothing.
    const double elastic = CellStableTimeStep(1e-4, 7800, 1.1e11, 8e10, 0.0, 0.0);
    EXPECT_LT(CellStableTimeStep(1e-4, 7800, 1.1e11, 8e10, 100.0, 50.0), elastic);
    EXPECT_EQ(0.0, CellStableTimeStep(1e-4, 0.0, 1.1e11, 8e10, 0.0, 0.0));
}

TEST(Stability, SingleCellReachesTheLimit) {
    // A lone cell in vacuum has exactly the single-cell operator: stable just
    // below the limit, growing just above it.
    for (const Material& m : {kWater, kSteel}) {
        const double limit = CellStableTimeStep(kH, m.density, m.lambda, m.mu, 0.0, 0.0);
        EXPECT_LT(Growth(1, {0}, {m}, float(0.995 * limit), kSteps), 10.0);
        EXPECT_GT(Growth(1, {0}, {m}, float(1.01 * limit), kSteps), 1e3);
    }
}

TEST(Stability, FreeBlocksStayBoundedWithTheLimitedStep) {
    constexpr int n = 8;
    const std::vector<std::uint8_t> block(n * n * n, 0);
    struct Case {
        const char* name;
        Material m;
    };
    Material viscous = kSteel;
    viscous.phi = 400.0f;
    viscous.eta = 200.0f;
    viscous.damping = true;
    const Case cases[] = {{"water", kWater},
                          {"lambda = 2 mu", {1000.0f, 2e9f, 1e9f}},
                          {"lambda = 8 mu", {1000.0f, 8e9f, 1e9f}},
                          {"lambda = 0", {1000.0f, 0.0f, 1e9f}},
                          {"damped steel", viscous}};
    for (const Case& c : cases) {
        const float part = CheckStep({c.m});
        const float dt = LimitedStep({c.m}, block, n);
        EXPECT_LT(dt, part) << c.name;
        EXPECT_LT(Growth(n, block, {c.m}, dt, kSteps), 10.0) << c.name;
    }
    // The unlimited step grows, here without any free face help: lambda = 0
    // exceeds the interior limit by 10 %.
    const Material shear = {1000.0f, 0.0f, 1e9f};
    EXPECT_GT(Growth(n, block, {shear}, CheckStep({shear}), kSteps), 1e3);
}

TEST(Stability, WaterTankWithSteelPlateStaysBounded) {
    constexpr int n = 10;
    std::vector<std::uint8_t> cells(n * n * n, 0);
    for (int z = 4; z < 6; ++z)
        for (int y = 2; y < 8; ++y)
            for (int x = 2; x < 8; ++x) cells[(z * n + y) * n + x] = 1;
    const std::vector<Material> mats = {kWater, kSteel};
    const float dt = LimitedStep(mats, cells, n);
    EXPECT_LT(dt, CheckStep(mats));
    EXPECT_LT(Growth(n, cells, mats, dt, kSteps), 10.0);
}

TEST(Stability, StepBelowTheLimitIsKept) {
    constexpr int n = 4;
    const std::vector<std::uint8_t> block(n * n * n, 0);
    const Material shear = {1000.0f, 0.0f, 1e9f};
    const float dt = LimitedStep({shear}, block, n);
    // The limit is 0.95 of the cell limit; with no object the step is kept.
    CDornoDoc doc;
    EXPECT_FLOAT_EQ(float(0.95 * CellStableTimeStep(kH, 1000.0, 0.0, 1e9, 0.0, 0.0)), dt);
    EXPECT_EQ(1.0f, doc.LimitTimeStepForStability(1.0f)); // no object: as given
    std::vector<std::uint8_t> voids(n * n * n, 255);
    EXPECT_EQ(CheckStep({shear}), LimitedStep({shear}, voids, n)); // nothing in use
}
