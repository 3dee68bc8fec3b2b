// Geometry helpers of the footprints: which grid nodes a boundary condition,
// source or receiver covers, which components those nodes hold, and how the
// nodes of a channel grid are numbered.
#pragma once

#include <cstdint>

// The length of (P - Q) x (R - Q): twice the area of the triangle P, Q, R.
float ParallelogramArea(const float p[3], const float q[3], const float r[3]);

// Largest distance from an item's plane at which a node still belongs to it:
// 0.28868 x the spacing diagonal (half a spacing for a cubic grid).
float PlaneTolerance(float hx, float hy, float hz);

// Node nearest to a coordinate along one axis: the integer part of
// (coordinate / spacing + 0.5), clamped to 0 .. cells (NaN gives 0).
int NearestNodeIndex(float coordinate, float spacing, int cells);

// r / R for the apodization windows; a radius that is not positive gives 0
// at the centre and 1 elsewhere instead of a NaN or an infinity.
float NormalisedRadius(float r, float radius);

// Axis (0, 1, 2) of the component of largest magnitude; the later axis wins
// at equal magnitudes.
int DominantAxis(const float v[3]);

// The channel grid of a disc: along the two axes other than the dominant axis
// of its normal, the node range is cut into channels of `pitch` nodes.
struct ChannelGrid {
    int rowAxis = 0;
    int columnAxis = 0;
    int count[3] = {0, 0, 0};   // channels along each axis; 0 along the normal
    float pitch[3] = {0, 0, 0}; // nodes per channel along each axis
    int low[3] = {0, 0, 0};     // lower end of the node range
    std::int64_t total = 0;     // product of the two counts
    // Channel of node (x, y, z): row x (columns) + column, each the node's
    // offset from the range's lower end divided by the pitch, clamped to the
    // last channel. 0 without at least one channel along both axes.
    int ChannelOf(int x, int y, int z) const;
};
// Channels along each cross axis: the integer part of (range length in node
// spacings / pitch + 0.1); rows and columns are (z, y) for a normal along x,
// (x, z) along y and (y, x) along z.
ChannelGrid MakeChannelGrid(const float normal[3], const int low[3], const int high[3],
                            float pitchX, float pitchY, float pitchZ);

// Hold bits (NodeFlagHoldU/V/W) of a boundary condition's nodes by its
// orientation (AxisCode) and its two fixed flags; 0 for an unknown code.
std::uint8_t BoundaryHoldBits(int orientation, int longitudinalFixed, int shearFixed);
// Hold bits of a source's nodes by the axis codes of its normal and shear
// direction and its two mode flags.
std::uint8_t SourceHoldBits(int normalAxis, int shearAxis, int longitudinalMode, int shearMode);

// Material index of the eight cells around node (x, y, z) in the order of
// the combination key (x+y+z+, x-y+z+, x-y-z+, x+y-z+, then the same with
// z-); 255 for vacuum and for a cell outside the grid of I x J x K cells.
void EightCellMaterials(std::uint8_t*** map, int I, int J, int K, int x, int y, int z,
                        std::uint8_t out[8]);
