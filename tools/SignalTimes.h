// Arrival times of a signal with a second threshold relative to its largest
// peak, for the wave data analysis.
#pragma once

struct SignalTimes {
    float firstPeakThresholdLevel = 0, maxThresholdLevel = 0;
    float firstPeakAmp = 0, maxAmp = 0;
    float firstPeakThresholdTime = 0, maxThresholdTime = 0;
    float firstPeakTime = 0, maxTime = 0;
};

// FindArrivalTimes (largest peak, first peak, the threshold of `percent` %
// of the first peak) and the first sample above percent % of the largest
// peak. Values not found stay 0.
SignalTimes PickSignalTimes(const float* x, const float* y, int n, float percent);
