#include "engine/Sweep.h"

#include "engine/Kernels.h"
#include "engine/NodeFlags.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The sweep is built twice, for the x86-64 baseline and for AVX2, and the
// loader picks the one the processor runs. Both do the same float operations
// in the same order (no fused multiply-add), so their fields are identical.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define KELVANE_SWEEP_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KELVANE_SWEEP_CLONES
#endif
// The run loops are inlined into each build of the sweep, so that each is
// compiled for that build's instruction set.
#define KELVANE_INLINE inline __attribute__((always_inline))
// A window of interface nodes, and a single one on the grid's faces, is its
// own function, built for both instruction sets like the sweep, so that its
// loop keeps its values in registers whatever the sweep around it holds; a
// single node's three sums stay scalar chains, since packing them into
// vectors costs more shuffles than it saves.
#if defined(__GNUC__) && !defined(__clang__)
#define KELVANE_NODES_FUNCTION                                                                     \
    KELVANE_SWEEP_CLONES __attribute__((noinline, optimize("no-tree-slp-vectorize")))
#else
#define KELVANE_NODES_FUNCTION
#endif

// Eight-float vectors inside this file only: no function with such an
// argument is called across files, so the warning about their passing
// convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// ---- Per-node kernels ---------------------------------------------------------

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

// ---- Runs of homogeneous nodes ------------------------------------------------
//
// The homogeneous kernel's six terms, written once for one float and once
// for eight neighbouring nodes along x. Each lane does exactly the scalar
// kernel's operations in its order.

typedef float Float8 __attribute__((vector_size(32)));

struct One {
    using T = float;
    static KELVANE_INLINE T Load(const float* p) { return *p; }
    static KELVANE_INLINE void Store(float* p, T v) { *p = v; }
    static KELVANE_INLINE T Splat(float c) { return c; }
    static constexpr int kWidth = 1;
};

struct Eight {
    using T = Float8;
    static KELVANE_INLINE T Load(const float* p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static KELVANE_INLINE void Store(float* p, T v) { std::memcpy(p, &v, sizeof v); }
    // Lanes from to to - 1 only. The other lanes are written back with the
    // values they hold, so this is for memory that only the calling thread
    // writes while it runs. It takes no branch on the lanes: runs and
    // windows of a few nodes come in every length, and a loop over their
    // lanes would mispredict its end.
    static KELVANE_INLINE void StoreLanes(float* p, T v, int from, int to) {
        StoreMasked(p, v, LaneMask(from, to));
    }
    using Mask = std::int32_t __attribute__((vector_size(32)));
    static KELVANE_INLINE Mask LaneMask(int from, int to) {
        const Mask lane{0, 1, 2, 3, 4, 5, 6, 7};
        return (lane >= from) & (lane < to);
    }
    static KELVANE_INLINE Mask LaneMask(unsigned bits) {
        const Mask bit{1, 2, 4, 8, 16, 32, 64, 128};
        return ((Mask{} + std::int32_t(bits)) & bit) != 0;
    }
    static KELVANE_INLINE void StoreMasked(float* p, T v, Mask m) { Store(p, m ? v : Load(p)); }
    static KELVANE_INLINE T Splat(float c) { return T{c, c, c, c, c, c, c, c}; }
    static constexpr int kWidth = 8;
};

// c0 A(0) + c1 [A(a+) + A(a-)] + c2 [A(b+) + A(b-)] + c3 [A(c+) + A(c-)]
// + c4 [B(a+,b+) + B(a-,b-) - B(a-,b+) - B(a+,b-)]
// + c5 [C(a+,c+) + C(a-,c-) - C(a-,c+) - C(a+,c-)], at one time level.
//
// The first four terms, of the component's own field, are OwnTerms; the
// last two, of the other fields, are added by AddCrossTerms.
template <class S, class SA, class SB, class SC>
KELVANE_INLINE typename S::T OwnTerms(const typename S::T k[6], const float* A, SA sa, SB sb,
                                      SC sc) {
    return k[0] * S::Load(A) + k[1] * (S::Load(A + sa) + S::Load(A - sa)) +
           k[2] * (S::Load(A + sb) + S::Load(A - sb)) + k[3] * (S::Load(A + sc) + S::Load(A - sc));
}

template <class S, class SA, class SB, class SC>
KELVANE_INLINE typename S::T AddCrossTerms(typename S::T own, const typename S::T k[6],
                                           const float* B, const float* C, SA sa, SB sb, SC sc) {
    return own +
           k[4] * (S::Load(B + sa + sb) + S::Load(B - sa - sb) - S::Load(B - sa + sb) -
                   S::Load(B + sa - sb)) +
           k[5] * (S::Load(C + sa + sc) + S::Load(C - sa - sc) - S::Load(C - sa + sc) -
                   S::Load(C + sa - sc));
}

template <class S, class SA, class SB, class SC>
KELVANE_INLINE typename S::T SixTerms(const typename S::T k[6], const float* A, const float* B,
                                      const float* C, SA sa, SB sb, SC sc) {
    return AddCrossTerms<S>(OwnTerms<S>(k, A, sa, sb, sc), k, B, C, sa, sb, sc);
}

// Flat views of the fields and the strides of the three axes.
struct Flat {
    const float* cur[3];
    const float* prev[3];
    float* next[3];
    std::ptrdiff_t stride[3];
};

// One vector's (or one node's) next value in a single pass.
template <class S, bool Visco, class SA, class SB, class SC>
KELVANE_INLINE typename S::T
HomogeneousValue(const typename S::T k[12], const float* A, const float* B, const float* C,
                 const float* Ap, const float* Bp, const float* Cp, SA sa, SB sb, SC sc) {
    if constexpr (Visco)
        return SixTerms<S>(k, A, B, C, sa, sb, sc) + SixTerms<S>(k + 6, Ap, Bp, Cp, sa, sb, sc);
    else
        return SixTerms<S>(k, A, B, C, sa, sb, sc) - S::Load(Ap);
}

// Vectors of a run, from `from` to `to`, a chunk at a time. Each formula
// goes through two loops, the own field's terms into a small buffer and then
// the other fields' terms added to them: one loop over all of them would need
// more pointers than the processor has registers, and the compiler would
// reload them from the stack inside the loop. The buffer holds each node's
// float sum, so the operations stay the kernel's.
template <class S, bool Visco, class SA, class SB, class SC>
KELVANE_INLINE void HomogeneousNodes(const float* const set, const float* A, const float* B,
                                     const float* C, const float* Ap, const float* Bp,
                                     const float* Cp, float* out, SA sa, SB sb, SC sc, int from,
                                     int to) {
    using T = typename S::T;
    T k[12];
    for (int i = 0; i < (Visco ? 12 : 6); ++i) k[i] = S::Splat(set[i]);
    constexpr int kChunk = 256;
    alignas(32) float own[kChunk];
    for (int c0 = from; c0 + S::kWidth <= to; c0 += kChunk) {
        const int c1 = std::min(to, c0 + kChunk);
        for (int i = c0; i + S::kWidth <= c1; i += S::kWidth)
            S::Store(own + (i - c0), OwnTerms<S>(k, A + i, sa, sb, sc));
        if constexpr (Visco) {
            // The current level's sum goes to the next level, and the
            // previous level's sum is added to it.
            for (int i = c0; i + S::kWidth <= c1; i += S::kWidth)
                S::Store(out + i,
                         AddCrossTerms<S>(S::Load(own + (i - c0)), k, B + i, C + i, sa, sb, sc));
            for (int i = c0; i + S::kWidth <= c1; i += S::kWidth)
                S::Store(own + (i - c0), OwnTerms<S>(k + 6, Ap + i, sa, sb, sc));
            for (int i = c0; i + S::kWidth <= c1; i += S::kWidth)
                S::Store(out + i,
                         S::Load(out + i) + AddCrossTerms<S>(S::Load(own + (i - c0)), k + 6, Bp + i,
                                                             Cp + i, sa, sb, sc));
        } else {
            for (int i = c0; i + S::kWidth <= c1; i += S::kWidth)
                S::Store(out + i,
                         AddCrossTerms<S>(S::Load(own + (i - c0)), k, B + i, C + i, sa, sb, sc) -
                             S::Load(Ap + i));
        }
    }
}

// One vector of eight nodes from `at` with only the lanes from to to - 1 stored.
template <bool Visco, class SA, class SB, class SC>
KELVANE_INLINE void HomogeneousLanes(const float* const set, const float* A, const float* B,
                                     const float* C, const float* Ap, const float* Bp,
                                     const float* Cp, float* out, SA sa, SB sb, SC sc, int at,
                                     int from, int to) {
    using T = Eight::T;
    T k[12];
    for (int i = 0; i < (Visco ? 12 : 6); ++i) k[i] = Eight::Splat(set[i]);
    Eight::StoreLanes(out + at,
                      HomogeneousValue<Eight, Visco>(k, A + at, B + at, C + at, Ap + at, Bp + at,
                                                     Cp + at, sa, sb, sc),
                      from, to);
}

// One component over the nodes [0, n) from flat offset `base`; `before`
// and `after` nodes of the row lie before and after the run.
template <int Comp, bool Visco>
KELVANE_INLINE void HomogeneousRun(const Flat& f, const float* set, std::ptrdiff_t base, int n,
                                   int before, int after) {
    constexpr int b = (Comp + 1) % 3, c = (Comp + 2) % 3;
    const float* A = f.cur[Comp] + base;
    const float* B = f.cur[b] + base;
    const float* C = f.cur[c] + base;
    const float* Ap = f.prev[Comp] + base;
    const float* Bp = f.prev[b] + base;
    const float* Cp = f.prev[c] + base;
    float* out = f.next[Comp] + base;
    // The x axis has stride 1, known here, so its neighbours are address
    // offsets and the loop needs fewer pointer registers.
    const auto stride = [&](auto axis) {
        if constexpr (decltype(axis)::value == 0)
            return std::integral_constant<std::ptrdiff_t, 1>{};
        else
            return f.stride[decltype(axis)::value];
    };
    const auto sa = stride(std::integral_constant<int, Comp>{});
    const auto sb = stride(std::integral_constant<int, b>{});
    const auto sc = stride(std::integral_constant<int, c>{});
    if (n < Eight::kWidth) {
        // A short run as one vector reaching into the nodes after it (or
        // before it), of which only the run's lanes are stored. A run of
        // homogeneous nodes is off the grid's faces, so every node such a
        // vector reads lies inside the node arrays.
        if (n + after >= Eight::kWidth)
            HomogeneousLanes<Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, 0, 0, n);
        else if (n + before >= Eight::kWidth)
            HomogeneousLanes<Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, n - Eight::kWidth,
                                    Eight::kWidth - n, Eight::kWidth);
        else
            HomogeneousNodes<One, Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, 0, n);
        return;
    }
    if (n <= 2 * Eight::kWidth) {
        // Two vectors, the second ending at the run's end, in straight-line
        // code: runs this short come in every length, and the loops' exits
        // would mispredict.
        HomogeneousLanes<Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, 0, 0, Eight::kWidth);
        HomogeneousLanes<Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, n - Eight::kWidth,
                                2 * Eight::kWidth - n, Eight::kWidth);
        return;
    }
    const int vectorEnd = n - n % Eight::kWidth;
    HomogeneousNodes<Eight, Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, 0, vectorEnd);
    // The last nodes as one vector ending at the run's end, of which only
    // the lanes not yet stored are stored: when the next level is written
    // over the previous one, the nodes already done no longer have their
    // previous values.
    if (vectorEnd < n)
        HomogeneousLanes<Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, n - Eight::kWidth,
                                Eight::kWidth - (n - vectorEnd), Eight::kWidth);
}

template <bool Visco>
KELVANE_INLINE void HomogeneousRunAll(const SweepArrays& a, const Flat& f, std::int32_t c,
                                      std::ptrdiff_t base, int n, int before, int after) {
    HomogeneousRun<0, Visco>(f, a.coefU[c], base, n, before, after);
    HomogeneousRun<1, Visco>(f, a.coefV[c], base, n, before, after);
    HomogeneousRun<2, Visco>(f, a.coefW[c], base, n, before, after);
}

// Of the eight nodes from `at`, those whose index or flags differ from c and
// fl, as a bit mask: the first of them ends a run on one branch rather than
// one per node.
KELVANE_INLINE std::uint32_t Differing(const std::int32_t* index, const std::uint8_t* flags, int at,
                                       std::int32_t c, std::uint8_t fl) {
    std::uint32_t bits = 0;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k)
        bits |= std::uint32_t((index[at + k] != c) | (flags[at + k] != fl)) << k;
    return bits;
}

// The end of the run of nodes from `x` on (below `n`) with index c and flags fl:
// the first eight nodes on their own (most runs are short), then 16 at a time,
// and the last ones from a bit mask.
KELVANE_INLINE int RunEnd(const std::int32_t* index, const std::uint8_t* flags, int x, int n,
                          std::int32_t c, std::uint8_t fl) {
    int end = x + 1;
    if (end + 8 <= n) {
        if (const std::uint32_t bits = Differing(index, flags, end, c, fl))
            return end + __builtin_ctz(bits);
        end += 8;
    }
    while (end + 16 <= n) {
        std::uint32_t differ = 0;
        for (int k = 0; k < 16; ++k)
            differ |= std::uint32_t(index[end + k] ^ c) | std::uint32_t(flags[end + k] ^ fl);
        if (differ) break;
        end += 16;
    }
    while (end + 8 <= n) {
        if (const std::uint32_t bits = Differing(index, flags, end, c, fl))
            return end + __builtin_ctz(bits);
        end += 8;
    }
    while (end < n && index[end] == c && flags[end] == fl) ++end;
    return end;
}

// ---- Interface nodes on flat arrays ---------------------------------------------
//
// The interface kernels of Kernels.h with the neighbours addressed as flat
// offsets from the node: the face mask turns each axis's - and + offsets
// into 0 where the kernel clamps the index, so every term reads the value
// the kernel reads, and the terms are summed in the kernel's order.

// Offsets along x, y, z: [axis][0] the - side, [1] the node (0), [2] the + side.
struct FaceOffsets {
    std::ptrdiff_t o[3][3];
};

KELVANE_INLINE FaceOffsets OffsetsOf(const std::ptrdiff_t stride[3], std::uint8_t face) {
    FaceOffsets r;
    for (int k = 0; k < 3; ++k) {
        r.o[k][0] = (face & (FaceMinX << (2 * k))) ? 0 : -stride[k];
        r.o[k][1] = 0;
        r.o[k][2] = (face & (FaceMaxX << (2 * k))) ? 0 : stride[k];
    }
    return r;
}

template <int A, int B, int C>
KELVANE_INLINE float FlatInterfaceTerms(const float* c, const float* fa, const float* fb,
                                        const float* fc, const FaceOffsets& s) {
    const auto at = [&](const float* g, int da, int db, int dc) {
        return g[s.o[A][da + 1] + s.o[B][db + 1] + s.o[C][dc + 1]];
    };
    return c[0] * at(fa, 0, 0, 0) + c[1] * at(fa, 1, 0, 0) + c[2] * at(fa, -1, 0, 0) +
           c[3] * at(fa, 0, 1, 0) + c[4] * at(fa, 0, -1, 0) + c[5] * at(fa, 0, 0, 1) +
           c[6] * at(fa, 0, 0, -1) + c[7] * at(fb, 0, 0, 0) + c[8] * at(fb, 0, 1, 0) +
           c[9] * at(fb, 0, -1, 0) + c[10] * at(fb, 1, 0, 0) + c[11] * at(fb, -1, 0, 0) +
           c[12] * at(fb, 1, 1, 0) + c[13] * at(fb, -1, 1, 0) + c[14] * at(fb, 1, -1, 0) +
           c[15] * at(fb, -1, -1, 0) + c[16] * at(fc, 0, 0, 0) + c[17] * at(fc, 0, 0, 1) +
           c[18] * at(fc, 0, 0, -1) + c[19] * at(fc, 1, 0, 0) + c[20] * at(fc, -1, 0, 0) +
           c[21] * at(fc, 1, 0, 1) + c[22] * at(fc, -1, 0, 1) + c[23] * at(fc, 1, 0, -1) +
           c[24] * at(fc, -1, 0, -1);
}

template <int Comp>
KELVANE_INLINE float FlatInterfacePotential(const float* c, const float* P, const FaceOffsets& s) {
    const auto at = [&](int dx, int dy, int dz) {
        return P[s.o[0][dx + 1] + s.o[1][dy + 1] + s.o[2][dz + 1]];
    };
    if constexpr (Comp == 2) {
        return c[0] * at(1, 0, 0) + c[1] * at(-1, 0, 0) + c[2] * at(0, 1, 0) + c[3] * at(0, -1, 0) +
               c[4] * at(0, 0, 1) + c[5] * at(0, 0, -1) + c[6] * at(0, 0, 0);
    } else {
        const auto pq = [&](int dp, int dq) { return Comp == 0 ? at(dp, 0, dq) : at(0, dq, dp); };
        return c[0] * pq(1, 1) + c[1] * pq(1, -1) + c[2] * pq(-1, -1) + c[3] * pq(-1, 1) +
               c[4] * pq(1, 0) + c[5] * pq(0, -1) + c[6] * pq(-1, 0) + c[7] * pq(0, 1) +
               c[8] * pq(0, 0);
    }
}

template <int Comp, bool Visco, bool Pot>
KELVANE_INLINE void FlatInterfaceUpdate(const Flat& f, const float* P, const float* c,
                                        std::ptrdiff_t node, const FaceOffsets& s) {
    constexpr int a = kernel_detail::Axes<Comp>::a, b = kernel_detail::Axes<Comp>::b,
                  cc = kernel_detail::Axes<Comp>::c;
    float value =
        FlatInterfaceTerms<a, b, cc>(c, f.cur[a] + node, f.cur[b] + node, f.cur[cc] + node, s);
    if constexpr (Visco)
        value += FlatInterfaceTerms<a, b, cc>(c + 25, f.prev[a] + node, f.prev[b] + node,
                                              f.prev[cc] + node, s);
    else
        value -= f.prev[a][node];
    if constexpr (Pot) value += FlatInterfacePotential<Comp>(c + (Visco ? 50 : 25), P + node, s);
    f.next[a][node] = value;
}

// The 25 terms of an interface set: field (0 = the component's own, 1 and 2
// the next two) and offsets along the component's axes a, b, c, in the order
// of FlatInterfaceTerms.
struct InterfaceTerm {
    int f, da, db, dc;
};
constexpr InterfaceTerm kInterfaceTerms[25] = {
    {0, 0, 0, 0},   {0, 1, 0, 0},  {0, -1, 0, 0}, {0, 0, 1, 0},  {0, 0, -1, 0},
    {0, 0, 0, 1},   {0, 0, 0, -1}, {1, 0, 0, 0},  {1, 0, 1, 0},  {1, 0, -1, 0},
    {1, 1, 0, 0},   {1, -1, 0, 0}, {1, 1, 1, 0},  {1, -1, 1, 0}, {1, 1, -1, 0},
    {1, -1, -1, 0}, {2, 0, 0, 0},  {2, 0, 0, 1},  {2, 0, 0, -1}, {2, 1, 0, 0},
    {2, -1, 0, 0},  {2, 1, 0, 1},  {2, -1, 0, 1}, {2, 1, 0, -1}, {2, -1, 0, -1},
};

// The terms of the three components of one node at one time level, summed
// side by side: each component's sum is its own chain in the kernel's
// order, and the three chains interleave, so the processor overlaps their
// additions instead of waiting on one chain at a time.
//
// A node off the grid's faces (Interior) reads every neighbour at plain
// stride offsets: the x offsets become address displacements, and the
// processor spends far fewer instructions on addresses than with the face
// table's offsets.
template <bool Interior>
KELVANE_INLINE std::ptrdiff_t TermOffset(const std::ptrdiff_t stride[3], const FaceOffsets& s,
                                         int axis, int d) {
    if constexpr (Interior)
        return axis == 0 ? d : d * stride[axis];
    else
        return s.o[axis][d + 1];
}

template <bool Interior>
KELVANE_INLINE void InterleavedInterfaceTerms(const float* const set[3],
                                              const float* const field[3], std::ptrdiff_t node,
                                              const std::ptrdiff_t stride[3], const FaceOffsets& s,
                                              float sum[3]) {
#pragma GCC unroll 25
    for (int t = 0; t < 25; ++t) {
        const InterfaceTerm& T = kInterfaceTerms[t];
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            const int A = k, B = (k + 1) % 3, C = (k + 2) % 3;
            const float v = field[(k + T.f) % 3][node + TermOffset<Interior>(stride, s, A, T.da) +
                                                 TermOffset<Interior>(stride, s, B, T.db) +
                                                 TermOffset<Interior>(stride, s, C, T.dc)];
            const float term = set[k][t] * v;
            sum[k] = t == 0 ? term : sum[k] + term;
        }
    }
}

// A node with no held component: the three components' chains interleaved.
template <bool Visco, bool Pot, bool Interior>
KELVANE_INLINE void InterleavedInterfaceNode(const SweepArrays& a, const Flat& f, const float* P,
                                             std::int32_t c, std::ptrdiff_t node,
                                             std::uint8_t face) {
    const FaceOffsets s = OffsetsOf(f.stride, face);
    const float* const set[3] = {a.coefU[c], a.coefV[c], a.coefW[c]};
    float value[3];
    InterleavedInterfaceTerms<Interior>(set, f.cur, node, f.stride, s, value);
    if constexpr (Visco) {
        const float* const setp[3] = {set[0] + 25, set[1] + 25, set[2] + 25};
        float older[3];
        InterleavedInterfaceTerms<Interior>(setp, f.prev, node, f.stride, s, older);
        for (int k = 0; k < 3; ++k) value[k] += older[k];
    } else {
        for (int k = 0; k < 3; ++k) value[k] -= f.prev[k][node];
    }
    if constexpr (Pot) {
        constexpr int at = Visco ? 50 : 25;
        value[0] += FlatInterfacePotential<0>(set[0] + at, P + node, s);
        value[1] += FlatInterfacePotential<1>(set[1] + at, P + node, s);
        value[2] += FlatInterfacePotential<2>(set[2] + at, P + node, s);
    }
    for (int k = 0; k < 3; ++k) f.next[k][node] = value[k];
}

// Where each term of each component reads, for a node off the grid's faces
// at one time level: the byte offset from the node's current-level U value
// to the value the term reads (the levels and components are separate
// arrays, so the offset also spans the distance between them). The table is
// the same for every node of a sweep, so the term loop needs one pointer
// per node, and its loads stay inside the loop instead of being hoisted all
// at once and spilled, as a fully unrolled sum of constant offsets is.
struct InterfaceDeltas {
    std::ptrdiff_t d[25][3];
};

struct InterfaceTables {
    InterfaceDeltas cur, prev;
};

KELVANE_INLINE std::uintptr_t Address(const float* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// For the nodes of one face mask: the offsets across the faces it names are 0,
// as the kernels clamp them.
KELVANE_INLINE void InterfaceDeltasOf(InterfaceDeltas& r, const Flat& f,
                                      const float* const field[3], std::uint8_t face) {
    const FaceOffsets s = OffsetsOf(f.stride, face);
    for (int t = 0; t < 25; ++t) {
        const InterfaceTerm& T = kInterfaceTerms[t];
        for (int k = 0; k < 3; ++k) {
            const int A = k, B = (k + 1) % 3, C = (k + 2) % 3;
            const std::ptrdiff_t off = s.o[A][T.da + 1] + s.o[B][T.db + 1] + s.o[C][T.dc + 1];
            r.d[t][k] = std::ptrdiff_t(Address(field[(k + T.f) % 3]) - Address(f.cur[0])) +
                        off * std::ptrdiff_t(sizeof(float));
        }
    }
}

KELVANE_INLINE void InterfaceTablesOf(InterfaceTables& r, const Flat& f, std::uint8_t face = 0) {
    InterfaceDeltasOf(r.cur, f, f.cur, face);
    InterfaceDeltasOf(r.prev, f, f.prev, face);
}

// The tables of the face masks a sweep call meets on the grid's faces (the
// nodes at x = 0 and x = I of its rows, a few masks per call), each built
// when its mask first comes up.
struct FaceTables {
    static constexpr int kSlots = 4;
    std::uint8_t mask[kSlots] = {};
    int used = 0, replace = 0;
    InterfaceTables tables[kSlots];

    KELVANE_INLINE const InterfaceTables& Of(const Flat& f, std::uint8_t face) {
        for (int i = 0; i < used; ++i)
            if (mask[i] == face) return tables[i];
        int slot = used;
        if (used < kSlots)
            ++used;
        else
            slot = replace++ % kSlots;
        mask[slot] = face;
        InterfaceTablesOf(tables[slot], f, face);
        return tables[slot];
    }
};

// The value (or the eight values) `d` bytes from `base`.
KELVANE_INLINE float ValueAt(std::uintptr_t base, std::ptrdiff_t d) {
    return *reinterpret_cast<const float*>(base + std::uintptr_t(d));
}

KELVANE_INLINE Float8 ValuesAt(std::uintptr_t base, std::ptrdiff_t d) {
    return Eight::Load(reinterpret_cast<const float*>(base + std::uintptr_t(d)));
}

// The three components' sums of one node at one time level, the
// coefficients from `at` on: three chains, each in the kernel's term order.
KELVANE_INLINE void InterfaceSums(const InterfaceDeltas& D, const float* const set[3], int at,
                                  std::uintptr_t base, float sum[3]) {
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) sum[k] = set[k][at] * ValueAt(base, D.d[0][k]);
        // Not unrolled: the loop body holds only the values of one term.
#pragma GCC unroll 1
    for (int t = 1; t < 25; ++t) {
        const std::ptrdiff_t d[3] = {D.d[t][0], D.d[t][1], D.d[t][2]};
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) sum[k] = sum[k] + set[k][at + t] * ValueAt(base, d[k]);
    }
}

// An interface node on the grid's faces through the table of its face mask.
template <bool Visco>
KELVANE_NODES_FUNCTION void FaceInterfaceNodeOfKind(const SweepArrays& a, const Flat& f,
                                                    const InterfaceTables& tables, std::int32_t c,
                                                    std::ptrdiff_t node) {
    const float* const set[3] = {a.coefU[c], a.coefV[c], a.coefW[c]};
    const std::uintptr_t base = Address(f.cur[0] + node);
    float sum[3];
    InterfaceSums(tables.cur, set, 0, base, sum);
    if constexpr (Visco) {
        float older[3];
        InterfaceSums(tables.prev, set, 25, base, older);
        for (int k = 0; k < 3; ++k) f.next[k][node] = sum[k] + older[k];
    } else {
        for (int k = 0; k < 3; ++k) f.next[k][node] = sum[k] - f.prev[k][node];
    }
}

KELVANE_INLINE void FaceInterfaceNode(const SweepArrays& a, const Flat& f,
                                      const InterfaceTables& tables, std::uint8_t flags,
                                      std::int32_t c, std::ptrdiff_t node) {
    if (flags & NodeFlagDamping)
        FaceInterfaceNodeOfKind<true>(a, f, tables, c, node);
    else
        FaceInterfaceNodeOfKind<false>(a, f, tables, c, node);
}

// ---- Windows of interface nodes ---------------------------------------------------
//
// Interface nodes mostly stand alone or in short runs, each with a set of its
// own, so they go through the sweep eight neighbouring x positions at a
// time: every lane of a window is one node with its own coefficient set.
// The neighbours of the eight nodes lie side by side, so each term reads one
// vector of values; the coefficients come from eight sets and are turned
// into one vector per term, four terms at a time (a 4 x 8 transpose). The
// lanes of nodes of another kind (homogeneous, void, held, piezoelectric or
// the other of elastic and damped) are computed and thrown away, and only
// the window's own nodes are stored. Each lane sums its terms in the
// kernel's order.

typedef float Float4 __attribute__((vector_size(16)));

KELVANE_INLINE Float4 Load4(const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Terms t to t + 3 of the eight sets, term t + j in out[j], lane n from set n.
KELVANE_INLINE void FourTerms(const float* const set[8], int t, Float8 out[4]) {
    // r[n] = [set n terms t..t+3 | set n+4 terms t..t+3]
    Float8 r[4];
#pragma GCC unroll 4
    for (int n = 0; n < 4; ++n)
        r[n] = __builtin_shufflevector(Load4(set[n] + t), Load4(set[n + 4] + t), 0, 1, 2, 3, 4, 5,
                                       6, 7);
    const Float8 lo01 = __builtin_shufflevector(r[0], r[1], 0, 8, 1, 9, 4, 12, 5, 13);
    const Float8 hi01 = __builtin_shufflevector(r[0], r[1], 2, 10, 3, 11, 6, 14, 7, 15);
    const Float8 lo23 = __builtin_shufflevector(r[2], r[3], 0, 8, 1, 9, 4, 12, 5, 13);
    const Float8 hi23 = __builtin_shufflevector(r[2], r[3], 2, 10, 3, 11, 6, 14, 7, 15);
    out[0] = __builtin_shufflevector(lo01, lo23, 0, 1, 8, 9, 4, 5, 12, 13);
    out[1] = __builtin_shufflevector(lo01, lo23, 2, 3, 10, 11, 6, 7, 14, 15);
    out[2] = __builtin_shufflevector(hi01, hi23, 0, 1, 8, 9, 4, 5, 12, 13);
    out[3] = __builtin_shufflevector(hi01, hi23, 2, 3, 10, 11, 6, 7, 14, 15);
}

// The three components' sums of a window at one time level, the
// coefficients of each set from `at` on.
KELVANE_INLINE void WindowSums(const InterfaceDeltas& D, const float* const set[3][8], int at,
                               std::uintptr_t base, Float8 sum[3]) {
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        Float8 c[4];
        FourTerms(set[k], at, c);
        sum[k] = c[0] * ValuesAt(base, D.d[0][k]);
#pragma GCC unroll 3
        for (int j = 1; j < 4; ++j) sum[k] = sum[k] + c[j] * ValuesAt(base, D.d[j][k]);
    }
#pragma GCC unroll 1
    for (int t = 4; t < 24; t += 4) {
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            Float8 c[4];
            FourTerms(set[k], at + t, c);
#pragma GCC unroll 4
            for (int j = 0; j < 4; ++j) sum[k] = sum[k] + c[j] * ValuesAt(base, D.d[t + j][k]);
        }
    }
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
        const Float8 c{set[k][0][at + 24], set[k][1][at + 24], set[k][2][at + 24],
                       set[k][3][at + 24], set[k][4][at + 24], set[k][5][at + 24],
                       set[k][6][at + 24], set[k][7][at + 24]};
        sum[k] = sum[k] + c * ValuesAt(base, D.d[24][k]);
    }
}

// The window of the nodes from flat offset `node` on; the set bits of
// `lanes` are its own nodes, and index[n] the set of lane n (any valid set
// for the other lanes).
template <bool Visco>
KELVANE_NODES_FUNCTION void
InterfaceWindowOfKind(const SweepArrays& a, const Flat& f, const InterfaceTables& tables,
                      const std::int32_t* index, std::ptrdiff_t node, unsigned lanes) {
    const float* set[3][8];
    for (int n = 0; n < 8; ++n) {
        set[0][n] = a.coefU[index[n]];
        set[1][n] = a.coefV[index[n]];
        set[2][n] = a.coefW[index[n]];
    }
    const std::uintptr_t base = Address(f.cur[0] + node);
    Float8 value[3];
    WindowSums(tables.cur, set, 0, base, value);
    if constexpr (Visco) {
        Float8 older[3];
        WindowSums(tables.prev, set, 25, base, older);
        for (int k = 0; k < 3; ++k) value[k] = value[k] + older[k];
    } else {
        for (int k = 0; k < 3; ++k) value[k] = value[k] - Eight::Load(f.prev[k] + node);
    }
    const Eight::Mask own = Eight::LaneMask(lanes);
    for (int k = 0; k < 3; ++k) Eight::StoreMasked(f.next[k] + node, value[k], own);
}

// The nodes of one kind in a window along a row: which x positions it has
// done, so that the row's sweep passes over them.
struct InterfaceWindow {
    int at = 0;         // the window's first x
    unsigned lanes = 0; // its nodes, bit n for x = at + n

    KELVANE_INLINE bool Done(int x) const {
        // Branch-free: the nodes of a row alternate between kinds at random.
        return (unsigned(x - at) < 8u) & ((lanes >> ((x - at) & 31)) & 1u);
    }
};

// Interface nodes that a window takes: off the x faces, no held component,
// no potential.
KELVANE_INLINE bool WindowNode(std::int32_t c, std::uint8_t flags, int materialCapacity,
                               std::uint8_t kind) {
    return (c >= materialCapacity) & (c != kVoidCoefIndex) &
           ((flags & (NodeFlagHoldMask | NodeFlagPiezo | NodeFlagDamping)) == kind);
}

// Opens the window of the node at x (of a row of index and flags) and
// sweeps it. The window starts at x, or ends at I - 1 near the row's end,
// and takes the nodes of x's kind from x on.
KELVANE_INLINE void SweepInterfaceWindow(const SweepArrays& a, const Flat& f,
                                         const InterfaceTables& tables, const std::int32_t* index,
                                         const std::uint8_t* flags, std::ptrdiff_t row, int x,
                                         InterfaceWindow& w) {
    const std::uint8_t kind = flags[x] & NodeFlagDamping;
    w.at = std::min(x, a.I - 8);
    w.lanes = 0;
    std::int32_t sets[8];
    for (int n = 0; n < 8; ++n) {
        const int p = w.at + n;
        const bool own = (p >= x) & WindowNode(index[p], flags[p], a.materialCapacity, kind);
        w.lanes |= unsigned(own) << n;
        sets[n] = own ? index[p] : index[x];
    }
    if (kind)
        InterfaceWindowOfKind<true>(a, f, tables, sets, row + w.at, w.lanes);
    else
        InterfaceWindowOfKind<false>(a, f, tables, sets, row + w.at, w.lanes);
}

template <bool Visco, bool Pot>
KELVANE_INLINE void FlatInterfaceNode(const SweepArrays& a, const Flat& f, const float* P,
                                      std::int32_t c, std::uint8_t flags, std::ptrdiff_t node,
                                      std::uint8_t face) {
    if (!(flags & NodeFlagHoldMask)) {
        if (face == 0)
            InterleavedInterfaceNode<Visco, Pot, true>(a, f, P, c, node, face);
        else
            InterleavedInterfaceNode<Visco, Pot, false>(a, f, P, c, node, face);
        return;
    }
    const FaceOffsets s = OffsetsOf(f.stride, face);
    if (!(flags & NodeFlagHoldU)) FlatInterfaceUpdate<0, Visco, Pot>(f, P, a.coefU[c], node, s);
    if (!(flags & NodeFlagHoldV)) FlatInterfaceUpdate<1, Visco, Pot>(f, P, a.coefV[c], node, s);
    if (!(flags & NodeFlagHoldW)) FlatInterfaceUpdate<2, Visco, Pot>(f, P, a.coefW[c], node, s);
}

KELVANE_INLINE void FlatInterfaceNodeOfKind(const SweepArrays& a, const Flat& f, const float* P,
                                            std::int32_t c, std::uint8_t flags, std::ptrdiff_t node,
                                            std::uint8_t face) {
    switch (flags & (NodeFlagDamping | NodeFlagPiezo)) {
    case 0:
        FlatInterfaceNode<false, false>(a, f, P, c, flags, node, face);
        break;
    case NodeFlagDamping:
        FlatInterfaceNode<true, false>(a, f, P, c, flags, node, face);
        break;
    case NodeFlagPiezo:
        FlatInterfaceNode<false, true>(a, f, P, c, flags, node, face);
        break;
    default:
        FlatInterfaceNode<true, true>(a, f, P, c, flags, node, face);
        break;
    }
}

// ---- Runs of interface nodes ------------------------------------------------------
//
// Interface nodes next to each other along x with one coefficient set, the
// same flags and no hold bit lie on one face of a body (or on a face of the
// grid, as the faces of a block do): the nodes of such a run share the face
// mask, so every term reads its neighbour at the same offset for all of
// them, and eight nodes go through the 25 terms at once, each lane in the
// kernel's order. A run never holds the nodes at x = 0 or x = I, so its x
// offsets are plain -1, 0, +1.

// Offsets along y and z of a row's nodes, the sides a face clamps set to 0:
// yz[dy + 1][dz + 1].
struct RowOffsets {
    std::ptrdiff_t yz[3][3];
};

KELVANE_INLINE RowOffsets RowOffsetsOf(const std::ptrdiff_t stride[3], std::uint8_t face) {
    const FaceOffsets s = OffsetsOf(stride, face);
    RowOffsets r;
    for (int dy = 0; dy < 3; ++dy)
        for (int dz = 0; dz < 3; ++dz) r.yz[dy][dz] = s.o[1][dy] + s.o[2][dz];
    return r;
}

// The 25 terms of component Comp at one time level for the nodes at
// fields + i, i + width: term t reads field (Comp + f) % 3 at the offsets
// (da, db, dc) along the component's axes, turned into x, y, z here.
template <class S, int Comp>
KELVANE_INLINE typename S::T InterfaceRunTerms(const typename S::T k[25],
                                               const float* const field[3], std::ptrdiff_t i,
                                               const RowOffsets& o) {
    using T = typename S::T;
    constexpr int A = kernel_detail::Axes<Comp>::a, B = kernel_detail::Axes<Comp>::b,
                  C = kernel_detail::Axes<Comp>::c;
    T sum{};
#pragma GCC unroll 25
    for (int t = 0; t < 25; ++t) {
        const InterfaceTerm& term = kInterfaceTerms[t];
        int d[3];
        d[A] = term.da;
        d[B] = term.db;
        d[C] = term.dc;
        const float* g = field[(Comp + term.f) % 3];
        const T v = S::Load(g + i + d[0] + o.yz[d[1] + 1][d[2] + 1]);
        sum = t == 0 ? k[t] * v : sum + k[t] * v;
    }
    return sum;
}

template <class S, int Comp, bool Visco>
KELVANE_INLINE typename S::T InterfaceRunValue(const typename S::T* k, const Flat& f,
                                               std::ptrdiff_t i, const RowOffsets& o) {
    typename S::T v = InterfaceRunTerms<S, Comp>(k, f.cur, i, o);
    if constexpr (Visco)
        return v + InterfaceRunTerms<S, Comp>(k + 25, f.prev, i, o);
    else
        return v - S::Load(f.prev[Comp] + i);
}

// One component over the run of n >= 8 nodes from flat offset `base`.
template <int Comp, bool Visco>
KELVANE_INLINE void InterfaceRun(const float* set, const Flat& f, const RowOffsets& o,
                                 std::ptrdiff_t base, int n) {
    using T = Eight::T;
    T k[50];
    for (int t = 0; t < (Visco ? 50 : 25); ++t) k[t] = Eight::Splat(set[t]);
    const std::ptrdiff_t vectorEnd = base + (n - n % Eight::kWidth);
    for (std::ptrdiff_t i = base; i < vectorEnd; i += Eight::kWidth)
        Eight::Store(f.next[Comp] + i, InterfaceRunValue<Eight, Comp, Visco>(k, f, i, o));
    // The last nodes as one vector ending at the run's end, with only the
    // lanes not yet stored stored, as for the homogeneous runs.
    if (vectorEnd < base + n)
        Eight::StoreLanes(f.next[Comp] + base + n - Eight::kWidth,
                          InterfaceRunValue<Eight, Comp, Visco>(k, f, base + n - Eight::kWidth, o),
                          int(Eight::kWidth - (base + n - vectorEnd)), Eight::kWidth);
}

template <bool Visco>
KELVANE_INLINE void InterfaceRunAll(const SweepArrays& a, const Flat& f, std::int32_t c,
                                    const RowOffsets& o, std::ptrdiff_t base, int n) {
    InterfaceRun<0, Visco>(a.coefU[c], f, o, base, n);
    InterfaceRun<1, Visco>(a.coefV[c], f, o, base, n);
    InterfaceRun<2, Visco>(a.coefW[c], f, o, base, n);
}

// Rows are short streams (a kilobyte each), too short for the processor's
// own prefetching to ramp up, so the sweep asks for the next row's data from
// memory while it sweeps this one: the arrays read once a step at row y of
// plane z (the current level of plane z + 1, the previous and next levels,
// the coefficient indices and flags). The rows of planes z and z - 1 of the
// current level are still cached from the planes before. The prefetches go
// out a line of each array at a time as the sweep moves along its row, so
// they overlap the arithmetic instead of queueing up at the row's start.
struct RowPrefetch {
    const char* read[7] = {};
    char* write[3] = {};
    const std::uint8_t* flags = nullptr;
    int reads = 0, writes = 0;
    int done = 0, last = -1; // nodes below `done` are asked for; `last` is the row's last

    KELVANE_INLINE void Start(const SweepArrays& a, const Flat& f, int z, int y) {
        if (y > a.J) return;
        const std::ptrdiff_t nx = std::ptrdiff_t(a.I) + 1, ny = std::ptrdiff_t(a.J) + 1;
        const std::ptrdiff_t row = (std::ptrdiff_t(z) * ny + y) * nx;
        for (int k = 0; k < 3; ++k) {
            if (z < a.K) read[reads++] = reinterpret_cast<const char*>(f.cur[k] + row + nx * ny);
            read[reads++] = reinterpret_cast<const char*>(f.prev[k] + row);
            // Written over the previous level, the next one is read already.
            if (f.next[k] != f.prev[k]) write[writes++] = reinterpret_cast<char*>(f.next[k] + row);
        }
        read[reads++] = reinterpret_cast<const char*>(a.coefIndex[z][y]);
        flags = a.flags[z][y];
        last = a.I;
    }
    // Every line up to node x: one line of each float array per 16 nodes.
    KELVANE_INLINE void Upto(int x) {
        if (x > last) x = last;
        while (done <= x) {
            const std::ptrdiff_t at = std::ptrdiff_t(done) * std::ptrdiff_t(sizeof(float));
            for (int i = 0; i < reads; ++i) __builtin_prefetch(read[i] + at, 0, 3);
            for (int i = 0; i < writes; ++i) __builtin_prefetch(write[i] + at, 1, 3);
            if ((done & 63) == 0) __builtin_prefetch(flags + done, 0, 3);
            // The row's last node closes the last line.
            done = done < last && done + 16 > last ? last : done + 16;
        }
    }
};

// How far ahead of the sweep's position along its row the next row's lines
// are asked for.
constexpr int kPrefetchAhead = 32;

} // namespace

void SweepPlane(const SweepArrays& a, int z) {
    SweepRows(a, z, 0, a.J);
}

KELVANE_SWEEP_CLONES
void SweepRows(const SweepArrays& a, int z, int y0, int y1, SweepMode mode) {
    const std::ptrdiff_t nx = std::ptrdiff_t(a.I) + 1, ny = std::ptrdiff_t(a.J) + 1;
    const Flat f{{&a.U[0][0][0], &a.V[0][0][0], &a.W[0][0][0]},
                 {&a.Um[0][0][0], &a.Vm[0][0][0], &a.Wm[0][0][0]},
                 {&a.Up[0][0][0], &a.Vp[0][0][0], &a.Wp[0][0][0]},
                 {1, nx, nx * ny}};
    const bool runs = mode == SweepMode::Vector;
    const float* const P = a.P ? &a.P[0][0][0] : nullptr;
    const std::uint8_t planeFace = (z == 0 ? FaceMinZ : 0) | (z == a.K ? FaceMaxZ : 0);
    InterfaceTables tables;
    if (runs) InterfaceTablesOf(tables, f);
    FaceTables faceTables;
    for (int y = y0; y <= y1; ++y) {
        const std::int32_t* index = a.coefIndex[z][y];
        const std::uint8_t* flags = a.flags[z][y];
        const std::ptrdiff_t row = (std::ptrdiff_t(z) * ny + y) * nx;
        const std::uint8_t rowFace =
            planeFace | (y == 0 ? FaceMinY : 0) | (y == a.J ? FaceMaxY : 0);
        RowPrefetch prefetch;
        if (runs) prefetch.Start(a, f, z, y + 1);
        // The last window of each kind (elastic, damped) in this row.
        InterfaceWindow windows[2];
        const bool windowRow = runs && a.I >= 9;
        // The face tables' slots are replaced in turn, and a row asks for at
        // most two more masks (its x = 0 and x = I nodes), so this one stays.
        const InterfaceTables& rowTables = rowFace == 0 ? tables : faceTables.Of(f, rowFace);
        int scalarUntil = -1; // the end of a run of interface nodes too short for vectors
        for (int x = 0; x <= a.I;) {
            prefetch.Upto(x + kPrefetchAhead);
            const std::int32_t c = index[x];
            if (c == kVoidCoefIndex) {
                ++x;
                continue;
            }
            const std::uint8_t fl = flags[x];
            if (c < a.materialCapacity) {
                // A run: the same set and flags, no hold bit, no potential.
                if (runs && !(fl & (NodeFlagHoldMask | NodeFlagPiezo))) {
                    const int end = RunEnd(index, flags, x, a.I + 1, c, fl);
                    if (fl & NodeFlagDamping)
                        HomogeneousRunAll<true>(a, f, c, row + x, end - x, x, a.I + 1 - end);
                    else
                        HomogeneousRunAll<false>(a, f, c, row + x, end - x, x, a.I + 1 - end);
                    x = end;
                    continue;
                }
                UpdateNodeOfKind<false>(a, c, fl, x, y, z, 0);
            } else {
                if (windows[(fl & NodeFlagDamping) ? 1 : 0].Done(x)) {
                    ++x;
                    continue;
                }
                if (runs && x >= scalarUntil && x > 0 && x < a.I &&
                    !(fl & (NodeFlagHoldMask | NodeFlagPiezo))) {
                    const int end = RunEnd(index, flags, x, a.I, c, fl);
                    // A shorter run goes node by node, without looking again.
                    scalarUntil = end;
                    if (end - x >= Eight::kWidth) {
                        const RowOffsets o = RowOffsetsOf(f.stride, rowFace);
                        if (fl & NodeFlagDamping)
                            InterfaceRunAll<true>(a, f, c, o, row + x, end - x);
                        else
                            InterfaceRunAll<false>(a, f, c, o, row + x, end - x);
                        x = end;
                        continue;
                    }
                }
                const std::uint8_t face =
                    rowFace | (x == 0 ? FaceMinX : 0) | (x == a.I ? FaceMaxX : 0);
                if (windowRow && x > 0 && x < a.I &&
                    WindowNode(c, fl, a.materialCapacity, fl & NodeFlagDamping)) {
                    SweepInterfaceWindow(a, f, rowTables, index, flags, row, x,
                                         windows[(fl & NodeFlagDamping) ? 1 : 0]);
                } else if (runs && !(fl & (NodeFlagHoldMask | NodeFlagPiezo))) {
                    FaceInterfaceNode(a, f, faceTables.Of(f, face), fl, c, row + x);
                } else if (runs)
                    FlatInterfaceNodeOfKind(a, f, P, c, fl, row + x, face);
                else
                    UpdateNodeOfKind<true>(a, c, fl, x, y, z, face);
            }
            ++x;
        }
    }
}
