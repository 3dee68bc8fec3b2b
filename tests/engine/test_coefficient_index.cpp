#include "engine/CombinationKeys.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <string>
#include <vector>

using testing_support::FakeUi;

namespace {

const std::string kTablesFull = "Cx, Cy or Cz errors. Please use 'Job Parameters' command under "
                                "Wave menu to increase the value of Max. Grid Index, or contact "
                                "author.";

struct KeyStore {
    explicit KeyStore(int capacity) : keys(capacity), sets(capacity) {
        table.m_pKeys = keys.data();
        table.m_pSets = sets.data();
        table.m_nCapacity = capacity;
    }
    std::vector<std::uint64_t> keys;
    std::vector<std::int32_t> sets;
    CombinationKeyTable table;
};

TEST(CombinationKeys, KeyBytesInPositionOrder) {
    const std::uint8_t cells[8] = {255, 1, 2, 3, 4, 5, 6, 7};
    const std::uint64_t key = MakeCombinationKey(cells);
    EXPECT_EQ(key, 0xFF01020304050607ull);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(CombinationKeyCell(key, i), cells[i]);
}

TEST(CombinationKeys, EmptyTableFindsNothing) {
    KeyStore s(4);
    EXPECT_EQ(CDornoDoc::FindCombinationKey(0, s.table), 0);
    EXPECT_EQ(CDornoDoc::FindCombinationKey(~0ull, s.table), 0);
    // A table without storage at all is empty too.
    CombinationKeyTable none;
    EXPECT_EQ(CDornoDoc::FindCombinationKey(42, none), 0);
    EXPECT_EQ(CDornoDoc::InsertCombinationKey(42, none), 0);
}

TEST(CombinationKeys, InsertKeepsUnsignedOrderAndSetNumbers) {
    struct Case {
        const char* name;
        std::vector<std::uint64_t> inserts;
    };
    const Case cases[] = {
        {"one key", {7}},
        {"ascending", {1, 2, 3, 4, 5}},
        {"descending", {9, 8, 7, 6, 5, 4}},
        {"high bit above low keys", {0x0100000000000000ull, 0xFF00000000000000ull, 5, 0}},
        {"middle inserts", {10, 50, 30, 20, 40, 35, 0xFFFFFFFFFFFFFFFFull, 1}},
        {"two keys, second below", {0xFF000000000000FFull, 0xFE00000000000000ull}},
    };
    for (const Case& c : cases) {
        KeyStore s(int(c.inserts.size()));
        for (std::size_t n = 0; n < c.inserts.size(); ++n) {
            const std::uint64_t key = c.inserts[n];
            EXPECT_EQ(CDornoDoc::FindCombinationKey(key, s.table), int(n)) << c.name;
            ASSERT_EQ(CDornoDoc::InsertCombinationKey(key, s.table), 1) << c.name;
            // Every key so far is found with its number of first appearance.
            for (std::size_t k = 0; k <= n; ++k)
                EXPECT_EQ(CDornoDoc::FindCombinationKey(c.inserts[k], s.table), int(k))
                    << c.name << " key " << k;
            for (int k = 1; k < s.table.m_nCount; ++k)
                EXPECT_LT(s.table.m_pKeys[k - 1], s.table.m_pKeys[k]) << c.name;
        }
        // Absent keys report the count; a full table refuses more.
        EXPECT_EQ(CDornoDoc::FindCombinationKey(3333, s.table), s.table.m_nCount) << c.name;
        EXPECT_EQ(CDornoDoc::InsertCombinationKey(3333, s.table), 0) << c.name;
    }
}

class CoefficientIndex : public testing::Test {
protected:
    // A cube of n^3 cells of material 0 filling the whole grid.
    void PrepareCube(int n) {
        test_models::GiveObject(doc, n, n, n, [](int, int, int) { return std::uint8_t(0); });
        test_models::AddMaterial(doc, {0});
        test_models::SetGrid(doc, 1.0f);
    }
    bool NoSolverArrays() const {
        return !doc.m_pNodeFlags && !doc.m_pCoefIndex && !doc.m_pCoefU && !doc.m_pCoefV &&
               !doc.m_pCoefW && !doc.m_U && !doc.m_Wp && !doc.m_pPotential;
    }

    FakeUi ui;
    CDornoDoc doc;
};

TEST_F(CoefficientIndex, CubeFacesEdgesAndCornersGetOneSetEach) {
    for (int n : {2, 3}) {
        CDornoDoc d;
        test_models::GiveObject(d, n, n, n, [](int, int, int) { return std::uint8_t(0); });
        test_models::AddMaterial(d, {0});
        test_models::SetGrid(d, 1.0f);
        ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;
        ASSERT_EQ(d.m_nI, n);
        // 6 faces, 12 edges and 8 corners: 26 distinct combinations.
        EXPECT_EQ(d.m_nCoefSets, 32 + 26) << n;
        // Nodes with the same faces share a set, numbered in order of first
        // appearance (z, then y, then x); interior nodes are homogeneous.
        std::map<int, int> orderOfMask;
        for (int z = 0; z <= n; ++z)
            for (int y = 0; y <= n; ++y)
                for (int x = 0; x <= n; ++x) {
                    const int mask = NodeFaceMask(x, y, z, n, n, n);
                    if (mask == 0) {
                        EXPECT_EQ(d.m_pCoefIndex[z][y][x], 0);
                        continue;
                    }
                    const int next = int(orderOfMask.size());
                    const int order = orderOfMask.emplace(mask, next).first->second;
                    EXPECT_EQ(d.m_pCoefIndex[z][y][x], 32 + order) << n << ": " << x << y << z;
                    EXPECT_EQ(d.m_pNodeFlags[z][y][x], 0);
                }
        for (int i = 32; i < 58; ++i) EXPECT_NE(d.m_pCoefU[i], nullptr);
        EXPECT_EQ(d.m_pCoefU[58], nullptr);
        EXPECT_EQ(d.m_pCoefU[1], nullptr); // one material only
    }
}

TEST_F(CoefficientIndex, VoidNodesAndKeysStartingWithVacuum) {
    // Cells along x: material, vacuum, vacuum.
    test_models::GiveObject(doc, 3, 1, 1,
                            [](int x, int, int) { return std::uint8_t(x ? 255 : 0); });
    test_models::AddMaterial(doc, {0});
    test_models::SetGrid(doc, 1.0f);
    ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
    for (int z = 0; z <= 1; ++z)
        for (int y = 0; y <= 1; ++y) {
            for (int x = 2; x <= 3; ++x) {
                EXPECT_EQ(doc.m_pCoefIndex[z][y][x], kVoidCoefIndex);
                // The index builder holds void nodes; the footprints then clear
                // every hold bit, and the void index alone keeps them still.
                EXPECT_EQ(doc.m_pNodeFlags[z][y][x] & NodeFlagHoldMask, 0);
            }
            // Node x = 1 has vacuum at key position 1 but material at 2: interface.
            EXPECT_GE(doc.m_pCoefIndex[z][y][1], 32);
            EXPECT_LT(doc.m_pCoefIndex[z][y][1], kVoidCoefIndex);
            EXPECT_EQ(doc.m_pNodeFlags[z][y][1], 0);
        }
    // The four nodes of each x plane have different keys: 8 sets.
    EXPECT_EQ(doc.m_nCoefSets, 32 + 8);
}

TEST_F(CoefficientIndex, MaterialBitsOfTheCellsAroundEachNode) {
    // Cells along x: damped, piezoelectric, orthotropic, plain.
    const std::uint8_t grays[4] = {10, 20, 30, 40};
    test_models::GiveObject(doc, 4, 1, 1, [&](int x, int, int) { return grays[x]; });
    test_models::AddMaterial(doc, {10, 1, 0, 0});
    test_models::AddMaterial(doc, {20, 0, 1, 0});
    test_models::AddMaterial(doc, {30, 0, 0, 1});
    test_models::AddMaterial(doc, {40});
    test_models::SetGrid(doc, 1.0f);
    ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
    const std::uint8_t expected[5] = {NodeFlagDamping, NodeFlagDamping | NodeFlagPiezo,
                                      NodeFlagPiezo | NodeFlagOrthotropic, NodeFlagOrthotropic, 0};
    for (int x = 0; x <= 4; ++x)
        for (int z = 0; z <= 1; ++z)
            for (int y = 0; y <= 1; ++y) EXPECT_EQ(doc.m_pNodeFlags[z][y][x], expected[x]) << x;
    // Any piezoelectric node brings the potential field, all zeros.
    ASSERT_NE(doc.m_pPotential, nullptr);
    EXPECT_EQ(doc.m_pPotential[1][1][4], 0.0f);
    EXPECT_EQ(doc.m_pPotential[0][0][0], 0.0f);
}

TEST_F(CoefficientIndex, NoPotentialFieldWithoutPiezoelectricNodes) {
    test_models::GiveObject(doc, 2, 2, 2, [](int, int, int) { return std::uint8_t(1); });
    test_models::AddMaterial(doc, {0, 0, 1, 0}); // piezoelectric, but not in the object
    test_models::AddMaterial(doc, {1});
    test_models::SetGrid(doc, 1.0f);
    ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
    EXPECT_EQ(doc.m_pPotential, nullptr);
    // The unused material still has its homogeneous sets (with potential terms).
    ASSERT_NE(doc.m_pCoefW[0], nullptr);
    for (int i = 6; i < 10; ++i) EXPECT_EQ(doc.m_pCoefW[0][i], 0.0f);
}

// Orthotropic and piezoelectric materials enter the update with isotropic
// constants: an orthotropic material like its isotropic twin, a
// piezoelectric one with its own lambda and mu and potential terms 0.
TEST_F(CoefficientIndex, OrthotropicAndPiezoelectricSetsHoldIsotropicValues) {
    auto prepare = [](CDornoDoc& d, int orthotropic, float lambda, float mu) {
        test_models::GiveObject(d, 2, 2, 2, [](int, int, int) { return std::uint8_t(0); });
        CMaterialProperty& m = test_models::AddMaterial(d, {0, 0, 0, orthotropic});
        m.m_fLambda = lambda;
        m.m_fMu = mu;
        const float c[9] = {3.0e11f, 1e10f, 1e10f, 2.4e11f, 1e10f, 1.8e11f, 6e10f, 7e10f, 8e10f};
        for (int i = 0; i < 9; ++i) m.m_fStiffness[i] = c[i];
        test_models::SetGrid(d, 1.0f);
        return d.PrepareRun();
    };
    const float mu = (6e10f + 7e10f + 8e10f) / 3.0f;
    const float lambda = (3.0e11f + 2.4e11f + 1.8e11f) / 3.0f - 2.0f * mu;
    CDornoDoc ortho, twin;
    ASSERT_EQ(prepare(ortho, 1, 1.0f, 1.0f), 1);
    ASSERT_EQ(prepare(twin, 0, lambda, mu), 1);
    ASSERT_EQ(ortho.m_nCoefSets, twin.m_nCoefSets);
    for (int i = 0; i < ortho.m_nCoefSets; ++i) {
        if (!twin.m_pCoefU[i]) continue;
        const int length = CoefficientSetLength(ComponentU, i >= 32, false, false);
        ASSERT_NE(ortho.m_pCoefU[i], nullptr) << i;
        for (int k = 0; k < length; ++k)
            // The two models' time steps may differ in the last bit (their
            // constants are averaged in another order).
            EXPECT_NEAR(ortho.m_pCoefU[i][k], twin.m_pCoefU[i][k],
                        1e-5f * std::fabs(twin.m_pCoefU[i][k]) + 1e-12f)
                << i << " " << k;
    }
    float expected[6];
    ComputeElasticCoefficients(expected, ortho.m_hx, ortho.m_hy, ortho.m_hz, ortho.m_dt, 7800.0f,
                               mu, lambda);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(ortho.m_pCoefU[0][k], expected[k]);

    CDornoDoc piezo;
    test_models::GiveObject(piezo, 2, 2, 2, [](int, int, int) { return std::uint8_t(0); });
    CMaterialProperty& p = test_models::AddMaterial(piezo, {0, 0, 1, 0});
    for (float& e : p.m_fPiezo) e = 12.5f;
    test_models::SetGrid(piezo, 1.0f);
    ASSERT_EQ(piezo.PrepareRun(), 1);
    const float h = piezo.m_hx;
    float v[6];
    ComputeElasticCoefficients(v, h, h, h, piezo.m_dt, 7800.0f, 8.0e10f, 1.1e11f);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(piezo.m_pCoefU[0][k], v[k]);
        EXPECT_EQ(piezo.m_pCoefW[0][k], v[k]);
    }
    EXPECT_EQ(piezo.m_pCoefU[0][6], 0.0f);
    EXPECT_EQ(piezo.m_pCoefV[0][6], 0.0f);
    for (int k = 6; k < 10; ++k) EXPECT_EQ(piezo.m_pCoefW[0][k], 0.0f);
    ASSERT_NE(piezo.m_pPotential, nullptr);
}

TEST_F(CoefficientIndex, TablesTooSmallForTheSets) {
    PrepareCube(2); // 26 interface sets after the 32 material entries
    struct Case {
        int cmax;
        int ok;
    };
    for (const Case c : {Case{57, 0}, Case{58, 1}, Case{33, 0}, Case{8, 0}, Case{16384, 1}}) {
        doc.m_nCMax = c.cmax;
        doc.m_strMessage.clear();
        EXPECT_EQ(doc.PrepareRun(), c.ok) << c.cmax;
        if (c.ok) {
            EXPECT_EQ(doc.m_nCoefSets, 58) << c.cmax;
            EXPECT_NE(doc.m_U, nullptr);
        } else {
            EXPECT_EQ(doc.m_strMessage, kTablesFull) << c.cmax;
            EXPECT_TRUE(NoSolverArrays()) << c.cmax;
        }
    }
}

// However large CMax is, no interface set gets the void index 0xFFFF.
TEST_F(CoefficientIndex, VoidIndexIsNeverASetIndex) {
    PrepareCube(2);
    doc.m_nCMax = 1 << 20;
    EXPECT_EQ(doc.CoefficientIndexLimit(), 0xFFFF);
    ASSERT_EQ(doc.PrepareRun(), 1);
    ASSERT_EQ(doc.m_nCoefTableLength, 0xFFFF);

    // A key table that already holds all sets but one.
    const int capacity = 0xFFFF - 32 + 1;
    KeyStore s(capacity);
    s.table.m_nCount = 0xFFFF - 32 - 1;
    for (int i = 0; i < s.table.m_nCount; ++i) {
        s.keys[i] = std::uint64_t(i) + 1;
        s.sets[i] = i;
    }
    ASSERT_EQ(doc.FindOrAddCoefficientSet(1, 1, 1, 0xFFFF000000000000ull, s.table), 1);
    EXPECT_EQ(doc.m_pCoefIndex[1][1][1], 0xFFFE);
    EXPECT_NE(doc.m_pCoefU[0xFFFE], nullptr);
    EXPECT_EQ(doc.FindOrAddCoefficientSet(1, 1, 1, 0xFFFF000000000001ull, s.table), 0);
    EXPECT_EQ(doc.m_strMessage, "m_nCMax is not big enough. Please contact author.");
    EXPECT_EQ(doc.m_pCoefIndex[1][1][1], 0xFFFE);
    // A known key is still found.
    ASSERT_EQ(doc.FindOrAddCoefficientSet(1, 1, 0, 0xFFFF000000000000ull, s.table), 1);
    EXPECT_EQ(doc.m_pCoefIndex[0][1][1], 0xFFFE);
}

} // namespace
