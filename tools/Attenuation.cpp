#include "tools/Attenuation.h"

#include "model/PlotData.h"

#include <cmath>

namespace tools {

int DefaultReferenceCurve(int curves, int receivers) {
    int r = 2 * receivers;
    if (r >= curves) r = curves - 2;
    return r < 0 ? 0 : r;
}

void ComputeAttenuation(CPlotData& store, int reference) {
    if (reference < 0 || reference >= store.m_nCount) return;
    store.m_nCurrent = reference;
    for (int c = 0; c < store.m_nCount; ++c) {
        if (c == reference) continue;
        float* x = store.m_pX[c];
        float* y = store.m_pY[c];
        for (int j = 0; j < store.m_pPointCount[c]; ++j) {
            const float a = store.Interpolate(x[j]);
            // A reference amplitude of 0 has no quotient: 0 dB, as outside
            // the reference's range.
            y[j] = a > 0.0f ? static_cast<float>(-20.0 * std::log10(static_cast<double>(y[j]) / a))
                            : 0.0f;
        }
        if ((c - reference) % 2 != 0) store.m_pHidden[c] = 1;
    }
    for (int j = 0; j < store.m_pPointCount[reference]; ++j) store.m_pY[reference][j] = 0.0f;
}

} // namespace tools
