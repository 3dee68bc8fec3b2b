// Absorbing faces: the next level of a face node is its transmitted value
// (a step towards the inner neighbour by the mean Courant numbers of the
// face cells around it), smoothed over the face by InfiniteFactor.
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"
#include "model/VoxelVolume.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <random>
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

// The node-by-node update the face update must reproduce bit for bit: every
// face node's mean Courant numbers, transmitted values and smoothing worked
// out on their own, in this order of operations.
void ReferenceAbsorbingFaces(CDornoDoc& d) {
    const std::uint8_t absorbing = d.m_nInfiniteBCIndex & FaceAll;
    if (!absorbing) return;
    const int I = d.m_nI, J = d.m_nJ, K = d.m_nK;
    const float w = d.m_fInfiniteFactor;
    const float side = (1.0f - w) / 4.0f;
    const std::ptrdiff_t stride[3] = {1, std::ptrdiff_t(I) + 1,
                                      (std::ptrdiff_t(I) + 1) * (std::ptrdiff_t(J) + 1)};
    const float* current[3] = {&d.m_U[0][0][0], &d.m_V[0][0][0], &d.m_W[0][0][0]};
    float* next[3] = {&d.m_Up[0][0][0], &d.m_Vp[0][0][0], &d.m_Wp[0][0][0]};
    const std::int32_t* coefIndex = &d.m_pCoefIndex[0][0][0];
    for (int face = 0; face < 6; ++face) {
        if (!(absorbing & (1u << face)) || !d.m_pFaceMap[face]) continue;
        std::int16_t** map = d.m_pFaceMap[face];
        const int axis = face / 2;
        const bool isMax = (face & 1) != 0;
        const int last[3] = {I, J, K};
        int origin[3] = {0, 0, 0};
        if (isMax) origin[axis] = last[axis];
        const int rowAxis = axis == 2 ? 1 : 2, colAxis = axis == 0 ? 1 : 0;
        const int rows = last[rowAxis] + 1, cols = last[colAxis] + 1;
        std::uint8_t tangential[3];
        for (int comp = 0; comp < 3; ++comp)
            tangential[comp] =
                comp == axis ? 0 : std::uint8_t(absorbing & ((FaceMinX | FaceMaxX) << (2 * comp)));
        const std::ptrdiff_t base =
            origin[0] * stride[0] + origin[1] * stride[1] + origin[2] * stride[2];
        const std::ptrdiff_t rowStep = stride[rowAxis], colStep = stride[colAxis];
        const std::ptrdiff_t inward = (isMax ? -1 : 1) * stride[axis];
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                float sumL = 0.0f, sumS = 0.0f;
                int found = 0;
                for (int rr : {std::max(r - 1, 0), r})
                    for (int cc : {std::max(c - 1, 0), c}) {
                        const int m = map[rr][cc];
                        if (m == 255) continue;
                        sumL += d.m_pCourantL[m];
                        sumS += d.m_pCourantS[m];
                        ++found;
                    }
                const float cL = found ? sumL / float(found) : 0.0f;
                const float cS = found ? sumS / float(found) : 0.0f;
                const std::ptrdiff_t n = base + r * rowStep + c * colStep;
                for (int comp = 0; comp < 3; ++comp) {
                    const float k = comp == axis ? cL : cS;
                    d.m_pFaceWork[comp][std::size_t(r) * std::size_t(cols) + std::size_t(c)] =
                        (1.0f - k) * current[comp][n] + k * current[comp][n + inward];
                }
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const std::ptrdiff_t n = base + r * rowStep + c * colStep;
                if (coefIndex[n] == kVoidCoefIndex) continue;
                const std::size_t self = std::size_t(c) + std::size_t(r) * std::size_t(cols);
                std::size_t nb[4] = {self, self, self, self};
                if (r > 0 && coefIndex[n - rowStep] != kVoidCoefIndex) nb[0] = self - cols;
                if (r + 1 < rows && coefIndex[n + rowStep] != kVoidCoefIndex) nb[1] = self + cols;
                if (c > 0 && coefIndex[n - colStep] != kVoidCoefIndex) nb[2] = self - 1;
                if (c + 1 < cols && coefIndex[n + colStep] != kVoidCoefIndex) nb[3] = self + 1;
                int xyz[3] = {origin[0], origin[1], origin[2]};
                xyz[rowAxis] = r;
                xyz[colAxis] = c;
                const std::uint8_t onFaces = NodeFaceMask(xyz[0], xyz[1], xyz[2], I, J, K);
                for (int comp = 0; comp < 3; ++comp) {
                    if (onFaces & tangential[comp]) continue;
                    const float* work = d.m_pFaceWork[comp];
                    const float sum = work[nb[0]] + work[nb[1]] + work[nb[2]] + work[nb[3]];
                    next[comp][n] = w * work[self] + side * sum;
                }
            }
    }
}

// A grid of I x J x K cells of four materials with random Courant numbers,
// random vacuum cells and void nodes (a share of the nodes), random current
// and next levels; the same seed gives the same document.
void BuildRandomGrid(CDornoDoc& d, std::array<int, 3> cells, std::uint8_t faces, double vacuumShare,
                     double voidShare, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f), courant(0.05f, 0.9f);
    std::bernoulli_distribution vacuum(vacuumShare), isVoid(voidShare);
    const int I = cells[0], J = cells[1], K = cells[2];
    d.m_nI = I;
    d.m_nJ = J;
    d.m_nK = K;
    d.m_nInfiniteBCIndex = faces;
    d.m_fInfiniteFactor = 0.7f;
    d.m_pCourantL = new float[32]();
    d.m_pCourantS = new float[32]();
    for (int m = 0; m < 4; ++m) {
        d.m_pCourantL[m] = courant(rng);
        d.m_pCourantS[m] = courant(rng);
    }
    VoxelVolume map = Alloc3DByteArray(I, J, K);
    for (int z = 0; z < K; ++z)
        for (int y = 0; y < J; ++y)
            for (int x = 0; x < I; ++x) map[z][y][x] = vacuum(rng) ? 255 : std::uint8_t(rng() % 4);
    EXPECT_EQ(d.BuildFaceMaps(map), 1) << d.m_strMessage;
    Free3DByteArray(I, J, K, map);
    d.m_pCoefIndex = AllocNodeInts(I, J, K, 0);
    NodeField all[6];
    NodeField* fields[6] = {&d.m_U, &d.m_V, &d.m_W, &d.m_Up, &d.m_Vp, &d.m_Wp};
    for (int i = 0; i < 6; ++i) all[i] = *fields[i] = CDornoDoc::AllocNodeField(I, J, K);
    for (NodeField* f : {&d.m_Um, &d.m_Vm, &d.m_Wm}) *f = CDornoDoc::AllocNodeField(I, J, K);
    for (int z = 0; z <= K; ++z)
        for (int y = 0; y <= J; ++y)
            for (int x = 0; x <= I; ++x) {
                if (isVoid(rng)) d.m_pCoefIndex[z][y][x] = kVoidCoefIndex;
                for (NodeField f : all) f[z][y][x] = value(rng);
            }
}

::testing::AssertionResult SameNextLevels(const CDornoDoc& a, const CDornoDoc& b) {
    const std::size_t bytes = std::size_t(NodeCount(a.m_nI, a.m_nJ, a.m_nK)) * sizeof(float);
    const NodeField fa[3] = {a.m_Up, a.m_Vp, a.m_Wp}, fb[3] = {b.m_Up, b.m_Vp, b.m_Wp};
    for (int c = 0; c < 3; ++c)
        if (std::memcmp(&fa[c][0][0][0], &fb[c][0][0][0], bytes) != 0)
            return ::testing::AssertionFailure() << "component " << c << " differs";
    return ::testing::AssertionSuccess();
}

// Every combination of absorbing faces, so that each face, edge and corner
// occurs with its neighbours absorbing or not; grids long enough along one
// axis that face rows span several column chunks; no, few or many void
// nodes, so that plain rows, rows next to a void node and rows full of them
// all occur; vacuum cells so that means over 1 to 3 cells occur.
TEST(AbsorbingFaces, MatchesTheNodeByNodeUpdateBitForBit) {
    const std::array<int, 3> grids[] = {{4, 3, 5}, {300, 2, 3}, {2, 290, 3}, {3, 2, 280}};
    const double voidShares[] = {0.0, 0.01, 0.25};
    unsigned seed = 1;
    for (const auto& cells : grids)
        for (double voidShare : voidShares)
            for (int faces = 1; faces <= FaceAll; ++faces) {
                SCOPED_TRACE(testing::Message() << cells[0] << "x" << cells[1] << "x" << cells[2]
                                                << " faces " << faces << " void " << voidShare);
                CDornoDoc fast, reference;
                BuildRandomGrid(fast, cells, std::uint8_t(faces), 0.3, voidShare, seed);
                BuildRandomGrid(reference, cells, std::uint8_t(faces), 0.3, voidShare, seed);
                ++seed;
                ASSERT_EQ(fast.ApplyAbsorbingFaces(), 1);
                ReferenceAbsorbingFaces(reference);
                ASSERT_TRUE(SameNextLevels(fast, reference));
            }
}

// Between steps of one run the absorbing faces and the factor may change;
// each step follows the settings it finds.
TEST(AbsorbingFaces, FollowsFacesAndFactorChangedBetweenSteps) {
    CDornoDoc fast, reference;
    const std::array<int, 3> cells{5, 4, 3};
    BuildRandomGrid(fast, cells, FaceAll, 0.2, 0.05, 7);
    BuildRandomGrid(reference, cells, FaceAll, 0.2, 0.05, 7);
    const struct {
        std::uint8_t faces;
        float factor;
    } steps[] = {{FaceAll, 0.7f},
                 {FaceMaxZ, 0.3f},
                 {FaceMinX | FaceMaxY, 1.0f},
                 {FaceAll, 0.0f},
                 {FaceMinY | FaceMinZ | FaceMaxX, 0.55f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.faces));
        for (CDornoDoc* d : {&fast, &reference}) {
            d->m_nInfiniteBCIndex = s.faces;
            d->m_fInfiniteFactor = s.factor;
        }
        ASSERT_EQ(fast.ApplyAbsorbingFaces(), 1);
        ReferenceAbsorbingFaces(reference);
        ASSERT_TRUE(SameNextLevels(fast, reference));
        // The next step starts from other current values.
        for (CDornoDoc* d : {&fast, &reference}) std::swap(d->m_U, d->m_Up);
    }
}

} // namespace

namespace {

// A prepared steel block absorbing on its max-z face, with a current level
// that varies along z, so the transmitted values depend on the Courant
// numbers.
void PrepareAbsorbingBlock(CDornoDoc& d, float timeStepScale) {
    test_models::MakeObject(d, 8, 8, 8, 0);
    test_models::AddMaterial(d, test_models::MaterialKind{0});
    test_models::SetGrid(d, 2.0f);
    d.m_fTimeStepScale = timeStepScale;
    d.m_nInfiniteBCIndex = FaceMaxZ;
    ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;
    for (int z = 0; z <= d.m_nK; ++z)
        for (int y = 0; y <= d.m_nJ; ++y)
            for (int x = 0; x <= d.m_nI; ++x) {
                d.m_U[z][y][x] = float(z + 1);
                d.m_V[z][y][x] = float(2 * z + 1);
                d.m_W[z][y][x] = float(3 * z + 1);
            }
}

// The faces' kept means follow the model check: after a check with another
// time step the face update is the one of a run prepared with that step.
TEST(AbsorbingFaces, ANewModelCheckReplacesTheKeptCourantNumbers) {
    testing_support::FakeUi ui;
    CDornoDoc rechecked, fresh;
    PrepareAbsorbingBlock(rechecked, 1.0f);
    PrepareAbsorbingBlock(fresh, 0.5f);
    ASSERT_EQ(rechecked.ApplyAbsorbingFaces(), 1);
    ASSERT_NE(rechecked.m_pFaceCourant[5], nullptr);
    rechecked.m_fTimeStepScale = 0.5f;
    ASSERT_EQ(rechecked.CheckModel(0), 1) << rechecked.m_strMessage;
    ASSERT_EQ(rechecked.m_dt, fresh.m_dt);
    ASSERT_EQ(rechecked.ApplyAbsorbingFaces(), 1);
    ASSERT_EQ(fresh.ApplyAbsorbingFaces(), 1);
    EXPECT_TRUE(SameNextLevels(rechecked, fresh));
    rechecked.StopWorkerThreads();
    fresh.StopWorkerThreads();
}

} // namespace
