// kelvane-wid-demo PATH: builds an example voxel object (a block of one
// material with a spherical inclusion of another, in vacuum), saves it as a
// WID file at PATH through a document, reads it back into a second document
// and checks every voxel; then prints what the file holds.
#include "model/DornoDoc.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

// Runs as one chain of steps in which the first failure prints a message to stderr and ends the
// program with status 1, so the report on stdout appears only after every comparison has passed.
// BuildObject fills the source document, which must stay alive and unchanged after saving because
// the voxel loop compares against its volume. The second document receives only the path, so what
// it holds comes from loading.
constexpr int kMargin = 4;                              // vacuum around the block
constexpr int kBlockX = 64, kBlockY = 48, kBlockZ = 32; // the block of gray 0
constexpr double kRadius = 12.0;                        // the inclusion of gray 1
constexpr float kDpi = 254.0f;

// Returns the exit status as well as printing, so main can leave with a single return statement.
int Fail(const std::string& text) {
    std::fprintf(stderr, "kelvane-wid-demo: %s\n", text.c_str());
    return 1;
}

// Returns false before touching the document if the allocation fails. The sizes include the margin
// on both sides: 64 + 2 * 4 = 72 by 56 by 40 voxels.
bool BuildObject(CDornoDoc& doc) {
    const int nx = kBlockX + 2 * kMargin, ny = kBlockY + 2 * kMargin, nz = kBlockZ + 2 * kMargin;
    VoxelVolume v = Alloc3DByteArray(nx, ny, nz);
    if (!v) return false;
    // Dividing by 2.0 keeps the half: for nx = 72 the centre is 35.5, midway between the block's
    // first and last x, 4 and 67.
    const double cx = (nx - 1) / 2.0, cy = (ny - 1) / 2.0, cz = (nz - 1) / 2.0;
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                const bool inBlock = x >= kMargin && x < kMargin + kBlockX && y >= kMargin &&
                                     y < kMargin + kBlockY && z >= kMargin && z < kMargin + kBlockZ;
                const double dx = x - cx, dy = y - cy, dz = z - cz;
                const bool inSphere = dx * dx + dy * dy + dz * dz <= kRadius * kRadius;
                // The block test comes first, so a larger radius would be clipped at the block's
                // faces instead of reaching into the margin.
                v[z][y][x] = !inBlock ? 255 : inSphere ? 1 : 0;
            }
    doc.m_pObject = v;
    doc.m_nx = nx;
    doc.m_ny = ny;
    doc.m_nz = nz;
    doc.m_fResX = doc.m_fResY = doc.m_fResZ = kDpi;
    // Set here so that the check after saving can show that SaveObjectAs cleared it.
    doc.m_bObjectModified = 1;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !*argv[1]) {
        std::fprintf(stderr, "usage: kelvane-wid-demo PATH\n");
        return 1;
    }
    const std::string path = argv[1];

    CDornoDoc source;
    if (!BuildObject(source)) return Fail("not enough memory for the example object");
    if (source.SaveObjectAs(path) != 1) return Fail("could not save the object to " + path);
    if (source.m_bObjectModified != 0) return Fail("the saved object is still marked modified");

    CDornoDoc loaded;
    // LoadObject takes no path, so the name must be set before the call.
    loaded.m_strObjectFileName = path;
    if (loaded.LoadObject() != 1) return Fail("could not read it back: " + loaded.m_strMessage);

    const int nx = loaded.m_nx, ny = loaded.m_ny, nz = loaded.m_nz;
    // Must precede the voxel loop, which uses one set of indices for both volumes.
    if (nx != source.m_nx || ny != source.m_ny || nz != source.m_nz)
        return Fail("the sizes read back differ from the sizes saved");
    if (loaded.m_fResX != kDpi || loaded.m_fResY != kDpi || loaded.m_fResZ != kDpi)
        return Fail("the resolution read back differs from the resolution saved");
    long differing = 0;
    // The ordered map makes the gray levels print in ascending order.
    std::map<int, long> counts;
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                const std::uint8_t gray = loaded.m_pObject[z][y][x];
                ++counts[gray];
                if (gray != source.m_pObject[z][y][x]) ++differing;
            }
    if (differing) return Fail(std::to_string(differing) + " voxels differ after the round trip");

    // With an error code, file_size reports failure without throwing; the size is then printed as
    // unknown and the run still succeeds.
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    const WidHeader& h = loaded.m_WidHeader;
    // Dots per inch to millimetres per voxel: 25.4 / 254 = 0.1, so 72 voxels span 7.20 mm.
    const double mm = 25.4 / loaded.m_fResX;
    std::printf("WID file     %s\n", path.c_str());
    std::printf("size         %d x %d x %d voxels = %.2f x %.2f x %.2f mm\n", nx, ny, nz, nx * mm,
                ny * mm, nz * mm);
    std::printf("resolution   %.0f dpi (voxel edge %.3f mm)\n", loaded.m_fResX, mm);
    std::printf("packing      %s, %d bits per voxel, %d bytes per slice, run-length coding %s\n",
                h.m_nPack ? "palette" : "none", h.m_nBitsPerVoxel, h.m_nBytesPerSlice,
                h.m_nRle ? "on" : "off");
    if (h.m_nPack) {
        std::printf("palette     ");
        // The second bound stops the loop at kWidPaletteSize even if the header gives a greater
        // length.
        for (int i = 0; i < h.m_nPaletteLength && i < kWidPaletteSize; ++i)
            std::printf(" %d", h.m_pPalette[i]);
        std::printf("\n");
    }
    if (ec)
        std::printf("file size    unknown (%s)\n", ec.message().c_str());
    else
        std::printf("file size    %llu bytes (%ld voxels)\n",
                    static_cast<unsigned long long>(fileSize), static_cast<long>(nx) * ny * nz);
    std::printf("gray levels\n");
    for (const auto& [gray, count] : counts)
        std::printf("  %3d  %8ld voxels%s\n", gray, count, gray == 255 ? " (vacuum)" : "");
    std::printf("round trip   every voxel equal\n");
    return 0;
}
