// A whole time step: the shared sweep gives the same fields on any number of
// threads, held components and void nodes keep their next-level values, the
// three levels rotate, and the user-interface thread pumps messages at its
// fixed plane interval. Without damped nodes the next level is written over
// the previous one, with the same fields as in three buffers.
#include "support/ModelBuilders.h"

#include "engine/Kernels.h"
#include "engine/NodeFlags.h"
#include "model/Receiver.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// The user-interface thread pauses at its message pumps, so that the
// released workers are awake when it starts sweeping and take planes too.
class SlowPumpUi : public testing_support::FakeUi {
public:
    void PumpMessages() override {
        FakeUi::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// 8 x 6 x 6 cells: an elastic half (x < 4) against a damped half, a void
// pocket of 2 x 2 x 2 cells in the damped half (node (6, 3, 3) is void), and
// absorbing Min X and Max Z faces.
void PrepareModel(CDornoDoc& d, int threads) {
    test_models::GiveObject(d, 8, 6, 6, [](int x, int y, int z) {
        if (x >= 5 && x <= 6 && y >= 2 && y <= 3 && z >= 2 && z <= 3) return std::uint8_t(255);
        return std::uint8_t(x < 4 ? 0 : 1);
    });
    test_models::AddMaterial(d, {0});
    test_models::AddMaterial(d, {1, /*damping*/ 1});
    test_models::SetGrid(d, 1.0f);
    d.m_nInfiniteBCIndex = FaceMinX | FaceMaxZ;
    d.m_nThreadTotal = static_cast<short>(threads);
    ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;
    ASSERT_EQ(d.m_pCoefIndex[3][3][6], kVoidCoefIndex);
    d.m_bRunning = 1;
}

// A smooth bump at rest near the interface.
void Bump(CDornoDoc& d) {
    for (int z = 0; z <= d.m_nK; ++z)
        for (int y = 0; y <= d.m_nJ; ++y)
            for (int x = 0; x <= d.m_nI; ++x) {
                const double r2 =
                    (x - 3.0) * (x - 3.0) + (y - 2.0) * (y - 2.0) + (z - 3.0) * (z - 3.0);
                const float b = static_cast<float>(1e-6 * std::exp(-r2 / 3.0));
                d.m_U[z][y][x] = d.m_Um[z][y][x] = b;
                d.m_V[z][y][x] = d.m_Vm[z][y][x] = -0.25f * b;
                d.m_W[z][y][x] = d.m_Wm[z][y][x] = 0.5f * b;
            }
}

std::vector<float> Snapshot(const CDornoDoc& d) {
    const std::size_t n = std::size_t(NodeCount(d.m_nI, d.m_nJ, d.m_nK));
    std::vector<float> all;
    for (NodeField f : {d.m_U, d.m_V, d.m_W, d.m_Um, d.m_Vm, d.m_Wm})
        all.insert(all.end(), &f[0][0][0], &f[0][0][0] + n);
    return all;
}

// 30 x 10 x 11 cells of two elastic solids (x < 12 and the rest) with a void
// pocket, a disc source on the top face with its held nodes, a velocity
// receiver under it, absorbing Min X and Max Z faces. The rows hold runs of
// one coefficient set that are not whole vectors long (11 and 17 nodes).
void PrepareElasticModel(CDornoDoc& d, int threads, bool dampSecond, int receiverData) {
    test_models::GiveObject(d, 30, 10, 11, [](int x, int y, int z) {
        if (x >= 18 && x <= 20 && y >= 4 && y <= 5 && z >= 3 && z <= 5) return std::uint8_t(255);
        return std::uint8_t(x < 12 ? 0 : 1);
    });
    test_models::AddMaterial(d, {0});
    test_models::AddMaterial(d, {1, dampSecond ? 1 : 0}).m_fLambda = 0.6e11f;
    CSource s;
    test_models::SetUpSource(s, "Disc", 0.0003f);
    ASSERT_EQ(d.AddSource(s), 1);
    CReceiver r;
    test_models::SetUpReceiverUnder(r, "Under", "");
    r.m_nDataType = receiverData;
    ASSERT_EQ(d.AddReceiver(r), 1);
    test_models::SetJob(d, 2.0e-6f);
    d.m_nInfiniteBCIndex = FaceMinX | FaceMaxZ;
    d.m_nThreadTotal = static_cast<short>(threads);
    ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;
    d.m_bRunning = 1;
}

TEST(TimeStep, NextLevelGoesOverThePreviousOneOnlyWithoutDampingOrAcceleration) {
    testing_support::FakeUi ui;
    struct Case {
        bool damped;
        int receiverData;
        int over;
    } cases[] = {{false, ReceiverVelocity, 1},
                 {false, ReceiverDisplacement, 1},
                 {false, ReceiverAcceleration, 0},
                 {true, ReceiverVelocity, 0}};
    for (const Case& c : cases) {
        CDornoDoc d;
        PrepareElasticModel(d, 1, c.damped, c.receiverData);
        EXPECT_EQ(d.m_bNextOverPrevious, c.over) << c.damped << " " << c.receiverData;
        d.FreeSolverArrays();
        EXPECT_EQ(d.m_bNextOverPrevious, 0);
    }
}

// Written over the previous level or into its own buffers, the next level
// is the same at every step, on one thread and shared.
TEST(TimeStep, NextLevelOverThePreviousGivesTheSameFields) {
    testing_support::FakeUi ui;
    constexpr int kSteps = 30;
    for (int threads : {1, 4}) {
        CDornoDoc over, apart;
        PrepareElasticModel(over, threads, false, ReceiverVelocity);
        PrepareElasticModel(apart, threads, false, ReceiverVelocity);
        ASSERT_EQ(over.m_bNextOverPrevious, 1);
        apart.m_bNextOverPrevious = 0;
        for (int step = 0; step < kSteps; ++step) {
            over.m_nStep = apart.m_nStep = step;
            ASSERT_EQ(over.TimeStep(), 1) << over.m_strMessage;
            ASSERT_EQ(apart.TimeStep(), 1) << apart.m_strMessage;
            const std::vector<float> a = Snapshot(over), b = Snapshot(apart);
            ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0)
                << "threads " << threads << ", step " << step;
        }
        // The wave has left the source and reached the second solid.
        double largest = 0;
        for (int z = 0; z <= over.m_nK; ++z)
            for (int y = 0; y <= over.m_nJ; ++y)
                largest = std::max(largest, double(std::fabs(over.m_W[z][y][over.m_nI - 3])));
        EXPECT_GT(largest, 1e-10) << "threads " << threads;
        for (CDornoDoc* d : {&over, &apart}) {
            d->m_bRunning = 0;
            d->StopWorkerThreads();
        }
    }
}

TEST(TimeStep, FieldsAreBitIdenticalOnOneToEightThreads) {
    SlowPumpUi ui;
    constexpr int kSteps = 25;
    std::vector<float> reference;
    // 0 counts as one thread and 12 as eight.
    for (int threads : {1, 2, 3, 4, 5, 6, 7, 8, 0, 12}) {
        CDornoDoc d;
        PrepareModel(d, threads);
        Bump(d);
        const int sweeping = std::clamp(threads, 1, 8);
        int workerPlanes = 0;
        for (int s = 0; s < kSteps; ++s) {
            ASSERT_EQ(d.TimeStep(), 1);
            // Every plane was claimed by one of the run's threads.
            for (int z = 0; sweeping > 1 && z <= d.m_nK; ++z) {
                const int claim = d.m_pPlaneClaims[z];
                ASSERT_GE(claim, 1);
                ASSERT_LE(claim, sweeping);
                workerPlanes += claim > 1;
            }
        }
        if (sweeping > 1) {
            EXPECT_GT(workerPlanes, 0) << "threads " << threads;
        }
        std::vector<float> now = Snapshot(d);
        if (reference.empty()) {
            reference = now;
            double largest = 0;
            for (float v : now) {
                ASSERT_TRUE(std::isfinite(v));
                largest = std::max(largest, double(std::fabs(v)));
            }
            EXPECT_GT(largest, 1e-8); // the wave is still there
            continue;
        }
        ASSERT_EQ(now.size(), reference.size());
        EXPECT_EQ(std::memcmp(now.data(), reference.data(), now.size() * sizeof(float)), 0)
            << "threads " << threads;
        d.m_bRunning = 0;
        d.StopWorkerThreads();
    }
}

// The step's sweep applies the kernel that the node's index and flags name.
TEST(TimeStep, SweepChoosesTheKernelOfEachNode) {
    testing_support::FakeUi ui;
    CDornoDoc d;
    PrepareModel(d, 1);
    d.m_nInfiniteBCIndex = 0; // the sweep alone
    Bump(d);
    const int I = d.m_nI, J = d.m_nJ, K = d.m_nK;
    NodeField ref[3] = {AllocNodeFloats(I, J, K, 0), AllocNodeFloats(I, J, K, 0),
                        AllocNodeFloats(I, J, K, 0)};
    int homogeneous = 0, interface = 0, damped = 0;
    for (int z = 0; z <= K; ++z)
        for (int y = 0; y <= J; ++y)
            for (int x = 0; x <= I; ++x) {
                const std::int32_t c = d.m_pCoefIndex[z][y][x];
                if (c == kVoidCoefIndex) continue;
                const bool visco = (d.m_pNodeFlags[z][y][x] & NodeFlagDamping) != 0;
                const std::uint8_t face = NodeFaceMask(x, y, z, I, J, K);
                damped += visco;
                if (c < d.m_Materials.m_nCapacity) {
                    ++homogeneous;
                    auto u = visco ? UpdateUVisco : UpdateU;
                    auto v = visco ? UpdateVVisco : UpdateV;
                    auto w = visco ? UpdateWVisco : UpdateW;
                    u(d.m_U, d.m_Um, ref[0], d.m_V, d.m_Vm, ref[1], d.m_W, d.m_Wm, ref[2],
                      d.m_pCoefU[c], x, y, z);
                    v(d.m_U, d.m_Um, ref[0], d.m_V, d.m_Vm, ref[1], d.m_W, d.m_Wm, ref[2],
                      d.m_pCoefV[c], x, y, z);
                    w(d.m_U, d.m_Um, ref[0], d.m_V, d.m_Vm, ref[1], d.m_W, d.m_Wm, ref[2],
                      d.m_pCoefW[c], x, y, z);
                } else {
                    ++interface;
                    auto u = visco ? UpdateUViscoInterface : UpdateUInterface;
                    auto v = visco ? UpdateVViscoInterface : UpdateVInterface;
                    auto w = visco ? UpdateWViscoInterface : UpdateWInterface;
                    u(d.m_U, d.m_Um, ref[0], d.m_V, d.m_Vm, ref[1], d.m_W, d.m_Wm, ref[2],
                      d.m_pCoefU[c], x, y, z, face);
                    v(d.m_U, d.m_Um, ref[0], d.m_V, d.m_Vm, ref[1], d.m_W, d.m_Wm, ref[2],
                      d.m_pCoefV[c], x, y, z, face);
                    w(d.m_U, d.m_Um, ref[0], d.m_V, d.m_Vm, ref[1], d.m_W, d.m_Wm, ref[2],
                      d.m_pCoefW[c], x, y, z, face);
                }
            }
    ASSERT_GT(homogeneous, 0);
    ASSERT_GT(interface, 0);
    ASSERT_GT(damped, 0);
    ASSERT_EQ(d.TimeStep(), 1);
    const NodeField now[3] = {d.m_U, d.m_V, d.m_W};
    for (int z = 0; z <= K; ++z)
        for (int y = 0; y <= J; ++y)
            for (int x = 0; x <= I; ++x) {
                if (d.m_pCoefIndex[z][y][x] == kVoidCoefIndex) continue;
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(now[c][z][y][x], ref[c][z][y][x])
                        << "component " << c << " at " << x << " " << y << " " << z;
            }
    for (NodeField& f : ref) f = FreeNodeFloats(f);
}

TEST(TimeStep, HeldComponentsAndVoidNodesKeepTheirNextValues) {
    testing_support::FakeUi ui;
    for (int threads : {1, 4}) {
        CDornoDoc d;
        PrepareModel(d, threads);
        Bump(d);
        // (2, 2, 3): an elastic node inside the bump with V held.
        ASSERT_LT(d.m_pCoefIndex[3][2][2], d.m_Materials.m_nCapacity);
        d.m_pNodeFlags[3][2][2] |= NodeFlagHoldV;
        for (NodeField f : {d.m_Up, d.m_Vp, d.m_Wp}) {
            f[3][2][2] = 7.0f;
            f[3][3][6] = 5.0f; // the void node
        }
        ASSERT_EQ(d.TimeStep(), 1);
        EXPECT_EQ(d.m_V[3][2][2], 7.0f);
        EXPECT_NE(d.m_U[3][2][2], 7.0f);
        EXPECT_NE(d.m_W[3][2][2], 7.0f);
        EXPECT_LT(std::fabs(d.m_U[3][2][2]), 1e-5f);
        for (NodeField f : {d.m_U, d.m_V, d.m_W}) EXPECT_EQ(f[3][3][6], 5.0f);
    }
}

TEST(TimeStep, LevelsRotate) {
    testing_support::FakeUi ui;
    CDornoDoc d;
    PrepareModel(d, 2);
    Bump(d);
    NodeField before[9] = {d.m_U, d.m_Um, d.m_Up, d.m_V, d.m_Vm, d.m_Vp, d.m_W, d.m_Wm, d.m_Wp};
    const float current = d.m_U[3][2][3];
    ASSERT_EQ(d.TimeStep(), 1);
    const float newest = d.m_U[3][2][3];
    // The newest level is the old next buffer, the one before it the old
    // current, and the old previous buffer is the next level to write.
    EXPECT_EQ(d.m_U, before[2]);
    EXPECT_EQ(d.m_Um, before[0]);
    EXPECT_EQ(d.m_Up, before[1]);
    EXPECT_EQ(d.m_V, before[5]);
    EXPECT_EQ(d.m_Vm, before[3]);
    EXPECT_EQ(d.m_Vp, before[4]);
    EXPECT_EQ(d.m_W, before[8]);
    EXPECT_EQ(d.m_Wm, before[6]);
    EXPECT_EQ(d.m_Wp, before[7]);
    EXPECT_EQ(d.m_Um[3][2][3], current);
    ASSERT_EQ(d.TimeStep(), 1);
    // After the second step: newest, the one before, the one before that.
    EXPECT_EQ(d.m_Um[3][2][3], newest);
    EXPECT_EQ(d.m_Up[3][2][3], current);
}

TEST(TimeStep, PumpInterval) {
    struct Case {
        int I, J, planes;
    } cases[] = {
        {100, 100, 50},  // 0x78000 / 10000 = 49
        {1, 1, 0x78001}, // one cell per plane
        {700, 702, 2},   // 491400 cells: 0x78000 / 491400 = 1, so every second plane
        {701, 702, 1},   // 492102 cells, above 0x78000: every plane
        {1000, 1000, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(CDornoDoc::PumpInterval(c.I, c.J), c.planes) << c.I;
}

// Void grids of 100 x 100 cells and 51 planes: the user-interface thread
// pumps before planes 0 and 50, however many threads sweep. Only a shared
// sweep sets the progress texts (and shows the first one, which pumps too).
TEST(TimeStep, UserInterfaceThreadPumpsAndReportsProgress) {
    for (int threads : {1, 3}) {
        testing_support::FakeUi ui;
        CDornoDoc d;
        d.m_nI = d.m_nJ = 100;
        d.m_nK = 51;
        d.m_hx = d.m_hy = d.m_hz = 1e-4f;
        d.m_dt = 1e-8f;
        d.m_pCoefIndex = AllocNodeInts(100, 100, 51, kVoidCoefIndex);
        d.m_pNodeFlags = AllocNodeBytes(100, 100, 51, 0);
        for (NodeField* f :
             {&d.m_U, &d.m_V, &d.m_W, &d.m_Um, &d.m_Vm, &d.m_Wm, &d.m_Up, &d.m_Vp, &d.m_Wp})
            *f = CDornoDoc::AllocNodeField(100, 100, 51);
        d.m_nThreadTotal = static_cast<short>(threads);
        ASSERT_EQ(d.StartWorkerThreads(1), 1);
        d.m_bRunning = 1;
        d.m_strProgressText = "before";
        ASSERT_EQ(d.TimeStep(), 1);
        if (threads == 1) {
            EXPECT_EQ(ui.pumps, 2);
            EXPECT_EQ(d.m_strProgressText, "before");
            EXPECT_EQ(ui.progressText, "");
        } else {
            EXPECT_EQ(ui.pumps, 3);
            EXPECT_EQ(ui.progressText, "All threads are running.");
            EXPECT_EQ(d.m_strProgressText, "All threads done.");
        }
        d.m_bRunning = 0;
        d.StopWorkerThreads();
    }
}

} // namespace
