/*
 * Pins down the PCX reader and writer byte by byte. Its helpers build a file from literal bytes or
 * from an Image, put it through the writer, the reader or the run coder, and hand back strings or
 * vectors to compare. The resolution is shared state: both SetPcxResolution and a read change what
 * PcxHeader reports, so a test that checks it sets it or reads a file first. The last two tests
 * exchange files with Pillow and are skipped where it cannot be imported.
 */
#include "app/Pcx.h"

#include "model/DornoDoc.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// Takes ints so that bytes above 127 can stand in a braced list without a narrowing error; the
// cast keeps the low eight bits.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// The bytes EncodePcxLine writes for a line.
std::string EncodeToString(const std::vector<std::uint8_t>& line) {
    TempDir dir;
    const std::string path = dir.File("line");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const int n = EncodePcxLine(line.data(), static_cast<int>(line.size()), f);
    // Closing flushes the stream; read before that, the file could still be empty.
    std::fclose(f);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(n, static_cast<int>(bytes.size()));
    return bytes;
}

// A 128-byte header as the reader's tests need it.
std::string Header(int bitsPerPixel, int xMin, int yMin, int xMax, int yMax, int bytesPerLine,
                   int planes = 1, int version = 5, int manufacturer = 10) {
    std::string h(128, '\0');
    h[0] = static_cast<char>(manufacturer);
    h[1] = static_cast<char>(version);
    h[2] = 1;
    h[3] = static_cast<char>(bitsPerPixel);
    // Low byte first, as PCX stores its 16-bit fields: 300 (0x012C) becomes 2C 01.
    auto put16 = [&](int at, int v) {
        h[at] = static_cast<char>(v & 0xFF);
        h[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    put16(4, xMin);
    put16(6, yMin);
    put16(8, xMax);
    put16(10, yMax);
    put16(12, 72);
    put16(14, 300);
    h[65] = static_cast<char>(planes);
    put16(66, bytesPerLine);
    put16(68, 1);
    return h;
}

// Owns the pixels and offers the array of row pointers that WritePcxGray takes. The pointers lead
// into rows, so they are collected once the rows have their final size, and a copied Image would
// still point at the first one's pixels. The pixel function gets the column first.
struct Image {
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<std::uint8_t*> pointers;
    Image(int width, int height, std::uint8_t (*pixel)(int, int)) {
        rows.assign(static_cast<std::size_t>(height), std::vector<std::uint8_t>(width));
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) rows[r][c] = pixel(c, r);
        for (auto& row : rows) pointers.push_back(row.data());
    }
};

// Reads a file and returns its rows as vectors (empty when refused).
std::vector<std::vector<int>> Read(const std::string& path, int& width, int& height) {
    width = height = -1;
    std::uint8_t** rows = ReadPcxGray(width, height, path);
    std::vector<std::vector<int>> out;
    if (!rows) return out;
    // Widens each byte to int, so rows compare with plain number lists and failures print numbers.
    // The copy has to come before the rows are freed.
    for (int r = 0; r < height; ++r) out.emplace_back(rows[r], rows[r] + width);
    CDornoDoc::Free2DByteArray(height, rows);
    return out;
}

} // namespace

// A coded run is a count byte, 0xC0 plus the length, then the value. Six bits hold the length, so
// 100 pixels split into 63 (0xFF) and 37 (0xE5). A lone pixel below 192 is written as it is; from
// 192 up its two top bits would make it look like a count, so it needs 0xC1 in front.
TEST(Pcx, LinesAreCodedInRunsOfAtMost63ThatEndWithTheLine) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> line;
        std::string coded;
    };
    const Case cases[] = {
        {"100 x 7", std::vector<std::uint8_t>(100, 7), Bytes({0xFF, 7, 0xE5, 7})},
        {"single 200", {200}, Bytes({0xC1, 200})},
        {"single 191", {191}, Bytes({191})},
        {"single 192", {192}, Bytes({0xC1, 192})},
        {"run at the line end", {1, 2, 2, 2}, Bytes({1, 0xC3, 2})},
        {"63 then one", std::vector<std::uint8_t>(64, 0), Bytes({0xFF, 0, 0})},
        {"empty line", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeToString(c.line), c.coded) << c.name;
    // Lengths outside 1 to 63 do not fit the count byte and give 0; stdout only serves as an open
    // stream.
    EXPECT_EQ(EncodePcxRun(5, 0, stdout), 0);
    EXPECT_EQ(EncodePcxRun(5, 64, stdout), 0);
}

TEST(Pcx, WritesTheHeaderPadByteAndGrayPalette) {
    TempDir dir;
    const std::string path = dir.File("a.pcx");
    // Width 3 is odd, so a line takes 4 bytes. The pad is 0 and not a fourth 5, which ends the run
    // of 5s at three.
    Image image(3, 2, [](int c, int r) { return static_cast<std::uint8_t>(r == 0 ? 5 : 10 + c); });
    SetPcxResolution(254, 100);
    ASSERT_EQ(WritePcxGray(3, 2, image.pointers.data(), path), 1);
    const std::string f = ReadFileBytes(path);
    // Lines: 5 5 5 pad 0 -> C3 05 00; 10 11 12 0 -> 0A 0B 0C 00.
    const std::string data = Bytes({0xC3, 5, 0, 10, 11, 12, 0});
    ASSERT_EQ(f.size(), 128u + data.size() + 769u);
    EXPECT_EQ(f.substr(0, 4), Bytes({10, 5, 1, 8}));
    EXPECT_EQ(f.substr(4, 12), Bytes({0, 0, 0, 0, 2, 0, 1, 0, 254, 0, 100, 0}));
    EXPECT_EQ(f.substr(16, 49), std::string(49, '\0')); // palette and reserved byte
    EXPECT_EQ(f.substr(65, 5), Bytes({1, 4, 0, 1, 0}));
    EXPECT_EQ(f.substr(70, 58), std::string(58, '\0'));
    EXPECT_EQ(f.substr(128, data.size()), data);
    EXPECT_EQ(f[128 + data.size()], 12);
    // Entry k is (k, k, k), so the average that the reader takes of the three gives k back.
    for (int k = 0; k < 256; ++k)
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(static_cast<std::uint8_t>(f[128 + data.size() + 1 + 3 * k + i]), k);
}

// Sixteen rows of sixteen hold each value from 0 to 255 once, so bytes that stand alone and bytes
// that need a count are both covered. Width 17 adds a pad byte to each line, which must not turn
// up as a pixel.
TEST(Pcx, EveryGrayLevelRoundTrips) {
    TempDir dir;
    const std::string path = dir.File("levels.pcx");
    for (int width : {16, 17}) {
        Image image(width, 16,
                    [](int c, int r) { return static_cast<std::uint8_t>((r * 16 + c) & 0xFF); });
        ASSERT_EQ(WritePcxGray(width, 16, image.pointers.data(), path), 1);
        int w, h;
        const auto rows = Read(path, w, h);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, 16);
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < width; ++c) ASSERT_EQ(rows[r][c], image.rows[r][c]);
    }
}

TEST(Pcx, ReadsOneBitPixelsAndMapsEightBitPixelsThroughThePalette) {
    TempDir dir;
    // 1 bit: 0xA0 -> 255 0 255 0 0 0 0 0.
    const std::string oneBit = dir.File("1bit.pcx");
    // The first pixel is the top bit, and the second byte of the line is padding. 0xA0 is below
    // 0xC0, so it can stand without a count.
    WriteFileBytes(oneBit, Header(1, 0, 0, 7, 0, 2) + Bytes({0xA0, 0}));
    int w, h;
    auto rows = Read(oneBit, w, h);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<int>{255, 0, 255, 0, 0, 0, 0, 0}));

    // 8 bit, palette entry 5 = (30, 60, 91): pixel 5 reads (30 + 60 + 91) / 3 = 60.
    const std::string eightBit = dir.File("8bit.pcx");
    std::string palette(768, '\0');
    palette[15] = 30;
    palette[16] = 60;
    palette[17] = 91;
    // The palette is looked for from the end of the file: the marker 12 is the first of the last
    // 769 bytes, here straight after the pixels.
    WriteFileBytes(eightBit, Header(8, 0, 0, 1, 0, 2) + Bytes({5, 0}) + "\x0c" + palette);
    rows = Read(eightBit, w, h);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<int>{60, 0}));

    // A 1-bit file that ends in 769 bytes starting with 12 has no palette.
    const std::string tail = dir.File("1bit-tail.pcx");
    WriteFileBytes(tail, Header(1, 0, 0, 7, 0, 2) + Bytes({0xC1, 0xFF, 0}) + "\x0c" + palette);
    rows = Read(tail, w, h);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], std::vector<int>(8, 255));

    // An 8-bit file too short to hold a palette reads its pixels as they are.
    const std::string shortFile = dir.File("short.pcx");
    WriteFileBytes(shortFile, Header(8, 0, 0, 2, 0, 4) + Bytes({12, 12, 12, 0}));
    rows = Read(shortFile, w, h);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<int>{12, 12, 12}));
}

TEST(Pcx, RunsPastALineEndCarryOnAndNeverPastTheImage) {
    TempDir dir;
    const std::string path = dir.File("runs.pcx");
    // 3 x 2, four bytes a line: a run of 6 x 7 fills line 0 and half of line 1.
    WriteFileBytes(path, Header(8, 0, 0, 2, 1, 4) + Bytes({0xC6, 7, 0xC2, 9}));
    int w, h;
    auto rows = Read(path, w, h);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(rows[1], (std::vector<int>{7, 7, 9}));

    // A run of 63 into an image of 8 bytes, and a count byte of 0.
    WriteFileBytes(path, Header(8, 0, 0, 2, 1, 4) + Bytes({0xC0, 1, 0xFF, 4}));
    // A count of 0 must not stall the decoder. The run of 63 is far longer than the two lines of 4
    // bytes, so it has to be cut at the image's end.
    rows = Read(path, w, h);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<int>{4, 4, 4}));

    // A file that ends early keeps what was decoded; the rest is 0.
    WriteFileBytes(path, Header(8, 0, 0, 2, 1, 4) + Bytes({1, 2}));
    rows = Read(path, w, h);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(rows[1], (std::vector<int>{0, 0, 0}));
}

TEST(Pcx, RefusesHeadersItCannotRead) {
    TempDir dir;
    const std::string path = dir.File("bad.pcx");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string data(16, '\0');
    // Some cases sit right at the limit: 17 one-bit pixels need 3 bytes where the line has 2, and
    // x from 5 to 4 makes a width of 0.
    const Case cases[] = {
        {"three planes", Header(8, 0, 0, 1, 0, 2, 3) + data},
        {"4 bits per pixel", Header(4, 0, 0, 1, 0, 2) + data},
        {"24 bits per pixel", Header(24, 0, 0, 1, 0, 2) + data},
        {"x max below x min", Header(8, 5, 0, 4, 0, 2) + data},
        {"y max below y min", Header(8, 0, 5, 1, 4, 2) + data},
        {"8-bit line shorter than the width", Header(8, 0, 0, 9, 0, 4) + data},
        {"1-bit line shorter than the width", Header(1, 0, 0, 16, 0, 2) + data},
        {"no bytes per line", Header(8, 0, 0, 0, 0, 0) + data},
        {"not a PCX file", Header(8, 0, 0, 1, 0, 2, 1, 5, 0x42) + data},
        {"header cut short", Header(8, 0, 0, 1, 0, 2).substr(0, 100)},
    };
    for (const Case& c : cases) {
        WriteFileBytes(path, c.bytes);
        int w = -1, h = -1;
        std::uint8_t** rows = ReadPcxGray(w, h, path);
        EXPECT_EQ(rows, nullptr) << c.name;
        CDornoDoc::Free2DByteArray(h, rows);
    }
    int w, h;
    EXPECT_EQ(ReadPcxGray(w, h, dir.File("missing.pcx")), nullptr);
    // A minimum other than 0 is allowed: the size is max - min + 1.
    WriteFileBytes(path, Header(8, 10, 20, 11, 20, 2) + Bytes({3, 4}));
    const auto rows = Read(path, w, h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    // The read sets the horizontal resolution to the file's vertical one.
    EXPECT_EQ(PcxHeader().hRes, 300);
    EXPECT_EQ(PcxHeader().vRes, 300);
}

TEST(Pcx, WriteFailuresReturnZeroAndLeaveNoFile) {
    TempDir dir;
    Image image(4, 3, [](int c, int r) { return static_cast<std::uint8_t>(c + r); });
    // A folder that does not exist.
    EXPECT_EQ(WritePcxGray(4, 3, image.pointers.data(), dir.File("no/such/a.pcx")), 0);
    // A device that is always full.
    if (std::filesystem::exists("/dev/full")) {
        // The device opens without trouble and fails only when bytes reach it. A file this small
        // can wait in a stream's buffer until the flush or close, so a failure there has to count
        // too.
        EXPECT_EQ(WritePcxGray(4, 3, image.pointers.data(), "/dev/full"), 0);
    }
    // An existing file stays as it was when the new one is refused.
    const std::string path = dir.File("keep.pcx");
    WriteFileBytes(path, "good");
    // These sizes have to be refused before the target is replaced and before pixels are read: the
    // image has three row pointers, not 65536.
    EXPECT_EQ(WritePcxGray(0, 3, image.pointers.data(), path), 0);
    EXPECT_EQ(WritePcxGray(65536, 1, image.pointers.data(), path), 0);
    EXPECT_EQ(WritePcxGray(1, 65536, image.pointers.data(), path), 0);
    EXPECT_EQ(ReadFileBytes(path), "good");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(Pcx, ResolutionIsClampedToTheSixteenBitField) {
    struct Case {
        long long x, y;
        int hRes, vRes;
    };
    // 0 and -5 rise to 1 and 70000 drops to 65535; plain truncation to 16 bits would turn 70000
    // into 4464.
    const Case cases[] = {{0, 0, 1, 1}, {-5, 70000, 1, 65535}, {254, 96, 254, 96}};
    for (const Case& c : cases) {
        SetPcxResolution(c.x, c.y);
        EXPECT_EQ(PcxHeader().hRes, c.hRes);
        EXPECT_EQ(PcxHeader().vRes, c.vRes);
    }
}

TEST(Pcx, DecodeRunReportsTheEndOfTheFile) {
    TempDir dir;
    const std::string path = dir.File("runs");
    WriteFileBytes(path, Bytes({0x41, 0xC5, 0x09, 0xC2}));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::uint8_t value = 0;
    int count = 0;
    EXPECT_EQ(DecodePcxRun(f, value, count), 1);
    EXPECT_EQ(value, 0x41);
    EXPECT_EQ(DecodePcxRun(f, value, count), 5);
    EXPECT_EQ(value, 9);
    // -1 cannot be mixed up with a run length, while 0 could: the count byte 0xC0 means no pixels.
    EXPECT_EQ(DecodePcxRun(f, value, count), -1); // a count byte without its value
    std::fclose(f);
}

// ---- Pillow reads our files, and we read Pillow's ----------------------------

namespace {

std::string PillowScript() {
    return std::string(KELVANE_TEST_SOURCE_DIR) + "/app/pcx_pillow.py";
}

// Tries the import in the same interpreter that the tests call. Any exit status but 0, from a
// missing python3 or a missing module, leads to a skip and not a failure.
bool HavePillow() {
    return std::system("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1") == 0;
}

} // namespace

TEST(PcxPillow, PillowDecodesOurPixelsAndResolution) {
    if (!HavePillow()) GTEST_SKIP() << "/usr/bin/python3 without Pillow";
    TempDir dir;
    const std::string path = dir.File("ours.pcx");
    Image image(37, 5,
                [](int c, int r) { return static_cast<std::uint8_t>((7 * c + 13 * r) % 256); });
    SetPcxResolution(254, 100);
    ASSERT_EQ(WritePcxGray(37, 5, image.pointers.data(), path), 1);
    const std::string command =
        "/usr/bin/python3 " + PillowScript() + " check " + path + " 37 5 254 100";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(PcxPillow, WeReadPillowsModes1LAndP) {
    if (!HavePillow()) GTEST_SKIP() << "/usr/bin/python3 without Pillow";
    TempDir dir;
    const std::string command =
        "/usr/bin/python3 " + PillowScript() + " write " + dir.path().string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int w, h;
    auto rows = Read(dir.File("mode1.pcx"), w, h);
    ASSERT_EQ(w, 10);
    ASSERT_EQ(h, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 10; ++c) EXPECT_EQ(rows[r][c], (c + r) % 2 == 0 ? 255 : 0) << c << r;
    rows = Read(dir.File("modeL.pcx"), w, h);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(rows[r][c], (7 * c + 13 * r) % 256);
    rows = Read(dir.File("modeP.pcx"), w, h);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // i numbers the pixels row by row. The color (10i, 20i, 30i) averages to 20i, so the
            // last pixel, i = 5, reads 100.
            const int i = 3 * r + c;
            EXPECT_EQ(rows[r][c], (10 * i + 20 * i + 30 * i) / 3);
        }
}
