#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 3 x 2 x 4 cell grid whose cell (x, y, z) holds material x + 3y + 6z
// (below 32), with some vacuum.
class FaceMaps : public testing::Test {
protected:
    void SetUp() override {
        doc.m_nI = 3;
        doc.m_nJ = 2;
        doc.m_nK = 4;
        map = Alloc3DByteArray(3, 2, 4);
        for (int z = 0; z < 4; ++z)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) map[z][y][x] = Cell(x, y, z);
    }
    void TearDown() override { Free3DByteArray(3, 2, 4, map); }
    static std::uint8_t Cell(int x, int y, int z) {
        return x == 1 && z == 2 ? 255 : std::uint8_t((x + 3 * y + 6 * z) % 32);
    }

    testing_support::FakeUi ui;
    CDornoDoc doc;
    VoxelVolume map = nullptr;
};

TEST_F(FaceMaps, MapsOfTheAbsorbingFacesHoldTheCellsNextToThem) {
    const int I = 3, J = 2, K = 4;
    for (int bits : {0, int(FaceMinX), int(FaceMaxX | FaceMinZ), int(FaceMinY | FaceMaxY), 63}) {
        doc.m_nInfiniteBCIndex = std::uint8_t(bits);
        ASSERT_EQ(doc.BuildFaceMaps(map), 1) << bits;
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(doc.m_pFaceMap[f] != nullptr, (bits >> f) & 1) << bits;
        for (float* work : doc.m_pFaceWork) EXPECT_EQ(work != nullptr, bits != 0) << bits;

        for (int f = 0; f < 6; ++f) {
            std::int16_t** face = doc.m_pFaceMap[f];
            if (!face) continue;
            const int rows = f < 4 ? K + 1 : J + 1;
            const int cols = f < 2 ? J + 1 : I + 1;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    int x = std::min(c, I - 1), y = std::min(c, J - 1), z = std::min(r, K - 1);
                    if (f < 2) x = f == 0 ? 0 : I - 1;
                    if (f == 2 || f == 3) y = f == 2 ? 0 : J - 1;
                    if (f >= 4) {
                        y = std::min(r, J - 1);
                        z = f == 4 ? 0 : K - 1;
                    }
                    EXPECT_EQ(face[r][c], Cell(x, y, z)) << "face " << f << " " << r << "," << c;
                }
        }
    }
    // The vacuum cell shows on the Min Y face at x = 1, z = 2.
    EXPECT_EQ(doc.m_pFaceMap[2][2][1], 255);
    // The work arrays span the largest face: x-z, (I + 1)(K + 1) = 20 nodes.
    for (float* work : doc.m_pFaceWork) {
        work[19] = 1.0f;
        EXPECT_EQ(work[0], 0.0f);
    }
    doc.FreeFaceMaps();
    for (int f = 0; f < 6; ++f) EXPECT_EQ(doc.m_pFaceMap[f], nullptr);
    for (float* work : doc.m_pFaceWork) EXPECT_EQ(work, nullptr);
}

TEST(FaceWork, LengthIsTheLargestFace) {
    struct Case {
        int I, J, K;
        std::int64_t length;
    };
    const Case cases[] = {
        {3, 2, 4, 20},    // face normal to y
        {1, 1, 1, 4},     // all equal
        {10, 2, 2, 33},   // x-y and x-z faces tie
        {2, 10, 10, 121}, // face normal to x
        {65535, 65535, 1, 65536LL * 65536LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDornoDoc::FaceWorkLength(c.I, c.J, c.K), c.length) << c.I << c.J << c.K;
}

} // namespace
