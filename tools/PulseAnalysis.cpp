/*
 * Measures the first lobe of recorded pulses held in one shared buffer. RunPulseAnalysis loads six
 * pulses in turn, echoes their samples to a file, runs both analyses on each and appends the sums
 * divided by six to the summary. AnalyzePulse shifts the buffer in place, so the energy pass,
 * which runs second, starts from samples whose baseline is already removed.
 */
#include "tools/PulseAnalysis.h"

#include "platform/CLocale.h"
#include "platform/ReplacingFile.h"

#include <cmath>
#include <cstdio>

namespace {

float g_pulse[kPulseLength];

// sum of w[k] tau[k]^p for p = 0..3, halved and times a length: one
// trapezoid side.
void AddMoments(double sums[4], double weight, double tau, double halfLength) {
    double power = 1.0;
    for (int p = 0; p < 4; ++p, power *= tau) sums[p] += halfLength * weight * power;
}

int AnalyzePulse(bool energy, float acc[4]) {
    float* y = g_pulse;
    // The first 100 samples serve as the noise reference. The deviation is taken about m before
    // the shift, which would not change it.
    const float m = SignalMean(100);
    const float s = SignalStdDev(100, m);
    for (int i = 0; i < kPulseRead; ++i) y[i] -= m;
    // Only the moment weights depend on the mode; onset and zero crossings are found on the plain
    // samples in both.
    auto w = [&](int k) { return energy ? double(y[k]) * y[k] : double(y[k]); };

    // The onset needs three successive samples below -2, -8 and -16 deviations, a steep fall that
    // a single noise spike does not meet. Stopping at 1246 keeps y[i + 2] inside the samples read.
    int i = 101;
    while (i <= 1246 && !(y[i] < -2 * s && y[i + 1] < -8 * s && y[i + 2] < -16 * s)) ++i;
    if (i > 1246) return 1;
    // Times in the sums are relative to sample i - 1, and t0 restores the absolute time at the
    // end. For i = 101, t0 is about 11.33 microseconds.
    const double t0 = (i - 1) * kPulseDt + kPulseOrigin;
    const double dt = kPulseDt;
    auto tau = [&](int k) { return (k - (i - 1)) * dt; };

    // First lobe: trapezoids from sample i - 1 until y crosses zero upwards
    // for good (a sample <= 0 followed by two positive ones).
    double S[4] = {};
    int k = i;
    for (;; ++k) {
        if (k > 1247) return 2;
        AddMoments(S, w(k - 1), tau(k - 1), dt / 2);
        AddMoments(S, w(k), tau(k), dt / 2);
        if (y[k] <= 0 && y[k + 1] > 0 && y[k + 2] > 0) break;
    }
    // Linear interpolation places the zero crossing after sample k: values of -1 and 3 give a
    // quarter of dt. The weight is zero at the crossing, so this last trapezoid has one side only.
    // The divisor is positive because y[k] <= 0 < y[k + 1].
    const double delta = -dt * y[k] / (double(y[k + 1]) - y[k]);
    AddMoments(S, w(k), tau(k), delta / 2);

    // The second lobe only has to end (a sample >= 0 followed by two
    // negative ones); its values are not reported.
    int j = k + 2;
    while (j <= 1248 && !(y[j] >= 0 && y[j + 1] < 0 && y[j + 2] < 0)) ++j;
    if (j > 1248) return 3;

    // Turns the raw moments into central ones. The amplitude weights are mostly negative over the
    // lobe, but dividing by S[0] cancels the sign. As S[1] / S[0] is c, the last term of the third
    // moment equals 2c cubed.
    const double c = S[1] / S[0];
    const double spread = S[2] / S[0] - c * c;
    const double width = spread > 0 ? std::sqrt(spread) : 0.0;
    const double moment = (S[3] - 3 * c * S[2] + 2 * c * c * S[1]) / S[0];
    acc[0] += static_cast<float>(S[0] * 1e6);
    acc[1] += static_cast<float>((c + t0) * 1e6);
    acc[2] += static_cast<float>(width * 1e6);
    // cbrt accepts a negative moment and keeps its sign, so the direction of the skew survives.
    acc[3] += static_cast<float>(std::cbrt(moment) * 1e6);
    return 0;
}

} // namespace

float* PulseSamples() {
    return g_pulse;
}

float SignalMean(int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += g_pulse[i];
    return n > 0 ? static_cast<float>(sum / n) : 0.0f;
}

float SignalStdDev(int n, float mean) {
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += (double(g_pulse[i]) - mean) * (double(g_pulse[i]) - mean);
    return n > 1 ? static_cast<float>(std::sqrt(sum / (n - 1))) : 0.0f;
}

int AnalyzePulseAmplitude(float acc[4]) {
    return AnalyzePulse(false, acc);
}

int AnalyzePulseEnergy(float acc[4]) {
    return AnalyzePulse(true, acc);
}

int RunPulseAnalysis(const std::string& data, const std::string& samples,
                     const std::string& summary, std::string& message) {
    std::FILE* in = std::fopen(data.c_str(), "r");
    if (!in) {
        message = "Unable to open " + data;
        return 0;
    }
    platform::ScopedCLocale cLocale;
    platform::ReplacingFile out;
    if (!out.Open(samples)) {
        std::fclose(in);
        message = "Unable to open " + samples;
        return 0;
    }
    float amplitude[4] = {}, energy[4] = {};
    bool written = true;
    for (int pulse = 0; pulse < 6; ++pulse) {
        // A file that ends early leaves the rest of the pulse as it was.
        int number = 0;
        if (std::fscanf(in, "%d", &number) == 1)
            for (int i = 0; i < kPulseRead && std::fscanf(in, "%f", &g_pulse[i]) == 1; ++i)
                written = written && std::fprintf(out.Stream(), "%f\n", g_pulse[i]) > 0;
        AnalyzePulseAmplitude(amplitude);
        AnalyzePulseEnergy(energy);
    }
    std::fclose(in);
    if (!out.Finish(written)) {
        message = "Unable to open " + samples;
        return 0;
    }
    // Opened only after the sample copy has been saved, so a failed save adds no line to the
    // summary.
    std::FILE* log = std::fopen(summary.c_str(), "a+");
    if (!log) {
        message = "Unable to open " + summary;
        return 0;
    }
    std::fprintf(log, "%s ", data.c_str());
    std::fprintf(log, "%f %f %f %f %f %f %f %f\n", amplitude[0] / 6, amplitude[1] / 6,
                 amplitude[2] / 6, amplitude[3] / 6, energy[0] / 6, energy[1] / 6, energy[2] / 6,
                 energy[3] / 6);
    const bool ok = std::fclose(log) == 0;
    if (!ok) message = "Unable to open " + summary;
    return ok ? 1 : 0;
}
