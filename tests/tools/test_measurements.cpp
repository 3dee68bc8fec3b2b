/*
 * Checks the document's bone measurements on small objects whose results can be worked out by
 * hand: line measurements through blocks and cylinders, simulated BMD, volume fractions written to
 * a text file, and X-ray images. Each test builds an object from bone and gap values, measures it
 * with a grey window and compares the outcome with voxel counts times the voxel edge. Line
 * measurements along z also replace the display image with a thickness map in voxels. Refused
 * calls return 0 and leave their reason in the document's message.
 */
#include "model/DornoDoc.h"
#include "tools/LineMeasurement.h"

#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using test_models::GiveObject;
using test_models::kVoxelEdge;
using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

// Bone lies inside the usual window of 1 to 255 and gap outside it. A lower limit of 200 shuts out
// both, which the tests use for objects without bone.
constexpr std::uint8_t kBone = 128, kGap = 0;
const float e = kVoxelEdge; // 0.1 mm at 254 dpi

class Measurements : public testing::Test {
protected:
    // Measures the whole object along axis 1, 2 or 3 for x, y or z. It uses EXPECT because ASSERT
    // returns without a value and cannot stand in a function that returns a result.
    LineMeasurement Block(int direction, float regionWidth = 0, std::uint8_t low = 1) {
        LineMeasurement r;
        EXPECT_EQ(doc.MeasureBlockVolume(direction, low, 255, regionWidth, r), 1)
            << doc.m_strMessage;
        return r;
    }

    // Declared before the document, so it exists first and is destroyed last.
    FakeUi ui;
    CDornoDoc doc;
};

TEST_F(Measurements, PlateAlongZ) {
    // Bone fills z = 10 to 21, which is 12 of 40 voxels and a fraction of 0.3.
    GiveObject(doc, 4, 3, 40, [](int, int, int z) { return z >= 10 && z < 22 ? kBone : kGap; });
    const LineMeasurement r = Block(3);
    EXPECT_FLOAT_EQ(r.VolumeFraction(), 0.3f);
    EXPECT_FLOAT_EQ(r.thicknessMean, 12 * e);
    EXPECT_FLOAT_EQ(r.thicknessSd, 0);
    EXPECT_FLOAT_EQ(r.regionalMean, r.thicknessMean); // region width 0: the line itself
    EXPECT_FLOAT_EQ(r.regionalSd, 0);
    EXPECT_FLOAT_EQ(r.extent, 12 * e);
    // Only changes between the first and the last bone voxel count. A solid plate has none, and
    // the intercept length is then set to 0 instead of being divided by zero.
    EXPECT_FLOAT_EQ(r.interfaceMean, 0);
    EXPECT_FLOAT_EQ(r.meanInterceptLength, 0);
    EXPECT_FLOAT_EQ(r.totalVolume, 4 * 3 * 40 * e * e * e);
    // The regional thickness map replaces the display image: nx x ny of 12.
    ASSERT_NE(doc.m_pDisplayImage, nullptr);
    ASSERT_EQ(doc.m_nImageCols, 4);
    ASSERT_EQ(doc.m_nImageRows, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(doc.m_pDisplayImage[y][x], 12);
}

TEST_F(Measurements, RegionsReachingOutsideTheObjectAddNothing) {
    // The object is a single line, so eight of the nine positions in the region lie outside it.
    // They add no thickness but still count in the divisor, which gives 12 / 9 voxels.
    GiveObject(doc, 1, 1, 20, [](int, int, int z) { return z < 12 ? kBone : kGap; });
    // 0.3 mm at 254 dpi: a half-width of one position, a 3 x 3 region.
    const LineMeasurement r = Block(3, 0.3e-3f);
    EXPECT_FLOAT_EQ(r.regionalMean, 12 * e / 9);
    EXPECT_EQ(doc.m_pDisplayImage[0][0], 1); // the integer part of 12 / 9
}

TEST_F(Measurements, FourPlatesGiveSixInterfacesPerLineAndNoneAcross) {
    GiveObject(doc, 3, 2, 34, [](int, int, int z) {
        // The plates start at k = 0, 8, 16 and 24 and the last ends at k = 26, so the extent is 27
        // voxels: 12 of bone and 15 of gap.
        const int k = z - 4; // plates 3 thick with gaps of 5, from z = 4
        return k >= 0 && k < 27 && k % 8 < 3 ? kBone : kGap;
    });
    const LineMeasurement z = Block(3);
    // Three gaps with two faces each make 6; the outer faces of the first and last plate are not
    // counted. The intercept length is 27 / 6 = 4.5 voxels.
    EXPECT_FLOAT_EQ(z.interfaceMean, 6);
    EXPECT_FLOAT_EQ(z.interfaceSd, 0);
    EXPECT_FLOAT_EQ(z.meanInterceptLength, 4.5f * e);
    EXPECT_FLOAT_EQ(z.extent, 27 * e);
    EXPECT_FLOAT_EQ(z.thicknessMean, 12 * e);
    // Along x a line stays within one plate or one gap, so it meets no change.
    const LineMeasurement x = Block(1);
    EXPECT_FLOAT_EQ(x.interfaceMean, 0);
    EXPECT_FLOAT_EQ(x.meanInterceptLength, 0);
}

TEST_F(Measurements, CheckerboardOfFourVoxelCubesAlongEveryAxis) {
    GiveObject(doc, 16, 16, 16,
               [](int x, int y, int z) { return (x / 4 + y / 4 + z / 4) % 2 ? kBone : kGap; });
    for (int direction : {1, 2, 3}) {
        const LineMeasurement r = Block(direction);
        EXPECT_FLOAT_EQ(r.meanInterceptLength, 4 * e) << direction;
        EXPECT_FLOAT_EQ(r.interfaceMean, 4) << direction;
        EXPECT_FLOAT_EQ(r.VolumeFraction(), 0.5f) << direction;
        // A line along an axis crosses two bone cubes and two gap cubes, so it holds 8 bone voxels
        // of 16 and the thickness does not vary.
        EXPECT_FLOAT_EQ(r.thicknessSd, 0) << direction;
    }
}

TEST_F(Measurements, LinesWithAndWithoutBone) {
    // Bone at 2 and 6 with a gap between: the loop over the extent changes twice.
    GiveObject(doc, 1, 1, 9, [](int, int, int z) { return z == 2 || z == 6 ? kBone : kGap; });
    const LineMeasurement r = Block(3);
    EXPECT_FLOAT_EQ(r.interfaceMean, 2);
    // The extent counts both ends: 2 to 6 is 5 voxels, and 5 / 2 changes gives 2.5.
    EXPECT_FLOAT_EQ(r.extent, 5 * e);
    EXPECT_FLOAT_EQ(r.meanInterceptLength, 2.5f * e);
    // With no bone the results fall to 0, while the total volume still covers the 9 voxels of the
    // object.
    const LineMeasurement none = Block(3, 0, 200); // no voxel in the window
    EXPECT_FLOAT_EQ(none.interfaceMean, 0);
    EXPECT_FLOAT_EQ(none.extent, 0);
    EXPECT_FLOAT_EQ(none.meanInterceptLength, 0);
    EXPECT_FLOAT_EQ(none.boneVolume, 0);
    EXPECT_FLOAT_EQ(none.totalVolume, 9 * e * e * e);
}

TEST_F(Measurements, CylinderAxisRangeAndDisc) {
    GiveObject(doc, 20, 7, 7, [](int x, int, int) { return x >= 5 && x < 15 ? kBone : kGap; });
    LineMeasurement r;
    // Along x within 1 % in y and z; the disc of one voxel edge holds the
    // centre line and its four neighbours.
    ASSERT_EQ(doc.MeasureCylinderVolume(19 * e, 3 * e, 3 * e, 0, 3.1f * e, 3 * e, e, 1, 255, 0, r),
              1)
        << doc.m_strMessage;
    EXPECT_FLOAT_EQ(r.thicknessMean, 10 * e);
    // Five lines of 20 voxels, with both end positions counted.
    EXPECT_FLOAT_EQ(r.totalVolume, 5 * 20 * e * e * e);
    EXPECT_EQ(doc.m_pDisplayImage, nullptr); // only along z is the display changed

    // A range from x = 2 to 7 (the start's index rounds up from 6.5).
    ASSERT_EQ(
        doc.MeasureCylinderVolume(2 * e, 3 * e, 3 * e, 6.5f * e, 3 * e, 3 * e, 0, 1, 255, 0, r), 1);
    EXPECT_FLOAT_EQ(r.thicknessMean, 3 * e);
    EXPECT_FLOAT_EQ(r.totalVolume, 6 * e * e * e);

    struct Refusal {
        float s[3], t[3];
        const char* message;
    };
    // In order: a diagonal, two equal ends that give no direction, a range past the end in x, and
    // an axis beside the object in y.
    const Refusal refusals[] = {
        {{0, 0, 0}, {10 * e, 10 * e, 0}, "The cylinder must in x, y or z direction."},
        {{3 * e, 3 * e, 3 * e}, {3 * e, 3 * e, 3 * e}, "The cylinder must in x, y or z direction."},
        {{30 * e, 3 * e, 3 * e}, {40 * e, 3 * e, 3 * e}, "No test line lies inside the object."},
        {{0, 30 * e, 3 * e}, {10 * e, 30 * e, 3 * e}, "No test line lies inside the object."},
    };
    for (const Refusal& c : refusals) {
        EXPECT_EQ(doc.MeasureCylinderVolume(c.s[0], c.s[1], c.s[2], c.t[0], c.t[1], c.t[2], e, 1,
                                            255, 0, r),
                  0);
        EXPECT_EQ(doc.m_strMessage, c.message);
    }
}

TEST_F(Measurements, CylinderAlongZMapsOnlyItsDisc) {
    GiveObject(doc, 5, 5, 4, [](int, int, int) { return kBone; });
    LineMeasurement r;
    ASSERT_EQ(doc.MeasureCylinderVolume(2 * e, 2 * e, 0, 2 * e, 2 * e, 3 * e, e, 1, 255, 0, r), 1);
    ASSERT_NE(doc.m_pDisplayImage, nullptr);
    EXPECT_EQ(doc.m_pDisplayImage[2][2], 4);
    EXPECT_EQ(doc.m_pDisplayImage[1][2], 4);
    // This diagonal neighbour is 1.41 voxels from the centre and so outside the radius of 1.
    // Positions outside the disc read 0 in the map, while the five inside show the full 4 voxels.
    EXPECT_EQ(doc.m_pDisplayImage[1][1], 0);
    EXPECT_EQ(doc.m_pDisplayImage[0][0], 0);
}

TEST_F(Measurements, NoObjectOrBadDirectionIsRefused) {
    LineMeasurement r;
    float v, a, m, s;
    EXPECT_EQ(doc.MeasureBlockVolume(3, 1, 255, 0, r), 0);
    EXPECT_EQ(doc.m_strMessage, "There is no 3D object.");
    EXPECT_EQ(doc.MeasureCylinderVolume(0, 0, 0, 0, 0, 1, 1, 1, 255, 0, r), 0);
    EXPECT_EQ(doc.m_strMessage, "There is no 3D object.");
    EXPECT_EQ(doc.MeasureSimBmd(3, 1, 255, v, a, m, s), 0);
    EXPECT_EQ(doc.m_strMessage, "There is no 3D object.");
    test_models::MakeObject(doc, 2, 2, 2, kBone);
    // The values just below and just above the valid range of 1 to 3. The object exists by now, so
    // the refusal is about the direction.
    for (int direction : {0, 4}) {
        EXPECT_EQ(doc.MeasureBlockVolume(direction, 1, 255, 0, r), 0);
        EXPECT_EQ(doc.m_strMessage, "The block must in x, y or z direction.");
        EXPECT_EQ(doc.MeasureSimBmd(direction, 1, 255, v, a, m, s), 0);
        EXPECT_EQ(doc.m_strMessage, "The block must in x, y or z direction.");
    }
}

TEST_F(Measurements, SimBmdOfABlock) {
    GiveObject(doc, 14, 24, 9, [](int x, int y, int z) {
        return x >= 2 && x < 12 && y >= 2 && y < 22 && z >= 2 && z < 7 ? kBone : kGap;
    });
    // Started at -1, so that the zeros expected from the second call must really have been
    // written.
    float volume = -1, area = -1, mean = -1, sd = -1;
    ASSERT_EQ(doc.MeasureSimBmd(3, 1, 255, volume, area, mean, sd), 1);
    // The block is 10 x 20 x 5 voxels, and seen along z it covers 10 x 20.
    EXPECT_FLOAT_EQ(volume, 1000 * e * e * e);
    EXPECT_FLOAT_EQ(area, 200 * e * e);
    // The mean covers only the 200 columns that hold bone. Over all 14 x 24 = 336 columns it would
    // be 1000 / 336, about 3 voxels, and the deviation would not be 0.
    EXPECT_FLOAT_EQ(mean, 5 * e);
    EXPECT_FLOAT_EQ(sd, 0);
    ASSERT_EQ(doc.MeasureSimBmd(1, 200, 255, volume, area, mean, sd), 1);
    EXPECT_EQ((std::vector<float>{volume, area, mean, sd}), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(Measurements, VolumeFractionLeavesOutTheFirstSliceAndRow) {
    TempDir dir;
    const std::string path = dir.File("vf.txt");
    test_models::MakeObject(doc, 100, 100, 100, kBone);
    doc.m_strObjectFileName = "bone.wid";
    doc.MeasureVolumeFraction(path);
    std::istringstream text(ReadFileBytes(path));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "");
    std::getline(text, line);
    EXPECT_EQ(line, "Model name = bone.wid");
    std::getline(text, line);
    // One slice and one row are left out, so 99 x 99 x 100 = 980100 voxels remain. A full sub-cube
    // has an edge of 49, hence 117649 below.
    EXPECT_EQ(line, "(x, y, z) Total, bone = 980100, area = 980100, ratio = 1.000000");
    std::getline(text, line);
    EXPECT_EQ(line, "(0,0,0), bone = 117649, area = 117649, ratio = 1.000000");

    // 150 voxels along x: the last three are beyond the sub-cubes and count
    // in the totals only. The lines are appended.
    test_models::MakeObject(doc, 150, 2, 2, 0);
    doc.MeasureVolumeFraction(path);
    const std::string all = ReadFileBytes(path);
    // One slice and one row of 150 voxels are left. Three sub-cubes of 49 take 147 of them. The
    // text stops at the ratio of (1,0,0)'s neighbour in y, where the area is 0 and the quotient
    // has no defined value to compare.
    EXPECT_NE(all.find("(x, y, z) Total, bone = 0, area = 150, ratio = 0.000000\n"
                       "(0,0,0), bone = 0, area = 49, ratio = 0.000000\n"
                       "(1,0,0), bone = 0, area = 49, ratio = 0.000000\n"
                       "(2,0,0), bone = 0, area = 49, ratio = 0.000000\n"
                       "(0,1,0), bone = 0, area = 0, ratio = "),
              std::string::npos);
    // The first and last places differ, so the name occurs at least twice and the second run did
    // not overwrite the first.
    EXPECT_NE(all.find("Model name = bone.wid"), all.rfind("Model name = bone.wid"));
}

TEST_F(Measurements, XrayCountsCarryTheirRemainderAndSaturate) {
    GiveObject(doc, 3, 2, 10, [](int, int, int) { return kBone; });
    ASSERT_EQ(doc.CreateXrayImage(3, 0, 0, 1, 255, 1), 1);
    ASSERT_EQ(doc.m_nImageCols, 3);
    ASSERT_EQ(doc.m_nImageRows, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(doc.m_pDisplayImage[y][x], 10);
    ASSERT_EQ(doc.CreateXrayImage(3, 5, 5, 1, 255, 3), 1); // start = end: the whole axis
    // A reference to the pointer member itself, so it follows the document when a later call
    // replaces the image.
    const auto& p = doc.m_pDisplayImage;
    // Ten bone voxels divided by 3 give 3 with 1 left over. The next pixel has 11 and gives 3 with
    // 2 left, the third has 12 and gives 4 with none, and the second row repeats this.
    EXPECT_EQ((std::vector<int>{p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2]}),
              (std::vector<int>{3, 3, 4, 3, 3, 4}));
    ASSERT_EQ(doc.CreateXrayImage(3, 2, 40, 1, 255, 1), 1); // the end is cut to the object
    // Slices 2 to 9 remain after the cut, so 8 are counted.
    EXPECT_EQ(p[1][2], 8);
    ASSERT_EQ(doc.CreateXrayImage(3, 0, 0, 200, 255, 1), 1); // nothing in the window
    EXPECT_EQ(p[0][0], 0);

    // The layouts of slices across x and y, with their resolutions.
    doc.m_fResX = 100;
    doc.m_fResY = 200;
    doc.m_fResZ = 300;
    struct Layout {
        int orientation, columns, rows;
        float resColumns, resRows;
    };
    // Across x the image has y as columns and z as rows, across y it has z and x, and across z it
    // has x and y. Each resolution follows its axis; three different values reveal a mix-up.
    for (const Layout& l :
         {Layout{1, 2, 10, 200, 300}, Layout{2, 10, 3, 300, 100}, Layout{3, 3, 2, 100, 200}}) {
        ASSERT_EQ(doc.CreateXrayImage(l.orientation, 0, 0, 1, 255, 1), 1);
        EXPECT_EQ(doc.m_nImageCols, l.columns) << l.orientation;
        EXPECT_EQ(doc.m_nImageRows, l.rows) << l.orientation;
        EXPECT_FLOAT_EQ(doc.m_fImageResX, l.resColumns);
        EXPECT_FLOAT_EQ(doc.m_fImageResY, l.resRows);
    }
    EXPECT_EQ(doc.m_pDisplayImage[1][2], 10);
    // The call still returns 1, so the result does not tell the caller that the image was left as
    // it was.
    EXPECT_EQ(doc.CreateXrayImage(4, 0, 0, 1, 255, 1), 1); // no such axis: nothing changes
    EXPECT_EQ(doc.m_nImageCols, 3);

    GiveObject(doc, 1, 1, 300, [](int, int, int) { return kBone; });
    ASSERT_EQ(doc.CreateXrayImage(3, 0, 0, 1, 255, 1), 1);
    // 300 bone voxels do not fit in a byte. The pixel stops at 255, where a plain cast would wrap
    // to 44 and show thick bone as thin.
    EXPECT_EQ(doc.m_pDisplayImage[0][0], 255);
}

} // namespace
