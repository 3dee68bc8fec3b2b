#include "tools/ReceiverTimer.h"

#include "support/PlotStores.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::CurveSpec;
using testing_support::FillStore;
using testing_support::SampledCurve;

namespace {

// A pulse at sample `at`, 0.02 us apart, of the given height, recorded at
// z = zMm millimetres.
CurveSpec Pulse(int at, double height, float zMm, std::string legend) {
    CurveSpec c = SampledCurve(
        400, 0.0f, 0.02e-6f,
        [=](int j) {
            return height * std::exp(-std::pow((j - at) / 6.0, 2)) * std::cos(0.5 * (j - at));
        },
        std::move(legend));
    c.pos[2] = zMm * 1e-3f;
    return c;
}

} // namespace

TEST(ReceiverTimer, DelaysAndVelocities) {
    CPlotData p;
    FillStore(p, {Pulse(100, 1.0, 0, "L - Top"), Pulse(150, 0.5, 5, "L - Bottom"),
                  SampledCurve(
                      400, 0.0f, 0.02e-6f, [](int) { return 0.0; }, "L - Silent")});
    p.m_strError = "Note: Recorded Receiver Data Are Loaded.";

    const tools::ArrivalTexts t = tools::MeasureArrivals(p, 1, 0, 5.0f);
    EXPECT_EQ(t.signalName, "Signal Name: L - Bottom");
    EXPECT_EQ(t.referenceName, "Reference Name: L - Top");
    EXPECT_EQ(t.distance, "Distance = 5.00 (mm)");
    EXPECT_EQ(t.message, "Note: Recorded Receiver Data Are Loaded.");
    EXPECT_EQ(t.thresholdDelay, "Threshold Delay: 1.0000 (us) (Amp. = 0.0250)");
    EXPECT_EQ(t.firstPeakDelay, "First Peak Delay: 1.0000 (us) (Amp. = 0.5000)");
    EXPECT_EQ(t.maxPeakDelay, "Max. Peak Delay: 1.0000 (us) (Amp. = 0.5000)");
    for (const std::string* v : {&t.thresholdVelocity, &t.firstPeakVelocity, &t.maxPeakVelocity})
        EXPECT_EQ(*v, "Velocity = 5000.00 (m/s)");

    // The other way round the delays are negative; against a silent curve
    // nothing is found; a curve against itself has no delay and no speed.
    struct Case {
        int signal, reference;
        const char* thresholdDelay;
    } cases[] = {
        {0, 1, "Threshold Delay: Not Available"},
        {2, 0, "Threshold Delay: Not Available"},
        {0, 2, "Threshold Delay: Not Available"},
        {0, 0, "Threshold Delay: 0.0000 (us) (Amp. = 0.0500)"},
    };
    for (const Case& k : cases) {
        const tools::ArrivalTexts u = tools::MeasureArrivals(p, k.signal, k.reference, 5.0f);
        EXPECT_EQ(u.thresholdDelay, k.thresholdDelay) << k.signal << " vs " << k.reference;
        EXPECT_EQ(u.thresholdVelocity, "Velocity: Not Available");
        EXPECT_EQ(u.maxPeakVelocity, "Velocity: Not Available");
    }
}
