/*
 * Finds the image size, spacing and pixel data position of a slice file by matching tag bytes in a
 * sliding four-byte window. Read makes two passes: the first locates the pixel data, the second
 * collects the known tags in front of it, so that image bytes are not taken for tags. Values land
 * in the public fields, and a text reason is left when something needed is missing or cut.
 */
#include "tools/DicomHeader.h"

#include "platform/CLocale.h"

#include <cstdio>
#include <sys/types.h>

namespace {

// The last four bytes read, in file order, as one number: the tag
// (0028,0010) stands in the file as 28 00 10 00 and reads 0x28001000.
constexpr std::uint32_t kPixelDataTag = 0xE07F1000;

// Drop stores nothing, but the value is still jumped over, so its bytes are not searched for tags.
enum class ValueUse { Drop, Text, Short };

struct KnownTag {
    std::uint32_t bytes;
    ValueUse use;
    // A pointer to member lets one branch in Read store each 16-bit value; it is null for the
    // other uses and must not be followed there.
    std::int16_t CDCMHeader::*shortField; // for ValueUse::Short
    bool positive;                        // a size: only values above 0 count
};

const KnownTag kKnownTags[] = {
    {0x08001000, ValueUse::Drop, nullptr, false},
    {0x18005000, ValueUse::Text, nullptr, false}, // Slice Thickness
    {0x20001100, ValueUse::Short, &CDCMHeader::m_nSeriesNumber, false},
    {0x20001300, ValueUse::Short, &CDCMHeader::m_nInstanceNumber, false},
    {0x28000200, ValueUse::Short, &CDCMHeader::m_nSamplesPerPixel, false},
    {0x28000800, ValueUse::Short, &CDCMHeader::m_nFrames, false},
    {0x28001000, ValueUse::Short, &CDCMHeader::m_nRows, true},
    {0x28001100, ValueUse::Short, &CDCMHeader::m_nColumns, true},
    {0x28003000, ValueUse::Text, nullptr, false}, // Pixel Spacing
    {0x28000001, ValueUse::Short, &CDCMHeader::m_nBitsAllocated, false},
    {0x28000101, ValueUse::Short, &CDCMHeader::m_nBitsStored, false},
    {0x28000201, ValueUse::Short, &CDCMHeader::m_nHighBit, false},
};

const KnownTag* FindTag(std::uint32_t bytes) {
    for (const KnownTag& tag : kKnownTags)
        if (tag.bytes == bytes) return &tag;
    return nullptr;
}

std::uint32_t LittleEndian32(const unsigned char b[4]) {
    // Each byte is widened to unsigned before the shift, as a top byte of 0x80 or more would not
    // fit a signed int.
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Closes the file on each way out of Read; it must be given an open file.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

} // namespace

// The buffer has to exist before Reset, which writes its terminator.
CDCMHeader::CDCMHeader() : m_pText(new char[kTextCapacity]) {
    Reset();
}

CDCMHeader::~CDCMHeader() = default;

void CDCMHeader::Reset() {
    m_nRows = m_nColumns = 0;
    m_nSeriesNumber = m_nInstanceNumber = 0;
    m_nSamplesPerPixel = m_nFrames = 0;
    m_nBitsAllocated = m_nBitsStored = m_nHighBit = 0;
    m_fSpacing2 = m_fSpacing1 = m_fSliceThickness = 0.0f;
    m_nPixelDataOffset = -1;
    m_nPixelDataLength = 0;
    m_pText[0] = '\0';
    m_strReason.clear();
}

int CDCMHeader::Read(const std::string& path) {
    Reset();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        m_strReason = "The file cannot be opened.";
        return 0;
    }
    FileCloser closer{file};
    off_t size = 0;
    if (fseeko(file, 0, SEEK_END) == 0) size = ftello(file);
    if (size < 0 || fseeko(file, 0, SEEK_SET) != 0) size = 0;

    // First pass: the first Pixel Data tag with a whole length field after it.
    bool pixelDataCut = false;
    {
        std::uint32_t window = 0;
        off_t pos = 0;
        int c;
        while ((c = std::getc(file)) != EOF) {
            window = window << 8 | static_cast<std::uint32_t>(c);
            // Fewer than four bytes read would compare against the window's initial zeros.
            if (++pos < 4 || window != kPixelDataTag) continue;
            unsigned char b[4];
            if (std::fread(b, 1, 4, file) != 4) break;
            pos += 4;
            // The offset is kept in 32 signed bits, so a tag found beyond that counts as not
            // found.
            if (pos > 0x7FFFFFFF) break;
            const std::uint32_t length = LittleEndian32(b);
            m_nPixelDataOffset = static_cast<std::int32_t>(pos);
            m_nPixelDataLength = static_cast<std::int32_t>(length);
            // Compares the unsigned length: a stored 0xFFFFFFFF counts as cut, although the signed
            // field shows it as -1.
            pixelDataCut = length > static_cast<std::uint64_t>(size - pos);
            break;
        }
    }

    // Second pass up to the pixel data. A tag whose length runs past the end
    // of the file is no element (its bytes lay inside another value): the
    // scan slides on behind the tag.
    bool refusedLength = false;
    const off_t end = m_nPixelDataOffset >= 0 ? m_nPixelDataOffset : size;
    // sscanf reads the decimal point by the current locale; under one with a decimal comma, "0.5"
    // would stop at 0.
    platform::ScopedCLocale cLocale;
    if (fseeko(file, 0, SEEK_SET) != 0) return 1;
    std::uint32_t window = 0;
    // Counts the fresh bytes in the window, up to 4. It restarts after each consumed value, so
    // that a tag cannot be formed from bytes on both sides of the jump.
    int have = 0;
    off_t pos = 0;
    int c;
    while (pos < end && (c = std::getc(file)) != EOF) {
        ++pos;
        window = window << 8 | static_cast<std::uint32_t>(c);
        if (have < 4) ++have;
        const KnownTag* tag = have == 4 ? FindTag(window) : nullptr;
        if (!tag) continue;
        unsigned char b[4];
        if (std::fread(b, 1, 4, file) != 4) break;
        const std::uint32_t length = LittleEndian32(b);
        if (length > static_cast<std::uint64_t>(size - (pos + 4))) {
            refusedLength = true;
            // Back to just behind the tag, undoing the length read. The window is kept, so a real
            // tag overlapping these bytes can still match.
            if (fseeko(file, pos, SEEK_SET) != 0) break;
            continue;
        }
        pos += 4;
        if (tag->use == ValueUse::Short && length >= 2) {
            unsigned char v[2];
            if (std::fread(v, 1, 2, file) != 2) break;
            const auto value = static_cast<std::int16_t>(v[0] | v[1] << 8);
            // A repeated element overwrites the earlier value, but a size of 0 or below leaves the
            // earlier one standing. Bytes 00 02 give 512.
            if (!tag->positive || value > 0) this->*(tag->shortField) = value;
        } else if (tag->use == ValueUse::Text) {
            // Leaves room for the terminator: a length of 1500 reads 1023 bytes, and the jump
            // below still covers all 1500.
            const std::size_t n = length < kTextCapacity ? length : kTextCapacity - 1;
            const std::size_t got = std::fread(m_pText.get(), 1, n, file);
            m_pText[got] = '\0';
            if (tag->bytes == 0x18005000) {
                std::sscanf(m_pText.get(), "%f", &m_fSliceThickness);
            } else {
                // "0.5\0.25" gives 0.5 and 0.25; with one number the second spacing keeps the 0
                // from Reset.
                std::sscanf(m_pText.get(), "%f\\%f", &m_fSpacing1, &m_fSpacing2);
            }
        }
        // pos stood at the start of the value, so this lands on its end however many bytes were
        // read above.
        pos += static_cast<off_t>(length);
        if (fseeko(file, pos, SEEK_SET) != 0) break;
        have = 0;
    }

    if (m_nPixelDataOffset < 0) {
        m_strReason = "The file holds no pixel data element.";
    } else if (m_nRows <= 0 || m_nColumns <= 0) {
        m_strReason = refusedLength ? "An element's length runs past the end of the file."
                                    : "The file gives no positive Rows and Columns.";
    } else if (pixelDataCut) {
        // HasImage() is still true in this case; the cut shows in the reason alone.
        m_strReason = "The pixel data run past the end of the file.";
    }
    return 1;
}
