/*
 * Works out the file names of a numbered series from one sample name and reads the raw slices. The
 * digit count ties the naming functions together: SliceNameFits has to accept it before
 * SliceFileName cuts that many characters, as the cut has no length check of its own.
 */
#include "tools/SliceSeries.h"

#include <cctype>
#include <cstdio>
#include <sys/types.h>

namespace {

// ext must be three lower-case letters, since only the name is lowered; no dot is required before
// them.
bool EndsWithNoCase(const std::string& name, const char* ext) {
    if (name.size() < 3) return false;
    for (int i = 0; i < 3; ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can have.
        const auto c = static_cast<unsigned char>(name[name.size() - 3 + i]);
        if (std::tolower(c) != ext[i]) return false;
    }
    return true;
}

} // namespace

SliceKind SliceKindOf(const std::string& sample) {
    if (EndsWithNoCase(sample, "pcx")) return SliceKind::Pcx;
    if (EndsWithNoCase(sample, "dcm")) return SliceKind::Dicom;
    return SliceKind::Raw;
}

// 120 goes to 12, then 1, giving 3; 0 skips the loop and gives 1.
int DigitCount(unsigned n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

bool SliceNameFits(const std::string& sample, int digits, unsigned first, unsigned last) {
    if (sample.size() <= 4) return false;
    return first >= last || sample.size() >= static_cast<std::size_t>(digits) + 4;
}

std::string SliceFileName(const std::string& sample, int digits, unsigned first, unsigned last,
                          unsigned n) {
    if (first >= last) return sample;
    // With scan_005.dcm, 3 digits and n = 42, this keeps "scan_", pads to "042" and appends
    // ".dcm". A number longer than digits is not shortened.
    const std::string extension = sample.substr(sample.size() - 4);
    std::string number = std::to_string(n);
    if (number.size() < static_cast<std::size_t>(digits))
        number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
    return sample.substr(0, sample.size() - static_cast<std::size_t>(digits) - 4) + number +
           extension;
}

std::uint8_t MapSample16(unsigned v, unsigned low, unsigned high) {
    if (high <= low || v < low || v > high) return 0;
    // In the window 1000 to 3000, 2000 gives 1000 * 255 / 2000 = 127. Multiplying before dividing
    // keeps the fraction, and 16-bit values cannot overflow the product.
    return static_cast<std::uint8_t>((v - low) * 255u / (high - low));
}

std::uint8_t** ReadRawSlice(int width, int height, std::uint8_t** rows, const std::string& path,
                            std::int64_t headerSize, int bytesPerPixel) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    // Seeking past the end still succeeds; the short fread then reports it. Rows read before a
    // failure stay overwritten.
    bool ok = fseeko(file, static_cast<off_t>(headerSize), SEEK_SET) == 0;
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    for (int r = 0; ok && r < height; ++r) ok = std::fread(rows[r], 1, rowBytes, file) == rowBytes;
    std::fclose(file);
    return ok ? rows : nullptr;
}
