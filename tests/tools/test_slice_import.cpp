/*
 * Covers the import of numbered image files as slices of a voxel object, from the naming rules to
 * the finished voxels. A sample name with a first and last number yields the file names, two-byte
 * samples pass through a gray window, and an image fills as many z slices as the thickness says.
 * CreateObjectFromSlices also serves as a preview, which returns the sample range of one image
 * without building an object. The tests compare voxels and the messages caught by FakeUi.
 */
#include "model/DornoDoc.h"
#include "tools/SliceSeries.h"

#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"
#include "tools/DicomBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::FakeUi;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

const std::string kFixtures = KELVANE_FIXTURES;
// Expected for two refusals: a first number above the last, and a sample name too short for the
// digits needed.
const char* const kRangeNote =
    "File name must end with a number that is within the Slices Range below.";

TEST(SliceNames, KindsDigitsAndFileNames) {
    EXPECT_EQ(SliceKindOf("a/SCAN001.PCX"), SliceKind::Pcx);
    EXPECT_EQ(SliceKindOf("scan_005.DcM"), SliceKind::Dicom);
    EXPECT_EQ(SliceKindOf("scan_005.raw"), SliceKind::Raw);
    EXPECT_EQ(SliceKindOf("img.pcx2"), SliceKind::Raw);
    for (auto [n, d] : std::vector<std::pair<unsigned, int>>{{0, 1}, {9, 1}, {10, 2}, {120, 3}})
        EXPECT_EQ(DigitCount(n), d) << n;

    struct Case {
        const char* sample;
        unsigned first, last, n;
        const char* name;
    };
    // The width D is the digit count of the last number. The D characters before the
    // four-character extension are replaced and those in front stay: for scan_0005.dcm and 120, D
    // is 3, so scan_0 is kept and 120 follows. With first equal to last the sample is used as it
    // stands, so only.raw needs no number.
    const Case cases[] = {
        {"scan_005.dcm", 5, 120, 5, "scan_005.dcm"},
        {"scan_005.dcm", 5, 120, 120, "scan_120.dcm"},
        {"scan_005.dcm", 5, 120, 17, "scan_017.dcm"},
        {"scan_0005.dcm", 5, 120, 120, "scan_0120.dcm"},
        {"d/SCAN001.PCX", 1, 9, 7, "d/SCAN007.PCX"},
        {"only.raw", 4, 4, 4, "only.raw"},
        {"005.dcm", 1, 100, 42, "042.dcm"},
    };
    for (const Case& c : cases) {
        const int d = DigitCount(c.last);
        ASSERT_TRUE(SliceNameFits(c.sample, d, c.first, c.last)) << c.sample;
        EXPECT_EQ(SliceFileName(c.sample, d, c.first, c.last, c.n), c.name);
    }
    EXPECT_FALSE(SliceNameFits("05.dcm", 3, 1, 100)); // shorter than D + 4
    EXPECT_FALSE(SliceNameFits("a.dc", 1, 1, 1));     // no extension
    EXPECT_TRUE(SliceNameFits("a.dcm", 3, 1, 1));     // the sample alone
}

TEST(SliceWindow, SixteenBitSamplesMapIntoTheWindow) {
    struct Case {
        unsigned v, low, high;
        int gray;
    };
    // Gray is the position in the window times 255, cut to a whole number: 500 * 255 / 1000 =
    // 127.5 gives 127. Samples outside give 0 on both sides, so 1101 is 0 though 1100 is 255. An
    // empty or reversed window gives 0 as well.
    const Case cases[] = {{100, 100, 1100, 0},  {600, 100, 1100, 127}, {1100, 100, 1100, 255},
                          {1101, 100, 1100, 0}, {50, 100, 1100, 0},    {65535, 0, 65535, 255},
                          {500, 500, 500, 0},   {7, 9, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MapSample16(c.v, c.low, c.high), c.gray)
            << c.v << " in " << c.low << ".." << c.high;
}

// Build and Preview call the same CreateObjectFromSlices and differ in the flag after bigEndian.
// Build takes the digit count from the last number and keeps its window to itself; Preview passes
// zeros for digits, numbers and thickness and hands the range back through low and high.
class SliceImport : public testing::Test {
protected:
    // Builds a series; preview and thickness as the dialog's two uses give them.
    int Build(const std::string& sample, unsigned first, unsigned last, int thickness, int width,
              int height, unsigned low = 0, unsigned high = 65535, int bytesPerPixel = 1,
              unsigned header = 0, int bigEndian = 0) {
        return doc.CreateObjectFromSlices(sample, DigitCount(last), first, last, thickness,
                                          bigEndian, 0, low, high, width, height, header,
                                          bytesPerPixel);
    }
    int Preview(const std::string& path, unsigned& low, unsigned& high, int width, int height,
                int bytesPerPixel, unsigned header = 0, int bigEndian = 0) {
        return doc.CreateObjectFromSlices(path, 0, 0, 0, 0, bigEndian, 1, low, high, width, height,
                                          header, bytesPerPixel);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& m : ui.messages) t.push_back(m.text);
        return t;
    }

    FakeUi ui;
    TempDir dir;
    CDornoDoc doc;
};

TEST_F(SliceImport, RawSeriesFillsThicknessSlicesPerFileWithDDigitNames) {
    for (const char* base : {"scan_", "scan_0"}) {
        SCOPED_TRACE(base);
        // Both series need three digits for 120. The second has names such as scan_00005.raw,
        // whose leading scan_00 must be carried over unchanged.
        const int digits = std::string(base) == "scan_" ? 3 : 4;
        for (unsigned n = 5; n <= 120; ++n) {
            std::string number = std::to_string(n);
            number.insert(0, digits - number.size(), '0');
            WriteFileBytes(dir.File(base + number + ".raw"), std::string(6, char(n)));
        }
        ASSERT_EQ(Build(dir.File(std::string(base) + (digits == 3 ? "005" : "0005") + ".raw"), 5,
                        120, 2, 3, 2),
                  1);
        // 116 files times a thickness of 2 make 232 slices.
        ASSERT_EQ(doc.m_nz, 232);
        EXPECT_EQ(doc.m_nx, 3);
        EXPECT_EQ(doc.m_ny, 2);
        EXPECT_EQ(doc.m_pObject[0][1][2], 5);
        EXPECT_EQ(doc.m_pObject[1][0][0], 5);
        EXPECT_EQ(doc.m_pObject[2][0][0], 6);
        EXPECT_EQ(doc.m_pObject[231][1][2], 120);
        EXPECT_FLOAT_EQ(doc.m_fResZ, 254.0f);
        EXPECT_EQ(doc.m_strObjectFileName, "None");
        EXPECT_EQ(doc.m_bObjectModified, 1);
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(SliceImport, FirstEqualToLastReadsTheSampleOnly) {
    WriteFileBytes(dir.File("one_007.raw"), std::string(4, char(9)));
    // The range 3 to 3 does not match the 007 in the name, which does not matter because no name
    // is built for a single file.
    ASSERT_EQ(Build(dir.File("one_007.raw"), 3, 3, 4, 2, 2), 1);
    EXPECT_EQ(doc.m_nz, 4);
    EXPECT_EQ(doc.m_pObject[3][1][1], 9);
}

TEST_F(SliceImport, MissingAndShortFilesCountAsFailedAndStayVacuum) {
    WriteFileBytes(dir.File("s_1.raw"), std::string(4, char(10)));
    WriteFileBytes(dir.File("s_3.raw"), std::string(3, char(30))); // one byte short
    WriteFileBytes(dir.File("s_4.raw"), std::string(4, char(40)));
    // s_2.raw does not exist and s_3.raw is too short, so one message counts two and the import
    // still succeeds. A failed file keeps its place: s_4.raw lands in slice 3, not slice 1.
    ASSERT_EQ(Build(dir.File("s_1.raw"), 1, 4, 1, 2, 2), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"There are 2 image files that cannot be loaded."});
    EXPECT_EQ(doc.m_pObject[0][0][0], 10);
    EXPECT_EQ(doc.m_pObject[3][1][1], 40);
}

TEST_F(SliceImport, DicomSeriesTakesEachFilesOffsetAndOwnSize) {
    using namespace dicom_bytes;
    // 2 x 2 images; the third is 3 wide and 1 high: its overlap enters the
    // object and the rest of its slice stays vacuum.
    WriteFileBytes(dir.File("d_1.dcm"),
                   Element(0x0010, 0x0010, "Doe^J ") + Image16(2, 2, {100, 600, 1100, 1101}));
    // This file lacks the extra element in front, so its pixel data starts elsewhere and the
    // sample's offset would not fit it.
    WriteFileBytes(dir.File("d_2.dcm"), Image16(2, 2, {600, 600, 600, 600}));
    WriteFileBytes(dir.File("d_3.dcm"), Image16(3, 1, {1100, 100, 600}));
    ASSERT_EQ(Build(dir.File("d_1.dcm"), 1, 3, 1, 2, 2, 100, 1100, 2), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Image size mismatched for file '" +
                                                dir.File("d_3.dcm") + "'."});
    const auto& o = doc.m_pObject;
    EXPECT_EQ((std::vector<int>{o[0][0][0], o[0][0][1], o[0][1][0], o[0][1][1]}),
              (std::vector<int>{0, 127, 255, 0}));
    EXPECT_EQ(o[1][1][1], 127);
    // Only 1100 and 100 fall inside the 2 x 2 slice; the third sample is dropped. The 0 that comes
    // from 100 shows that the image was loaded, since vacuum is 255 just like the mapped 1100.
    EXPECT_EQ((std::vector<int>{o[2][0][0], o[2][0][1], o[2][1][0], o[2][1][1]}),
              (std::vector<int>{255, 0, 255, 255}));
}

TEST_F(SliceImport, UnreadableDicomHeaderIsReportedAndCounted) {
    using namespace dicom_bytes;
    WriteFileBytes(dir.File("u_1.dcm"), Image16(1, 1, {1100}));
    // u_2.dcm is never written. Unlike a missing raw file, it gets a message of its own before the
    // total.
    ASSERT_EQ(Build(dir.File("u_1.dcm"), 1, 2, 1, 1, 1, 100, 1100, 2), 1);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Unable to load file '" + dir.File("u_2.dcm") + "'.",
                                        "There are 1 image files that cannot be loaded."}));
    EXPECT_EQ(doc.m_pObject[0][0][0], 255);
}

TEST_F(SliceImport, PreviewReturnsTheSampleRangeInEitherByteOrder) {
    WriteFileBytes(dir.File("p.raw"), std::string("\x01\x02", 2));
    // The bytes 01 02 read as 0x0102 = 258 with the high byte first and as 0x0201 = 513 the other
    // way. A single pixel makes the smallest and largest value equal.
    for (auto [big, value] : std::vector<std::pair<int, unsigned>>{{1, 258}, {0, 513}}) {
        unsigned low = 0, high = 65535;
        ASSERT_EQ(Preview(dir.File("p.raw"), low, high, 1, 1, 2, 0, big), 1);
        EXPECT_EQ(low, value);
        EXPECT_EQ(high, value);
    }
    EXPECT_EQ(doc.m_pObject, nullptr); // a preview builds no object
}

TEST_F(SliceImport, PreviewOfAPydicomFileFindsItsPixelData) {
    for (const char* name : {"plain.dcm", "meta.dcm"}) {
        unsigned low = 0, high = 65535;
        ASSERT_EQ(Preview(kFixtures + "/dicom/" + name, low, high, 8, 6, 2), 1);
        EXPECT_EQ(low, 1000u);
        EXPECT_EQ(high, 1000u + 5 * 100 + 7 * 7);
        ASSERT_NE(doc.m_pDisplayImage, nullptr);
        EXPECT_EQ(doc.m_nImageCols, 8);
        EXPECT_EQ(doc.m_nImageRows, 6);
        // The display uses the window passed in, 0 to 65535, not the range returned in low and
        // high: 1549 * 255 / 65535 gives 6.
        EXPECT_EQ(doc.m_pDisplayImage[5][7], MapSample16(1549, 0, 65535));
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SliceImport, PcxSeriesTakesTheSamplesSizeAndKeepsItsExtension) {
    // SCAN001.PCX (8-bit, 4 x 3), SCAN002.PCX (1-bit), SCAN003.PCX (8-bit, 6 x 2).
    ASSERT_EQ(Build(kFixtures + "/pcx/SCAN001.PCX", 1, 3, 1, 99, 99), 1);
    // The 99 x 99 passed to Build has no effect on PCX files; the sample's own 4 x 3 counts.
    ASSERT_EQ(doc.m_nx, 4);
    ASSERT_EQ(doc.m_ny, 3);
    ASSERT_EQ(doc.m_nz, 3);
    const auto& o = doc.m_pObject;
    EXPECT_EQ(o[0][2][3], 100 + 20 + 3);
    EXPECT_EQ((std::vector<int>{o[1][0][0], o[1][0][1], o[1][1][1]}),
              (std::vector<int>{255, 0, 255}));
    EXPECT_EQ(o[2][1][3], 50 + 10 + 3); // the overlap of the larger image
    EXPECT_EQ(o[2][2][0], 255);         // beyond its two rows: vacuum
    // Unlike DICOM, a PCX image of another size is fitted in without a message.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SliceImport, RefusalsComeBeforeTheObjectIsTouched) {
    test_models::MakeObject(doc, 3, 3, 3, 7);
    WriteFileBytes(dir.File("r_05.raw"), std::string(4, char(1)));
    struct Case {
        std::string sample;
        unsigned first, last;
        std::string message;
    };
    // 5.raw is refused because 10 needs two digits and so a name of at least six characters.
    // r_05.raw exists and is long enough, which leaves the reversed range 9 to 5 as the reason.
    const Case cases[] = {
        {"", 1, 2, "Error: No file name."},
        {"a.dc", 1, 2, "Unable to load file: 'a.dc'.\n\nNote: File name must have an extension"},
        {dir.File("r_05.raw"), 9, 5, kRangeNote},
        {"5.raw", 1, 10, kRangeNote},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        EXPECT_EQ(Build(c.sample, c.first, c.last, 1, 2, 2), 0) << c.sample;
        EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
        ASSERT_NE(doc.m_pObject, nullptr);
        EXPECT_EQ(doc.m_nx, 3);
        EXPECT_EQ(doc.m_pObject[2][2][2], 7);
    }
}

} // namespace
