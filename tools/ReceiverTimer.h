// Analysis > Receiver Timer: arrival times of one receiver curve against a
// reference curve (threshold crossing, first peak, largest peak) and the
// apparent wave speed over the distance between their receivers.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>
#include <vector>

class CDornoDoc;
class CPlotData;

namespace platform {
class Canvas;
}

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

enum ReceiverTimerControl : int {
    kTimerReferenceName = 1461,
    kTimerReferencePrevious = 1462,
    kTimerReferenceNext = 1463,
    kTimerSignalName = 1464,
    kTimerSignalPrevious = 1465,
    kTimerSignalNext = 1466,
    kTimerDistance = 1467,
    kTimerThreshold = 1468,
    kTimerThresholdDelay = 1469,
    kTimerThresholdVelocity = 1470,
    kTimerFirstPeakDelay = 1471,
    kTimerFirstPeakVelocity = 1472,
    kTimerMaxPeakDelay = 1473,
    kTimerMaxPeakVelocity = 1474,
    kTimerMessage = 1475,
    kTimerApply = 1476,
    kTimerPrint = 1477,
};

constexpr const char* kTimerThresholdLabel = "Threshold (% of first peak Amp.)";

// The receiver timer dialog ("Receiver Timer"): a signal curve and a
// reference curve of the receiver store, each chosen with Previous and
// Next, the threshold in percent of the first peak, and the measurement.
// It never changes the store.
class ReceiverTimerForm : public dialogs::Form {
public:
    ReceiverTimerForm(const CPlotData& store, int receivers)
        : m_store(store), m_nReceivers(receivers) {}

    int DialogId() const override { return 153; }
    std::string Title() const override { return "Receiver Timer"; }
    unsigned HelpId() const override { return 0x10000 + 32804; }
    void BindFields(dialogs::FieldTable& table) override;
    // The default reference (as the attenuation's), then the measurement.
    void OnInit() override;
    dialogs::FormResult OnOk() override { return ReadControls(); }
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;

    // Refreshes the texts; reading = true first takes the threshold (a
    // refusal measures nothing).
    dialogs::FormResult UpdateResults(bool reading);
    // Moves a curve index by one when it can move, after reading the
    // controls.
    dialogs::FormResult MoveSignal(int step) { return Move(m_nSignal, step); }
    dialogs::FormResult MoveReference(int step) { return Move(m_nReference, step); }
    dialogs::FormResult OnApply() { return UpdateResults(true); }

    // The dialog's texts as a printed report: a heading, then one line a text.
    std::vector<std::string> ReportLines() const;
    // Prints the report on a page (10 pt lines from a one-inch margin).
    void PrintReport(platform::Canvas& page) const;

    int Signal() const { return m_nSignal; }
    int Reference() const { return m_nReference; }
    float Threshold() const { return m_fThreshold; }

    std::string m_strThreshold;
    ArrivalTexts m_Texts;

private:
    dialogs::FormResult ReadControls();
    dialogs::FormResult Move(int& index, int step);

    const CPlotData& m_store;
    int m_nReceivers;
    int m_nSignal = 0;
    int m_nReference = 0;
    float m_fThreshold = 5.0f;
};

// Analysis > Receiver Timer: fills an empty receiver store from the output
// files (titled after the document, with the note that recorded data were
// loaded) and runs the timer on it. Refuses silently while the document
// runs or is busy.
void OnReceiverTimer(CDornoDoc& doc, dialogs::DialogLauncher& launcher);

} // namespace tools
