// The simulated bone mineral density: bone volume, the bone area projected
// onto the plane across one axis and the bone thickness over that area.
#include "model/DornoDoc.h"

#include "platform/Ui.h"
#include "tools/AxisFrame.h"

#include <cmath>

// Walks the columns along the chosen axis and counts voxels with low <= g <= high. Columns without
// bone are skipped, so they lower neither the area nor the mean. A refused call returns 0 and
// leaves the outputs untouched; an object without matching voxels returns 1 with four zeros.
int CDornoDoc::MeasureSimBmd(int direction, std::uint8_t low, std::uint8_t high, float& boneVolume,
                             float& area, float& thicknessMean, float& thicknessSd) {
    if (!m_pObject) {
        m_strMessage = "There is no 3D object.";
        return 0;
    }
    if (direction < 1 || direction > 3) {
        m_strMessage = "The block must in x, y or z direction.";
        return 0;
    }
    platform::WaitCursor wait;
    const AxisFrame f(m_pObject, m_nx, m_ny, m_nz, m_fResX, m_fResY, m_fResZ, direction);
    long long positions = 0, bone = 0;
    double sumC2 = 0;
    for (int v = 0; v < f.nV; ++v) {
        for (int u = 0; u < f.nU; ++u) {
            int c = 0;
            for (int a = 0; a < f.nA; ++a) {
                const std::uint8_t g = f.At(u, v, a);
                c += g >= low && g <= high;
            }
            if (c == 0) continue;
            ++positions;
            bone += c;
            sumC2 += double(c) * c;
        }
    }
    boneVolume = area = thicknessMean = thicknessSd = 0.0f;
    if (positions == 0) return 1;
    const double inch = 0.0254;
    // Resolutions count voxels per inch, so this is the voxel edge along the axis in metres.
    const double edge = inch / f.resA;
    const double n = static_cast<double>(positions);
    const double mean = static_cast<double>(bone) / n;
    // Mean of squares minus squared mean: columns of 2 and 4 voxels give 10 - 9 = 1. Rounding can
    // leave a tiny negative value, which the square root below must not see.
    const double variance = sumC2 / n - mean * mean;
    boneVolume = static_cast<float>(bone * (inch / m_fResX) * (inch / m_fResY) * (inch / m_fResZ));
    area = static_cast<float>(n * inch * inch / (double(f.resU) * f.resV));
    thicknessMean = static_cast<float>(mean * edge);
    thicknessSd = static_cast<float>((variance > 0 ? std::sqrt(variance) : 0.0) * edge);
    return 1;
}
