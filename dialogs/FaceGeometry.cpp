#include "dialogs/FaceGeometry.h"

#include "model/DornoDoc.h"

#include <algorithm>
#include <cmath>

namespace dialogs {

const char* const kFaceLocationTexts[kFaceLocationCount] = {"Min. X", "Max. X", "Min. Y",  "Max. Y",
                                                            "Min. Z", "Max. Z", "Advanced"};

std::vector<std::string> SortedLocationTexts() {
    std::vector<std::string> texts(std::begin(kFaceLocationTexts), std::end(kFaceLocationTexts));
    std::sort(texts.begin(), texts.end());
    return texts;
}

Face FaceOfLocation(const std::string& text) {
    for (int f = 0; f < kFaceAdvanced; ++f)
        if (text == kFaceLocationTexts[f]) return static_cast<Face>(f);
    return kFaceAdvanced;
}

ObjectExtents ObjectExtentsOf(const CDornoDoc& doc) {
    ObjectExtents e;
    e.L[0] = doc.m_nx * 0.0254 / doc.m_fResX;
    e.L[1] = doc.m_ny * 0.0254 / doc.m_fResY;
    e.L[2] = doc.m_nz * 0.0254 / doc.m_fResZ;
    return e;
}

double FaceTolerance(const CDornoDoc& doc) {
    // In the corners' own precision, so that a corner can lie exactly at it.
    return static_cast<float>(0.9 * 0.0254 / doc.m_fResX);
}

const char* RecognizeFace(const Corners c, const ObjectExtents& extents, double t) {
    static const Face order[] = {kFaceMinX, kFaceMinY, kFaceMinZ, kFaceMaxX, kFaceMaxY, kFaceMaxZ};
    for (Face face : order) {
        const int a = PlaneAxis(face);
        const double plane = extents.PlaneCoordinate(face);
        bool onPlane = true;
        for (int p = 0; p < 4; ++p)
            if (!(std::fabs(c[p][a] - plane) < t)) onPlane = false;
        if (!onPlane) continue;
        // P1-P2 and P3-P4 run along V (constant H), P2-P3 and P4-P1 along H.
        const int h = HAxis(face), v = VAxis(face);
        const bool parallel = std::fabs(c[1][h] - c[0][h]) < t &&
                              std::fabs(c[3][h] - c[2][h]) < t &&
                              std::fabs(c[2][v] - c[1][v]) < t && std::fabs(c[3][v] - c[0][v]) < t;
        return parallel ? LocationOfFace(face) : LocationOfFace(kFaceAdvanced);
    }
    return LocationOfFace(kFaceAdvanced);
}

void SizesFromCorners(Face face, const Corners c, double& H, double& V) {
    if (face == kFaceAdvanced) return;
    H = std::fabs(static_cast<double>(c[3][HAxis(face)]) - c[0][HAxis(face)]);
    V = std::fabs(static_cast<double>(c[1][VAxis(face)]) - c[0][VAxis(face)]);
}

void OffsetsFromCorners(Face face, const Corners c, const ObjectExtents& extents, double H,
                        double V, double& h, double& v) {
    if (face == kFaceAdvanced) return;
    const double LH = extents.L[HAxis(face)], LV = extents.L[VAxis(face)];
    h = (LH - H) / 2 - c[0][HAxis(face)];
    v = (LV - V) / 2 - c[0][VAxis(face)];
    // A centred rectangle keeps an offset of exactly 0 through float noise.
    if (std::fabs(h) < 1e-4 * LH) h = 0;
    if (std::fabs(v) < 1e-4 * LV) v = 0;
}

void CornersFromSizes(Face face, const ObjectExtents& extents, double H, double V, double h,
                      double v, Corners c) {
    if (face == kFaceAdvanced) return;
    const int a = PlaneAxis(face), ha = HAxis(face), va = VAxis(face);
    const double LH = extents.L[ha], LV = extents.L[va];
    const double h0 = (LH - H) / 2 - h, h1 = (LH + H) / 2 - h;
    const double v0 = (LV - V) / 2 - v, v1 = (LV + V) / 2 - v;
    const double hs[4] = {h0, h0, h1, h1};
    const double vs[4] = {v0, v1, v1, v0};
    for (int p = 0; p < 4; ++p) {
        c[p][a] = static_cast<float>(extents.PlaneCoordinate(face));
        c[p][ha] = static_cast<float>(hs[p]);
        c[p][va] = static_cast<float>(vs[p]);
    }
}

void FullFaceSizes(Face face, const ObjectExtents& extents, double& H, double& V) {
    if (face == kFaceAdvanced) return;
    H = extents.L[HAxis(face)];
    V = extents.L[VAxis(face)];
}

// ---- Discs ----------------------------------------------------------------------

const char* RecognizeDiscFace(const float centre[3], const ObjectExtents& extents,
                              double tolerance) {
    static const Face order[] = {kFaceMinX, kFaceMinY, kFaceMinZ, kFaceMaxX, kFaceMaxY, kFaceMaxZ};
    for (Face face : order)
        if (std::fabs(centre[PlaneAxis(face)] - extents.PlaneCoordinate(face)) < tolerance)
            return LocationOfFace(face);
    return LocationOfFace(kFaceAdvanced);
}

void DiscOffsetsFromCentre(Face face, const float centre[3], const ObjectExtents& extents,
                           double& h, double& v) {
    if (face == kFaceAdvanced) return;
    const double LH = extents.L[HAxis(face)], LV = extents.L[VAxis(face)];
    // In the centre's own precision, and as for rectangles an offset below
    // 1e-4 of its axis is 0: a centred disc shows offsets of exactly 0.
    h = centre[HAxis(face)] - static_cast<float>(LH / 2.0);
    v = centre[VAxis(face)] - static_cast<float>(LV / 2.0);
    if (std::fabs(h) < 1e-4 * LH) h = 0;
    if (std::fabs(v) < 1e-4 * LV) v = 0;
}

bool PlaceDiscOnFace(Face face, const ObjectExtents& extents, double h, double v, float centre[3],
                     float normal[3], float shear[3]) {
    if (face == kFaceAdvanced) return false;
    const int a = PlaneAxis(face), ha = HAxis(face), va = VAxis(face);
    const float sign = face % 2 ? -1.0f : 1.0f;
    centre[a] = static_cast<float>(extents.PlaneCoordinate(face));
    centre[ha] = static_cast<float>(extents.L[ha] / 2.0 + h);
    centre[va] = static_cast<float>(extents.L[va] / 2.0 + v);
    for (int k = 0; k < 3; ++k) {
        normal[k] = k == a ? sign : 0.0f;
        shear[k] = k == ha ? sign : 0.0f;
    }
    return true;
}

bool MirrorDiscToOppositeFace(Face face, const ObjectExtents& extents, float centre[3],
                              float normal[3], float shear[3]) {
    if (face == kFaceAdvanced) return false;
    const int a = PlaneAxis(face);
    centre[a] = static_cast<float>(extents.L[a] - centre[a]);
    for (int k = 0; k < 3; ++k) {
        normal[k] = -normal[k];
        shear[k] = -shear[k];
    }
    return true;
}

} // namespace dialogs
