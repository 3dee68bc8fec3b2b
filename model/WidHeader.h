// The 128-byte header of a WID voxel file.
#pragma once

#include "model/VoxelVolume.h"

#include <cstdint>
#include <cstdio>

class WidHeader {
public:
    WidHeader();
    ~WidHeader();
    WidHeader(const WidHeader&) = delete;
    WidHeader& operator=(const WidHeader&) = delete;

    // Prepares the header for writing a volume: palette, packing, sizes.
    int SetupFromVolume(float resX, float resY, float resZ, int nx, int ny, int nz,
                        VoxelVolume volume, int rle, int pack);
    // Reads or writes the 128 header bytes in file order; Read also derives
    // nx, ny, nz. Both return 1 when every byte was transferred.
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
    std::uint8_t* m_pPalette;  // 16 entries, owned
    std::uint8_t* m_pReserved; // 66 bytes, owned
    std::int32_t m_nx, m_ny, m_nz;
};

// Reads a WID file; returns a new volume (the header receives the file's
// header) or null, leaving the reason in `error` when given.
VoxelVolume ReadWIDFile(WidHeader& header, const char* path, const char** error = nullptr);
// Writes a WID file; returns 1 only when every byte reached the disk.
int SaveWIDFile(WidHeader& header, VoxelVolume volume, const char* path);
