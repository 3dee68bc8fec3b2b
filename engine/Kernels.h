// Update kernels: the next time level of one displacement component at one
// grid node, from the current and previous levels and the node's
// coefficient set. Each kernel reads the current and previous levels of all
// three components and writes exactly one value: its own component at its
// own node in the next level, so nodes may be updated in any order and on
// several threads at once. The kernels keep no state, allocate nothing and
// are inline so the sweep calls them without call overhead.
//
// Every kernel takes the nine node fields in the order current U, previous
// U, next U, current V, previous V, next V, current W, previous W, next W;
// then the potential field (potential kernels only), the coefficient set,
// the node's x, y, z and the face mask (interface kernels only). It returns 1.
//
// Homogeneous nodes never lie on a face of the grid, so their kernels read
// the neighbours without bound checks. Interface kernels clamp the neighbour
// indices at the faces named by the mask; the coefficients of cells outside
// the grid are 0, so the clamped values add nothing.
#pragma once

#include "engine/NodeField.h"
#include "engine/NodeFlags.h"

#include <cstdint>

namespace kernel_detail {

// Neighbour indices along x, y, z: [axis][0] the - side, [1] the node, [2] the + side.
struct Stencil {
    int p[3][3];
};

inline Stencil InteriorStencil(int x, int y, int z) {
    return {{{x - 1, x, x + 1}, {y - 1, y, y + 1}, {z - 1, z, z + 1}}};
}

inline Stencil FaceStencil(int x, int y, int z, std::uint8_t face) {
    return {{{(face & FaceMinX) ? x : x - 1, x, (face & FaceMaxX) ? x : x + 1},
             {(face & FaceMinY) ? y : y - 1, y, (face & FaceMaxY) ? y : y + 1},
             {(face & FaceMinZ) ? z : z - 1, z, (face & FaceMaxZ) ? z : z + 1}}};
}

// Value of f at the offsets (da, db, dc) along the component's axes a, b, c.
template <int A, int B, int C>
inline float At(NodeField f, const Stencil& s, int da, int db, int dc) {
    int i[3];
    i[A] = s.p[A][da + 1];
    i[B] = s.p[B][db + 1];
    i[C] = s.p[C][dc + 1];
    return f[i[2]][i[1]][i[0]];
}

// Value of f at the offsets (dx, dy, dz) along x, y, z.
inline float AtXyz(NodeField f, const Stencil& s, int dx, int dy, int dz) {
    return f[s.p[2][dz + 1]][s.p[1][dy + 1]][s.p[0][dx + 1]];
}

// The six terms of the homogeneous set, from coefficient c[0] on, for the
// fields fa, fb, fc of the components A, B, C (one time level).
template <int A, int B, int C>
inline float HomogeneousTerms(const float* c, NodeField fa, NodeField fb, NodeField fc,
                              const Stencil& s) {
    return c[0] * At<A, B, C>(fa, s, 0, 0, 0) +
           c[1] * (At<A, B, C>(fa, s, 1, 0, 0) + At<A, B, C>(fa, s, -1, 0, 0)) +
           c[2] * (At<A, B, C>(fa, s, 0, 1, 0) + At<A, B, C>(fa, s, 0, -1, 0)) +
           c[3] * (At<A, B, C>(fa, s, 0, 0, 1) + At<A, B, C>(fa, s, 0, 0, -1)) +
           c[4] * (At<A, B, C>(fb, s, 1, 1, 0) + At<A, B, C>(fb, s, -1, -1, 0) -
                   At<A, B, C>(fb, s, -1, 1, 0) - At<A, B, C>(fb, s, 1, -1, 0)) +
           c[5] * (At<A, B, C>(fc, s, 1, 0, 1) + At<A, B, C>(fc, s, -1, 0, -1) -
                   At<A, B, C>(fc, s, -1, 0, 1) - At<A, B, C>(fc, s, 1, 0, -1));
}

// The 25 terms of an interface set in the term order of the coefficient sets.
template <int A, int B, int C>
inline float InterfaceTerms(const float* c, NodeField fa, NodeField fb, NodeField fc,
                            const Stencil& s) {
    return c[0] * At<A, B, C>(fa, s, 0, 0, 0) + c[1] * At<A, B, C>(fa, s, 1, 0, 0) +
           c[2] * At<A, B, C>(fa, s, -1, 0, 0) + c[3] * At<A, B, C>(fa, s, 0, 1, 0) +
           c[4] * At<A, B, C>(fa, s, 0, -1, 0) + c[5] * At<A, B, C>(fa, s, 0, 0, 1) +
           c[6] * At<A, B, C>(fa, s, 0, 0, -1) + c[7] * At<A, B, C>(fb, s, 0, 0, 0) +
           c[8] * At<A, B, C>(fb, s, 0, 1, 0) + c[9] * At<A, B, C>(fb, s, 0, -1, 0) +
           c[10] * At<A, B, C>(fb, s, 1, 0, 0) + c[11] * At<A, B, C>(fb, s, -1, 0, 0) +
           c[12] * At<A, B, C>(fb, s, 1, 1, 0) + c[13] * At<A, B, C>(fb, s, -1, 1, 0) +
           c[14] * At<A, B, C>(fb, s, 1, -1, 0) + c[15] * At<A, B, C>(fb, s, -1, -1, 0) +
           c[16] * At<A, B, C>(fc, s, 0, 0, 0) + c[17] * At<A, B, C>(fc, s, 0, 0, 1) +
           c[18] * At<A, B, C>(fc, s, 0, 0, -1) + c[19] * At<A, B, C>(fc, s, 1, 0, 0) +
           c[20] * At<A, B, C>(fc, s, -1, 0, 0) + c[21] * At<A, B, C>(fc, s, 1, 0, 1) +
           c[22] * At<A, B, C>(fc, s, -1, 0, 1) + c[23] * At<A, B, C>(fc, s, 1, 0, -1) +
           c[24] * At<A, B, C>(fc, s, -1, 0, -1);
}

// Potential terms of a homogeneous set (component 0 = U, 1 = V, 2 = W).
template <int Comp>
inline float HomogeneousPotential(const float* c, NodeField P, const Stencil& s) {
    if constexpr (Comp == 0) {
        return c[0] * (AtXyz(P, s, 1, 0, 1) + AtXyz(P, s, -1, 0, -1) - AtXyz(P, s, -1, 0, 1) -
                       AtXyz(P, s, 1, 0, -1));
    } else if constexpr (Comp == 1) {
        return c[0] * (AtXyz(P, s, 0, 1, 1) + AtXyz(P, s, 0, -1, -1) - AtXyz(P, s, 0, -1, 1) -
                       AtXyz(P, s, 0, 1, -1));
    } else {
        return c[0] * (AtXyz(P, s, 1, 0, 0) + AtXyz(P, s, -1, 0, 0)) +
               c[1] * (AtXyz(P, s, 0, 1, 0) + AtXyz(P, s, 0, -1, 0)) +
               c[2] * (AtXyz(P, s, 0, 0, 1) + AtXyz(P, s, 0, 0, -1)) + c[3] * AtXyz(P, s, 0, 0, 0);
    }
}

// Potential terms of an interface set: U in the x-z plane, V in the z-y
// plane (p, q), W along the three axes.
template <int Comp> inline float InterfacePotential(const float* c, NodeField P, const Stencil& s) {
    if constexpr (Comp == 2) {
        return c[0] * AtXyz(P, s, 1, 0, 0) + c[1] * AtXyz(P, s, -1, 0, 0) +
               c[2] * AtXyz(P, s, 0, 1, 0) + c[3] * AtXyz(P, s, 0, -1, 0) +
               c[4] * AtXyz(P, s, 0, 0, 1) + c[5] * AtXyz(P, s, 0, 0, -1) +
               c[6] * AtXyz(P, s, 0, 0, 0);
    } else {
        // Offsets (dp, dq) turned into (dx, dy, dz).
        auto pq = [&](int dp, int dq) {
            return Comp == 0 ? AtXyz(P, s, dp, 0, dq) : AtXyz(P, s, 0, dq, dp);
        };
        return c[0] * pq(1, 1) + c[1] * pq(1, -1) + c[2] * pq(-1, -1) + c[3] * pq(-1, 1) +
               c[4] * pq(1, 0) + c[5] * pq(0, -1) + c[6] * pq(-1, 0) + c[7] * pq(0, 1) +
               c[8] * pq(0, 0);
    }
}

// Axes of component Comp: a, b, c.
template <int Comp> struct Axes;
template <> struct Axes<0> { static constexpr int a = 0, b = 1, c = 2; };
template <> struct Axes<1> { static constexpr int a = 1, b = 2, c = 0; };
template <> struct Axes<2> { static constexpr int a = 2, b = 0, c = 1; };

// One kernel for every variant: Comp 0/1/2 = U/V/W, Iface = interface node,
// Visco = viscoelastic, Pot = with potential terms.
template <int Comp, bool Iface, bool Visco, bool Pot>
inline int Update(NodeField U, NodeField Um, NodeField Up, NodeField V, NodeField Vm, NodeField Vp,
                  NodeField W, NodeField Wm, NodeField Wp, NodeField P, const float* c, int x,
                  int y, int z, std::uint8_t face) {
    constexpr int a = Axes<Comp>::a, b = Axes<Comp>::b, cc = Axes<Comp>::c;
    NodeField cur[3] = {U, V, W};
    NodeField prev[3] = {Um, Vm, Wm};
    NodeField next[3] = {Up, Vp, Wp};
    const Stencil s = Iface ? FaceStencil(x, y, z, face) : InteriorStencil(x, y, z);
    constexpr int terms = Iface ? 25 : 6;
    float value;
    if constexpr (Iface) {
        value = InterfaceTerms<a, b, cc>(c, cur[a], cur[b], cur[cc], s);
        if constexpr (Visco)
            value += InterfaceTerms<a, b, cc>(c + 25, prev[a], prev[b], prev[cc], s);
        else
            value -= prev[a][z][y][x];
    } else {
        value = HomogeneousTerms<a, b, cc>(c, cur[a], cur[b], cur[cc], s);
        if constexpr (Visco)
            value += HomogeneousTerms<a, b, cc>(c + 6, prev[a], prev[b], prev[cc], s);
        else
            value -= prev[a][z][y][x];
    }
    if constexpr (Pot) {
        const float* cp = c + (Visco ? 2 * terms : terms);
        if constexpr (Iface)
            value += InterfacePotential<Comp>(cp, P, s);
        else
            value += HomogeneousPotential<Comp>(cp, P, s);
    }
    next[a][z][y][x] = value;
    return 1;
}

} // namespace kernel_detail

// ---- Homogeneous nodes ------------------------------------------------------

#define KELVANE_HOMOGENEOUS_KERNEL(name, comp, visco)                                              \
    inline int name(NodeField U, NodeField Um, NodeField Up, NodeField V, NodeField Vm,            \
                    NodeField Vp, NodeField W, NodeField Wm, NodeField Wp, const float* c, int x,  \
                    int y, int z) {                                                                \
        return kernel_detail::Update<comp, false, visco, false>(U, Um, Up, V, Vm, Vp, W, Wm, Wp,   \
                                                                nullptr, c, x, y, z, 0);           \
    }
#define KELVANE_HOMOGENEOUS_POTENTIAL_KERNEL(name, comp, visco)                                    \
    inline int name(NodeField U, NodeField Um, NodeField Up, NodeField V, NodeField Vm,            \
                    NodeField Vp, NodeField W, NodeField Wm, NodeField Wp, NodeField P,            \
                    const float* c, int x, int y, int z) {                                         \
        return kernel_detail::Update<comp, false, visco, true>(U, Um, Up, V, Vm, Vp, W, Wm, Wp, P, \
                                                               c, x, y, z, 0);                     \
    }
#define KELVANE_INTERFACE_KERNEL(name, comp, visco)                                                \
    inline int name(NodeField U, NodeField Um, NodeField Up, NodeField V, NodeField Vm,            \
                    NodeField Vp, NodeField W, NodeField Wm, NodeField Wp, const float* c, int x,  \
                    int y, int z, std::uint8_t face) {                                             \
        return kernel_detail::Update<comp, true, visco, false>(U, Um, Up, V, Vm, Vp, W, Wm, Wp,    \
                                                               nullptr, c, x, y, z, face);         \
    }
#define KELVANE_INTERFACE_POTENTIAL_KERNEL(name, comp, visco)                                      \
    inline int name(NodeField U, NodeField Um, NodeField Up, NodeField V, NodeField Vm,            \
                    NodeField Vp, NodeField W, NodeField Wm, NodeField Wp, NodeField P,            \
                    const float* c, int x, int y, int z, std::uint8_t face) {                      \
        return kernel_detail::Update<comp, true, visco, true>(U, Um, Up, V, Vm, Vp, W, Wm, Wp, P,  \
                                                              c, x, y, z, face);                   \
    }

// Elastic (sets of 6).
KELVANE_HOMOGENEOUS_KERNEL(UpdateU, 0, false)
KELVANE_HOMOGENEOUS_KERNEL(UpdateV, 1, false)
KELVANE_HOMOGENEOUS_KERNEL(UpdateW, 2, false)
// Elastic with potential (7, 7, 10).
KELVANE_HOMOGENEOUS_POTENTIAL_KERNEL(UpdateUPotential, 0, false)
KELVANE_HOMOGENEOUS_POTENTIAL_KERNEL(UpdateVPotential, 1, false)
KELVANE_HOMOGENEOUS_POTENTIAL_KERNEL(UpdateWPotential, 2, false)
// Viscoelastic (12).
KELVANE_HOMOGENEOUS_KERNEL(UpdateUVisco, 0, true)
KELVANE_HOMOGENEOUS_KERNEL(UpdateVVisco, 1, true)
KELVANE_HOMOGENEOUS_KERNEL(UpdateWVisco, 2, true)
// Viscoelastic with potential (13, 13, 16).
KELVANE_HOMOGENEOUS_POTENTIAL_KERNEL(UpdateUViscoPotential, 0, true)
KELVANE_HOMOGENEOUS_POTENTIAL_KERNEL(UpdateVViscoPotential, 1, true)
KELVANE_HOMOGENEOUS_POTENTIAL_KERNEL(UpdateWViscoPotential, 2, true)

// ---- Interface nodes ----------------------------------------------------------

// Elastic (25).
KELVANE_INTERFACE_KERNEL(UpdateUInterface, 0, false)
KELVANE_INTERFACE_KERNEL(UpdateVInterface, 1, false)
KELVANE_INTERFACE_KERNEL(UpdateWInterface, 2, false)
// Elastic with potential (34, 34, 32).
KELVANE_INTERFACE_POTENTIAL_KERNEL(UpdateUInterfacePotential, 0, false)
KELVANE_INTERFACE_POTENTIAL_KERNEL(UpdateVInterfacePotential, 1, false)
KELVANE_INTERFACE_POTENTIAL_KERNEL(UpdateWInterfacePotential, 2, false)
// Viscoelastic (50).
KELVANE_INTERFACE_KERNEL(UpdateUViscoInterface, 0, true)
KELVANE_INTERFACE_KERNEL(UpdateVViscoInterface, 1, true)
KELVANE_INTERFACE_KERNEL(UpdateWViscoInterface, 2, true)
// Viscoelastic with potential (59, 59, 57).
KELVANE_INTERFACE_POTENTIAL_KERNEL(UpdateUViscoInterfacePotential, 0, true)
KELVANE_INTERFACE_POTENTIAL_KERNEL(UpdateVViscoInterfacePotential, 1, true)
KELVANE_INTERFACE_POTENTIAL_KERNEL(UpdateWViscoInterfacePotential, 2, true)

#undef KELVANE_HOMOGENEOUS_KERNEL
#undef KELVANE_HOMOGENEOUS_POTENTIAL_KERNEL
#undef KELVANE_INTERFACE_KERNEL
#undef KELVANE_INTERFACE_POTENTIAL_KERNEL
