// Where an item's rectangle lies on the voxel object: the six faces of the
// object's box [0, Lx] x [0, Ly] x [0, Lz], their texts, and the rectangle
// given by its four corners or by its sizes and centre offsets on a face.
//
// Each face has a plane (the axis normal to it), a horizontal (H) and a
// vertical (V) axis: x faces H = y, V = z; y faces H = z, V = x; z faces
// H = x, V = y. A face rectangle spans (LH - H)/2 - h .. (LH + H)/2 - h on
// the H axis and (LV - V)/2 - v .. (LV + V)/2 - v on the V axis, so its
// centre is the axis midpoint minus the offset. Its corners go P1 (h0, v0),
// P2 (h0, v1), P3 (h1, v1), P4 (h1, v0).
//
// The functions take any one length unit for extents, corners, sizes and
// tolerance. Records keep their corners as floats; the arithmetic is done in
// double precision, so that sizes and offsets typed as round numbers come
// back as the same numbers.
#pragma once

#include <string>
#include <vector>

class CDornoDoc;

namespace dialogs {

// Faces in the order of their texts; kFaceAdvanced stands for a rectangle
// given by its corners alone.
enum Face : int {
    kFaceMinX = 0,
    kFaceMaxX,
    kFaceMinY,
    kFaceMaxY,
    kFaceMinZ,
    kFaceMaxZ,
    kFaceAdvanced,
    kFaceLocationCount
};

// "Min. X", "Max. X", "Min. Y", "Max. Y", "Min. Z", "Max. Z", "Advanced".
extern const char* const kFaceLocationTexts[kFaceLocationCount];

// The location texts as the location combos list them (sorted).
std::vector<std::string> SortedLocationTexts();

// The face a location text names, kFaceAdvanced for "Advanced" or any
// other text.
Face FaceOfLocation(const std::string& text);
inline const char* LocationOfFace(Face face) {
    return kFaceLocationTexts[face];
}

// Axes of a face (0 x, 1 y, 2 z): its plane's normal, its H and V axes.
inline int PlaneAxis(Face face) {
    return face / 2;
}
inline int HAxis(Face face) {
    return (face / 2 + 1) % 3;
}
inline int VAxis(Face face) {
    return (face / 2 + 2) % 3;
}

// The object's extents in metres: voxel count x 0.0254 / resolution per axis.
struct ObjectExtents {
    double L[3] = {0, 0, 0};
    double PlaneCoordinate(Face face) const { return face % 2 ? L[PlaneAxis(face)] : 0.0; }
};
ObjectExtents ObjectExtentsOf(const CDornoDoc& doc);

// Nine tenths of a voxel edge along x, in metres: a point lies on a face
// when it is closer than this to the face's plane.
double FaceTolerance(const CDornoDoc& doc);

using Corners = float[4][3];

// The first face, in the order Min X, Min Y, Min Z, Max X, Max Y, Max Z,
// whose plane holds all four corners decides: its text when the rectangle's
// edges run along the face's axes in the corner order, else "Advanced".
// No plane holding them: "Advanced". Every comparison is strict.
const char* RecognizeFace(const Corners corners, const ObjectExtents& extents, double tolerance);

// H = |P4 - P1| on the H axis, V = |P2 - P1| on the V axis; for
// kFaceAdvanced the sizes stay.
void SizesFromCorners(Face face, const Corners corners, double& H, double& V);

// h = (LH - H)/2 - P1 on the H axis, v = (LV - V)/2 - P1 on the V axis; an
// offset below 1e-4 of its axis's length becomes exactly 0. For
// kFaceAdvanced the offsets stay.
void OffsetsFromCorners(Face face, const Corners corners, const ObjectExtents& extents, double H,
                        double V, double& h, double& v);

// The corners of the face rectangle; for kFaceAdvanced they stay.
void CornersFromSizes(Face face, const ObjectExtents& extents, double H, double V, double h,
                      double v, Corners corners);

// The sizes that cover the whole face: H = LH, V = LV.
void FullFaceSizes(Face face, const ObjectExtents& extents, double& H, double& V);

// ---- Discs on a face (sources, receivers) ----------------------------------
//
// A disc is placed by its centre alone. On a face its centre is the axis
// midpoint plus the offset on the H and V axes (a positive offset moves it
// towards the higher coordinate, unlike a rectangle's), its normal points
// into the object and its shear direction runs along the H axis with the
// normal's sign: Min X normal (1, 0, 0), shear (0, 1, 0); Max X (-1, 0, 0),
// (0, -1, 0); Min Y (0, 1, 0), (0, 0, 1); Max Y (0, -1, 0), (0, 0, -1); Min
// Z (0, 0, 1), (1, 0, 0); Max Z (0, 0, -1), (-1, 0, 0).

// The first face, in the order Min X, Min Y, Min Z, Max X, Max Y, Max Z,
// whose plane the centre is closer to than the tolerance (strictly); else
// "Advanced". The directions play no part.
const char* RecognizeDiscFace(const float centre[3], const ObjectExtents& extents,
                              double tolerance);

// h and v of a centre on a face: its H and V coordinates less the axis
// midpoints; an offset below 1e-4 of its axis's length is exactly 0. For
// kFaceAdvanced the offsets stay.
void DiscOffsetsFromCentre(Face face, const float centre[3], const ObjectExtents& extents,
                           double& h, double& v);

// Centre, normal and shear direction of the disc on the face with the
// offsets; for kFaceAdvanced nothing changes and the result is false.
bool PlaceDiscOnFace(Face face, const ObjectExtents& extents, double h, double v, float centre[3],
                     float normal[3], float shear[3]);

// The disc moved onto the opposite face (the plane coordinate mirrored),
// its normal and shear direction reversed; false for kFaceAdvanced.
bool MirrorDiscToOppositeFace(Face face, const ObjectExtents& extents, float centre[3],
                              float normal[3], float shear[3]);

} // namespace dialogs
