/*
 * Checks how a rectangle's corners or a disc's centre on a face of the object's box is turned into
 * sizes and offsets and back. The tests place a shape, ask which face it lies on and read the
 * numbers back. Coordinates are in metres, and the constant mm scales literals written in
 * millimetres. The two shapes count offsets in opposite directions: a rectangle's centre is the
 * axis midpoint minus the offset, a disc's is the midpoint plus it. A shape that fits no face is
 * "Advanced", for which the conversions leave their outputs alone.
 */
#include "dialogs/FaceGeometry.h"

#include "model/DornoDoc.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace dialogs;

// The 10 mm cube of 100^3 voxels of 0.1 mm, in metres.
ObjectExtents Cube() {
    CDornoDoc doc;
    test_models::MakeObject(doc, 100, 100, 100, 0);
    return ObjectExtentsOf(doc);
}

// Cube sets no resolution either, so the tolerance of an empty new document fits the cube's
// voxels: 0.9 x 0.1 mm = 0.09 mm.
double Tolerance() {
    CDornoDoc doc;
    return FaceTolerance(doc);
}

constexpr float mm = 1e-3f;

TEST(FaceGeometry, ExtentsAndToleranceFollowTheVoxels) {
    CDornoDoc doc;
    test_models::MakeObject(doc, 100, 50, 20, 0);
    doc.m_fResY = 127; // 0.2 mm along y
    // The resolution counts voxels per inch, so 127 gives 25.4 / 127 = 0.2 mm. Extents are counts
    // times voxel sizes: 50 x 0.2 mm = 10 mm along y, 20 x 0.1 mm = 2 mm along z.
    const ObjectExtents e = ObjectExtentsOf(doc);
    EXPECT_DOUBLE_EQ(e.L[0], 0.01);
    EXPECT_DOUBLE_EQ(e.L[1], 0.01);
    EXPECT_DOUBLE_EQ(e.L[2], 0.002);
    // The smallest voxel edge sets the tolerance, so the 0.2 mm along y does not widen it.
    EXPECT_FLOAT_EQ(FaceTolerance(doc), 0.09f * mm);
}

TEST(FaceGeometry, MinYExamplePlacesTheCornersAlongZAndX) {
    Corners c = {};
    // The centre is 5 - 1 = 4 mm along z and 5 - 0.5 = 4.5 mm along x, with half of H and half of
    // V to either side. P1 to P2 runs along V and P2 to P3 along H; recognition depends on this
    // order.
    CornersFromSizes(kFaceMinY, Cube(), 0.004, 0.002, 0.001, 0.0005, c);
    // H along z from 2 to 6 mm, V along x from 3.5 to 5.5 mm, on y = 0.
    const float expected[4][3] = {{3.5f, 0, 2}, {5.5f, 0, 2}, {5.5f, 0, 6}, {3.5f, 0, 6}};
    for (int p = 0; p < 4; ++p)
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(c[p][a], expected[p][a] * mm, 1e-9) << "P" << p + 1 << " axis " << a;
}

// Corners from sizes and offsets are recognised on their face and give the
// same sizes and offsets back.
TEST(FaceGeometry, EveryFaceRoundTripsSizesAndOffsets) {
    const ObjectExtents cube = Cube();
    struct Placement {
        double H, V, h, v;
    };
    // The negative h in the second row moves the centre up its axis to 5 + 2 = 7 mm. The third row
    // fills the whole face.
    const Placement placements[] = {
        {0.004, 0.002, 0.001, 0.0005},
        {0.003, 0.006, -0.002, 0.0015},
        {0.01, 0.01, 0, 0},
    };
    // Relies on the enumerators of the six faces running from kFaceMinX up to just before
    // kFaceAdvanced.
    for (int f = kFaceMinX; f < kFaceAdvanced; ++f) {
        const Face face = static_cast<Face>(f);
        for (const Placement& p : placements) {
            Corners c = {};
            CornersFromSizes(face, cube, p.H, p.V, p.h, p.v, c);
            EXPECT_STREQ(RecognizeFace(c, cube, Tolerance()), LocationOfFace(face));
            double H = 0, V = 0, h = 0, v = 0;
            SizesFromCorners(face, c, H, V);
            // The sizes are read first because the offsets call takes H and V as arguments.
            OffsetsFromCorners(face, c, cube, H, V, h, v);
            SCOPED_TRACE(LocationOfFace(face));
            // Back to within the corners' float precision.
            EXPECT_NEAR(H, p.H, 1e-9);
            EXPECT_NEAR(V, p.V, 1e-9);
            EXPECT_NEAR(h, p.h, 1e-9);
            EXPECT_NEAR(v, p.v, 1e-9);
        }
    }
}

TEST(FaceGeometry, OffsetsBelowATenThousandthOfTheAxisAreZero) {
    const ObjectExtents cube = Cube();
    Corners c = {};
    CornersFromSizes(kFaceMaxZ, cube, 0.004, 0.002, 0, 0, c);
    // The four corners move together, so the sizes stay and the offsets alone change: 0.9e-4 x 10
    // mm is 0.9 µm, below the limit of 1 µm.
    for (auto& p : c) {
        p[0] += static_cast<float>(0.9e-4 * cube.L[0]); // H axis x
        p[1] -= static_cast<float>(0.9e-4 * cube.L[1]); // V axis y
    }
    // h and v start at 1 so that the zeros expected below must come from the call.
    double H = 0, V = 0, h = 1, v = 1;
    SizesFromCorners(kFaceMaxZ, c, H, V);
    OffsetsFromCorners(kFaceMaxZ, c, cube, H, V, h, v);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(v, 0.0f);
    // The shift along x is now 1.1e-4 of the axis, past the limit. The corners moved up the axis,
    // so h turns negative.
    for (auto& p : c) p[0] += static_cast<float>(0.2e-4 * cube.L[0]);
    OffsetsFromCorners(kFaceMaxZ, c, cube, H, V, h, v);
    EXPECT_LT(h, 0.0f);
}

TEST(FaceGeometry, APointOnAFaceIsCloserThanNineTenthsOfAVoxel) {
    const ObjectExtents cube = Cube();
    const float t = static_cast<float>(Tolerance());
    struct Case {
        float offPlane; // of P3 from the Min Z plane
        float slant;    // P2 moved along x: the P1-P2 edge no longer runs along y
        const char* location;
    };
    // A distance of exactly t is already too far. Plane and edge direction are separate checks: a
    // slanted P2 keeps z = 0 and can fail on the direction alone.
    const Case cases[] = {
        {0, 0, "Min. Z"},         {0.99f * t, 0, "Min. Z"}, {t, 0, "Advanced"},
        {0, 0.99f * t, "Min. Z"}, {0, t, "Advanced"},       {0, 1 * mm, "Advanced"},
    };
    for (const Case& k : cases) {
        // The whole face: P1 and P2 lie at x = 0 exactly.
        Corners c = {};
        CornersFromSizes(kFaceMinZ, cube, cube.L[0], cube.L[1], 0, 0, c);
        c[2][2] = k.offPlane;
        c[1][0] += k.slant;
        EXPECT_STREQ(RecognizeFace(c, cube, t), k.location)
            << "off plane " << k.offPlane << ", slant " << k.slant;
    }
}

TEST(FaceGeometry, TheFirstFaceWhosePlaneHoldsTheCornersDecides) {
    const ObjectExtents cube = Cube();
    // Corners on the cube's edge x = 0, y = 0 lie on both the Min X and the
    // Min Y plane. In Min Y's corner order their edges run along its axes,
    // in Min X's they do not; Min X is tried first and decides.
    Corners c = {{0, 0, 0}, {0, 0, 0}, {0, 0, 4 * mm}, {0, 0, 4 * mm}};
    EXPECT_STREQ(RecognizeFace(c, cube, Tolerance()), "Advanced");
    // Corners off every plane.
    Corners inside = {{1 * mm, 1 * mm, 1 * mm},
                      {1 * mm, 2 * mm, 1 * mm},
                      {2 * mm, 2 * mm, 1 * mm},
                      {2 * mm, 1 * mm, 1 * mm}};
    // The nearest plane is 1 mm away, against a tolerance of 0.09 mm.
    EXPECT_STREQ(RecognizeFace(inside, cube, Tolerance()), "Advanced");
}

TEST(FaceGeometry, AdvancedOrAnUnknownTextLeavesEverythingAsItIs) {
    EXPECT_EQ(FaceOfLocation("Max. Y"), kFaceMaxY);
    EXPECT_EQ(FaceOfLocation("Advanced"), kFaceAdvanced);
    // Location texts are matched with their case.
    EXPECT_EQ(FaceOfLocation("max. y"), kFaceAdvanced);
    Corners c = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    CornersFromSizes(FaceOfLocation("Top"), Cube(), 1, 1, 0, 0, c);
    EXPECT_EQ(c[3][2], 12.0f);
    double H = 7, V = 8, h = 9, v = 10;
    SizesFromCorners(kFaceAdvanced, c, H, V);
    OffsetsFromCorners(kFaceAdvanced, c, Cube(), H, V, h, v);
    // 7 + 8 + 9 + 10 = 34 holds if none of the four was written.
    EXPECT_EQ(H + V + h + v, 34.0);
}

TEST(FaceGeometry, FullFaceSizesAreTheFaceAxes) {
    CDornoDoc doc;
    test_models::MakeObject(doc, 10, 20, 30, 0);
    const ObjectExtents e = ObjectExtentsOf(doc);
    // H is the axis after the face's normal and V the one after that, going round x, y, z. With an
    // object of 1 x 2 x 3 mm, Min Y therefore has H = z = 3 mm and V = x = 1 mm.
    const struct {
        Face face;
        double H, V;
    } cases[] = {{kFaceMaxX, 0.002, 0.003}, {kFaceMinY, 0.003, 0.001}, {kFaceMaxZ, 0.001, 0.002}};
    for (const auto& k : cases) {
        double H = 0, V = 0;
        FullFaceSizes(k.face, e, H, V);
        EXPECT_DOUBLE_EQ(H, k.H) << LocationOfFace(k.face);
        EXPECT_DOUBLE_EQ(V, k.V) << LocationOfFace(k.face);
    }
}

// Discs: the centre is the axis midpoint plus the offset (h 1 mm, v 2 mm).
TEST(FaceGeometry, EveryFacePlacesADiscByItsOffsetsAndReadsThemBack) {
    const ObjectExtents cube = Cube();
    // Normals point into the object. The shear direction runs along the H axis and is reversed on
    // the Max faces.
    const struct {
        Face face;
        float centre[3], normal[3], shear[3]; // centre in mm
    } cases[] = {
        {kFaceMinX, {0, 6, 7}, {1, 0, 0}, {0, 1, 0}},
        {kFaceMaxX, {10, 6, 7}, {-1, 0, 0}, {0, -1, 0}},
        {kFaceMinY, {7, 0, 6}, {0, 1, 0}, {0, 0, 1}},
        {kFaceMaxY, {7, 10, 6}, {0, -1, 0}, {0, 0, -1}},
        {kFaceMinZ, {6, 7, 0}, {0, 0, 1}, {1, 0, 0}},
        {kFaceMaxZ, {6, 7, 10}, {0, 0, -1}, {-1, 0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(LocationOfFace(k.face));
        float centre[3] = {}, normal[3] = {}, shear[3] = {};
        ASSERT_TRUE(PlaceDiscOnFace(k.face, cube, 1 * mm, 2 * mm, centre, normal, shear));
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(centre[a], k.centre[a] * mm, 1e-9);
            EXPECT_EQ(normal[a], k.normal[a]);
            EXPECT_EQ(shear[a], k.shear[a]);
        }
        EXPECT_STREQ(RecognizeDiscFace(centre, cube, Tolerance()), LocationOfFace(k.face));
        double h = 0, v = 0;
        DiscOffsetsFromCentre(k.face, centre, cube, h, v);
        EXPECT_NEAR(h, 1 * mm, 1e-9);
        EXPECT_NEAR(v, 2 * mm, 1e-9);
    }
    float centre[3] = {1, 2, 3}, normal[3] = {}, shear[3] = {};
    double h = 4, v = 5;
    EXPECT_FALSE(PlaceDiscOnFace(kFaceAdvanced, cube, 0, 0, centre, normal, shear));
    DiscOffsetsFromCentre(kFaceAdvanced, centre, cube, h, v);
    // The untouched centre z, h and v give 3 + 4 + 5.
    EXPECT_EQ(centre[2] + h + v, 12.0);
}

// Only the centre counts, within nine tenths of a voxel, strictly.
TEST(FaceGeometry, ADiscCentreOnAFaceIsCloserThanNineTenthsOfAVoxel) {
    const ObjectExtents cube = Cube();
    const float t = static_cast<float>(Tolerance());
    // In the third case x = t just misses Min X, and Min Y is found before Min Z although z = 0
    // lies on that plane too. The last centre is outside the object: distance counts on both sides
    // of a plane.
    const struct {
        float centre[3];
        const char* location;
    } cases[] = {
        {{0.99f * t, 5 * mm, 5 * mm}, "Min. X"},
        {{t, 5 * mm, 5 * mm}, "Advanced"},
        {{t, 0.5f * t, 0}, "Min. Y"},
        {{10 * mm - 0.99f * t, 10 * mm, 5 * mm}, "Max. X"},
        {{5 * mm, 5 * mm, 10 * mm + 0.5f * t}, "Max. Z"},
    };
    for (const auto& k : cases)
        EXPECT_STREQ(RecognizeDiscFace(k.centre, cube, t), k.location)
            << k.centre[0] << " " << k.centre[1] << " " << k.centre[2];
}

TEST(FaceGeometry, ADiscMirrorsOntoTheOppositeFaceWithReversedDirections) {
    const ObjectExtents cube = Cube();
    float centre[3] = {2 * mm, 3 * mm, 0}, normal[3] = {0, 0, 1}, shear[3] = {1, 0, 0};
    ASSERT_TRUE(MirrorDiscToOppositeFace(kFaceMinZ, cube, centre, normal, shear));
    EXPECT_FLOAT_EQ(centre[0], 2 * mm);
    EXPECT_FLOAT_EQ(centre[1], 3 * mm);
    EXPECT_FLOAT_EQ(centre[2], 10 * mm);
    EXPECT_EQ(normal[2], -1.0f);
    EXPECT_EQ(shear[0], -1.0f);
    float moved[3] = {7 * mm, 1 * mm, 4 * mm};
    // The coordinate is mirrored, not snapped to the face: y = 1 mm becomes 10 - 1 = 9 mm.
    ASSERT_TRUE(MirrorDiscToOppositeFace(kFaceMaxY, cube, moved, normal, shear));
    EXPECT_FLOAT_EQ(moved[1], 9 * mm);
    EXPECT_FALSE(MirrorDiscToOppositeFace(kFaceAdvanced, cube, moved, normal, shear));
    EXPECT_FLOAT_EQ(moved[1], 9 * mm);
}

} // namespace
