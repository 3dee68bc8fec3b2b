// kelvane-geometry-export FOLDER: builds a small voxel object with the
// geometry tools (a new object of vacuum, a block, an ellipsoid and a cone
// painted over vacuum) and exports it into FOLDER as the raw geometry dump
// object.xdr. The tests read the file back with a script of their own.
#include "model/DornoDoc.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kNx = 30, kNy = 20, kNz = 10;
constexpr float kDpi = 254.0f; // 0.1 mm voxels
constexpr float kMm = 0.001f;

// The centre and extent (metres) of a block that covers the voxels first
// to last along one axis: the walk starts at centre - extent / 2 and stops
// a voxel short of centre + extent / 2; 0.02 mm keeps every sample clear
// of a voxel boundary.
void Cover(int first, int last, float& centre, float& extent) {
    const float e = 0.0254f / kDpi;
    extent = (last - first + 1) * e;
    centre = first * e + extent / 2 + 0.02f * kMm;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvane-geometry-export FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    CDornoDoc doc;
    if (!doc.CreateObject3D(kNx, kNy, kNz, kDpi, kDpi, kDpi, 255)) {
        std::fprintf(stderr, "kelvane-geometry-export: %s\n", doc.m_strMessage.c_str());
        return 1;
    }
    const char letters[3] = {'x', 'y', 'z'};
    const float angles[3] = {0, 0, 0};
    // Gray 100 over x 5..14, y 2..5, z 1..2.
    float c[3], d[3];
    Cover(5, 14, c[0], d[0]);
    Cover(2, 5, c[1], d[1]);
    Cover(1, 2, c[2], d[2]);
    doc.AddBlock(c[0], c[1], c[2], d[0], d[1], d[2], letters, angles, 100, 0, 255);
    // An ellipsoid of gray 150 and a cone of gray 200, only over vacuum.
    doc.AddEllipsoid(2.2f * kMm, 1.2f * kMm, 0.5f * kMm, 1.2f * kMm, 1.0f * kMm, 0.8f * kMm,
                     letters, angles, 150, 255, 255);
    doc.AddCylinder(0.6f * kMm, 1.5f * kMm, 0, 0.3f * kMm, 0.6f * kMm, 1.5f * kMm, 1.0f * kMm, 0,
                    200, 255, 255);

    const std::string dump = folder + "/object.xdr";
    if (!doc.ExportGeometry(dump)) {
        std::fprintf(stderr, "kelvane-geometry-export: %s\n", doc.m_strMessage.c_str());
        return 1;
    }
    std::printf("%s: %d x %d x %d voxels\n", dump.c_str(), kNx, kNy, kNz);
    return 0;
}
