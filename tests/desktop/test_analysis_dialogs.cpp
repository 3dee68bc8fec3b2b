// The receiver timer and the reference curve dialogs on the desktop: the
// measurement as the user browses the curves, a refused threshold, the
// printed report (read back from its PDF), a printer that cannot be used,
// and the reference chosen for the attenuation.
#include "tools/Attenuation.h"
#include "tools/ReceiverTimer.h"

#include "dialogs/qt/QtDialogLauncher.h"
#include "model/DornoDoc.h"
#include "platform/qt/QtUi.h"
#include "support/PlotStores.h"
#include "support/TempDir.h"

#include "DialogTestSupport.h"
#include "PrintTestSupport.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace dialog_test;
using print_test::AnswerNextPrintDialog;
using print_test::HavePdfToText;
using print_test::PdfText;
using testing_support::CurveSpec;
using testing_support::FillStore;
using testing_support::SampledCurve;

namespace {

// Makes a QtUi the program's user interface for the length of one test. platform::SetUi is given a
// plain pointer to a member, so TearDown takes it back before the fixture, and ui with it, is
// destroyed.
class AnalysisDialogs : public ::testing::Test {
protected:
    void SetUp() override { platform::SetUi(&ui); }
    void TearDown() override { platform::SetUi(nullptr); }

    platform::QtUi ui;
    dialogs_qt::QtDialogLauncher launcher;
    testing_support::TempDir dir;
};

// A pulse sampled every 0.02 us, and the same pulse at half its height 50
// samples (1 us) later on a receiver 5 mm away.
void FillPulses(CPlotData& p) {
    // The parameter is a double so that (k - 100) / 10 keeps its fraction; with an int the curve
    // would turn into steps ten samples wide. The peak is 1.0 at sample 100, which is 2 us.
    auto pulse = [](double k) { return std::exp(-((k - 100) / 10) * ((k - 100) / 10)); };
    CurveSpec reference = SampledCurve(400, 0.0f, 2e-8f, pulse, "L - Ref");
    // pulse(k - 50) moves the peak from sample 100 to sample 150. 50 samples of 0.02 us are the 1
    // us delay the test expects, and the factor 0.5 gives the 0.5000 peak.
    CurveSpec signal = SampledCurve(
        400, 0.0f, 2e-8f, [&](int k) { return 0.5 * pulse(k - 50); }, "L - Far");
    // Positions are in metres, so 0.005 is what the dialog shows as 5.00 mm.
    signal.pos[2] = 0.005f;
    FillStore(p, {reference, signal});
}

std::string LabelText(FormDialog& d, int control) {
    return Shown(d.Binder().Widget(control));
}

// Clicks the button bound to a control (the timer has two Previous and two
// Next buttons).
void ClickControl(FormDialog& d, int control) {
    auto* button = qobject_cast<QAbstractButton*>(d.Binder().Widget(control));
    // A fatal assertion leaves this helper but not the test that called it: the click is skipped
    // and the test goes on, marked as failed.
    ASSERT_NE(button, nullptr) << "control " << control << " is no button";
    button->click();
}

} // namespace

// The callback has to be set up before OnReceiverTimer, because that call lasts as long as the
// dialog is open. The callback works the controls and copies the texts out at three moments; they
// are compared after the call has returned.
TEST_F(AnalysisDialogs, ReceiverTimerMeasuresRefusesAndPrints) {
    using namespace tools;
    CDornoDoc doc;
    FillPulses(doc.m_PlotReceiver);
    doc.m_PlotReceiver.m_strMainTitle = "Pulses";
    const QString pdf = QString::fromStdString(dir.File("timer.pdf"));
    // The folder "missing" is not created by the test, so a file in it cannot be written, and that
    // stands in for a printer that does not work.
    const QString unwritable = QString::fromStdString(dir.File("missing/timer.pdf"));

    struct Seen {
        std::string reference, signal, distance, threshold, velocity, firstPeak, maxPeak;
    };
    auto seen = [](FormDialog& d) {
        return Seen{LabelText(d, kTimerReferenceName),     LabelText(d, kTimerSignalName),
                    LabelText(d, kTimerDistance),          LabelText(d, kTimerThresholdDelay),
                    LabelText(d, kTimerThresholdVelocity), LabelText(d, kTimerFirstPeakDelay),
                    LabelText(d, kTimerMaxPeakDelay)};
    };
    Seen opened, moved, applied;
    std::vector<int> wrong;
    QString title;
    QStringList refusals, printerMessages, printerTitles;
    WhenDialog([&](FormDialog& d) {
        title = d.windowTitle();
        // Taken before the first click, so it compares the controls with the values the dialog
        // opened with.
        wrong = Mismatches(d);
        opened = seen(d);
        // The reference moves on and back; the signal moves to the far curve.
        ClickControl(d, kTimerReferenceNext);
        ClickControl(d, kTimerReferencePrevious);
        ClickControl(d, kTimerSignalNext);
        ClickControl(d, kTimerSignalNext); // the last curve already
        moved = seen(d);
        {
            // Must exist before Apply is clicked, since the message box would otherwise wait for
            // an answer. The block ends its life early, so that it does not answer boxes raised by
            // later steps.
            MessageBoxAnswerer ok;
            Retype(d, kTimerThreshold, QStringLiteral("150"));
            Click(&d, QStringLiteral("&Apply"));
            refusals = ok.said;
        }
        // A value within 1 to 100 after the refused one shows that the dialog is still usable and
        // takes a correction.
        Retype(d, kTimerThreshold, QStringLiteral("10"));
        Click(&d, QStringLiteral("&Apply"));
        applied = seen(d);
        // The answer is prepared before the click because the print dialog is modal and Click does
        // not return until it has closed.
        AnswerNextPrintDialog(pdf);
        Click(&d, QStringLiteral("&Print"));
        {
            MessageBoxAnswerer ok;
            AnswerNextPrintDialog(unwritable);
            Click(&d, QStringLiteral("&Print"));
            printerMessages = ok.said;
            printerTitles = ok.titles;
        }
        Click(&d, QStringLiteral("OK"));
    });
    OnReceiverTimer(doc, launcher);

    EXPECT_EQ(title, QStringLiteral("Receiver Timer"));
    EXPECT_TRUE(wrong.empty());
    // Both selectors start on the first curve. A curve measured against itself has distance 0 and
    // delay 0, which gives no velocity, so a text is shown in place of a number.
    EXPECT_EQ(opened.reference, "Reference Name: L - Ref");
    EXPECT_EQ(opened.signal, "Signal Name: L - Ref");
    EXPECT_EQ(opened.distance, "Distance = 0.00 (mm)");
    // 0.0500 is 5 % of the first peak of 1.0, the threshold in force when the dialog opens.
    EXPECT_EQ(opened.threshold, "Threshold Delay: 0.0000 (us) (Amp. = 0.0500)");
    EXPECT_EQ(opened.velocity, "Velocity: Not Available");

    EXPECT_EQ(moved.reference, "Reference Name: L - Ref");
    EXPECT_EQ(moved.signal, "Signal Name: L - Far");
    EXPECT_EQ(moved.distance, "Distance = 5.00 (mm)");
    // The threshold follows the signal's own first peak: 5 % of 0.5 is 0.0250. The two pulses have
    // the same shape, so each crosses its threshold at the same place and the delay stays 1 us.
    EXPECT_EQ(moved.threshold, "Threshold Delay: 1.0000 (us) (Amp. = 0.0250)");
    // 0.005 m in 1e-6 s is 5000 m/s.
    EXPECT_EQ(moved.velocity, "Velocity = 5000.00 (m/s)");
    EXPECT_EQ(moved.firstPeak, "First Peak Delay: 1.0000 (us) (Amp. = 0.5000)");
    EXPECT_EQ(moved.maxPeak, "Max. Peak Delay: 1.0000 (us) (Amp. = 0.5000)");

    EXPECT_EQ(refusals, QStringList{QStringLiteral("Please enter a number between 1 and 100.")});
    // 10 % of the 0.5 peak is 0.0500. The refused 150 left no trace in this result.
    EXPECT_EQ(applied.threshold, "Threshold Delay: 1.0000 (us) (Amp. = 0.0500)");

    EXPECT_EQ(printerMessages, QStringList{QStringLiteral("Unable to access the printer")});
    EXPECT_EQ(printerTitles, QStringList{QStringLiteral("Error")});
    // The skip comes after the dialog and printer checks, so those still run on a machine without
    // the tool; just the reading of the PDF is left out.
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string text = PdfText(pdf);
    // Each text is searched for on its own, so the order and layout of the page are free. The
    // threshold of 10 shows that the report uses the applied value.
    for (const char* line :
         {"Receiver Timer - Pulses", "Signal Name: L - Far", "Reference Name: L - Ref",
          "Distance = 5.00 (mm)", "Threshold (% of first peak Amp.): 10",
          "Threshold Delay: 1.0000 (us) (Amp. = 0.0500)", "Velocity = 5000.00 (m/s)",
          "First Peak Delay: 1.0000 (us) (Amp. = 0.5000)"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
}

// The name is read after each step, three times in all. The second Next must leave the far curve
// selected and not wrap round to the first one, since OK then takes the curve shown as the
// reference.
TEST_F(AnalysisDialogs, ReferenceCurveChosenForTheAttenuation) {
    CDornoDoc doc;
    FillPulses(doc.m_PlotReceiver);
    std::vector<std::string> names;
    WhenDialog([&](FormDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Reference Curve"));
        names.push_back(LabelText(d, tools::kRefCurveName));
        Click(&d, QStringLiteral("&Next"));
        names.push_back(LabelText(d, tools::kRefCurveName));
        Click(&d, QStringLiteral("&Next")); // the last curve already
        names.push_back(LabelText(d, tools::kRefCurveName));
        Click(&d, QStringLiteral("OK"));
    });
    ASSERT_EQ(tools::OnAttenuation(doc, launcher), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Reference Curve Name: 'L - Ref'.",
                                               "Reference Curve Name: 'L - Far'.",
                                               "Reference Curve Name: 'L - Far'."}));
    // The chosen curve is the reference: 0 dB throughout.
    const CPlotData& att = doc.m_PlotAttenuation;
    ASSERT_EQ(att.m_nCount, 2);
    // Index 1 is the far curve. Divided by itself its ratio is 1 at every point, and the logarithm
    // of 1 is exactly 0, so no tolerance is needed.
    for (int j = 0; j < att.m_pPointCount[1]; ++j) ASSERT_EQ(att.m_pY[1][j], 0.0f) << j;
    // The first curve is twice as high as the reference and so cannot lie at 0 dB as well. Without
    // this check a result filled with zeros would pass.
    EXPECT_NE(att.m_pY[0][3], 0.0f);
}
