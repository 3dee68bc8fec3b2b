// Curve stores filled with given curves, for the tests of plots, plot
// dialogs and signal analysis.
#pragma once

#include "model/PlotData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testing_support {

struct CurveSpec {
    std::vector<float> x, y;
    std::string legend;
    int hidden = 0;
    float pos[3] = {0, 0, 0};
};

// Replaces the store's curves by the given ones (settings stay).
inline void FillStore(CPlotData& p, const std::vector<CurveSpec>& curves) {
    std::size_t longest = 0;
    for (const CurveSpec& c : curves) longest = std::max(longest, c.x.size());
    p.Allocate(static_cast<int>(curves.size()), static_cast<int>(longest), 0.0f);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const CurveSpec& c = curves[i];
        std::copy(c.x.begin(), c.x.end(), p.m_pX[i]);
        std::copy(c.y.begin(), c.y.end(), p.m_pY[i]);
        p.m_pPointCount[i] = static_cast<int>(c.x.size());
        p.m_pHidden[i] = c.hidden;
        p.m_pPosX[i] = c.pos[0];
        p.m_pPosY[i] = c.pos[1];
        p.m_pPosZ[i] = c.pos[2];
        p.SetLegend(static_cast<int>(i), c.legend);
    }
}

// n points x = x0 + j dx, y = f(j).
template <class F> CurveSpec SampledCurve(int n, float x0, float dx, F f, std::string legend = {}) {
    CurveSpec c;
    c.legend = std::move(legend);
    for (int j = 0; j < n; ++j) {
        c.x.push_back(x0 + static_cast<float>(j) * dx);
        c.y.push_back(static_cast<float>(f(j)));
    }
    return c;
}

} // namespace testing_support
