#include "app/Pcx.h"

#include "platform/ReplacingFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr std::uint8_t kPaletteMarker = 12;
constexpr int kPaletteBytes = 768;

void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v & 0xFF);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t Get16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void Pack(const CPcxHeader& h, std::uint8_t b[kPcxHeaderSize]) {
    std::memset(b, 0, kPcxHeaderSize);
    b[0] = h.manufacturer;
    b[1] = h.version;
    b[2] = h.encoding;
    b[3] = h.bitsPerPixel;
    Put16(b + 4, h.xMin);
    Put16(b + 6, h.yMin);
    Put16(b + 8, h.xMax);
    Put16(b + 10, h.yMax);
    Put16(b + 12, h.hRes);
    Put16(b + 14, h.vRes);
    std::memcpy(b + 16, h.colorMap, sizeof h.colorMap);
    b[64] = h.reserved;
    b[65] = h.planes;
    Put16(b + 66, h.bytesPerLine);
    Put16(b + 68, h.paletteInfo);
    std::memcpy(b + 70, h.filler, sizeof h.filler);
}

void Unpack(const std::uint8_t b[kPcxHeaderSize], CPcxHeader& h) {
    h.manufacturer = b[0];
    h.version = b[1];
    h.encoding = b[2];
    h.bitsPerPixel = b[3];
    h.xMin = Get16(b + 4);
    h.yMin = Get16(b + 6);
    h.xMax = Get16(b + 8);
    h.yMax = Get16(b + 10);
    h.hRes = Get16(b + 12);
    h.vRes = Get16(b + 14);
    std::memcpy(h.colorMap, b + 16, sizeof h.colorMap);
    h.reserved = b[64];
    h.planes = b[65];
    h.bytesPerLine = Get16(b + 66);
    h.paletteInfo = Get16(b + 68);
    std::memcpy(h.filler, b + 70, sizeof h.filler);
}

std::uint16_t ClampDpi(long long dpi) {
    return static_cast<std::uint16_t>(std::clamp<long long>(dpi, 1, kPcxMaxSide));
}

void FreeRows(std::uint8_t** rows, int count) {
    if (!rows) return;
    for (int r = 0; r < count; ++r) delete[] rows[r];
    delete[] rows;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

CPcxHeader& PcxHeader() {
    static CPcxHeader header;
    return header;
}

void SetPcxResolution(long long dpiX, long long dpiY) {
    PcxHeader().hRes = ClampDpi(dpiX);
    PcxHeader().vRes = ClampDpi(dpiY);
}

std::uint8_t** Alloc2DByteArray(int columns, int rows) {
    if (columns < 1 || rows < 1) return nullptr;
    auto** table = new (std::nothrow) std::uint8_t*[static_cast<std::size_t>(rows)]();
    if (!table) return nullptr;
    for (int r = 0; r < rows; ++r) {
        table[r] = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(columns)]();
        if (!table[r]) {
            FreeRows(table, r);
            return nullptr;
        }
    }
    return table;
}

int EncodePcxRun(std::uint8_t value, int count, std::FILE* file) {
    if (count < 1 || count > kPcxMaxRun) return 0;
    if (count == 1 && value < 0xC0) return std::fputc(value, file) == EOF ? 0 : 1;
    if (std::fputc(0xC0 + count, file) == EOF || std::fputc(value, file) == EOF) return 0;
    return 2;
}

int EncodePcxLine(const std::uint8_t* line, int count, std::FILE* file) {
    int written = 0;
    int i = 0;
    while (i < count) {
        const std::uint8_t value = line[i];
        int run = 1;
        while (i + run < count && run < kPcxMaxRun && line[i + run] == value) ++run;
        const int n = EncodePcxRun(value, run, file);
        if (n == 0) return 0;
        written += n;
        i += run;
    }
    return written;
}

int DecodePcxRun(std::FILE* file, std::uint8_t& value, int& count) {
    const int c = std::fgetc(file);
    if (c == EOF) return -1;
    if ((c & 0xC0) == 0xC0) {
        const int v = std::fgetc(file);
        if (v == EOF) return -1;
        count = c & 0x3F;
        value = static_cast<std::uint8_t>(v);
    } else {
        count = 1;
        value = static_cast<std::uint8_t>(c);
    }
    return count;
}

int WritePcxGray(int width, int height, std::uint8_t* const* rows, const std::string& path) {
    if (width < 1 || height < 1 || width > kPcxMaxSide || height > kPcxMaxSide || !rows) return 0;
    CPcxHeader& h = PcxHeader();
    h.manufacturer = 10;
    h.version = 5;
    h.encoding = 1;
    h.bitsPerPixel = 8;
    h.xMin = 0;
    h.yMin = 0;
    h.xMax = static_cast<std::uint16_t>(width - 1);
    h.yMax = static_cast<std::uint16_t>(height - 1);
    std::memset(h.colorMap, 0, sizeof h.colorMap);
    h.reserved = 0;
    h.planes = 1;
    // An odd width gets one pad byte 0 (a line of 65535 bytes pads to 65536,
    // which the 16-bit field cannot hold: such lines stay unpadded).
    const int bytesPerLine = width + (width % 2 != 0 && width < kPcxMaxSide ? 1 : 0);
    h.bytesPerLine = static_cast<std::uint16_t>(bytesPerLine);
    h.paletteInfo = 1;
    std::memset(h.filler, 0, sizeof h.filler);

    std::unique_ptr<std::uint8_t[]> line(
        new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytesPerLine)]());
    if (!line) return 0;
    platform::ReplacingFile out;
    if (!out.Open(path)) return 0;
    std::FILE* f = out.Stream();
    std::uint8_t header[kPcxHeaderSize];
    Pack(h, header);
    bool ok = std::fwrite(header, 1, kPcxHeaderSize, f) == kPcxHeaderSize;
    for (int r = 0; ok && r < height; ++r) {
        std::memcpy(line.get(), rows[r], static_cast<std::size_t>(width));
        ok = EncodePcxLine(line.get(), bytesPerLine, f) > 0;
    }
    if (ok) ok = std::fputc(kPaletteMarker, f) != EOF;
    for (int k = 0; ok && k < 256; ++k) {
        const std::uint8_t entry[3] = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k),
                                       static_cast<std::uint8_t>(k)};
        ok = std::fwrite(entry, 1, 3, f) == 3;
    }
    return out.Finish(ok) ? 1 : 0;
}

std::uint8_t** ReadPcxGray(int& width, int& height, const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    std::FILE* f = file.get();
    std::uint8_t raw[kPcxHeaderSize];
    if (std::fread(raw, 1, kPcxHeaderSize, f) != kPcxHeaderSize) return nullptr;
    CPcxHeader h;
    Unpack(raw, h);
    h.hRes = h.vRes;
    PcxHeader() = h;

    if (h.manufacturer != 10 || h.planes != 1 || (h.bitsPerPixel != 1 && h.bitsPerPixel != 8))
        return nullptr;
    if (h.xMax < h.xMin || h.yMax < h.yMin) return nullptr;
    const int w = h.Width();
    const int ht = h.Height();
    const int scanBytes = h.BytesPerScanLine();
    const long long pixelsPerLine =
        h.bitsPerPixel == 1 ? 8LL * scanBytes : static_cast<long long>(scanBytes);
    if (scanBytes < 1 || pixelsPerLine < w) return nullptr;

    std::unique_ptr<std::uint8_t[]> scan(new (std::nothrow)
                                             std::uint8_t[static_cast<std::size_t>(scanBytes)]);
    std::unique_ptr<std::uint8_t[]> pixels(
        new (std::nothrow) std::uint8_t[static_cast<std::size_t>(pixelsPerLine)]);
    if (!scan || !pixels) return nullptr;
    std::uint8_t** rows = Alloc2DByteArray(w, ht);
    if (!rows) return nullptr;

    // A run that reaches past the end of a line carries on into the next.
    std::uint8_t runValue = 0;
    int runLeft = 0;
    bool ended = false;
    for (int r = 0; r < ht && !ended; ++r) {
        int filled = 0;
        while (filled < scanBytes) {
            if (runLeft == 0) {
                int count = 0;
                if (DecodePcxRun(f, runValue, count) < 0) {
                    ended = true;
                    break;
                }
                runLeft = count;
                continue;
            }
            const int n = std::min(runLeft, scanBytes - filled);
            std::memset(scan.get() + filled, runValue, static_cast<std::size_t>(n));
            filled += n;
            runLeft -= n;
        }
        if (filled == 0) break;
        // A line cut short by the end of the file keeps zeros past its end.
        std::memset(scan.get() + filled, 0, static_cast<std::size_t>(scanBytes - filled));
        if (h.bitsPerPixel == 1) {
            for (int i = 0; i < scanBytes; ++i)
                for (int bit = 0; bit < 8; ++bit)
                    pixels[8 * i + bit] = (scan[i] & (0x80 >> bit)) ? 255 : 0;
            std::memcpy(rows[r], pixels.get(), static_cast<std::size_t>(w));
        } else {
            std::memcpy(rows[r], scan.get(), static_cast<std::size_t>(w));
        }
    }

    // The 256-colour palette after the pixels of an 8-bit file: the marker
    // 12 then 768 bytes, at the end of a file long enough to hold them.
    if (h.version == 5 && h.bitsPerPixel == 8 && std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size >= kPcxHeaderSize + 1 + kPaletteBytes &&
            std::fseek(f, size - (1 + kPaletteBytes), SEEK_SET) == 0 &&
            std::fgetc(f) == kPaletteMarker) {
            std::uint8_t palette[kPaletteBytes];
            if (std::fread(palette, 1, kPaletteBytes, f) == kPaletteBytes) {
                std::uint8_t gray[256];
                for (int k = 0; k < 256; ++k)
                    gray[k] = static_cast<std::uint8_t>(
                        (palette[3 * k] + palette[3 * k + 1] + palette[3 * k + 2]) / 3);
                for (int r = 0; r < ht; ++r)
                    for (int c = 0; c < w; ++c) rows[r][c] = gray[rows[r][c]];
            }
        }
    }
    width = w;
    height = ht;
    return rows;
}
