// The PCX codec: single-plane, run-length coded PCX images (version 5) of
// 8-bit gray levels, written by the exporters of the display image and the
// slice series, and read (1 or 8 bits per pixel) by the slice import.
//
// One program-wide header record (PcxHeader()) holds the fields of the last
// file written or read; the exporters set its resolution before they write.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The 128-byte file header, field by field in file order (little-endian).
struct CPcxHeader {
    std::uint8_t manufacturer = 10;
    std::uint8_t version = 5;
    std::uint8_t encoding = 1; // run-length
    std::uint8_t bitsPerPixel = 8;
    std::uint16_t xMin = 0;
    std::uint16_t yMin = 0;
    std::uint16_t xMax = 0;
    std::uint16_t yMax = 0;
    std::uint16_t hRes = 0; // dots per inch
    std::uint16_t vRes = 0;
    std::uint8_t colorMap[48] = {};
    std::uint8_t reserved = 0;
    std::uint8_t planes = 1;
    std::uint16_t bytesPerLine = 0;
    std::uint16_t paletteInfo = 1;
    std::uint8_t filler[58] = {};

    int Width() const { return static_cast<int>(xMax) - static_cast<int>(xMin) + 1; }
    int Height() const { return static_cast<int>(yMax) - static_cast<int>(yMin) + 1; }
    int BytesPerScanLine() const { return static_cast<int>(bytesPerLine) * planes; }
};

constexpr int kPcxHeaderSize = 128;
// The longest side a header can describe (its fields are 16-bit).
constexpr int kPcxMaxSide = 65535;
// The longest run one count byte codes.
constexpr int kPcxMaxRun = 63;

// The program-wide header record.
CPcxHeader& PcxHeader();

// Sets the resolution of the next file written, each clamped to 1..65535.
void SetPcxResolution(long long dpiX, long long dpiY);

// Writes `height` rows of `width` bytes (top row first) as an 8-bit PCX file
// with a gray palette. The file replaces `path` only when it is complete.
// Returns 1, or 0 when a side is below 1 or above 65535, memory is short or
// any write fails (nothing is left at path then).
int WritePcxGray(int width, int height, std::uint8_t* const* rows, const std::string& path);

// Reads a single-plane PCX file of 1 or 8 bits per pixel into newly
// allocated zero-filled rows (free them with CDornoDoc::Free2DByteArray):
// 1-bit pixels become 0 or 255, 8-bit pixels the mean of their palette
// entry's red, green and blue when the file carries a 256-colour palette.
// Null when the file cannot be opened, its header is not one this reader
// takes (another plane count or depth, a negative size, lines shorter than
// the image) or memory is short.
std::uint8_t** ReadPcxGray(int& width, int& height, const std::string& path);

// Run-length codes one scan line: runs of equal bytes up to 63 long, never
// across the end of the line. Returns the bytes written, 0 on a write error.
int EncodePcxLine(const std::uint8_t* line, int count, std::FILE* file);
// One run: a single byte below 192 as itself, anything else as 192 + count
// and the value. Returns the bytes written (1 or 2), 0 for a count outside
// 1..63 or a write error.
int EncodePcxRun(std::uint8_t value, int count, std::FILE* file);
// Reads one run; returns its count (1..63, 0 for a count byte of 192), or
// -1 at the end of the file.
int DecodePcxRun(std::FILE* file, std::uint8_t& value, int& count);

// Zero-filled rows of `columns` bytes, all or nothing (null).
std::uint8_t** Alloc2DByteArray(int columns, int rows);
