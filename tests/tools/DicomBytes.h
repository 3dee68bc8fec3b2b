// Builds the bytes of implicit-VR little-endian DICOM files for the import
// tests: elements by tag with their value (the length field from the value,
// or given), and whole 16-bit images with the pixel data last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dicom_bytes {

inline std::string U16(std::uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

inline std::string U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v & 0xFFFF)) + U16(static_cast<std::uint16_t>(v >> 16));
}

inline std::string Tag(std::uint16_t group, std::uint16_t element) {
    return U16(group) + U16(element);
}

// An element whose length field says `length`, followed by `value`.
inline std::string Element(std::uint16_t group, std::uint16_t element, std::uint32_t length,
                           const std::string& value) {
    return Tag(group, element) + U32(length) + value;
}

inline std::string Element(std::uint16_t group, std::uint16_t element, const std::string& value) {
    return Element(group, element, static_cast<std::uint32_t>(value.size()), value);
}

inline std::string Rows(std::int16_t rows) {
    return Element(0x0028, 0x0010, U16(static_cast<std::uint16_t>(rows)));
}

inline std::string Columns(std::int16_t columns) {
    return Element(0x0028, 0x0011, U16(static_cast<std::uint16_t>(columns)));
}

// Samples row by row, each 16-bit little-endian, as the Pixel Data element.
inline std::string PixelData(const std::vector<std::uint16_t>& samples) {
    std::string bytes;
    for (std::uint16_t s : samples) bytes += U16(s);
    return Element(0x7FE0, 0x0010, bytes);
}

// A whole file: Rows, Columns, 16 bits allocated, then the pixel data.
inline std::string Image16(int columns, int rows, const std::vector<std::uint16_t>& samples) {
    return Rows(static_cast<std::int16_t>(rows)) + Columns(static_cast<std::int16_t>(columns)) +
           Element(0x0028, 0x0100, U16(16)) + PixelData(samples);
}

} // namespace dicom_bytes
