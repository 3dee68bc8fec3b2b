// Creating, resizing, resampling and rotating the voxel object, and its
// resolution.
#include "model/BusyScope.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"
#include "tools/VoxelGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

bool PositiveResolution(float res) {
    return std::isfinite(res) && res > 0;
}

// The new volume, filled with gray; null with the reason in the document's
// message when the counts are refused or memory is short.
VoxelVolume NewVolume(CDornoDoc& doc, long long nx, long long ny, long long nz, std::uint8_t gray) {
    if (!doc.CanAllocVolume(nx, ny, nz)) return nullptr;
    VoxelVolume v =
        Alloc3DByteArray(static_cast<int>(nx), static_cast<int>(ny), static_cast<int>(nz));
    if (!v) {
        doc.m_strMessage = "Unable to allocate memory for NewObj";
        return nullptr;
    }
    for (long long z = 0; z < nz; ++z)
        tools::FillSlice(v[z], static_cast<int>(nx), static_cast<int>(ny), gray);
    return v;
}

// The new volume becomes the object (the old one and its undo copy go).
void TakeVolume(CDornoDoc& doc, VoxelVolume volume, long long nx, long long ny, long long nz) {
    doc.FreeObject();
    doc.m_pObject = volume;
    doc.m_nx = static_cast<int>(nx);
    doc.m_ny = static_cast<int>(ny);
    doc.m_nz = static_cast<int>(nz);
    doc.m_WidHeader.SetupFromVolume(doc.m_fResX, doc.m_fResY, doc.m_fResZ, doc.m_nx, doc.m_ny,
                                    doc.m_nz, doc.m_pObject, doc.m_bWidRle, doc.m_bWidPack);
}

} // namespace

int CDornoDoc::CanAllocVolume(long long nx, long long ny, long long nz) {
    if (nx < 1 || ny < 1 || nz < 1 || nx > INT_MAX || ny > INT_MAX || nz > INT_MAX) {
        m_strMessage = "The object must have 1 to 2147483647 voxels along each axis.";
        return 0;
    }
    // The voxels and the row and slice tables.
    const double bytes =
        static_cast<double>(nx) * ny * nz + static_cast<double>(nz) * (ny + 1) * sizeof(void*);
    const platform::MemoryStatus status = GetMemoryStatus();
    // Memory is overcommitted: an allocation beyond what is free may
    // succeed and fail only when its pages are touched.
    if ((status.availPhysical > 0 && bytes > static_cast<double>(status.availPhysical)) ||
        bytes > static_cast<double>(status.availVirtual)) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Not enough memory for an object of %lld x %lld x %lld voxels.", nx, ny, nz);
        m_strMessage = text;
        return 0;
    }
    return 1;
}

int CDornoDoc::CreateObject3D(int nx, int ny, int nz, float resX, float resY, float resZ,
                              std::uint8_t gray) {
    if (!PositiveResolution(resX) || !PositiveResolution(resY) || !PositiveResolution(resZ)) {
        m_strMessage = "The resolution must be greater than 0.";
        return 0;
    }
    VoxelVolume volume = nullptr;
    {
        platform::WaitCursor wait;
        // The old object stays until its replacement exists.
        volume = NewVolume(*this, nx, ny, nz, gray);
        if (!volume) return 0;
        m_fResX = resX;
        m_fResY = resY;
        m_fResZ = resZ;
        TakeVolume(*this, volume, nx, ny, nz);
    }
    m_strObjectFileName = "None"; // never saved
    MarkObjectModified();
    ShowCurrentSlice();
    return 1;
}

int CDornoDoc::ResizeObject(float sizeX, float sizeY, float sizeZ, float offX, float offY,
                            float offZ, std::uint8_t gray) {
    if (!m_pObject) return 0;
    platform::WaitCursor wait;
    const long long n[3] = {tools::RoundCount(sizeX * static_cast<double>(m_fResX) / 0.0254),
                            tools::RoundCount(sizeY * static_cast<double>(m_fResY) / 0.0254),
                            tools::RoundCount(sizeZ * static_cast<double>(m_fResZ) / 0.0254)};
    const long long o[3] = {tools::RoundCount(offX * static_cast<double>(m_fResX) / 0.0254),
                            tools::RoundCount(offY * static_cast<double>(m_fResY) / 0.0254),
                            tools::RoundCount(offZ * static_cast<double>(m_fResZ) / 0.0254)};
    VoxelVolume volume = NewVolume(*this, n[0], n[1], n[2], gray);
    if (!volume) return 0;
    // Old voxel x goes to x + o where that lies inside the new volume.
    const long long old[3] = {m_nx, m_ny, m_nz};
    long long from[3], to[3];
    for (int k = 0; k < 3; ++k) {
        from[k] = std::max(0LL, -o[k]);
        to[k] = std::min(old[k], n[k] - o[k]); // exclusive
    }
    if (from[0] < to[0])
        for (long long z = from[2]; z < to[2]; ++z)
            for (long long y = from[1]; y < to[1]; ++y)
                std::copy(m_pObject[z][y] + from[0], m_pObject[z][y] + to[0],
                          volume[z + o[2]][y + o[1]] + from[0] + o[0]);
    TakeVolume(*this, volume, n[0], n[1], n[2]);
    MarkObjectModified();
    return 1;
}

int CDornoDoc::ResampleObject(float rx, float ry, float rz, std::uint8_t gray) {
    if (!m_pObject) return 0;
    const float r[3] = {rx, ry, rz};
    for (float ratio : r)
        if (!std::isfinite(ratio) || !(ratio > 0)) {
            m_strMessage = "The sampling ratio must be greater than 0.";
            return 0;
        }
    platform::WaitCursor wait;
    const long long old[3] = {m_nx, m_ny, m_nz};
    long long n[3];
    for (int k = 0; k < 3; ++k) n[k] = tools::RoundCount(old[k] * static_cast<double>(r[k]));
    VoxelVolume volume = NewVolume(*this, n[0], n[1], n[2], gray);
    if (!volume) return 0;
    // Nearest neighbour: new i takes old trunc((i + 1) / r + 0.5) - 1,
    // clamped to the old range.
    std::vector<int> source[3];
    for (int k = 0; k < 3; ++k) {
        source[k].resize(static_cast<std::size_t>(n[k]));
        for (long long i = 0; i < n[k]; ++i)
            source[k][i] = static_cast<int>(std::clamp(
                tools::RoundCount((i + 1) / static_cast<double>(r[k])) - 1, 0LL, old[k] - 1));
    }
    // A new voxel takes its source unless it holds vacuum (so a vacuum fill
    // copies nothing).
    if (gray != 255)
        for (long long z = 0; z < n[2]; ++z)
            for (long long y = 0; y < n[1]; ++y) {
                const std::uint8_t* row = m_pObject[source[2][z]][source[1][y]];
                std::uint8_t* out = volume[z][y];
                for (long long x = 0; x < n[0]; ++x) out[x] = row[source[0][x]];
            }
    m_fResX = m_fResY = m_fResZ = rx * m_fResX;
    TakeVolume(*this, volume, n[0], n[1], n[2]);
    MarkObjectModified();
    return 1;
}

int CDornoDoc::RotateObject(float px, float py, float pz, float angle, int axis,
                            std::uint8_t gray) {
    if (axis < 1 || axis > 3) {
        ReportMessage("The direction must be 1, 2, or 3.", platform::MsgOk);
        return 0;
    }
    if (!m_pObject) return 0;
    BusyScope busy(m_bBusy);
    platform::WaitCursor wait;
    TakeUndoCopy();

    // Slices across the axis, with their columns and rows (the slice
    // display's arrangement) and the point in their coordinates.
    const double p[3] = {px * static_cast<double>(m_fResX) / 0.0254,
                         py * static_cast<double>(m_fResY) / 0.0254,
                         pz * static_cast<double>(m_fResZ) / 0.0254};
    int slices = m_nz, columns = m_nx, rows = m_ny;
    double pc = p[0], pr = p[1];
    if (axis == 1) {
        slices = m_nx, columns = m_ny, rows = m_nz, pc = p[1], pr = p[2];
    } else if (axis == 2) {
        slices = m_ny, columns = m_nz, rows = m_nx, pc = p[2], pr = p[0];
    }
    VoxelVolume o = m_pObject;
    const auto voxel = [axis, o](int k, int column, int row) -> std::uint8_t& {
        if (axis == 1) return o[row][column][k];
        if (axis == 2) return o[column][k][row];
        return o[k][row][column];
    };

    // The rotated slice goes to a buffer of its own, then over the slice.
    const std::size_t pixels = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    std::unique_ptr<std::uint8_t[]> work(new (std::nothrow) std::uint8_t[pixels]);
    if (!work) {
        m_strMessage = "Unable to allocate memory for the rotation.";
        return 0;
    }
    const double radians = 3.14159265358979323846 * angle / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    // A source within this distance of the slice's edge counts as on it,
    // so that 0 degrees (and each quarter turn) maps the edge pixels too.
    const double edge = 1e-6;
    for (int k = 0; k < slices; ++k) {
        char text[64];
        std::snprintf(text, sizeof text, "Rotating...%d%%.",
                      static_cast<int>(100.0 * (k + 1) / slices));
        m_strProgressText = text;
        ShowProgressText();
        for (int b = 0; b < rows; ++b)
            for (int a = 0; a < columns; ++a) {
                double u = c * (a - pc) - s * (b - pr) + pc;
                double v = s * (a - pc) + c * (b - pr) + pr;
                std::uint8_t value = gray;
                if (u >= -edge && u <= columns - 1 + edge && v >= -edge && v <= rows - 1 + edge) {
                    u = std::clamp(u, 0.0, columns - 1.0);
                    v = std::clamp(v, 0.0, rows - 1.0);
                    const int iu = static_cast<int>(u), iv = static_cast<int>(v);
                    const double fu = u - iu, fv = v - iv;
                    const int du = fu > 1e-10 && iu + 1 < columns ? 1 : 0;
                    const int dv = fv > 1e-10 && iv + 1 < rows ? 1 : 0;
                    const double sum = (1 - fu) * (1 - fv) * voxel(k, iu, iv) +
                                       fu * (1 - fv) * voxel(k, iu + du, iv) +
                                       (1 - fu) * fv * voxel(k, iu, iv + dv) +
                                       fu * fv * voxel(k, iu + du, iv + dv);
                    value = static_cast<std::uint8_t>(sum + 0.5);
                }
                work[static_cast<std::size_t>(b) * columns + a] = value;
            }
        for (int b = 0; b < rows; ++b)
            for (int a = 0; a < columns; ++a)
                voxel(k, a, b) = work[static_cast<std::size_t>(b) * columns + a];
    }
    ShowObjectSlice(m_nSliceIndex, m_nSliceDir);
    MarkObjectModified();
    return 1;
}

int CDornoDoc::SetResolution(float resX, float resY, float resZ) {
    if (!PositiveResolution(resX) || !PositiveResolution(resY) || !PositiveResolution(resZ)) {
        m_strMessage = "The resolution must be greater than 0.";
        return 0;
    }
    m_fResX = resX;
    m_fResY = resY;
    m_fResZ = resZ;
    m_fImageResX = m_fImageResY = resX;
    if (m_pObject)
        m_WidHeader.SetupFromVolume(m_fResX, m_fResY, m_fResZ, m_nx, m_ny, m_nz, m_pObject,
                                    m_bWidRle, m_bWidPack);
    // The voxels stand for other lengths than in their file.
    if (m_strObjectFileName != "None") {
        SetModifiedFlag(true);
        m_strObjectFileName = "None";
    }
    return 1;
}
