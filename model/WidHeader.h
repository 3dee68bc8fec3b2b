// The WID voxel file: its 128-byte header, the palette packing and
// run-length coding of its slices, and the reader and writer of whole files.
#pragma once

#include "model/VoxelVolume.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

constexpr int kWidHeaderSize = 128;
constexpr int kWidPaletteSize = 16;
constexpr int kWidReservedSize = 66;

class WidHeader {
public:
    WidHeader();
    ~WidHeader();
    // Copies are deep: each header owns its palette and reserved block.
    WidHeader(const WidHeader& other);
    WidHeader& operator=(const WidHeader& other);

    // Prepares the header for writing a volume: palette, packing, sizes.
    // Returns 0 (header unchanged) when there is no volume, a size is below 1
    // or one slice holds more than 2^31 - 1 voxels; else 1.
    int SetupFromVolume(float resX, float resY, float resZ, int nx, int ny, int nz,
                        VoxelVolume volume, int rle, int pack);
    // Reads or writes the 128 header bytes in file order, little-endian;
    // Read also derives nx, ny, nz (0 when max - min + 1 does not fit in 32
    // bits). Both return 1 when every byte was transferred.
    int Read(std::FILE* stream);
    int Write(std::FILE* stream) const;

    std::uint8_t m_nLead[2];
    std::uint8_t m_nRle;
    std::uint8_t m_nPack;
    std::uint8_t m_nPaletteLength;
    std::uint8_t m_nBitsPerVoxel;
    std::int32_t m_nBytesPerSlice;
    std::int32_t m_nXMin, m_nYMin, m_nZMin;
    std::int32_t m_nXMax, m_nYMax, m_nZMax;
    float m_fResX, m_fResY, m_fResZ;
    std::uint8_t* m_pPalette;  // kWidPaletteSize entries, owned
    std::uint8_t* m_pReserved; // kWidReservedSize bytes, owned
    std::int32_t m_nx, m_ny, m_nz;
};

// Reads a WID file; returns a new volume or null. Only on success does the
// header receive the file's header (with the y and z resolutions taken from
// x). On failure `error`, when given, receives the reason as a sentence.
// Before anything is allocated, the header is refused when its voxels need
// more slice data than the rest of the file could describe even at the
// densest run-length coding (two bytes for 127), whatever its own coding,
// so a file cut short still loads with zeros beyond its end; and when the
// volume would take more than availableBytes of memory (0: what the system
// has, physical memory and free swap).
VoxelVolume ReadWIDFile(WidHeader& header, const char* path, std::string* error = nullptr,
                        std::uint64_t availableBytes = 0);
// Bytes that reading a volume of nx x ny x nz voxels with the given bytes per
// slice takes: the slices, their row tables and the reader's buffers.
std::uint64_t WidVolumeMemoryBytes(std::int64_t nx, std::int64_t ny, std::int64_t nz,
                                   std::int64_t bytesPerSlice);
// Writes a WID file as the header describes it; returns 1 only when every
// byte reached the file. The data go to a temporary file in the target's
// folder that replaces the target only once complete, so a failed save
// leaves any earlier file as it was. A target that is not a regular file
// (a device, a pipe) is written directly. On failure `error`, when given,
// receives the reason as a sentence.
int SaveWIDFile(WidHeader& header, VoxelVolume volume, const char* path,
                std::string* error = nullptr);

// ---- Slice coding ---------------------------------------------------------

// Length of one slice's data before run-length coding: one byte per voxel
// at 8 bits, else (voxels div g) + (voxels mod g) with g = 8 / bits.
std::int64_t WidBytesPerSlice(std::int64_t voxels, int bitsPerVoxel);
// Packs a slice's voxels in place: each gray level becomes its palette index
// (indexOfGray, 256 entries), g indices per byte, the first in the highest
// bits; a last incomplete group is completed with index 0 and the bytes
// after the packed ones, up to bytesPerSlice (<= voxels), are 0.
void WidPackSlice(std::uint8_t* data, std::int64_t voxels, int bitsPerVoxel,
                  const std::uint8_t* indexOfGray, std::int64_t bytesPerSlice);
// Run-length codes n bytes into out (room for 2 n bytes); returns the number
// of code bytes. A byte below 0x80 stands for itself, 0x80 + n and v for n
// bytes of v (n 1 to 127).
std::size_t WidRleEncode(const std::uint8_t* in, std::size_t n, std::uint8_t* out);
// Decodes codes (available bytes) into out until `wanted` bytes are produced
// or the codes run out; a run that would pass the end is cut. Never reads
// past `available`. Returns the number of code bytes used; `produced`
// receives the number of bytes written.
std::size_t WidRleDecode(const std::uint8_t* codes, std::size_t available, std::uint8_t* out,
                         std::size_t wanted, std::size_t& produced);
