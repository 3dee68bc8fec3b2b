#include "engine/Sweep.h"

#include "engine/Kernels.h"
#include "engine/NodeFlags.h"

namespace {

// The three components of one node with one kernel variant. The named
// kernels of Kernels.h are these instantiations of kernel_detail::Update.
template <bool Iface, bool Visco, bool Pot>
inline void UpdateNode(const SweepArrays& a, std::int32_t c, std::uint8_t flags, int x, int y,
                       int z, std::uint8_t face) {
    if (!(flags & NodeFlagHoldU))
        kernel_detail::Update<0, Iface, Visco, Pot>(a.U, a.Um, a.Up, a.V, a.Vm, a.Vp, a.W, a.Wm,
                                                    a.Wp, a.P, a.coefU[c], x, y, z, face);
    if (!(flags & NodeFlagHoldV))
        kernel_detail::Update<1, Iface, Visco, Pot>(a.U, a.Um, a.Up, a.V, a.Vm, a.Vp, a.W, a.Wm,
                                                    a.Wp, a.P, a.coefV[c], x, y, z, face);
    if (!(flags & NodeFlagHoldW))
        kernel_detail::Update<2, Iface, Visco, Pot>(a.U, a.Um, a.Up, a.V, a.Vm, a.Vp, a.W, a.Wm,
                                                    a.Wp, a.P, a.coefW[c], x, y, z, face);
}

template <bool Iface>
inline void UpdateNodeOfKind(const SweepArrays& a, std::int32_t c, std::uint8_t flags, int x, int y,
                             int z, std::uint8_t face) {
    switch (flags & (NodeFlagDamping | NodeFlagPiezo)) {
    case 0:
        UpdateNode<Iface, false, false>(a, c, flags, x, y, z, face);
        break;
    case NodeFlagDamping:
        UpdateNode<Iface, true, false>(a, c, flags, x, y, z, face);
        break;
    case NodeFlagPiezo:
        UpdateNode<Iface, false, true>(a, c, flags, x, y, z, face);
        break;
    default:
        UpdateNode<Iface, true, true>(a, c, flags, x, y, z, face);
        break;
    }
}

} // namespace

void SweepPlane(const SweepArrays& a, int z) {
    const std::uint8_t planeFace = (z == 0 ? FaceMinZ : 0) | (z == a.K ? FaceMaxZ : 0);
    for (int y = 0; y <= a.J; ++y) {
        const std::int32_t* index = a.coefIndex[z][y];
        const std::uint8_t* flags = a.flags[z][y];
        const std::uint8_t rowFace =
            planeFace | (y == 0 ? FaceMinY : 0) | (y == a.J ? FaceMaxY : 0);
        for (int x = 0; x <= a.I; ++x) {
            const std::int32_t c = index[x];
            if (c == kVoidCoefIndex) continue;
            if (c < a.materialCapacity) {
                UpdateNodeOfKind<false>(a, c, flags[x], x, y, z, 0);
            } else {
                const std::uint8_t face =
                    rowFace | (x == 0 ? FaceMinX : 0) | (x == a.I ? FaceMaxX : 0);
                UpdateNodeOfKind<true>(a, c, flags[x], x, y, z, face);
            }
        }
    }
}
