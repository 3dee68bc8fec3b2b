/*
 * Checks the measurement of delay and speed between two recorded curves, from the bare calculation
 * up to the menu command. Synthetic pulses with known positions and heights go into a CPlotData,
 * so the expected texts can be worked out by hand. MeasureArrivals turns two curve numbers and a
 * threshold into texts; ReceiverTimerForm holds the chosen curves and the threshold, measures
 * again as they change and prints the same texts. The command test starts from a receiver's output
 * file instead and looks at the dialog that opens.
 */
#include "tools/ReceiverTimer.h"

#include "model/DornoDoc.h"
#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/PlotStores.h"
#include "support/RecordingCanvas.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using testing_support::CurveSpec;
using testing_support::FillStore;
using testing_support::SampledCurve;

namespace {

// A pulse at sample `at`, 0.02 us apart, of the given height, recorded at
// z = zMm millimetres.
CurveSpec Pulse(int at, double height, float zMm, std::string legend) {
    CurveSpec c = SampledCurve(
        400, 0.0f, 0.02e-6f,
        [=](int j) {
            // A cosine under a bell curve: both factors are 1 at j = at, so the highest value is
            // exactly height and lies exactly on that sample. Pulses of different height keep the
            // same shape.
            return height * std::exp(-std::pow((j - at) / 6.0, 2)) * std::cos(0.5 * (j - at));
        },
        std::move(legend));
    // Positions are kept in metres; the distance between two curves, and with it the velocity,
    // comes from them.
    c.pos[2] = zMm * 1e-3f;
    return c;
}

} // namespace

TEST(ReceiverTimer, DelaysAndVelocities) {
    CPlotData p;
    FillStore(p, {Pulse(100, 1.0, 0, "L - Top"), Pulse(150, 0.5, 5, "L - Bottom"),
                  SampledCurve(
                      400, 0.0f, 0.02e-6f, [](int) { return 0.0; }, "L - Silent")});
    p.m_strError = "Note: Recorded Receiver Data Are Loaded.";

    // Signal is curve 1, reference curve 0, threshold 5 percent. The pulses lie 50 samples of 0.02
    // us apart, which is 1 us, and 5 mm in 1 us is 5000 m/s. The threshold amplitude is that of
    // the signal: 5 percent of 0.5 is 0.0250.
    const tools::ArrivalTexts t = tools::MeasureArrivals(p, 1, 0, 5.0f);
    EXPECT_EQ(t.signalName, "Signal Name: L - Bottom");
    EXPECT_EQ(t.referenceName, "Reference Name: L - Top");
    EXPECT_EQ(t.distance, "Distance = 5.00 (mm)");
    EXPECT_EQ(t.message, "Note: Recorded Receiver Data Are Loaded.");
    EXPECT_EQ(t.thresholdDelay, "Threshold Delay: 1.0000 (us) (Amp. = 0.0250)");
    EXPECT_EQ(t.firstPeakDelay, "First Peak Delay: 1.0000 (us) (Amp. = 0.5000)");
    EXPECT_EQ(t.maxPeakDelay, "Max. Peak Delay: 1.0000 (us) (Amp. = 0.5000)");
    // The three speeds agree because the two pulses differ only in place and height, so threshold,
    // first peak and highest peak are shifted by the same time.
    for (const std::string* v : {&t.thresholdVelocity, &t.firstPeakVelocity, &t.maxPeakVelocity})
        EXPECT_EQ(*v, "Velocity = 5000.00 (m/s)");

    // The other way round the delays are negative; against a silent curve
    // nothing is found; a curve against itself has no delay and no speed.
    struct Case {
        int signal, reference;
        const char* thresholdDelay;
    } cases[] = {
        {0, 1, "Threshold Delay: Not Available"},
        {2, 0, "Threshold Delay: Not Available"},
        {0, 2, "Threshold Delay: Not Available"},
        {0, 0, "Threshold Delay: 0.0000 (us) (Amp. = 0.0500)"},
    };
    // A negative delay is reported as not available, like a missing one. A zero delay is still
    // printed, but it yields no velocity, as there is neither distance nor time to divide.
    for (const Case& k : cases) {
        const tools::ArrivalTexts u = tools::MeasureArrivals(p, k.signal, k.reference, 5.0f);
        EXPECT_EQ(u.thresholdDelay, k.thresholdDelay) << k.signal << " vs " << k.reference;
        EXPECT_EQ(u.thresholdVelocity, "Velocity: Not Available");
        EXPECT_EQ(u.maxPeakVelocity, "Velocity: Not Available");
    }
}

namespace {

// Two receivers' L/T pairs: the top one, and the bottom one later and weaker.
void FillTwoReceivers(CPlotData& p) {
    // Curves come in L, T order for each receiver, so even numbers are L curves and number 2 is
    // the bottom receiver's L. The form tests count on this order.
    FillStore(p, {Pulse(100, 1.0, 0, "L - Top"), Pulse(100, 0.1, 0, "T - Top"),
                  Pulse(150, 0.5, 5, "L - Bottom"), Pulse(180, 0.05, 5, "T - Bottom")});
}

} // namespace

TEST(ReceiverTimer, FormMovesReadsAndMeasures) {
    testing_support::FakeUi ui;
    CPlotData p;
    FillTwoReceivers(p);
    tools::ReceiverTimerForm form(p, 1); // one receiver: reference 2, the L curve after its pair
    form.OnInit();
    EXPECT_EQ(form.Reference(), 2);
    EXPECT_EQ(form.Signal(), 0);
    EXPECT_EQ(form.m_strThreshold, "5");
    EXPECT_EQ(form.m_Texts.referenceName, "Reference Name: L - Bottom");
    // The signal starts on the top receiver, which is hit before the reference at the bottom, so
    // the delay is negative.
    EXPECT_EQ(form.m_Texts.thresholdDelay, "Threshold Delay: Not Available");

    // The signal's Previous at the first curve does nothing; Next reads the
    // threshold first.
    form.MoveSignal(-1);
    EXPECT_EQ(form.Signal(), 0);
    form.m_strThreshold = "0.5";
    // The typed threshold is read before the curve changes, so a refused value leaves the
    // selection where it was. The result names the control and the reason.
    const dialogs::FormResult refused = form.MoveSignal(+1);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.control, tools::kTimerThreshold);
    EXPECT_EQ(refused.message, "Please enter a number between 1 and 100.");
    EXPECT_EQ(form.Signal(), 0);
    // Apply and OK read the same field and must refuse it too.
    EXPECT_TRUE(form.OnApply().refused);
    EXPECT_TRUE(form.OnOk().refused);

    form.m_strThreshold = "50";
    form.MoveReference(-1);
    form.MoveReference(-1);
    EXPECT_EQ(form.Reference(), 0);
    // With the reference back at curve 0, two steps take the signal from 0 to 2, giving the 1 us
    // and 5 mm of the direct measurement.
    form.MoveSignal(+1);
    form.MoveSignal(+1);
    EXPECT_EQ(form.Signal(), 2);
    EXPECT_EQ(form.Threshold(), 50.0f);
    EXPECT_EQ(form.m_Texts.maxPeakDelay, "Max. Peak Delay: 1.0000 (us) (Amp. = 0.5000)");
    // Only the delay is compared: the 24 characters end just before the bracket with the
    // amplitude.
    EXPECT_EQ(form.m_Texts.thresholdDelay.substr(0, 24), "Threshold Delay: 1.0000 ");
    EXPECT_EQ(form.m_Texts.thresholdVelocity, "Velocity = 5000.00 (m/s)");
    // The first step reaches curve 3, the last of the four; the second must do nothing.
    form.MoveSignal(+1);
    form.MoveSignal(+1);
    EXPECT_EQ(form.Signal(), 3);
    EXPECT_FALSE(form.OnOk().refused);
}

TEST(ReceiverTimer, PrintsTheDialogsTexts) {
    CPlotData p;
    FillTwoReceivers(p);
    p.m_strMainTitle = "probe";
    tools::ReceiverTimerForm form(p, 0);
    form.OnInit();
    testing_support::RecordingCanvas page({0, 0, 5100, 6600}, 600, 600, true);
    form.PrintReport(page);
    const std::vector<std::string> texts = page.Texts();
    // Has to be an assertion, because fixed positions in texts are read next. It also ties the
    // printed order to ReportLines().
    ASSERT_EQ(texts, form.ReportLines());
    EXPECT_EQ(texts[0], "Receiver Timer - probe");
    EXPECT_EQ(texts[1], "Signal Name: L - Top");
    EXPECT_EQ(texts[4], "Threshold (% of first peak Amp.): 5");
    EXPECT_EQ(texts[5], "Threshold Delay: 0.0000 (us) (Amp. = 0.0500)"); // L - Top against itself
    const auto prims = page.Of(testing_support::CanvasOp::Text);
    // The page is 8.5 x 11 inches at 600 dots per inch, so the text starts one inch from the left
    // and top edges.
    EXPECT_EQ(prims[0].points[0], (platform::Point{600, 600}));
    // Two line steps of 124 below the title, which leaves one line blank.
    EXPECT_EQ(prims[1].points[0].y, 600 + 2 * 124);
    // 10 / 72 x 600 = 83.3, cut to whole dots.
    EXPECT_EQ(prims[1].font.pixelSize, 83); // 10 pt at 600 dots per inch
    for (const auto& t : prims) EXPECT_LT(t.points[0].y, 6600 - 600);
}

TEST(ReceiverTimer, Command) {
    testing_support::TempDir dir;
    {
        std::FILE* f = std::fopen(dir.File("r1.txt").c_str(), "w");
        for (int k = 0; k < 30; ++k)
            std::fprintf(f, "%d %8.5f %g %g\n", k, k * 0.02, k % 7 * 0.1, 0.0);
        // Closed before the command runs, so the buffered rows are on disk when the file is read.
        std::fclose(f);
    }
    struct Case {
        std::string file;
        bool opens;
    } cases[] = {{dir.File("missing.txt"), false}, {dir.File("r1.txt"), true}};
    for (const Case& c : cases) {
        // New for each case, so the message of the missing file cannot spoil the check for no
        // messages in the second case.
        testing_support::FakeUi ui;
        testing_support::FakeLauncher launcher;
        CDornoDoc doc;
        doc.SetTitle("probe");
        doc.AllocReceiverList();
        CReceiver r;
        r.m_strName = "R1";
        r.m_strOutputFile = c.file;
        ASSERT_EQ(doc.AddReceiver(r), 1);
        // While the document is busy the command must do nothing. It may not even leave a message,
        // since the counts checked after the second call cover both calls.
        doc.m_bBusy = 1;
        tools::OnReceiverTimer(doc, launcher);
        EXPECT_TRUE(launcher.opened.empty());
        doc.m_bBusy = 0;
        tools::OnReceiverTimer(doc, launcher);
        if (!c.opens) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, "No Receiver Data Available.");
            EXPECT_TRUE(launcher.opened.empty());
            continue;
        }
        ASSERT_EQ(launcher.opened.size(), 1u);
        EXPECT_EQ(launcher.opened[0].dialogId, 153);
        EXPECT_EQ(launcher.opened[0].title, "Receiver Timer");
        EXPECT_EQ(launcher.opened[0].shown[tools::kTimerMessage],
                  "Note: Recorded Receiver Data Are Loaded.");
        EXPECT_EQ(launcher.opened[0].shown[tools::kTimerSignalName], "Signal Name: L - R1");
        // With a single receiver, signal and reference both begin on its L curve.
        EXPECT_EQ(launcher.opened[0].shown[tools::kTimerReferenceName], "Reference Name: L - R1");
        EXPECT_EQ(doc.m_PlotReceiver.m_strMainTitle, "probe");
        EXPECT_TRUE(ui.messages.empty());
    }
}
