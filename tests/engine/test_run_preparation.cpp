#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using testing_support::FakeUi;

// Requests far beyond the address space must come back as null here, as
// they do without the sanitizers.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
#endif
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options() {
    return "allocator_may_return_null=1";
}
#endif

namespace {

class RunPreparation : public testing::Test {
protected:
    bool NoSolverArrays() const {
        const CDornoDoc& d = doc;
        return !d.m_pNodeFlags && !d.m_pCoefIndex && !d.m_pCoefU && !d.m_pCoefV && !d.m_pCoefW &&
               !d.m_pFaceMap[0] && !d.m_pFaceWork[0] && !d.m_U && !d.m_V && !d.m_W && !d.m_Um &&
               !d.m_Vm && !d.m_Wm && !d.m_Up && !d.m_Vp && !d.m_Wp && !d.m_pPotential;
    }

    FakeUi ui;
    CDornoDoc doc;
};

TEST_F(RunPreparation, MaterialIndexMapSamplesCellCentres) {
    // 5 voxels along x, two voxels per cell: 3 cells sampling voxels 1, 3
    // and 5, which lies beyond the object and is clamped to voxel 4.
    const std::uint8_t grays[5] = {7, 3, 3, 7, 9};
    test_models::GiveObject(doc, 5, 4, 2, [&](int x, int y, int) {
        return y == 0 || y == 2 ? std::uint8_t(9) : grays[x];
    });
    test_models::AddMaterial(doc, {3});
    test_models::AddMaterial(doc, {7});
    test_models::AddMaterial(doc, {7}); // the first material of a gray level wins
    test_models::AddMaterial(doc, {9});
    test_models::SetGrid(doc, 2.0f);
    VoxelVolume map = doc.BuildMaterialIndexMap();
    ASSERT_NE(map, nullptr) << doc.m_strMessage;
    ASSERT_EQ(doc.m_nI, 3);
    ASSERT_EQ(doc.m_nJ, 2);
    ASSERT_EQ(doc.m_nK, 1);
    // Rows y = 1 and 3 are sampled, never 0 or 2.
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(map[0][y][0], 0);
        EXPECT_EQ(map[0][y][1], 1);
        EXPECT_EQ(map[0][y][2], 3);
    }
    Free3DByteArray(doc.m_nI, doc.m_nJ, doc.m_nK, map);
}

TEST_F(RunPreparation, AnyVacuumVoxelMakesItsCellVacuum) {
    // Two voxels per cell; one vacuum voxel in the corner that cell (0, 0, 0)
    // does not sample, and one in the sampled voxel of cell (1, 1, 1).
    test_models::GiveObject(doc, 4, 4, 4, [](int x, int y, int z) {
        if (x + y + z == 0) return std::uint8_t(255);
        if (x == 3 && y == 3 && z == 3) return std::uint8_t(255);
        return std::uint8_t(5);
    });
    test_models::AddMaterial(doc, {5});
    test_models::SetGrid(doc, 2.0f);
    VoxelVolume map = doc.BuildMaterialIndexMap();
    ASSERT_NE(map, nullptr);
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                const bool vacuum = (x + y + z == 0) || (x + y + z == 3);
                EXPECT_EQ(map[z][y][x], vacuum ? 255 : 0) << x << y << z;
            }
    Free3DByteArray(doc.m_nI, doc.m_nJ, doc.m_nK, map);
}

TEST_F(RunPreparation, VoxelWithoutMaterialIsRefused) {
    test_models::GiveObject(doc, 3, 2, 2, [](int x, int y, int z) {
        return std::uint8_t(x == 2 && y == 1 && z == 1 ? 8 : 4);
    });
    test_models::AddMaterial(doc, {4});
    test_models::SetGrid(doc, 1.0f);
    EXPECT_EQ(doc.BuildMaterialIndexMap(), nullptr);
    EXPECT_EQ(doc.m_strMessage, "Point (2,1) has no material property!");
    // Run preparation checks the model first, which names the gray level.
    EXPECT_EQ(doc.PrepareRun(), 0);
    EXPECT_EQ(doc.m_strMessage.rfind("Error: Gray level: 8 (2,1) has no material property! ", 0),
              0u)
        << doc.m_strMessage;
    EXPECT_TRUE(NoSolverArrays());
}

TEST_F(RunPreparation, ReadyModelHasEveryArray) {
    test_models::GiveObject(doc, 3, 2, 2, [](int, int, int) { return std::uint8_t(4); });
    test_models::AddMaterial(doc, {4});
    test_models::SetGrid(doc, 1.0f);
    doc.m_nInfiniteBCIndex = FaceMinZ;
    ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
    EXPECT_EQ(doc.m_strProgressText, "Initialization finished. Running...");
    EXPECT_EQ(ui.progressText, "Initialization finished. Running...");
    for (NodeField f :
         {doc.m_U, doc.m_V, doc.m_W, doc.m_Um, doc.m_Vm, doc.m_Wm, doc.m_Up, doc.m_Vp, doc.m_Wp}) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f[0][0][0], 1e-20f);
        EXPECT_EQ(f[2][2][3], 1e-20f);
    }
    EXPECT_NE(doc.m_pFaceMap[4], nullptr);
    EXPECT_EQ(doc.m_pPotential, nullptr);
    EXPECT_EQ(doc.m_pCoefIndex[1][1][1], 0);
    EXPECT_EQ(doc.m_bPreparing, 0);

    // A second preparation replaces the first one's arrays.
    ASSERT_EQ(doc.PrepareRun(), 1);
    EXPECT_EQ(doc.m_nCoefSets, 32 + 26);
    doc.FreeSolverArrays();
    EXPECT_TRUE(NoSolverArrays());
    EXPECT_EQ(doc.m_nCoefTableLength, 0);
}

TEST_F(RunPreparation, FailedPreparationLeavesTheDocumentUsable) {
    test_models::GiveObject(doc, 2, 2, 2, [](int, int, int) { return std::uint8_t(4); });
    test_models::AddMaterial(doc, {4});

    // A grid far beyond memory: 2^24 x 2^24 cells from one voxel's width.
    // The memory check refuses it before anything is allocated.
    doc.m_fMinWaveLength = test_models::kVoxelEdge / 8388608.0f * 10.0f;
    doc.m_fResZ = 254.0f * 8388608.0f; // the z cell size stays one voxel
    doc.m_nInfiniteBCIndex = FaceAll;
    doc.m_fDuration = 1e-12f; // a step count in range
    EXPECT_EQ(doc.PrepareRun(), 0);
    EXPECT_EQ(doc.m_strMessage.rfind("Error: This model needs ", 0), 0u) << doc.m_strMessage;
    EXPECT_TRUE(NoSolverArrays());
    // The region map alone, asked for such a grid, fails with its own text.
    doc.m_hx = doc.m_hy = doc.m_hz = doc.m_fMinWaveLength / 10.0f;
    EXPECT_EQ(doc.BuildMaterialIndexMap(), nullptr);
    EXPECT_EQ(doc.m_strMessage, "Unable to allocate memory for RegionMap");
    doc.m_fMinWaveLength = 0.001f;
    doc.m_fDuration = 1e-5f;

    // Tables too small: fails after index maps and sets exist.
    doc.m_fResZ = 254.0f;
    test_models::SetGrid(doc, 1.0f);
    doc.m_nCMax = 40;
    EXPECT_EQ(doc.PrepareRun(), 0);
    EXPECT_TRUE(NoSolverArrays());

    doc.m_nCMax = 16384;
    ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
    EXPECT_EQ(doc.m_nI, 2);
    EXPECT_NE(doc.m_pFaceMap[5], nullptr);
    EXPECT_NE(doc.m_Wp, nullptr);
}

TEST_F(RunPreparation, NodeFieldsAndSourceArrays) {
    NodeField f = CDornoDoc::AllocNodeField(2, 1, 3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f[3][1][2], 1e-20f);
    EXPECT_EQ(&f[3][1][2] - &f[0][0][0], 3 * 2 * 3 + 1 * 3 + 2); // one block
    EXPECT_EQ(CDornoDoc::FreeNodeField(f), nullptr);
    EXPECT_EQ(CDornoDoc::FreeNodeField(nullptr), nullptr);

    ASSERT_EQ(doc.AllocSourceNodeArrays(), 1);
    for (int** work : doc.m_pSourceWork) {
        ASSERT_NE(work, nullptr);
        EXPECT_EQ(work[doc.m_nSourceSlots - 1], nullptr);
    }
    ASSERT_NE(doc.m_pSourceShellCount, nullptr);
    EXPECT_EQ(doc.m_pSourceShellCount[doc.m_nSourceSlots - 1], 0);
    int** first = doc.m_pSourceWork[0];
    ASSERT_EQ(doc.AllocSourceNodeArrays(), 1); // all present: kept
    EXPECT_EQ(doc.m_pSourceWork[0], first);
    doc.m_pSourceWork[1][3] = new int[4]; // an owned shell list goes with them
    doc.FreeSourceNodeArrays();
    for (int** work : doc.m_pSourceWork) EXPECT_EQ(work, nullptr);
    EXPECT_EQ(doc.m_pSourceShellCount, nullptr);
}

} // namespace
