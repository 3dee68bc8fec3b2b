// The X-ray projection of the object into the display image.
#include "model/DornoDoc.h"

#include "tools/AxisFrame.h"

int CDornoDoc::CreateXrayImage(int orientation, int start, int end, std::uint8_t low,
                               std::uint8_t high, int scale) {
    if (orientation < 1 || orientation > 3) return 1;
    if (!m_pObject) return 0;
    const AxisFrame f(m_pObject, m_nx, m_ny, m_nz, m_fResX, m_fResY, m_fResZ, orientation);
    if (start >= end) {
        start = 0;
        end = f.nA - 1;
    } else {
        if (start < 0) start = 0;
        if (end > f.nA - 1) end = f.nA - 1;
    }
    if (scale < 1) scale = 1;
    // The image has the layout of an object slice across the axis.
    m_pDisplayImage = ReallocDisplayImage(m_pDisplayImage, f.nU, f.nV);
    if (!m_pDisplayImage) return 0;
    m_fImageResX = f.resU;
    m_fImageResY = f.resV;
    m_bWaveSlice = 0;
    m_b3DRendering = 0;
    // Hits below a whole scale step carry over to the next pixel in scan order.
    int hits = 0;
    for (int v = 0; v < f.nV; ++v) {
        for (int u = 0; u < f.nU; ++u) {
            int pixel = 0;
            for (int a = start; a <= end; ++a) {
                const std::uint8_t g = f.At(u, v, a);
                if (g < low || g > high || ++hits < scale) continue;
                hits = 0;
                if (pixel < 255) ++pixel; // counts beyond a byte saturate
            }
            m_pDisplayImage[v][u] = static_cast<std::uint8_t>(pixel);
        }
    }
    return 1;
}
