#include "engine/Sweep.h"

#include "engine/Kernels.h"
#include "engine/NodeFlags.h"

#include <cstddef>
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
    static KELVANE_INLINE T Splat(float c) { return T{c, c, c, c, c, c, c, c}; }
    static constexpr int kWidth = 8;
};

// c0 A(0) + c1 [A(a+) + A(a-)] + c2 [A(b+) + A(b-)] + c3 [A(c+) + A(c-)]
// + c4 [B(a+,b+) + B(a-,b-) - B(a-,b+) - B(a+,b-)]
// + c5 [C(a+,c+) + C(a-,c-) - C(a-,c+) - C(a+,c-)], at one time level.
template <class S, class SA, class SB, class SC>
KELVANE_INLINE typename S::T SixTerms(const typename S::T k[6], const float* A, const float* B,
                                      const float* C, SA sa, SB sb, SC sc) {
    return k[0] * S::Load(A) + k[1] * (S::Load(A + sa) + S::Load(A - sa)) +
           k[2] * (S::Load(A + sb) + S::Load(A - sb)) + k[3] * (S::Load(A + sc) + S::Load(A - sc)) +
           k[4] * (S::Load(B + sa + sb) + S::Load(B - sa - sb) - S::Load(B - sa + sb) -
                   S::Load(B + sa - sb)) +
           k[5] * (S::Load(C + sa + sc) + S::Load(C - sa - sc) - S::Load(C - sa + sc) -
                   S::Load(C + sa - sc));
}

// Flat views of the fields and the strides of the three axes.
struct Flat {
    const float* cur[3];
    const float* prev[3];
    float* next[3];
    std::ptrdiff_t stride[3];
};

template <class S, bool Visco, class SA, class SB, class SC>
KELVANE_INLINE void HomogeneousNodes(const float* const set, const float* A, const float* B,
                                     const float* C, const float* Ap, const float* Bp,
                                     const float* Cp, float* out, SA sa, SB sb, SC sc, int from,
                                     int to) {
    using T = typename S::T;
    T k[12];
    for (int i = 0; i < (Visco ? 12 : 6); ++i) k[i] = S::Splat(set[i]);
    for (int i = from; i + S::kWidth <= to; i += S::kWidth) {
        T v = SixTerms<S>(k, A + i, B + i, C + i, sa, sb, sc);
        if constexpr (Visco)
            v = v + SixTerms<S>(k + 6, Ap + i, Bp + i, Cp + i, sa, sb, sc);
        else
            v = v - S::Load(Ap + i);
        S::Store(out + i, v);
    }
}

// One component over the nodes [0, n) from flat offset `base`.
template <int Comp, bool Visco>
KELVANE_INLINE void HomogeneousRun(const Flat& f, const float* set, std::ptrdiff_t base, int n) {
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
        HomogeneousNodes<One, Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, 0, n);
        return;
    }
    const int vectorEnd = n - n % Eight::kWidth;
    HomogeneousNodes<Eight, Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, 0, vectorEnd);
    // The last nodes once more as one vector ending at the run's end: the
    // nodes computed twice get the same value both times, since the sweep
    // reads only the current and previous levels.
    if (vectorEnd < n)
        HomogeneousNodes<Eight, Visco>(set, A, B, C, Ap, Bp, Cp, out, sa, sb, sc, n - Eight::kWidth,
                                       n);
}

template <bool Visco>
KELVANE_INLINE void HomogeneousRunAll(const SweepArrays& a, const Flat& f, std::int32_t c,
                                      std::ptrdiff_t base, int n) {
    HomogeneousRun<0, Visco>(f, a.coefU[c], base, n);
    HomogeneousRun<1, Visco>(f, a.coefV[c], base, n);
    HomogeneousRun<2, Visco>(f, a.coefW[c], base, n);
}

// The end of the run of nodes from `x` on (below `n`) with index c and flags fl,
// eight nodes at a time where it can.
KELVANE_INLINE int RunEnd(const std::int32_t* index, const std::uint8_t* flags, int x, int n,
                          std::int32_t c, std::uint8_t fl) {
    int end = x + 1;
    while (end + 16 <= n) {
        std::uint32_t differ = 0;
        for (int k = 0; k < 16; ++k)
            differ |= std::uint32_t(index[end + k] ^ c) | std::uint32_t(flags[end + k] ^ fl);
        if (differ) break;
        end += 16;
    }
    while (end < n && index[end] == c && flags[end] == fl) ++end;
    return end;
}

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
    const std::uint8_t planeFace = (z == 0 ? FaceMinZ : 0) | (z == a.K ? FaceMaxZ : 0);
    for (int y = y0; y <= y1; ++y) {
        const std::int32_t* index = a.coefIndex[z][y];
        const std::uint8_t* flags = a.flags[z][y];
        const std::ptrdiff_t row = (std::ptrdiff_t(z) * ny + y) * nx;
        const std::uint8_t rowFace =
            planeFace | (y == 0 ? FaceMinY : 0) | (y == a.J ? FaceMaxY : 0);
        for (int x = 0; x <= a.I;) {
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
                        HomogeneousRunAll<true>(a, f, c, row + x, end - x);
                    else
                        HomogeneousRunAll<false>(a, f, c, row + x, end - x);
                    x = end;
                    continue;
                }
                UpdateNodeOfKind<false>(a, c, fl, x, y, z, 0);
            } else {
                const std::uint8_t face =
                    rowFace | (x == 0 ? FaceMinX : 0) | (x == a.I ? FaceMaxX : 0);
                UpdateNodeOfKind<true>(a, c, fl, x, y, z, face);
            }
            ++x;
        }
    }
}
