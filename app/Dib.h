// Packed 8-bit bitmaps: one block holding a 40-byte bitmap information
// header, a 256-entry colour table (blue, green, red, 0) and the pixel rows
// bottom-up (the image's last row first), each padded to a multiple of 4
// bytes. The document keeps its display bitmap in this form; PaintDIB draws
// one on a Canvas.
#pragma once

#include "platform/Canvas.h"

#include <cstdint>

namespace app {

constexpr int kDibInfoHeaderSize = 40;
constexpr int kDibCoreHeaderSize = 12;
constexpr int kDibColors = 256;
// Header and colour table of an 8-bit bitmap: 40 + 256 x 4; the pixels
// follow them.
constexpr int kDibHeadBytes = kDibInfoHeaderSize + 4 * kDibColors;
// A block has room for 1078 bytes (a bitmap file's header, 14 bytes, more
// than the head) besides its rows.
constexpr int kDibBlockHead = kDibHeadBytes + 14;

// Bytes of one padded row of an 8-bit bitmap.
std::int64_t DibRowBytes(int width);
// Bytes of the whole block; -1 when a side is below 1 or the block would
// not fit the header's 32-bit fields.
std::int64_t DibBytes(int width, int height);

// Builds the bitmap of `height` rows of `width` bytes (top row first). The
// colour table comes from the three tables when all are given, else it is
// the gray ramp. Null when the size is refused or memory is short. Free the
// block with delete[].
std::uint8_t* CreateDib(int width, int height, std::uint8_t* const* rows, const std::uint8_t* red,
                        const std::uint8_t* green, const std::uint8_t* blue);

// Size from a 40-byte information header or an old-style 12-byte one (any
// header whose size field is not 40).
int DibWidth(const std::uint8_t* dib);
int DibHeight(const std::uint8_t* dib);
int DibBitCount(const std::uint8_t* dib);
// The header's used-colour count when not 0, else 2, 16 or 256 for 1, 4 or
// 8 bits per pixel, else 0.
int DibNumColors(const std::uint8_t* dib);
// Bytes of the colour table: 4 per colour (3 for an old-style header).
int DibPaletteSize(const std::uint8_t* dib);
const std::uint8_t* FindDibBits(const std::uint8_t* dib);

// A palette of 256 entries, the first DibNumColors from the bitmap's colour
// table (the rest black). Null when the bitmap has no colour table or
// memory is short. Free with delete[].
platform::Rgb* CreateDibPalette(const std::uint8_t* dib);

// Draws the source part of the bitmap onto the destination rectangle (the
// pixels unscaled when both have one size, else stretched, nearest pixel),
// with the palette's colours when one is given, else the bitmap's colour
// table. Returns the number of lines painted, 0 without a bitmap.
int PaintDIB(platform::Canvas& canvas, const platform::Rect& destination, const std::uint8_t* dib,
             const platform::Rect& source, const platform::Rgb* palette);

} // namespace app
