/*
 * Runs the VFF and XDR importers of CDornoDoc, and the viewer that copies the head of a file, on
 * small files written to a temporary folder. The fixture starts each import test with a 4 x 4 x 4
 * object of value 9, so a successful import must replace it and a failed one must leave it in
 * place. Voxels are indexed [z][y][x] while file data run with x fastest, and the expected values
 * rest on that order.
 */
#include "model/DornoDoc.h"
#include "tools/HeaderView.h"

#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

std::string BigEndian16(unsigned v) {
    // The high byte comes first: 1100 is 0x044C and gives 04 4C. The braces matter, since
    // std::string(a, b) in parentheses would mean a copies of the character b.
    return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

// A VFF file of the given header lines and 16-bit samples.
std::string Vff(const std::string& lines, const std::vector<unsigned>& samples) {
    std::string bytes = "ncaa\nrank=3;\ntype=raster;\n" + lines + "bits=16;\n\f\n";
    // The form feed line ends the header, so the samples start right after it.
    for (unsigned s : samples) bytes += BigEndian16(s);
    return bytes;
}

class VolumeImport : public testing::Test {
protected:
    void SetUp() override { test_models::MakeObject(doc, 4, 4, 4, 9, 100.0f); }
    bool OldObjectKept() const {
        // The sizes are tested before the voxel, so [3][3][3] is not read from a smaller object
        // that an import left behind.
        return doc.m_pObject && doc.m_nx == 4 && doc.m_nz == 4 && doc.m_pObject[3][3][3] == 9 &&
               doc.m_fResX == 100.0f;
    }

    FakeUi ui;
    TempDir dir;
    CDornoDoc doc;
};

TEST_F(VolumeImport, VffKeepsSizesAndSetsEveryResolution) {
    // Twelve samples for 3 x 2 x 2 voxels, and the window is 100 to 1100. So 600 gives 500 / 1000
    // x 255 = 127.5, cut to 127, and 1100 gives 255. The values 1101 and 50 lie outside the window
    // and both become 0, so a sample above the window is not clamped to 255.
    const std::vector<unsigned> samples{100, 600, 1100, 1101, 50,  600,
                                        100, 100, 100,  100,  100, 1100};
    WriteFileBytes(dir.File("a.vff"), Vff("size=3 2 2;\nelementsize=0.5;\n", samples));
    ASSERT_EQ(doc.ImportVff(dir.File("a.vff"), 100, 1100), 1);
    EXPECT_EQ(doc.m_nx, 3);
    EXPECT_EQ(doc.m_ny, 2);
    EXPECT_EQ(doc.m_nz, 2);
    // An element size of 0.5 mm is 25.4 / 0.5 = 50.8 voxels per inch, set for all three axes.
    for (float r : {doc.m_fResX, doc.m_fResY, doc.m_fResZ}) EXPECT_FLOAT_EQ(r, 50.8f);
    const auto& o = doc.m_pObject;
    EXPECT_EQ((std::vector<int>{o[0][0][0], o[0][0][1], o[0][0][2], o[0][1][0], o[0][1][1]}),
              (std::vector<int>{0, 127, 255, 0, 0}));
    EXPECT_EQ(o[1][1][2], 255);
    EXPECT_EQ(doc.m_strObjectFileName, "None");
    EXPECT_EQ(doc.m_bObjectModified, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nUndoState, -1);

    WriteFileBytes(dir.File("b.vff"), Vff("size=1 1 2;\n", {0, 65535}));
    ASSERT_EQ(doc.ImportVff(dir.File("b.vff"), 0, 65535), 1);
    // Without an elementsize line the resolution is 10.
    for (float r : {doc.m_fResX, doc.m_fResY, doc.m_fResZ}) EXPECT_FLOAT_EQ(r, 10.0f);
    EXPECT_EQ(doc.m_pObject[1][0][0], 255);
}

TEST_F(VolumeImport, BadVffFilesFailAndKeepTheObject) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each size of the huge case fits a 32-bit int, but the product, 8e27, does not even fit 64
    // bits. The short case needs two samples, 4 bytes, and has 2.
    const Case cases[] = {
        {"no ncaa", "vff\nsize=1 1 1;\n\f\n" + BigEndian16(1)},
        {"elementsize=0", Vff("size=1 1 1;\nelementsize=0;\n", {1})},
        {"no size", Vff("elementsize=1;\n", {1})},
        {"a zero size", Vff("size=1 0 1;\n", {1})},
        {"huge sizes", Vff("size=2000000000 2000000000 2000000000;\n", {1})},
        {"short data", Vff("size=2 1 1;\n", {1})},
        {"no end of header", "ncaa\nsize=1 1 1;\n" + BigEndian16(1)},
    };
    for (const Case& c : cases) {
        WriteFileBytes(dir.File("bad.vff"), c.bytes);
        EXPECT_EQ(doc.ImportVff(dir.File("bad.vff"), 0, 65535), 0) << c.what;
        // The object is shared by all cases, so damage done by one would also show in those after
        // it.
        EXPECT_TRUE(OldObjectKept()) << c.what;
    }
    EXPECT_EQ(doc.ImportVff(dir.File("missing.vff"), 0, 65535), 0);
    EXPECT_TRUE(OldObjectKept());
}

TEST_F(VolumeImport, XdrTwoValuedDataTakeTheHighValue) {
    struct Case {
        std::string data;
        std::string expected;
    };
    // The lengths are given because the data contain zero bytes. 0xC8 is 200, the high value
    // passed below. Data of 0 and 1 keep the 0 and turn 1 into 200, data of zeros alone turn into
    // 200 throughout, and data with more values stay as they are.
    const Case cases[] = {
        {std::string("\0\1\1\0", 4), std::string("\0\xC8\xC8\0", 4)},
        {std::string(4, '\0'), std::string(4, '\xC8')},
        {std::string("\0\2\1\7", 4), std::string("\0\2\1\7", 4)},
    };
    for (const Case& c : cases) {
        WriteFileBytes(dir.File("a.xdr"), c.data);
        ASSERT_EQ(doc.ImportXdr(dir.File("a.xdr"), 2, 1, 2, 0, 127.0f, 200), 1);
        const auto& o = doc.m_pObject;
        EXPECT_EQ(
            (std::string{char(o[0][0][0]), char(o[0][0][1]), char(o[1][0][0]), char(o[1][0][1])}),
            c.expected);
        for (float r : {doc.m_fResX, doc.m_fResY, doc.m_fResZ}) EXPECT_FLOAT_EQ(r, 127.0f);
    }
}

TEST_F(VolumeImport, RawGeometryDumpReadsBackAtOffset96) {
    std::string dump(96, 'h');
    // Byte i of the data has the value i, so a voxel must read x + 3y + 6z: [1][1][2] is 2 + 3 + 6
    // = 11 and [3][1][2] is 2 + 3 + 18 = 23.
    for (int i = 0; i < 3 * 2 * 4; ++i) dump += char(i);
    WriteFileBytes(dir.File("dump.raw"), dump);
    ASSERT_EQ(doc.ImportXdr(dir.File("dump.raw"), 3, 2, 4, 96, 254.0f, 0), 1);
    EXPECT_EQ(doc.m_pObject[0][0][1], 1);
    EXPECT_EQ(doc.m_pObject[1][1][2], 11);
    EXPECT_EQ(doc.m_pObject[3][1][2], 23);
}

TEST_F(VolumeImport, BadXdrRequestsFailAndKeepTheObject) {
    WriteFileBytes(dir.File("a.xdr"), std::string(8, '\3'));
    struct Case {
        const char* what;
        int nx, ny, nz;
        std::int64_t offset;
        float dpi;
    };
    // The file has 8 bytes, just enough for 2 x 2 x 2 from offset 0. So 2 x 2 x 3 = 12 runs past
    // its end, offset 9 starts beyond it, and the case without a resolution fails for that reason
    // alone.
    const Case cases[] = {
        {"default sizes", 0, 0, 0, 0, 254.0f},       {"negative size", 2, -1, 2, 0, 254.0f},
        {"past the end", 2, 2, 3, 0, 254.0f},        {"header past the end", 1, 1, 1, 9, 254.0f},
        {"huge", 100000, 100000, 100000, 0, 254.0f}, {"no resolution", 2, 2, 2, 0, 0.0f},
        {"negative offset", 1, 1, 1, -1, 254.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.ImportXdr(dir.File("a.xdr"), c.nx, c.ny, c.nz, c.offset, c.dpi, 1), 0)
            << c.what;
        EXPECT_TRUE(OldObjectKept()) << c.what;
    }
    EXPECT_EQ(doc.ImportXdr(dir.File("none.xdr"), 1, 1, 1, 0, 254.0f, 1), 0);
    EXPECT_TRUE(OldObjectKept());
}

TEST(HeaderView, CopiesTheHeaderAndTwoKilobytesIntoTheBaseFolder) {
    FakeUi ui;
    TempDir base;
    ::setenv("KELVANE_BASE", base.path().c_str(), 1);
    const std::string copy = base.File("headerTmp.txt");
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += char('a' + i % 26);
    WriteFileBytes(base.File("small.raw"), bytes.substr(0, 100));
    WriteFileBytes(base.File("large.raw"), bytes);
    std::string message;
    ASSERT_EQ(ViewFileHeader(base.File("small.raw"), 0, message), 1);
    EXPECT_EQ(ReadFileBytes(copy), bytes.substr(0, 100));
    ASSERT_EQ(ViewFileHeader(base.File("large.raw"), 10, message), 1);
    // The header length and 2048 bytes more: 10 + 2048 = 2058. The small file ends sooner and is
    // copied whole.
    EXPECT_EQ(ReadFileBytes(copy), bytes.substr(0, 2058));
    EXPECT_EQ(ui.editorPaths, (std::vector<std::string>{copy, copy}));
    EXPECT_EQ(ViewFileHeader(base.File("none.raw"), 0, message), 0);
    EXPECT_FALSE(std::filesystem::exists(copy)); // the last copy went with the next view
    // The failed view has removed the copy, so a new one is made for RemoveHeaderViewCopy to
    // delete.
    ASSERT_EQ(ViewFileHeader(base.File("small.raw"), 0, message), 1);
    RemoveHeaderViewCopy();
    EXPECT_FALSE(std::filesystem::exists(copy));
    ::unsetenv("KELVANE_BASE");
}

} // namespace
