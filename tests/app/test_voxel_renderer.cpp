// The shaded 3-D rendering: hand-worked pictures of a cube, the 3 x 3
// neighbourhood functions, the enlargement, the scan conversion of the crop
// box, node sampling and the refusals.
#include "app/VoxelRendering.h"
#include "model/DornoDoc.h"

#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace app;
using test_models::MakeObject;

namespace {

constexpr float kDegree = 3.14159265358979f / 180.0f;
constexpr float kBg = kBackgroundDepth;

struct Angles {
    float tilt, first, last; // degrees
};
constexpr Angles kDefault{-90.0f, 0.0f, 90.0f};
constexpr Angles kOblique{-60.0f, 10.0f, 20.0f};

class Renderer : public testing::Test {
protected:
    void SetUp() override { MakeObject(doc, 10, 10, 10, 100); }
    int Render(Angles a, int box = 0, int step = 1, int object = 1) {
        return doc.RenderView3D(a.tilt * kDegree, a.first * kDegree, a.last * kDegree, object, box,
                                step);
    }
    int Pixel(int r, int c) const { return doc.m_pDisplayImage[r][c]; }
    // The depth and gray maps of a projection at the given angles.
    void Project(Angles a, int n) {
        depth.Allocate(n, n, kBg);
        gray.Allocate(n, n, 255);
        EXPECT_EQ(doc.ProjectVoxels(doc.m_nx, doc.m_ny, doc.m_nz, n, n, a.first * kDegree,
                                    a.last * kDegree, a.tilt * kDegree, depth.Rows(), gray.Rows(),
                                    1),
                  1);
    }
    int Covered() const {
        int count = 0;
        for (int r = 0; r < depth.Height(); ++r)
            for (int c = 0; c < depth.Width(); ++c) count += !IsBackground(depth[r][c]);
        return count;
    }
    testing_support::FakeUi ui;
    CDornoDoc doc;
    RowMap<float> depth;
    RowMap<std::uint8_t> gray;
};

TEST_F(Renderer, CubeSeenFromTheFrontAtTheDefaultAngles) {
    ASSERT_EQ(Render(kDefault), 1) << doc.m_strMessage;
    EXPECT_EQ(doc.m_b3DRendering, 1);
    EXPECT_EQ(doc.m_nImageCols, 18);
    EXPECT_EQ(doc.m_nImageRows, 18);
    EXPECT_EQ(doc.m_nDibWidth, 18);
    EXPECT_EQ(doc.m_nDibHeight, 18);
    // The front face lies at the farthest depth of the picture (E = 0) and
    // is seen straight on (S = 1): trunc(0.8 x 127 + 0.2 x 100).
    EXPECT_EQ(Pixel(9, 9), 121);
    for (int i = 0; i < 18; ++i)
        for (int edge : {0, 17}) {
            EXPECT_EQ(Pixel(edge, i), 255);
            EXPECT_EQ(Pixel(i, edge), 255);
        }

    ASSERT_EQ(Render(kDefault, 0, 2), 1);
    EXPECT_EQ(doc.m_nImageCols, 36);
    EXPECT_EQ(doc.m_nImageRows, 36);
    EXPECT_EQ(Pixel(18, 18), 121);

    // A gray window that excludes every voxel leaves only white.
    doc.SetGrayWindow(101, 254);
    ASSERT_EQ(Render(kDefault), 1);
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 18; ++c) ASSERT_EQ(Pixel(r, c), 255) << r << "," << c;
}

TEST_F(Renderer, ProjectionPlacesEachVoxelByDepthColumnAndRow) {
    // Depth 5 - z, column x + 4, row 14 - y; the four neighbours share the
    // voxel at these angles and the diagonal ones do not.
    struct Case {
        int x, y, z;
    };
    for (const Case& v : {Case{0, 0, 0}, Case{3, 2, 7}, Case{9, 9, 9}}) {
        doc.m_nCropMin[0] = doc.m_nCropMax[0] = v.x;
        doc.m_nCropMin[1] = doc.m_nCropMax[1] = v.y;
        doc.m_nCropMin[2] = doc.m_nCropMax[2] = v.z;
        Project(kDefault, 18);
        const int r = 14 - v.y, c = v.x + 4;
        for (auto [dr, dc] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            EXPECT_FLOAT_EQ(depth[r + dr][c + dc], float(5 - v.z)) << v.x << v.y << v.z;
            EXPECT_EQ(gray[r + dr][c + dc], 100);
        }
        EXPECT_EQ(Covered(), 5);
    }
    // Obliquely no neighbour is filled in.
    Project(kOblique, 18);
    EXPECT_EQ(Covered(), 1);

    // The whole cube: the front face covers columns 4..13 and rows 5..14,
    // and the splat adds one pixel around it but not at its corners.
    doc.m_nCropMin[0] = doc.m_nCropMin[1] = doc.m_nCropMin[2] = 0;
    doc.m_nCropMax[0] = doc.m_nCropMax[1] = doc.m_nCropMax[2] = -1;
    Project(kDefault, 18);
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 18; ++c) {
            const bool face = r >= 5 && r <= 14 && c >= 4 && c <= 13;
            const bool wider = (r >= 5 && r <= 14 && c >= 3 && c <= 14) ||
                               (r >= 4 && r <= 15 && c >= 4 && c <= 13);
            ASSERT_EQ(!IsBackground(depth[r][c]), wider) << r << "," << c;
            if (face) {
                ASSERT_FLOAT_EQ(depth[r][c], 5.0f) << r << "," << c;
            }
        }
}

TEST_F(Renderer, NodeModeSamplesTheObjectAtTheGridNodes) {
    // 20 voxels along x, 2 voxels per cell: node i samples voxel 2i, the
    // last node (20) the last voxel.
    test_models::GiveObject(doc, 20, 20, 20, [](int x, int, int) { return x < 10 ? 100 : 50; });
    test_models::SetGrid(doc, 2.0f);
    ASSERT_EQ(doc.m_nI, 10);
    doc.SetGrayWindow(100, 100);
    doc.m_nCropMin[1] = doc.m_nCropMax[1] = 5;
    doc.m_nCropMin[2] = doc.m_nCropMax[2] = 0;
    // 11 nodes: centre 5, map 19 with centre 9; nodes 0..4 at columns 4..8.
    depth.Allocate(19, 19, kBg);
    gray.Allocate(19, 19, 255);
    doc.ProjectVoxels(11, 11, 11, 19, 19, 0.0f, 90.0f * kDegree, -90.0f * kDegree, depth.Rows(),
                      gray.Rows(), 0);
    for (int c = 0; c < 19; ++c) EXPECT_EQ(!IsBackground(depth[9][c]), c >= 3 && c <= 9) << c;
    ASSERT_EQ(Render(kDefault, 0, 1, 0), 1);
    EXPECT_EQ(doc.m_nImageCols, 19);
}

TEST_F(Renderer, TheBoxShowsAloneAndAtAQuarterShareOverTheObject) {
    // The crop box's front face lies one pixel in front of the cube's.
    RowMap<float> box;
    box.Allocate(18, 18, kBg);
    doc.DrawCropBox(10, 10, 10, 1, 18, 18, 0.0f, 90.0f * kDegree, -90.0f * kDegree, box.Rows(), 1);
    // Its face covers columns 3..13 and rows 4..14 at one depth: the back
    // face nowhere peeks out past it.
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 18; ++c) {
            const bool face = r >= 4 && r <= 14 && c >= 3 && c <= 13;
            ASSERT_EQ(IsBackground(box[r][c]), !face) << r << "," << c;
            if (face) {
                ASSERT_NEAR(box[r][c], 6.0f, 1e-4f) << r << "," << c;
            }
        }

    // Shading by hand: a flat box face at depth 6 over the whole map, a flat
    // surface at depth 5 in rows 1..3 whose gray is 100. The box pass gives
    // trunc(0.8 x 64 + 0.2 x gray): 102 where no voxel projected (gray
    // 255); where the surface shows, trunc(0.75 x 127 + 0.25 x 71) = 113.
    RowMap<float> depthMap, boxMap;
    RowMap<std::uint8_t> grayMap, image;
    depthMap.Allocate(8, 8, kBg);
    boxMap.Allocate(8, 8, 6.0f);
    grayMap.Allocate(8, 8, 255);
    image.Allocate(8, 8, 0);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 6; ++c) {
            depthMap[r][c] = 5.0f;
            grayMap[r][c] = 100;
        }
    CDornoDoc::ShadeDepthMapWithBox(8, 8, boxMap.Rows(), depthMap.Rows(), grayMap.Rows(), 1,
                                    image.Rows());
    EXPECT_EQ(image[2][3], 113);
    EXPECT_EQ(image[5][3], 102);
    EXPECT_EQ(image[0][3], 255);

    // Rendered, the same: the box alone where the gray window shows no
    // voxel, and both where it shows the cube.
    doc.SetGrayWindow(101, 254);
    ASSERT_EQ(Render(kDefault, 1), 1);
    EXPECT_EQ(Pixel(9, 9), 102);
    EXPECT_EQ(Pixel(1, 1), 255);
    doc.SetGrayWindow(0, 254);
    ASSERT_EQ(Render(kDefault, 1), 1);
    EXPECT_EQ(Pixel(9, 9), 113);
}

TEST_F(Renderer, RefusesWithAMessageAndKeepsThePicture) {
    class ShortOfMemory : public CDornoDoc {
    public:
        platform::MemoryStatus GetMemoryStatus() override { return {4 << 20, 4 << 20}; }
    };
    ShortOfMemory small;
    MakeObject(small, 300, 10, 10, 100); // 540 x 540 pixels: 1.7 MB, 6.1 MB at step 2
    EXPECT_EQ(small.RenderView3D(0, 0, 0, 1, 0, 1), 1);
    EXPECT_EQ(small.RenderView3D(0, 0, 0, 1, 0, 2), 0);
    EXPECT_NE(small.m_strMessage.find("Not enough memory"), std::string::npos);
    EXPECT_EQ(small.m_nImageCols, 540) << "the last picture stays";

    struct Case {
        const char* what;
        int nodes; // grid cells along x, node mode
        int step;
        const char* message;
    };
    // Sizes whose pixel counts no int holds are refused, not overflowed.
    for (const Case& c :
         {Case{"step 0", 0, 0, "within 1 to 10"}, Case{"step 11", 0, 11, "within 1 to 10"},
          Case{"2e9 nodes", 2000000000, 10, "Not enough memory"},
          Case{"2e8 nodes", 200000000, 1, "Not enough memory"}}) {
        doc.m_nI = c.nodes;
        doc.m_strMessage.clear();
        EXPECT_EQ(doc.RenderView3D(0, 0, 0, c.nodes ? 0 : 1, 0, c.step), 0) << c.what;
        EXPECT_NE(doc.m_strMessage.find(c.message), std::string::npos) << c.what;
        EXPECT_EQ(doc.m_pDisplayImage, nullptr) << c.what;
        EXPECT_EQ(doc.m_b3DRendering, 0) << c.what;
    }
    doc.FreeObject();
    EXPECT_EQ(doc.RenderView3D(0, 0, 0, 1, 0, 1), 0);
    EXPECT_EQ(doc.m_strMessage, "There is no 3D object to render.");
}

TEST(RendererNeighbourhoods, MeanMedianAndShading) {
    const float far = -12000.0f; // deeper than the old background mark
    struct Case {
        const char* what;
        float z[9];
        float mean, median, shading;
    };
    const float s2 = std::sqrt(0.5f), s3 = std::sqrt(1.0f / 3.0f);
    const std::vector<Case> cases = {
        {"flat", {5, 5, 5, 5, 5, 5, 5, 5, 5}, 5, 5, 1},
        {"slope 1 along x", {0, 1, 2, 0, 1, 2, 0, 1, 2}, 1, 1, s2},
        {"slope 1 along x and y", {0, 1, 2, 1, 2, 3, 2, 3, 4}, 2, 2, s3},
        {"spread 10", {0, 0, 0, 0, 0, 0, 0, 0, 10}, 10.0f / 9.0f, 0, 1},
        {"spread 10.5", {0, 0, 0, 0, 0, 0, 0, 0, 10.5f}, kSpreadTooWide, 0, 1},
        {"centre background", {1, 1, 1, 1, kBg, 1, 1, 1, 1}, kBg, 1, 0},
        {"edge: right column background", {1, 1, kBg, 1, 1, kBg, 1, 1, kBg}, kSpreadTooWide, 1, 1},
        {"corner: five of nine background",
         {1, 1, kBg, 1, 1, kBg, kBg, kBg, kBg},
         kSpreadTooWide,
         kBg,
         1},
        {"all four sides background", {1, kBg, 1, kBg, 1, kBg, 1, kBg, 1}, kSpreadTooWide, 1, 0},
        {"deep but real", {far, far, far, far, far, far, far, far, far}, far, far, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MeanOf9(c.z), c.mean) << c.what;
        EXPECT_FLOAT_EQ(MedianOf9(c.z), c.median) << c.what;
        EXPECT_FLOAT_EQ(ShadingFactor(c.z), c.shading) << c.what;
    }
}

TEST(RendererDepthMaps, EnlargementAndSmoothing) {
    // A 3 x 3 projection enlarged by 2: the block corners hold twice the
    // projected depths, the cells between them the corner sum over 2, and a
    // cell with a background corner becomes background.
    RowMap<float> d;
    d.Allocate(6, 6, kBg);
    const float projected[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, kBg}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) d[j][i] = projected[j][i];
    EnlargeDepthMap(d.Rows(), 3, 2);
    EXPECT_FLOAT_EQ(d[2][2], 10.0f);
    EXPECT_FLOAT_EQ(d[1][1], (1 + 2 + 4 + 5) / 2.0f);
    EXPECT_FLOAT_EQ(d[2][1], (4 + 5) * 2 / 2.0f);
    EXPECT_FLOAT_EQ(d[0][0], 1.0f) << "row 0 and column 0 keep the projection";
    EXPECT_FLOAT_EQ(d[0][2], 3.0f);
    for (int r = 3; r <= 4; ++r)
        for (int c = 3; c <= 4; ++c) EXPECT_TRUE(IsBackground(d[r][c])) << r << c;
    EXPECT_FLOAT_EQ(d[4][1], (7 * 2 + 8 * 2) / 2.0f) << "k = 2, l = 1";
    EXPECT_TRUE(IsBackground(d[5][5]));

    // Smoothing reads the unsmoothed map: a single spike of 9 in zeros
    // spreads 1 to each neighbour's mean, and the spike itself becomes the
    // mean of its neighbourhood; the border stays.
    RowMap<float> s;
    s.Allocate(5, 5, 0.0f);
    s[2][2] = 9.0f;
    ASSERT_EQ(SmoothDepthMap(5, 5, s.Rows()), 1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_FLOAT_EQ(s[r][c], 1.0f) << r << c;
    EXPECT_FLOAT_EQ(s[0][0], 0.0f);
    // A spike of 20 spreads more than 10: the medians (0) take over.
    s.Allocate(5, 5, 0.0f);
    s[2][2] = 20.0f;
    SmoothDepthMap(5, 5, s.Rows());
    EXPECT_FLOAT_EQ(s[2][2], 0.0f);
    EXPECT_FLOAT_EQ(s[1][1], 0.0f);
}

TEST(RendererTriangles, TopLeftRuleQuarterPixelAndMapEdges) {
    auto filled = [](const std::vector<ScreenVertex>& t, int size = 8) {
        RowMap<float> m;
        m.Allocate(size, size, kBg);
        DrawDepthTriangle(t.data(), m.Rows(), size, size);
        std::vector<std::pair<int, int>> pixels;
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                if (!IsBackground(m[r][c])) pixels.emplace_back(r, c);
        return pixels;
    };
    // The two halves of the square (1,1)-(5,5) along its diagonal share no
    // pixel and together take the 16 whose centres lie in [1,5) x [1,5).
    const auto upper = filled({{1, 1, 0}, {5, 1, 0}, {5, 5, 0}});
    const auto lower = filled({{1, 1, 0}, {5, 5, 0}, {1, 5, 0}});
    EXPECT_EQ(upper.size() + lower.size(), 16u);
    for (const auto& p : upper) {
        EXPECT_TRUE(p.first >= 1 && p.first < 5 && p.second >= 1 && p.second < 5);
        EXPECT_EQ(std::count(lower.begin(), lower.end(), p), 0);
    }
    for (const auto& p : lower)
        EXPECT_TRUE(p.first >= 1 && p.first < 5 && p.second >= 1 && p.second < 5);

    // Too thin, or a corner outside the map: nothing.
    EXPECT_TRUE(filled({{1, 1, 0}, {1.2f, 6, 0}, {1.1f, 3, 0}}).empty());
    EXPECT_TRUE(filled({{1, 1, 0}, {6, 1.2f, 0}, {3, 1.1f, 0}}).empty());
    EXPECT_TRUE(filled({{1, 1, 0}, {8, 1, 0}, {1, 6, 0}}).empty());
    EXPECT_TRUE(filled({{-0.5f, 1, 0}, {6, 1, 0}, {1, 6, 0}}).empty());

    // The depth of the plane, nearest kept: a face from depth 0 on the left
    // to 4 on the right, drawn over a nearer pixel.
    RowMap<float> m;
    m.Allocate(8, 8, kBg);
    m[1][1] = 10.0f;
    const ScreenVertex face[3] = {{0, 0, 0}, {4, 0, 4}, {0, 4, 0}};
    DrawDepthTriangle(face, m.Rows(), 8, 8);
    EXPECT_FLOAT_EQ(m[0][0], 0.0f);
    EXPECT_FLOAT_EQ(m[1][2], 2.0f);
    EXPECT_FLOAT_EQ(m[1][1], 10.0f);
}

} // namespace
