/*
 * Matches the window name against exact strings, case included, and returns that formula's weight;
 * it keeps no state.
 */
#include "engine/Apodization.h"

#include <cmath>
#include <numbers>

float ApodizationValue(float x, const std::string& window) {
    if (!(x <= 1.0f)) x = 1.0f; // also a NaN from a degenerate radius
    constexpr float pi = std::numbers::pi_v<float>;
    if (window == "Uniform" || window == "Dirichlet") return 1.0f;
    if (window == "Sine") return std::sin(pi / 2.0f * (1.0f - x));
    if (window == "Bartlett") return 1.0f - std::fabs(x);
    if (window == "Hanning") {
        const float c = std::cos(pi / 2.0f * x);
        return c * c;
    }
    if (window == "Hamming") {
        const float c = std::cos(pi / 2.0f * x);
        // Falls from 0.92 + 0.08 = 1 at the centre to 0.08 at the rim.
        return 0.92f * (c * c) + 0.08f;
    }
    // At the rim 0.42 - 0.5 + 0.08 gives 0.
    if (window == "Blackmann")
        return 0.42f + 0.5f * std::cos(pi * x) + 0.08f * std::cos(2.0f * pi * x);
    if (window == "Gaussian") return std::exp(-pi * (x * x));
    return 1.0f;
}
