#include "GeometryFixture.h"

#include <cmath>
#include <set>
#include <tuple>

using geometry_tests::GeometryTest;
using geometry_tests::Painted;
using geometry_tests::PaintedWith;
using geometry_tests::Voxels;

namespace {

class Shapes : public GeometryTest {
protected:
    int Block(float c[3], float d[3], const float degrees[3], std::uint8_t gray, std::uint8_t low,
              std::uint8_t high) {
        const float radians[3] = {degrees[0] * kPi / 180, degrees[1] * kPi / 180,
                                  degrees[2] * kPi / 180};
        return doc.AddBlock(c[0], c[1], c[2], d[0], d[1], d[2], kLetters, radians, gray, low, high);
    }
    static constexpr float kPi = 3.14159265358979f;
    static constexpr char kLetters[3] = {'x', 'y', 'z'};
    static constexpr float kNoTurn[3] = {0, 0, 0};
};

constexpr float mm(double v) {
    return static_cast<float>(v / 1000.0);
}

using Voxel = std::tuple<int, int, int>;

std::set<Voxel> VoxelsOf(const CDornoDoc& d, std::uint8_t value) {
    std::set<Voxel> s;
    for (int z = 0; z < d.m_nz; ++z)
        for (int y = 0; y < d.m_ny; ++y)
            for (int x = 0; x < d.m_nx; ++x)
                if (d.m_pObject[z][y][x] == value) s.insert({x, y, z});
    return s;
}

} // namespace

TEST_F(Shapes, BlockPaintsItsVoxelsWhereTheTargetRangeAllows) {
    // Centre 1.02 mm, 1 mm wide: voxels 5 to 14 on each axis.
    float c[3] = {mm(1.02), mm(1.02), mm(1.02)}, d[3] = {mm(1), mm(1), mm(1)};
    Give(20, 20, 20, 255);
    EXPECT_EQ(Block(c, d, kNoTurn, 100, 0, 255), 1);
    const Painted p = PaintedWith(doc, 100);
    EXPECT_EQ(p.count, 1000);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.low[k], 5);
        EXPECT_EQ(p.high[k], 14);
    }
    EXPECT_EQ(doc.m_nUndoState, 1);
    EXPECT_EQ(doc.m_bObjectModified, 1);
    EXPECT_EQ(doc.m_bBusy, 0);
    EXPECT_EQ(ui.progressText.substr(0, 12), "Add block...");

    // Only vacuum: the material in x < 10 stays.
    Give(20, 20, 20, [](int x, int, int) { return static_cast<std::uint8_t>(x < 10 ? 50 : 255); });
    Block(c, d, kNoTurn, 100, 255, 255);
    EXPECT_EQ(PaintedWith(doc, 100).count, 500);
    EXPECT_EQ(PaintedWith(doc, 50).count, 10 * 20 * 20);
}

TEST_F(Shapes, BlockTurnedAboutZ) {
    // Angles 0, 0, 90 with (2, 1, 1) mm: 1 mm along x, 2 mm along y.
    float c[3] = {mm(2.02), mm(2.02), mm(2.02)}, d[3] = {mm(2), mm(1), mm(1)};
    const float turn[3] = {0, 0, 90};
    Give(40, 40, 40, 255);
    Block(c, d, turn, 100, 0, 255);
    const Painted p = PaintedWith(doc, 100);
    EXPECT_EQ(p.Span(0), 10);
    EXPECT_EQ(p.Span(1), 20);
    EXPECT_EQ(p.Span(2), 10);
    EXPECT_EQ(p.count, 2000);
}

TEST_F(Shapes, ShapesPastTheFacesAreClipped) {
    // A block about the corner covers voxels 0 to 4; one 100 m wide covers
    // the whole object, and one far away nothing.
    struct Case {
        float centre, size; // mm
        long painted;
    };
    for (const Case& k : {Case{0, 1, 5 * 5 * 5}, Case{1, 1e5f, 20 * 20 * 20}, Case{1e6f, 1, 0}}) {
        Give(20, 20, 20, 255);
        float c[3] = {mm(k.centre), mm(k.centre), mm(k.centre)};
        float d[3] = {mm(k.size), mm(k.size), mm(k.size)};
        EXPECT_EQ(Block(c, d, kNoTurn, 100, 0, 255), 1);
        EXPECT_EQ(PaintedWith(doc, 100).count, k.painted) << k.size;
    }
    EXPECT_EQ(PaintedWith(doc, 255).count, 8000);
}

TEST_F(Shapes, EllipsoidWithAZeroDimensionDoesNothing) {
    Give(20, 20, 20, 255);
    const float radians[3] = {0, 0, 0};
    EXPECT_EQ(
        doc.AddEllipsoid(mm(1), mm(1), mm(1), mm(1), 0, mm(1), kLetters, radians, 100, 0, 255), 0);
    EXPECT_EQ(doc.m_nUndoState, -1);
    EXPECT_EQ(doc.m_bObjectModified, 0);
    EXPECT_EQ(PaintedWith(doc, 255).count, 8000);

    // A sphere of radius 0.5 mm is symmetric about its centre voxel.
    EXPECT_EQ(
        doc.AddEllipsoid(mm(1), mm(1), mm(1), mm(1), mm(1), mm(1), kLetters, radians, 100, 0, 255),
        1);
    const Painted p = PaintedWith(doc, 100);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.low[k], 5);
        EXPECT_EQ(p.high[k], 15);
    }
    EXPECT_EQ(doc.m_pObject[10][10][10], 100);
    EXPECT_EQ(doc.m_pObject[5][5][5], 255);
}

TEST_F(Shapes, CylinderIsTheSameConeEitherWayAndAlongAnyAxis) {
    // From (1, 1, 2) mm with radius 0.5 to (1, 1, 0) with 0, and back.
    Give(20, 20, 25, 255);
    doc.AddCylinder(mm(1), mm(1), mm(2), mm(0.5), mm(1), mm(1), 0, 0, 100, 0, 255);
    const std::set<Voxel> down = VoxelsOf(doc, 100);
    Give(20, 20, 25, 255);
    doc.AddCylinder(mm(1), mm(1), 0, 0, mm(1), mm(1), mm(2), mm(0.5), 100, 0, 255);
    EXPECT_EQ(VoxelsOf(doc, 100), down);
    ASSERT_FALSE(down.empty());
    // It widens towards z = 2 mm.
    long low = 0, high = 0;
    for (const Voxel& v : down) (std::get<2>(v) < 10 ? low : high) += 1;
    EXPECT_LT(low, high);

    // A vertical cylinder and a horizontal one fill the same circular
    // sections: the voxels of one are those of the other with the axes
    // exchanged.
    Give(25, 20, 20, 255);
    doc.AddCylinder(mm(0.5), mm(1), mm(1), mm(0.5), mm(1.5), mm(1), mm(1), mm(0.5), 100, 0, 255);
    std::set<Voxel> alongX;
    for (const Voxel& v : VoxelsOf(doc, 100))
        alongX.insert({std::get<1>(v), std::get<2>(v), std::get<0>(v)});
    Give(20, 20, 25, 255);
    doc.AddCylinder(mm(1), mm(1), mm(0.5), mm(0.5), mm(1), mm(1), mm(1.5), mm(0.5), 100, 0, 255);
    const std::set<Voxel> alongZ = VoxelsOf(doc, 100);
    EXPECT_EQ(alongX, alongZ);
    // Ten full sections: the 1 mm axis is voxel 10, a radius of 0.5 mm
    // reaches 5.5 voxels from it, so each spans voxels 5 to 15.
    const Painted p = PaintedWith(doc, 100);
    EXPECT_EQ(p.low[0], 5);
    EXPECT_EQ(p.high[0], 15);
    EXPECT_EQ(p.low[1], 5);
    EXPECT_EQ(p.high[1], 15);
    EXPECT_EQ(p.low[2], 5);
    EXPECT_EQ(p.high[2], 14);
    EXPECT_NEAR(static_cast<double>(alongZ.size()), 10 * 3.14159 * 5.5 * 5.5, 40);

    // Coincident end points: the copy is taken, nothing is painted.
    Give(20, 20, 20, 255);
    EXPECT_EQ(doc.AddCylinder(mm(1), mm(1), mm(1), mm(1), mm(1), mm(1), mm(1), mm(1), 100, 0, 255),
              0);
    EXPECT_EQ(doc.m_nUndoState, 1);
    EXPECT_EQ(PaintedWith(doc, 100).count, 0);
}

TEST_F(Shapes, HugeShapesFinish) {
    // A radius far beyond the object fills it; a cone whose float steps
    // cannot advance paints what it reaches and ends.
    Give(10, 10, 10, 255);
    doc.AddCylinder(mm(0.5), mm(0.5), 0, 1e8f, mm(0.5), mm(0.5), mm(1.1), 1e8f, 100, 0, 255);
    EXPECT_EQ(PaintedWith(doc, 100).count, 1000);
    const float radians[3] = {0, 0, 0};
    EXPECT_EQ(doc.AddEllipsoid(1e9f, 0, 0, 4e9f, 4e9f, 4e9f, kLetters, radians, 7, 0, 255), 1);
    EXPECT_EQ(doc.m_bBusy, 0);
}
