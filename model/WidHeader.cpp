/*
 * Converts between the header's 128 file bytes and the fields of WidHeader, and codes the slices
 * that follow it. For saving, SetupFromVolume scans the volume to choose palette, index width and
 * slice length, and Write stores them; Read does the reverse and derives the extents from the
 * bounds. The slice functions keep no state: a slice is packed first and then run-length coded, so
 * a reader has to undo the run lengths before the indices. Multi-byte numbers pass through PutU32
 * and GetU32, which makes the file independent of the machine's byte order.
 */
#include "model/WidHeader.h"

#include <algorithm>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<float>::is_iec559, "WID files hold IEEE single floats");

namespace {

// Field offsets of the header in the file.
constexpr int kOffLead = 0;
constexpr int kOffRle = 2;
constexpr int kOffPack = 3;
constexpr int kOffPaletteLength = 4;
constexpr int kOffBitsPerVoxel = 5;
// From here the 4-byte fields sit at offsets that are not multiples of 4, so they are moved byte
// by byte; a plain struct laid over the buffer would not match.
constexpr int kOffBytesPerSlice = 6;
constexpr int kOffMin = 10; // x, y, z
constexpr int kOffMax = 22; // x, y, z
constexpr int kOffRes = 34; // x, y, z
constexpr int kOffPalette = 46;
constexpr int kOffReserved = 62;
// The last field has to end exactly at the header's end: 62 + 66 = 128.
static_assert(kOffReserved + kWidReservedSize == kWidHeaderSize);

// The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}
void PutI32(std::uint8_t* p, std::int32_t v) {
    PutU32(p, static_cast<std::uint32_t>(v));
}
std::int32_t GetI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(GetU32(p));
}
// Copying the bit pattern keeps the value exact, and memcpy avoids reading a float through an
// integer pointer.
void PutF32(std::uint8_t* p, float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(p, v);
}
float GetF32(const std::uint8_t* p) {
    const std::uint32_t v = GetU32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// max - min + 1 without wrapping; 0 when it does not fit in 32 bits.
std::int32_t Extent(std::int32_t min, std::int32_t max) {
    // Widening comes before the subtraction, which could overflow in 32 bits. Bounds -2 and 3 give
    // 6; the full 32-bit range gives 2^32 and so 0, as do reversed bounds.
    const std::int64_t n = static_cast<std::int64_t>(max) - min + 1;
    return n >= 0 && n <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(n)
                                                                   : 0;
}

} // namespace

// The extents start at 0, so SaveWIDFile refuses a header until SetupFromVolume or Read has filled
// it.
WidHeader::WidHeader()
    : m_nLead{1, 1}, m_nRle(1), m_nPack(1), m_nPaletteLength(255), m_nBitsPerVoxel(8),
      m_nBytesPerSlice(0), m_nXMin(0), m_nYMin(0), m_nZMin(0), m_nXMax(0), m_nYMax(0), m_nZMax(0),
      m_fResX(254), m_fResY(254), m_fResZ(254), m_pPalette(new std::uint8_t[kWidPaletteSize]()),
      m_pReserved(new std::uint8_t[kWidReservedSize]()), m_nx(0), m_ny(0), m_nz(0) {}

WidHeader::~WidHeader() {
    delete[] m_pPalette;
    delete[] m_pReserved;
}

// The arrays must exist before the assignment, which copies into them. The other fields get their
// values only there, so a new field has to be added to operator= as well.
WidHeader::WidHeader(const WidHeader& other)
    : m_pPalette(new std::uint8_t[kWidPaletteSize]()),
      m_pReserved(new std::uint8_t[kWidReservedSize]()) {
    *this = other;
}

WidHeader& WidHeader::operator=(const WidHeader& other) {
    // Without this test, self-assignment would call memcpy on overlapping memory, which is
    // undefined.
    if (this == &other) return *this;
    m_nLead[0] = other.m_nLead[0];
    m_nLead[1] = other.m_nLead[1];
    m_nRle = other.m_nRle;
    m_nPack = other.m_nPack;
    m_nPaletteLength = other.m_nPaletteLength;
    m_nBitsPerVoxel = other.m_nBitsPerVoxel;
    m_nBytesPerSlice = other.m_nBytesPerSlice;
    m_nXMin = other.m_nXMin;
    m_nYMin = other.m_nYMin;
    m_nZMin = other.m_nZMin;
    m_nXMax = other.m_nXMax;
    m_nYMax = other.m_nYMax;
    m_nZMax = other.m_nZMax;
    m_fResX = other.m_fResX;
    m_fResY = other.m_fResY;
    m_fResZ = other.m_fResZ;
    std::memcpy(m_pPalette, other.m_pPalette, kWidPaletteSize);
    std::memcpy(m_pReserved, other.m_pReserved, kWidReservedSize);
    m_nx = other.m_nx;
    m_ny = other.m_ny;
    m_nz = other.m_nz;
    return *this;
}

// Packing is only a request: a volume with more than 16 gray levels is set up unpacked, and the
// return value is still 1. The lead and reserved bytes keep their values.
int WidHeader::SetupFromVolume(float resX, float resY, float resZ, int nx, int ny, int nz,
                               VoxelVolume volume, int rle, int pack) {
    const std::int64_t sliceVoxels = static_cast<std::int64_t>(nx) * ny;
    if (!volume || nx < 1 || ny < 1 || nz < 1 ||
        sliceVoxels > std::numeric_limits<std::int32_t>::max())
        return 0;

    bool packed = pack == 1;
    if (packed) {
        std::memset(m_pPalette, 0, kWidPaletteSize);
        m_nPaletteLength = 0;
        bool seen[256] = {};
        // The break below leaves only the inner loop; the packed flag in this condition stops the
        // remaining slices.
        for (int z = 0; z < nz && packed; ++z) {
            const std::uint8_t* voxel = volume[z][0];
            for (std::int64_t i = 0; i < sliceVoxels; ++i) {
                const std::uint8_t gray = voxel[i];
                if (seen[gray]) continue;
                if (m_nPaletteLength == kWidPaletteSize) {
                    // A seventeenth level: too many for a 4-bit index.
                    packed = false;
                    break;
                }
                seen[gray] = true;
                // Entries follow the order of first appearance: voxels 9, 9, 4, 0 give the palette
                // 9, 4, 0.
                m_pPalette[m_nPaletteLength++] = gray;
            }
        }
    }

    m_nXMin = m_nYMin = m_nZMin = 0;
    m_nXMax = nx - 1;
    m_nYMax = ny - 1;
    m_nZMax = nz - 1;
    m_fResX = resX;
    m_fResY = resY;
    m_fResZ = resZ;
    m_nRle = rle == 1 ? 1 : 0;
    m_nPack = packed ? 1 : 0;
    m_nx = nx;
    m_ny = ny;
    m_nz = nz;
    m_nBitsPerVoxel = 8;
    // The narrowest width that can number all levels is taken: 2 levels need 1 bit, 3 need 2 bits,
    // and 5 to 16 need 4.
    if (packed) m_nBitsPerVoxel = m_nPaletteLength <= 2 ? 1 : m_nPaletteLength <= 4 ? 2 : 4;
    // The cast cannot overflow, since the length never exceeds the voxel count, which was checked
    // above.
    m_nBytesPerSlice =
        static_cast<std::int32_t>(WidBytesPerSlice(sliceVoxels, packed ? m_nBitsPerVoxel : 8));
    return 1;
}

// All bytes are fetched before any field is set, so a short file leaves the header unchanged. The
// values are not judged here; ReadWIDFile does that.
int WidHeader::Read(std::FILE* stream) {
    std::uint8_t b[kWidHeaderSize];
    if (!stream || std::fread(b, 1, kWidHeaderSize, stream) != kWidHeaderSize) return 0;
    m_nLead[0] = b[kOffLead];
    m_nLead[1] = b[kOffLead + 1];
    m_nRle = b[kOffRle];
    m_nPack = b[kOffPack];
    m_nPaletteLength = b[kOffPaletteLength];
    m_nBitsPerVoxel = b[kOffBitsPerVoxel];
    m_nBytesPerSlice = GetI32(b + kOffBytesPerSlice);
    m_nXMin = GetI32(b + kOffMin);
    m_nYMin = GetI32(b + kOffMin + 4);
    m_nZMin = GetI32(b + kOffMin + 8);
    m_nXMax = GetI32(b + kOffMax);
    m_nYMax = GetI32(b + kOffMax + 4);
    m_nZMax = GetI32(b + kOffMax + 8);
    m_fResX = GetF32(b + kOffRes);
    m_fResY = GetF32(b + kOffRes + 4);
    m_fResZ = GetF32(b + kOffRes + 8);
    std::memcpy(m_pPalette, b + kOffPalette, kWidPaletteSize);
    std::memcpy(m_pReserved, b + kOffReserved, kWidReservedSize);
    m_nx = Extent(m_nXMin, m_nXMax);
    m_ny = Extent(m_nYMin, m_nYMax);
    m_nz = Extent(m_nZMin, m_nZMax);
    return 1;
}

// The extents are not stored, only the bounds, so code that changes m_nx must change m_nXMin or
// m_nXMax to match.
int WidHeader::Write(std::FILE* stream) const {
    std::uint8_t b[kWidHeaderSize];
    b[kOffLead] = m_nLead[0];
    b[kOffLead + 1] = m_nLead[1];
    b[kOffRle] = m_nRle;
    b[kOffPack] = m_nPack;
    b[kOffPaletteLength] = m_nPaletteLength;
    b[kOffBitsPerVoxel] = m_nBitsPerVoxel;
    PutI32(b + kOffBytesPerSlice, m_nBytesPerSlice);
    PutI32(b + kOffMin, m_nXMin);
    PutI32(b + kOffMin + 4, m_nYMin);
    PutI32(b + kOffMin + 8, m_nZMin);
    PutI32(b + kOffMax, m_nXMax);
    PutI32(b + kOffMax + 4, m_nYMax);
    PutI32(b + kOffMax + 8, m_nZMax);
    PutF32(b + kOffRes, m_fResX);
    PutF32(b + kOffRes + 4, m_fResY);
    PutF32(b + kOffRes + 8, m_fResZ);
    std::memcpy(b + kOffPalette, m_pPalette, kWidPaletteSize);
    std::memcpy(b + kOffReserved, m_pReserved, kWidReservedSize);
    return stream && std::fwrite(b, 1, kWidHeaderSize, stream) == kWidHeaderSize ? 1 : 0;
}

// ---- Slice coding ---------------------------------------------------------

std::int64_t WidBytesPerSlice(std::int64_t voxels, int bitsPerVoxel) {
    // Widths outside 1 to 7 count as one byte per voxel, which also keeps the division below away
    // from zero.
    if (bitsPerVoxel >= 8 || bitsPerVoxel < 1) return voxels;
    // Ten voxels at 2 bits give g = 4 and 10 / 4 + 10 % 4 = 4 bytes, though 3 would hold them;
    // WidPackSlice fills the spare byte with 0.
    const int g = 8 / bitsPerVoxel;
    // The quotient plus the remainder, as the format has always stored it.
    return voxels / g + voxels % g;
}

void WidPackSlice(std::uint8_t* data, std::int64_t voxels, int bitsPerVoxel,
                  const std::uint8_t* indexOfGray, std::int64_t bytesPerSlice) {
    const int bits = bitsPerVoxel >= 1 && bitsPerVoxel < 8 ? bitsPerVoxel : 8;
    const int g = 8 / bits;
    const unsigned mask = (1u << bits) - 1u;
    std::int64_t out = 0;
    // Byte k is built from voxels k g .. k g + g - 1, all at or after k, so
    // packing in place never overwrites a voxel still to be read.
    for (std::int64_t first = 0; first < voxels; first += g, ++out) {
        unsigned byte = 0;
        for (int j = 0; j < g; ++j) {
            const std::int64_t i = first + j;
            // The mask keeps an index too large for the width from spilling into its neighbours'
            // bits.
            const unsigned index = i < voxels ? indexOfGray[data[i]] & mask : 0u;
            // Earlier indices move up as later ones arrive: 2, 3, 0, 1 at 2 bits build 2, 11, 44
            // and 177 (0xB1).
            byte = (byte << bits) | index;
        }
        data[out] = static_cast<std::uint8_t>(byte);
    }
    for (; out < bytesPerSlice; ++out) data[out] = 0;
}

std::size_t WidRleEncode(const std::uint8_t* in, std::size_t n, std::uint8_t* out) {
    std::size_t o = 0;
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t v = in[i];
        // A run stops at 127 because 0x80 + 127 = 0xFF is the largest code a byte can hold; longer
        // runs continue in a new pair.
        std::size_t run = 1;
        while (i + run < n && in[i + run] == v && run < 127) ++run;
        // A single byte of 0x80 or more cannot stand for itself, as it would be read as a run
        // code, so it becomes a run of one. The bytes 5, 5, 5, 200, 7 become 0x83 0x05 0x81 0xC8
        // 0x07.
        if (run == 1 && v < 0x80) {
            out[o++] = v;
        } else {
            out[o++] = static_cast<std::uint8_t>(0x80 + run);
            out[o++] = v;
        }
        i += run;
    }
    return o;
}

std::size_t WidRleDecode(const std::uint8_t* codes, std::size_t available, std::uint8_t* out,
                         std::size_t wanted, std::size_t& produced) {
    std::size_t c = 0;
    produced = 0;
    while (produced < wanted && c < available) {
        const std::uint8_t code = codes[c];
        if (code < 0x80) {
            out[produced++] = code;
            ++c;
            continue;
        }
        if (c + 1 >= available) break; // the run's value lies beyond the data
        // A run is cut to the room left: code 0x85 with 3 bytes still wanted writes 3. Code 0x80
        // gives an empty run.
        const std::size_t run = std::min<std::size_t>(code - 0x80u, wanted - produced);
        std::memset(out + produced, codes[c + 1], run);
        produced += run;
        // Both bytes count as used even when the run was cut or empty, so the loop always advances
        // and the caller's next slice starts after the pair.
        c += 2;
    }
    return c;
}
