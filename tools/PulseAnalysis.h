// Analysis of recorded ultrasonic pulses (Test A): the onset of a
// negative-going pulse above the noise of its first samples, and the area,
// centroid time, RMS width and third moment of its first lobe, from
// trapezoid sums over the lobe with the samples (or their squares) as
// weights.
#pragma once

#include <string>

constexpr int kPulseLength = 1251; // the array; 1250 values are read per pulse
constexpr int kPulseRead = 1250;
constexpr double kPulseDt = 3.3333333e-8; // sampling interval, s
constexpr double kPulseOrigin = 8e-6;     // time of sample 0, s

// The program-wide current pulse (its last element keeps whatever it held).
float* PulseSamples();

// Mean and sample standard deviation (divisor n - 1) of the first n values.
float SignalMean(int n);
float SignalStdDev(int n, float mean);

// Analyse PulseSamples() (its baseline mean is subtracted from every value)
// and add the first lobe's area, centroid time, width and signed cube root
// of the third central moment, each x 1e6, to acc. 0, or 1, 2, 3 when the
// onset, the end of the first lobe or of the second lobe is not found (then
// nothing is added).
int AnalyzePulseAmplitude(float acc[4]);
int AnalyzePulseEnergy(float acc[4]);

// Test A: six pulses of `data` (an integer, then 1250 values each), every
// value copied to `samples` one per line; the mean results of both
// analyses appended to `summary` as one line after the data file's path.
// 1, or 0 with "Unable to open %s" in message.
int RunPulseAnalysis(const std::string& data, const std::string& samples,
                     const std::string& summary, std::string& message);
