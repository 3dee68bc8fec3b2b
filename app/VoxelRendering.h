// The pieces of the shaded 3-D rendering that need no document: depth maps
// with their background, the enlargement, smoothing and shading of a depth
// map's 3 x 3 neighbourhoods, and the scan conversion of the crop box's
// triangles. CDornoDoc::RenderView3D (app/DornoDocRenderer.cpp) puts them
// together.
//
// A depth map holds, per pixel, the depth of the nearest surface (larger is
// nearer the viewer) or the background, which is minus infinity: no depth of
// a real surface can meet it, however large the object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace app {

constexpr float kBackgroundDepth = -std::numeric_limits<float>::infinity();
// What MeanOf9 gives when the depths of a neighbourhood spread too far for a
// mean (more than kSmoothingSpread); the smoothing then takes the median.
constexpr float kSpreadTooWide = std::numeric_limits<float>::infinity();
constexpr float kSmoothingSpread = 10.0f;

inline bool IsBackground(float depth) {
    return depth == kBackgroundDepth;
}

// A width x height map of T reached through a table of row pointers, so
// that a function can be given its top-left part. Allocation does not
// throw: Allocate returns false when memory is short.
template <class T> class RowMap {
public:
    bool Allocate(int width, int height, T fill) {
        const std::size_t cells =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        m_cells.reset(new (std::nothrow) T[cells]);
        m_rows.reset(new (std::nothrow) T*[static_cast<std::size_t>(height)]);
        if (!m_cells || !m_rows) {
            m_cells.reset();
            m_rows.reset();
            return false;
        }
        for (std::size_t i = 0; i < cells; ++i) m_cells[i] = fill;
        for (int r = 0; r < height; ++r)
            m_rows[r] = m_cells.get() + static_cast<std::size_t>(r) * width;
        m_width = width;
        m_height = height;
        return true;
    }
    T** Rows() const { return m_rows.get(); }
    T* operator[](int row) const { return m_rows[row]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    std::unique_ptr<T[]> m_cells;
    std::unique_ptr<T*[]> m_rows;
    int m_width = 0;
    int m_height = 0;
};

// ---- 3 x 3 neighbourhoods: nine depths row by row, the centre fifth ------

// The background when the centre is background; kSpreadTooWide when the
// largest and smallest depth differ by more than kSmoothingSpread; else the
// mean of the nine.
float MeanOf9(const float z[9]);
// The fifth largest of the nine.
float MedianOf9(const float z[9]);
// The cosine between the viewing direction and the normal of the flattest
// of the four quadrant surfaces around the centre (1 on a face seen
// straight on, towards 0 on one seen edge-on or beside the background).
float ShadingFactor(const float z[9]);

// ---- Depth-map passes --------------------------------------------------

// Enlarges the top-left n x n part of a map of at least n w x n w pixels by
// w in place: cell (j, i) between the projected pixels (j-1, i-1) and
// (j, i) becomes a w x w block interpolated from its four corners and
// multiplied by w (so that slopes stay those of the projection), or the
// background when a corner is background. Row 0 and column 0 keep their
// values; w = 1 changes nothing.
void EnlargeDepthMap(float** depth, int n, int w);
// Every pixel off the border becomes the mean of its 3 x 3 neighbourhood in
// the unsmoothed map, or its median where the mean is kSpreadTooWide, or
// the background where its centre is background. 0 when the two row
// buffers cannot be had (the map is then unchanged), else 1.
int SmoothDepthMap(int width, int height, float** depth);
// The smallest and largest depths that are not background; false when
// every pixel is background.
bool DepthRange(int width, int height, float** depth, float& low, float& high);

// ---- Scan conversion of triangles into a depth map -----------------------

// A triangle corner on the map: column x, row y, depth (pixel centres lie
// at whole numbers).
struct ScreenVertex {
    float x = 0.0f, y = 0.0f, depth = 0.0f;
};

// One half of a triangle split at its middle vertex: the apex and the two
// ends of the horizontal edge (left.y == right.y, left.x <= right.x).
struct TriangleHalf {
    ScreenVertex apex, left, right;
};

// Order the corners by row and split the triangle along the row of its
// middle corner: A gives the half above that row (apex on top), B the half
// below it (apex at the bottom).
TriangleHalf SplitTriangleA(const ScreenVertex corners[3]);
TriangleHalf SplitTriangleB(const ScreenVertex corners[3]);
// Fill a half row by row with the depth of its plane, where that is nearer
// than what a pixel holds. A pixel belongs to the triangle when its centre
// lies inside, or on a top or left edge (a top-left rule: two triangles
// that share an edge never both take its pixels); edges count as 0.0001
// pixel further up and left, the projection's tolerance, so that rounding
// noise of the corners does not move a face by a pixel. A fills the rows from its
// apex down to, not including, its edge's row; B from its edge's row down
// to, not including, its apex's row.
void FillTriangleA(const TriangleHalf& half, float** depth, int width, int height);
void FillTriangleB(const TriangleHalf& half, float** depth, int width, int height);
// Both halves of a triangle; nothing when it is less than a quarter pixel
// across horizontally or vertically, or when a corner lies outside the map.
void DrawDepthTriangle(const ScreenVertex corners[3], float** depth, int width, int height);

} // namespace app
