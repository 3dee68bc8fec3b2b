// Reading and writing whole WID files.
#include "model/WidHeader.h"

#include "platform/MemoryStatus.h"
#include "platform/ReplacingFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kMaxSliceVoxels = std::numeric_limits<std::int32_t>::max();

// These widths divide a byte evenly, so 8 / bits is exact and no voxel's index straddles two
// bytes.
bool ValidPackedBits(int bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Owns an uninitialised byte array. A failed allocation leaves data null instead of throwing, so
// data must be tested before use.
struct ByteBuffer {
    explicit ByteBuffer(std::size_t n) : data(new (std::nothrow) std::uint8_t[n]) {}
    ~ByteBuffer() { delete[] data; }
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
    std::uint8_t* data;
};

} // namespace

// Counts voxels, an 8-byte pointer per row and per slice, and the buffers for one slice and its
// codes. For 100 x 50 x 10 voxels at 5000 bytes per slice, a slice costs 5000 + 400 + 8 + 32 =
// 5440, and the total is 54400 + 5000 + 10000 = 69400 bytes. The sizes must not be negative.
std::uint64_t WidVolumeMemoryBytes(std::int64_t nx, std::int64_t ny, std::int64_t nz,
                                   std::int64_t bytesPerSlice) {
    // Each allocation also costs the allocator's own bookkeeping.
    constexpr std::uint64_t kBlockOverhead = 16;
    const auto sliceVoxels = static_cast<std::uint64_t>(nx) * static_cast<std::uint64_t>(ny);
    const std::uint64_t perSlice =
        sliceVoxels + 8 * static_cast<std::uint64_t>(ny) + 8 + 2 * kBlockOverhead;
    const auto slices = static_cast<std::uint64_t>(nz);
    // Dividing first avoids an overflow in the test itself, and half the range is kept free for
    // the buffers added below. The largest value stands for a need that cannot be met.
    if (slices > 0 && perSlice > (UINT64_MAX / 2) / slices) return UINT64_MAX;
    return perSlice * slices + sliceVoxels + 2 * static_cast<std::uint64_t>(bytesPerSlice);
}

namespace {

// The fewest code bytes from which the run-length coding can produce n
// bytes: a pair for every 127, and a remainder of r bytes as r single codes
// or one pair, whichever is shorter.
std::int64_t DensestCodeBytes(std::int64_t n) {
    // For n = 300 this gives 2 * 2 + min(46, 2) = 6 bytes; for n = 128 it gives 2 + 1 = 3.
    return 2 * (n / 127) + std::min<std::int64_t>(n % 127, 2);
}

std::string Sizes(const WidHeader& h) {
    return std::to_string(h.m_nx) + " x " + std::to_string(h.m_ny) + " x " +
           std::to_string(h.m_nz) + " voxels";
}

} // namespace

// Works in a local header and checks it fully before allocating for the voxels, so the caller's
// header changes only on success. The caller owns the returned volume and frees it with the
// header's bounds. Passing 0 for availableBytes asks the platform how much memory can be had.
VoxelVolume ReadWIDFile(WidHeader& header, const char* path, std::string* error,
                        std::uint64_t availableBytes) {
    auto fail = [error](const std::string& why) -> VoxelVolume {
        if (error) *error = why;
        return nullptr;
    };
    FilePtr file(path ? std::fopen(path, "rb") : nullptr);
    if (!file) return fail("The file cannot be opened.");

    WidHeader h;
    if (!h.Read(file.get()))
        return fail(std::ferror(file.get()) ? "The file cannot be read."
                                            : "The file ends inside its header.");
    // Voxels are cubes at the x resolution; the stored y and z are not used.
    h.m_fResY = h.m_fResX;
    h.m_fResZ = h.m_fResX;

    if (h.m_nx < 1 || h.m_ny < 1 || h.m_nz < 1)
        return fail("The header's bounds give no voxels on some axis.");
    const std::int64_t sliceVoxels = static_cast<std::int64_t>(h.m_nx) * h.m_ny;
    if (sliceVoxels > kMaxSliceVoxels)
        return fail("The header's slice size exceeds 2147483647 voxels.");
    // This bound lets a slice's bytes fit the buffer of sliceVoxels bytes that they are read or
    // decoded into.
    if (h.m_nBytesPerSlice < 1 || h.m_nBytesPerSlice > sliceVoxels)
        return fail("The header's bytes per slice do not fit its slice size.");
    const bool packed = h.m_nPack == 1;
    if (packed && !ValidPackedBits(h.m_nBitsPerVoxel))
        return fail("The header's bits per voxel are not 1, 2, 4 or 8.");

    // What the file can describe, before anything is allocated for it.
    struct stat st {};
    if (fstat(fileno(file.get()), &st) != 0) return fail("The file cannot be read.");
    const std::int64_t rest = std::max<std::int64_t>(0, st.st_size - kWidHeaderSize);
    // The bound holds for raw slices too, since they take at least as many bytes as the densest
    // coding. With 10000 bytes per slice it is 2 * 78 + 2 = 158, so 100 slices need at least 15800
    // bytes. A file that passes may still end early.
    const std::int64_t leastData = DensestCodeBytes(h.m_nBytesPerSlice) * h.m_nz;
    if (leastData > rest)
        return fail("The header asks for " + Sizes(h) + ": more than the " + std::to_string(rest) +
                    " bytes after the header could describe.");
    const std::uint64_t need = WidVolumeMemoryBytes(h.m_nx, h.m_ny, h.m_nz, h.m_nBytesPerSlice);
    if (availableBytes == 0) availableBytes = platform::QueryMemoryStatus().Obtainable();
    if (need > availableBytes)
        return fail("Not enough memory for the object's " + Sizes(h) + ": it needs " +
                    std::to_string(need >> 20) + " MB, and " +
                    std::to_string(availableBytes >> 20) + " MB are available.");

    const std::size_t voxels = static_cast<std::size_t>(sliceVoxels);
    const std::size_t bytes = static_cast<std::size_t>(h.m_nBytesPerSlice);
    const bool rle = h.m_nRle == 1;
    ByteBuffer slice(voxels);
    // Without run-length coding the code buffer is not used, so one byte is enough.
    ByteBuffer codes(rle ? 2 * bytes : 1);
    if (!slice.data || !codes.data) return fail("Not enough memory to read the object.");
    VoxelVolume volume = Alloc3DByteArray(h.m_nx, h.m_ny, h.m_nz);
    if (!volume) return fail("Not enough memory to read the object.");
    // From here on the volume belongs to this function, and a failure has to leave through this
    // helper or the volume leaks.
    auto failFreeing = [&](const char* why) {
        Free3DByteArray(h.m_nx, h.m_ny, h.m_nz, volume);
        return fail(why);
    };

    const int bits = h.m_nBitsPerVoxel;
    const int g = packed ? 8 / bits : 1;
    const unsigned mask = packed ? (1u << bits) - 1u : 0xFFu;
    // Tracks where the next slice starts. A coded slice's length is unknown until it is decoded,
    // and the read usually runs past it into the following slices, so each pass seeks back to this
    // position.
    std::int64_t position = kWidHeaderSize;
    for (int z = 0; z < h.m_nz; ++z) {
        // Data that the file does not hold (it ends early) count as 0 bytes.
        std::memset(slice.data, 0, voxels);
        if (fseeko(file.get(), static_cast<off_t>(position), SEEK_SET) != 0)
            return failFreeing("The file cannot be read.");
        if (rle) {
            const std::size_t got = std::fread(codes.data, 1, 2 * bytes, file.get());
            std::size_t produced = 0;
            // Advances by the decoder's result, not by the number of bytes read.
            position += static_cast<std::int64_t>(
                WidRleDecode(codes.data, got, slice.data, bytes, produced));
        } else {
            position += static_cast<std::int64_t>(std::fread(slice.data, 1, bytes, file.get()));
        }
        // A short read at the end of the file is accepted, as the rest of the slice is already 0;
        // only a real read error stops the load.
        if (std::ferror(file.get())) return failFreeing("The file cannot be read.");

        // The rows of a slice lie in one contiguous block, so the pointer to row 0 reaches all its
        // voxels.
        std::uint8_t* out = volume[z][0];
        if (!packed) {
            std::memcpy(out, slice.data, voxels);
            continue;
        }
        // Each byte holds g palette indices, the first in the highest bits.
        std::size_t i = 0;
        for (std::size_t k = 0; i < voxels; ++k) {
            const unsigned byte = slice.data[k];
            for (int j = 0; j < g && i < voxels; ++j, ++i) {
                // With 2 bits per voxel, byte 0xB4 is shifted by 6, 4, 2 and 0 and gives the
                // indices 2, 3, 1 and 0.
                const unsigned index = (byte >> (8 - bits * (j + 1))) & mask;
                // Only 8-bit indices can fail here, since 4 bits reach at most 15.
                if (index >= static_cast<unsigned>(kWidPaletteSize))
                    return failFreeing("A voxel's palette index lies beyond the 16-entry palette.");
                out[i] = h.m_pPalette[index];
            }
        }
    }
    header = h;
    return volume;
}

// The volume must have the header's bounds; it is read but neither changed nor freed. Returns 1 on
// success, or 0 with the reason in error when that is given.
int SaveWIDFile(WidHeader& header, VoxelVolume volume, const char* path, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return 0;
    };
    auto failedBecause = [&](const char* what, int code) {
        // A code of 0 is reported as an input/output error, so that a failure is not described as
        // a success.
        return fail(std::string(what) + ": " + std::strerror(code ? code : EIO) + ".");
    };
    if (!volume || !path || !*path) return fail("There is no object or no file name.");
    const std::int64_t sliceVoxels = static_cast<std::int64_t>(header.m_nx) * header.m_ny;
    const bool packed = header.m_nPack == 1;
    if (header.m_nx < 1 || header.m_ny < 1 || header.m_nz < 1 || sliceVoxels > kMaxSliceVoxels ||
        header.m_nBytesPerSlice < 1 || header.m_nBytesPerSlice > sliceVoxels ||
        (packed && !ValidPackedBits(header.m_nBitsPerVoxel)))
        return fail("The header does not describe a volume that can be written.");

    const std::size_t voxels = static_cast<std::size_t>(sliceVoxels);
    const std::size_t bytes = static_cast<std::size_t>(header.m_nBytesPerSlice);
    const bool rle = header.m_nRle == 1;
    ByteBuffer slice(voxels);
    ByteBuffer codes(rle ? 2 * voxels : 1);
    if (!slice.data || !codes.data) return fail("Not enough memory to write the object.");

    // Index of each gray level in the palette; the first entry wins.
    std::uint8_t indexOfGray[256] = {};
    const int paletteLength =
        header.m_nPaletteLength < kWidPaletteSize ? header.m_nPaletteLength : kWidPaletteSize;
    // Runs downward so that the lowest index is stored last and wins: if entries 1 and 2 both hold
    // gray 128, it maps to 1. A gray level missing from the palette keeps index 0.
    for (int i = paletteLength - 1; i >= 0; --i)
        indexOfGray[header.m_pPalette[i]] = static_cast<std::uint8_t>(i);

    platform::ReplacingFile output;
    if (!output.Open(path)) return failedBecause("The file cannot be created", output.Error());
    std::FILE* f = output.Stream();
    // Cleared so that a value left by earlier calls is not taken for the cause of a failed write.
    errno = 0;
    bool ok = header.Write(f) == 1;
    for (int z = 0; ok && z < header.m_nz; ++z) {
        // Packing works on this copy, which keeps the caller's voxels intact.
        std::memcpy(slice.data, volume[z][0], voxels);
        if (packed)
            WidPackSlice(slice.data, sliceVoxels, header.m_nBitsPerVoxel, indexOfGray,
                         header.m_nBytesPerSlice);
        if (rle) {
            const std::size_t n = WidRleEncode(slice.data, bytes, codes.data);
            ok = std::fwrite(codes.data, 1, n, f) == n;
        } else {
            ok = std::fwrite(slice.data, 1, bytes, f) == bytes;
        }
    }
    // Saved before Finish, whose own calls could overwrite errno. Finish runs after a failed write
    // as well and is told the outcome.
    const int writeError = ok ? 0 : errno;
    if (!output.Finish(ok))
        return failedBecause("Writing the file failed", ok ? output.Error() : writeError);
    return 1;
}
