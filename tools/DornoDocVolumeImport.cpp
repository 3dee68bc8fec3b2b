// Importing VFF volumes (a text header, then 16-bit big-endian samples) and
// XDR volumes (voxel bytes after a header of known size, as the raw geometry
// dump writes them).
#include "model/DornoDoc.h"

#include "model/TextIo.h"
#include "platform/CLocale.h"
#include "platform/Ui.h"
#include "tools/SliceSeries.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <sys/types.h>

namespace {

// Closes the file on every return path. It must be created after the null check, as fclose needs
// an open stream.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

// Size in bytes, or -1 on failure. The position is back at the start afterwards, which the
// callers' next reads rely on.
off_t FileSize(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    const off_t size = ftello(file);
    return fseeko(file, 0, SEEK_SET) == 0 ? size : -1;
}

// Whether nz slices of nx x ny voxels of `bytes` bytes each fit in
// `available` bytes (without overflowing on the way).
bool VolumeFits(int nx, int ny, int nz, int bytes, off_t available) {
    // Rejecting values below 1 first keeps the unsigned casts meaningful and the divisor above
    // zero.
    if (nx < 1 || ny < 1 || nz < 1 || available < 0) return false;
    const std::uint64_t slice =
        static_cast<std::uint64_t>(nx) * static_cast<std::uint64_t>(ny) * bytes;
    // Dividing avoids a product with nz that could overflow. For 100 x 100 voxels of 2 bytes a
    // slice takes 20000 bytes, so 50000 available bytes hold 2 slices and nz = 3 is refused.
    return static_cast<std::uint64_t>(nz) <= static_cast<std::uint64_t>(available) / slice;
}

// Offset of the first byte after the header's form feed and line feed, or
// -1 when the file has no such pair.
off_t VffDataStart(std::FILE* file) {
    // EOF matches no byte value, so the first byte cannot complete a pair.
    int previous = EOF, c;
    off_t pos = 0;
    while ((c = std::getc(file)) != EOF) {
        ++pos;
        if (previous == 0x0C && c == 0x0A) return pos;
        previous = c;
    }
    return -1;
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

// Scans once for the end of the header, then rewinds and parses its lines. The document gets the
// volume only after every row was read, so a failure leaves the current object in place.
int CDornoDoc::ImportVff(const std::string& path, unsigned low, unsigned high) {
    platform::WaitCursor wait;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    FileCloser closer{file};
    const off_t size = FileSize(file);
    const off_t dataStart = size < 0 ? -1 : VffDataStart(file);
    if (dataStart < 0 || fseeko(file, 0, SEEK_SET) != 0) return 0;

    // Keeps the decimal point of "elementsize=" readable whatever the user's locale is.
    platform::ScopedCLocale cLocale;
    char token[256] = {};
    if (std::fscanf(file, "%255s", token) != 1 || !std::strstr(token, "ncaa")) return 0;
    int nx = 0, ny = 0, nz = 0;
    float dpi = 10.0f;
    char line[1024];
    // The position test comes before each read: without it, sample bytes would be parsed as header
    // text.
    while (ftello(file) < dataStart && ReadTextLine(file, line, sizeof line)) {
        if (StartsWith(line, "elementsize=")) {
            float edge = 0.0f;
            // The voxel edge in millimetres.
            if (std::sscanf(line + 12, "%f", &edge) != 1 || !(edge > 0.0f) || !std::isfinite(edge))
                return 0;
            // An edge of 0.1 mm gives 254 voxels per inch. A tiny edge can overflow to infinity,
            // hence the second check after the loop.
            dpi = 25.4f / edge;
        } else if (StartsWith(line, "size=")) {
            int x = 0, y = 0, z = 0;
            // Sizes are taken over only when all three parse; a later complete line replaces an
            // earlier one.
            if (std::sscanf(line + 5, "%d %d %d", &x, &y, &z) == 3) {
                nx = x;
                ny = y;
                nz = z;
            }
        }
    }
    // Also catches a header without a size line, since the sizes are then still 0. Surplus bytes
    // after the samples are accepted.
    if (!(dpi > 0.0f) || !std::isfinite(dpi) || !VolumeFits(nx, ny, nz, 2, size - dataStart))
        return 0;
    if (fseeko(file, dataStart, SEEK_SET) != 0) return 0;

    std::unique_ptr<std::uint8_t[]> row(new (std::nothrow) std::uint8_t[2 * std::size_t(nx)]);
    // The volume is tried only when the row buffer exists, so the one test below covers both
    // allocations and has nothing to free.
    VoxelVolume volume = row ? Alloc3DByteArray(nx, ny, nz) : nullptr;
    if (!volume) return 0;
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            if (std::fread(row.get(), 2, static_cast<std::size_t>(nx), file) !=
                static_cast<std::size_t>(nx)) {
                Free3DByteArray(nx, ny, nz, volume);
                return 0;
            }
            std::uint8_t* out = volume[z][y];
            for (int x = 0; x < nx; ++x)
                out[x] =
                    MapSample16(static_cast<unsigned>(row[2 * x] << 8 | row[2 * x + 1]), low, high);
        }
    }
    TakeImportedObject(volume, nx, ny, nz, dpi, dpi, dpi);
    ShowCurrentSlice();
    return 1;
}

// Reads voxel bytes with x running fastest, then y, then z. Sizes and offset come from the caller
// and are checked against the file's length before the volume is allocated.
int CDornoDoc::ImportXdr(const std::string& path, int nx, int ny, int nz, std::int64_t headerOffset,
                         float dpi, std::uint8_t high) {
    platform::WaitCursor wait;
    if (!(dpi > 0.0f) || !std::isfinite(dpi) || headerOffset < 0) return 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    FileCloser closer{file};
    const off_t size = FileSize(file);
    if (size < headerOffset || !VolumeFits(nx, ny, nz, 1, size - headerOffset) ||
        fseeko(file, static_cast<off_t>(headerOffset), SEEK_SET) != 0)
        return 0;

    VoxelVolume volume = Alloc3DByteArray(nx, ny, nz);
    if (!volume) return 0;
    const std::size_t sliceBytes = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
    // Gathered over the whole volume, because the two-valued case can be told only after the last
    // slice. With a largest value of 1 the ones become `high` and the zeros stay; with 0 every
    // voxel meets the test and becomes `high`.
    std::uint8_t largest = 0;
    for (int z = 0; z < nz; ++z) {
        std::uint8_t* slice = volume[z][0]; // a slice's rows are one block
        if (std::fread(slice, 1, sliceBytes, file) != sliceBytes) {
            Free3DByteArray(nx, ny, nz, volume);
            return 0;
        }
        for (std::size_t i = 0; i < sliceBytes; ++i)
            if (slice[i] > largest) largest = slice[i];
    }
    // Two-valued data (0 and 1, or only 0): the upper value becomes `high`.
    if (largest < 2)
        for (int z = 0; z < nz; ++z)
            for (std::size_t i = 0; i < sliceBytes; ++i)
                if (volume[z][0][i] >= largest) volume[z][0][i] = high;

    TakeImportedObject(volume, nx, ny, nz, dpi, dpi, dpi);
    ShowCurrentSlice();
    return 1;
}
