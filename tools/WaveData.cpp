/*
 * Analyses sampled signals from text tables and writes the results as text. Envelope serves both
 * the single-signal command and the per-column analysis, which passes its result to
 * PickSignalTimes and takes the envelope's peak as the start for ZeroCrossingsAround. Split
 * Channel Data takes another path: RunSplitChannelData loads the matrix and the channel tables,
 * SplitChannels corrects them and WriteNumberTable stores the result. Output goes through a
 * ReplacingFile, whose Finish is told whether the writing succeeded.
 */
#include "tools/WaveData.h"

#include "platform/CLocale.h"
#include "platform/ReplacingFile.h"
#include "tools/SignalAnalysis.h"
#include "tools/SignalTimes.h"
#include "tools/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kHilbertValues = 1024;
constexpr float kDistanceMm = 9.73f;
constexpr int kChannels = 9;
// 4 + 2 * 9 = 22, so the last pair of SplitChannels ends at column index 21.
constexpr int kSplitColumns = 4 + 2 * kChannels;

// Expects a sign change or a zero between samples a and a + 1. Times 1 and 2 with values 3 and -1
// give 1 + 1 * 3 / 4 = 1.75.
float CrossingTime(const std::vector<float>& t, const std::vector<float>& v, int a) {
    const int b = a + 1;
    // Under that condition equal values are both zero; the midpoint avoids dividing 0 by 0.
    if (v[a] == v[b]) return (t[a] + t[b]) / 2;
    return t[a] + (t[b] - t[a]) * v[a] / (v[a] - v[b]);
}

} // namespace

bool Envelope(const std::vector<float>& values, std::vector<float>& transform,
              std::vector<float>& envelope) {
    const int n = static_cast<int>(values.size());
    std::vector<double> in(values.begin(), values.end()), out(values.size());
    // An empty signal skips the transform and succeeds with empty results. On failure the caller's
    // vectors are left untouched.
    if (n > 0 && !HilbertTransform(in.data(), out.data(), n)) return false;
    transform.assign(out.begin(), out.end());
    envelope.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        envelope[i] = std::sqrt(values[i] * values[i] + transform[i] * transform[i]);
    return true;
}

int WriteHilbertEnvelope(const std::string& input, const std::string& output,
                         std::string& message) {
    std::FILE* in = std::fopen(input.c_str(), "r");
    if (!in) {
        message = "Unable to open " + input;
        return 0;
    }
    // Set before the first fscanf and held until the return, so the decimal point is a dot in
    // reading and writing alike.
    platform::ScopedCLocale cLocale;
    // Reading ends without an error at the first text that is not a number; what came before it is
    // still analysed.
    std::vector<float> values;
    float v;
    while (values.size() < kHilbertValues && std::fscanf(in, "%f", &v) == 1) values.push_back(v);
    std::fclose(in);
    std::vector<float> transform, envelope;
    platform::ReplacingFile out;
    bool ok = Envelope(values, transform, envelope) && out.Open(output);
    for (std::size_t i = 0; ok && i < values.size(); ++i)
        ok = std::fprintf(out.Stream(), "%f %f %f\n", values[i], transform[i], envelope[i]) > 0;
    if (!out.Finish(ok)) {
        message = "Unable to open " + output;
        return 0;
    }
    return 1;
}

std::vector<float> ZeroCrossingsAround(const std::vector<float>& time,
                                       const std::vector<float>& values, int peak) {
    // Slots 2, 1, 0 fill backwards from the peak and 3, 4, 5 forwards, which gives time order
    // without sorting. An empty signal or a peak outside it fails both loop conditions and returns
    // six zeros.
    std::vector<float> z(6, 0.0f);
    const int n = static_cast<int>(values.size());
    int found = 0;
    for (int k = peak; k >= 1 && k < n && found < 3;) {
        if (values[k - 1] * values[k] <= 0) {
            z[2 - found++] = CrossingTime(time, values, k - 1);
            // A crossing between samples 7 and 8 is found at k = 8; the next pair tested is 4 and
            // 5, so noise around one crossing is less likely to count twice.
            k -= 3;
        } else {
            --k;
        }
    }
    found = 0;
    for (int k = peak; k >= 0 && k + 1 < n && found < 3;) {
        if (values[k] * values[k + 1] <= 0) {
            z[3 + found++] = CrossingTime(time, values, k);
            k += 3;
        } else {
            ++k;
        }
    }
    return z;
}

int WriteWaveDataAnalysis(const NumberTable& table, const std::string& output,
                          std::string& message) {
    platform::ReplacingFile out;
    if (!out.Open(output)) {
        message = "Unable to open " + output;
        return 0;
    }
    platform::ScopedCLocale cLocale;
    std::FILE* f = out.Stream();
    bool ok = true;
    // With fewer than two columns the loop below never runs, so the empty time vector is not read.
    const std::vector<float> time = table.columns > 1 ? table.Column(1) : std::vector<float>();
    // Starting at -2 lines the numbers up with the pairs of SplitChannels: column 4 prints as 0
    // (0), column 5 as 0 (1), column 6 as 1 (0).
    int channel = -2;
    for (int column = 2; ok && column < table.columns; ++column, ++channel) {
        const std::vector<float> values = table.Column(column);
        std::vector<float> transform, envelope;
        if (!Envelope(values, transform, envelope)) {
            out.Finish(false);
            message = "Not enough memory for the analysis.";
            return 0;
        }
        // The 5.0f belongs with the "(5%)" in the lines printed below; change both together.
        const SignalTimes t = PickSignalTimes(time.data(), envelope.data(), table.rows, 5.0f);
        // The strict comparison keeps the earliest of equal maxima.
        int peak = 0;
        for (int i = 1; i < table.rows; ++i)
            if (envelope[i] > envelope[peak]) peak = i;
        const std::vector<float> z = ZeroCrossingsAround(time, values, peak);
        float freq[5];
        // Neighbouring zero crossings lie half a period apart, so 0.5 over the gap is the
        // frequency; with times in microseconds it is in MHz, and a gap of 0.1 gives 5. freq[2]
        // spans the peak, from z[2] to z[3].
        for (int i = 0; i < 5; ++i) freq[i] = 0.5f / (z[i + 1] - z[i]);
        // The chain stops at the first failed write, which also ends the column loop. Millimetres
        // per microsecond equal km/s, so the velocities need no factor.
        ok = std::fprintf(f, "channel number = %d (%d)\n", channel / 2, channel % 2) > 0 &&
             std::fprintf(f, "peak value of envelope = %f (%f) at %f (us)\n", envelope[peak], 1.0,
                          time[peak]) > 0 &&
             std::fprintf(f, "mean velocity = %f (km/s), dist = %f (mm)\n",
                          kDistanceMm / (time[peak] - 1.49426f), kDistanceMm) > 0 &&
             std::fprintf(f, "First Peak Threshold = %f (%f) at %f (us)\n",
                          t.firstPeakThresholdLevel, 1.0, t.firstPeakThresholdTime) > 0 &&
             std::fprintf(f, "First Peak Threshold velocity (5%%) = %f (km/s), dist = %f (mm)\n",
                          kDistanceMm / (t.firstPeakThresholdTime - 0.21552f), kDistanceMm) > 0 &&
             std::fprintf(f, "Max. Peak Threshold = %f (%f) at %f (us)\n", t.maxThresholdLevel, 1.0,
                          t.maxThresholdTime) > 0 &&
             std::fprintf(f, "Max. Peak Threshold velocity (5%%) = %f (km/s), dist = %f (mm)\n",
                          kDistanceMm / (t.maxThresholdTime - 0.21552f), kDistanceMm) > 0 &&
             std::fprintf(f, "time of zero near peak = %f %f %f %f %f %f (us)\n", z[0], z[1], z[2],
                          z[3], z[4], z[5]) > 0 &&
             std::fprintf(f, "mean freq. = %f %f %f %f %f(MHz)\n", freq[0], freq[1], freq[2],
                          freq[3], freq[4]) > 0 &&
             std::fprintf(f, "averaged mean freq. = %f (MHz) (2 and 3)\n",
                          (freq[1] + freq[2]) / 2) > 0;
    }
    if (!out.Finish(ok)) {
        message = "Unable to open " + output;
        return 0;
    }
    return 1;
}

// Needs nine tables of the same shape and 81 factors, stored row by row with the corrected channel
// as the row. The diagonal of K is not used.
NumberTable SplitChannels(const std::vector<NumberTable>& channels, const std::vector<float>& K) {
    NumberTable out = channels[4];
    for (int c = 0; c < kChannels; ++c) {
        for (int half = 0; half < 2; ++half) {
            const int column = 4 + 2 * c + half;
            for (int r = 0; r < out.rows; ++r) {
                // Reads come from channels, never from out, so each correction uses the
                // uncorrected signals and the order of the channels does not matter. With a K of
                // 0.01946 the weight is 0.1: a value of 5 beside a neighbour's 2 becomes 4.8.
                float v = channels[c].At(r, column);
                for (int m = 0; m < kChannels; ++m)
                    if (m != c)
                        v -= channels[m].At(r, 4 + 2 * m + half) * K[c * kChannels + m] / 0.1946f;
                out.values[static_cast<std::size_t>(r) * out.columns + column] = v;
            }
        }
    }
    return out;
}

int WriteNumberTable(const NumberTable& table, const std::string& path) {
    platform::ScopedCLocale cLocale;
    platform::ReplacingFile out;
    bool ok = out.Open(path);
    for (int r = 0; ok && r < table.rows; ++r) {
        for (int c = 0; ok && c < table.columns; ++c)
            ok = std::fprintf(out.Stream(), "%f ", table.At(r, c)) > 0;
        ok = ok && std::fputc('\n', out.Stream()) != EOF;
    }
    // Finish is reached after a failure too, as both loops merely stop once ok is false.
    return out.Finish(ok) ? 1 : 0;
}

// The chosen table supplies only the shape; the signals come from the channel folders. The column
// check comes first because SplitChannels indexes up to column 21 unchecked.
int RunSplitChannelData(const std::string& chosen, const NumberTable& table, std::string& message) {
    if (table.columns < kSplitColumns) {
        message = FormatText("Split Channel Data needs tables of %d columns; %s has %d.",
                             kSplitColumns, chosen.c_str(), table.columns);
        return 0;
    }
    // For data/run.txt the inputs are data/run.cof and data/ch0/run.txt to data/ch8/run.txt, and
    // the output is data/runco.txt.
    const std::string base = PathWithoutExtension(chosen);
    const auto slash = chosen.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : chosen.substr(0, slash);
    const std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    const std::string extension =
        base.size() < chosen.size() ? chosen.substr(base.size() + 1) : std::string();
    std::vector<float> K;
    if (!ReadNumbers(base + ".cof", kChannels * kChannels, K)) {
        message = "Unable to open file " + base + ".cof.";
        return 0;
    }
    std::vector<NumberTable> channels(kChannels);
    for (int n = 0; n < kChannels; ++n) {
        const std::string path = folder + "/ch" + std::to_string(n) + "/" + name;
        channels[n].rows = table.rows;
        channels[n].columns = table.columns;
        // Asking for as many values as the chosen table holds gives all nine channels the shape
        // set just above.
        if (!ReadNumbers(path, table.values.size(), channels[n].values)) {
            message = "Unable to open file " + path + ".";
            return 0;
        }
    }
    const std::string output = base + "co." + extension;
    // The output is opened only after every input has been read, so a missing channel file ends
    // the command before anything is written.
    if (!WriteNumberTable(SplitChannels(channels, K), output)) {
        message = "Unable to open " + output;
        return 0;
    }
    return 1;
}
