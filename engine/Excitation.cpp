/*
 * Stateless arithmetic for timing and placing an excitation, with every input passed in by the
 * caller. For a traction, the stiffnesses of the eight cells around a node go through
 * StiffnessSums first, because TractionOffset and TractionFactor both divide by the sum along
 * their axis, which must not be zero. Delays and point-source positions share TruncateToInt64 for
 * their rounding.
 */
#include "engine/Excitation.h"

#include <climits>
#include <cmath>

std::int64_t TruncateToInt64(float v) {
    // NaN fails both range tests below and would reach the cast, which is undefined for values
    // that do not fit.
    if (std::isnan(v)) return 0;
    // 2^63 is exact in float; anything at or beyond it saturates.
    if (v >= 9.2233720368547758e18f) return INT64_MAX;
    if (v <= -9.2233720368547758e18f) return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

std::int64_t DelayInSteps(float delay, float dt) {
    // A ratio of 2.6 becomes 3.1 and gives 3. With dt zero a positive delay is infinite and
    // saturates; only 0 / 0 is NaN.
    return TruncateToInt64(delay / dt + 0.5f);
}

int DelayedStep(std::int64_t step, std::int64_t delaySteps) {
    // Saturate the delay first so that the difference cannot overflow.
    const std::int64_t limit = std::int64_t(1) << 40;
    // 2^40 is far outside int, so for a step within int range the cut never changes the result:
    // step 100 with a delay of INT64_MAX still returns INT_MIN.
    if (delaySteps > limit) delaySteps = limit;
    if (delaySteps < -limit) delaySteps = -limit;
    const std::int64_t n = step - delaySteps;
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

bool IsReleased(int orientation, int longitudinal, int shear, float t, float limitL, float limitS) {
    if (orientation >= 1 && orientation <= 3)
        return (longitudinal != 1 || t > limitL) && (shear != 1 || t > limitS);
    if (orientation == 0) {
        // Both limits count even if one mode is off: with only longitudinal on, limits 2 and 5
        // hold the item at t = 3, where orientation 1 would release it.
        if (longitudinal == 1 || shear == 1) return t > limitL && t > limitS;
        return true;
    }
    return false;
}

int StrictDominantAxis(const float v[3]) {
    const float x = std::fabs(v[0]), y = std::fabs(v[1]), z = std::fabs(v[2]);
    // Strict comparison leaves ties without an axis: (3, 1, 1) gives 0, but (2, 1, 1) and a zero
    // vector give -1.
    if (x > y + z) return 0;
    if (y > x + z) return 1;
    if (z > x + y) return 2;
    return -1;
}

CellStiffness IsotropicCellStiffness(float lambda, float mu) {
    CellStiffness s;
    const float diagonal = (lambda + 2.0f * mu) * 1e-12f;
    const float off = lambda * 1e-12f;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) s.c[a][b] = a == b ? diagonal : off;
    return s;
}

CellStiffness OrthotropicCellStiffness(const float stiffness[6]) {
    // C11, C12, C13, C22, C23, C33
    CellStiffness s;
    s.c[0][0] = stiffness[0] * 1e-12f;
    // Mirrored because TractionOffset reads c[a][b] with either axis first.
    s.c[0][1] = s.c[1][0] = stiffness[1] * 1e-12f;
    s.c[0][2] = s.c[2][0] = stiffness[2] * 1e-12f;
    s.c[1][1] = stiffness[3] * 1e-12f;
    s.c[1][2] = s.c[2][1] = stiffness[4] * 1e-12f;
    s.c[2][2] = stiffness[5] * 1e-12f;
    return s;
}

int CellSide(int p, int axis) {
    static const int kSide[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                    {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    return kSide[p][axis];
}

void StiffnessSums(const CellStiffness cells[8], float sums[3]) {
    for (int a = 0; a < 3; ++a) {
        sums[a] = 0.0f;
        for (int p = 0; p < 8; ++p) sums[a] += cells[p].c[a][a];
    }
}

float TractionOffset(const CellStiffness cells[8], const float sums[3], int a,
                     const TractionNode& v, const float h[3]) {
    float plus = 0.0f, minus = 0.0f;
    for (int p = 0; p < 8; ++p) {
        // In a uniform medium each side carries half of sums[a], so the offset is the mean of the
        // two neighbours: 3 and 1 give 2.
        if (CellSide(p, a) > 0)
            plus += cells[p].c[a][a] * v.plus[a];
        else
            minus += cells[p].c[a][a] * v.minus[a];
    }
    float cross = 0.0f;
    for (int b = 0; b < 3; ++b) {
        if (b == a) continue;
        const float ratio = h[a] / h[b];
        for (int s = 1; s >= -1; s -= 2) {
            float ahead = 0.0f, behind = 0.0f;
            for (int p = 0; p < 8; ++p) {
                if (CellSide(p, b) != s) continue;
                if (CellSide(p, a) > 0)
                    ahead += cells[p].c[a][b];
                else
                    behind += cells[p].c[a][b];
            }
            const float neighbour = s > 0 ? v.plus[b] : v.minus[b];
            // Multiplying by s turns both sides into differences in the +b direction. The term
            // vanishes where the cells ahead and behind have equal coupling stiffness.
            cross += (ahead - behind) * static_cast<float>(s) * (neighbour - v.own[b]) * ratio;
        }
    }
    return (plus + minus + cross) / sums[a];
}

float TractionFactor(const float sums[3], int a, float na, const float h[3],
                     const bool onGridEdge[3]) {
    float factor = 4.0f * h[a] * na / sums[a];
    // An edge along both other axes leaves a quarter; an edge along a itself changes nothing.
    for (int b = 0; b < 3; ++b)
        if (b != a && onGridEdge[b]) factor *= 0.5f;
    return factor;
}

PointSourceGeometry MakePointSourceGeometry(const float centre[3], float radius, const float h[3]) {
    PointSourceGeometry g;
    for (int k = 0; k < 3; ++k) g.c[k] = TruncateToInt64(centre[k] / h[k] + 0.5f);
    // Radius and m count spacings of axis 0, while the centre uses each axis's own: radius 1 with
    // h[0] = 0.5 gives rPrime 3 and m 3.
    g.rPrime = radius / h[0] + 1.0f;
    g.m = TruncateToInt64(g.rPrime + 0.5f);
    return g;
}
