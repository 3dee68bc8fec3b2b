/*
 * Checks the transforms and the arrival-time search against a direct sum, closed forms and
 * hand-worked samples. FFT and AnalyticSignal overwrite an array of interleaved real and imaginary
 * parts, while HilbertTransform reads real samples and writes to a separate output.
 * FindArrivalTimes runs on short arrays that each pin down one rule of the search.
 */
#include "tools/SignalAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// A deterministic signal with no symmetry the transform could hide behind.
std::vector<double> Mixed(int N) {
    std::vector<double> v(2 * static_cast<std::size_t>(N));
    for (int j = 0; j < N; ++j) {
        v[2 * j] = std::sin(1.3 * j) + 0.25 * std::cos(0.7 * j * j);
        v[2 * j + 1] = std::cos(2.1 * j + 0.4) - 0.5 * std::sin(0.11 * j * j);
    }
    return v;
}

} // namespace

TEST(SignalAnalysis, FftEqualsTheDirectSumOfItsDefinition) {
    for (int N = 1; N <= 1024; N *= 2) {
        for (int sign : {+1, -1}) {
            // The direct sum needs the input after FFT has overwritten X, hence the copy. Neither
            // sign divides by N: both are compared with the bare sum of x[j] exp(sign 2 pi i j k /
            // N).
            const std::vector<double> x = Mixed(N);
            std::vector<double> X = x;
            FFT(X.data(), N, sign);
            double worst = 0;
            for (int k = 0; k < N; ++k) {
                std::complex<double> sum = 0;
                for (int j = 0; j < N; ++j)
                    sum += std::complex<double>(x[2 * j], x[2 * j + 1]) *
                           std::polar(1.0, sign * 2 * kPi * double(j) * k / N);
                worst =
                    std::max(worst, std::abs(sum - std::complex<double>(X[2 * k], X[2 * k + 1])));
            }
            // Rounding error grows with the number of terms, so the bound does too: about 1e-8 at
            // N = 1024.
            EXPECT_LT(worst, 1e-11 * N) << "N = " << N << ", sign " << sign;
        }
    }
}

TEST(SignalAnalysis, HilbertTransformOfACosineIsTheNegatedSine) {
    constexpr int n = 64;
    // The 99 would show up if an output element were left unwritten. Four whole periods fit the 64
    // samples, so the expected sine is exact.
    std::vector<double> in(n), out(n, 99.0);
    for (int k = 0; k < n; ++k) in[k] = std::cos(2 * kPi * 4 * k / n);
    ASSERT_EQ(HilbertTransform(in.data(), out.data(), n), 1);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(out[k], -std::sin(2 * kPi * 4 * k / n), 1e-12) << k;
}

TEST(SignalAnalysis, EnvelopeOfAModulatedCarrierIsItsGaussian) {
    constexpr int n = 512;
    std::vector<double> in(n), out(n);
    // At both ends the Gaussian has dropped to about exp(-41), so the periodic transform sees no
    // jump, and 32 cycles keep the carrier's spectrum well clear of bin 0.
    for (int k = 0; k < n; ++k)
        in[k] = std::exp(-std::pow((k - 256) / 40.0, 2)) * std::cos(2 * kPi * 32 * k / n);
    ASSERT_EQ(HilbertTransform(in.data(), out.data(), n), 1);
    for (int k = 0; k < n; ++k)
        EXPECT_NEAR(std::hypot(in[k], out[k]), std::exp(-std::pow((k - 256) / 40.0, 2)), 1e-9) << k;
}

TEST(SignalAnalysis, AnalyticSignalKeepsTheMeanAndTheNyquistBin) {
    // 2 + (-1)^k lives in bins 0 and N/2 only: nothing is doubled or removed.
    constexpr int N = 16;
    std::vector<double> v(2 * N);
    for (int k = 0; k < N; ++k) v[2 * k] = 2.0 + (k % 2 ? -1.0 : 1.0);
    // The length counts doubles, not complex samples. Doubling bin 8 would turn the values 3 and 1
    // into 4 and 0.
    AnalyticSignal(v.data(), 2 * N);
    for (int k = 0; k < N; ++k) {
        EXPECT_NEAR(v[2 * k], 2.0 + (k % 2 ? -1.0 : 1.0), 1e-14) << k;
        EXPECT_NEAR(v[2 * k + 1], 0.0, 1e-14) << k;
    }
}

TEST(SignalAnalysis, FindArrivalTimes) {
    struct Case {
        std::string what;
        std::vector<float> y;
        float percent;
        // expected: threshold amp, first-peak amp, max amp, their times (the
        // sample index, as x = index); -7 marks an output left untouched
        float thresholdAmp, firstPeakAmp, maxAmp, thresholdTime, firstPeakTime, maxTime;
    };
    // The threshold is a percentage of the first peak, not of the maximum, and must be exceeded.
    // In the first case 50 % of 2.0 is 1.0, so 1.0 at index 1 does not count and 1.5 at index 6
    // does. In the second, five lower samples fix the peak at 1.0 and thus the threshold at 0.5.
    const std::vector<Case> cases = {
        {"four lower samples before the rise",
         {0, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 1.5f, 2.0f, 0},
         50,
         1.0f,
         2.0f,
         2.0f,
         6,
         7,
         7},
        {"the fifth lower sample closes the search",
         {0, 1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 2.0f, 0},
         50,
         0.5f,
         1.0f,
         2.0f,
         1,
         1,
         7},
        {"amplitudes are magnitudes", {0, -0.2f, -1.0f, 0.3f, 0}, 25, 0.25f, 1.0f, 1.0f, 2, 2, 2},
        {"equal largest values: the earlier; equal rising values: the later",
         {0, 1.0f, 1.0f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 1.0f},
         10,
         0.1f,
         1.0f,
         1.0f,
         1,
         2,
         1},
        {"values up to 5 % of the largest do not start the first peak",
         {0.04f, 0.05f, 1.0f, 0},
         3,
         0.03f,
         1.0f,
         1.0f,
         0,
         2,
         2},
        {"all zero: nothing is found", {0, 0, 0}, 5, -7, -7, -7, -7, -7, -7},
    };
    for (const Case& c : cases) {
        std::vector<float> x(c.y.size());
        for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(i);
        // Amplitudes are magnitudes and times are indices, so no real result can be -7. The
        // all-zero case still returns 1.
        float out[6] = {-7, -7, -7, -7, -7, -7};
        EXPECT_EQ(FindArrivalTimes(x.data(), c.y.data(), static_cast<int>(c.y.size()), c.percent,
                                   out[0], out[1], out[2], out[3], out[4], out[5]),
                  1);
        const float expected[6] = {c.thresholdAmp,  c.firstPeakAmp,  c.maxAmp,
                                   c.thresholdTime, c.firstPeakTime, c.maxTime};
        for (int k = 0; k < 6; ++k)
            EXPECT_FLOAT_EQ(out[k], expected[k]) << c.what << ", output " << k;
    }
}
