// Solid shapes painted into the voxel object: a rotated block, a rotated
// ellipsoid and a truncated cone. Each walks its shape in half-voxel steps
// of single-precision loop variables and paints every sample's voxel whose
// value lies in the target range.
#include "model/BusyScope.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"
#include "tools/VoxelGeometry.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// A shape's walk: sample points origin + u A + v B + w C for an orthonormal
// frame A (inner loop), B (middle), C (outer). It paints samples, and
// bounds each loop to the stretch of its coordinate from which a sample can
// reach the object, so that a shape far larger than the object (or far from
// it) walks only near the object. A shape within that reach keeps every
// sample point of the plain walk.
class ShapeWalk {
public:
    ShapeWalk(CDornoDoc& doc, const float origin[3], const float a[3], const float b[3],
              const float c[3], std::uint8_t gray, std::uint8_t low, std::uint8_t high)
        : m_doc(doc), m_gray(gray), m_low(low), m_high(high) {
        for (int k = 0; k < 3; ++k) {
            m_origin[k] = origin[k];
            m_axis[0][k] = a[k];
            m_axis[1][k] = b[k];
            m_axis[2][k] = c[k];
        }
        // Points whose indices fall in the object lie within the box from
        // -1.5 to n - 0.5 voxels on each axis: its centre in frame
        // coordinates and a radius about it (a voxel wider, for rounding).
        const double e = 0.0254 / doc.m_fResX;
        const int n[3] = {doc.m_nx, doc.m_ny, doc.m_nz};
        double centre[3], r2 = 0;
        for (int k = 0; k < 3; ++k) {
            centre[k] = (n[k] - 2) * e / 2 - origin[k];
            const double half = (n[k] + 1) * e / 2;
            r2 += half * half;
        }
        m_radius = std::sqrt(r2) + e;
        for (int j = 0; j < 3; ++j)
            m_centre[j] =
                m_axis[j][0] * centre[0] + m_axis[j][1] * centre[1] + m_axis[j][2] * centre[2];
    }

    // Runs body(value) for value from `from` while not above `to`, adding
    // step in single precision; level 0 inner, 1 middle, 2 outer. Starts
    // on the step grid where the reach begins, ends where it ends or where
    // the float no longer advances.
    template <class Body> void Loop(int level, float from, float to, float step, Body body) const {
        const double low = m_centre[level] - m_radius, high = m_centre[level] + m_radius;
        float value = from;
        if (value < low) value = static_cast<float>(from + std::floor((low - from) / step) * step);
        while (value <= to && value <= high) {
            body(value);
            const float next = value + step;
            if (next == value) break;
            value = next;
        }
    }

    void Paint(float u, float v, float w) {
        int index[3];
        const int n[3] = {m_doc.m_nx, m_doc.m_ny, m_doc.m_nz};
        for (int k = 0; k < 3; ++k) {
            const double p = m_origin[k] + static_cast<double>(m_axis[0][k]) * u +
                             static_cast<double>(m_axis[1][k]) * v +
                             static_cast<double>(m_axis[2][k]) * w;
            index[k] = tools::VoxelIndex(p, m_doc.m_fResX);
            if (index[k] < 0 || index[k] >= n[k]) return;
        }
        std::uint8_t& voxel = m_doc.m_pObject[index[2]][index[1]][index[0]];
        if (voxel >= m_low && voxel <= m_high) voxel = m_gray;
    }

    // Sets and shows the progress text when its percentage changes.
    void Progress(const char* format, double percent) {
        const int shown = static_cast<int>(percent + 0.5);
        if (shown == m_lastPercent) return;
        m_lastPercent = shown;
        char text[64];
        std::snprintf(text, sizeof text, format, shown);
        m_doc.m_strProgressText = text;
        m_doc.ShowProgressText();
    }

private:
    CDornoDoc& m_doc;
    float m_origin[3];
    float m_axis[3][3]; // A, B, C
    double m_centre[3]; // the object's centre in frame coordinates (u, v, w)
    double m_radius;
    std::uint8_t m_gray, m_low, m_high;
    int m_lastPercent = -1;
};

// The walk of a block or an ellipsoid: the frame is the rotation of the
// three letters and angles (CRotate::Compose, read back by columns) about
// the centre.
ShapeWalk RotatedWalk(CDornoDoc& doc, float cx, float cy, float cz, const char letters[3],
                      const float angles[3], std::uint8_t gray, std::uint8_t low,
                      std::uint8_t high) {
    doc.m_Rotate.Compose(1.0f, angles, letters, 3, 0);
    float m[9];
    doc.m_Rotate.GetMatrix(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6], &m[7], &m[8]);
    const float a[3] = {m[0], m[3], m[6]}, b[3] = {m[1], m[4], m[7]}, c[3] = {m[2], m[5], m[8]};
    const float centre[3] = {cx, cy, cz};
    return ShapeWalk(doc, centre, a, b, c, gray, low, high);
}

// The frame every shape paints in: the document busy (the walks pump
// messages), the wait cursor, the undo copy; the modified flags when the
// walk ran.
template <class Walk> int PaintShape(CDornoDoc& doc, Walk walk) {
    BusyScope busy(doc.m_bBusy);
    platform::WaitCursor wait;
    doc.TakeUndoCopy();
    if (!walk()) return 0;
    doc.MarkObjectModified();
    return 1;
}

} // namespace

int CDornoDoc::AddBlock(float cx, float cy, float cz, float dx, float dy, float dz,
                        const char letters[3], const float angles[3], std::uint8_t gray,
                        std::uint8_t low, std::uint8_t high) {
    if (!m_pObject) return 0;
    return PaintShape(*this, [&] {
        ShapeWalk walk = RotatedWalk(*this, cx, cy, cz, letters, angles, gray, low, high);
        const float e = 0.0254f / m_fResX;
        const float h = 0.0127f / m_fResX;
        // The upper ends stop a voxel short of +d/2: d / e voxels per axis.
        walk.Loop(2, -dz / 2, dz / 2 - e, h, [&](float w) {
            walk.Progress("Add block...%d%%.", (w + dz / 2) * 100 / dz);
            walk.Loop(1, -dy / 2, dy / 2 - e, h, [&](float v) {
                walk.Loop(0, -dx / 2, dx / 2 - e, h, [&](float u) { walk.Paint(u, v, w); });
            });
        });
        return true;
    });
}

int CDornoDoc::AddEllipsoid(float cx, float cy, float cz, float dx, float dy, float dz,
                            const char letters[3], const float angles[3], std::uint8_t gray,
                            std::uint8_t low, std::uint8_t high) {
    if (!m_pObject || !(dx > 0) || !(dy > 0) || !(dz > 0)) return 0;
    return PaintShape(*this, [&] {
        ShapeWalk walk = RotatedWalk(*this, cx, cy, cz, letters, angles, gray, low, high);
        const float h = 0.0127f / m_fResX;
        const float a = dx / 2, b = dy / 2, c = dz / 2;
        walk.Loop(2, -c, c, h, [&](float w) {
            walk.Progress("Add ellipsoid...%d%%.", (w + c) * 50 / c);
            walk.Loop(1, -b, b, h, [&](float v) {
                walk.Loop(0, -a, a, h, [&](float u) {
                    if ((u / a) * (u / a) + (v / b) * (v / b) + (w / c) * (w / c) <= 1.0f)
                        walk.Paint(u, v, w);
                });
            });
        });
        return true;
    });
}

int CDornoDoc::AddCylinder(float x1, float y1, float z1, float r1, float x2, float y2, float z2,
                           float r2, std::uint8_t gray, std::uint8_t low, std::uint8_t high) {
    if (!m_pObject) return 0;
    return PaintShape(*this, [&] {
        // The axis points towards +z (or lies in a plane of constant z).
        if (z2 < z1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(z1, z2);
            std::swap(r1, r2);
        }
        const float d[3] = {x2 - x1, y2 - y1, z2 - z1};
        const float L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        if (!(L > 0)) return false;
        const float n[3] = {d[0] / L, d[1] / L, d[2] / L};
        float p[3] = {n[1], -n[0], 0.0f};
        if (!(n[2] < 0.9f)) {
            p[0] = -n[2];
            p[1] = 0.0f;
            p[2] = n[0];
        }
        const float lp = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (float& c : p) c /= lp;
        const float q[3] = {n[1] * p[2] - n[2] * p[1], n[2] * p[0] - n[0] * p[2],
                            n[0] * p[1] - n[1] * p[0]};

        // Points P1 + t n + a q + b p: inner b along p, middle a along q,
        // outer t along the axis.
        const float start[3] = {x1, y1, z1};
        ShapeWalk walk(*this, start, p, q, n, gray, low, high);
        const float e = 0.0254f / m_fResX;
        const float h = 0.0127f / m_fResX;
        walk.Loop(2, 0.0f, L - e, h, [&](float t) {
            walk.Progress("Add cylinder...%d%%.", t * 100 / L);
            const float r = ((L - t) * r1 + t * r2) / L;
            walk.Loop(1, -r, r, h, [&](float a) {
                if (!(r * r - a * a > 0)) return;
                const float s = std::sqrt(r * r - a * a);
                walk.Loop(0, -s, s, h, [&](float b) { walk.Paint(b, a, t); });
            });
        });
        return true;
    });
}
