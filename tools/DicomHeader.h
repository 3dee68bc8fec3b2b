// What the slice import needs from the header of a DICOM file written in the
// implicit-VR little-endian layout (tag group and element, each 16-bit, a
// 32-bit value length, the value). The header is not parsed element by
// element: the reader slides over the bytes and acts wherever the four bytes
// of a known tag appear, so it also finds the elements behind a preamble and
// a meta group it does not understand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CDCMHeader {
public:
    static constexpr int kTextCapacity = 1024;

    CDCMHeader();
    virtual ~CDCMHeader();
    CDCMHeader(const CDCMHeader&) = delete;
    CDCMHeader& operator=(const CDCMHeader&) = delete;

    // Resets every field, then scans the file: 0 when it cannot be opened,
    // else 1. Rows, columns and the pixel data offset are known when all
    // three are positive (offset: not negative); Reason() tells what was
    // missing or refused otherwise.
    int Read(const std::string& path);
    void Reset();
    // Rows, columns and pixel data offset are all known.
    bool HasImage() const { return m_nRows > 0 && m_nColumns > 0 && m_nPixelDataOffset >= 0; }
    const std::string& Reason() const { return m_strReason; }

    std::int16_t m_nRows;
    std::int16_t m_nColumns;
    std::int16_t m_nSeriesNumber;
    std::int16_t m_nInstanceNumber;
    std::int16_t m_nSamplesPerPixel;
    std::int16_t m_nFrames;
    std::int16_t m_nBitsAllocated;
    std::int16_t m_nBitsStored;
    std::int16_t m_nHighBit;
    float m_fSpacing2;
    float m_fSpacing1;
    float m_fSliceThickness;
    std::int32_t m_nPixelDataOffset; // of the Pixel Data value; -1 when not found
    std::int32_t m_nPixelDataLength; // its length field as stored
    std::unique_ptr<char[]> m_pText; // text values, kTextCapacity bytes

private:
    std::string m_strReason;
};
