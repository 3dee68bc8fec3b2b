#include "model/VoxelVolume.h"

VoxelVolume Alloc3DByteArray(int, int, int) {
    return nullptr;
}
VoxelVolume Free3DByteArray(int, int, int, VoxelVolume) {
    return nullptr;
}
