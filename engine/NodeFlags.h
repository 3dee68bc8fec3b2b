// Bits of the node flag map and of the face masks.
#pragma once

#include <cstdint>

// Node flag map: one byte per grid node.
enum NodeFlags : std::uint8_t {
    NodeFlagDamping = 0x01,     // a cell around the node is viscoelastic
    NodeFlagPiezo = 0x02,       // a cell around the node is piezoelectric
    NodeFlagOrthotropic = 0x04, // a cell around the node is orthotropic
    NodeFlagHoldU = 0x20,       // U is held: the sweep does not update it
    NodeFlagHoldV = 0x40,
    NodeFlagHoldW = 0x80,
    NodeFlagHoldMask = 0xE0,
};

// Faces of the grid; InfiniteBCIndex holds the absorbing faces in these bits,
// and a node's face mask holds the faces it lies on.
enum FaceBits : std::uint8_t {
    FaceMinX = 0x01, // x = 0
    FaceMaxX = 0x02, // x = I
    FaceMinY = 0x04, // y = 0
    FaceMaxY = 0x08, // y = J
    FaceMinZ = 0x10, // z = 0
    FaceMaxZ = 0x20, // z = K
    FaceAll = 0x3F,
};

// Coefficient index of a void node (no update).
constexpr std::int32_t kVoidCoefIndex = 0xFFFF;

// Face mask of node (x, y, z) of a grid of I x J x K cells.
inline std::uint8_t NodeFaceMask(int x, int y, int z, int I, int J, int K) {
    std::uint8_t m = 0;
    if (x == 0) m |= FaceMinX;
    if (x == I) m |= FaceMaxX;
    if (y == 0) m |= FaceMinY;
    if (y == J) m |= FaceMaxY;
    if (z == 0) m |= FaceMinZ;
    if (z == K) m |= FaceMaxZ;
    return m;
}
