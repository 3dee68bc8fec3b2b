/*
 * Builds 8-bit device-independent bitmaps in one memory block, reads the fields of such blocks and
 * paints them on a canvas. A block holds a header, a colour table and bottom-up pixel rows, and
 * the later parts are located from the header's own size field and colour count. The readers
 * accept the long info header and the older short one, while CreateDib writes and PaintDIB draws
 * only the long form. Fields are stored byte by byte, low byte first, so the layout does not
 * depend on the machine.
 */
#include "app/Dib.h"

#include <cstring>
#include <limits>
#include <new>

namespace app {

namespace {

void Put16(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t v) {
    Put16(at, v & 0xFFFF);
    Put16(at + 2, v >> 16);
}

std::uint32_t Get16(const std::uint8_t* at) {
    return at[0] | (static_cast<std::uint32_t>(at[1]) << 8);
}

std::uint32_t Get32(const std::uint8_t* at) {
    return Get16(at) | (Get16(at + 2) << 16);
}

// The first field of either header is its own size, which tells them apart. It is read without a
// null check, so callers test the pointer first.
bool IsInfoHeader(const std::uint8_t* dib) {
    return Get32(dib) == kDibInfoHeaderSize;
}

} // namespace

std::int64_t DibRowBytes(int width) {
    // Rows are padded to a multiple of four bytes: a width of 5 takes 8 bytes, a width of 8 stays
    // 8.
    return (static_cast<std::int64_t>(width) + 3) / 4 * 4;
}

std::int64_t DibBytes(int width, int height) {
    if (width < 1 || height < 1) return -1;
    // The product is formed in 64 bits, where two int factors cannot overflow, so the limit test
    // below sees the true size.
    const std::int64_t pixels = DibRowBytes(width) * height;
    const std::int64_t total = kDibBlockHead + pixels;
    if (total > std::numeric_limits<std::int32_t>::max()) return -1;
    return total;
}

// Returns a block made with new[] that the caller must release with delete[], or null when the
// size is refused, rows is null or memory runs out. Each of the height row pointers must give at
// least width readable bytes.
std::uint8_t* CreateDib(int width, int height, std::uint8_t* const* rows, const std::uint8_t* red,
                        const std::uint8_t* green, const std::uint8_t* blue) {
    const std::int64_t total = DibBytes(width, height);
    if (total < 0 || !rows) return nullptr;
    // The trailing parentheses zero the block, so the padding at the row ends has a defined value.
    auto* dib = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(total)]();
    if (!dib) return nullptr;
    const std::int64_t rowBytes = DibRowBytes(width);
    Put32(dib + 0, kDibInfoHeaderSize);
    Put32(dib + 4, static_cast<std::uint32_t>(width));
    Put32(dib + 8, static_cast<std::uint32_t>(height));
    Put16(dib + 12, 1);
    Put16(dib + 14, 8);
    Put32(dib + 16, 0);
    Put32(dib + 20, static_cast<std::uint32_t>(static_cast<std::int64_t>(width) * height));
    Put32(dib + 24, 0);
    Put32(dib + 28, 0);
    Put32(dib + 32, kDibColors);
    Put32(dib + 36, kDibColors);
    // A single missing colour table drops all three and gives a grey ramp, where index 100 becomes
    // (100, 100, 100).
    const bool colored = red && green && blue;
    std::uint8_t* quad = dib + kDibInfoHeaderSize;
    for (int i = 0; i < kDibColors; ++i, quad += 4) {
        quad[0] = colored ? blue[i] : static_cast<std::uint8_t>(i);
        quad[1] = colored ? green[i] : static_cast<std::uint8_t>(i);
        quad[2] = colored ? red[i] : static_cast<std::uint8_t>(i);
        quad[3] = 0;
    }
    std::uint8_t* bits = dib + kDibHeadBytes;
    // The first source row goes to the end of the block: with three rows, row 0 lands at 2 *
    // rowBytes and row 2 at 0. Only width bytes are copied, not the padding.
    for (int r = 0; r < height; ++r)
        std::memcpy(bits + (height - 1 - r) * rowBytes, rows[r], static_cast<std::size_t>(width));
    return dib;
}

int DibWidth(const std::uint8_t* dib) {
    if (!dib) return 0;
    // The long header keeps signed 32-bit sizes, the short one unsigned 16-bit sizes at other
    // offsets.
    return IsInfoHeader(dib) ? static_cast<std::int32_t>(Get32(dib + 4))
                             : static_cast<int>(Get16(dib + 4));
}

int DibHeight(const std::uint8_t* dib) {
    if (!dib) return 0;
    return IsInfoHeader(dib) ? static_cast<std::int32_t>(Get32(dib + 8))
                             : static_cast<int>(Get16(dib + 6));
}

int DibBitCount(const std::uint8_t* dib) {
    if (!dib) return 0;
    return static_cast<int>(IsInfoHeader(dib) ? Get16(dib + 14) : Get16(dib + 10));
}

int DibNumColors(const std::uint8_t* dib) {
    if (!dib) return 0;
    if (IsInfoHeader(dib)) {
        const std::uint32_t used = Get32(dib + 32);
        // A stated count wins over the bit depth; zero means the full table of that depth. Other
        // depths without a count have no table.
        if (used != 0) return static_cast<int>(used);
    }
    switch (DibBitCount(dib)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

int DibPaletteSize(const std::uint8_t* dib) {
    // Long-header entries take four bytes, short-header ones three: 256 colours need 1024 or 768
    // bytes.
    return DibNumColors(dib) * (dib && IsInfoHeader(dib) ? 4 : 3);
}

const std::uint8_t* FindDibBits(const std::uint8_t* dib) {
    if (!dib) return nullptr;
    return dib + Get32(dib) + DibPaletteSize(dib);
}

platform::Rgb* CreateDibPalette(const std::uint8_t* dib) {
    const int colors = DibNumColors(dib);
    // A null block has zero colours and leaves here, before the header is read below.
    if (colors <= 0 || colors > kDibColors) return nullptr;
    // The array always has kDibColors entries, black beyond those in the block, and the caller
    // frees it with delete[].
    auto* palette = new (std::nothrow) platform::Rgb[kDibColors]();
    if (!palette) return nullptr;
    const int step = IsInfoHeader(dib) ? 4 : 3;
    const std::uint8_t* entry = dib + Get32(dib);
    for (int i = 0; i < colors; ++i, entry += step) palette[i] = {entry[2], entry[1], entry[0]};
    return palette;
}

int PaintDIB(platform::Canvas& canvas, const platform::Rect& destination, const std::uint8_t* dib,
             const platform::Rect& source, const platform::Rgb* palette) {
    if (!dib || DibBitCount(dib) != 8 || !IsInfoHeader(dib)) return 0;
    const int width = DibWidth(dib);
    const int height = DibHeight(dib);
    // A negative height, which marks top-down rows, is refused too, since the addressing below
    // assumes bottom-up storage.
    if (width < 1 || height < 1) return 0;
    // Filled only when the caller gives no palette; being local, it is valid just for the
    // DrawImage call.
    platform::Rgb table[kDibColors];
    if (!palette) {
        const std::uint8_t* quad = dib + kDibInfoHeaderSize;
        const int used = DibNumColors(dib);
        for (int i = 0; i < kDibColors; ++i, quad += 4)
            table[i] = i < used ? platform::Rgb{quad[2], quad[1], quad[0]} : platform::Rgb{};
    }
    const std::int64_t rowBytes = DibRowBytes(width);
    platform::IndexedImage image;
    // Rows are stored bottom-up: the top row is the last one.
    image.pixels = FindDibBits(dib) + (height - 1) * rowBytes;
    image.width = width;
    image.height = height;
    // The negative stride steps from the top row back towards the start of the pixels, so the
    // image is drawn upright without copying.
    image.stride = -static_cast<std::ptrdiff_t>(rowBytes);
    image.palette = palette ? palette : table;
    canvas.DrawImage(image, destination, source);
    // The result counts source lines inside the bitmap: for a height of 100, a source from -5 to
    // 105 gives 110 - 5 - 5 = 100. A source wholly outside gives 0.
    int lines = source.Height();
    if (source.top < 0) lines += source.top;
    if (source.bottom > height) lines -= source.bottom - height;
    return lines > 0 ? lines : 0;
}

} // namespace app
