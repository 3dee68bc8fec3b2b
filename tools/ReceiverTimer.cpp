#include "tools/ReceiverTimer.h"

#include "model/PlotData.h"
#include "platform/CLocale.h"
#include "tools/SignalAnalysis.h"

#include <cmath>
#include <cstdio>

namespace tools {

namespace {

std::string Format(const char* format, double a, double b = 0) {
    platform::ScopedCLocale cLocale;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

std::string LegendOf(const CPlotData& store, int curve) {
    if (curve < 0 || curve >= store.m_nCount || !store.m_pLegend[curve]) return {};
    return *store.m_pLegend[curve];
}

bool Valid(const CPlotData& store, int curve) {
    return curve >= 0 && curve < store.m_nCount;
}

double Distance(const CPlotData& store, int a, int b) {
    if (!Valid(store, a) || !Valid(store, b)) return 0.0;
    const double dx = static_cast<double>(store.m_pPosX[a]) - store.m_pPosX[b];
    const double dy = static_cast<double>(store.m_pPosY[a]) - store.m_pPosY[b];
    const double dz = static_cast<double>(store.m_pPosZ[a]) - store.m_pPosZ[b];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Threshold, first peak and largest peak of one curve: amplitudes, then times.
struct Arrivals {
    float amp[3] = {0, 0, 0};
    float time[3] = {0, 0, 0};
};

Arrivals Find(const CPlotData& store, int curve, float percent) {
    Arrivals a;
    if (Valid(store, curve))
        FindArrivalTimes(store.m_pX[curve], store.m_pY[curve], store.m_pPointCount[curve], percent,
                         a.amp[0], a.amp[1], a.amp[2], a.time[0], a.time[1], a.time[2]);
    return a;
}

} // namespace

void DescribeCurves(const CPlotData& store, int signal, int reference, ArrivalTexts& texts) {
    texts.referenceName = "Reference Name: " + LegendOf(store, reference);
    texts.signalName = "Signal Name: " + LegendOf(store, signal);
    texts.distance = Format("Distance = %.2f (mm)", Distance(store, signal, reference) * 1000.0);
}

ArrivalTexts MeasureArrivals(const CPlotData& store, int signal, int reference, float percent) {
    ArrivalTexts t;
    DescribeCurves(store, signal, reference, t);
    t.message = store.m_strError;
    const double distance = Distance(store, signal, reference);
    const Arrivals s = Find(store, signal, percent);
    const Arrivals r = Find(store, reference, percent);

    const char* labels[3] = {"Threshold Delay", "First Peak Delay", "Max. Peak Delay"};
    std::string* delays[3] = {&t.thresholdDelay, &t.firstPeakDelay, &t.maxPeakDelay};
    std::string* velocities[3] = {&t.thresholdVelocity, &t.firstPeakVelocity, &t.maxPeakVelocity};
    for (int k = 0; k < 3; ++k) {
        const bool found = s.amp[k] > 0 && r.amp[k] > 0;
        const double delay = static_cast<double>(s.time[k]) - r.time[k];
        const double velocity = delay > 0 ? distance / delay : 0.0;
        const std::string label = labels[k];
        *delays[k] = found && delay >= 0 ? Format((label + ": %.4f (us) (Amp. = %.4f)").c_str(),
                                                  delay * 1.0e6, s.amp[k])
                                         : label + ": Not Available";
        *velocities[k] = found && velocity > 0 ? Format("Velocity = %.2f (m/s)", velocity)
                                               : "Velocity: Not Available";
    }
    return t;
}

} // namespace tools
