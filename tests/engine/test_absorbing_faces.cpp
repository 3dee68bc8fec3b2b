// Absorbing faces: the next level of a face node is its transmitted value
// (a step towards the inner neighbour by the mean Courant numbers of the
// face cells around it), smoothed over the face by InfiniteFactor.
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"
#include "model/VoxelVolume.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kN = 3; // cells along each axis
constexpr float kUntouched = -1.0f;
constexpr float kCourantL = 0.25f, kCourantS = 0.5f; // material 0

// A 3 x 3 x 3 grid of material 0 with the given absorbing faces; U, V and W
// differ along each axis (so a step inward along x, y or z changes them
// differently) and every value here is exact in floats.
struct FaceGrid {
    CDornoDoc d;
    FaceGrid(std::uint8_t faces, float factor, const std::vector<std::array<int, 3>>& vacuumCells,
             const std::vector<std::array<int, 3>>& voidNodes) {
        d.m_nI = d.m_nJ = d.m_nK = kN;
        d.m_nInfiniteBCIndex = faces;
        d.m_fInfiniteFactor = factor;
        d.m_pCourantL = new float[32]();
        d.m_pCourantS = new float[32]();
        d.m_pCourantL[0] = kCourantL;
        d.m_pCourantS[0] = kCourantS;
        VoxelVolume map = Alloc3DByteArray(kN, kN, kN);
        for (int z = 0; z < kN; ++z)
            for (int y = 0; y < kN; ++y)
                for (int x = 0; x < kN; ++x) map[z][y][x] = 0;
        for (const auto& c : vacuumCells) map[c[2]][c[1]][c[0]] = 255;
        EXPECT_EQ(d.BuildFaceMaps(map), 1) << d.m_strMessage;
        Free3DByteArray(kN, kN, kN, map);
        d.m_pCoefIndex = AllocNodeInts(kN, kN, kN, 0);
        for (const auto& n : voidNodes) d.m_pCoefIndex[n[2]][n[1]][n[0]] = kVoidCoefIndex;
        NodeField* all[9] = {&d.m_U,  &d.m_V,  &d.m_W,  &d.m_Um, &d.m_Vm,
                             &d.m_Wm, &d.m_Up, &d.m_Vp, &d.m_Wp};
        for (NodeField* f : all) *f = CDornoDoc::AllocNodeField(kN, kN, kN);
        for (int z = 0; z <= kN; ++z)
            for (int y = 0; y <= kN; ++y)
                for (int x = 0; x <= kN; ++x) {
                    d.m_U[z][y][x] = float(1 + x + 2 * y + 4 * z);
                    d.m_V[z][y][x] = float(2 + 4 * x + y + 2 * z);
                    d.m_W[z][y][x] = float(3 + 2 * x + 4 * y + z);
                    d.m_Up[z][y][x] = d.m_Vp[z][y][x] = d.m_Wp[z][y][x] = kUntouched;
                }
    }
    NodeField Current(int c) const { return c == 0 ? d.m_U : c == 1 ? d.m_V : d.m_W; }
    NodeField Next(int c) const { return c == 0 ? d.m_Up : c == 1 ? d.m_Vp : d.m_Wp; }
    float At(NodeField f, const std::array<int, 3>& n) const { return f[n[2]][n[1]][n[0]]; }
    // Transmitted value of component c at node n towards the inner node.
    float Transmitted(int c, std::array<int, 3> n, std::array<int, 3> inner, float k) const {
        return (1.0f - k) * At(Current(c), n) + k * At(Current(c), inner);
    }
};

using Node = std::array<int, 3>;

struct Case {
    std::string name;
    std::uint8_t faces;
    float factor;
    std::vector<Node> vacuumCells;
    std::vector<Node> voidNodes;
    std::function<void(const FaceGrid&)> check;
};

void ExpectNext(const FaceGrid& g, Node n, float u, float v, float w) {
    EXPECT_EQ(g.At(g.d.m_Up, n), u) << n[0] << " " << n[1] << " " << n[2];
    EXPECT_EQ(g.At(g.d.m_Vp, n), v) << n[0] << " " << n[1] << " " << n[2];
    EXPECT_EQ(g.At(g.d.m_Wp, n), w) << n[0] << " " << n[1] << " " << n[2];
}

TEST(AbsorbingFaces, Rules) {
    const std::vector<Case> cases = {
        {"Min X, factor 1: every face node takes its own transmitted value",
         FaceMinX,
         1.0f,
         {},
         {},
         [](const FaceGrid& g) {
             for (int z = 0; z <= kN; ++z)
                 for (int y = 0; y <= kN; ++y) {
                     const Node n{0, y, z}, in{1, y, z};
                     ExpectNext(g, n, g.Transmitted(0, n, in, kCourantL),
                                g.Transmitted(1, n, in, kCourantS),
                                g.Transmitted(2, n, in, kCourantS));
                     // Nothing off the face is written.
                     ExpectNext(g, Node{1, y, z}, kUntouched, kUntouched, kUntouched);
                     ExpectNext(g, Node{kN, y, z}, kUntouched, kUntouched, kUntouched);
                 }
         }},
        {"Max Z, factor 1: W is normal and the inner node lies below",
         FaceMaxZ,
         1.0f,
         {},
         {},
         [](const FaceGrid& g) {
             const Node n{1, 2, kN}, in{1, 2, kN - 1};
             ExpectNext(g, n, g.Transmitted(0, n, in, kCourantS),
                        g.Transmitted(1, n, in, kCourantS), g.Transmitted(2, n, in, kCourantL));
         }},
        {"Min X, factor 0.5: a void in-face neighbour counts as the node itself",
         FaceMinX,
         0.5f,
         {},
         {{0, 2, 1}},
         [](const FaceGrid& g) {
             for (int c = 0; c < 3; ++c) {
                 const float k = c == 0 ? kCourantL : kCourantS;
                 auto t = [&](int y, int z) { return g.Transmitted(c, {0, y, z}, {1, y, z}, k); };
                 // (y 1, z 1): neighbours z 0, z 2, y 0 and the void y 2.
                 EXPECT_EQ(g.At(g.Next(c), {0, 1, 1}),
                           0.5f * t(1, 1) + 0.125f * (t(1, 0) + t(1, 2) + t(0, 1) + t(1, 1)));
                 // (y 2, z 2): the void (y 2, z 1) below it is replaced too,
                 // by this node's own value.
                 EXPECT_EQ(g.At(g.Next(c), {0, 2, 2}),
                           0.5f * t(2, 2) + 0.125f * (t(2, 2) + t(2, 3) + t(1, 2) + t(3, 2)));
                 // Corner (0, 0): the neighbours beyond the face are the node.
                 EXPECT_EQ(g.At(g.Next(c), {0, 0, 0}),
                           0.5f * t(0, 0) + 0.125f * (t(0, 0) + t(0, 1) + t(0, 0) + t(1, 0)));
                 // The void node itself is not written.
                 EXPECT_EQ(g.At(g.Next(c), {0, 2, 1}), kUntouched);
             }
         }},
        {"Min X and Min Y edge: U from Min X, V and W from Min Y",
         FaceMinX | FaceMinY,
         1.0f,
         {},
         {},
         [](const FaceGrid& g) {
             for (int z = 0; z <= kN; ++z) {
                 const Node n{0, 0, z}, inX{1, 0, z}, inY{0, 1, z};
                 ASSERT_NE(g.Transmitted(2, n, inX, kCourantS),
                           g.Transmitted(2, n, inY, kCourantS));
                 ExpectNext(g, n, g.Transmitted(0, n, inX, kCourantL),
                            g.Transmitted(1, n, inY, kCourantL),
                            g.Transmitted(2, n, inY, kCourantS));
                 // Off the edge, Min X writes V as a tangential component.
                 const Node m{0, 2, z};
                 EXPECT_EQ(g.At(g.d.m_Vp, m), g.Transmitted(1, m, {1, 2, z}, kCourantS));
             }
         }},
        {"Face cells all vacuum: cL = cS = 0, the node keeps its current value",
         FaceMinX,
         1.0f,
         {{0, 0, 0}},
         {},
         [](const FaceGrid& g) {
             const Node n{0, 0, 0};
             ExpectNext(g, n, g.At(g.d.m_U, n), g.At(g.d.m_V, n), g.At(g.d.m_W, n));
             // Beside it, the vacuum cell is left out of the mean, not
             // counted as 0.
             const Node m{0, 1, 0};
             EXPECT_EQ(g.At(g.d.m_Up, m), g.Transmitted(0, m, {1, 1, 0}, kCourantL));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaceGrid g(c.faces, c.factor, c.vacuumCells, c.voidNodes);
        ASSERT_EQ(g.d.ApplyAbsorbingFaces(), 1);
        c.check(g);
    }
}

TEST(AbsorbingFaces, NoAbsorbingFaceAllocatesAndChangesNothing) {
    FaceGrid g(0, 1.0f, {}, {});
    for (std::int16_t** map : g.d.m_pFaceMap) EXPECT_EQ(map, nullptr);
    for (float* work : g.d.m_pFaceWork) EXPECT_EQ(work, nullptr);
    ASSERT_EQ(g.d.ApplyAbsorbingFaces(), 1);
    const std::int64_t n = NodeCount(kN, kN, kN);
    for (NodeField f : {g.d.m_Up, g.d.m_Vp, g.d.m_Wp})
        for (std::int64_t i = 0; i < n; ++i) ASSERT_EQ((&f[0][0][0])[i], kUntouched);
}

} // namespace
