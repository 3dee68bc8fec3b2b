// Front and back delays of a source: how long before and after its centre
// element the elements of an array fire under its delay law. The source
// dialog shows them and the pre-run check compares them with the source's
// pre-zero and post-zero times.
#include "engine/EffectiveMaterial.h"
#include "model/DornoDoc.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The format must take an int and then a string, in that order. Text beyond 511 characters is cut
// off.
std::string Format(const char* format, int value, const std::string& text) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, value, text.c_str());
    return buf;
}

// int(v) limited to lo .. hi; NaN gives lo.
int ClampedIndex(float v, int lo, int hi) {
    // The negated test is what catches NaN, as every comparison with NaN is false. Both bounds are
    // tested before the cast, because converting a float outside int's range is undefined.
    if (!(v >= static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}

// Voxel index range along one axis of a disc of radius r whose normal has
// the component n along the axis.
void AxisRange(float centre, float r, float n, float edge, int count, int& low, int& high) {
    // Rounding can leave a unit normal's component slightly above 1, so a negative value counts as
    // 0 before the square root. With n = 1 the disc has no extent along the axis, with n = 0 it
    // has the full r.
    const float across = 1.0f - n * n;
    const float half = r * std::sqrt(across > 0.0f ? across : 0.0f);
    // Adding 0.5 before truncation rounds to the nearest index: centre 10, half 2 and edge 1 give
    // 8 and 12. Both ends are inclusive, and high may equal count.
    low = ClampedIndex((centre - half) / edge + 0.5f, 0, count);
    high = ClampedIndex((centre + half) / edge + 0.5f, 0, count);
}

} // namespace

// Returns 1 with both delays in seconds, or 0 with the reason in m_strMessage and front and back
// untouched. An array source also gets its m_fTimeStep set.
int CDornoDoc::ComputeArrayTimeDelay(CSource& source, float& front, float& back, int keepMessage) {
    if (!(source.m_fRadius > 0.0f)) {
        char buf[512];
        std::snprintf(buf, sizeof buf, "The size of Source '%s' is too small.",
                      source.m_strName.c_str());
        m_strMessage = buf;
        return 0;
    }
    const float ex = 0.0254f / m_fResX;
    const float ey = 0.0254f / m_fResY;
    const float ez = 0.0254f / m_fResZ;

    // Without an array the step counts below stay 0, so both delays are 0 whatever tau is.
    float tau = 1e-10f;
    if (source.m_nArray == 1) {
        int found = -1;
        // The first material with the region's gray level wins if several share it.
        for (int i = 0; i < m_Materials.Count(); ++i)
            if (m_Materials[i].m_nGrayLevel == source.m_nRegionGray) {
                found = i;
                break;
            }
        if (found < 0) {
            m_strMessage = Format("No material is defined for gray level %d in source '%s'.",
                                  source.m_nRegionGray, source.m_strName);
            return 0;
        }
        const CMaterialProperty& m = m_Materials[found];
        source.ComputeWaveSpeeds(m.m_fLambda, m.m_fMu, m.m_fPhi, m.m_fEta, m.m_fDensity,
                                 m.m_nDamping, m.m_nOrthotropic, m.m_fStiffness, 0.0f);
        // A mode whose speed is 0 or undefined has no delay law; the delay
        // functions would report an internal error for every element.
        const char* mode = nullptr;
        // Only modes switched on are checked, and a bad longitudinal speed is reported before a
        // bad shear speed.
        if (source.m_nLMode != 0 && !(std::isfinite(source.m_fLSpeed) && source.m_fLSpeed > 0))
            mode = "longitudinal";
        else if (source.m_nSMode != 0 && !(std::isfinite(source.m_fSSpeed) && source.m_fSSpeed > 0))
            mode = "shear";
        if (mode) {
            char buf[768];
            std::snprintf(buf, sizeof buf,
                          "Error: The %s wave speed of the material for gray level %d is %g(m/s): "
                          "the array time delay of source '%s' can't be defined.",
                          mode, source.m_nRegionGray,
                          static_cast<double>(mode[0] == 'l' ? source.m_fLSpeed : source.m_fSSpeed),
                          source.m_strName.c_str());
            m_strMessage = buf;
            return 0;
        }
        const float vL = source.m_fLSpeed;
        const float vS = source.m_fSSpeed;
        const float tenth = 0.1f * ex;
        // With ex = 1e-4 m, vL = 4000 and vS = 3000 m/s, tau is 1e-5 / 5000 = 2e-9 s.
        tau = tenth / std::sqrt(vL * vL + vS * vS);
        // This also covers modes that are switched off: two zero speeds make tau infinite, and a
        // NaN speed makes it NaN.
        if (!(std::isfinite(tau) && tau > 0.0f)) {
            char buf[768];
            std::snprintf(buf, sizeof buf,
                          "Error: The time step for the array delays of source '%s' can't be "
                          "computed. Please check the object's resolution and the material for "
                          "gray level %d.",
                          source.m_strName.c_str(), source.m_nRegionGray);
            m_strMessage = buf;
            return 0;
        }
        // Stored before the delay calls, which take no time step as an argument. The counts they
        // return are turned into seconds with this same tau.
        source.m_fTimeStep = tau;
    }

    // Starting from 0 keeps the minima at or below 0 and the maxima at or above 0, even when no
    // voxel passes the tests.
    int minL = 0, maxL = 0, minS = 0, maxS = 0;
    if (source.m_nArray == 1) {
        const float r = source.m_fRadius;
        const float* c = source.m_fCenter;
        const float* n = source.m_fNormal;
        int x0, x1, y0, y1, z0, z1;
        AxisRange(c[0], r, n[0], ex, m_nx, x0, x1);
        AxisRange(c[1], r, n[1], ey, m_ny, y0, y1);
        AxisRange(c[2], r, n[2], ez, m_nz, z0, z1);

        const int square =
            (source.m_nSquareRegion != 0 || source.m_fChannelDivision[0] >= 1.0f ||
             source.m_fChannelDivision[1] >= 1.0f || source.m_fChannelDivision[2] >= 1.0f)
                ? 1
                : 0;
        const float reach = square ? 1.42f * r : r;
        // Half the thickness of the layer kept around the disc's plane. For cubic voxels of edge e
        // it is 0.28868 * 1.73205 e, about e / 2, so the layer is about one voxel thick.
        const float slab = 0.28868f * std::sqrt(ex * ex + ey * ey + ez * ez);
        for (int z = z0; z <= z1; ++z)
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float dx = ex * static_cast<float>(x) - c[0];
                    const float dy = ey * static_cast<float>(y) - c[1];
                    const float dz = ez * static_cast<float>(z) - c[2];
                    const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
                    if (!(dist <= reach)) continue;
                    // Signed distance from the disc's plane, provided the normal has unit length.
                    const float along = n[0] * dx + n[1] * dy + n[2] * dz;
                    if (!(std::fabs(along) <= slab)) continue;
                    const int l = source.LongitudinalDelaySteps(dx, dy, dz, square, this);
                    const int s = source.ShearDelaySteps(dx, dy, dz, square, this);
                    if (l > maxL) maxL = l;
                    if (l < minL) minL = l;
                    if (s > maxS) maxS = s;
                    if (s < minS) minS = s;
                }
    }

    // The mode with the wider spread of delays sets both results. Integer halving can make close
    // spreads equal, and a tie goes to shear: spreads of 11 and 10 both give 5.
    const bool longitudinal = (maxS - minS) / 2 < (maxL - minL) / 2;
    const int smallest = longitudinal ? minL : minS;
    const int largest = longitudinal ? maxL : maxS;
    // The earliest element gives front as a positive time: -40 steps of 2e-9 s become 8e-8 s,
    // shown as 0.08 us.
    front = static_cast<float>(-(smallest < 0 ? smallest : 0)) * tau;
    back = static_cast<float>(largest) * tau;

    char buf[256];
    std::snprintf(buf, sizeof buf, "Array Time Delay:\nFront = %f(us), Back = %f(us).",
                  static_cast<double>(front * 1e6f), static_cast<double>(back * 1e6f));
    m_strMessage = buf;
    // Only the success text is dropped here; the error returns above leave their message whatever
    // keepMessage is.
    if (keepMessage == 0) m_strMessage.clear();
    return 1;
}
