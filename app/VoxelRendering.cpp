/*
 * Works on depth maps in which a larger value is nearer and minus infinity marks the background.
 * One group of functions enlarges, smooths, shades and measures a map; the other splits a triangle
 * at its middle corner and fills the two halves row by row, keeping the nearer depth at each
 * pixel. The infinities take part in the arithmetic, so the order of the background tests matters.
 * Maps are changed in place through row pointers, and nothing is kept between calls.
 */
#include "app/VoxelRendering.h"

#include <algorithm>
#include <cmath>

namespace app {

// A background neighbour makes the spread infinite, so a pixel on the object's outline gives
// kSpreadTooWide and never an infinite mean. A spread of exactly 10 still gives the mean.
float MeanOf9(const float z[9]) {
    if (IsBackground(z[4])) return kBackgroundDepth;
    float low = z[0], high = z[0], sum = 0.0f;
    for (int i = 0; i < 9; ++i) {
        low = std::min(low, z[i]);
        high = std::max(high, z[i]);
        sum += z[i];
    }
    if (high - low > kSmoothingSpread) return kSpreadTooWide;
    return sum / 9.0f;
}

float MedianOf9(const float z[9]) {
    float v[9];
    std::copy(z, z + 9, v);
    // Places the fifth smallest value at index 4 without sorting the rest. Up to four background
    // neighbours still leave a real depth there; with five or more the result is background.
    std::nth_element(v, v + 4, v + 9);
    return v[4];
}

// The centre must not be background: minus infinity less minus infinity is not a number. A
// background neighbour is harmless, as its squared difference is infinite and its quadrants yield
// 0.
float ShadingFactor(const float z[9]) {
    const float c = z[4];
    const float dU = z[1] - c, dL = z[3] - c, dR = z[5] - c, dD = z[7] - c;
    // Each term is the squared cosine for one pair of adjacent slopes, so a single root after the
    // maximum suffices. Slopes of 1 on all four sides give 1/3, hence about 0.577; one flat
    // quadrant is enough for 1.
    const float q =
        std::max(std::max(1.0f / (1.0f + dR * dR + dD * dD), 1.0f / (1.0f + dD * dD + dL * dL)),
                 std::max(1.0f / (1.0f + dU * dU + dR * dR), 1.0f / (1.0f + dL * dL + dU * dU)));
    return std::sqrt(q);
}

void EnlargeDepthMap(float** depth, int n, int w) {
    if (w <= 1) return;
    const float fw = static_cast<float>(w);
    // From the bottom-right corner up, so that every block is written after
    // the corners it reads and before anything reads the cells it covers.
    for (int j = n - 1; j >= 1; --j) {
        for (int i = n - 1; i >= 1; --i) {
            // The corners are copied because the block overwrites its own bottom-right corner when
            // j and i are 1.
            const float tl = depth[j - 1][i - 1], tr = depth[j - 1][i];
            const float bl = depth[j][i - 1], br = depth[j][i];
            // Without this test a zero weight times minus infinity would put a not-a-number value
            // on the block's edges.
            const bool empty =
                IsBackground(tl) || IsBackground(tr) || IsBackground(bl) || IsBackground(br);
            for (int k = 1; k <= w; ++k) {
                float* row = depth[(j - 1) * w + k] + (i - 1) * w;
                for (int l = 1; l <= w; ++l) {
                    if (empty) {
                        row[l] = kBackgroundDepth;
                        continue;
                    }
                    // The four weights add up to w * w, so dividing by w leaves the interpolated
                    // depth times w. With w = 2 and all corners at 3, each cell becomes 12 / 2 =
                    // 6.
                    row[l] =
                        (tl * static_cast<float>((w - k) * (w - l)) +
                         bl * static_cast<float>(k * (w - l)) + br * static_cast<float>(k * l) +
                         tr * static_cast<float>(l * (w - k))) /
                        fw;
                }
            }
        }
    }
}

int SmoothDepthMap(int width, int height, float** depth) {
    // A map this small has no pixel off the border, so leaving it unchanged counts as success.
    if (width < 3 || height < 3) return 1;
    std::unique_ptr<float[]> first(new (std::nothrow) float[static_cast<std::size_t>(width)]);
    std::unique_ptr<float[]> second(new (std::nothrow) float[static_cast<std::size_t>(width)]);
    if (!first || !second) return 0;
    float* above = first.get();
    float* below = second.get();
    // Row r is computed into `below` from the unsmoothed rows r-1..r+1;
    // row r-1, held in `above`, is written back only then.
    for (int r = 1; r < height - 1; ++r) {
        for (int c = 1; c < width - 1; ++c) {
            if (IsBackground(depth[r][c])) {
                below[c] = kBackgroundDepth;
                continue;
            }
            const float z[9] = {depth[r - 1][c - 1], depth[r - 1][c], depth[r - 1][c + 1],
                                depth[r][c - 1],     depth[r][c],     depth[r][c + 1],
                                depth[r + 1][c - 1], depth[r + 1][c], depth[r + 1][c + 1]};
            const float mean = MeanOf9(z);
            below[c] = mean == kSpreadTooWide ? MedianOf9(z) : mean;
        }
        // In the first pass `above` holds nothing yet. The copy leaves out the first and last
        // columns, which are never computed.
        if (r > 1) std::copy(above + 1, above + width - 1, depth[r - 1] + 1);
        std::swap(above, below);
    }
    // After the last swap `above` holds row height - 2, which no later pass would write back.
    std::copy(above + 1, above + width - 1, depth[height - 2] + 1);
    return 1;
}

bool DepthRange(int width, int height, float** depth, float& low, float& high) {
    bool any = false;
    // These starting values remain when the map is all background, so low and high are usable only
    // when the result is true.
    low = std::numeric_limits<float>::infinity();
    high = -std::numeric_limits<float>::infinity();
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const float d = depth[r][c];
            if (IsBackground(d)) continue;
            any = true;
            low = std::min(low, d);
            high = std::max(high, d);
        }
    return any;
}

namespace {

// The first pixel centre at or after an edge at t, with the projection's
// tolerance (a voxel at t lands on pixel trunc(t + 0.9999)): a corner that
// single-precision rounding puts a hair past a pixel centre still takes it.
int FirstCentre(float t) {
    // An edge at 5.00005 still gives 5, while one at 5.2 gives 6.
    return static_cast<int>(std::ceil(t - 0.0001f));
}

// The corners ordered by row, and the point of the long edge (first to
// last) on the middle corner's row.
struct SplitTriangle {
    ScreenVertex top, middle, bottom, across;
};

SplitTriangle Split(const ScreenVertex corners[3]) {
    ScreenVertex v[3] = {corners[0], corners[1], corners[2]};
    std::sort(v, v + 3, [](const ScreenVertex& a, const ScreenVertex& b) { return a.y < b.y; });
    SplitTriangle s{v[0], v[1], v[2], v[1]};
    const float span = v[2].y - v[0].y;
    // A triangle with all corners on one row has span 0; t = 0 avoids the division. With rows 0, 4
    // and 10, t is 0.4, and a long edge from x = 0 to x = 20 is cut at x = 8.
    const float t = span > 0.0f ? (v[1].y - v[0].y) / span : 0.0f;
    s.across.x = v[0].x + t * (v[2].x - v[0].x);
    s.across.depth = v[0].depth + t * (v[2].depth - v[0].depth);
    s.across.y = v[1].y;
    return s;
}

TriangleHalf HalfWithApex(const ScreenVertex& apex, const ScreenVertex& a, const ScreenVertex& b) {
    // The middle corner may lie on either side of the long edge; FillSpan needs the smaller x
    // first.
    return a.x <= b.x ? TriangleHalf{apex, a, b} : TriangleHalf{apex, b, a};
}

// Point of the edge from p to q on row y (p.y != q.y).
ScreenVertex OnRow(const ScreenVertex& p, const ScreenVertex& q, float y) {
    const float t = (y - p.y) / (q.y - p.y);
    return {p.x + t * (q.x - p.x), y, p.depth + t * (q.depth - p.depth)};
}

void FillSpan(const ScreenVertex& left, const ScreenVertex& right, float* row, int width) {
    const int first = std::max(0, FirstCentre(left.x));
    // The end column is excluded: edges at 2 and 5 fill columns 2, 3 and 4, and a neighbour
    // starting at 5 takes column 5.
    const int end = std::min(width, FirstCentre(right.x));
    const float span = right.x - left.x;
    for (int c = first; c < end; ++c) {
        const float t = span > 0.0f ? (static_cast<float>(c) - left.x) / span : 0.0f;
        const float d = left.depth + t * (right.depth - left.depth);
        // Any real depth beats minus infinity, so background pixels need no test of their own, and
        // the order in which triangles are drawn does not change the nearest depth.
        if (d > row[c]) row[c] = d;
    }
}

// Rows from..end-1 (clipped to the map) between the edges apex-left and
// apex-right.
void FillHalf(const TriangleHalf& h, float from, float end, float** depth, int width, int height) {
    const int first = std::max(0, FirstCentre(from));
    const int last = std::min(height, FirstCentre(end));
    for (int r = first; r < last; ++r) {
        const float y = static_cast<float>(r);
        FillSpan(OnRow(h.apex, h.left, y), OnRow(h.apex, h.right, y), depth[r], width);
    }
}

} // namespace

TriangleHalf SplitTriangleA(const ScreenVertex corners[3]) {
    const SplitTriangle s = Split(corners);
    return HalfWithApex(s.top, s.middle, s.across);
}

TriangleHalf SplitTriangleB(const ScreenVertex corners[3]) {
    const SplitTriangle s = Split(corners);
    return HalfWithApex(s.bottom, s.middle, s.across);
}

void FillTriangleA(const TriangleHalf& half, float** depth, int width, int height) {
    // A half without height is skipped here, which also keeps OnRow from dividing by zero.
    if (half.left.y <= half.apex.y) return;
    FillHalf(half, half.apex.y, half.left.y, depth, width, height);
}

void FillTriangleB(const TriangleHalf& half, float** depth, int width, int height) {
    if (half.apex.y <= half.left.y) return;
    FillHalf(half, half.left.y, half.apex.y, depth, width, height);
}

void DrawDepthTriangle(const ScreenVertex corners[3], float** depth, int width, int height) {
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (int i = 0; i < 3; ++i) {
        const ScreenVertex& v = corners[i];
        // Written as a negated range test so that a coordinate that is not a number is refused
        // too. One corner outside drops the whole triangle; it is not clipped.
        if (!(v.x >= 0.0f && v.x < static_cast<float>(width) && v.y >= 0.0f &&
              v.y < static_cast<float>(height)))
            return;
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    if (right - left < 0.25f || bottom - top < 0.25f) return;
    // The halves meet without overlap: corners on rows 2, 5 and 9 give rows 2 to 4 to the first
    // and 5 to 8 to the second.
    FillTriangleA(SplitTriangleA(corners), depth, width, height);
    FillTriangleB(SplitTriangleB(corners), depth, width, height);
}

} // namespace app
