#include "engine/Coefficients.h"
#include "engine/Kernels.h"
#include "model/DornoDoc.h"
#include "support/CellMaterials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using test_models::Cells;
using test_models::Mat;

constexpr int kN = 4; // cells per axis of the test fields: nodes 0..4

// The nine fields and a potential field over a 4^3-cell grid.
struct Fields {
    NodeField f[9] = {}; // U, Um, Up, V, Vm, Vp, W, Wm, Wp
    NodeField P = nullptr;
    Fields() {
        for (auto& x : f) x = AllocNodeFloats(kN, kN, kN, 0.0f);
        P = AllocNodeFloats(kN, kN, kN, 0.0f);
    }
    ~Fields() {
        for (auto& x : f) x = FreeNodeFloats(x);
        P = FreeNodeFloats(P);
    }
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;
    float* Flat(int i) { return &f[i][0][0][0]; }
    static constexpr int kCount = (kN + 1) * (kN + 1) * (kN + 1);
    // Current and previous levels of all components: value, or a fixed
    // pseudo-random pattern when value is NaN.
    void Fill(float value, std::uint32_t seed = 1) {
        for (int c = 0; c < 3; ++c)
            for (int level = 0; level < 2; ++level) {
                float* p = Flat(3 * c + level);
                for (int i = 0; i < kCount; ++i) {
                    seed = seed * 1664525u + 1013904223u;
                    p[i] = std::isnan(value) ? float(seed >> 8) / float(1u << 24) - 0.5f : value;
                }
            }
    }
};

// Calls the kernel of one variant: component 0..2, interface, viscoelastic, potential.
float Kernel(Fields& F, int comp, bool iface, bool visco, bool pot, const float* c, int x, int y,
             int z, std::uint8_t face = 0) {
    NodeField* f = F.f;
#define ARGS f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]
    using H = int (*)(NodeField, NodeField, NodeField, NodeField, NodeField, NodeField, NodeField,
                      NodeField, NodeField, const float*, int, int, int);
    using HP = int (*)(NodeField, NodeField, NodeField, NodeField, NodeField, NodeField, NodeField,
                       NodeField, NodeField, NodeField, const float*, int, int, int);
    using IF = int (*)(NodeField, NodeField, NodeField, NodeField, NodeField, NodeField, NodeField,
                       NodeField, NodeField, const float*, int, int, int, std::uint8_t);
    using IP = int (*)(NodeField, NodeField, NodeField, NodeField, NodeField, NodeField, NodeField,
                       NodeField, NodeField, NodeField, const float*, int, int, int, std::uint8_t);
    static const H h[2][3] = {{UpdateU, UpdateV, UpdateW},
                              {UpdateUVisco, UpdateVVisco, UpdateWVisco}};
    static const HP hp[2][3] = {
        {UpdateUPotential, UpdateVPotential, UpdateWPotential},
        {UpdateUViscoPotential, UpdateVViscoPotential, UpdateWViscoPotential}};
    static const IF in[2][3] = {
        {UpdateUInterface, UpdateVInterface, UpdateWInterface},
        {UpdateUViscoInterface, UpdateVViscoInterface, UpdateWViscoInterface}};
    static const IP ip[2][3] = {
        {UpdateUInterfacePotential, UpdateVInterfacePotential, UpdateWInterfacePotential},
        {UpdateUViscoInterfacePotential, UpdateVViscoInterfacePotential,
         UpdateWViscoInterfacePotential}};
    int r;
    if (!iface && !pot)
        r = h[visco][comp](ARGS, c, x, y, z);
    else if (!iface)
        r = hp[visco][comp](ARGS, F.P, c, x, y, z);
    else if (!pot)
        r = in[visco][comp](ARGS, c, x, y, z, face);
    else
        r = ip[visco][comp](ARGS, F.P, c, x, y, z, face);
#undef ARGS
    EXPECT_EQ(1, r);
    return f[3 * comp + 2][z][y][x];
}

const Mat kSteel = {7800.0f, 1.1e11f, 8.0e10f, 30.0f, 20.0f};
const Mat kWater = {1000.0f, 2.2e9f, 0.0f, 1e-2f, 0.0f};
const float kH = 1e-4f, kDt = 5e-9f;

// Sets of all variants for one component: the homogeneous steel set and the
// interface set of the given cells; the potential values behind them stay
// at 0 unless set.
struct Sets {
    std::vector<float> homo[2], iface[2]; // [visco]
    Sets(int comp, const CellConstants& cells, const Mat& m = kSteel) {
        for (int v = 0; v < 2; ++v) {
            homo[v].assign(16, 0.0f);
            iface[v].assign(59, 0.0f);
        }
        ComputeElasticCoefficients(homo[0].data(), kH, kH, kH, kDt, m.density, m.mu, m.lambda);
        ComputeViscoCoefficients(homo[1].data(), kH, kH, kH, kDt, m.density, m.mu, m.lambda, m.eta,
                                 m.phi);
        using Fn = int (*)(float*, float, float, float, float, const CellConstants&, int);
        const Fn e[3] = {CDornoDoc::ComputeInterfaceCoefficientsU,
                         CDornoDoc::ComputeInterfaceCoefficientsV,
                         CDornoDoc::ComputeInterfaceCoefficientsW};
        const Fn v[3] = {CDornoDoc::ComputeViscoInterfaceCoefficientsU,
                         CDornoDoc::ComputeViscoInterfaceCoefficientsV,
                         CDornoDoc::ComputeViscoInterfaceCoefficientsW};
        e[comp](iface[0].data(), kH, kH, kH, kDt, cells, 1);
        v[comp](iface[1].data(), kH, kH, kH, kDt, cells, 1);
    }
    const float* Get(bool isIface, bool visco) const {
        return isIface ? iface[visco].data() : homo[visco].data();
    }
};

const Mat* kAllSteel[8] = {&kSteel, &kSteel, &kSteel, &kSteel, &kSteel, &kSteel, &kSteel, &kSteel};
// Steel below, water above, void on the -x side: an interface of three kinds.
const Mat* kMixed[8] = {&kWater, nullptr, nullptr, &kWater, &kSteel, nullptr, nullptr, &kSteel};

} // namespace

TEST(Kernels, UniformFieldIsReproducedByEveryKernel) {
    for (float value : {1.0f, 1e-20f, -3.5e-7f}) {
        Fields F;
        F.Fill(value);
        for (int comp = 0; comp < 3; ++comp)
            for (const Mat** cells : {kAllSteel, kMixed}) {
                const Sets sets(comp, Cells(cells));
                for (int mask = 0; mask < 8; ++mask) {
                    const bool iface = mask & 1, visco = mask & 2, pot = mask & 4;
                    const float got =
                        Kernel(F, comp, iface, visco, pot, sets.Get(iface, visco), 2, 2, 2);
                    EXPECT_NEAR(value, got, 8e-7f * std::fabs(value))
                        << "comp " << comp << " variant " << mask;
                }
            }
    }
}

TEST(Kernels, EachKernelWritesOnlyItsOwnValue) {
    Fields F;
    F.Fill(NAN);
    for (int comp = 0; comp < 3; ++comp) {
        const Sets sets(comp, Cells(kMixed));
        for (int mask = 0; mask < 8; ++mask) {
            const bool iface = mask & 1, visco = mask & 2, pot = mask & 4;
            for (int c = 0; c < 3; ++c) {
                float* p = F.Flat(3 * c + 2);
                for (int i = 0; i < Fields::kCount; ++i) p[i] = 123.0f;
            }
            Kernel(F, comp, iface, visco, pot, sets.Get(iface, visco), 1, 2, 3, 0);
            int changed = 0;
            for (int c = 0; c < 3; ++c) {
                const float* p = F.Flat(3 * c + 2);
                for (int i = 0; i < Fields::kCount; ++i)
                    if (p[i] != 123.0f) {
                        ++changed;
                        EXPECT_EQ(comp, c);
                        EXPECT_EQ((3 * (kN + 1) + 2) * (kN + 1) + 1, i);
                    }
            }
            EXPECT_EQ(1, changed) << comp << " " << mask;
        }
    }
}

TEST(Kernels, ViscoelasticWithoutViscosityEqualsElastic) {
    Mat still = kSteel, water = kWater;
    still.phi = still.eta = water.phi = water.eta = 0.0f;
    const Mat* mixed[8] = {&water, &still, &still, &water, &still, &still, &still, &water};
    Fields F;
    F.Fill(NAN);
    for (int comp = 0; comp < 3; ++comp) {
        const Sets sets(comp, Cells(mixed), still);
        for (bool iface : {false, true}) {
            const float elastic =
                Kernel(F, comp, iface, false, false, sets.Get(iface, false), 2, 1, 2);
            const float visco = Kernel(F, comp, iface, true, false, sets.Get(iface, true), 2, 1, 2);
            EXPECT_NEAR(elastic, visco, 1e-6f * std::fabs(elastic) + 1e-7f) << comp << iface;
        }
    }
}

TEST(Kernels, InterfaceKernelOfOneMaterialMatchesTheHomogeneousKernel) {
    Fields F;
    F.Fill(NAN, 7);
    for (int comp = 0; comp < 3; ++comp) {
        const Sets sets(comp, Cells(kAllSteel));
        for (bool visco : {false, true}) {
            const float homo =
                Kernel(F, comp, false, visco, false, sets.Get(false, visco), 2, 3, 1);
            const float iface = Kernel(F, comp, true, visco, false, sets.Get(true, visco), 2, 3, 1);
            EXPECT_NEAR(homo, iface, 2e-6f) << comp << visco;
        }
    }
}

TEST(Kernels, FaceNodeReadsItsClampedNeighbourWithWeightZero) {
    // A node with void cells on its -x side, once inside the grid (its -x
    // neighbour exists and holds anything) and once on the Min X face (the
    // neighbour is clamped to the node itself): the -x values never count.
    const Mat* cells[8] = {&kSteel, nullptr, nullptr, &kWater, &kSteel, nullptr, nullptr, &kSteel};
    for (int comp = 0; comp < 3; ++comp) {
        const Sets sets(comp, Cells(cells));
        for (bool visco : {false, true}) {
            Fields F;
            F.Fill(NAN, 3);
            const float* c = sets.Get(true, visco);
            const float inside = Kernel(F, comp, true, visco, false, c, 1, 2, 2, 0);
            for (int k = 0; k < 9; ++k)
                for (int z = 0; z <= kN; ++z)
                    for (int y = 0; y <= kN; ++y) F.f[k][z][y][0] = 1e6f;
            EXPECT_EQ(inside, Kernel(F, comp, true, visco, false, c, 1, 2, 2, 0));
            // The same values shifted to x = 0 of a node on the Min X face.
            for (int k = 0; k < 9; ++k)
                for (int z = 0; z <= kN; ++z)
                    for (int y = 0; y <= kN; ++y)
                        for (int x = 0; x < kN; ++x) F.f[k][z][y][x] = F.f[k][z][y][x + 1];
            EXPECT_NEAR(inside, Kernel(F, comp, true, visco, false, c, 0, 2, 2, FaceMinX),
                        1e-6f * std::fabs(inside));
        }
    }
}

TEST(Kernels, PotentialTermsReadThePotentialField) {
    // A potential that grows along x and z by P = x * z: the cross difference
    // of the homogeneous U kernel is 4 per unit coefficient.
    Fields F;
    F.Fill(0.0f);
    for (int z = 0; z <= kN; ++z)
        for (int y = 0; y <= kN; ++y)
            for (int x = 0; x <= kN; ++x) F.P[z][y][x] = float(x * z);
    std::vector<float> set(16, 0.0f);
    set[6] = 0.5f;
    EXPECT_FLOAT_EQ(2.0f, Kernel(F, 0, false, false, true, set.data(), 2, 2, 2));
    // W: c6 (P(x+) + P(x-)) + ... + c9 P(0) with P = x * z at (2, 2, 2).
    std::fill(set.begin(), set.end(), 0.0f);
    set[12] = 1.0f;  // x neighbours: 2 * 4 = 8
    set[15] = 0.25f; // node: 1
    EXPECT_FLOAT_EQ(9.0f, Kernel(F, 2, false, true, true, set.data(), 2, 2, 2));
    // Interface U: term P(p+, q+) = P(x+1, z+1) = 9.
    std::vector<float> iset(59, 0.0f);
    iset[25] = 1.0f;
    EXPECT_FLOAT_EQ(9.0f, Kernel(F, 0, true, false, true, iset.data(), 2, 2, 2));
    // Interface V: p = z, q = y: P(p+, q+) at (2, 3, 3) is 6.
    EXPECT_FLOAT_EQ(6.0f, Kernel(F, 1, true, false, true, iset.data(), 2, 2, 2));
}
