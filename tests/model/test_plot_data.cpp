/*
 * Exercises CPlotData, a store of plot curves plus axis settings, through its public fields and
 * methods. Each test builds its own store, usually sizes it with Allocate, fills points with
 * SetPoint or LoadReceiverFile, then checks what ranging, interpolation, export, deletion or
 * copying makes of them. Methods report success as 1 and failure as 0, and Export also leaves a
 * message in m_strError. Interpolate works on the curve chosen by m_nCurrent, while AutoRange and
 * Export leave out curves whose m_pHidden flag is set. File tests work in a TempDir, so they share
 * no files.
 */
#include "model/PlotData.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// Puts one curve with the given points into slot `curve` (after Allocate).
void FillCurve(CPlotData& p, int curve, const std::vector<float>& xs,
               const std::vector<float>& ys) {
    // The loop runs over xs only, so ys must be at least as long; a shorter ys would be read past
    // its end.
    for (size_t j = 0; j < xs.size(); ++j) p.SetPoint(xs[j], ys[j], curve, static_cast<int>(j));
}

} // namespace

TEST(PlotData, DefaultsAndReset) {
    CPlotData p;
    EXPECT_EQ(p.m_nCapacity, 128);
    EXPECT_EQ(p.m_nCount, 0);
    EXPECT_EQ(p.m_nXTicks, 6);
    EXPECT_EQ(p.m_nYTicks, 5);
    EXPECT_FLOAT_EQ(p.m_fYMax, 10000.0f);
    EXPECT_FLOAT_EQ(p.m_fXScale, 1.0e-6f);
    EXPECT_EQ(p.m_nLabelGap, 10);
    EXPECT_EQ(p.m_strYTitle, "Amp. ");
    // Runs to the capacity, not to m_nCount: the count is 0 here, so a loop over it would check
    // nothing.
    for (int i = 0; i < p.m_nCapacity; ++i) {
        EXPECT_EQ(p.m_pHidden[i], 0);
        EXPECT_EQ(p.m_pX[i], nullptr);
    }

    ASSERT_EQ(p.Allocate(3, 4, 1.0f), 1);
    p.m_fXMax = 7;
    p.m_bYMinAuto = 0;
    p.m_nLeftMargin = 3;
    p.m_strMainTitle = "x";
    p.m_strError = "old";
    p.m_nCurrent = 2;
    // Has to undo both kinds of state set above: the three allocated curves and the changed
    // settings, including the error text and the current curve.
    p.ResetSettings();
    EXPECT_EQ(p.m_nCount, 0);
    EXPECT_EQ(p.m_pX[0], nullptr);
    EXPECT_FLOAT_EQ(p.m_fXMax, 100.0f);
    EXPECT_EQ(p.m_bYMinAuto, 1);
    EXPECT_EQ(p.m_nLeftMargin, 100);
    EXPECT_EQ(p.m_strMainTitle, "Main Title");
    EXPECT_EQ(p.m_strError, "");
    EXPECT_EQ(p.m_nCurrent, 0);
}

TEST(PlotData, AllocateStopsAtCapacityAndSetPointMovesLimit) {
    CPlotData p;
    // Asking for more curves than there are slots still returns 1; the count is cut to 128, so the
    // last valid index is 127.
    ASSERT_EQ(p.Allocate(200, 5, 0.5f), 1);
    EXPECT_EQ(p.m_nCount, 128);
    EXPECT_EQ(p.m_pPointCount[127], 5);
    // Allocate spaces x by the step it is given and leaves y at zero: point 4 lies at 4 * 0.5 =
    // 2.0.
    EXPECT_FLOAT_EQ(p.m_pX[127][4], 2.0f);
    EXPECT_FLOAT_EQ(p.m_pY[127][4], 0.0f);
    EXPECT_EQ(*p.m_pLegend[0], "");

    p.SetPoint(9.0f, 3.0f, 1, 2);
    EXPECT_FLOAT_EQ(p.m_pX[1][2], 9.0f);
    EXPECT_FLOAT_EQ(p.m_pY[1][2], 3.0f);
    // The allocated x values end at 2.0, so a point at 9.0 pushes the limit out.
    EXPECT_FLOAT_EQ(p.m_fXLimit, 9.0f);
    // Points outside the curves are ignored.
    p.SetPoint(11.0f, 1.0f, 1, 5);
    p.SetPoint(11.0f, 1.0f, 128, 0);
    p.SetPoint(11.0f, 1.0f, -1, 0);
    // The three calls miss by one each: point 5 of 5, curve 128 of 128, and curve -1. Had one been
    // accepted, its x of 11 would have raised the limit.
    EXPECT_FLOAT_EQ(p.m_fXLimit, 9.0f);
}

TEST(PlotData, AutoRange) {
    CPlotData p;
    EXPECT_EQ(p.AutoRange(), 0); // no curve

    ASSERT_EQ(p.Allocate(2, 5, 1.0f), 1);
    FillCurve(p, 0, {0, 1, 2, 3, 4}, {0.1f, -0.3f, 0.5f, 0.2f, 0.0f});
    // A hidden curve takes no part.
    FillCurve(p, 1, {-10, 1, 2, 3, 40}, {-100, 1, 2, 3, 100});
    p.m_pHidden[1] = 1;
    ASSERT_EQ(p.AutoRange(), 1);
    // Were the hidden curve counted, x would run from -10 to 40 and y from -100 to 100.
    EXPECT_FLOAT_EQ(p.m_fXMin, 0.0f);
    EXPECT_FLOAT_EQ(p.m_fXMax, 4.0f);
    EXPECT_FLOAT_EQ(p.m_fYMin, -0.3f);
    EXPECT_FLOAT_EQ(p.m_fYMax, 0.5f);
    // The y range is 0.5 - (-0.3) = 0.8 and the scale comes out as the power of ten below it, 0.1.
    // The range of 2 further down gives 1.
    EXPECT_NEAR(p.m_fYScale, 0.1f, 1e-7f);

    // With x min fixed at 5 only the points from x = 5 on set the y range.
    CPlotData q;
    ASSERT_EQ(q.Allocate(1, 8, 1.0f), 1);
    FillCurve(q, 0, {0, 1, 2, 3, 4, 5, 6, 7}, {-50, 80, 0, 0, 0, 2, 3, 1});
    q.m_bXMinAuto = 0;
    q.m_fXMin = 5;
    ASSERT_EQ(q.AutoRange(), 1);
    EXPECT_FLOAT_EQ(q.m_fXMin, 5.0f);
    // The points at x = 5, 6 and 7 have y values 2, 3 and 1. The -50 and 80 at x = 0 and 1 would
    // show up here if the fixed minimum were ignored.
    EXPECT_FLOAT_EQ(q.m_fYMin, 1.0f);
    EXPECT_FLOAT_EQ(q.m_fYMax, 3.0f);
    EXPECT_NEAR(q.m_fYScale, 1.0f, 1e-6f);

    // A flat curve at one x: both ranges are widened to 1, so the y scale is
    // 1 (not 1e-21 from an empty range); equal manual bounds alike.
    CPlotData r;
    ASSERT_EQ(r.Allocate(1, 3, 0.0f), 1);
    FillCurve(r, 0, {2, 2, 2}, {0.7f, 0.7f, 0.7f});
    ASSERT_EQ(r.AutoRange(), 1);
    // The lower bound stays at 2 and the upper one moves to 2 + 1.
    EXPECT_FLOAT_EQ(r.m_fXMax, 3.0f);
    EXPECT_FLOAT_EQ(r.m_fYMin, 0.7f);
    EXPECT_FLOAT_EQ(r.m_fYMax, 1.7f);
    EXPECT_FLOAT_EQ(r.m_fYScale, 1.0f);
    r.m_bYMinAuto = r.m_bYMaxAuto = 0;
    r.m_fYMin = r.m_fYMax = -4;
    ASSERT_EQ(r.AutoRange(), 1);
    // The upper bound is moved from -4 to -3 even though both automatic flags are off, because an
    // empty range can't be scaled.
    EXPECT_FLOAT_EQ(r.m_fYMax, -3.0f);
    EXPECT_FLOAT_EQ(r.m_fYScale, 1.0f);

    // Only hidden curves: nothing to range.
    r.m_pHidden[0] = 1;
    // An odd value set beforehand shows that a failing AutoRange leaves the scale alone.
    r.m_fYScale = 5;
    EXPECT_EQ(r.AutoRange(), 0);
    EXPECT_FLOAT_EQ(r.m_fYScale, 5.0f);
}

TEST(PlotData, InterpolateAtEndsAndOutside) {
    CPlotData p;
    ASSERT_EQ(p.Allocate(2, 4, 1.0f), 1);
    FillCurve(p, 0, {1, 2, 3, 4}, {10, 20, 40, 80});
    struct Case {
        // Between points the result is linear: 3.75 lies three quarters of the way from 40 to 80,
        // giving 70. Both end points count as inside; just beyond them the result is -1. The final
        // 1.0 repeats the first case after lookups near the far end, so the search must be able to
        // go back.
        float x, expected;
    } cases[] = {{1.0f, 10.0f}, {4.0f, 80.0f},   {2.5f, 30.0f},   {3.75f, 70.0f},
                 {1.5f, 15.0f}, {0.999f, -1.0f}, {4.001f, -1.0f}, {1.0f, 10.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(p.Interpolate(c.x), c.expected) << c.x;

    // A curve of one point, and a curve out of range.
    CPlotData q;
    ASSERT_EQ(q.Allocate(1, 1, 1.0f), 1);
    // With a single point there is no interval to interpolate in, so even that point's own x gives
    // -1.
    EXPECT_FLOAT_EQ(q.Interpolate(0.0f), -1.0f);
    // Index 3 is past the only curve, so the lookup must give -1 instead of reading an unused
    // slot.
    q.m_nCurrent = 3;
    EXPECT_FLOAT_EQ(q.Interpolate(0.0f), -1.0f);
}

TEST(PlotData, InterpolateSearchPositionNeverRunsPastAShorterCurve) {
    // A long curve leaves its search position near its end ...
    CPlotData longer;
    ASSERT_EQ(longer.Allocate(2, 1000, 1.0f), 1);
    for (int j = 0; j < 1000; ++j) longer.SetPoint(float(j), float(2 * j), 0, j);
    EXPECT_FLOAT_EQ(longer.Interpolate(998.5f), 1997.0f);

    // ... which neither another store nor a shorter curve of the same store uses.
    CPlotData other;
    ASSERT_EQ(other.Allocate(1, 3, 1.0f), 1);
    FillCurve(other, 0, {0, 1, 2}, {5, 6, 8});
    EXPECT_FLOAT_EQ(other.Interpolate(1.5f), 7.0f);

    TempDir dir;
    WriteFileBytes(dir.File("r.txt"), "0 0.0 1.0 2.0\n1 1.0 3.0 4.0\n2 2.0 7.0 8.0\n");
    ASSERT_EQ(longer.LoadReceiverFile(0, 0, 0, dir.File("r.txt"), "R"), 1);
    // The two loaded curves are appended after the allocated ones, as indices 2 and 3, and have
    // just 3 points against 1000.
    longer.m_nCurrent = 2;
    // File times are scaled by 1e-6, so this x is midway between steps 1 and 2: (3 + 7) / 2 = 5.
    EXPECT_FLOAT_EQ(longer.Interpolate(1.5e-6f), 5.0f);
    EXPECT_FLOAT_EQ(longer.Interpolate(0.5e-6f), 2.0f);
    // Returning to the long curve must work as well, at a place far below the earlier 998.5.
    longer.m_nCurrent = 0;
    EXPECT_FLOAT_EQ(longer.Interpolate(10.25f), 20.5f);
}

TEST(PlotData, ExportWritesTitlesAndVisibleCurves) {
    TempDir dir;
    CPlotData p;
    ASSERT_EQ(p.Allocate(3, 2, 1e-6f), 1);
    FillCurve(p, 0, {0.0f, 1e-6f}, {0.5f, -0.25f});
    p.SetLegend(0, "L - R1");
    p.SetLegend(1, "hidden");
    p.m_pHidden[1] = 1;
    FillCurve(p, 2, {2.5f, 1234567.0f}, {1.0f, 2.0f});
    p.SetLegend(2, "T - R1");
    p.m_strYTitle = "Amp. [nm]";

    const std::string path = dir.File("curves.txt");
    WriteFileBytes(path, "old contents\n");
    ASSERT_EQ(p.Export(path), 1) << p.m_strError;
    // The x values keep six significant digits, so 1234567 is written as 1.23457e+06, while y has
    // six fixed decimals. The old file contents are replaced and curve 1 leaves no trace.
    EXPECT_EQ(ReadFileBytes(path), "Main Title = Main Title\n"
                                   "X Title = Time [sec]\n"
                                   "Y Title = Amp. [nm]\n"
                                   "Legend = L - R1\n"
                                   "0 0.500000\n"
                                   "1e-06 -0.250000\n"
                                   "Legend = T - R1\n"
                                   "2.5 1.000000\n"
                                   "1.23457e+06 2.000000\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(PlotData, ExportFailures) {
    TempDir dir;
    CPlotData p;
    ASSERT_EQ(p.Allocate(2, 2, 1.0f), 1);

    // No visible curve: no file is created, an existing one is kept.
    p.m_pHidden[0] = p.m_pHidden[1] = 1;
    // The check for a visible curve has to come before the target is opened; otherwise this would
    // leave an empty file and the next case would lose its good one.
    EXPECT_EQ(p.Export(dir.File("none.txt")), 0);
    EXPECT_EQ(p.m_strError, "No curve for export.");
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.txt")));
    WriteFileBytes(dir.File("kept.txt"), "good\n");
    EXPECT_EQ(p.Export(dir.File("kept.txt")), 0);
    EXPECT_EQ(ReadFileBytes(dir.File("kept.txt")), "good\n");

    CPlotData empty;
    EXPECT_EQ(empty.Export(dir.File("none.txt")), 0);
    EXPECT_EQ(empty.m_strError, "No curve for export.");

    // One curve must be visible again, or the calls below would stop at the missing curve and
    // never reach the file errors.
    p.m_pHidden[0] = 0;
    const std::string missing = dir.File("no/such/folder/x.txt");
    EXPECT_EQ(p.Export(missing), 0);
    EXPECT_EQ(p.m_strError, "Unable to open file '" + missing + "' for export.");

    // A device that takes no data: the failed write is reported.
    if (std::filesystem::exists("/dev/full")) {
        // On Linux this device opens normally and fails when data is written, so success can't be
        // judged from opening alone. Clearing the text first proves the message comes from this
        // call.
        p.m_strError.clear();
        EXPECT_EQ(p.Export("/dev/full"), 0);
        EXPECT_EQ(p.m_strError, "Unable to write file '/dev/full' for export.");
    }
}

TEST(PlotData, LoadReceiverFileSpreadsTheTimeBeforeTheFirstStep) {
    TempDir dir;
    const std::string path = dir.File("rec.out");
    // Columns are step, time and two values. The lines end in CR LF and the second has surplus
    // columns, neither of which may disturb the reading.
    WriteFileBytes(path, "10  1.00000  0.5000 -0.2500\r\n"
                         "11  1.10000  0.7500  0.1250 9.0 9.0\r\n");
    CPlotData p;
    ASSERT_EQ(p.Allocate(1, 3, 1.0f), 1);
    ASSERT_EQ(p.LoadReceiverFile(0.1f, 0.2f, 0.3f, path, "Rec A"), 1);
    // Asserted, not just expected, because the lines below dereference slots 1 and 2.
    ASSERT_EQ(p.m_nCount, 3);
    EXPECT_EQ(*p.m_pLegend[1], "L - Rec A");
    EXPECT_EQ(*p.m_pLegend[2], "T - Rec A");
    for (int c = 1; c <= 2; ++c) {
        // Steps index the points directly, so the last step, 11, needs 12 points, whatever the
        // length of the existing curve.
        ASSERT_EQ(p.m_pPointCount[c], 12);
        EXPECT_EQ(p.m_pHidden[c], 0);
        EXPECT_FLOAT_EQ(p.m_pPosX[c], 0.1f);
        EXPECT_FLOAT_EQ(p.m_pPosZ[c], 0.3f);
        for (int j = 0; j < 10; ++j) {
            // Steps 0 to 9 aren't in the file. The first time, 1.0, is divided over its 10 steps,
            // giving 0.1e-6 per point with y at zero.
            EXPECT_NEAR(p.m_pX[c][j], j * 0.1e-6, 1e-12) << j;
            EXPECT_EQ(p.m_pY[c][j], 0.0f);
        }
        EXPECT_NEAR(p.m_pX[c][10], 1.0e-6, 1e-12);
        EXPECT_NEAR(p.m_pX[c][11], 1.1e-6, 1e-12);
    }
    EXPECT_FLOAT_EQ(p.m_pY[1][10], 0.5f);
    EXPECT_FLOAT_EQ(p.m_pY[2][10], -0.25f);
    EXPECT_FLOAT_EQ(p.m_pY[1][11], 0.75f);
    EXPECT_FLOAT_EQ(p.m_pY[2][11], 0.125f);
}

TEST(PlotData, LoadReceiverFileWithOneOutputColumn) {
    TempDir dir;
    const std::string path = dir.File("rec.out");
    WriteFileBytes(path, "0 0.00000 0.1000\n1 0.10000 0.2000\n2 0.20000 0.3000\n");
    CPlotData p;
    ASSERT_EQ(p.LoadReceiverFile(0, 0, 0, path, "R"), 1);
    ASSERT_EQ(p.m_pPointCount[0], 3);
    EXPECT_FLOAT_EQ(p.m_pY[0][2], 0.3f);
    // Without a second value column the second curve is still created, with the same times and y
    // at zero.
    EXPECT_FLOAT_EQ(p.m_pY[1][2], 0.0f);
    EXPECT_NEAR(p.m_pX[1][2], 0.2e-6, 1e-12);
}

TEST(PlotData, LoadReceiverFileSkipsStepsOutsideTheCurves) {
    TempDir dir;
    CPlotData p;
    // The first step exceeds the last, and negative steps: such lines are
    // skipped, the others are read.
    WriteFileBytes(dir.File("a.out"), "50 5.0 9.0 9.0\n"
                                      "-3 0.1 9.0 9.0\n"
                                      "1 0.1 1.0 2.0\n"
                                      "2 0.2 3.0 4.0\n"
                                      "-7 0.3 9.0 9.0\n");
    ASSERT_EQ(p.LoadReceiverFile(0, 0, 0, dir.File("a.out"), "A"), 1);
    // The size follows from step 2, the last usable one, not from the 50 at the top or the -7 at
    // the end: 2 + 1 = 3 points. The 9.0 values mark lines that must not get in.
    ASSERT_EQ(p.m_pPointCount[0], 3);
    EXPECT_NEAR(p.m_pX[0][0], 0.0, 1e-12);
    EXPECT_FLOAT_EQ(p.m_pY[0][1], 1.0f);
    EXPECT_FLOAT_EQ(p.m_pY[1][2], 4.0f);

    // Files without a usable line add nothing.
    const std::pair<const char*, const char*> bad[] = {
        {"empty.out", ""},
        {"negative.out", "-1 0.1 1.0 2.0\n"},
        {"text.out", "step time L T\n"},
        {"short.out", "4 0.1\n"},
    };
    for (const auto& [name, text] : bad) {
        WriteFileBytes(dir.File(name), text);
        EXPECT_EQ(p.LoadReceiverFile(0, 0, 0, dir.File(name), "B"), 0) << name;
    }
    EXPECT_EQ(p.LoadReceiverFile(0, 0, 0, dir.File("missing.out"), "B"), 0);
    // Still the two curves from the first file, so none of the failed loads left a half-added
    // pair.
    EXPECT_EQ(p.m_nCount, 2);
}

TEST(PlotData, LoadReceiverFileNeedsTwoFreeSlots) {
    TempDir dir;
    WriteFileBytes(dir.File("r.out"), "0 0.0 1.0 2.0\n");
    CPlotData p;
    ASSERT_EQ(p.Allocate(127, 1, 1.0f), 1);
    // One free slot is not enough, as 127 + 2 exceeds 128; the load is refused whole instead of
    // adding one curve.
    EXPECT_EQ(p.LoadReceiverFile(0, 0, 0, dir.File("r.out"), "R"), 0);
    EXPECT_EQ(p.m_nCount, 127);
    // Allocate replaces the earlier curves rather than adding to them. With 126 the pair fits
    // exactly.
    ASSERT_EQ(p.Allocate(126, 1, 1.0f), 1);
    EXPECT_EQ(p.LoadReceiverFile(0, 0, 0, dir.File("r.out"), "R"), 1);
    EXPECT_EQ(p.m_nCount, 128);
}

TEST(PlotData, DeleteReceiverCurvesKeepsOtherReceivers) {
    // Two adjacent curves to remove, then the second receiver's curve, then
    // the first receiver's shear curve.
    CPlotData p;
    ASSERT_EQ(p.Allocate(4, 2, 1.0f), 1);
    const char* legends[] = {"L - A", "L - A", "L - B", "T - A"};
    for (int i = 0; i < 4; ++i) {
        p.SetLegend(i, legends[i]);
        // Giving y and the position the curve's own index makes it possible to tell which curve
        // ends up in which slot.
        p.SetPoint(1.0f, float(i), i, 1);
        p.m_pPosX[i] = float(i);
    }
    p.m_pHidden[2] = 1;

    EXPECT_EQ(p.DeleteReceiverCurves("A"), 1);
    ASSERT_EQ(p.m_nCount, 1);
    EXPECT_EQ(*p.m_pLegend[0], "L - B");
    // The survivor was curve 2, and its points, position and hidden flag must move to slot 0
    // together. The adjacent matches catch a loop that steps past the curve sliding into a freed
    // slot.
    EXPECT_FLOAT_EQ(p.m_pY[0][1], 2.0f);
    EXPECT_FLOAT_EQ(p.m_pPosX[0], 2.0f);
    EXPECT_EQ(p.m_pHidden[0], 1);
    EXPECT_EQ(p.m_pPointCount[0], 2);
    EXPECT_EQ(p.m_pX[1], nullptr);

    EXPECT_EQ(p.DeleteReceiverCurves("A"), 0);
    EXPECT_EQ(p.DeleteReceiverCurves(""), 0);
    EXPECT_EQ(p.DeleteReceiverCurves("B"), 1);
    EXPECT_EQ(p.m_nCount, 0);
}

TEST(PlotData, CopyFromCopiesCurvesAndSettings) {
    CPlotData a;
    ASSERT_EQ(a.Allocate(2, 3, 2.0f), 1);
    a.SetPoint(4.0f, 9.0f, 1, 2);
    a.SetLegend(1, "T - R");
    a.m_pHidden[1] = 1;
    a.m_pPosY[1] = 0.5f;
    a.m_fXMax = 42.0f;
    a.m_nTitleGap = 3;
    a.m_strXTitle = "f";
    a.m_nCurrent = 1;

    CPlotData b;
    ASSERT_EQ(b.Allocate(5, 1, 1.0f), 1);
    ASSERT_EQ(b.CopyFrom(a), 1);
    EXPECT_EQ(b.m_nCount, 2);
    EXPECT_EQ(b.m_nCurrent, 1);
    // The limit is taken from the source's m_fXMax of 42, although its points end at x = 4.
    EXPECT_FLOAT_EQ(b.m_fXLimit, 42.0f);
    EXPECT_EQ(b.m_nTitleGap, 3);
    EXPECT_EQ(b.m_strXTitle, "f");
    EXPECT_EQ(*b.m_pLegend[1], "T - R");
    EXPECT_EQ(b.m_pHidden[1], 1);
    EXPECT_FLOAT_EQ(b.m_pPosY[1], 0.5f);
    EXPECT_FLOAT_EQ(b.m_pY[1][2], 9.0f);
    // Different addresses show that the points were duplicated, so each store keeps its own
    // arrays.
    EXPECT_NE(b.m_pY[1], a.m_pY[1]);
    // The target held five curves before; slots beyond the copied two must be emptied.
    EXPECT_EQ(b.m_pX[2], nullptr);
    // Copying onto itself must not release the curves first, since they are also the source.
    EXPECT_EQ(b.CopyFrom(b), 1);
    EXPECT_FLOAT_EQ(b.m_pY[1][2], 9.0f);
}
