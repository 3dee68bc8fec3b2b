// Analysis > Receiver Timer: arrival times of one receiver curve against a
// reference curve (threshold crossing, first peak, largest peak) and the
// apparent wave speed over the distance between their receivers.
#pragma once

#include <string>
#include <vector>

class CPlotData;

namespace tools {

// The texts the timer shows for one measurement.
struct ArrivalTexts {
    std::string signalName;    // "Signal Name: %s"
    std::string referenceName; // "Reference Name: %s"
    std::string distance;      // "Distance = %.2f (mm)"
    std::string message;       // the store's message text
    std::string thresholdDelay, thresholdVelocity;
    std::string firstPeakDelay, firstPeakVelocity;
    std::string maxPeakDelay, maxPeakVelocity;
};

// The names and the distance of the two curves.
void DescribeCurves(const CPlotData& store, int signal, int reference, ArrivalTexts& texts);
// Names, distance, message, delays (signal time - reference time, shown in
// microseconds with the signal's amplitude) and velocities (distance /
// delay), each "Not Available" when an amplitude is not found, the delay is
// negative or the velocity not positive.
ArrivalTexts MeasureArrivals(const CPlotData& store, int signal, int reference, float percent);

} // namespace tools
