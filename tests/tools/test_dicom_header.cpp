/*
 * Checks the DICOM header reader on two fixture files and on small files built byte by byte. Each
 * test calls Read and then looks at its return value, the fields and Reason, which tell different
 * things. Read gives 0 for a file that cannot be opened but 1 for a damaged one, where unusable
 * fields fall back to 0 and Reason says that something was wrong.
 */
#include "tools/DicomHeader.h"

#include "support/TempDir.h"
#include "tools/DicomBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dicom_bytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

const std::string kFixtures = KELVANE_FIXTURES;

// Two text bytes read as one little-endian 16-bit value (the series and
// instance numbers and the frame count are text in the file).
std::int16_t TextShort(const char* two) {
    // The casts to unsigned char keep a byte of 0x80 or more from widening to a negative number.
    // The text "12" is 0x31 0x32 and gives 0x3231 = 12849.
    return static_cast<std::int16_t>(static_cast<unsigned char>(two[0]) |
                                     static_cast<unsigned char>(two[1]) << 8);
}

TEST(DicomHeader, ReadsEveryFieldWithAndWithoutPreambleAndMeta) {
    for (const char* name : {"plain.dcm", "meta.dcm"}) {
        SCOPED_TRACE(name);
        const std::string path = kFixtures + "/dicom/" + name;
        CDCMHeader h;
        ASSERT_EQ(h.Read(path), 1);
        EXPECT_TRUE(h.HasImage());
        EXPECT_EQ(h.m_nRows, 6);
        EXPECT_EQ(h.m_nColumns, 8); // not the Rows bytes hidden in (0008,0010)
        EXPECT_EQ(h.m_nSamplesPerPixel, 1);
        EXPECT_EQ(h.m_nBitsAllocated, 16);
        EXPECT_EQ(h.m_nBitsStored, 12);
        EXPECT_EQ(h.m_nHighBit, 11);
        EXPECT_EQ(h.m_nSeriesNumber, TextShort("3 "));
        EXPECT_EQ(h.m_nInstanceNumber, TextShort("12"));
        EXPECT_EQ(h.m_nFrames, TextShort("1 "));
        EXPECT_FLOAT_EQ(h.m_fSliceThickness, 1.5f);
        EXPECT_FLOAT_EQ(h.m_fSpacing1, 0.5f);
        EXPECT_FLOAT_EQ(h.m_fSpacing2, 0.25f);
        const auto size = static_cast<std::int32_t>(std::filesystem::file_size(path));
        EXPECT_EQ(h.m_nPixelDataLength, 8 * 6 * 2);
        // The pixel data ends both files, so its offset is the file size less 96 bytes, whether or
        // not a preamble comes first.
        EXPECT_EQ(h.m_nPixelDataOffset, size - 8 * 6 * 2);
        EXPECT_EQ(h.Reason(), "");
    }
}

TEST(DicomHeader, UnopenableFileFailsAndResets) {
    CDCMHeader h;
    // Fills the fields first, so that the failed read below has something to reset. An offset of
    // -1 means that no pixel data was found.
    ASSERT_EQ(h.Read(kFixtures + "/dicom/plain.dcm"), 1);
    EXPECT_EQ(h.Read(kFixtures + "/dicom/missing.dcm"), 0);
    EXPECT_EQ(h.m_nRows, 0);
    EXPECT_EQ(h.m_nPixelDataOffset, -1);
    EXPECT_FALSE(h.Reason().empty());
}

struct BadCase {
    const char* what;
    std::string bytes;
    int rows, columns;
    bool pixelData; // the offset is found
    bool reason;    // a reason is given
};

TEST(DicomHeader, BadInputsNeverReadPastTheEndAndFallBack) {
    const std::string pixels = PixelData({1, 2});
    // The escaped backslash is one character, so the two numbers take 8 bytes and spaces fill the
    // value up to 2000.
    const std::string spacing = "0.5\\0.25" + std::string(2000 - 8, ' ');
    // Where Rows has a length running past the end, Columns and the pixel data behind it are still
    // expected: the scan goes on after the damaged element. Rows of 0 or -1, or in a single byte,
    // leave 0.
    const BadCase cases[] = {
        {"length 0xFFFFFFFF", Element(0x0028, 0x0010, 0xFFFFFFFF, U16(5)) + Columns(2) + pixels, 0,
         2, true, true},
        {"length past the end", Element(0x0028, 0x0010, 1000, U16(5)) + Columns(2) + pixels, 0, 2,
         true, true},
        {"length past the end without pixel data", Columns(2) + Element(0x0028, 0x0010, 7, U16(5)),
         0, 2, false, true},
        {"a 1-byte Rows", Element(0x0028, 0x0010, "\x05") + Columns(2) + pixels, 0, 2, true, true},
        {"Rows 0", Rows(0) + Columns(2) + pixels, 0, 2, true, true},
        {"Rows -1", Rows(-1) + Columns(2) + pixels, 0, 2, true, true},
        {"cut inside a tag", Rows(1) + Columns(2) + std::string("\x28\x00\x10", 3), 1, 2, false,
         true},
        {"cut inside a length", Rows(1) + Columns(2) + Tag(0x0028, 0x0010) + "\x02", 1, 2, false,
         true},
        {"cut inside the pixel length", Rows(1) + Columns(2) + Tag(0x7FE0, 0x0010) + "\x04", 1, 2,
         false, true},
        {"no pixel data", Rows(1) + Columns(2), 1, 2, false, true},
        {"3 bytes", std::string("\x28\x00\x10", 3), 0, 0, false, true},
        {"a 2,000-byte spacing", Element(0x0028, 0x0030, spacing) + Rows(1) + Columns(2) + pixels,
         1, 2, true, false},
        {"pixel length undefined", Rows(1) + Columns(2) + Element(0x7FE0, 0x0010, 0xFFFFFFFF, "ab"),
         1, 2, true, true},
        {"elements behind the pixel data are not read",
         Rows(1) + Columns(2) + Element(0x7FE0, 0x0010, Rows(9)), 1, 2, true, false},
    };
    TempDir dir;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("bad.dcm");
        WriteFileBytes(path, c.bytes);
        CDCMHeader h;
        ASSERT_EQ(h.Read(path), 1);
        EXPECT_EQ(h.m_nRows, c.rows);
        EXPECT_EQ(h.m_nColumns, c.columns);
        EXPECT_EQ(h.m_nPixelDataOffset >= 0, c.pixelData);
        // An image and a reason do not exclude each other: with an undefined pixel length, rows,
        // columns and offset are all usable and Reason is filled as well.
        EXPECT_EQ(h.HasImage(), c.rows > 0 && c.columns > 0 && c.pixelData);
        EXPECT_EQ(!h.Reason().empty(), c.reason) << h.Reason();
    }
}

TEST(DicomHeader, LongSpacingFillsTheTextBufferTerminated) {
    TempDir dir;
    const std::string spacing = "0.5\\0.25" + std::string(3000, '9');
    WriteFileBytes(dir.File("s.dcm"), Element(0x0028, 0x0030, spacing) + Rows(4));
    CDCMHeader h;
    ASSERT_EQ(h.Read(dir.File("s.dcm")), 1);
    // The value has 3008 bytes, more than the buffer takes, so the text is cut to the capacity
    // less one place for the terminator.
    EXPECT_EQ(std::string(h.m_pText.get()).size(), std::size_t{CDCMHeader::kTextCapacity - 1});
    EXPECT_FLOAT_EQ(h.m_fSpacing1, 0.5f);
    EXPECT_EQ(h.m_nRows, 4); // the scan went on behind the long value
}

} // namespace
