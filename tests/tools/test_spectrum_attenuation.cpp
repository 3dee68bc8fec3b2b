/*
 * Checks the spectrum and attenuation tools at two levels: direct calls on a hand-filled
 * CPlotData, which is overwritten in place, and the commands, which read the receiver store of a
 * document and fill its spectrum and attenuation stores. The same 3 sin test curve feeds most
 * spectrum checks, so its peak of 15.36 at point 16 comes back in the command tests. Curves are
 * laid out as L and T pairs, which is why the parity of a curve index decides what is hidden.
 * ViewingUi records the messages and the views the commands open, and FakeLauncher plays the
 * reference dialog.
 */
#include "tools/Attenuation.h"
#include "tools/ReceiverSpectrum.h"

#include "model/DornoDoc.h"
#include "support/FakeLauncher.h"
#include "support/PlotStores.h"
#include "support/TempDir.h"
#include "support/ViewingUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using testing_support::CurveSpec;
using testing_support::FillStore;
using testing_support::SampledCurve;
using testing_support::Step;
using testing_support::TempDir;
using testing_support::ViewingUi;

namespace {

constexpr double kPi = std::numbers::pi;

// n samples of 3 sin(2 pi 16 j / 512), 0.02 us apart.
CurveSpec Sine(int n, std::string legend = "L - R1") {
    // One period is 512 / 16 = 32 samples, or 0.64 us, which gives 1 / 0.64 = 1.5625 MHz. A
    // transform of 512 points holds 16 whole periods, so the tone falls exactly on bin 16 and does
    // not leak into its neighbours.
    return SampledCurve(
        n, 0.0f, 0.02e-6f, [](int j) { return 3.0 * std::sin(2 * kPi * 16 * j / 512); },
        std::move(legend));
}

} // namespace

TEST(Spectrum, AmplitudeSpectrumOfASine) {
    CPlotData p;
    FillStore(p, {Sine(512), Sine(513)});
    ASSERT_EQ(tools::AmplitudeSpectrum(p, 0), 1);
    ASSERT_EQ(tools::AmplitudeSpectrum(p, 1), 1);

    // N = 512: bin 16 at 1.5625 MHz holds 3 x 512 / 2 x 0.02; from point 256
    // on every point repeats bin 255.
    ASSERT_EQ(p.m_pPointCount[0], 512);
    // Bins are 1 / (512 x 0.02 us) = 0.09765625 MHz apart, and 16 of them make 1.5625. The times
    // are stored in seconds, so the result also checks the change to MHz.
    EXPECT_NEAR(p.m_pX[0][16], 1.5625f, 1e-5f);
    EXPECT_NEAR(p.m_pY[0][16], 15.36f, 1e-3f);
    for (int k = 0; k < 256; ++k) {
        if (k != 16) {
            EXPECT_LT(p.m_pY[0][k], 1e-3f) << k;
        }
    }
    // The curve keeps its 512 points although only 256 bins carry values, so the rest must be
    // filled with something a plot can draw: the last bin again.
    for (int k = 256; k < 512; ++k) {
        EXPECT_EQ(p.m_pX[0][k], p.m_pX[0][255]) << k;
        EXPECT_EQ(p.m_pY[0][k], p.m_pY[0][255]) << k;
    }
    EXPECT_NEAR(p.m_pX[0][255], 255 / (512 * 0.02), 1e-4);

    // 513 points: N = 1024, zeros after the samples.
    ASSERT_EQ(p.m_pPointCount[1], 513);
    EXPECT_NEAR(p.m_pX[1][1], 1 / (1024 * 0.02), 1e-5);
    // Point 512 holds bin 511, the last one below half of 1024. One more point than bins is left
    // for this curve, against 256 for the first.
    EXPECT_NEAR(p.m_pX[1][512], 511 / (1024 * 0.02), 1e-3);
    // With N doubled the bins are half as wide, so the same tone moves from bin 16 to bin 32: 32 /
    // (1024 x 0.02) = 1.5625.
    EXPECT_NEAR(p.m_pX[1][32], 1.5625f, 1e-5f);
    // The 513th sample is 3 sin(32 pi), about 0, so the padding adds nothing at this bin and the
    // peak stays near 15.36, just above the bound.
    EXPECT_GT(p.m_pY[1][32], 15.0f);
}

TEST(Spectrum, CurvesWithoutASamplingIntervalGetNoPoints) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // None of these has a positive step between its first two times: the first curve has no second
    // time, and the others give 0, -1 us and NaN.
    const std::vector<CurveSpec> curves = {
        {{1e-6f}, {1}, "one point"},
        {{1e-6f, 1e-6f, 2e-6f}, {1, 2, 3}, "equal first times"},
        {{2e-6f, 1e-6f, 0}, {1, 2, 3}, "falling times"},
        {{0, kNaN, 2e-6f}, {1, 2, 3}, "no second time"},
    };
    CPlotData p;
    FillStore(p, curves);
    for (int c = 0; c < p.m_nCount; ++c) {
        // Such a curve is emptied, not treated as an error: the call still returns 1, and the
        // curves after it are handled as usual.
        EXPECT_EQ(tools::AmplitudeSpectrum(p, c), 1);
        EXPECT_EQ(p.m_pPointCount[c], 0) << curves[static_cast<std::size_t>(c)].legend;
    }
}

TEST(Spectrum, DefaultReferenceCurve) {
    const struct {
        int curves, receivers, reference;
    } cases[] = {
        {6, 2, 4},            // the first source's L curve after two receivers' pairs
        {4, 2, 2},            // no source: the last pair's L curve
        {2, 5, 0}, {1, 0, 0}, // one curve: itself, not -1
        {0, 0, 0},
    };
    // Two curves per receiver put the first source curve at 2 x receivers: 2 x 2 = 4 is used when
    // there are 6 curves. With 4 curves index 4 does not exist, so the last pair starts at 4 - 2 =
    // 2. One curve would give 1 - 2 = -1, which must become 0.
    for (const auto& k : cases)
        EXPECT_EQ(tools::DefaultReferenceCurve(k.curves, k.receivers), k.reference)
            << k.curves << " curves, " << k.receivers << " receivers";
}

TEST(Spectrum, AttenuationAgainstTheReference) {
    // Spectra at 0 .. 9 MHz; curve 2 is half the reference, curve 4 reaches
    // beyond it, the reference is 0 at 7 MHz.
    auto spectrum = [](std::function<double(int)> f, int n = 10) {
        // The step of 1 makes the x value equal to the index, so point j lies at j MHz.
        return SampledCurve(n, 0.0f, 1.0f, f);
    };
    auto reference = [](int j) { return j == 7 ? 0.0 : 2.0 + j; };
    CPlotData p;
    FillStore(p, {spectrum(reference), spectrum([](int) { return 1.0; }),
                  spectrum([&](int j) { return 0.5 * reference(j); }),
                  spectrum([](int) { return 1.0; }), spectrum([](int) { return 1.0; }, 12)});
    p.m_pHidden[4] = 1; // a hidden curve of the same parity stays hidden
    tools::ComputeAttenuation(p, 0);

    EXPECT_EQ(p.m_nCurrent, 0);
    for (int j = 0; j < 10; ++j) {
        // The reference against itself is 0 dB, also at 7 MHz, where the ratio would be 0 / 0.
        EXPECT_EQ(p.m_pY[0][j], 0.0f) << j;
        // Half the amplitude gives -20 log10(0.5) = 6.0206 dB, so attenuation counts as positive.
        // At 7 MHz the reference is 0 and the result is set to 0 instead of infinity or NaN.
        EXPECT_NEAR(p.m_pY[2][j], j == 7 ? 0.0 : 6.0206, 1e-4) << j;
    }
    EXPECT_EQ(p.m_pY[4][11], 0.0f); // 11 MHz: outside the reference
    // At 3 MHz the reference is 2 + 3 = 5 and the curve is 1, so the expected value is about 13.98
    // dB.
    EXPECT_NEAR(p.m_pY[4][3], -20 * std::log10(1.0 / 5.0), 1e-4);
    // Curves 1 and 3 are hidden because their parity differs from that of reference 0. Curve 4
    // matches it, so its 1 is the one set before the call.
    EXPECT_EQ((std::vector<int>{p.m_pHidden[0], p.m_pHidden[1], p.m_pHidden[2], p.m_pHidden[3],
                                p.m_pHidden[4]}),
              (std::vector<int>{0, 1, 0, 1, 1}));
}

TEST(Spectrum, CommandFillsTheSpectrumStore) {
    ViewingUi ui;
    CDornoDoc doc;
    doc.SetTitle("probe");

    // Nothing recorded and no output file: the message, and nothing opens.
    EXPECT_EQ(tools::OnSpectrumPlot(doc), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No Receiver Data Available.");
    EXPECT_EQ(ui.messages[0].type & platform::MsgIconMask, unsigned(platform::MsgIconInformation));
    EXPECT_EQ(ui.opened, "");

    // From the curves of a run.
    FillStore(doc.m_PlotReceiver, {Sine(512, "L - R1"), Sine(512, "T - R1")});
    doc.m_PlotReceiver.m_strYTitle = "Disp.";
    doc.m_bRunning = 1;
    EXPECT_EQ(tools::OnSpectrumPlot(doc), 0); // refused while running
    EXPECT_EQ(doc.m_PlotSpectrum.m_nCount, 0);
    doc.m_bRunning = 0;
    ASSERT_EQ(tools::OnSpectrumPlot(doc), 1);
    EXPECT_EQ(ui.opened, "f");
    EXPECT_EQ(ui.ViewOf('f')->hints, "f");
    const CPlotData& s = doc.m_PlotSpectrum;
    ASSERT_EQ(s.m_nCount, 2);
    EXPECT_EQ(s.m_strMainTitle, "probe, Amplitude vs Frequency");
    EXPECT_EQ(s.m_strXTitle, "Frequency (MHz)");
    EXPECT_EQ(s.m_strYTitle, "Disp.");
    EXPECT_EQ(s.m_fXLimit, 1.0e9f);
    EXPECT_EQ(s.m_fXScale, 1.0f);
    EXPECT_NEAR(s.m_pY[1][16], 15.36f, 1e-3f);
    EXPECT_EQ(doc.m_PlotReceiver.m_strError, ""); // nothing was loaded
    // Still the one message of the first call: neither the refused command nor the successful one
    // adds any.
    EXPECT_EQ(ui.messages.size(), 1u);

    // A second spectrum reuses the open view.
    ASSERT_EQ(tools::OnSpectrumPlot(doc), 1);
    EXPECT_EQ(ui.opened, "f");
}

TEST(Spectrum, CommandLoadsTheReceiversOutputFiles) {
    TempDir dir;
    const std::string file = dir.File("r1.txt");
    {
        // Each row is an index, a time in us and two values, which become the L and T curves of
        // the receiver. The file is closed before the command reads it, so all 64 rows are on
        // disk.
        std::FILE* f = std::fopen(file.c_str(), "w");
        for (int k = 0; k < 64; ++k)
            std::fprintf(f, "%d %8.5f %g %g\n", k, k * 0.02, std::sin(k * 0.3), std::cos(k * 0.3));
        std::fclose(f);
    }
    ViewingUi ui;
    CDornoDoc doc;
    doc.AllocReceiverList();
    CReceiver r;
    r.m_strName = "R1";
    r.m_strOutputFile = file;
    ASSERT_EQ(doc.AddReceiver(r), 1);
    CReceiver missing;
    missing.m_strName = "R2";
    missing.m_strOutputFile = dir.File("missing.txt");
    ASSERT_EQ(doc.AddReceiver(missing), 1);

    ASSERT_EQ(tools::OnSpectrumPlot(doc), 1);
    // Two curves and not four: the receiver whose file is missing adds none and does not stop the
    // command.
    EXPECT_EQ(doc.m_PlotReceiver.m_nCount, 2);
    EXPECT_EQ(doc.m_PlotReceiver.m_strError, "Note: Recorded Receiver Data Are Loaded.");
    EXPECT_EQ(doc.m_PlotSpectrum.m_nCount, 2);
    EXPECT_EQ(*doc.m_PlotSpectrum.m_pLegend[1], "T - R1");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(Spectrum, AttenuationCommand) {
    // L and T curves of two receivers; the second L is half the first.
    auto half = [](int j) { return 1.5 * std::sin(2 * kPi * 16 * j / 512); };
    struct Case {
        std::string what;
        testing_support::Script script; // of the reference dialog
        int reference;
        std::string opened; // views, in order
    } cases[] = {
        {"OK keeps the default reference and opens the view",
         {Step{{}, dialogs::ButtonOk}},
         0,
         "ft"},
        {"Next picks the next curve",
         {Step{{}, tools::kRefCurveNext}, Step{{}, dialogs::ButtonOk}},
         1,
         "ft"},
        {"Cancel computes with the default and opens no view", {}, 0, "f"},
    };
    for (const Case& c : cases) {
        ViewingUi ui;
        CDornoDoc doc;
        doc.SetTitle("probe");
        FillStore(doc.m_PlotReceiver,
                  {Sine(512, "L - A"), Sine(512, "T - A"),
                   SampledCurve(512, 0.0f, 0.02e-6f, half, "L - B"), Sine(512, "T - B")});
        testing_support::FakeLauncher launcher;
        // With no script queued the dialog ends as cancelled, which is the third case.
        if (!c.script.empty()) launcher.scripts.push_back(c.script);
        ASSERT_EQ(tools::OnAttenuation(doc, launcher), 1) << c.what;
        EXPECT_EQ(ui.opened, c.opened) << c.what;
        ASSERT_EQ(launcher.opened.size(), 1u);
        EXPECT_EQ(launcher.opened[0].title, "Reference Curve");
        // This is the text shown when the dialog opens, before any Next, so it names curve 0 in
        // all three cases.
        EXPECT_EQ(launcher.opened[0].shown[tools::kRefCurveName], "Reference Curve Name: 'L - A'.");

        const CPlotData& a = doc.m_PlotAttenuation;
        EXPECT_EQ(a.m_strMainTitle, "probe, Attenuation") << c.what;
        EXPECT_EQ(a.m_strYTitle, "dB");
        EXPECT_EQ(a.m_strXTitle, "Frequency (MHz)");
        EXPECT_EQ(a.m_nCurrent, c.reference) << c.what;
        for (int k = 0; k < 512; ++k) ASSERT_EQ(a.m_pY[c.reference][k], 0.0f) << c.what;
        // With reference 1 the T curves 1 and 3 stay visible and the L curves 0 and 2 are hidden.
        // The remainder is compared with 0 and not 1 because (0 - 1) % 2 is -1 in C++.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a.m_pHidden[i], (i - c.reference) % 2 != 0 ? 1 : 0) << c.what << ", " << i;
        if (c.reference == 0) {
            EXPECT_NEAR(a.m_pY[2][16], 6.0206, 1e-3) << c.what;
        }
        // After Cancel there is no attenuation view to look at, although the store has been
        // filled.
        if (ui.ViewOf('t')) {
            EXPECT_EQ(ui.ViewOf('t')->hints, "t");
        }
        // The spectrum store itself is untouched.
        EXPECT_NEAR(doc.m_PlotSpectrum.m_pY[0][16], 15.36f, 1e-3f);
    }
}
