// The slice overlay: over the slice picture of a model view, the
// orientation symbol, the legend of the display kind and markers where the
// items of that kind meet the displayed slice.
//
// Model points (metres) are shown by their coordinates along the slice's
// horizontal axis h and vertical axis v: a slice normal to x shows y to the
// right and z downwards, normal to y z and x, normal to z x and y. A point
// (h, v) lands on device pixel x0 + h PX, y0 + v PY, where PX and PY are the
// image's pixels per metre times the zoom and the print factors. Device
// coordinates are computed in floating point and snapped: 0.5 added, then
// truncated toward zero.
#include "app/ItemColors.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>

using platform::Brush;
using platform::Canvas;
using platform::Pen;
using platform::Point;
using platform::Rect;
using platform::Rgb;

namespace {

constexpr float kMetresPerInch = 0.0254f;

const Rgb kBlack{0, 0, 0};
const Rgb kGridGray{128, 128, 128};
const Rgb kBodyGray{96, 96, 96};
const Rgb kBcRed{255, 0, 0};
const Rgb kFaceGreen{0, 255, 0};
const Rgb kSourceBlue{0, 0, 255};
const Rgb kReceiverRed{127, 0, 0};

int Snap(double value) {
    const double v = value + 0.5;
    if (!(v > INT_MIN)) return INT_MIN;
    if (v >= INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

int Trunc(double value) {
    if (!(value > INT_MIN)) return INT_MIN;
    if (value >= INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}

// The model axes (0 x, 1 y, 2 z) of a slice direction: normal, h, v.
struct SliceAxes {
    int n, h, v;
};

bool AxesOf(int sliceDir, SliceAxes& axes) {
    switch (sliceDir) {
    case 1:
        axes = {0, 1, 2};
        return true;
    case 2:
        axes = {1, 2, 0};
        return true;
    case 3:
        axes = {2, 0, 1};
        return true;
    default:
        return false;
    }
}

// The unit vector of the segment A-B, (0, 0) when it has no length.
void UnitVector(float hA, float vA, float hB, float vB, float& ux, float& uy) {
    const float dx = hB - hA, dy = vB - vA;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        ux = dx / length;
        uy = dy / length;
    } else {
        ux = uy = 0;
    }
}

// What one call draws with: the device scales and the sizes of the legend.
struct MapScale {
    int x0, y0;
    float zoom, sx, sy;
    float PX, PY; // device pixels per metre along h and v
    int L, T, S, H;
    int markerWidth, bandX, bandY, bodyWidth;
};

// A line whose two snapped ends differ (a segment of no length shows nothing).
void DrawLine(Canvas& dc, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    dc.Line(x1, y1, x2, y2);
}

// The segment from (hA, vA) to (hB, vB), its end pushed one pixel along it
// so that its last pixel is drawn.
void DrawSegment(Canvas& dc, const MapScale& m, float hA, float vA, float hB, float vB) {
    float ux, uy;
    UnitVector(hA, vA, hB, vB, ux, uy);
    DrawLine(dc, Snap(m.x0 + hA * m.PX), Snap(m.y0 + vA * m.PY), Snap(m.x0 + hB * m.PX + ux),
             Snap(m.y0 + vB * m.PY + uy));
}

} // namespace

// ---- Where the slice lies --------------------------------------------------------

int CDornoDoc::ShownSliceIndex() const {
    SliceAxes axes;
    if (!AxesOf(m_nSliceDir, axes)) return m_nSliceIndex;
    int count;
    if (m_bWaveSlice) {
        const int nodes[3] = {m_nI + 1, m_nJ + 1, m_nK + 1};
        count = nodes[axes.n];
    } else {
        const int sizes[3] = {m_nx, m_ny, m_nz};
        count = sizes[axes.n];
    }
    if (count <= 0) return m_nSliceIndex;
    return std::clamp(m_nSliceIndex, 0, count - 1);
}

float CDornoDoc::SliceNormalResolution() const {
    SliceAxes axes;
    if (!AxesOf(m_nSliceDir, axes)) return m_fImageResX;
    // A wave-field image's pixels are grid nodes, h apart on every axis.
    if (m_bWaveSlice) return m_fImageResX;
    const float res[3] = {m_fResX, m_fResY, m_fResZ};
    return res[axes.n];
}

int CDornoDoc::IsOnSlice(float x, float y, float z, int& onFirstSlice) const {
    SliceAxes axes;
    if (m_bWaveSlice || !AxesOf(m_nSliceDir, axes)) return 0;
    const float p[3] = {x, y, z};
    const float res[3] = {m_fResX, m_fResY, m_fResZ};
    const int sizes[3] = {m_nx, m_ny, m_nz};
    const int index = Snap(p[axes.n] * res[axes.n] / kMetresPerInch);
    const int shown = ShownSliceIndex();
    const int size = sizes[axes.n];
    if (index != shown && !(index == size && shown == size - 1)) return 0;
    onFirstSlice = shown == 0 ? 1 : 0;
    return 1;
}

float CDornoDoc::SlicePlaneCoordinate() const {
    const float res = SliceNormalResolution();
    return (ShownSliceIndex() + 0.5f) * kMetresPerInch / res;
}

int CDornoDoc::IntersectRectangleWithSlice(float& hA, float& vA, float& hB, float& vB,
                                           const CBoundaryCondition& bc, int sliceDir) const {
    hA = vA = hB = vB = 0;
    SliceAxes axes;
    if (!AxesOf(sliceDir, axes)) return 1;
    const float a = SlicePlaneCoordinate();
    constexpr float kUnset = 1e20f;
    float out[4] = {kUnset, kUnset, kUnset, kUnset};
    bool first = true;
    for (int e = 0; e < 4; ++e) {
        const float* P = bc.m_fCorners[e];
        const float* Q = bc.m_fCorners[(e + 1) % 4];
        const float pn = P[axes.n], qn = Q[axes.n];
        if (!((a > pn && a <= qn) || (a >= qn && a < pn))) continue;
        const float t = (a - pn) / (qn - pn);
        const float h = P[axes.h] + t * (Q[axes.h] - P[axes.h]);
        const float v = P[axes.v] + t * (Q[axes.v] - P[axes.v]);
        if (first) {
            out[0] = h;
            out[1] = v;
            first = false;
        } else {
            out[2] = h;
            out[3] = v;
        }
    }
    if (std::find(std::begin(out), std::end(out), kUnset) != std::end(out)) return 1;
    hA = out[0];
    vA = out[1];
    hB = out[2];
    vB = out[3];
    return 1;
}

int CDornoDoc::IntersectDiscWithSlice(float& hA, float& vA, float& hB, float& vB,
                                      const CTransducer& disc, int sliceDir) const {
    SliceAxes axes;
    if (!AxesOf(sliceDir, axes)) return 0;
    const float* n = disc.m_fNormal;
    const float* c = disc.m_fCenter;
    const float R = disc.m_fRadius;
    const float na = n[axes.n];
    const float s = std::sqrt(std::max(0.0f, 1.0f - na * na));
    const float t = SlicePlaneCoordinate() - c[axes.n];
    const float d = s > 0 ? std::fabs(t / s) : 0.0f;
    if (d > R) return 0;
    const float w = std::sqrt(R * R - d * d);
    const float nh = n[axes.h], nv = n[axes.v];
    const float r = std::sqrt(nh * nh + nv * nv);
    if (!(r > 0)) return 0; // parallel to the slice: no chord
    const float eh = nh / r, ev = nv / r;
    const float f = t > 0 ? -d : d;
    const float mh = c[axes.h] + f * na * eh;
    const float mv = c[axes.v] + f * na * ev;
    hA = mh + ev * w;
    vA = mv - eh * w;
    hB = mh - ev * w;
    vB = mv + eh * w;
    return 1;
}

int CDornoDoc::GetDiscRect(Rect& rect, float PX, float PY, const CTransducer& disc,
                           int sliceDir) const {
    SliceAxes axes;
    if (!AxesOf(sliceDir, axes)) return 1;
    const float h = disc.m_fCenter[axes.h], v = disc.m_fCenter[axes.v];
    const float R = disc.m_fRadius;
    rect.left = Snap((h - R) * PX);
    rect.right = Snap((h + R) * PX) + 1;
    rect.top = Snap((v - R) * PY);
    rect.bottom = Snap((v + R) * PY) + 1;
    return 1;
}

int CDornoDoc::ProjectRectangle(Point points[4], float PX, float PY, const CBoundaryCondition& bc,
                                int sliceDir, int x0, int y0) const {
    SliceAxes axes;
    if (!AxesOf(sliceDir, axes)) return 1;
    for (int i = 0; i < 4; ++i) {
        points[i].x = x0 + Snap(bc.m_fCorners[i][axes.h] * PX);
        points[i].y = y0 + Snap(bc.m_fCorners[i][axes.v] * PY);
    }
    return 1;
}

// ---- Drawing ------------------------------------------------------------------------

namespace {

template <class T> int LoweredCount(ItemList<T>& list) {
    if (list.m_nCount > list.m_nCapacity) list.m_nCount = list.m_nCapacity;
    return list.Count();
}

void LegendTitle(Canvas& dc, const MapScale& m, const char* title) {
    dc.TextOut(m.L, m.T, title);
}

// Row i below the title: the swatch in the item's colour and its text.
void LegendRow(Canvas& dc, const MapScale& m, int i, Rgb color, const std::string& text) {
    dc.FillRect({m.L, m.T + (i + 1) * m.H, m.L + m.S, m.T + (i + 2) * m.H}, color);
    dc.TextOut(m.L + m.S, m.T + (i + 1) * m.H, text);
}

// The faces of the domain whose bits are set, as bands outside the image's
// edges: the faces along the slice's v axis above and below, along its h
// axis left and right.
void DrawFaceBands(Canvas& dc, const MapScale& m, const CDornoDoc& d, Rgb color) {
    struct Bands {
        std::uint8_t above, below, left, right;
    };
    Bands bands;
    switch (d.m_nSliceDir) {
    case 1:
        bands = {FaceMinZ, FaceMaxZ, FaceMinY, FaceMaxY};
        break;
    case 2:
        bands = {FaceMinX, FaceMaxX, FaceMinZ, FaceMaxZ};
        break;
    case 3:
        bands = {FaceMinY, FaceMaxY, FaceMinX, FaceMaxX};
        break;
    default:
        return;
    }
    // A wave-field image's pixels are nodes: one spacing fewer than pixels.
    const int W = d.m_nImageCols - (d.m_bWaveSlice ? 1 : 0);
    const int V = d.m_nImageRows - (d.m_bWaveSlice ? 1 : 0);
    const int left = m.x0, top = m.y0;
    const int right = Snap(m.x0 + W * m.zoom * m.sx);
    const int bottom = Snap(m.y0 + V * m.zoom * m.sy);
    const std::uint8_t set = d.m_nInfiniteBCIndex;
    if (set & bands.above) dc.FillRect({left, top - m.bandY, right, top}, color);
    if (set & bands.below) dc.FillRect({left, bottom, right, bottom + m.bandY}, color);
    if (set & bands.left) dc.FillRect({left - m.bandX, top, left, bottom}, color);
    if (set & bands.right) dc.FillRect({right, top, right + m.bandX, bottom}, color);
}

// A boundary condition in the slice plane as its filled quadrilateral, one
// crossing it as the segment of the crossing.
void DrawRectangleMarker(Canvas& dc, const MapScale& m, const CDornoDoc& d,
                         const CBoundaryCondition& bc, Rgb color) {
    if (bc.m_nOrientation == d.m_nSliceDir) {
        int first = 0;
        if (!d.IsOnSlice(bc.m_fCorners[0][0], bc.m_fCorners[0][1], bc.m_fCorners[0][2], first))
            return;
        Point points[4];
        d.ProjectRectangle(points, m.PX, m.PY, bc, d.m_nSliceDir, m.x0, m.y0);
        const Brush old = dc.SetBrush(Brush{color});
        dc.Polygon(points, 4);
        dc.SetBrush(old);
        return;
    }
    float hA, vA, hB, vB;
    d.IntersectRectangleWithSlice(hA, vA, hB, vB, bc, d.m_nSliceDir);
    DrawSegment(dc, m, hA, vA, hB, vB);
}

// The channel grid of a disc parallel to the slice: lines at the channel
// pitch across the disc's extent (within the image) and the channel numbers.
void DrawChannelGrid(Canvas& dc, const MapScale& m, const CDornoDoc& d, const CTransducer& disc) {
    const float* n = disc.m_fNormal;
    int dominant = 0;
    if (std::fabs(n[0]) > 0.999f) dominant = 1;
    if (std::fabs(n[1]) > 0.999f) dominant = 2;
    if (std::fabs(n[2]) > 0.999f) dominant = 3;
    SliceAxes axes;
    if (dominant == 0 || dominant != d.m_nSliceDir || !AxesOf(d.m_nSliceDir, axes)) return;

    // Each model axis in the device pixels of the in-slice axis it is shown
    // along (the vertical one with PY and the vertical print factor).
    float scale[3], factor[3];
    scale[axes.n] = scale[axes.h] = m.PX;
    scale[axes.v] = m.PY;
    factor[axes.n] = factor[axes.h] = m.sx;
    factor[axes.v] = m.sy;
    float pitch[3];
    disc.GetChannelPitch(pitch[0], pitch[1], pitch[2], 1.0f / scale[0], 1.0f / scale[1],
                         1.0f / scale[2]);
    const int sizes[3] = {d.m_nx, d.m_ny, d.m_nz};
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        const float s = std::sqrt(std::max(0.0f, 1.0f - n[a] * n[a]));
        const float R = disc.m_fRadius;
        const int limit = Snap(sizes[a] * m.zoom * factor[a]) - 1;
        lo[a] = std::clamp(Snap((disc.m_fCenter[a] - R * s) * scale[a]), 0, std::max(0, limit));
        hi[a] = std::clamp(Snap((disc.m_fCenter[a] + R * s) * scale[a]), 0, std::max(0, limit));
    }
    const int H = axes.h, V = axes.v;
    const int nH = Trunc((hi[H] - lo[H] + pitch[H] / 10) / pitch[H]);
    const int nV = Trunc((hi[V] - lo[V] + pitch[V] / 10) / pitch[V]);

    const Pen old = dc.SetPen(Pen{kGridGray, m.markerWidth});
    const int right = std::min(Trunc(nH * pitch[H] + lo[H]), hi[H]);
    const int bottom = std::min(Trunc(nV * pitch[V] + lo[V]), hi[V]);
    for (int i = 0; i <= nV; ++i) {
        const int y = std::min(Trunc(i * pitch[V] + lo[V]), hi[V]);
        DrawLine(dc, m.x0 + lo[H], m.y0 + y, m.x0 + right, m.y0 + y);
    }
    for (int j = 0; j <= nH; ++j) {
        const int x = std::min(Trunc(j * pitch[H] + lo[H]), hi[H]);
        DrawLine(dc, m.x0 + x, m.y0 + lo[V], m.x0 + x, m.y0 + bottom);
    }
    int k = 0;
    char text[16];
    for (int r = 0; r < nV; ++r)
        for (int j = 0; j < nH; ++j) {
            std::snprintf(text, sizeof text, "%d", k++);
            dc.TextOut(Trunc(j * pitch[H] + m.x0 + lo[H] + pitch[H] / 5),
                       Trunc(r * pitch[V] + m.y0 + lo[V]), text);
        }
    dc.SetPen(old);
}

// A disc parallel to the slice as its circle (filled in its colour on the
// first slice, else with the current brush), one crossing it as its chord.
void DrawDiscMarker(Canvas& dc, const MapScale& m, const CDornoDoc& d, const CTransducer& disc,
                    Rgb color, bool channelGrid) {
    if (disc.m_nNormalAxis == d.m_nSliceDir) {
        int first = 0;
        if (!d.IsOnSlice(disc.m_fCenter[0], disc.m_fCenter[1], disc.m_fCenter[2], first)) return;
        Rect r;
        d.GetDiscRect(r, m.PX, m.PY, disc, d.m_nSliceDir);
        r = {r.left + m.x0, r.top + m.y0, r.right + m.x0, r.bottom + m.y0};
        if (first) {
            const Brush old = dc.SetBrush(Brush{color});
            dc.Ellipse(r);
            dc.SetBrush(old);
        } else {
            dc.Ellipse(r);
        }
        if (channelGrid) DrawChannelGrid(dc, m, d, disc);
        return;
    }
    float hA, vA, hB, vB;
    if (d.IntersectDiscWithSlice(hA, vA, hB, vB, disc, d.m_nSliceDir))
        DrawSegment(dc, m, hA, vA, hB, vB);
}

// The body behind a disc that crosses the slice: a slab 15 pixels deep
// behind its face, or for an oblique disc a line just behind its chord.
void DrawDiscBody(Canvas& dc, const MapScale& m, const CDornoDoc& d, const CTransducer& disc) {
    SliceAxes axes;
    float hA, vA, hB, vB;
    if (!AxesOf(d.m_nSliceDir, axes) ||
        !d.IntersectDiscWithSlice(hA, vA, hB, vB, disc, d.m_nSliceDir))
        return;
    float ux, uy;
    UnitVector(hA, vA, hB, vB, ux, uy);
    const float nh = disc.m_fNormal[axes.h], nv = disc.m_fNormal[axes.v];
    if (disc.m_nNormalAxis != 0) {
        const int left = Snap(m.x0 + hA * m.PX), top = Snap(m.y0 + vA * m.PY);
        const int right = Snap(m.x0 + hB * m.PX + ux - 15 * nh * m.sx);
        const int bottom = Snap(m.y0 + vB * m.PY + uy - 15 * nv * m.sy);
        dc.FillRect({std::min(left, right), std::min(top, bottom), std::max(left, right),
                     std::max(top, bottom)},
                    kBodyGray);
        return;
    }
    DrawLine(dc, Snap(m.x0 + hA * m.PX - (nh + ux / 4) * m.sx),
             Snap(m.y0 + vA * m.PY - (nv + uy / 4) * m.sy), Snap(m.x0 + hB * m.PX - nh * m.sx),
             Snap(m.y0 + vB * m.PY - nv * m.sy));
}

// The dot in a circle (the normal axis points at the viewer) and the two
// in-slice axes, at fixed device coordinates.
void DrawOrientationSymbol(Canvas& dc, int sliceDir) {
    static const char* const kLetters[3][3] = {{"x", "Y", "Z"}, {"y", "Z", "X"}, {"z", "X", "Y"}};
    const Pen old = dc.SetPen(Pen{kBlack, 1});
    dc.Ellipse({5, 155, 15, 165});
    dc.Ellipse({8, 158, 12, 162});
    if (sliceDir >= 1 && sliceDir <= 3) {
        const char* const* letters = kLetters[sliceDir - 1];
        dc.TextOut(16, 160, letters[0]);
        dc.Line(10, 160, 50, 160);
        dc.TextOut(50, 160, letters[1]);
        dc.Line(10, 160, 10, 200);
        dc.TextOut(10, 200, letters[2]);
    }
    dc.SetPen(old);
}

} // namespace

void CDornoDoc::DrawModelMap(Canvas& dc, int x0, int y0, float zoom, float sx, float sy) {
    const std::string& kind = m_strDisplayKind;
    if (kind.empty()) return;

    MapScale m;
    m.x0 = x0;
    m.y0 = y0;
    m.zoom = zoom;
    m.sx = sx;
    m.sy = sy;
    m.PX = zoom * m_fImageResX / kMetresPerInch * sx;
    m.PY = zoom * m_fImageResY / kMetresPerInch * sy;
    m.L = Snap(5 * sx);
    m.T = Snap(5 * sy);
    m.S = Snap(10 * sx);
    m.H = Snap(20 * sx);
    m.markerWidth = std::max(1, Snap(sx));
    m.bandX = Snap(20 * sx);
    m.bandY = Snap(20 * sy);
    m.bodyWidth = std::max(1, Snap(2 * sx));

    platform::CanvasStateSaver saved(dc);
    // DejaVu Sans 8 points, in the pixels of a 96-dpi screen times the print
    // factor.
    platform::Font font;
    font.family = "DejaVu Sans";
    font.pixelSize = std::max(1, Snap(8.0 * 96.0 / 72.0 * sx));
    dc.SetFont(font);

    DrawOrientationSymbol(dc, m_nSliceDir);

    auto withPen = [&](Rgb color, int width, auto draw) {
        const Pen old = dc.SetPen(Pen{color, width});
        draw();
        dc.SetPen(old);
    };

    if (kind == "MaterialProperties") {
        const int count = LoweredCount(m_Materials);
        if (count <= 0) return;
        LegendTitle(dc, m, "Material Propertie(s)");
        for (int i = 0; i < count; ++i)
            LegendRow(dc, m, i, app::ItemColor(i), m_Materials[i].m_strName);
    } else if (kind == "BoundaryConditions") {
        const int count = LoweredCount(m_BoundaryConditions);
        LegendTitle(dc, m, "Boundary Condition(s)");
        for (int i = 0; i < count; ++i)
            LegendRow(dc, m, i, app::ItemColor(i), m_BoundaryConditions[i].m_strName);
        if (m_nInfiniteBCIndex != 0) LegendRow(dc, m, count, app::ItemColor(count), "Infinite BC");
        for (int i = 0; i < count; ++i)
            withPen(app::ItemColor(i), m.markerWidth, [&] {
                DrawRectangleMarker(dc, m, *this, m_BoundaryConditions[i], app::ItemColor(i));
            });
        if (m_nInfiniteBCIndex != 0) DrawFaceBands(dc, m, *this, app::ItemColor(count));
    } else if (kind == "Sources" || kind == "Receivers") {
        const bool sources = kind == "Sources";
        const int count = sources ? LoweredCount(m_Sources) : LoweredCount(m_Receivers);
        if (count <= 0) return;
        auto disc = [&](int i) -> const CTransducer& {
            if (sources) return m_Sources[i];
            return m_Receivers[i];
        };
        LegendTitle(dc, m, sources ? "Source(s)" : "Receiver(s)");
        for (int i = 0; i < count; ++i) LegendRow(dc, m, i, app::ItemColor(i), disc(i).m_strName);
        for (int i = 0; i < count; ++i)
            withPen(app::ItemColor(i), m.markerWidth,
                    [&] { DrawDiscMarker(dc, m, *this, disc(i), app::ItemColor(i), true); });
    } else if (kind == "All") {
        const int bcs = LoweredCount(m_BoundaryConditions);
        const int sources = LoweredCount(m_Sources);
        const int receivers = LoweredCount(m_Receivers);
        const int faces = std::popcount(static_cast<unsigned>(m_nInfiniteBCIndex & FaceAll));
        const struct {
            Rgb color;
            const char* format;
            int count;
        } rows[] = {{kBcRed, " %d BC(s)", bcs},
                    {kFaceGreen, " %d Infinite BC(s)", faces},
                    {kSourceBlue, " %d Source(s)", sources},
                    {kReceiverRed, " %d Receiver(s)", receivers}};
        char text[64];
        for (int i = 0; i < 4; ++i) {
            std::snprintf(text, sizeof text, rows[i].format, rows[i].count);
            // Rows from the top margin on: this legend has no title.
            LegendRow(dc, m, i - 1, rows[i].color, text);
        }
        withPen(kBcRed, m.markerWidth, [&] {
            for (int i = 0; i < bcs; ++i)
                if (m_BoundaryConditions[i].m_bActive)
                    DrawRectangleMarker(dc, m, *this, m_BoundaryConditions[i], kBcRed);
        });
        if (m_nInfiniteBCIndex != 0) DrawFaceBands(dc, m, *this, kFaceGreen);
        withPen(kBodyGray, m.bodyWidth, [&] {
            for (int i = 0; i < sources; ++i)
                if (m_Sources[i].m_nActive && m_Sources[i].m_nNormalAxis != m_nSliceDir)
                    DrawDiscBody(dc, m, *this, m_Sources[i]);
        });
        withPen(kSourceBlue, m.markerWidth, [&] {
            for (int i = 0; i < sources; ++i)
                DrawDiscMarker(dc, m, *this, m_Sources[i], kSourceBlue, false);
        });
        withPen(kBodyGray, m.bodyWidth, [&] {
            for (int i = 0; i < receivers; ++i)
                if (m_Receivers[i].m_nNormalAxis != m_nSliceDir)
                    DrawDiscBody(dc, m, *this, m_Receivers[i]);
        });
        withPen(kReceiverRed, m.markerWidth, [&] {
            for (int i = 0; i < receivers; ++i)
                DrawDiscMarker(dc, m, *this, m_Receivers[i], kReceiverRed, false);
        });
    }
}
