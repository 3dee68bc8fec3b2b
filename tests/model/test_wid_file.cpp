/*
 * Checks the WID volume format at three levels: the 128-byte header, the coding of slice data, and
 * whole files saved and read back. Expected values are mostly bytes and counts worked out by hand,
 * so an error that writer and reader share still shows, which a round trip alone would miss. A
 * test usually fills a Volume, lets SetupFromVolume derive the header, saves both and reads them
 * into a fresh header. RawFile skips the saving code and puts chosen header fields before chosen
 * data, which is how damaged files are made. Each test works in its own TempDir, and volumes
 * returned by ReadWIDFile have to be freed by the test.
 */
#include "model/WidHeader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// Taking ints lets callers write 0xFF without a narrowing error, and push_back keeps zero bytes
// that a C string literal would end at.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

int U8(const std::string& s, std::size_t at) {
    // The cast keeps bytes of 0x80 and above positive where char is signed. at() throws on a short
    // string instead of reading past it.
    return static_cast<std::uint8_t>(s.at(at));
}
std::int32_t I32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    // The lowest byte comes first: 04 03 02 01 gives 0x01020304. Assembling it by shifts makes the
    // check independent of the byte order of the machine.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8(s, at + i)) << (8 * i);
    return static_cast<std::int32_t>(v);
}
float F32(const std::string& s, std::size_t at) {
    const std::uint32_t v = static_cast<std::uint32_t>(I32(s, at));
    float f;
    // Copies the bit pattern; a numeric cast from v would convert its value instead.
    std::memcpy(&f, &v, 4);
    return f;
}

// Write needs a FILE*, so the bytes go through a real file. Each call overwrites header.bin in the
// given directory, and the last one stays there for a test to reopen.
std::string HeaderBytes(const WidHeader& h, const TempDir& dir) {
    const std::string path = dir.File("header.bin");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_EQ(h.Write(f), 1);
    std::fclose(f);
    return ReadFileBytes(path);
}

// A volume owned by the test, freed at the end.
struct Volume {
    Volume(int x, int y, int z) : nx(x), ny(y), nz(z), v(Alloc3DByteArray(x, y, z)) {}
    ~Volume() { Free3DByteArray(nx, ny, nz, v); }
    // A copy would hold the same pointer, and both destructors would free it.
    Volume(const Volume&) = delete;
    Volume& operator=(const Volume&) = delete;
    int nx, ny, nz;
    VoxelVolume v;
};

// A volume with `levels` distinct gray levels spread over 0..255, in random
// order but each level present at least once when there is room.
void FillRandom(Volume& vol, int levels, unsigned seed) {
    // The seed fixes the content, so a failing case can be run again with the same voxels.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, levels - 1);
    int i = 0;
    for (int z = 0; z < vol.nz; ++z)
        for (int y = 0; y < vol.ny; ++y)
            for (int x = 0; x < vol.nx; ++x, ++i) {
                // The first voxels take levels 0, 1, 2 and so on, one each, and the later ones are
                // drawn at random. A volume with at least `levels` voxels therefore holds exactly
                // that many gray values.
                const int level = i < levels ? i : pick(rng);
                // Works for 1 to 256 levels. With 3 levels the step is 85 and the grays are 255,
                // 170 and 85; with 256 the step is 1 and the last gray is 0, so nothing wraps.
                vol.v[z][y][x] = static_cast<std::uint8_t>(255 - level * (256 / levels));
            }
}

// Header bytes of a small valid unpacked, uncoded volume, for tampering.
struct RawFile {
    RawFile() {
        h.m_nRle = 0;
        h.m_nPack = 0;
        // The maxima are inclusive: 3, 1 and 0 mean 4 x 2 x 1 voxels, which at one byte each are
        // the 8 bytes per slice set below.
        h.m_nXMax = 3;
        h.m_nYMax = 1;
        h.m_nZMax = 0;
        h.m_nBytesPerSlice = 8;
    }
    std::string Write(const TempDir& dir, const std::string& data) {
        // The header is serialized at this moment, so changes to h must come before the call.
        return HeaderBytes(h, dir) + data;
    }
    WidHeader h;
};

} // namespace

TEST(WidHeader, DefaultsOfAFreshHeader) {
    WidHeader h;
    EXPECT_EQ(h.m_nLead[0], 1);
    EXPECT_EQ(h.m_nLead[1], 1);
    EXPECT_EQ(h.m_nRle, 1);
    EXPECT_EQ(h.m_nPack, 1);
    EXPECT_EQ(h.m_nPaletteLength, 255);
    EXPECT_EQ(h.m_nBitsPerVoxel, 8);
    EXPECT_EQ(h.m_fResX, 254.0f);
    EXPECT_EQ(h.m_fResZ, 254.0f);
    for (int i = 0; i < kWidPaletteSize; ++i) EXPECT_EQ(h.m_pPalette[i], 0);
}

TEST(WidHeader, WritesAndReadsEveryFieldAtItsOffset) {
    TempDir dir;
    WidHeader h;
    h.m_nLead[0] = 7;
    h.m_nLead[1] = 8;
    h.m_nRle = 0;
    h.m_nPack = 1;
    h.m_nPaletteLength = 3;
    h.m_nBitsPerVoxel = 2;
    // Four different bytes, so that a wrong byte order or a shortened field cannot pass unnoticed.
    h.m_nBytesPerSlice = 0x01020304;
    h.m_nXMin = -2;
    h.m_nYMin = 5;
    h.m_nZMin = 6;
    h.m_nXMax = 100000;
    h.m_nYMax = 7;
    h.m_nZMax = 9;
    h.m_fResX = 254.0f;
    h.m_fResY = 300.5f;
    h.m_fResZ = -1.25f;
    // Palette and reserved bytes count upwards to show both ends of each block: the palette runs
    // from 200 at offset 46 to 215 at offset 61, the reserved bytes from 0 at offset 62 to 65 at
    // offset 127.
    for (int i = 0; i < kWidPaletteSize; ++i) h.m_pPalette[i] = static_cast<std::uint8_t>(200 + i);
    for (int i = 0; i < kWidReservedSize; ++i) h.m_pReserved[i] = static_cast<std::uint8_t>(i);

    const std::string b = HeaderBytes(h, dir);
    ASSERT_EQ(b.size(), 128u);
    EXPECT_EQ(b.substr(0, 10), Bytes({7, 8, 0, 1, 3, 2, 0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(I32(b, 10), -2);
    EXPECT_EQ(I32(b, 14), 5);
    EXPECT_EQ(I32(b, 18), 6);
    EXPECT_EQ(I32(b, 22), 100000);
    EXPECT_EQ(I32(b, 26), 7);
    EXPECT_EQ(I32(b, 30), 9);
    EXPECT_EQ(F32(b, 34), 254.0f);
    EXPECT_EQ(F32(b, 38), 300.5f);
    EXPECT_EQ(F32(b, 42), -1.25f);
    EXPECT_EQ(U8(b, 46), 200);
    EXPECT_EQ(U8(b, 61), 215);
    EXPECT_EQ(U8(b, 62), 0);
    EXPECT_EQ(U8(b, 127), 65);

    WidHeader r;
    // This is the file HeaderBytes has just left behind. It has to be read before the next
    // HeaderBytes call overwrites it.
    std::FILE* f = std::fopen(dir.File("header.bin").c_str(), "rb");
    ASSERT_EQ(r.Read(f), 1);
    std::fclose(f);
    EXPECT_EQ(HeaderBytes(r, dir), b);
    // Read derives the extents as max - min + 1: 100000 + 2 + 1 = 100003, then 7 - 5 + 1 = 3 and 9
    // - 6 + 1 = 4.
    EXPECT_EQ(r.m_nx, 100003);
    EXPECT_EQ(r.m_ny, 3);
    EXPECT_EQ(r.m_nz, 4);
}

TEST(WidHeader, ExtentsThatDoNotFitIn32BitsReadAsZero) {
    TempDir dir;
    WidHeader h;
    // INT_MAX - INT_MIN + 1 is 2^32, one more than even an unsigned 32-bit value holds. The y
    // bounds below give 4 - 5 + 1 = 0.
    h.m_nXMin = INT_MIN;
    h.m_nXMax = INT_MAX;
    h.m_nYMin = 5;
    h.m_nYMax = 4;
    WriteFileBytes(dir.File("h"), HeaderBytes(h, dir));
    std::FILE* f = std::fopen(dir.File("h").c_str(), "rb");
    WidHeader r;
    // Read itself still succeeds with such bounds and reports them as extents of 0. Refusing the
    // file is left to ReadWIDFile.
    ASSERT_EQ(r.Read(f), 1);
    std::fclose(f);
    EXPECT_EQ(r.m_nx, 0);
    EXPECT_EQ(r.m_ny, 0);
    EXPECT_EQ(r.m_nz, 1);
}

TEST(WidHeader, SetupChoosesPackingByTheNumberOfGrayLevels) {
    struct Case {
        int levels, pack, bits, paletteLength;
    };
    // 7 x 3 = 21 voxels per slice.
    const Case cases[] = {{1, 1, 1, 1}, {2, 1, 1, 2},   {3, 1, 2, 3},   {4, 1, 2, 4},
                          {5, 1, 4, 5}, {16, 1, 4, 16}, {17, 0, 8, 16}, {40, 0, 8, 16}};
    // Up to 2 levels take 1 bit, up to 4 take 2 and up to 16 take 4. From 17 on the palette is too
    // small, so packing is turned off although it was asked for, and the palette length stays at
    // 16.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        Volume vol(7, 3, 2);
        // 7 x 3 x 2 = 42 voxels, enough for all 40 levels of the last case to occur.
        FillRandom(vol, c.levels, 1);
        WidHeader h;
        ASSERT_EQ(h.SetupFromVolume(100, 200, 300, 7, 3, 2, vol.v, 1, 1), 1);
        EXPECT_EQ(h.m_nPack, c.pack);
        EXPECT_EQ(h.m_nBitsPerVoxel, c.bits);
        EXPECT_EQ(h.m_nPaletteLength, c.paletteLength);
        // For 21 voxels this is 2 + 5 = 7 bytes at 1 bit, 5 + 1 = 6 at 2 bits, 10 + 1 = 11 at 4
        // bits and 21 at 8 bits. Fewer bits can thus take more bytes.
        EXPECT_EQ(h.m_nBytesPerSlice, WidBytesPerSlice(21, c.bits));
        // The palette lists the levels in the order they are first met.
        EXPECT_EQ(h.m_pPalette[0], vol.v[0][0][0]);
        EXPECT_EQ(h.m_nXMax, 6);
        EXPECT_EQ(h.m_nYMax, 2);
        EXPECT_EQ(h.m_nZMax, 1);
        EXPECT_EQ(h.m_fResY, 200.0f);
    }
}

TEST(WidHeader, SetupWithoutPackingKeepsThePaletteAndRefusesUnwritableSizes) {
    Volume vol(4, 4, 1);
    WidHeader h;
    ASSERT_EQ(h.SetupFromVolume(254, 254, 254, 4, 4, 1, vol.v, 0, 0), 1);
    EXPECT_EQ(h.m_nPack, 0);
    EXPECT_EQ(h.m_nRle, 0);
    // Without packing no gray levels are collected, and the length keeps the value of a fresh
    // header.
    EXPECT_EQ(h.m_nPaletteLength, 255);
    EXPECT_EQ(h.m_nBytesPerSlice, 16);

    // One slice of 65536 x 65536 voxels cannot be described in 32 bits.
    EXPECT_EQ(h.SetupFromVolume(254, 254, 254, 65536, 65536, 1, vol.v, 1, 1), 0);
    // Neither refused call may disturb the header: the 16 bytes per slice of the successful setup
    // must still be there afterwards.
    EXPECT_EQ(h.SetupFromVolume(254, 254, 254, 4, 4, 1, nullptr, 1, 1), 0);
    EXPECT_EQ(h.m_nBytesPerSlice, 16);
}

TEST(WidCoding, BytesPerSliceAreQuotientPlusRemainder) {
    struct Case {
        // 64 bits wide because the last case, 3000000000 voxels, is beyond a 32-bit int.
        std::int64_t voxels;
        int bits;
        std::int64_t bytes;
    };
    // Voxels that do not fill a whole byte get one byte each instead of sharing one. Ten voxels at
    // 1 bit make 10 / 8 = 1 full byte and 10 % 8 = 2 single ones, 3 in all, where rounding up
    // would give 2.
    const Case cases[] = {{9, 1, 2}, {10, 1, 3}, {11, 2, 5}, {16, 1, 2},
                          {9, 4, 5}, {7, 8, 7},  {1, 1, 1},  {3000000000LL, 1, 375000000}};
    for (const Case& c : cases)
        EXPECT_EQ(WidBytesPerSlice(c.voxels, c.bits), c.bytes) << c.voxels << " " << c.bits;
}

TEST(WidCoding, RunLengthCodes) {
    struct Case {
        const char* name;
        std::string in, codes;
    };
    // A run is a count byte, 0x80 plus a length of at most 127, followed by the value. 300 fives
    // split into 127 + 127 + 46, and 46 gives 0x80 + 0x2E = 0xAE. A single value below 0x80 stands
    // for itself; from 0x80 up it would look like a count, so it is written as a run of one.
    const Case cases[] = {
        {"300 fives", std::string(300, '\x05'), Bytes({0xFF, 5, 0xFF, 5, 0xAE, 5})},
        {"single 0x90", Bytes({0x90}), Bytes({0x81, 0x90})},
        {"single 0x10", Bytes({0x10}), Bytes({0x10})},
        {"127 plus a single", std::string(128, '\x05'), Bytes({0xFF, 5, 5})},
        {"mixed", Bytes({1, 2, 2, 0x80, 0x7F}), Bytes({1, 0x82, 2, 0x81, 0x80, 0x7F})},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The worst input, single values from 0x80 up, doubles in size. The extra byte gives the
        // empty case a buffer as well.
        std::vector<std::uint8_t> out(2 * c.in.size() + 1);
        const auto* in = reinterpret_cast<const std::uint8_t*>(c.in.data());
        const std::size_t n = WidRleEncode(in, c.in.size(), out.data());
        EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(n)), c.codes);

        // Filled with 0xEE so that a byte counted as produced but never written does not pass for
        // a zero.
        std::vector<std::uint8_t> back(c.in.size() + 1, 0xEE);
        std::size_t produced = 0;
        // The return value is the number of code bytes consumed, while `produced` receives the
        // number of values written.
        EXPECT_EQ(WidRleDecode(out.data(), n, back.data(), c.in.size(), produced), n);
        EXPECT_EQ(produced, c.in.size());
        EXPECT_EQ(std::string(back.begin(), back.begin() + static_cast<long>(produced)), c.in);
    }
}

TEST(WidCoding, DecodingCutsRunsAndStopsAtTheEndOfTheCodes) {
    struct Case {
        const char* name;
        std::string codes;
        std::size_t wanted, used, produced;
    };
    // The first run offers five nines where three are wanted: the other two are dropped, yet both
    // its bytes count as used. A run of length 0 uses two bytes and yields nothing. A count byte
    // with no value after it is not counted as used, hence 1 and not 2 in the third case.
    const Case cases[] = {
        {"run cut at the end", Bytes({0x85, 9, 1}), 3, 2, 3},
        {"empty run", Bytes({0x80, 9, 4}), 1, 3, 1},
        {"run value missing", Bytes({3, 0x85}), 4, 1, 1},
        {"codes run out", Bytes({3, 4}), 5, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exact-size copy so that ASan sees any read past the codes.
        std::vector<std::uint8_t> codes(c.codes.begin(), c.codes.end());
        // Exactly as long as wanted, so a run that is not cut would write past the end and be
        // caught too.
        std::vector<std::uint8_t> out(c.wanted);
        std::size_t produced = 0;
        EXPECT_EQ(WidRleDecode(codes.data(), codes.size(), out.data(), c.wanted, produced), c.used);
        EXPECT_EQ(produced, c.produced);
    }
}

TEST(WidFile, WorkedExampleOfA3x3Slice) {
    TempDir dir;
    Volume vol(3, 3, 1);
    // The palette becomes 9, 7, so the indices are 0 0 1 1 1 1 1 1 and a ninth 1. The first eight
    // pack, highest bit first, into 0x3F; the ninth goes alone into the top bit of 0x80.
    // Run-length coding keeps 0x3F and turns 0x80 into 0x81 0x80.
    const std::uint8_t rows[3][3] = {{9, 9, 7}, {7, 7, 7}, {7, 7, 7}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) vol.v[0][y][x] = rows[y][x];
    WidHeader h;
    ASSERT_EQ(h.SetupFromVolume(254, 254, 254, 3, 3, 1, vol.v, 1, 1), 1);
    const std::string path = dir.File("example.wid");
    ASSERT_EQ(SaveWIDFile(h, vol.v, path.c_str()), 1);

    const std::string b = ReadFileBytes(path);
    ASSERT_EQ(b.size(), 131u);
    EXPECT_EQ(b.substr(0, 6), Bytes({1, 1, 1, 1, 2, 1}));
    // Bytes per slice counts the packed bytes before run-length coding, 9 / 8 + 9 % 8 = 2,
    // although three code bytes are stored.
    EXPECT_EQ(I32(b, 6), 2);
    EXPECT_EQ(I32(b, 22), 2);
    EXPECT_EQ(F32(b, 34), 254.0f);
    EXPECT_EQ(b.substr(46, 3), Bytes({9, 7, 0}));
    EXPECT_EQ(b.substr(128), Bytes({0x3F, 0x81, 0x80}));
}

TEST(WidFile, RandomVolumesSurviveARoundTrip) {
    struct Case {
        int nx, ny, nz, levels, rle, pack, bits;
    };
    const Case cases[] = {
        {10, 1, 2, 2, 1, 1, 1}, // 10 voxels at 1 bit: 3 bytes per slice
        {11, 1, 3, 4, 1, 1, 2}, // 11 voxels at 2 bits: 5 bytes
        {7, 5, 3, 3, 0, 1, 2},   {13, 3, 2, 16, 1, 1, 4}, {9, 1, 1, 9, 0, 1, 4},
        {17, 9, 4, 17, 1, 1, 8}, {8, 8, 3, 200, 0, 1, 8}, {31, 7, 5, 5, 1, 0, 8},
        {1, 1, 1, 1, 1, 1, 1},   {300, 2, 2, 2, 1, 1, 1},
    };
    TempDir dir;
    unsigned seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << "x" << c.ny << "x" << c.nz << " levels "
                                        << c.levels << " rle " << c.rle << " pack " << c.pack);
        Volume vol(c.nx, c.ny, c.nz);
        FillRandom(vol, c.levels, ++seed);
        WidHeader h;
        ASSERT_EQ(h.SetupFromVolume(127, 127, 127, c.nx, c.ny, c.nz, vol.v, c.rle, c.pack), 1);
        EXPECT_EQ(h.m_nBitsPerVoxel, c.bits);
        const std::string path = dir.File("round.wid");
        ASSERT_EQ(SaveWIDFile(h, vol.v, path.c_str()), 1);
        // Only without run-length coding does the header determine the file size. The 7 x 5 x 3
        // case with 3 levels has 35 voxels at 2 bits, 8 + 3 = 11 bytes per slice, so 128 + 33 =
        // 161 bytes.
        if (!c.rle) {
            EXPECT_EQ(ReadFileBytes(path).size(),
                      128u + static_cast<std::size_t>(c.nz) * h.m_nBytesPerSlice);
        }

        WidHeader r;
        VoxelVolume back = ReadWIDFile(r, path.c_str());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(r.m_nx, c.nx);
        EXPECT_EQ(r.m_ny, c.ny);
        EXPECT_EQ(r.m_nz, c.nz);
        int differing = 0;
        // The rows of a slice lie in one contiguous block, so a single comparison from its first
        // row covers all nx * ny voxels.
        for (int z = 0; z < c.nz; ++z)
            differing +=
                std::memcmp(back[z][0], vol.v[z][0], static_cast<std::size_t>(c.nx) * c.ny) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        Free3DByteArray(c.nx, c.ny, c.nz, back);
    }
}

TEST(WidFile, BoundsAreTakenAsSizesAndResolutionsFromX) {
    TempDir dir;
    RawFile raw;
    // Bounds 10 to 19 describe ten voxels, but the volume is indexed from 0: the last voxel is
    // v[0][0][9].
    raw.h.m_nXMin = 10;
    raw.h.m_nXMax = 19;
    raw.h.m_nYMax = 0;
    raw.h.m_nBytesPerSlice = 10;
    raw.h.m_fResX = 300;
    raw.h.m_fResY = 100;
    raw.h.m_fResZ = 50;
    const std::string path = dir.File("offset.wid");
    WriteFileBytes(path, raw.Write(dir, Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));

    WidHeader h;
    VoxelVolume v = ReadWIDFile(h, path.c_str());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(h.m_nx, 10);
    EXPECT_EQ(h.m_ny, 1);
    EXPECT_EQ(h.m_nz, 1);
    EXPECT_EQ(v[0][0][9], 9);
    EXPECT_EQ(h.m_fResX, 300.0f);
    // The y and z resolutions of 100 and 50 in the file are replaced by the x value.
    EXPECT_EQ(h.m_fResY, 300.0f);
    EXPECT_EQ(h.m_fResZ, 300.0f);

    ASSERT_EQ(h.SetupFromVolume(h.m_fResX, h.m_fResY, h.m_fResZ, h.m_nx, h.m_ny, h.m_nz, v, 1, 1),
              1);
    ASSERT_EQ(SaveWIDFile(h, v, path.c_str()), 1);
    const std::string b = ReadFileBytes(path);
    // Saving writes the bounds anew as 0 to 9, so the offset of 10 does not survive reading and
    // saving.
    EXPECT_EQ(I32(b, 10), 0);
    EXPECT_EQ(I32(b, 22), 9);
    Free3DByteArray(10, 1, 1, v);
}

TEST(WidFile, DataCutShortStillGiveAVolumeWithZerosBeyondTheEnd) {
    TempDir dir;
    RawFile raw;
    raw.h.m_nZMax = 2; // three slices of 8 bytes, of which 11 bytes are present
    const std::string path = dir.File("short.wid");
    WriteFileBytes(path, raw.Write(dir, std::string(11, '\x07')));
    WidHeader h;
    VoxelVolume v = ReadWIDFile(h, path.c_str());
    ASSERT_NE(v, nullptr);
    // Uncoded data has one byte per voxel here. The 11 bytes fill slice 0 and the first three
    // voxels of slice 1; everything from v[1][0][3] on stays zero.
    EXPECT_EQ(v[0][1][3], 7);
    EXPECT_EQ(v[1][0][2], 7);
    EXPECT_EQ(v[1][0][3], 0);
    EXPECT_EQ(v[2][1][3], 0);
    Free3DByteArray(4, 2, 3, v);
}

TEST(WidFile, BadFilesAreRefusedWithAReasonAndLeaveTheHeaderAlone) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Null leaves the
        // header valid.
        void (*tamper)(WidHeader&);
        std::string data;
        const char* reason;
        std::uint64_t memory = 0; // bytes available; 0: the system's
    };
    const Case cases[] = {
        {"header cut short", nullptr, "", "The file ends inside its header."},
        {"max below min", [](WidHeader& h) { h.m_nXMin = 4; }, "", "no voxels"},
        {"extent beyond 32 bits",
         [](WidHeader& h) {
             h.m_nXMin = INT_MIN;
             h.m_nXMax = INT_MAX;
         },
         "", "no voxels"},
        {"slice product beyond 32 bits",
         [](WidHeader& h) {
             // 65536 x 65536 is 2^32 voxels per slice, although each extent fits in 32 bits by
             // itself.
             h.m_nXMax = 65535;
             h.m_nYMax = 65535;
             h.m_nZMax = 65535;
         },
         "", "slice size"},
        {"bytes per slice 0", [](WidHeader& h) { h.m_nBytesPerSlice = 0; }, "", "bytes per slice"},
        {"bytes per slice above nx ny", [](WidHeader& h) { h.m_nBytesPerSlice = 9; }, "",
         "bytes per slice"},
        {"3 bits per voxel",
         [](WidHeader& h) {
             h.m_nPack = 1;
             h.m_nBitsPerVoxel = 3;
         },
         "", "bits per voxel"},
        {"0 bits per voxel",
         [](WidHeader& h) {
             h.m_nPack = 1;
             h.m_nBitsPerVoxel = 0;
         },
         "", "bits per voxel"},
        {"8-bit index beyond the palette",
         [](WidHeader& h) {
             // With packing on, the data bytes are palette indices even at 8 bits. The palette has
             // 16 entries, so 15 is still accepted and 16 is the first index outside.
             h.m_nPack = 1;
             h.m_nBitsPerVoxel = 8;
         },
         Bytes({0, 1, 15, 16, 0, 0, 0, 0}), "palette index"},
        // Headers that ask for far more than the file's bytes could describe
        // are refused before anything is allocated for them.
        {"4e9 voxels in a file of 128 bytes",
         [](WidHeader& h) {
             h.m_nRle = 1;
             h.m_nXMax = 999;
             h.m_nYMax = 999;
             h.m_nZMax = 3999;
             // Equals 1000 x 1000, so the slice size and the bytes per slice are both acceptable
             // and the refusal comes from comparing the volume with the file's length.
             h.m_nBytesPerSlice = 1000000;
         },
         "", "1000 x 1000 x 4000 voxels: more than the 0 bytes after the header could describe"},
        {"ten million slices of one voxel",
         [](WidHeader& h) {
             h.m_nRle = 1;
             h.m_nXMax = 0;
             h.m_nYMax = 0;
             h.m_nZMax = 9999999;
             h.m_nBytesPerSlice = 1;
         },
         Bytes({1, 2, 3}), "1 x 1 x 10000000 voxels: more than the 3 bytes"},
        {"three one-voxel slices in two code bytes",
         [](WidHeader& h) {
             h.m_nRle = 1;
             h.m_nXMax = 0;
             h.m_nYMax = 0;
             h.m_nZMax = 2;
             h.m_nBytesPerSlice = 1;
         },
         Bytes({1, 2}), "1 x 1 x 3 voxels: more than the 2 bytes"},
        {"more memory than there is", nullptr, Bytes({0, 1, 2, 3, 4, 5, 6, 7}),
         "Not enough memory for the object's 4 x 2 x 1 voxels", 64},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawFile raw;
        if (c.tamper) c.tamper(raw.h);
        std::string bytes = raw.Write(dir, c.data);
        // Applies to the first case alone, the one with neither a tamper function nor a memory
        // limit. 100 bytes end inside the 128-byte header.
        if (!c.tamper && !c.memory) bytes.resize(100);
        const std::string path = dir.File("bad.wid");
        WriteFileBytes(path, bytes);

        WidHeader h;
        // A marker: a refused read must not store anything in the caller's header, even when the
        // file's own header was readable.
        h.m_nx = 42;
        std::string reason;
        EXPECT_EQ(ReadWIDFile(h, path.c_str(), &reason, c.memory), nullptr);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(h.m_nx, 42);
    }
    std::string reason;
    WidHeader h;
    EXPECT_EQ(ReadWIDFile(h, dir.File("missing.wid").c_str(), &reason), nullptr);
    EXPECT_EQ(reason, "The file cannot be opened.");

    // Three one-voxel slices in three code bytes are exactly what the file
    // can hold; with enough memory the file loads.
    RawFile raw;
    raw.h.m_nRle = 1;
    raw.h.m_nXMax = raw.h.m_nYMax = 0;
    raw.h.m_nZMax = 2;
    raw.h.m_nBytesPerSlice = 1;
    WriteFileBytes(dir.File("three.wid"), raw.Write(dir, Bytes({1, 2, 3})));
    // The memory allowed is just what WidVolumeMemoryBytes gives for this volume, so a limit equal
    // to the need must be accepted.
    VoxelVolume v =
        ReadWIDFile(h, dir.File("three.wid").c_str(), &reason, WidVolumeMemoryBytes(1, 1, 3, 1));
    ASSERT_NE(v, nullptr) << reason;
    EXPECT_EQ(v[2][0][0], 3);
    Free3DByteArray(1, 1, 3, v);
}

TEST(WidFile, FailedWritesAreReportedAndNeverReplaceAGoodFile) {
    TempDir dir;
    Volume vol(64, 64, 8);
    // The size matters below: the file must outgrow the 16 KiB limit. Of the 32768 voxels about
    // half are 0x80 or more and cost two code bytes each, giving roughly 49000.
    FillRandom(vol, 256, 3); // unpacked and barely compressible: about 48 KiB
    WidHeader h;
    ASSERT_EQ(h.SetupFromVolume(254, 254, 254, 64, 64, 8, vol.v, 1, 1), 1);

    // Each failure says why.
    std::string reason;
    // On Linux /dev/full can be opened, but writes to it fail for lack of space.
    EXPECT_EQ(SaveWIDFile(h, vol.v, "/dev/full", &reason), 0);
    EXPECT_EQ(reason, "Writing the file failed: No space left on device.");
    // The device must still be there, not replaced by a regular file of that name.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    EXPECT_EQ(SaveWIDFile(h, vol.v, dir.File("no/such/folder/x.wid").c_str(), &reason), 0);
    EXPECT_EQ(reason, "The file cannot be created: No such file or directory.");

    // A file-size limit makes the disk "full" after 16 KiB.
    const std::string path = dir.File("good.wid");
    WriteFileBytes(path, "a good earlier file");
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the write fails with an error that SaveWIDFile can report.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowering just the soft limit allows the process to raise it again afterwards without
    // privileges.
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after limit and handler are restored, so that a failing
    // check cannot leave them changed for the tests that follow.
    const int result = SaveWIDFile(h, vol.v, path.c_str(), &reason);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reason, "Writing the file failed: File too large.");
    EXPECT_EQ(ReadFileBytes(path), "a good earlier file");

    // No temporary file stays behind; a successful save replaces the file.
    ASSERT_EQ(SaveWIDFile(h, vol.v, path.c_str()), 1);
    EXPECT_GT(ReadFileBytes(path).size(), 40000u);
    // good.wid counts 1 and anything else 10, so a total of 1 means that it is the directory's
    // sole entry; a leftover would make it 11.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.path().filename() == "good.wid" ? 1 : 10;
    EXPECT_EQ(files, 1);
}
