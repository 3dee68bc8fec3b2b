/*
 * Adds to the first-peak search a second threshold pass, measured against the largest peak.
 */
#include "tools/SignalTimes.h"

#include "tools/SignalAnalysis.h"

#include <cmath>

SignalTimes PickSignalTimes(const float* x, const float* y, int n, float percent) {
    SignalTimes t;
    FindArrivalTimes(x, y, n, percent, t.firstPeakThresholdLevel, t.firstPeakAmp, t.maxAmp,
                     t.firstPeakThresholdTime, t.firstPeakTime, t.maxTime);
    // A largest peak of 9 at 5 percent gives 0.45; a curve of zeros gives 0, which no sample
    // exceeds.
    const float level = percent * 0.01f * t.maxAmp;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(y[i]) > level) {
            t.maxThresholdLevel = level;
            t.maxThresholdTime = x[i];
            break;
        }
    }
    return t;
}
