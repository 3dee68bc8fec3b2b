/*
 * Checks the weight ApodizationValue returns for a window name and a distance, where 0 is the
 * centre and 1 the rim. A table pins both ends for each listed name. The other tests cover
 * distances outside that range and halfway values.
 */
#include "engine/Apodization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

struct WindowCase {
    const char* window;
    float atCentre;
    float atRim;
};

TEST(Apodization, WindowsAtCentreAndRim) {
    const float pi = std::numbers::pi_v<float>;
    const WindowCase cases[] = {
        {"Uniform", 1.0f, 1.0f},   {"Dirichlet", 1.0f, 1.0f},
        {"Sine", 1.0f, 0.0f},      {"Bartlett", 1.0f, 0.0f},
        {"Hanning", 1.0f, 0.0f},   {"Hamming", 1.0f, 0.08f},
        {"Blackmann", 1.0f, 0.0f}, {"Gaussian", 1.0f, std::exp(-pi)},
        {"Kaiser", 1.0f, 1.0f},  // unknown names weigh like "Uniform"
        {"hanning", 1.0f, 1.0f}, // names compare exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_NEAR(ApodizationValue(0.0f, c.window), c.atCentre, 1e-6f);
        EXPECT_NEAR(ApodizationValue(1.0f, c.window), c.atRim, 1e-6f);
    }
}

TEST(Apodization, DistancesBeyondTheRimCountAsTheRim) {
    for (const char* w : {"Hamming", "Gaussian", "Bartlett", "Sine"}) {
        SCOPED_TRACE(w);
        EXPECT_FLOAT_EQ(ApodizationValue(1.42f, w), ApodizationValue(1.0f, w));
        // Every ordered comparison with NaN is false, so a plain clamp of the form d > 1 would let
        // it through; it has to weigh like the rim.
        EXPECT_FLOAT_EQ(ApodizationValue(std::numeric_limits<float>::quiet_NaN(), w),
                        ApodizationValue(1.0f, w));
    }
}

TEST(Apodization, MidwayValues) {
    EXPECT_NEAR(ApodizationValue(0.5f, "Hanning"), 0.5f, 1e-6f);
    EXPECT_NEAR(ApodizationValue(0.5f, "Hamming"), 0.92f * 0.5f + 0.08f, 1e-6f);
    EXPECT_NEAR(ApodizationValue(0.5f, "Bartlett"), 0.5f, 1e-6f);
    EXPECT_NEAR(ApodizationValue(-0.5f, "Bartlett"), 0.5f, 1e-6f);
    // At 0.5 the term 0.5 cos(pi d) is 0 and 0.08 cos(2 pi d) is -0.08, which leaves 0.34.
    EXPECT_NEAR(ApodizationValue(0.5f, "Blackmann"), 0.42f - 0.08f, 1e-6f);
}

} // namespace
