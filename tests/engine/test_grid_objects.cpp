/*
 * Turns boundary conditions, sources and receivers given in metres into lists of grid nodes, and
 * checks the weights, channels, delays, cell materials and hold bits that come with them. A test
 * makes the grid first, adds a material map and items, then calls InitGridObjects, which writes
 * the node lists into the items and the holds into the flag map they share. Step 0 stands for the
 * start of a run and a later step for a rebuild during it. A null map in a later step leaves
 * receiver footprints and known cell materials as they were. The closing tests call the hold-bit
 * and channel-grid helpers directly, without a document.
 */
#include "engine/Footprints.h"
#include "engine/NodeField.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"
#include "model/TransducerGeometry.h"
#include "model/VoxelVolume.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

namespace {

// With this spacing a coordinate of n * kH lies exactly on node n.
constexpr float kH = 1e-3f;
constexpr float kDt = 1e-7f;

// A document with a grid of I x J x K cells of 1 mm and an empty flag map.
class GridObjects : public ::testing::Test {
protected:
    // Sets the grid by hand instead of preparing a run. The old flag map is freed first, so a test
    // may call this repeatedly; the item lists have to be allocated before an Add function is
    // used.
    void MakeGrid(int I, int J, int K) {
        doc.m_pNodeFlags = FreeNodeBytes(doc.m_pNodeFlags);
        doc.m_hx = doc.m_hy = doc.m_hz = kH;
        doc.m_nI = I;
        doc.m_nJ = J;
        doc.m_nK = K;
        doc.m_dt = kDt;
        doc.m_pNodeFlags = AllocNodeBytes(I, J, K, 0);
        ASSERT_NE(doc.m_pNodeFlags, nullptr);
        ASSERT_TRUE(doc.m_BoundaryConditions.Alloc());
        ASSERT_TRUE(doc.m_Sources.Alloc());
        ASSERT_TRUE(doc.m_Receivers.Alloc());
    }
    // A material index map of the grid, every cell `fill`.
    std::uint8_t*** MakeMap(std::uint8_t fill) {
        map = Alloc3DByteArray(doc.m_nI, doc.m_nJ, doc.m_nK);
        for (int z = 0; z < doc.m_nK; ++z)
            for (int y = 0; y < doc.m_nJ; ++y)
                for (int x = 0; x < doc.m_nI; ++x) map[z][y][x] = fill;
        return map;
    }
    void TearDown() override {
        // The map is freed with the document's current dimensions, so a test must not resize the
        // grid after MakeMap.
        if (map) map = Free3DByteArray(doc.m_nI, doc.m_nJ, doc.m_nK, map);
    }
    CBoundaryCondition& AddBoundary(const float corners[4][3]) {
        // Appends to the list by raising its count, as the other Add functions do, and returns the
        // item in place so that a test can change it before the build.
        CBoundaryCondition& bc = doc.m_BoundaryConditions[doc.m_BoundaryConditions.m_nCount++];
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 3; ++k) bc.m_fCorners[c][k] = corners[c][k];
        // The normal and the orientation come from the corners, so this has to follow the copy.
        bc.ComputeNormal();
        return bc;
    }
    // Sources and receivers share this disc geometry. Each list must hold three values, since they
    // are copied without a length check into arrays of three.
    static void SetDisc(float centre[3], float normal[3], float shear[3], float& radius,
                        std::initializer_list<float> c, std::initializer_list<float> n,
                        std::initializer_list<float> s, float r) {
        std::copy(c.begin(), c.end(), centre);
        std::copy(n.begin(), n.end(), normal);
        std::copy(s.begin(), s.end(), shear);
        radius = r;
    }
    CSource& AddSource(std::initializer_list<float> centre, std::initializer_list<float> normal,
                       std::initializer_list<float> shear, float radius) {
        CSource& s = doc.m_Sources[doc.m_Sources.m_nCount++];
        SetDisc(s.m_fCenter, s.m_fNormal, s.m_fShear, s.m_fRadius, centre, normal, shear, radius);
        s.NormalizeDirections();
        return s;
    }
    CReceiver& AddReceiver(std::initializer_list<float> centre, std::initializer_list<float> normal,
                           std::initializer_list<float> shear, float radius) {
        CReceiver& r = doc.m_Receivers[doc.m_Receivers.m_nCount++];
        SetDisc(r.m_fCenter, r.m_fNormal, r.m_fShear, r.m_fRadius, centre, normal, shear, radius);
        r.NormalizeDirections();
        return r;
    }
    // The flag byte also carries material bits, which the mask removes.
    std::uint8_t Holds(int x, int y, int z) const {
        return doc.m_pNodeFlags[z][y][x] & NodeFlagHoldMask;
    }
    // Counts nodes with at least one held component, so a node holding U, V and W still adds 1.
    int HeldNodes() const {
        int n = 0;
        for (int z = 0; z <= doc.m_nK; ++z)
            for (int y = 0; y <= doc.m_nJ; ++y)
                for (int x = 0; x <= doc.m_nI; ++x) n += Holds(x, y, z) ? 1 : 0;
        return n;
    }
    // Index of node (x, y, z) in a source's footprint, -1 when absent.
    static int FindNode(const CSource& s, int x, int y, int z) {
        for (int i = 0; i < s.m_nElementCount; ++i)
            if (s.m_pX[i] == x && s.m_pY[i] == y && s.m_pZ[i] == z) return i;
        return -1;
    }
    // The same search for a receiver, which keeps its number of nodes in m_nChannelCount.
    static int FindNode(const CReceiver& r, int x, int y, int z) {
        for (int i = 0; i < r.m_nChannelCount; ++i)
            if (r.m_pX[i] == x && r.m_pY[i] == y && r.m_pZ[i] == z) return i;
        return -1;
    }

    testing_support::FakeUi ui;
    CDornoDoc doc;
    std::uint8_t*** map = nullptr;
};

// The Min Z face of a 4 x 4 x 4 grid.
const float kMinZFace[4][3] = {{0, 0, 0}, {4 * kH, 0, 0}, {4 * kH, 4 * kH, 0}, {0, 4 * kH, 0}};

TEST_F(GridObjects, FaceBoundaryCoversEveryNodeOfTheFaceAndHoldsByMode) {
    struct Case {
        int lFixed, sFixed;
        std::uint8_t holds;
    };
    // On a face normal to z the longitudinal mode moves W and the shear mode moves U and V, so
    // each fixed mode holds just those components.
    const Case cases[] = {{1, 0, NodeFlagHoldW},
                          {0, 1, NodeFlagHoldU | NodeFlagHoldV},
                          {1, 1, NodeFlagHoldMask},
                          {0, 0, 0}};
    MakeGrid(4, 4, 4);
    CBoundaryCondition& bc = AddBoundary(kMinZFace);
    ASSERT_EQ(bc.m_nOrientation, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fixed " << c.lFixed << c.sFixed);
        // Holds of an earlier build go; material bits stay.
        std::uint8_t* flags = &doc.m_pNodeFlags[0][0][0];
        // The flag map is one contiguous block. 0xE1 sets the three hold bits and one material
        // bit; a node off the face must come back as 0x01.
        for (std::int64_t i = 0; i < NodeCount(4, 4, 4); ++i) flags[i] = 0xE1;
        bc.m_nLModeFixed = c.lFixed;
        bc.m_nSModeFixed = c.sFixed;
        ASSERT_EQ(doc.InitGridObjects(0, kDt, nullptr), 1);
        ASSERT_EQ(bc.m_nNodeCount, 25);
        int i = 0;
        // The nodes are listed with x running fastest, so the running index i follows both loops.
        for (int y = 0; y <= 4; ++y)
            for (int x = 0; x <= 4; ++x, ++i) {
                EXPECT_EQ(bc.m_pNodeX[i], x);
                EXPECT_EQ(bc.m_pNodeY[i], y);
                EXPECT_EQ(bc.m_pNodeZ[i], 0);
                EXPECT_EQ(Holds(x, y, 0), c.holds);
            }
        EXPECT_EQ(Holds(2, 2, 1), 0);
        EXPECT_EQ(doc.m_pNodeFlags[3][3][3], 0x01);
        EXPECT_EQ(HeldNodes(), c.holds ? 25 : 0);
    }
}

TEST_F(GridObjects, CornersJustInsideTheFaceAreSnappedOntoIt) {
    MakeGrid(4, 4, 4);
    // The corners lie at most 0.3 spacings from the grid's outer faces. Taken literally, the nodes
    // at x = 0 would be 0.2 spacings outside the quadrilateral; snapping brings back the full 5 x
    // 5 face.
    const float inside[4][3] = {{0.2f * kH, 0.1f * kH, 0.3f * kH},
                                {3.9f * kH, 0.1f * kH, 0.3f * kH},
                                {3.9f * kH, 3.8f * kH, 0.3f * kH},
                                {0.2f * kH, 3.8f * kH, 0.3f * kH}};
    CBoundaryCondition& bc = AddBoundary(inside);
    ASSERT_EQ(doc.InitGridObjects(0, kDt, nullptr), 1);
    EXPECT_EQ(bc.m_nNodeCount, 25);
    for (int i = 0; i < bc.m_nNodeCount; ++i) EXPECT_EQ(bc.m_pNodeZ[i], 0);
}

TEST_F(GridObjects, ObliqueBoundaryTakesTheNodesOnItsPlaneAndHoldsAllComponents) {
    MakeGrid(4, 4, 4);
    // The plane x = z across the whole grid.
    const float diagonal[4][3] = {
        {0, 0, 0}, {0, 4 * kH, 0}, {4 * kH, 4 * kH, 4 * kH}, {4 * kH, 0, 4 * kH}};
    CBoundaryCondition& bc = AddBoundary(diagonal);
    // Orientation 0 marks a plane that is not normal to a grid axis.
    ASSERT_EQ(bc.m_nOrientation, 0);
    bc.m_nLModeFixed = 0;
    // Only shear is fixed, yet all three components end up held, because on an oblique plane no
    // single grid component is purely longitudinal or shear.
    bc.m_nSModeFixed = 1;
    ASSERT_EQ(doc.InitGridObjects(0, kDt, nullptr), 1);
    // Five pairs with x = z times five values of y.
    ASSERT_EQ(bc.m_nNodeCount, 25);
    for (int i = 0; i < bc.m_nNodeCount; ++i) {
        EXPECT_EQ(bc.m_pNodeX[i], bc.m_pNodeZ[i]);
        EXPECT_EQ(Holds(bc.m_pNodeX[i], bc.m_pNodeY[i], bc.m_pNodeZ[i]), NodeFlagHoldMask);
    }
    EXPECT_EQ(HeldNodes(), 25);
}

TEST_F(GridObjects, PointInQuadrilateral) {
    const float square[4][3] = {{kH, kH, 0}, {3 * kH, kH, 0}, {3 * kH, 3 * kH, 0}, {kH, 3 * kH, 0}};
    // All four corners coincide, so the area is zero and even a node exactly on them counts as
    // outside.
    const float degenerate[4][3] = {{kH, kH, 0}, {kH, kH, 0}, {kH, kH, 0}, {kH, kH, 0}};
    struct Case {
        float x, y, z;
        int inside;
    };
    // Inside, on an edge and on a corner all count as in. The last three miss: two lie beyond a
    // side within the plane, one a full spacing above it.
    const Case cases[] = {{2 * kH, 2 * kH, 0, 1}, {kH, 2 * kH, 0, 1}, {3 * kH, 3 * kH, 0, 1},
                          {0, 2 * kH, 0, 0},      {4 * kH, kH, 0, 0}, {2 * kH, 2 * kH, kH, 0}};
    for (const Case& c : cases) {
        const float node[3] = {c.x, c.y, c.z};
        EXPECT_EQ(
            CDornoDoc::IsNodeInQuadrilateral(node, 8 * kH, 8 * kH, 8 * kH, kH, kH, kH, square),
            c.inside)
            << c.x << " " << c.y << " " << c.z;
    }
    const float centre[3] = {kH, kH, 0};
    EXPECT_EQ(
        CDornoDoc::IsNodeInQuadrilateral(centre, 8 * kH, 8 * kH, 8 * kH, kH, kH, kH, degenerate),
        0);
    // The sides q-p and q-r are 2 and 3 long at a right angle, giving 6, twice the area of the
    // triangle.
    const float p[3] = {2, 0, 0}, q[3] = {0, 0, 0}, r[3] = {0, 3, 0};
    EXPECT_FLOAT_EQ(ParallelogramArea(p, q, r), 6.0f);
}

TEST_F(GridObjects, PlaneToleranceIsHalfASpacing) {
    // A source plane 0.4 spacings above a node layer takes that layer; one 0.6
    // spacings above it takes the next.
    const std::tuple<float, int> cases[] = {{0.4f, 0}, {0.6f, 1}, {1.0f, 1}};
    EXPECT_NEAR(PlaneTolerance(kH, kH, kH), 0.5f * kH, 1e-4f * kH);
    for (const auto& [height, layer] : cases) {
        SCOPED_TRACE(height);
        MakeGrid(4, 4, 4);
        // Emptying the list makes AddSource reuse the first slot, so one source is built per case.
        doc.m_Sources.m_nCount = 0;
        // A radius of 1.1 spacings reaches the axis neighbours at 1 but not the diagonal ones at
        // 1.41.
        CSource& s = AddSource({2 * kH, 2 * kH, height * kH}, {0, 0, 1}, {1, 0, 0}, 1.1f * kH);
        ASSERT_EQ(doc.InitGridObjects(0, kDt, nullptr), 1);
        ASSERT_EQ(s.m_nElementCount, 5); // the centre and its four axis neighbours
        for (int i = 0; i < s.m_nElementCount; ++i) EXPECT_EQ(s.m_pZ[i], layer);
    }
}

TEST_F(GridObjects, DiscSourceWithChannelGridAndApodization) {
    MakeGrid(20, 20, 4);
    CSource& s = AddSource({10 * kH, 10 * kH, 0}, {0, 0, 1}, {1, 0, 0}, 5 * kH);
    s.m_fChannelDivision[0] = 3;
    s.m_fChannelDivision[1] = 2;
    s.m_strLWindow = "Hanning";
    s.m_strSWindow = "Gaussian";
    s.m_nSMode = 1;
    ASSERT_EQ(doc.InitGridObjects(0, kDt, nullptr), 1);
    EXPECT_EQ(s.m_nGroupCount, 6);
    // The channel grid widens the footprint to 1.42 R: the whole square of
    // nodes 5 .. 15 belongs to it.
    ASSERT_EQ(s.m_nElementCount, 121);
    // Channels: column along x (pitch 10/3 nodes), row along y (pitch 5).
    const std::tuple<int, int, int> channels[] = {{5, 5, 0},  {8, 5, 0},  {9, 5, 1},  {15, 5, 2},
                                                  {5, 10, 3}, {9, 12, 4}, {15, 15, 5}};
    // Node (9, 12) is 4 nodes from the low x edge and 7 from the low y edge: 4 / 3.33 gives column
    // 1, 7 / 5 gives row 1, and 1 * 3 + 1 = 4. At x = 15 the quotient is 3, one past the end, and
    // is limited to column 2.
    for (const auto& [x, y, channel] : channels) {
        const int i = FindNode(s, x, y, 0);
        ASSERT_GE(i, 0);
        EXPECT_EQ(s.m_pChannelIndex[i], channel) << x << " " << y;
    }
    const int centre = FindNode(s, 10, 10, 0);
    // Weights are stored as three components per node, at 3 * node + component. The longitudinal
    // weight follows the normal, here z, and the shear weight follows the shear direction, here x.
    EXPECT_FLOAT_EQ(s.m_pWeightL[3 * centre + 2], 1.0f);
    EXPECT_FLOAT_EQ(s.m_pWeightS[3 * centre + 0], 1.0f);
    EXPECT_FLOAT_EQ(s.m_pWeightL[3 * centre + 0], 0.0f);
    const int edge = FindNode(s, 15, 10, 0);
    // At r = R the Hanning window has fallen to 0, while the Gaussian still gives exp(-pi), about
    // 0.043.
    EXPECT_NEAR(s.m_pWeightL[3 * edge + 2], 0.0f, 1e-6f);
    EXPECT_NEAR(s.m_pWeightS[3 * edge + 0], std::exp(-3.14159265f), 1e-6f);
    const int corner = FindNode(s, 15, 15, 0); // beyond R: weighs as the rim
    EXPECT_NEAR(s.m_pWeightS[3 * corner + 0], std::exp(-3.14159265f), 1e-6f);
    // Normal along z, shear along x: W and U held on the footprint only.
    EXPECT_EQ(Holds(10, 10, 0), NodeFlagHoldW | NodeFlagHoldU);
    EXPECT_EQ(Holds(4, 10, 0), 0);
    EXPECT_EQ(HeldNodes(), 121);
}

TEST_F(GridObjects, ArraySourceNodesTakeTheMeanDelayOfTheirChannel) {
    MakeGrid(20, 20, 4);
    CSource& s = AddSource({10 * kH, 10 * kH, 0}, {0, 0, 1}, {1, 0, 0}, 5 * kH);
    s.m_fChannelDivision[0] = 3;
    s.m_fChannelDivision[1] = 2;
    s.m_nArray = 1;
    s.m_nDelayMode = DelayManual;
    s.m_fLawCoef[1] = -1.0f; // delay grows with the lateral offset (along y)
    // A step ten times longer than kDt keeps the delays small enough to check by hand.
    const float dt = 1e-6f;
    ASSERT_EQ(doc.InitGridObjects(0, dt, nullptr), 1);
    EXPECT_FLOAT_EQ(s.m_fTimeStep, dt);
    ASSERT_EQ(s.m_nElementCount, 121);
    // Each node alone: 5 steps per millimetre of y offset, -24 .. 25. Row 0
    // (y 5 .. 9) averages -14, row 1 (y 10 .. 15) 75 / 6 = 12.
    for (int i = 0; i < s.m_nElementCount; ++i) {
        // The five y rows of channel row 0 have delays -24, -19, -14, -9 and -4, which sum to -70
        // and average -14. In row 1 the mean 12.5 is cut to 12.
        EXPECT_EQ(s.m_pDelayL[i], s.m_pY[i] < 10 ? -14 : 12) << s.m_pX[i] << " " << s.m_pY[i];
        EXPECT_EQ(s.m_pDelayS[i], 0); // shear mode off
    }
}

TEST_F(GridObjects, ChannelGridTooLargeForSixteenBitsIsRefused) {
    MakeGrid(400, 400, 1);
    CSource& s = AddSource({200 * kH, 200 * kH, 0}, {0, 0, 1}, {1, 0, 0}, 200 * kH);
    // 200 x 200 makes 40000 channels, more than the 32767 a signed 16-bit index can hold.
    s.m_fChannelDivision[0] = 200;
    s.m_fChannelDivision[1] = 200;
    EXPECT_EQ(doc.InitGridObjects(0, kDt, nullptr), 0);
    EXPECT_NE(doc.m_strMessage.find("too many channels"), std::string::npos);
    // The build is refused before any node is stored, so the source is left with an empty
    // footprint.
    EXPECT_EQ(s.m_nElementCount, 0);
}

TEST_F(GridObjects, PressureSourceKeepsItsCellMaterialsDuringARun) {
    MakeGrid(4, 4, 4);
    MakeMap(0);
    // Every cell gets its own number from 0 to 63, so a material read back tells which cell it
    // came from.
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                map[z][y][x] = static_cast<std::uint8_t>(x + 4 * y + 16 * z);
    // With a radius of half a spacing the footprint is the single node (2, 2, 0).
    CSource& s = AddSource({2 * kH, 2 * kH, 0}, {0, 0, 1}, {1, 0, 0}, 0.5f * kH);
    s.m_nSignalType = SignalPressure;
    ASSERT_EQ(doc.InitGridObjects(0, kDt, map), 1);
    ASSERT_EQ(s.m_nElementCount, 1);
    // The cells go round the node as (x+, y+), (x-, y+), (x-, y-), (x+, y-), first on the z+ side
    // and then on the z- side. Cell (2, 2, 0) is 2 + 8 = 10 and cell (1, 2, 0) is 9; the z- side
    // lies below the grid and reads as vacuum, 255.
    const std::uint8_t expected[8] = {10, 9, 5, 6, 255, 255, 255, 255};
    for (int p = 0; p < 8; ++p) EXPECT_EQ(s.m_pCellMaterial[p][0], expected[p]) << p;
    ASSERT_TRUE(s.m_pTractionOffset.IsAllocated());
    // These values stand for traction terms worked out during a run; the rebuild below must not
    // lose them.
    s.m_pTractionOffset[0] = 0.25f;
    s.m_pTractionFactor[0] = 0.5f;

    // A later step without a map rebuilds the footprint but has no materials to read, so the
    // stored ones must survive.
    ASSERT_EQ(doc.InitGridObjects(7, kDt, nullptr), 1);
    ASSERT_EQ(s.m_nElementCount, 1);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(s.m_pCellMaterial[p][0], expected[p]) << p;
    EXPECT_FLOAT_EQ(s.m_pTractionOffset[0], 0.25f);
    EXPECT_FLOAT_EQ(s.m_pTractionFactor[0], 0.5f);

    // Never built with a map: vacuum cells, no traction, nothing out of range.
    CSource& fresh = AddSource({kH, kH, 0}, {0, 0, 1}, {1, 0, 0}, 0.5f * kH);
    fresh.m_nSignalType = SignalPressure;
    ASSERT_EQ(doc.InitGridObjects(8, kDt, nullptr), 1);
    ASSERT_EQ(fresh.m_nElementCount, 1);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(fresh.m_pCellMaterial[p][0], 255);
    EXPECT_EQ(fresh.m_pTractionFactor.Size(), 1u);
}

TEST_F(GridObjects, EightCellsOutsideTheGridAreVacuum) {
    MakeGrid(2, 2, 2);
    MakeMap(3);
    std::uint8_t cells[8];
    // Node (1, 1, 1) is the middle of the 2 x 2 x 2 grid, so all eight cells around it exist.
    EightCellMaterials(map, 2, 2, 2, 1, 1, 1, cells);
    for (std::uint8_t c : cells) EXPECT_EQ(c, 3);
    EightCellMaterials(map, 2, 2, 2, 2, 0, 1, cells);
    // Only x- y+ cells lie inside: positions 2 and 6.
    const std::uint8_t expected[8] = {255, 3, 255, 255, 255, 3, 255, 255};
    // Counted from 0, the filled places are 1 and 5, the cells (1, 0, 1) and (1, 0, 0). Node x = 2
    // is on the upper x face and y = 0 on the lower y face, which rules out the other six.
    for (int p = 0; p < 8; ++p) EXPECT_EQ(cells[p], expected[p]) << p;
}

TEST_F(GridObjects, ReceiverFootprintSkipsVacuumAndFlagsNodesBeyondTheRadius) {
    MakeGrid(4, 4, 4);
    MakeMap(1);
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 4; ++y) map[z][y][3] = 255; // cells x = 3 are vacuum
    CReceiver& r = AddReceiver({2 * kH, 2 * kH, 0}, {0, 0, 1}, {1, 0, 0}, 1.4f * kH);
    r.m_nSquareRegion = 1; // footprint radius 1.42 R within the disc's node range
    // A leftover count that the build has to reset.
    r.m_nGroupCount = 9;
    r.m_strLWindow = "Bartlett";
    ASSERT_EQ(doc.InitGridObjects(0, kDt, map), 1);
    EXPECT_EQ(r.m_nGroupCount, 0);
    // Range x, y 1 .. 3; the nodes x = 3 sit on vacuum cells; the diagonal
    // nodes lie beyond R.
    ASSERT_EQ(r.m_nChannelCount, 6);
    std::set<std::tuple<int, int>> outside;
    for (int i = 0; i < r.m_nChannelCount; ++i) {
        EXPECT_EQ(r.m_pZ[i], 0);
        EXPECT_LT(r.m_pX[i], 3);
        EXPECT_EQ(r.m_pCellMaterial[i], 1);
        // The diagonal nodes are 1.414 spacings out: beyond the radius of 1.4, but within the
        // widened 1.42 * 1.4 = 1.99.
        if (!r.m_pInside[i]) outside.insert({r.m_pX[i], r.m_pY[i]});
    }
    EXPECT_EQ(outside, (std::set<std::tuple<int, int>>{{1, 1}, {1, 3}}));
    EXPECT_FLOAT_EQ(r.m_pWeightL[FindNode(r, 2, 2, 0)], 1.0f);
    // The Bartlett window falls linearly as 1 - r / R, here 1 - 1 / 1.4 = 0.286. Beyond R the
    // ratio is limited to 1, so the diagonal node weighs 0 and not less.
    EXPECT_NEAR(r.m_pWeightL[FindNode(r, 1, 2, 0)], 1.0f - 1.0f / 1.4f, 1e-6f);
    EXPECT_FLOAT_EQ(r.m_pWeightL[FindNode(r, 1, 1, 0)], 0.0f);
    // No shear window was chosen, so the shear weight stays 1 even beyond the radius.
    EXPECT_FLOAT_EQ(r.m_pWeightS[FindNode(r, 1, 1, 0)], 1.0f);
    EXPECT_EQ(HeldNodes(), 0); // receivers hold nothing

    // During a run (no map) receivers keep their footprints.
    r.m_fRadius = 0.1f * kH;
    // Rebuilding with the shrunken radius would leave one node; a count of 6 shows that the
    // footprint was not touched.
    ASSERT_EQ(doc.InitGridObjects(5, kDt, nullptr), 1);
    EXPECT_EQ(r.m_nChannelCount, 6);
}

TEST_F(GridObjects, ArrayReceiverGetsDelayLinesOfItsDelays) {
    MakeGrid(20, 20, 4);
    MakeMap(0);
    CReceiver& r = AddReceiver({10 * kH, 10 * kH, 0}, {0, 0, 1}, {1, 0, 0}, 2 * kH);
    r.m_nArray = 1;
    r.m_nSEnabled = 0;
    r.m_nDelayMode = DelayManual;
    r.m_fLawCoef[1] = -1.0f;
    ASSERT_EQ(doc.InitGridObjects(0, 1e-6f, map), 1);
    ASSERT_GT(r.m_nChannelCount, 0);
    EXPECT_FLOAT_EQ(r.m_fTimeStep, 1e-6f);
    for (int i = 0; i < r.m_nChannelCount; ++i) {
        const int dy = r.m_pY[i] - 10;
        // The delay is 2 steps per node of y offset: dy = 2 gives 4, while dy = -2 would give -4
        // and is raised to 0.
        EXPECT_EQ(r.m_pDelayL[i], dy > 0 ? 2 * dy : 0); // negative delays become 0
        // A delay of 4 steps takes a line of 5 entries, and a delay of 0 still takes one.
        EXPECT_EQ(r.DelayLineLength(i), r.m_pDelayL[i] + 1);
    }
}

TEST_F(GridObjects, DegenerateRadiusGivesFiniteWeights) {
    MakeGrid(4, 4, 4);
    MakeMap(0);
    // At radius 0 the window argument r / R would be 0 / 0. The single node on the centre must
    // still get the full weight of 1 instead of a NaN.
    CSource& s = AddSource({2 * kH, 2 * kH, 0}, {0, 0, 1}, {1, 0, 0}, 0);
    s.m_strLWindow = "Hanning";
    s.m_fChannelDivision[0] = 4;
    CReceiver& r = AddReceiver({2 * kH, 2 * kH, 0}, {0, 0, 1}, {1, 0, 0}, 0);
    r.m_strLWindow = "Hanning";
    ASSERT_EQ(doc.InitGridObjects(0, kDt, map), 1);
    ASSERT_EQ(s.m_nElementCount, 1);
    // No channels are formed although a division was asked for, since a disc without extent has
    // nothing to divide.
    EXPECT_EQ(s.m_nGroupCount, 0);
    EXPECT_FLOAT_EQ(s.m_pWeightL[2], 1.0f);
    ASSERT_EQ(r.m_nChannelCount, 1);
    EXPECT_FLOAT_EQ(r.m_pWeightL[0], 1.0f);
}

TEST_F(GridObjects, VoidBackingHoldsTheNodesBehindTheSourceInsideTheGrid) {
    MakeGrid(4, 4, 6);
    CSource& s = AddSource({2 * kH, 2 * kH, 2 * kH}, {0, 0, 1}, {1, 0, 0}, 0.5f * kH);
    s.m_nVoidBacking = 1;
    ASSERT_EQ(doc.InitGridObjects(0, kDt, nullptr), 1);
    // The source's own node holds just the driven component W; the nodes behind it, against the
    // normal, hold all three.
    EXPECT_EQ(Holds(2, 2, 2), NodeFlagHoldW);
    // Depths 1.5 .. 4.5 reach one to four nodes back; z = -1 and -2 lie outside.
    EXPECT_EQ(Holds(2, 2, 1), NodeFlagHoldMask);
    EXPECT_EQ(Holds(2, 2, 0), NodeFlagHoldMask);
    // The node in front of the source stays free, so the held nodes are z = 0, 1 and 2.
    EXPECT_EQ(Holds(2, 2, 3), 0);
    EXPECT_EQ(HeldNodes(), 3);
}

TEST_F(GridObjects, InactiveItemsHoldNothingUntilStepZeroReactivatesThem) {
    MakeGrid(4, 4, 4);
    CBoundaryCondition& bc = AddBoundary(kMinZFace);
    bc.m_bDurationOnly = 1; // builds like any other while active
    // The source sits on the opposite face, z = 4, so its one node adds to the 25 of the boundary:
    // 26 held nodes.
    CSource& s = AddSource({2 * kH, 2 * kH, 4 * kH}, {0, 0, -1}, {1, 0, 0}, 0.5f * kH);
    ASSERT_EQ(doc.InitGridObjects(0, kDt, nullptr), 1);
    EXPECT_EQ(bc.m_nNodeCount, 25);
    EXPECT_EQ(HeldNodes(), 26);

    // Released during a run: the holds go at the next rebuild; the source
    // keeps its footprint.
    bc.m_bActive = 0;
    s.m_nActive = 0;
    // A step other than 0 respects the cleared active flags. The hold bits are rebuilt from the
    // active items, and with none active the map ends up without holds.
    ASSERT_EQ(doc.InitGridObjects(9, kDt, nullptr), 1);
    EXPECT_EQ(HeldNodes(), 0);
    EXPECT_EQ(s.m_nElementCount, 1);

    // Step 0 begins a run, so items released in the last one are made active before the holds are
    // set.
    ASSERT_EQ(doc.InitGridObjects(0, kDt, nullptr), 1);
    EXPECT_EQ(bc.m_bActive, 1);
    EXPECT_EQ(s.m_nActive, 1);
    EXPECT_EQ(HeldNodes(), 26);
}

TEST_F(GridObjects, ReactivateItemsSetsEveryBoundaryConditionAndSourceActive) {
    MakeGrid(2, 2, 2);
    // Two boundary conditions show that the whole list is walked and not just its first entry.
    AddBoundary(kMinZFace).m_bActive = 0;
    AddBoundary(kMinZFace).m_bActive = 0;
    AddSource({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, kH).m_nActive = 0;
    doc.ReactivateItems();
    EXPECT_EQ(doc.m_BoundaryConditions[0].m_bActive, 1);
    EXPECT_EQ(doc.m_BoundaryConditions[1].m_bActive, 1);
    EXPECT_EQ(doc.m_Sources[0].m_nActive, 1);
}

TEST_F(GridObjects, WithoutAGridNothingIsBuilt) {
    // MakeGrid was not called, so there is no flag map to write to; the build returns 0 and leaves
    // a message.
    EXPECT_EQ(doc.InitGridObjects(0, kDt, nullptr), 0);
    EXPECT_FALSE(doc.m_strMessage.empty());
}

TEST(SourceHoldBits, ByNormalAndShearAxes) {
    struct Case {
        int cn, cs, l, s;
        std::uint8_t bits;
    };
    const std::uint8_t U = NodeFlagHoldU, V = NodeFlagHoldV, W = NodeFlagHoldW;
    // Axes are numbered from 1, and 0 means oblique. A longitudinal signal holds its normal's
    // component; with an oblique normal it holds all but the shear axis, so normal 0 and shear 2
    // give U and W. A shear signal holds its own axis or, if that is oblique, the two components
    // across the normal. When neither direction lies on an axis everything is held, and two active
    // modes combine their bits.
    const Case cases[] = {
        {3, 1, 1, 0, W},
        {3, 1, 0, 1, U},
        {3, 0, 0, 1, std::uint8_t(U | V)},
        {1, 0, 0, 1, std::uint8_t(V | W)},
        {2, 3, 1, 1, std::uint8_t(V | W)},
        {0, 2, 1, 0, std::uint8_t(U | W)},
        {0, 0, 1, 0, NodeFlagHoldMask},
        {0, 2, 0, 1, V},
        {0, 0, 0, 1, NodeFlagHoldMask},
        {3, 1, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SourceHoldBits(c.cn, c.cs, c.l, c.s), c.bits)
            << c.cn << " " << c.cs << " " << c.l << " " << c.s;
    // An orientation outside the known ones holds nothing, even with both modes fixed.
    EXPECT_EQ(BoundaryHoldBits(5, 1, 1), 0);
}

TEST(ChannelGrid, DominantAxisTakesTheLaterAxisAtATie) {
    // The x and y components are equal, and the later axis, y, wins.
    const float n[3] = {0.70710678f, 0.70710678f, 0};
    EXPECT_EQ(DominantAxis(n), 1);
    const int low[3] = {0, 0, 0}, high[3] = {9, 9, 9};
    // Pitches and counts go by grid axis. Along x, 9 / 3 gives 3 channels; the huge pitch along
    // the normal gives 0, which stays out of the total of 3 x 3 = 9.
    const ChannelGrid g = MakeChannelGrid(n, low, high, 3.0f, 1e25f, 3.0f);
    EXPECT_EQ(g.rowAxis, 0); // normal along y: rows along x, columns along z
    EXPECT_EQ(g.columnAxis, 2);
    EXPECT_EQ(g.count[0], 3);
    EXPECT_EQ(g.count[1], 0);
    EXPECT_EQ(g.total, 9);
    // Along x, 9 / 3 = 3 is limited to the last row, 2; along z, 4 / 3 gives column 1. With three
    // columns to a row the channel is 7.
    EXPECT_EQ(g.ChannelOf(9, 0, 4), 2 * 3 + 1);
}

} // namespace
