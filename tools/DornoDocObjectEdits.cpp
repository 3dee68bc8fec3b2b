// In-place edits of the voxel object: copy block, replace value, reverse z,
// the debris remover, the dilation/erosion filter, and the interpolation of
// empty slices that the slice import runs.
#include "model/BusyScope.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"
#include "tools/VoxelGeometry.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

namespace {

// One axis of a half-voxel walk from `from` while the coordinate does not
// exceed `to`, in single-precision steps: the sample coordinates, each with
// its voxel index (and that of the coordinate moved by `shift`). Samples
// whose index falls outside [0, n) on either side are dropped, since they
// paint or copy nothing. A walk whose float can no longer advance ends.
struct AxisSample {
    int index;
    int shifted;
};

std::vector<AxisSample> WalkAxis(float from, float to, float step, float shift, float dpi, int n) {
    std::vector<AxisSample> samples;
    for (float c = from; c <= to; c += step) {
        const int i = tools::VoxelIndex(c, dpi);
        const int j = tools::VoxelIndex(c + shift, dpi);
        if (i >= 0 && i < n && j >= 0 && j < n) samples.push_back({i, j});
        if (c + step == c) break;
    }
    return samples;
}

} // namespace

int CDornoDoc::CopyBlock(float x1, float y1, float z1, float x2, float y2, float z2, float tx,
                         float ty, float tz) {
    if (!m_pObject) return 0;
    platform::WaitCursor wait;
    const float step = 0.0127f / m_fResX;
    const std::vector<AxisSample> xs = WalkAxis(x1, x2, step, tx, m_fResX, m_nx);
    const std::vector<AxisSample> ys = WalkAxis(y1, y2, step, ty, m_fResX, m_ny);
    const std::vector<AxisSample> zs = WalkAxis(z1, z2, step, tz, m_fResX, m_nz);

    // Where the source and the destination overlap, the copy must read the
    // voxels as they were: from the undo copy just taken, or else from a
    // copy of the source box.
    const int undo = TakeUndoCopy();
    VoxelVolume source = m_pUndoObject;
    int ox = 0, oy = 0, oz = 0; // origin of the source box in the object
    VoxelVolume box = nullptr;
    int bx = 0, by = 0, bz = 0;
    if (!undo && !xs.empty() && !ys.empty() && !zs.empty()) {
        const auto low = [](const std::vector<AxisSample>& s) { return s.front().index; };
        const auto high = [](const std::vector<AxisSample>& s) { return s.back().index; };
        ox = low(xs), oy = low(ys), oz = low(zs);
        bx = high(xs) - ox + 1, by = high(ys) - oy + 1, bz = high(zs) - oz + 1;
        box = Alloc3DByteArray(bx, by, bz);
        if (!box) {
            ReportMessage("Not enough memory to copy the block.", platform::MsgIconExclamation);
            return 0;
        }
        for (int z = 0; z < bz; ++z)
            for (int y = 0; y < by; ++y) std::copy_n(&m_pObject[oz + z][oy + y][ox], bx, box[z][y]);
        source = box;
    }

    for (const AxisSample& z : zs)
        for (const AxisSample& y : ys)
            for (const AxisSample& x : xs)
                m_pObject[z.shifted][y.shifted][x.shifted] =
                    source[z.index - oz][y.index - oy][x.index - ox];
    Free3DByteArray(bx, by, bz, box);
    MarkObjectModified();
    return 1;
}

int CDornoDoc::ReplaceVoxelValue(std::uint8_t from, std::uint8_t to, std::uint8_t value) {
    if (!m_pObject) return 0;
    platform::WaitCursor wait;
    TakeUndoCopy();
    for (int z = 0; z < m_nz; ++z)
        for (int y = 0; y < m_ny; ++y)
            for (int x = 0; x < m_nx; ++x) {
                std::uint8_t& v = m_pObject[z][y][x];
                if (v >= from && v <= to) v = value;
            }
    MarkObjectModified();
    return 1;
}

int CDornoDoc::ReverseZ() {
    if (!m_pObject) return 0;
    platform::WaitCursor wait;
    if (!TakeUndoCopy()) return 0;
    for (int z = 0; z < m_nz; ++z)
        tools::CopySlice(m_pObject[z], m_pUndoObject[m_nz - 1 - z], m_nx, m_ny);
    MarkObjectModified();
    return 1;
}

int CDornoDoc::RemoveIsolatedDebris(int first, std::uint8_t low, std::uint8_t high,
                                    std::uint8_t value, int radius) {
    if (!m_pObject || radius < 2) return 0;
    if (high < low) high = low;
    const int R = radius;
    // Centres run from R while below n - R on every axis: with 2R at least
    // the smallest size there is none, and the radius changes nothing.
    if (2LL * R >= std::min({m_nx, m_ny, m_nz})) return 1;

    BusyScope busy(m_bBusy);
    platform::WaitCursor wait;
    if (first == 1) TakeUndoCopy();

    const auto material = [low, high](std::uint8_t v) { return v >= low && v <= high; };
    // The spherical shell of radius R, as offsets from the centre.
    std::vector<int> sx, sy, sz;
    const long long r2 = static_cast<long long>(R) * R;
    for (int dz = -R; dz < R; ++dz)
        for (int dy = -R; dy < R; ++dy)
            for (int dx = -R; dx < R; ++dx) {
                const long long d = static_cast<long long>(dx) * dx + dy * dy + dz * dz - r2;
                if (d > -1.5 && d < 1.5) {
                    sx.push_back(dx);
                    sy.push_back(dy);
                    sz.push_back(dz);
                }
            }

    const int w = std::max(1, R / 4);
    const int B = R / 2;
    const int zSteps = (m_nz - 2 * R + w - 1) / w;
    VoxelVolume o = m_pObject;
    for (int cz = R, k = 0; cz < m_nz - R; cz += w, ++k) {
        const int percent = k * 100 / zSteps;
        if (percent % 5 == 0) {
            char text[64];
            std::snprintf(text, sizeof text, "Radius = %d, working: %d%%", R, percent);
            m_strProgressText = text;
            ShowProgressText();
        }
        for (int cy = R; cy < m_ny - R; cy += w)
            for (int cx = R; cx < m_nx - R; cx += w) {
                bool probed = false;
                for (int i = -1; i <= 1 && !probed; ++i)
                    for (int j = -1; j <= 1 && !probed; ++j)
                        for (int l = -1; l <= 1 && !probed; ++l)
                            probed = material(o[cz + l * B][cy + j * B][cx + i * B]);
                if (!probed) continue;
                bool shell = false;
                for (std::size_t s = 0; s < sx.size() && !shell; ++s)
                    shell = material(o[cz + sz[s]][cy + sy[s]][cx + sx[s]]);
                if (shell) continue;
                for (int dz = -R; dz < R; ++dz)
                    for (int dy = -R; dy < R; ++dy)
                        for (int dx = -R; dx < R; ++dx) {
                            std::uint8_t& v = o[cz + dz][cy + dy][cx + dx];
                            if (static_cast<long long>(dx) * dx + dy * dy + dz * dz < r2 &&
                                material(v))
                                v = value;
                        }
            }
    }
    MarkObjectModified();
    return 1;
}

int CDornoDoc::DilationErosion(std::uint8_t low, std::uint8_t high, std::uint8_t value, int x,
                               int y, int z) {
    if (!m_pObject) return 0;
    BusyScope busy(m_bBusy);
    platform::WaitCursor wait;
    // The undo copy is the filter's source.
    if (!TakeUndoCopy()) return 0;
    const VoxelVolume u = m_pUndoObject;
    const auto outside = [&](int i, int j, int k) {
        return !(u[k][j][i] >= low && u[k][j][i] <= high);
    };
    const int nx = m_nx, ny = m_ny, nz = m_nz;
    // A voxel outside the range is marked when an active direction has a
    // neighbour inside it; at a face the missing neighbour is the voxel
    // itself. Marks read the copy only, so one pass writes the result.
    for (int k = 0; k < nz; ++k) {
        if (nz > 1) {
            m_strProgressText = "Working: " + std::to_string(k * 100 / nz) + "%";
            ShowProgressText();
        }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                bool marked = false;
                if (outside(i, j, k)) {
                    marked = (x == 1 && ((i > 0 && !outside(i - 1, j, k)) ||
                                         (i + 1 < nx && !outside(i + 1, j, k)))) ||
                             (y == 1 && ((j > 0 && !outside(i, j - 1, k)) ||
                                         (j + 1 < ny && !outside(i, j + 1, k)))) ||
                             (z == 1 && ((k > 0 && !outside(i, j, k - 1)) ||
                                         (k + 1 < nz && !outside(i, j, k + 1))));
                }
                m_pObject[k][j][i] = marked ? value : u[k][j][i];
            }
    }
    MarkObjectModified();
    return 1;
}

int CDornoDoc::InterpolateEmptySlices() {
    if (!m_pObject || m_nz <= 2) return 1;
    const std::size_t voxels = static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny);
    std::vector<char> filled(static_cast<std::size_t>(m_nz));
    for (int z = 0; z < m_nz; ++z)
        filled[z] = std::any_of(m_pObject[z][0], m_pObject[z][0] + voxels,
                                [](std::uint8_t v) { return v != 255; });
    int below = -1;
    for (int j = 0; j < m_nz; ++j) {
        if (filled[j]) {
            below = j;
            continue;
        }
        if (below < 0) continue;
        int above = j + 1;
        while (above < m_nz && !filled[above]) ++above;
        if (above == m_nz) break; // empty slices after the last filled one stay empty
        const double wk = static_cast<double>(above - j) / (above - below);
        const double wl = static_cast<double>(j - below) / (above - below);
        const std::uint8_t* k = m_pObject[below][0];
        const std::uint8_t* l = m_pObject[above][0];
        std::uint8_t* out = m_pObject[j][0];
        for (std::size_t v = 0; v < voxels; ++v)
            out[v] = static_cast<std::uint8_t>(wl * l[v] + wk * k[v] + 0.5);
    }
    return 1;
}
