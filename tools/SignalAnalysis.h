// Fourier tools and arrival-time picking for recorded signals: the
// amplitude spectrum, the attenuation and the receiver timer build on them,
// and so do the research commands.
//
// Complex sequences are N points held as 2N doubles, the real and the
// imaginary part of each point one after the other, point 0 first; N is a
// power of two.
#pragma once

// In-place radix-2 transform of the N complex points of `values`:
// X_k = sum_j x_j exp(sign 2 pi i j k / N), k = 0 .. N-1, unscaled in both
// directions. sign is +1 (the forward direction of this program) or -1.
// N must be a power of two; other sizes are left unchanged.
void FFT(double* values, int N, int sign);

// In place on N complex points (`doubles` = 2N): the real parts keep the
// signal, the imaginary parts become its negated Hilbert transform (the
// conjugate of the textbook analytic signal: a sampled cos gives -sin).
// Bin 0 and bin N/2 pass unchanged.
void AnalyticSignal(double* values, int doubles);

// output[i] = the negated Hilbert transform of input[0 .. n-1], worked out
// over the smallest power of two not below n with zeros after the input.
// Returns 0 (output untouched) when the work buffer cannot be had, else 1.
int HilbertTransform(const double* input, double* output, int n);

// Arrival times of one curve of n points, amplitudes taken as |y|:
// - the largest peak (the earliest of equal values): maxAmp, maxTime;
// - the first peak: the largest value met before the fifth sample that lies
//   below the running peak, values up to 5 % of the largest not counting
//   (the later of equal values): firstPeakAmp, firstPeakTime;
// - the threshold: the first sample above percent % of the first peak (of
//   5 % of the largest when there is none): thresholdAmp = that level,
//   thresholdTime = the sample's x.
// An output that is not found keeps the value the caller gave it. Returns 1.
int FindArrivalTimes(const float* x, const float* y, int n, float percent, float& thresholdAmp,
                     float& firstPeakAmp, float& maxAmp, float& thresholdTime, float& firstPeakTime,
                     float& maxTime);

// The smallest power of two not below n (1 for n below 2); 0 when it would
// not fit an int.
int PowerOfTwoAtLeast(int n);
