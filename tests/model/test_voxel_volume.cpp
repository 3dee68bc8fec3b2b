#include "model/VoxelVolume.h"

#include <gtest/gtest.h>

TEST(VoxelVolume, SlicesAreZeroFilledContiguousBlocksWithRowTables) {
    const int nx = 5, ny = 3, nz = 4;
    VoxelVolume v = Alloc3DByteArray(nx, ny, nz);
    ASSERT_NE(v, nullptr);
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            // Row y starts at byte y * nx of the slice's one block.
            EXPECT_EQ(v[z][y], v[z][0] + y * nx);
            for (int x = 0; x < nx; ++x) EXPECT_EQ(v[z][y][x], 0);
        }
        if (z > 0) {
            EXPECT_NE(v[z][0], v[z - 1][0]);
        }
    }
    // Writing every voxel through the rows stays inside the blocks (ASan).
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) v[z][y][x] = static_cast<std::uint8_t>(x + y + z);
    EXPECT_EQ(v[3][2][4], 9);
    EXPECT_EQ(Free3DByteArray(nx, ny, nz, v), nullptr);
}

TEST(VoxelVolume, NoVolumeForEmptySizesAndFreeAcceptsNull) {
    EXPECT_EQ(Alloc3DByteArray(0, 1, 1), nullptr);
    EXPECT_EQ(Alloc3DByteArray(1, -1, 1), nullptr);
    EXPECT_EQ(Alloc3DByteArray(1, 1, 0), nullptr);
    EXPECT_EQ(Free3DByteArray(1, 1, 1, nullptr), nullptr);
}
