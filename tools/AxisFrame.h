// The voxel object seen along one axis: positions (u, v) across it and a
// position a along it. The cross axes are those of an object slice normal
// to the axis, u across and v down the slice image: along x, u = y and
// v = z; along y, u = z and v = x; along z, u = x and v = y.
#pragma once

#include "model/VoxelVolume.h"

#include <cstdint>

struct AxisFrame {
    // direction: 1 x, 2 y, 3 z.
    AxisFrame(VoxelVolume volume, int nx, int ny, int nz, float resX, float resY, float resZ,
              int direction)
        : m_volume(volume), m_axis(direction) {
        const int n[3] = {nx, ny, nz};
        const float r[3] = {resX, resY, resZ};
        const int a = direction - 1, u = kCross[a][0], v = kCross[a][1];
        nU = n[u];
        nV = n[v];
        nA = n[a];
        resU = r[u];
        resV = r[v];
        resA = r[a];
    }

    std::uint8_t At(int u, int v, int a) const {
        switch (m_axis) {
        case 1:
            return m_volume[v][u][a];
        case 2:
            return m_volume[u][a][v];
        default:
            return m_volume[a][v][u];
        }
    }

    // The axes (0 x, 1 y, 2 z) of u and v for each direction less 1.
    static constexpr int kCross[3][2] = {{1, 2}, {2, 0}, {0, 1}};

    int nU, nV, nA;
    float resU, resV, resA; // dots per inch

private:
    VoxelVolume m_volume;
    int m_axis;
};
