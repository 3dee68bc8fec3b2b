// The vector sweep against the per-node sweep: on every kind of model (a
// homogeneous block, a damped block, a random two-material structure with
// many interfaces, a thin model of few planes, and a mix with piezoelectric
// and held nodes) both give bit-identical next levels at every node, step
// after step; where no node is damped or held, so also does the vector sweep
// that writes the next level over the previous one.
#include "support/ModelBuilders.h"

#include "engine/NodeFlags.h"
#include "engine/Sweep.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string name;
    int nx, ny, nz;
    std::function<std::uint8_t(int, int, int)> gray;
    std::vector<test_models::MaterialKind> materials;
    bool holds;
    bool inPlace = false; // no damped or held node: the next level may go over the previous one
};

std::uint8_t RandomCell(int x, int y, int z) {
    // A fixed pseudo-random pattern of two materials in blobs of a few cells.
    const std::uint32_t h = std::uint32_t(x / 2) * 73856093u ^ std::uint32_t(y / 2) * 19349663u ^
                            std::uint32_t(z / 2) * 83492791u;
    return std::uint8_t((h >> 7) % 3 == 0 ? 1 : 0);
}

void Fill(NodeField f, std::size_t n, std::mt19937& rng) {
    std::uniform_real_distribution<float> u(-1e-6f, 1e-6f);
    float* p = &f[0][0][0];
    for (std::size_t i = 0; i < n; ++i) p[i] = u(rng);
}

TEST(SweepVector, VectorAndPerNodeSweepsAreBitIdentical) {
    testing_support::FakeUi ui;
    const auto solid = [](int, int, int) { return std::uint8_t(0); };
    const Case cases[] = {
        {"homogeneous block", 37, 21, 12, solid, {{0}}, false, true},
        {"damped block", 37, 21, 12, solid, {{0, /*damping*/ 1}}, false},
        {"two materials", 30, 19, 14, RandomCell, {{0}, {1}}, false, true},
        {"damped and elastic", 30, 19, 14, RandomCell, {{0, 1}, {1}}, false},
        {"thin", 45, 40, 3, solid, {{0}}, false, true},
        {"piezo and held nodes", 30, 19, 14, RandomCell, {{0}, {1, 0, /*piezo*/ 1}}, true},
        {"void pockets",
         33,
         17,
         11,
         [](int x, int y, int z) {
             return std::uint8_t((x / 4 + y / 3 + z / 3) % 4 == 0 ? 255 : 0);
         },
         {{0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDornoDoc d;
        test_models::GiveObject(d, c.nx, c.ny, c.nz, c.gray);
        for (const test_models::MaterialKind& m : c.materials) test_models::AddMaterial(d, m);
        test_models::SetGrid(d, 1.0f);
        ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;
        const int I = d.m_nI, J = d.m_nJ, K = d.m_nK;
        const std::size_t n = std::size_t(NodeCount(I, J, K));
        std::mt19937 rng(7);
        for (NodeField f : {d.m_U, d.m_V, d.m_W, d.m_Um, d.m_Vm, d.m_Wm, d.m_Up, d.m_Vp, d.m_Wp})
            Fill(f, n, rng);
        std::uint8_t* flags = &d.m_pNodeFlags[0][0][0];
        if (c.holds)
            for (std::size_t i = 0; i < n; i += 23)
                flags[i] |= std::uint8_t(NodeFlagHoldU << (i % 3));

        NodeField reference[3] = {AllocNodeFloats(I, J, K, 0), AllocNodeFloats(I, J, K, 0),
                                  AllocNodeFloats(I, J, K, 0)};
        NodeField inPlace[3] = {AllocNodeFloats(I, J, K, 0), AllocNodeFloats(I, J, K, 0),
                                AllocNodeFloats(I, J, K, 0)};
        for (int step = 0; step < 4; ++step) {
            NodeField next[3] = {d.m_Up, d.m_Vp, d.m_Wp};
            for (int k = 0; k < 3; ++k)
                std::memcpy(&reference[k][0][0][0], &next[k][0][0][0], n * sizeof(float));
            SweepArrays vec{d.m_U,
                            d.m_Um,
                            d.m_Up,
                            d.m_V,
                            d.m_Vm,
                            d.m_Vp,
                            d.m_W,
                            d.m_Wm,
                            d.m_Wp,
                            d.m_pPotential,
                            d.m_pNodeFlags,
                            d.m_pCoefIndex,
                            d.m_pCoefU,
                            d.m_pCoefV,
                            d.m_pCoefW,
                            d.m_Materials.m_nCapacity,
                            I,
                            J,
                            K};
            SweepArrays per = vec;
            per.Up = reference[0];
            per.Vp = reference[1];
            per.Wp = reference[2];
            // The vector sweep once more, writing over a copy of the previous level.
            SweepArrays over = vec;
            if (c.inPlace) {
                NodeField prev[3] = {d.m_Um, d.m_Vm, d.m_Wm};
                for (int k = 0; k < 3; ++k)
                    std::memcpy(&inPlace[k][0][0][0], &prev[k][0][0][0], n * sizeof(float));
                over.Um = over.Up = inPlace[0];
                over.Vm = over.Vp = inPlace[1];
                over.Wm = over.Wp = inPlace[2];
            }
            for (int z = 0; z <= K; ++z) {
                // Rows in two bands, as the threads share them out.
                SweepRows(vec, z, 0, J / 2, SweepMode::Vector);
                SweepRows(vec, z, J / 2 + 1, J, SweepMode::Vector);
                SweepRows(per, z, 0, J, SweepMode::PerNode);
                if (c.inPlace) {
                    SweepRows(over, z, 0, J / 2, SweepMode::Vector);
                    SweepRows(over, z, J / 2 + 1, J, SweepMode::Vector);
                }
            }
            for (int k = 0; k < 3; ++k) {
                const float* b = &reference[k][0][0][0];
                for (const NodeField result : {next[k], c.inPlace ? inPlace[k] : next[k]}) {
                    const float* a = &result[0][0][0];
                    for (std::size_t i = 0; i < n; ++i)
                        ASSERT_EQ(std::memcmp(a + i, b + i, sizeof(float)), 0)
                            << "step " << step << " component " << k << " node " << i << ": "
                            << a[i] << " vs " << b[i] << (result == next[k] ? "" : " (in place)");
                }
            }
            // previous <- current <- next <- previous
            NodeField* levels[3][3] = {
                {&d.m_Um, &d.m_U, &d.m_Up}, {&d.m_Vm, &d.m_V, &d.m_Vp}, {&d.m_Wm, &d.m_W, &d.m_Wp}};
            for (auto& l : levels) {
                NodeField old = *l[0];
                *l[0] = *l[1];
                *l[1] = *l[2];
                *l[2] = old;
            }
        }
        for (NodeField& f : reference) f = FreeNodeFloats(f);
        for (NodeField& f : inPlace) f = FreeNodeFloats(f);
        d.StopWorkerThreads();
    }
}

// The sweep's row bands cover every row of every plane once, for thick and
// thin grids and any thread count.
TEST(SweepVector, BandCounts) {
    EXPECT_EQ(CDornoDoc::SweepBandCount(10, 10, 100, 1), 1);
    EXPECT_GE(CDornoDoc::SweepBandCount(255, 255, 255, 1), 8); // rows of 1 kB: bands of ~19 rows
    // 16 planes on 8 threads: at least 64 units.
    EXPECT_GE(CDornoDoc::SweepBandCount(511, 511, 15, 8) * 16, 64);
    EXPECT_LE(CDornoDoc::SweepBandCount(8, 2, 0, 8), 3); // never more bands than rows
    EXPECT_EQ(CDornoDoc::SweepBandCount(8, 0, 0, 8), 1);
}

// Node arrays written first by the sweeping threads hold the fill value at
// every node, whatever the thread and band counts, and are one flat block
// however far into their allocation they start.
TEST(SweepVector, TouchedAllocationFillsEveryNode) {
    struct Shape {
        int I, J, K, threads, bands, skew;
    } shapes[] = {
        {5, 4, 3, 1, 1, 0}, {7, 6, 2, 8, 5, 80}, {3, 9, 0, 3, 40, 3}, {10, 1, 12, 8, 2, 640}};
    for (const Shape& s : shapes) {
        NodeField f = AllocNodeFloatsTouched(s.I, s.J, s.K, 1e-20f, s.threads, s.bands, s.skew);
        ASSERT_NE(f, nullptr);
        const float* p = &f[0][0][0];
        for (std::int64_t i = 0; i < NodeCount(s.I, s.J, s.K); ++i) ASSERT_EQ(p[i], 1e-20f) << i;
        EXPECT_EQ(&f[s.K][s.J][s.I], p + NodeCount(s.I, s.J, s.K) - 1);
        FreeNodeFloats(f);
    }
    EXPECT_EQ(AllocNodeFloatsTouched(-1, 2, 2, 0.0f, 2, 1), nullptr);
}

} // namespace
