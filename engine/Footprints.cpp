/*
 * Turns points, spacings, normals and axis codes into node indices, channel numbers, hold bits and
 * cell materials, keeping no state between calls. MakeChannelGrid takes the normal's axis from
 * DominantAxis and fills the counts, pitches and lower ends that ChannelOf reads, so it has to run
 * first. BoundaryHoldBits and SourceHoldBits return bits inside NodeFlagHoldMask only, so an OR
 * into a flag byte leaves its material flags alone.
 */
#include "engine/Footprints.h"

#include "engine/NodeFlags.h"

#include <algorithm>
#include <cmath>

float ParallelogramArea(const float p[3], const float q[3], const float r[3]) {
    const float a[3] = {p[0] - q[0], p[1] - q[1], p[2] - q[2]};
    const float b[3] = {r[0] - q[0], r[1] - q[1], r[2] - q[2]};
    const float c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                        a[0] * b[1] - a[1] * b[0]};
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

float PlaneTolerance(float hx, float hy, float hz) {
    // The factor is 1 / (2 * sqrt(3)) rounded up, so on a cubic grid the result lands just above
    // half a spacing.
    return 0.28868f * std::sqrt(hx * hx + hy * hy + hz * hz);
}

int NearestNodeIndex(float coordinate, float spacing, int cells) {
    const float v = coordinate / spacing + 0.5f;
    if (!(v >= 0.0f)) return 0; // negative or NaN
    // Compared as floats before the cast, because converting a float too large for int is
    // undefined.
    if (v >= static_cast<float>(cells)) return cells;
    return static_cast<int>(v);
}

float NormalisedRadius(float r, float radius) {
    if (radius > 0.0f) return r / radius;
    return r > 0.0f ? 1.0f : 0.0f;
}

int DominantAxis(const float v[3]) {
    int axis = 0;
    // An all-zero vector ends at axis 2, since each tie moves on.
    for (int k = 1; k < 3; ++k)
        if (std::fabs(v[k]) >= std::fabs(v[axis])) axis = k;
    return axis;
}

ChannelGrid MakeChannelGrid(const float normal[3], const int low[3], const int high[3],
                            float pitchX, float pitchY, float pitchZ) {
    ChannelGrid g;
    const float pitch[3] = {pitchX, pitchY, pitchZ};
    const int n = DominantAxis(normal);
    static const int rows[3] = {2, 0, 1};    // z, x, y
    static const int columns[3] = {1, 2, 0}; // y, z, x
    g.rowAxis = rows[n];
    g.columnAxis = columns[n];
    for (int k = 0; k < 3; ++k) {
        g.low[k] = low[k];
        g.pitch[k] = pitch[k];
        // A skipped axis keeps count 0, which also covers a zero, negative or NaN pitch.
        if (k == n || !(pitch[k] > 0.0f)) continue;
        const float span = static_cast<float>(high[k] - low[k]);
        // The 0.1 absorbs rounding and lets a nearly full last channel count: span 59 at pitch 20
        // gives 3.05, so 3 channels.
        const float c = span / pitch[k] + 0.1f;
        g.count[k] = c >= 1.0f ? static_cast<int>(c) : 0;
    }
    g.total = std::int64_t(g.count[g.rowAxis]) * std::int64_t(g.count[g.columnAxis]);
    return g;
}

int ChannelGrid::ChannelOf(int x, int y, int z) const {
    const int node[3] = {x, y, z};
    auto along = [&](int k) {
        // Count 0 has to leave before the division, as the pitch may be 0 here.
        if (count[k] < 1) return 0;
        const float c = static_cast<float>(node[k] - low[k]) / pitch[k];
        if (!(c >= 0.0f)) return 0;
        // With low 10, pitch 2.5 and 4 channels, node 20 gives 4.0 and is put in channel 3.
        return c >= static_cast<float>(count[k] - 1) ? count[k] - 1 : static_cast<int>(c);
    };
    return along(rowAxis) * count[columnAxis] + along(columnAxis);
}

std::uint8_t BoundaryHoldBits(int orientation, int longitudinalFixed, int shearFixed) {
    const bool l = longitudinalFixed == 1;
    const bool s = shearFixed == 1;
    switch (orientation) {
    case 0:
        // Without a single axis the two directions cannot be separated, so either flag holds all
        // three components.
        return (l || s) ? NodeFlagHoldMask : 0;
    case 1:
        return static_cast<std::uint8_t>((l ? NodeFlagHoldU : 0) |
                                         (s ? NodeFlagHoldV | NodeFlagHoldW : 0));
    case 2:
        return static_cast<std::uint8_t>((l ? NodeFlagHoldV : 0) |
                                         (s ? NodeFlagHoldU | NodeFlagHoldW : 0));
    case 3:
        return static_cast<std::uint8_t>((l ? NodeFlagHoldW : 0) |
                                         (s ? NodeFlagHoldU | NodeFlagHoldV : 0));
    default:
        return 0;
    }
}

namespace {
// Codes outside 1 to 3 give the whole mask; SourceHoldBits relies on this when neither axis is
// known.
std::uint8_t AxisBit(int axisCode) {
    switch (axisCode) {
    case 1:
        return NodeFlagHoldU;
    case 2:
        return NodeFlagHoldV;
    case 3:
        return NodeFlagHoldW;
    default:
        return NodeFlagHoldMask;
    }
}
bool IsAxis(int axisCode) {
    return axisCode >= 1 && axisCode <= 3;
}
} // namespace

std::uint8_t SourceHoldBits(int normalAxis, int shearAxis, int longitudinalMode, int shearMode) {
    std::uint8_t bits = 0;
    if (IsAxis(normalAxis)) {
        if (longitudinalMode == 1) bits |= AxisBit(normalAxis);
        // With normal code 3 and no shear axis, shear holds U and V: 0xE0 without 0x80 is 0x60.
        if (shearMode == 1)
            bits |= IsAxis(shearAxis)
                        ? AxisBit(shearAxis)
                        : static_cast<std::uint8_t>(NodeFlagHoldMask & ~AxisBit(normalAxis));
    } else {
        // Only the shear axis can be known here, so the longitudinal mode holds the two components
        // across it.
        if (longitudinalMode == 1)
            bits |= IsAxis(shearAxis)
                        ? static_cast<std::uint8_t>(NodeFlagHoldMask & ~AxisBit(shearAxis))
                        : static_cast<std::uint8_t>(NodeFlagHoldMask);
        if (shearMode == 1) bits |= AxisBit(shearAxis);
    }
    return bits;
}

void EightCellMaterials(std::uint8_t*** map, int I, int J, int K, int x, int y, int z,
                        std::uint8_t out[8]) {
    // Cell offsets of the key positions along x, y, z (0: the node's index,
    // -1: the index below).
    static const int dx[8] = {0, -1, -1, 0, 0, -1, -1, 0};
    static const int dy[8] = {0, 0, -1, -1, 0, 0, -1, -1};
    static const int dz[8] = {0, 0, 0, 0, -1, -1, -1, -1};
    for (int p = 0; p < 8; ++p) {
        const int cx = x + dx[p], cy = y + dy[p], cz = z + dz[p];
        const bool inside = cx >= 0 && cx < I && cy >= 0 && cy < J && cz >= 0 && cz < K;
        out[p] = inside && map ? map[cz][cy][cx] : std::uint8_t(255);
    }
}
