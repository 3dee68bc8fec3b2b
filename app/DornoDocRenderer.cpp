// The shaded 3-D rendering of the voxel object into the display image: a
// parallel projection with a depth buffer, an optional enlargement by the
// step, smoothing, shading from slope and depth, and an optional crop box
// drawn as a shaded solid.
#include "app/VoxelRendering.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

using namespace app;

namespace {

// The factor exceeds the square root of 3, about 1.732, which is the ratio of a cube's diagonal to
// its edge, so the object fits the square image however it is turned. An object 100 voxels long
// gives 180 pixels, and its longest diagonal is about 173.
constexpr double kImageSizeFactor = 1.8;
constexpr float kMetresPerInch = 0.0254f;

// The view matrix Rz(psi) Rx(theta) Rz(phi), rows 0 to 2: depth, column, row.
struct ViewMatrix {
    float m[9];
    ViewMatrix(float phi, float psi, float theta) {
        CRotate rotate;
        // The order changes here: the constructor takes phi first, SetAngles takes theta first.
        // All three are plain floats, so a swap would compile and only turn the picture wrongly.
        rotate.SetAngles(theta, psi, phi);
        rotate.BuildMatrix(1.0f);
        std::copy(rotate.m_fMatrix, rotate.m_fMatrix + 9, m);
    }
};

// Pixel index of a projected coordinate: up(t) = trunc(t + 0.9999) for
// t > 0, trunc(t) otherwise.
int Up(float t) {
    // 2.3 gives 3, 2.0 stays 2 and -1.5 gives -1. Adding 0.9999 instead of 1 keeps whole numbers
    // where they are.
    return t > 0.0f ? static_cast<int>(t + 0.9999f) : static_cast<int>(t);
}

// A view straight along a turn of a multiple of 90 degrees leaves gaps
// between the projected voxels; the four neighbours then take the voxel too.
bool NeedsSplat(float phi, float psi, float theta) {
    // One such angle is enough, and 0 counts as well because its sine is 0, so an unturned view is
    // splatted too.
    for (float a : {phi, psi, theta})
        if (std::fabs(std::cos(a)) <= 0.01f || std::fabs(std::sin(a)) <= 0.01f) return true;
    return false;
}

std::uint8_t LowByte(float value) {
    return static_cast<std::uint8_t>(static_cast<int>(value) & 0xFF);
}

// Copies the 3 x 3 cells round (r, c) row by row, with the centre in z[4]. It does no bounds
// check, so callers must stay one pixel off each edge.
void Neighbourhood(float** map, int r, int c, float z[9]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) z[3 * i + j] = map[r - 1 + i][c - 1 + j];
}

void WhiteBorder(int width, int height, std::uint8_t** image) {
    for (int c = 0; c < width; ++c) image[0][c] = image[height - 1][c] = 255;
    for (int r = 0; r < height; ++r) image[r][0] = image[r][width - 1] = 255;
}

} // namespace

// The range is inclusive and a negative upper limit means no limit: with size 100 and a stored
// pair 0, -1 it yields 0 to 99. A lower limit beyond the size leaves low above high, and the loops
// over it then do nothing.
void CDornoDoc::RenderedCropRange(int axis, int size, int& low, int& high) const {
    low = std::max(m_nCropMin[axis], 0);
    high = m_nCropMax[axis] < 0 ? size - 1 : std::min(m_nCropMax[axis], size - 1);
}

// Returns 1 after the views are updated, or 0 with the reason in m_strMessage. The angles arrive
// as theta, phi, psi, but the helpers below take phi, psi, theta.
int CDornoDoc::RenderView3D(float theta, float phi, float psi, int object, int box, int step) {
    if (!m_pObject) {
        m_strMessage = "There is no 3D object to render.";
        return 0;
    }
    if (step < 1 || step > 10) {
        m_strMessage = "The resolution of the 3D rendering must lie within 1 to 10.";
        return 0;
    }
    // With object set the voxels themselves are drawn, otherwise the grid nodes, of which there is
    // one more than cells along each axis.
    const std::int64_t size[3] = {object ? m_nx : std::int64_t(m_nI) + 1,
                                  object ? m_ny : std::int64_t(m_nJ) + 1,
                                  object ? m_nz : std::int64_t(m_nK) + 1};
    const std::int64_t largest = std::max({size[0], size[1], size[2]});
    // n is the side of the projection and N the side after enlargement: a largest size of 100 with
    // step 3 gives 180 and 540. Both are 64-bit so that the check against INT_MAX below sees the
    // true value before it is narrowed to int.
    const std::int64_t n =
        static_cast<std::int64_t>(static_cast<double>(largest) * kImageSizeFactor);
    const std::int64_t N = n * step;

    // The depth maps, the gray map and the image; refused before anything
    // is allocated when they cannot fit, so the picture shown stays.
    const double bytes = static_cast<double>(N) * static_cast<double>(N) *
                             (box ? 2.0 * sizeof(float) + 1.0 : sizeof(float) + 1.0) +
                         static_cast<double>(n) * static_cast<double>(n);
    const platform::MemoryStatus memory = GetMemoryStatus();
    const double available =
        static_cast<double>(std::min(memory.availPhysical, memory.availVirtual));
    char text[256];
    if (n < 1 || N > INT_MAX || bytes >= available) {
        std::snprintf(text, sizeof text,
                      "Not enough memory for a 3D rendering of %lld x %lld pixels (%.0f MB). "
                      "Please choose a smaller resolution.",
                      static_cast<long long>(N), static_cast<long long>(N), bytes / 1048576.0);
        m_strMessage = text;
        return 0;
    }
    const int sx = static_cast<int>(size[0]), sy = static_cast<int>(size[1]),
              sz = static_cast<int>(size[2]);
    const int width = static_cast<int>(N);
    const int projected = static_cast<int>(n);
    RowMap<float> depth, boxDepth;
    RowMap<std::uint8_t> gray;
    // The depth maps have the enlarged size, the gray map only the projected one, which is why the
    // shading divides its indices by the step. The background depth has to lie below any voxel's
    // depth, since the projection keeps the larger value.
    if (!depth.Allocate(width, width, kBackgroundDepth) ||
        !gray.Allocate(projected, projected, 255) ||
        (box && !boxDepth.Allocate(width, width, kBackgroundDepth))) {
        std::snprintf(text, sizeof text,
                      "Unable to allocate memory for a 3D rendering of %d x %d pixels. Please "
                      "choose a smaller resolution.",
                      width, width);
        m_strMessage = text;
        return 0;
    }
    // Replaced only once all maps exist, so a failed allocation above leaves the current image
    // untouched.
    m_pDisplayImage = ReallocDisplayImage(m_pDisplayImage, width, width);
    if (!m_pDisplayImage) {
        m_strMessage = "Unable to allocate memory for the display image.";
        return 0;
    }
    // From here on CDornoView::OnMouseMove clears its texts instead of naming voxels, because a
    // pixel no longer stands for a place in a slice.
    m_b3DRendering = 1;

    {
        platform::WaitCursor wait;
        // Fills only the first n rows and columns of the larger depth map. EnlargeDepthMap must
        // follow before shading, to bring that part to the full size in place; the crop box needs
        // no such step because its sizes are already multiplied by step.
        ProjectVoxels(sx, sy, sz, projected, projected, phi, psi, theta, depth.Rows(), gray.Rows(),
                      object);
        if (box)
            DrawCropBox(step * sx, step * sy, step * sz, step, width, width, phi, psi, theta,
                        boxDepth.Rows(), object);
        EnlargeDepthMap(depth.Rows(), projected, step);
        if (box)
            ShadeDepthMapWithBox(width, width, boxDepth.Rows(), depth.Rows(), gray.Rows(), step,
                                 m_pDisplayImage);
        else
            ShadeDepthMap(width, width, depth.Rows(), gray.Rows(), step, m_pDisplayImage);
    }
    UpdateDib();
    m_nDibHeight = m_nImageRows;
    m_nDibWidth = m_nImageCols;
    UpdateAllViews(nullptr, 0);
    return 1;
}

// Visits the voxels or nodes inside the crop, drops those outside the gray window and keeps, for
// each pixel, the largest depth together with the gray value that belongs to it.
int CDornoDoc::ProjectVoxels(int sx, int sy, int sz, int width, int height, float phi, float psi,
                             float theta, float** depth, std::uint8_t** gray, int object) {
    const ViewMatrix view(phi, psi, theta);
    const float* m = view.m;
    const int cx = sx / 2, cy = sy / 2, cz = sz / 2;
    // One centre serves columns and rows alike, which relies on the caller passing a square image.
    const float ic = static_cast<float>(width / 2);
    float s = 1.0f;
    // A cell of 0.001 m at a resolution of 254 per inch gives s = 0.001 * 254 / 0.0254 = 10 voxels
    // per cell.
    if (!object) {
        // Voxels per grid cell: node i samples voxel trunc(i s + 0.5).
        s = m_hx * m_fResX / kMetresPerInch;
        // Written as a negated comparison so that NaN is caught as well; the fallback takes one
        // voxel per node.
        if (!(s > 0.0f) || !std::isfinite(s)) s = 1.0f;
    }
    auto voxelOf = [s](int i, int count) {
        const float v = static_cast<float>(i) * s + 0.5f;
        // The limit is applied before the cast, so nodes past the end read the last voxel. With s
        // = 2.5 and 100 voxels, node 3 gives 8, while node 40 gives 100.5 and is held at 99.
        return v >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(v);
    };
    const bool splat = NeedsSplat(phi, psi, theta);
    auto take = [&](int r, int c, float d, std::uint8_t g) {
        if (r < 0 || r >= height || c < 0 || c >= width) return;
        // The comparison is strict, so at equal depth the voxel visited first stays.
        if (depth[r][c] < d) {
            depth[r][c] = d;
            gray[r][c] = g;
        }
    };

    int x0, x1, y0, y1, z0, z1;
    RenderedCropRange(0, sx, x0, x1);
    RenderedCropRange(1, sy, y0, y1);
    RenderedCropRange(2, sz, z0, z1);
    for (int z = z0; z <= z1; ++z) {
        const int vz = voxelOf(z, m_nz);
        const float pz = static_cast<float>(z - cz);
        // The z and y shares of the three coordinates are computed outside the inner loop, which
        // leaves one product per coordinate for each x.
        const float z0d = m[2] * pz, z0c = m[5] * pz, z0r = m[8] * pz;
        for (int y = y0; y <= y1; ++y) {
            const int vy = voxelOf(y, m_ny);
            const float py = static_cast<float>(y - cy);
            const float yd = m[1] * py + z0d, yc = m[4] * py + z0c, yr = m[7] * py + z0r;
            const std::uint8_t* line = m_pObject[vz][vy];
            for (int x = x0; x <= x1; ++x) {
                const std::uint8_t g = line[voxelOf(x, m_nx)];
                if (g < m_nGrayLow || g > m_nGrayHigh) continue;
                const float px = static_cast<float>(x - cx);
                const float d = m[0] * px + yd;
                const int c = Up(m[3] * px + yc + ic);
                const int r = Up(m[6] * px + yr + ic);
                take(r, c, d, g);
                if (splat) {
                    take(r + 1, c, d, g);
                    take(r - 1, c, d, g);
                    take(r, c + 1, d, g);
                    take(r, c - 1, d, g);
                }
            }
        }
    }
    return 1;
}

// The sizes passed in are already multiplied by step; they are divided again because the crop
// limits count voxels or nodes.
void CDornoDoc::DrawCropBox(int sx, int sy, int sz, int step, int width, int height, float phi,
                            float psi, float theta, float** box, int object) {
    const ViewMatrix view(phi, psi, theta);
    const float* m = view.m;
    // The crop in enlarged pixels, one pixel beyond the enlarged voxels.
    const int sizes[3] = {sx / step, sy / step, sz / step};
    const int centre[3] = {sx / 2, sy / 2, sz / 2};
    float low[3], high[3];
    for (int a = 0; a < 3; ++a) {
        int first, last;
        RenderedCropRange(a, sizes[a], first, last);
        // With step 3, size 100 and a crop of 10 to 20, the centre is 150 and the limits become 30
        // - 1 - 150 = -121 and 60 + 1 - 150 = -89.
        low[a] = static_cast<float>(first * step - 1 - centre[a]);
        high[a] = static_cast<float>(last * step + 1 - centre[a]);
    }
    // Corner k has bit 0 for x, bit 1 for y, bit 2 for z set at the high end.
    ScreenVertex corner[8];
    for (int k = 0; k < 8; ++k) {
        const float p[3] = {(k & 1) ? high[0] : low[0], (k & 2) ? high[1] : low[1],
                            (k & 4) ? high[2] : low[2]};
        corner[k].depth = m[0] * p[0] + m[1] * p[1] + m[2] * p[2];
        corner[k].x = m[3] * p[0] + m[4] * p[1] + m[5] * p[2] + static_cast<float>(width / 2);
        corner[k].y = m[6] * p[0] + m[7] * p[1] + m[8] * p[2] + static_cast<float>(height / 2);
    }
    // Each face lists its corners in order round the edge, neighbours differing in one bit, so the
    // diagonal from the first to the third corner splits it into two triangles. Face 0, 2, 6, 4
    // has bit 0 clear throughout: the low x side.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& face : kFaces) {
        const ScreenVertex first[3] = {corner[face[0]], corner[face[1]], corner[face[2]]};
        const ScreenVertex second[3] = {corner[face[0]], corner[face[2]], corner[face[3]]};
        DrawDepthTriangle(first, box, width, height);
        DrawDepthTriangle(second, box, width, height);
    }
}

void CDornoDoc::ShadeDepthMap(int width, int height, float** depth, std::uint8_t** gray,
                              int grayStep, std::uint8_t** image) {
    SmoothDepthMap(width, height, depth);
    float low = 0.0f, high = 0.0f;
    DepthRange(width, height, depth, low, high);
    // The added 1 avoids a division by zero when the whole surface lies at one depth. Depths from
    // 10 to 41 give f = 2, so the largest depth contributes 62.
    const float f = 64.0f / (high - low + 1.0f);
    for (int r = 1; r < height - 1; ++r)
        for (int c = 1; c < width - 1; ++c) {
            const float d = depth[r][c];
            if (IsBackground(d)) {
                image[r][c] = 255;
                continue;
            }
            float z[9];
            Neighbourhood(depth, r, c, z);
            const float e = f * (d - low);
            const float shade = ShadingFactor(z);
            const float g = gray[r / grayStep][c / grayStep];
            // With e = 62, a shading factor of 0.5 and gray 100 this is 0.8 * (62 + 94.5) + 20 =
            // 145.2, stored as 145. A factor of 1 keeps the sum below 255, as e stays below 64.
            image[r][c] = LowByte(0.8f * (e + shade * (e + 127.0f)) + 0.2f * g);
        }
    WhiteBorder(width, height, image);
}

// Works in two passes that must keep their order: the box is shaded into the image first, then the
// object is blended over what the first pass wrote. Only the object's depth map is smoothed.
void CDornoDoc::ShadeDepthMapWithBox(int width, int height, float** box, float** depth,
                                     std::uint8_t** gray, int grayStep, std::uint8_t** image) {
    SmoothDepthMap(width, height, depth);
    float boxLow = 0.0f, boxHigh = 0.0f, low = 0.0f, high = 0.0f;
    DepthRange(width, height, box, boxLow, boxHigh);
    DepthRange(width, height, depth, low, high);
    const float fBox = 64.0f / (boxHigh - boxLow + 1.0f);
    const float f = 64.0f / (high - low + 1.0f);
    float z[9];
    for (int r = 1; r < height - 1; ++r)
        for (int c = 1; c < width - 1; ++c) {
            const float b = box[r][c];
            if (IsBackground(b)) {
                image[r][c] = 255;
                continue;
            }
            Neighbourhood(box, r, c, z);
            const float e = fBox * (b - boxLow);
            const float g = gray[r / grayStep][c / grayStep];
            // The added 64, against 127 for the object, keeps the box darker: at a factor of 1 the
            // shading term stays below 192. Where no voxel was projected, g is still the 255 from
            // the allocation.
            image[r][c] = LowByte(0.8f * (e + ShadingFactor(z) * (e + 64.0f)) + 0.2f * g);
        }
    for (int r = 1; r < height - 1; ++r)
        for (int c = 1; c < width - 1; ++c) {
            const float d = depth[r][c];
            if (IsBackground(d)) continue;
            Neighbourhood(depth, r, c, z);
            const float e = f * (d - low);
            const std::uint8_t s = LowByte(e + ShadingFactor(z) * (e + 127.0f));
            // The two depths are not compared, so the object shows through the box wherever it has
            // a pixel. An object value of 200 over a box value of 100 gives 150 + 25 = 175.
            image[r][c] =
                IsBackground(box[r][c])
                    ? s
                    : static_cast<std::uint8_t>(static_cast<int>(0.75f * s + 0.25f * image[r][c]));
        }
    WhiteBorder(width, height, image);
}
