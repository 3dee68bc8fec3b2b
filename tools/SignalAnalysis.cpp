/*
 * Provides a power-of-two Fourier transform, a Hilbert transform built on it, and a peak and
 * threshold search on sampled curves. HilbertTransform pads its input and calls AnalyticSignal,
 * which transforms forward, edits the bins, transforms back and divides by N, because FFT itself
 * does not scale. FindArrivalTimes stands apart and works on the raw samples.
 */
#include "tools/SignalAnalysis.h"

#include <climits>
#include <cmath>
#include <new>
#include <utility>

namespace {

bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

int PowerOfTwoAtLeast(int n) {
    int m = 1;
    while (m < n) {
        // Doubling 2^30 would overflow an int, so the search gives up there; n = 5 runs through 1,
        // 2 and 4 and returns 8.
        if (m > INT_MAX / 2) return 0;
        m *= 2;
    }
    return m;
}

void FFT(double* values, int N, int sign) {
    if (!values || !IsPowerOfTwo(N)) return;

    // Bit-reversed order of the point indices.
    for (int i = 0, j = 0; i < N; ++i) {
        if (j > i) {
            std::swap(values[2 * i], values[2 * j]);
            std::swap(values[2 * i + 1], values[2 * j + 1]);
        }
        // Adds one to j from the top bit down, carrying to the right: for N = 8, j runs 0, 4, 2,
        // 6, 1, 5, 3, 7. The test j > i swaps each pair once; a second swap would undo it.
        int bit = N >> 1;
        while (bit >= 1 && (j & bit)) {
            j ^= bit;
            bit >>= 1;
        }
        j |= bit;
    }

    // Butterflies over spans 1, 2, 4 .. N/2; the twiddle factor advances by
    // a recurrence that keeps its rounding error small without a sine per
    // position.
    constexpr double kTwoPi = 6.28318530717959;
    for (int m = 1; m < N; m *= 2) {
        const double theta = sign * kTwoPi / (2.0 * m);
        const double half = std::sin(0.5 * theta);
        // This is cos(theta) - 1 without the subtraction, which would lose digits for small
        // angles.
        const double wpr = -2.0 * half * half;
        const double wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (int pos = 0; pos < m; ++pos) {
            for (int first = pos; first < N; first += 2 * m) {
                double* a = values + 2 * first;
                double* b = values + 2 * (first + m);
                const double tr = wr * b[0] - wi * b[1];
                const double ti = wr * b[1] + wi * b[0];
                b[0] = a[0] - tr;
                b[1] = a[1] - ti;
                a[0] += tr;
                a[1] += ti;
            }
            const double w = wr;
            wr = wr * wpr - wi * wpi + wr;
            wi = wi * wpr + w * wpi + wi;
        }
    }
}

void AnalyticSignal(double* values, int doubles) {
    const int N = doubles / 2;
    if (!values || !IsPowerOfTwo(N)) return;
    FFT(values, N, +1);
    // For N = 8, bins 1 to 3 are doubled and 5 to 7 cleared; the doubling makes up for the dropped
    // half, so a real signal keeps its size.
    for (int k = 1; k < N / 2; ++k) {
        values[2 * k] *= 2.0;
        values[2 * k + 1] *= 2.0;
    }
    for (int k = N / 2 + 1; k < N; ++k) {
        values[2 * k] = 0.0;
        values[2 * k + 1] = 0.0;
    }
    FFT(values, N, -1);
    const double scale = 1.0 / N;
    for (int i = 0; i < 2 * N; ++i) values[i] *= scale;
}

int HilbertTransform(const double* input, double* output, int n) {
    if (n <= 0) return 1;
    const int M = PowerOfTwoAtLeast(n);
    if (M == 0) return 0;
    // The trailing parentheses zero the buffer, which supplies both the imaginary parts and the
    // padding after n.
    double* buffer = new (std::nothrow) double[2 * static_cast<std::size_t>(M)]();
    if (!buffer) return 0;
    for (int i = 0; i < n; ++i) buffer[2 * i] = input[i];
    AnalyticSignal(buffer, 2 * M);
    for (int i = 0; i < n; ++i) output[i] = buffer[2 * i + 1];
    delete[] buffer;
    return 1;
}

int FindArrivalTimes(const float* x, const float* y, int n, float percent, float& thresholdAmp,
                     float& firstPeakAmp, float& maxAmp, float& thresholdTime, float& firstPeakTime,
                     float& maxTime) {
    if (!x || !y || n <= 0) return 1;

    // Largest peak: only a strictly larger value replaces it.
    float largest = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float a = std::fabs(y[i]);
        if (a > largest) {
            largest = a;
            maxAmp = a;
            maxTime = x[i];
        }
    }
    const float floor = 0.05f * largest;

    // First peak: the running peak rises while the search is open; the
    // fifth sample below it (the count never resets) closes the search.
    float peak = 0.0f;
    bool open = true;
    int falling = 0;
    // With |y| = 1, 4, 3, 2, 3, 2, 1, 9 the floor is 0.45, the peak rises to 4 and the five
    // samples after it close the search, so the 9 counts only as the largest peak.
    for (int i = 0; i < n; ++i) {
        const float a = std::fabs(y[i]);
        if (open && a >= peak) {
            if (a > floor) {
                peak = a;
                firstPeakAmp = a;
                firstPeakTime = x[i];
            }
        } else if (peak >= floor) {
            if (++falling >= 5) open = false;
        }
    }

    const float level = percent * 0.01f * (peak > 0.0f ? peak : floor);
    // A first peak of 4 at 5 percent gives a level of 0.2. The comparison is strict, so a curve of
    // zeros yields no threshold.
    for (int i = 0; i < n; ++i) {
        if (std::fabs(y[i]) > level) {
            thresholdTime = x[i];
            thresholdAmp = level;
            break;
        }
    }
    return 1;
}
