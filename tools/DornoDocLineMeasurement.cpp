// Bone measurements along test lines parallel to one axis: one line through
// every position of a cross-section (a disc around a cylinder's axis, or the
// whole plane of a block), each walking the slices of a range along the axis.
#include "model/DornoDoc.h"

#include "platform/Ui.h"
#include "tools/AxisFrame.h"
#include "tools/LineMeasurement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr float kInch = 0.0254f;

// The voxel index of a coordinate (metres) along an axis of `dpi`.
int VoxelIndex(float c, float dpi) {
    return static_cast<int>(c * dpi / kInch + 0.5f);
}

struct Disc {
    bool used = false; // false: the whole plane
    int cu = 0, cv = 0;
    float radius2 = 0;
    float edgeU = 0, edgeV = 0;
    bool Holds(int u, int v) const {
        if (!used) return true;
        const float du = (u - cu) * edgeU, dv = (v - cv) * edgeV;
        return du * du + dv * dv <= radius2;
    }
};

// Population standard deviation from the sums; rounding may make the
// variance slightly negative, which counts as 0.
double PopulationSd(double sum, double sumSquares, double n) {
    const double mean = sum / n;
    const double variance = sumSquares / n - mean * mean;
    return variance > 0 ? std::sqrt(variance) : 0.0;
}

struct LineWalk {
    const AxisFrame& f;
    int lo, hi; // the range along the axis
    Disc disc;
    std::uint8_t low, high;
    int H; // region half-width in positions

    bool Bone(int u, int v, int a) const {
        const std::uint8_t g = f.At(u, v, a);
        return g >= low && g <= high;
    }
};

// Runs the measurement; fills the integer part of every position's region
// average (nU x nV, row by row) for the thickness map. 0 when no line lies
// in the object (or memory is short), with the text in `message`.
int Walk(const LineWalk& w, LineMeasurement& r, std::vector<int>& map, std::string& message) {
    const AxisFrame& f = w.f;
    const int nU = f.nU, nV = f.nV;
    const int slices = w.hi - w.lo + 1;
    std::vector<int> counts;
    std::vector<char> sliceHasBone;
    std::vector<long long> table;
    try {
        counts.assign(static_cast<std::size_t>(nU) * nV, 0);
        map.assign(counts.size(), 0);
        sliceHasBone.assign(static_cast<std::size_t>(slices), 0);
        table.assign(static_cast<std::size_t>(nU + 1) * (nV + 1), 0);
    } catch (const std::bad_alloc&) {
        message = "Not enough memory for the measurement.";
        return 0;
    }
    // Projection counts of every position of the object, and which slices
    // hold bone inside the cross-section.
    long long lines = 0;
    for (int v = 0; v < nV; ++v) {
        for (int u = 0; u < nU; ++u) {
            const bool inside = w.disc.Holds(u, v);
            lines += inside;
            int c = 0;
            for (int a = w.lo; a <= w.hi; ++a) {
                if (!w.Bone(u, v, a)) continue;
                ++c;
                if (inside) sliceHasBone[a - w.lo] = 1;
            }
            counts[static_cast<std::size_t>(v) * nU + u] = c;
        }
    }
    if (lines == 0) {
        message = "No test line lies inside the object.";
        return 0;
    }
    // Bone extent R..P; without bone R is past the range and P = R - 1.
    int R = w.lo;
    while (R <= w.hi && !sliceHasBone[R - w.lo]) ++R;
    int P = w.hi;
    while (P >= R && !sliceHasBone[P - w.lo]) --P;
    if (R > w.hi) P = R - 1;

    // Region sums from a summed-area table of the counts; positions outside
    // the object add 0.
    auto T = [&](int u, int v) -> long long& {
        return table[static_cast<std::size_t>(v) * (nU + 1) + u];
    };
    for (int v = 0; v < nV; ++v)
        for (int u = 0; u < nU; ++u)
            T(u + 1, v + 1) =
                counts[static_cast<std::size_t>(v) * nU + u] + T(u, v + 1) + T(u + 1, v) - T(u, v);
    const double regionArea = double(2 * w.H + 1) * (2 * w.H + 1);
    auto regional = [&](int u, int v) {
        const int u0 = std::max(u - w.H, 0), u1 = std::min(u + w.H, nU - 1);
        const int v0 = std::max(v - w.H, 0), v1 = std::min(v + w.H, nV - 1);
        const long long sum = T(u1 + 1, v1 + 1) - T(u0, v1 + 1) - T(u1 + 1, v0) + T(u0, v0);
        return static_cast<double>(sum) / regionArea;
    };
    for (int v = 0; v < nV; ++v)
        for (int u = 0; u < nU; ++u)
            map[static_cast<std::size_t>(v) * nU + u] = static_cast<int>(regional(u, v));

    double sumB = 0, sumB2 = 0, sumReg = 0, sumReg2 = 0, sumI = 0, sumI2 = 0;
    long long steps = 0, interfaces = 0, total = 0, bone = 0;
    for (int v = 0; v < nV; ++v) {
        for (int u = 0; u < nU; ++u) {
            if (!w.disc.Holds(u, v)) continue;
            const int b = counts[static_cast<std::size_t>(v) * nU + u];
            total += slices;
            bone += b;
            sumB += b;
            sumB2 += double(b) * b;
            const double reg = regional(u, v);
            sumReg += reg;
            sumReg2 += reg * reg;
            // The line closed into a loop over the extent: P - R + 1 pairs.
            int changes = 0;
            if (R <= P) {
                bool previous = w.Bone(u, v, R);
                const bool first = previous;
                for (int a = R + 1; a <= P; ++a) {
                    const bool state = w.Bone(u, v, a);
                    changes += state != previous;
                    previous = state;
                }
                changes += previous != first;
                steps += P - R + 1;
            }
            interfaces += changes;
            sumI += changes;
            sumI2 += double(changes) * changes;
        }
    }
    const double n = static_cast<double>(lines);
    const double edge = kInch / f.resA;
    const double voxelVolume = double(kInch / f.resU) * (kInch / f.resV) * edge;
    r.totalVolume = static_cast<float>(total * voxelVolume);
    r.boneVolume = static_cast<float>(bone * voxelVolume);
    r.thicknessMean = static_cast<float>(sumB / n * edge);
    r.thicknessSd = static_cast<float>(PopulationSd(sumB, sumB2, n) * edge);
    r.regionalMean = static_cast<float>(sumReg / n * edge);
    r.regionalSd = static_cast<float>(PopulationSd(sumReg, sumReg2, n) * edge);
    r.interfaceMean = static_cast<float>(sumI / n);
    r.interfaceSd = static_cast<float>(PopulationSd(sumI, sumI2, n));
    r.meanInterceptLength =
        interfaces > 0 ? static_cast<float>(double(steps) / double(interfaces) * edge) : 0.0f;
    r.extent = static_cast<float>((P - R + 1) * edge);
    return 1;
}

// Shared by the cylinder and the block once the axis, range and
// cross-section are known.
int MeasureAlong(CDornoDoc& doc, const AxisFrame& f, int axis, int lo, int hi, const Disc& disc,
                 std::uint8_t low, std::uint8_t high, float regionWidth, LineMeasurement& result) {
    const int H = std::max(VoxelIndex(regionWidth / 2, doc.m_fResZ) - 1, 0);
    const LineWalk walk{f, lo, hi, disc, low, high, H};
    std::vector<int> map;
    if (!Walk(walk, result, map, doc.m_strMessage)) return 0;
    if (axis != 3) return 1;

    // Along z: the regional thickness map, nx x ny; positions outside a
    // cylinder's disc are cleared.
    doc.m_pDisplayImage = doc.ReallocDisplayImage(doc.m_pDisplayImage, f.nU, f.nV);
    if (!doc.m_pDisplayImage) return 1;
    doc.m_fImageResX = f.resU;
    doc.m_fImageResY = f.resV;
    doc.m_bWaveSlice = 0;
    doc.m_b3DRendering = 0;
    for (int v = 0; v < f.nV; ++v) {
        for (int u = 0; u < f.nU; ++u) {
            const int value = map[static_cast<std::size_t>(v) * f.nU + u];
            const int pixel = disc.Holds(u, v) ? std::min(value, 255) : 0; // saturate
            doc.m_pDisplayImage[v][u] = static_cast<std::uint8_t>(pixel);
        }
    }
    doc.UpdateDib();
    doc.UpdateAllViews(nullptr, 0);
    return 1;
}

} // namespace

int CDornoDoc::MeasureCylinderVolume(float startX, float startY, float startZ, float endX,
                                     float endY, float endZ, float radius, std::uint8_t low,
                                     std::uint8_t high, float regionWidth,
                                     LineMeasurement& result) {
    if (!m_pObject) {
        m_strMessage = "There is no 3D object.";
        return 0;
    }
    platform::WaitCursor wait;
    const float s[3] = {startX, startY, startZ}, e[3] = {endX, endY, endZ};
    const float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
    const float tol = 0.01f * std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const bool small[3] = {std::fabs(d[0]) < tol, std::fabs(d[1]) < tol, std::fabs(d[2]) < tol};
    int axis = 0;
    if (small[0] && small[1]) axis = 3;
    if (small[1] && small[2]) axis = 1;
    if (small[2] && small[0]) axis = 2;
    if (axis == 0) {
        m_strMessage = "The cylinder must in x, y or z direction.";
        return 0;
    }
    const AxisFrame f(m_pObject, m_nx, m_ny, m_nz, m_fResX, m_fResY, m_fResZ, axis);
    const int a = axis - 1;
    const float* near = s[a] <= e[a] ? s : e; // the point of the smaller coordinate
    int lo = VoxelIndex(std::min(s[a], e[a]), f.resA);
    int hi = VoxelIndex(std::max(s[a], e[a]), f.resA);
    if (hi < 0 || lo > f.nA - 1) {
        m_strMessage = "No test line lies inside the object.";
        return 0;
    }
    lo = std::max(lo, 0);
    hi = std::min(hi, f.nA - 1);
    Disc disc;
    disc.used = true;
    disc.cu = VoxelIndex(near[AxisFrame::kCross[a][0]], f.resU);
    disc.cv = VoxelIndex(near[AxisFrame::kCross[a][1]], f.resV);
    disc.radius2 = radius * radius;
    disc.edgeU = kInch / f.resU;
    disc.edgeV = kInch / f.resV;
    return MeasureAlong(*this, f, axis, lo, hi, disc, low, high, regionWidth, result);
}

int CDornoDoc::MeasureBlockVolume(int direction, std::uint8_t low, std::uint8_t high,
                                  float regionWidth, LineMeasurement& result) {
    if (!m_pObject) {
        m_strMessage = "There is no 3D object.";
        return 0;
    }
    platform::WaitCursor wait;
    if (direction < 1 || direction > 3) {
        m_strMessage = "The block must in x, y or z direction.";
        return 0;
    }
    const AxisFrame f(m_pObject, m_nx, m_ny, m_nz, m_fResX, m_fResY, m_fResZ, direction);
    return MeasureAlong(*this, f, direction, 0, f.nA - 1, Disc{}, low, high, regionWidth, result);
}
