/*
 * Compares the arrival times of two receiver curves and turns the result into texts for a dialog
 * and a printed report. MeasureArrivals runs FindArrivalTimes on both curves, subtracts the times
 * and divides the distance between the receivers by the delay. The form holds two curve indexes
 * and a threshold, and refreshes m_Texts through UpdateResults after a successful step or Apply.
 * Screen and report both draw on those texts, so they show the last measurement. Times count as
 * seconds and positions as metres, as the scaling to microseconds and millimetres shows.
 */
#include "tools/ReceiverTimer.h"

#include "app/ReceiverPlot.h"
#include "model/DornoDoc.h"
#include "platform/CLocale.h"
#include "platform/Canvas.h"
#include "tools/Attenuation.h"
#include "tools/SignalAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tools {

namespace {

// Writes a decimal point whatever locale the program runs in, since the scoped locale is in force
// during snprintf. Text beyond 127 characters is cut off. A format with one placeholder ignores b.
std::string Format(const char* format, double a, double b = 0) {
    platform::ScopedCLocale cLocale;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

// An index outside the store or a curve with no legend object gives an empty name, so callers need
// no check of their own.
std::string LegendOf(const CPlotData& store, int curve) {
    if (curve < 0 || curve >= store.m_nCount || !store.m_pLegend[curve]) return {};
    return *store.m_pLegend[curve];
}

bool Valid(const CPlotData& store, int curve) {
    return curve >= 0 && curve < store.m_nCount;
}

// Straight-line distance in the store's unit; an invalid index gives 0, which MeasureArrivals then
// reports as an unavailable velocity. The first operand of each difference is widened so that the
// subtraction runs in double.
double Distance(const CPlotData& store, int a, int b) {
    if (!Valid(store, a) || !Valid(store, b)) return 0.0;
    const double dx = static_cast<double>(store.m_pPosX[a]) - store.m_pPosX[b];
    const double dy = static_cast<double>(store.m_pPosY[a]) - store.m_pPosY[b];
    const double dz = static_cast<double>(store.m_pPosZ[a]) - store.m_pPosZ[b];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Threshold, first peak and largest peak of one curve: amplitudes, then times.
struct Arrivals {
    float amp[3] = {0, 0, 0};
    float time[3] = {0, 0, 0};
};

// Zero amplitudes mean "not found": FindArrivalTimes leaves an output alone when it finds nothing,
// so the zeros set in Arrivals survive, as they do for an invalid index.
Arrivals Find(const CPlotData& store, int curve, float percent) {
    Arrivals a;
    if (Valid(store, curve))
        FindArrivalTimes(store.m_pX[curve], store.m_pY[curve], store.m_pPointCount[curve], percent,
                         a.amp[0], a.amp[1], a.amp[2], a.time[0], a.time[1], a.time[2]);
    return a;
}

} // namespace

void DescribeCurves(const CPlotData& store, int signal, int reference, ArrivalTexts& texts) {
    texts.referenceName = "Reference Name: " + LegendOf(store, reference);
    texts.signalName = "Signal Name: " + LegendOf(store, signal);
    texts.distance = Format("Distance = %.2f (mm)", Distance(store, signal, reference) * 1000.0);
}

ArrivalTexts MeasureArrivals(const CPlotData& store, int signal, int reference, float percent) {
    ArrivalTexts t;
    DescribeCurves(store, signal, reference, t);
    t.message = store.m_strError;
    const double distance = Distance(store, signal, reference);
    const Arrivals s = Find(store, signal, percent);
    const Arrivals r = Find(store, reference, percent);

    const char* labels[3] = {"Threshold Delay", "First Peak Delay", "Max. Peak Delay"};
    std::string* delays[3] = {&t.thresholdDelay, &t.firstPeakDelay, &t.maxPeakDelay};
    std::string* velocities[3] = {&t.thresholdVelocity, &t.firstPeakVelocity, &t.maxPeakVelocity};
    for (int k = 0; k < 3; ++k) {
        const bool found = s.amp[k] > 0 && r.amp[k] > 0;
        // Receivers 0.03 m apart with times of 15 us and 5 us give a delay of 10.0000 us and
        // 3000.00 m/s. With equal times the delay still shows as 0.0000, but the velocity stays 0,
        // which avoids the division and reads "Not Available".
        const double delay = static_cast<double>(s.time[k]) - r.time[k];
        const double velocity = delay > 0 ? distance / delay : 0.0;
        // The label becomes part of the printf format below, so a label must not contain a percent
        // sign.
        const std::string label = labels[k];
        *delays[k] = found && delay >= 0 ? Format((label + ": %.4f (us) (Amp. = %.4f)").c_str(),
                                                  delay * 1.0e6, s.amp[k])
                                         : label + ": Not Available";
        *velocities[k] = found && velocity > 0 ? Format("Velocity = %.2f (m/s)", velocity)
                                               : "Velocity: Not Available";
    }
    return t;
}

void ReceiverTimerForm::BindFields(dialogs::FieldTable& t) {
    t.Label(kTimerReferenceName, m_Texts.referenceName);
    t.Label(kTimerSignalName, m_Texts.signalName);
    t.Label(kTimerDistance, m_Texts.distance);
    t.Text(kTimerThreshold, m_strThreshold);
    t.Label(kTimerThresholdDelay, m_Texts.thresholdDelay);
    t.Label(kTimerThresholdVelocity, m_Texts.thresholdVelocity);
    t.Label(kTimerFirstPeakDelay, m_Texts.firstPeakDelay);
    t.Label(kTimerFirstPeakVelocity, m_Texts.firstPeakVelocity);
    t.Label(kTimerMaxPeakDelay, m_Texts.maxPeakDelay);
    t.Label(kTimerMaxPeakVelocity, m_Texts.maxPeakVelocity);
    t.Label(kTimerMessage, m_Texts.message);
}

void ReceiverTimerForm::OnInit() {
    m_nReference = DefaultReferenceCurve(m_store.m_nCount, m_nReceivers);
    m_strThreshold = dialogs::FormatNumber(m_fThreshold);
    UpdateResults(false);
}

dialogs::FormResult ReceiverTimerForm::ReadControls() {
    dialogs::FieldReader r;
    float threshold = 0;
    if (!r.Number(kTimerThreshold, m_strThreshold, 1, 100, threshold)) return r.result();
    m_fThreshold = threshold;
    return dialogs::FormResult::Accept();
}

// Names and distance are refreshed first, so they match the chosen curves even when the threshold
// is refused; the delays then stay from the measurement before.
dialogs::FormResult ReceiverTimerForm::UpdateResults(bool reading) {
    DescribeCurves(m_store, m_nSignal, m_nReference, m_Texts);
    if (reading) {
        const dialogs::FormResult read = ReadControls();
        if (read.refused) return read;
    }
    m_Texts = MeasureArrivals(m_store, m_nSignal, m_nReference, m_fThreshold);
    return dialogs::FormResult::Accept();
}

dialogs::FormResult ReceiverTimerForm::Move(int& index, int step) {
    const int to = index + step;
    if (to < 0 || to >= m_store.m_nCount) return dialogs::FormResult::Accept();
    // The threshold is read before the index changes, so a refused entry leaves both the selection
    // and the measured texts as they were. UpdateResults then need not read it again.
    const dialogs::FormResult read = ReadControls();
    if (read.refused) return read;
    index = to;
    return UpdateResults(false);
}

dialogs::FormResult ReceiverTimerForm::OnButton(int control, dialogs::DialogLauncher&) {
    switch (control) {
    case kTimerReferencePrevious:
        return MoveReference(-1);
    case kTimerReferenceNext:
        return MoveReference(+1);
    case kTimerSignalPrevious:
        return MoveSignal(-1);
    case kTimerSignalNext:
        return MoveSignal(+1);
    case kTimerApply:
        return OnApply();
    default:
        return dialogs::FormResult::Accept();
    }
}

std::vector<std::string> ReceiverTimerForm::ReportLines() const {
    std::string heading = "Receiver Timer";
    if (!m_store.m_strMainTitle.empty()) heading += " - " + m_store.m_strMainTitle;
    const ArrivalTexts& t = m_Texts;
    std::vector<std::string> lines = {heading,
                                      t.signalName,
                                      t.referenceName,
                                      t.distance,
                                      std::string(kTimerThresholdLabel) + ": " +
                                          dialogs::FormatNumber(m_fThreshold),
                                      t.thresholdDelay,
                                      t.thresholdVelocity,
                                      t.firstPeakDelay,
                                      t.firstPeakVelocity,
                                      t.maxPeakDelay,
                                      t.maxPeakVelocity};
    if (!t.message.empty()) lines.push_back(t.message);
    return lines;
}

void ReceiverTimerForm::PrintReport(platform::Canvas& page) const {
    platform::CanvasStateSaver saved(page);
    const unsigned oldAlign = page.SetTextAlign(platform::AlignLeft | platform::AlignTop);
    platform::Font font;
    // Ten points at the page's resolution: 600 dpi gives 83 pixels and a line step of 124, with
    // 248 after the heading.
    font.pixelSize = std::max(1, static_cast<int>(std::lround(page.DotsPerInchY() * 10.0 / 72.0)));
    const int left = page.DeviceRect().left + page.DotsPerInchX();
    int y = page.DeviceRect().top + page.DotsPerInchY();
    const int step = font.pixelSize * 3 / 2;
    const std::vector<std::string> lines = ReportLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        font.bold = i == 0;
        page.SetFont(font);
        page.TextOut(left, y, lines[i]);
        y += i == 0 ? 2 * step : step;
    }
    page.SetTextAlign(oldAlign);
}

void OnReceiverTimer(CDornoDoc& doc, dialogs::DialogLauncher& launcher) {
    if (doc.m_bRunning || doc.m_bBusy) return;
    bool loaded = false;
    if (!app::EnsureReceiverCurves(doc, loaded)) return;
    // Title and note are set only after a load, so curves already in the store keep theirs.
    if (loaded) {
        doc.m_PlotReceiver.m_strMainTitle = doc.GetTitle();
        doc.m_PlotReceiver.m_strError = app::kRecordedDataLoaded;
    }
    ReceiverTimerForm form(doc.m_PlotReceiver, doc.m_Receivers.Count());
    launcher.Run(form);
}

} // namespace tools
