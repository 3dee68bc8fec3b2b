#include "engine/Coefficients.h"
#include "engine/Stability.h"
#include "model/DornoDoc.h"
#include "support/CellMaterials.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test_models::Cells;
using test_models::Mat;

using InterfaceFn = int (*)(float*, float, float, float, float, const CellConstants&, int);
const InterfaceFn kElastic[3] = {CDornoDoc::ComputeInterfaceCoefficientsU,
                                 CDornoDoc::ComputeInterfaceCoefficientsV,
                                 CDornoDoc::ComputeInterfaceCoefficientsW};
const InterfaceFn kVisco[3] = {CDornoDoc::ComputeViscoInterfaceCoefficientsU,
                               CDornoDoc::ComputeViscoInterfaceCoefficientsV,
                               CDornoDoc::ComputeViscoInterfaceCoefficientsW};

const Mat kSteel = {7800.0f, 1.1e11f, 8.0e10f, 3.0f, 2.0f};
const Mat kWater = {1000.0f, 2.2e9f, 0.0f, 1e-3f, 0.0f};
const float kH = 1e-4f, kDt = 1e-8f;

CellConstants Uniform(const Mat& m) {
    const Mat* all[8] = {&m, &m, &m, &m, &m, &m, &m, &m};
    return Cells(all);
}

void ExpectNear(float expected, float actual, const char* what, int i) {
    EXPECT_NEAR(expected, actual, 4e-6f * std::fabs(expected) + 1e-7f) << what << " term " << i;
}

// The interface set of one material, term by term, from the homogeneous set
// (elastic part of 6 values at h[0..5]).
void ExpectExpanded(const float* iface, const float* homo) {
    const float expected[25] = {homo[0],  homo[1],  homo[1],  homo[2], homo[2], homo[3], homo[3],
                                0,        0,        0,        0,       0,       homo[4], -homo[4],
                                -homo[4], homo[4],  0,        0,       0,       0,       0,
                                homo[5],  -homo[5], -homo[5], homo[5]};
    for (int i = 0; i < 25; ++i) ExpectNear(expected[i], iface[i], "expanded", i);
}

} // namespace

TEST(Coefficients, SetLengths) {
    EXPECT_EQ(6, CoefficientSetLength(ComponentU, false, false, false));
    EXPECT_EQ(10, CoefficientSetLength(ComponentW, false, false, true));
    EXPECT_EQ(16, CoefficientSetLength(ComponentW, false, true, true));
    EXPECT_EQ(34, CoefficientSetLength(ComponentV, true, false, true));
    EXPECT_EQ(57, CoefficientSetLength(ComponentW, true, true, true));
}

TEST(Coefficients, HomogeneousElasticAndViscoelastic) {
    // K = dt^2 / (rho h^2) = 0.25 and Q = dt / (rho h^2) = 0.5 with these numbers.
    float e[6], v[12];
    ComputeElasticCoefficients(e, 2.0f, 2.0f, 2.0f, 0.5f, 0.25f, 1.0f, 2.0f);
    const float elastic[6] = {2.0f - 0.5f * 6.0f, 0.25f * 4.0f, 0.25f, 0.25f,
                              0.25f * 0.75f,      0.25f * 0.75f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(elastic[i], e[i]) << i;
    ComputeViscoCoefficients(v, 2.0f, 2.0f, 2.0f, 0.5f, 0.25f, 1.0f, 2.0f, 0.5f, 1.0f);
    // phi + 4 eta = 3, phi + 2 eta = 2, eta = 0.5, (phi + eta) / 4 = 0.375.
    const float visco[12] = {
        2.0f - 3.0f - 3.0f, 1.0f + 1.0f, 0.25f + 0.25f, 0.25f + 0.25f, 0.1875f + 0.1875f,
        0.1875f + 0.1875f,  3.0f - 1.0f, -1.0f,         -0.25f,        -0.25f,
        -0.1875f,           -0.1875f};
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(visco[i], v[i]) << i;
    // Without viscosity the viscoelastic set is the elastic one with -1 at the node.
    ComputeViscoCoefficients(v, 2.0f, 2.0f, 2.0f, 0.5f, 0.25f, 1.0f, 2.0f, 0.0f, 0.0f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e[i], v[i]) << i;
    EXPECT_EQ(-1.0f, v[6]);
    for (int i = 7; i < 12; ++i) EXPECT_EQ(0.0f, v[i]) << i;
}

TEST(Coefficients, InterfaceOfOneMaterialExpandsTheHomogeneousSet) {
    const CellConstants cells = Uniform(kSteel);
    for (int comp = 0; comp < 3; ++comp) {
        SCOPED_TRACE(comp);
        float homo[12], iface[50];
        ComputeElasticCoefficients(homo, kH, kH, kH, kDt, kSteel.density, kSteel.mu, kSteel.lambda);
        kElastic[comp](iface, kH, kH, kH, kDt, cells, 0);
        ExpectExpanded(iface, homo);
        ComputeViscoCoefficients(homo, kH, kH, kH, kDt, kSteel.density, kSteel.mu, kSteel.lambda,
                                 kSteel.eta, kSteel.phi);
        kVisco[comp](iface, kH, kH, kH, kDt, cells, 0);
        ExpectExpanded(iface, homo);
        ExpectNear(homo[6], iface[25], "previous node", 25);
        ExpectExpanded(iface + 25, homo + 6);
    }
}

TEST(Coefficients, ViscoInterfaceWithoutViscosityEqualsElastic) {
    Mat steel = kSteel, water = kWater;
    steel.phi = steel.eta = water.phi = water.eta = 0.0f;
    const Mat* m[8] = {&steel, &water, &water, &steel, nullptr, &water, nullptr, &steel};
    const CellConstants cells = Cells(m);
    for (int comp = 0; comp < 3; ++comp) {
        float e[25], v[50];
        kElastic[comp](e, kH, kH, kH, kDt, cells, 0);
        kVisco[comp](v, kH, kH, kH, kDt, cells, 0);
        for (int i = 0; i < 25; ++i) EXPECT_EQ(e[i], v[i]) << comp << " " << i;
        EXPECT_EQ(-1.0f, v[25]);
        for (int i = 26; i < 50; ++i) EXPECT_EQ(0.0f, v[i]) << comp << " " << i;
    }
}

TEST(Coefficients, FreeSurfaceNodeCountsOutsideCellsAsVoid) {
    // Four +z cells void, four -z cells steel: mean density and constants
    // are halved, so K doubles.
    const Mat* m[8] = {nullptr, nullptr, nullptr, nullptr, &kSteel, &kSteel, &kSteel, &kSteel};
    float iface[25], homo[6];
    CDornoDoc::ComputeInterfaceCoefficientsU(iface, kH, kH, kH, kDt, Cells(m), 0);
    ComputeElasticCoefficients(homo, kH, kH, kH, kDt, kSteel.density, kSteel.mu, kSteel.lambda);
    const double K = double(kDt) * kDt / (kSteel.density / 2.0 * kH * kH);
    ExpectNear(homo[0], iface[0], "surface", 0);
    EXPECT_EQ(0.0f, iface[5]);
    ExpectNear(float(K * kSteel.mu), iface[6], "surface", 6);
    // In a damped interface set the stored viscosities of every non-void cell count.
    Mat undamped = kSteel;
    undamped.phi = 7.0f;
    const Mat* mixed[8] = {&kSteel, &undamped, &kSteel, &undamped,
                           &kSteel, &undamped, &kSteel, &undamped};
    float v[50];
    CDornoDoc::ComputeViscoInterfaceCoefficientsU(v, kH, kH, kH, kDt, Cells(mixed), 0);
    const double Q = double(kDt) / (kSteel.density * kH * kH);
    const double phiMean = (4.0 * kSteel.phi + 4.0 * 7.0) / 8.0;
    ExpectNear(float(2.0 * Q * (phiMean + 4.0 * kSteel.eta) - 1.0), v[25], "mixed", 25);
}

TEST(Coefficients, PotentialTermsInThePlaneOfUAndV) {
    float piezo[18] = {}, other[18] = {};
    piezo[4] = 2.0f;  // E15
    piezo[12] = 1.0f; // E31
    other[4] = 5.0f;
    CellConstants cells = Uniform(kSteel);
    for (int n = 0; n < 8; ++n) cells.piezo[n] = piezo;
    const double K = double(kDt) * kDt / (double(kSteel.density) * kH * kH);
    float set[34];
    CDornoDoc::ComputeInterfaceCoefficientsU(set, kH, kH, kH, kDt, cells, 1);
    // Equal constants: the four diagonal terms stay, +4 to +8 vanish.
    const float g = float(K / 8.0 * 2.0 * 3.0);
    const float diag[4] = {g, -g, g, -g};
    // Terms of about 1e-12: compared relatively, so that a wrong sign fails.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(diag[i], set[25 + i], 4e-6f * std::fabs(diag[i])) << i;
    for (int i = 4; i < 9; ++i) EXPECT_NEAR(0.0f, set[25 + i], 1e-30f) << i;
    // Different E31 + E15 around the node: all nine become 1e-20.
    cells.piezo[0] = other;
    float visco[59];
    CDornoDoc::ComputeViscoInterfaceCoefficientsU(visco, kH, kH, kH, kDt, cells, 1);
    for (int i = 50; i < 59; ++i) EXPECT_EQ(1e-20f, visco[i]) << i;

    // On a unit set-up (density 1, dt = h = 1: K = 1) the terms are of
    // order 1, so a changed sign or constant shows: U takes E31 + E15 and V
    // E32 + E24, a quarter of their sum on each diagonal, alternating.
    const Mat unit = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float both[18] = {};
    both[4] = 2.0f;  // E15
    both[12] = 1.0f; // E31: U's sum 3
    both[9] = 1.5f;  // E24
    both[13] = 0.5f; // E32: V's sum 2
    CellConstants unitCells = Uniform(unit);
    for (int n = 0; n < 8; ++n) unitCells.piezo[n] = both;
    struct Case {
        const char* component;
        InterfaceFn elastic, viscous;
        float diagonal;
    };
    const Case cases[] = {{"U", kElastic[0], kVisco[0], 0.75f},
                          {"V", kElastic[1], kVisco[1], 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        float e[34], v[59];
        c.elastic(e, 1.0f, 1.0f, 1.0f, 1.0f, unitCells, 1);
        c.viscous(v, 1.0f, 1.0f, 1.0f, 1.0f, unitCells, 1);
        const float expected[4] = {c.diagonal, -c.diagonal, c.diagonal, -c.diagonal};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(expected[i], e[25 + i]) << i;
            EXPECT_FLOAT_EQ(expected[i], v[50 + i]) << i;
        }
        for (int i = 4; i < 9; ++i) {
            EXPECT_EQ(0.0f, e[25 + i]) << i;
            EXPECT_EQ(0.0f, v[50 + i]) << i;
        }
    }
}

TEST(Coefficients, PotentialPairingOfW) {
    // Density 1, dt = h = 1: K = 1, so +0 is the mean E15 of the sx=+ cells.
    const Mat unit = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    CellConstants cells = Uniform(unit);
    float plus[18] = {}, minus[18] = {};
    plus[4] = 3e-3f;
    minus[4] = -2e-3f;
    plus[14] = 4.0f; // E33, unpaired
    for (int n = 0; n < 8; ++n) {
        const bool xPlus = n == 0 || n == 3 || n == 4 || n == 7;
        cells.piezo[n] = xPlus ? plus : minus;
    }
    float set[32];
    CDornoDoc::ComputeInterfaceCoefficientsW(set, 1.0f, 1.0f, 1.0f, 1.0f, cells, 1);
    EXPECT_FLOAT_EQ(-2e-3f, set[25]);
    EXPECT_FLOAT_EQ(-2e-3f, set[26]);
    EXPECT_EQ(1e-20f, set[27]); // E24 is 0: both of the pair become 1e-20
    EXPECT_EQ(1e-20f, set[28]);
    EXPECT_FLOAT_EQ(2.0f, set[29]); // E33 of the four z+ cells, not paired
    EXPECT_FLOAT_EQ(2.0f, set[30]);
    EXPECT_FLOAT_EQ(-(2.0f + 2.0f - 4e-3f + 2e-20f), set[31]);
    plus[4] = 0.0f;
    CDornoDoc::ComputeInterfaceCoefficientsW(set, 1.0f, 1.0f, 1.0f, 1.0f, cells, 1);
    EXPECT_EQ(1e-20f, set[25]);
    EXPECT_EQ(1e-20f, set[26]);
}

TEST(Coefficients, CellStiffnessIsSymmetricAndPositive) {
    // The interface sets of a node couple it to its neighbour with the same
    // weight as the neighbour's set couples back: the operator is symmetric
    // and its energy is never negative, for solids and fluids.
    const double cases[][2] = {{2.0, 1.0}, {8.0, 1.0}, {1.0, 0.0}, {0.0, 1.0}};
    for (const auto& c : cases) {
        double m[24][24], neg[24][24];
        CellStiffnessMatrix(m, c[0], c[1]);
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j) {
                EXPECT_NEAR(m[i][j], m[j][i], 1e-6) << i << " " << j;
                neg[i][j] = -m[i][j];
            }
        EXPECT_LE(LargestEigenvalue24(neg), 1e-6) << c[0] << " " << c[1];
        EXPECT_GT(LargestEigenvalue24(m), 0.0);
    }
}
