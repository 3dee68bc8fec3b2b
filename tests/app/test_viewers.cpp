// The Slice Viewer and the 3D Viewer: their forms, the orientation symbols
// they draw, and the program-wide windows that the view's commands open,
// re-bind on focus and close with the document.
#include "app/ModelessWindows.h"
#include "model/DornoDoc.h"

#include "FakeWindowHost.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using app::ModelessWindows;
using app::SliceViewerForm;
using app::Viewer3DForm;
using test_models::MakeObject;
using testing_support::CanvasOp;
using testing_support::FakeWindowHost;
using testing_support::RecordingCanvas;

namespace {

constexpr platform::Pen kRedPen{{255, 0, 0}, 1, platform::PenStyle::Solid};

// Shared fixture: one document, the program's two viewer forms and a fake host for each. Members
// are destroyed in reverse order of declaration, so the hosts and the windows go before the
// document, and the fake user interface that collects the messages goes last.
class Viewers : public testing::Test {
protected:
    void SetUp() override {
        // 40 x 20 x 12 voxels, 2 voxels per cell: 20 x 10 x 6 cells.
        MakeObject(doc, 40, 20, 12, 100);
        // The grid halves each extent, so its maxima (20, 10, 6) differ from the last voxel slices
        // (39, 19, 11). An expected value therefore shows which of the two ranges a viewer used.
        test_models::SetGrid(doc, 2.0f);
        // Both hosts are attached before a test opens anything, so that creations, repaints and
        // focus moves are counted in the fakes from the first opening on.
        slice().SetHost(&sliceHost);
        viewer().SetHost(&viewerHost);
    }
    // Runs after each test, also after those that never called PretendRun, so it has to work when
    // no node arrays were allocated.
    void TearDown() override { doc.FreeSolverArrays(); }
    SliceViewerForm& slice() { return windows.SliceViewer(); }
    Viewer3DForm& viewer() { return windows.ThreeDViewer(); }
    // Node arrays for wave-field slices during a pretended run.
    void PretendRun() {
        // The flag alone is not enough to show a wave slice: without the node arrays a refresh
        // resets the slice to 0. Flag and arrays are therefore set together, with the arrays sized
        // by the grid that SetUp made.
        doc.m_bRunning = 1;
        doc.m_U = CDornoDoc::AllocNodeField(doc.m_nI, doc.m_nJ, doc.m_nK);
        doc.m_V = CDornoDoc::AllocNodeField(doc.m_nI, doc.m_nJ, doc.m_nK);
        doc.m_W = CDornoDoc::AllocNodeField(doc.m_nI, doc.m_nJ, doc.m_nK);
    }
    testing_support::FakeUi ui;
    CDornoDoc doc;
    ModelessWindows windows;
    FakeWindowHost sliceHost, viewerHost;
};

// ---- Slice Viewer -------------------------------------------------------

TEST_F(Viewers, SliceRangeFollowsTheAxisForTheObjectAndTheGrid) {
    windows.OpenSliceViewer(doc);
    struct Case {
        int object, axis, slice;
        const char* range;
        int kept;
    };
    // Object slices are voxels numbered from 0, so the last one is the count less one: 40 gives
    // 39. Grid slices are nodes, one more than the cells, so the last index equals the cell count:
    // 40 / 2 = 20. Slices above the range drop to its end (50 to 39), negative ones rise to 0, and
    // those inside stay.
    for (const Case& c :
         {Case{1, 1, 50, "Max. Slice: 39", 39}, Case{1, 2, 7, "Max. Slice: 19", 7},
          Case{1, 3, -4, "Max. Slice: 11", 0}, Case{0, 1, 25, "Max. Slice: 20", 20},
          Case{0, 2, 10, "Max. Slice: 10", 10}, Case{0, 3, 9, "Max. Slice: 6", 6}}) {
        slice().m_bObject = c.object;
        slice().m_nAxis = c.axis;
        slice().m_nSlice = c.slice;
        slice().UpdateRange();
        EXPECT_EQ(slice().m_strRange, c.range) << c.object << c.axis;
        // Skips the 12 characters of "Max. Slice: " to read the number behind them, so the prefix
        // in the table must keep that length.
        EXPECT_EQ(slice().m_nSliceMax, std::stoi(c.range + 12));
        EXPECT_EQ(slice().m_nSlice, c.kept) << c.object << c.axis;
        EXPECT_EQ(slice().m_strSlice, std::to_string(c.kept));
    }
}

TEST_F(Viewers, SliceRefreshShowsTheTypedSliceLowersItOrResetsIt) {
    // The viewer takes its axis from the document when it opens, so the direction is set first.
    // Axis 1 has 40 voxels, which gives the limit of 39 below.
    doc.m_nSliceDir = 1;
    windows.OpenSliceViewer(doc);
    ASSERT_TRUE(slice().IsOpen());
    EXPECT_EQ(slice().m_bObject, 1) << "no run: the object's slices";
    // Typed above the range: shown, then lowered to the last slice.
    slice().m_strSlice = "77";
    slice().OnSliceChanged();
    EXPECT_EQ(slice().m_strSlice, "39");
    // The count runs from the start of the test, so the opening and the lowering of 77 to 39
    // together ask for a single repaint.
    EXPECT_EQ(sliceHost.repaints, 1);
    // Not a number: refused, the focus on the edit.
    slice().m_strSlice = "7x";
    slice().OnSliceChanged();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer.");
    // The list holds one entry: the refused text moved the focus, while the number that was merely
    // too high did not.
    EXPECT_EQ(sliceHost.focused, std::vector<int>{SliceViewerForm::kSliceEdit});
    // During a run without node arrays the wave slice cannot be shown.
    doc.m_bRunning = 1;
    slice().m_bObject = 0;
    slice().m_strSlice = "5";
    slice().OnSliceChanged();
    // Slice 5 lies inside the grid's range of 0 to 20, so the 0 comes from the absent node arrays
    // and not from clamping.
    EXPECT_EQ(slice().m_strSlice, "0");
    doc.m_bRunning = 0;
}

TEST_F(Viewers, ObjectCheckCarriesTheSliceBetweenNodesAndVoxels) {
    PretendRun();
    doc.m_nSliceDir = 1;
    doc.m_nSliceIndex = 10;
    windows.OpenSliceViewer(doc);
    ASSERT_EQ(slice().m_bObject, 0) << "a run keeps the wave field";
    slice().m_bObject = 1; // ticked: node slice 10 is voxel slice 20
    slice().OnObjectCheck();
    EXPECT_EQ(slice().m_nSlice, 20);
    slice().m_bObject = 0; // cleared: trunc(21 / 2 + 0.5)
    slice().OnObjectCheck();
    // The way back does not return to node slice 10: 21 / 2 + 0.5 is exactly 11, one higher than
    // the slice the test began with.
    EXPECT_EQ(slice().m_nSlice, 11);
    EXPECT_EQ(doc.m_bWaveSlice, 1);

    // Without a run the box cannot be cleared.
    doc.m_bRunning = 0;
    slice().m_bObject = 0;
    slice().OnObjectCheck();
    EXPECT_EQ(slice().m_bObject, 1);
    // The refused change puts the tick back without converting the slice: it stays 11 although the
    // box is ticked again.
    EXPECT_EQ(slice().m_nSlice, 11);
}

TEST_F(Viewers, TimerRefreshesAtTheFirstTickAndAfterAnAxisChangeAtEachOpening) {
    // The second pass shows that closing and opening again renews the first-tick refresh instead
    // of remembering that the earlier window was already drawn.
    for (int opening = 0; opening < 2; ++opening) {
        windows.OpenSliceViewer(doc);
        // Cleared after the opening, so that only repaints caused by timer ticks are counted.
        sliceHost.repaints = 0;
        slice().OnTimer();
        EXPECT_EQ(sliceHost.repaints, 1) << "opening " << opening;
        slice().OnTimer();
        EXPECT_EQ(sliceHost.repaints, 1);
        // Picks a value that differs from the current axis whatever the opening loaded, so the
        // next tick has a change to notice.
        slice().m_nAxis = slice().m_nAxis == 1 ? 2 : 1;
        slice().OnTimer();
        EXPECT_EQ(sliceHost.repaints, 2);
        slice().OnClose();
        slice().OnTimer();
        EXPECT_EQ(sliceHost.repaints, 2) << "closed";
    }
}

TEST_F(Viewers, OrientationSymbolNamesTheAxes) {
    // One row for each axis: the lower-case letter is the axis drawn at the centre, followed by
    // the letter at the end of the horizontal line and the one at the end of the vertical line, in
    // cyclic order.
    const char* letters[3][3] = {{"x", "Y", "Z"}, {"y", "Z", "X"}, {"z", "X", "Y"}};
    for (int axis = 1; axis <= 3; ++axis) {
        slice().m_nAxis = axis;
        RecordingCanvas canvas;
        slice().DrawOrientation(canvas, 100, 50); // centre (20, 10)
        // The ground, two circles, two lines and three letters make 8. The ground has to come
        // first, or it would paint over the symbol.
        ASSERT_EQ(canvas.primitives.size(), 8u);
        EXPECT_EQ(canvas.primitives[0].op, CanvasOp::FillRect);
        EXPECT_EQ(canvas.primitives[0].rect, (platform::Rect{0, 0, 100, 50}));
        const auto ellipses = canvas.Of(CanvasOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 2u);
        EXPECT_EQ(ellipses[0].rect, (platform::Rect{15, 5, 25, 15}));
        EXPECT_EQ(ellipses[1].rect, (platform::Rect{18, 8, 22, 12}));
        EXPECT_EQ(ellipses[0].pen, kRedPen);
        const auto lines = canvas.Of(CanvasOp::Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].points, (std::vector<platform::Point>{{20, 10}, {60, 10}}));
        EXPECT_EQ(lines[1].points, (std::vector<platform::Point>{{20, 10}, {20, 50}}));
        const auto texts = canvas.Of(CanvasOp::Text);
        ASSERT_EQ(texts.size(), 3u);
        // The centre letter stands 6 px to the right of (20, 10), just outside the outer circle of
        // radius 5. The other two stand exactly at the line ends.
        const platform::Point at[3] = {{26, 10}, {60, 10}, {20, 50}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(texts[i].text, letters[axis - 1][i]);
            EXPECT_EQ(texts[i].points, std::vector<platform::Point>{at[i]});
        }
    }
    slice().m_nAxis = 0;
    RecordingCanvas canvas;
    slice().DrawOrientation(canvas, 100, 50);
    EXPECT_EQ(canvas.primitives.size(), 1u) << "only the white ground";
}

// ---- 3D Viewer ------------------------------------------------------------

TEST_F(Viewers, ThreeDViewerOpensWithTheDocumentsSettingsAndItsWholeObject) {
    windows.Open3DViewer(doc);
    ASSERT_TRUE(viewer().IsOpen());
    // The form holds its angles in degrees, while the document keeps them in radians: -90 here is
    // -1.5707963 in m_fViewAngle[0] after an Apply.
    EXPECT_FLOAT_EQ(viewer().m_fTilt, -90.0f);
    EXPECT_FLOAT_EQ(viewer().m_fFirstTurn, 0.0f);
    EXPECT_FLOAT_EQ(viewer().m_fLastTurn, 90.0f);
    EXPECT_EQ(viewer().m_bObject, 1);
    // The crop was unset (0 to -1): the document's becomes the whole object.
    const std::string maxima[3] = {"39", "19", "11"};
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(viewer().m_strCropMin[a], "0");
        EXPECT_EQ(viewer().m_strCropMax[a], maxima[a]);
        EXPECT_EQ(doc.m_nCropMax[a], std::stoi(maxima[a]));
    }
    EXPECT_EQ(viewer().m_strGrayLow, "0");
    EXPECT_EQ(viewer().m_strGrayHigh, "254");
    EXPECT_EQ(viewer().m_strStep, "1");
    EXPECT_EQ(viewer().m_strIncrement, "10");
    // Without a run the object cannot be left for the grid.
    viewer().m_bObject = 0;
    viewer().OnObjectCheck();
    EXPECT_EQ(viewer().m_bObject, 1);
}

TEST_F(Viewers, ApplySwapsAndClampsTheCropStoresTheSettingsAndRenders) {
    windows.Open3DViewer(doc);
    // A leftover value that the rendering must clear, which is checked after the Apply.
    doc.m_strDisplayKind = "Sources";
    viewer().m_strCropMin[0] = "30";
    viewer().m_strCropMax[0] = "4"; // swapped
    viewer().m_strCropMin[1] = "-3";
    viewer().m_strCropMax[1] = "99"; // raised and lowered
    // Only the upper limit is typed on this axis. The lower one keeps the 0 that the opening
    // filled in, hence the expected pair 0 and 5.
    viewer().m_strCropMax[2] = "5";
    viewer().m_strGrayLow = "50";
    viewer().m_strStep = "2";
    viewer().m_bBox = 1;
    viewer().OnApply();
    const int expected[3][2] = {{4, 30}, {0, 19}, {0, 5}};
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(doc.m_nCropMin[a], expected[a][0]) << a;
        EXPECT_EQ(doc.m_nCropMax[a], expected[a][1]) << a;
        EXPECT_EQ(viewer().m_strCropMin[a], std::to_string(expected[a][0])) << a;
        EXPECT_EQ(viewer().m_strCropMax[a], std::to_string(expected[a][1])) << a;
    }
    EXPECT_EQ(doc.m_nGrayLow, 50);
    EXPECT_EQ(doc.m_bShowBox, 1);
    EXPECT_EQ(doc.m_n3DStep, 2);
    EXPECT_EQ(doc.m_strDisplayKind, "");
    EXPECT_NEAR(doc.m_fViewAngle[0], -1.5707963f, 1e-6f);
    EXPECT_NEAR(doc.m_fViewAngle[2], 1.5707963f, 1e-6f);
    EXPECT_EQ(doc.m_b3DRendering, 1);
    // Step 2 doubles the picture in width: 72 columns at step 1 become 144.
    EXPECT_EQ(doc.m_nImageCols, 2 * 72);
    EXPECT_EQ(viewerHost.repaints, 1);

    // Against the grid (during a run) the maxima are the cell counts.
    struct Case {
        int axis, low, high, object, wantLow, wantHigh;
    };
    // The axis counts from 0 here, unlike the slice viewer's, which counts from 1. The last two
    // rows pass the same limits, -1 and 99, and differ only in the object flag: the top is 6 for
    // the grid and 11 for the voxels.
    for (const Case& c : {Case{0, 3, 99, 0, 3, 20}, Case{1, 8, 2, 0, 2, 8},
                          Case{2, -1, 99, 0, 0, 6}, Case{2, -1, 99, 1, 0, 11}}) {
        // The setters correct their arguments in place, so they get copies. Both the corrected
        // copies and the values read back from the document are then checked.
        int low = c.low, high = c.high;
        if (c.axis == 0) doc.SetCropX(low, high, c.object);
        if (c.axis == 1) doc.SetCropY(low, high, c.object);
        if (c.axis == 2) doc.SetCropZ(low, high, c.object);
        EXPECT_EQ(low, c.wantLow);
        EXPECT_EQ(high, c.wantHigh);
        int storedLow = 0, storedHigh = 0;
        if (c.axis == 0) doc.GetCropX(storedLow, storedHigh);
        if (c.axis == 1) doc.GetCropY(storedLow, storedHigh);
        if (c.axis == 2) doc.GetCropZ(storedLow, storedHigh);
        EXPECT_EQ(storedLow, c.wantLow);
        EXPECT_EQ(storedHigh, c.wantHigh);
    }
}

TEST_F(Viewers, RefusedValuesApplyAndTurnNothing) {
    windows.Open3DViewer(doc);
    struct Case {
        // A pointer to member lets one loop write to different edits of the form.
        std::string Viewer3DForm::*field;
        const char* text;
        int control;
        const char* message;
    };
    const Case cases[] = {
        {&Viewer3DForm::m_strStep, "0", Viewer3DForm::kStep,
         "Please enter an integer between 1 and 10."},
        {&Viewer3DForm::m_strStep, "11", Viewer3DForm::kStep,
         "Please enter an integer between 1 and 10."},
        {&Viewer3DForm::m_strIncrement, "361", Viewer3DForm::kIncrement,
         "Please enter a number between 0 and 360."},
        {&Viewer3DForm::m_strIncrement, "ten", Viewer3DForm::kIncrement, "Please enter a number."},
        {&Viewer3DForm::m_strGrayHigh, "256", Viewer3DForm::kGrayHigh,
         "Please enter an integer between 0 and 255."},
    };
    for (const Case& c : cases) {
        // The good text is put back at the end of the pass, so each row has exactly one bad field
        // and its message cannot come from an earlier row.
        const std::string before = viewer().*c.field;
        viewer().*c.field = c.text;
        // A valid limit beside the bad field: the document's 39 must survive, which shows that all
        // fields are checked before any is stored.
        viewer().m_strCropMax[0] = "7"; // would be applied with the rest
        ui.messages.clear();
        viewerHost.focused.clear();
        viewer().OnApply();
        viewer().OnTurn(Viewer3DForm::Turn::CPlus);
        // One message from Apply and one from the turn button, which checks the fields too before
        // it changes the angles. The same control therefore gets the focus twice.
        ASSERT_EQ(ui.messages.size(), 2u) << c.text;
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(viewerHost.focused, (std::vector<int>{c.control, c.control}));
        EXPECT_EQ(doc.m_nCropMax[0], 39) << c.text;
        EXPECT_EQ(doc.m_pDisplayImage, nullptr) << c.text;
        EXPECT_FLOAT_EQ(viewer().m_fTilt, -90.0f);
        EXPECT_FLOAT_EQ(viewer().m_fLastTurn, 90.0f);
        viewer().*c.field = before;
    }
}

TEST_F(Viewers, EachRotateButtonTurnsAboutItsAxisAndCPlusCMinusComeBack) {
    windows.Open3DViewer(doc);
    viewer().m_strIncrement = "15";
    const float k = Viewer3DForm::kRadiansPerDegree;
    struct Case {
        Viewer3DForm::Turn turn;
        float sign;
        std::uint8_t axis;
    };
    using T = Viewer3DForm::Turn;
    // H turns about axis 2, V about axis 3 and C about axis 1. The signs are not uniform: H+ turns
    // by a negative angle, whereas V+ and C+ turn by a positive one.
    for (const Case& c : {Case{T::HPlus, -1, 2}, Case{T::HMinus, 1, 2}, Case{T::VPlus, 1, 3},
                          Case{T::VMinus, -1, 3}, Case{T::CPlus, 1, 1}, Case{T::CMinus, -1, 1}}) {
        // Each button starts from the default view, as the reference angles do. Without the reset
        // the turns would add up from row to row.
        viewer().OnReset();
        float theta = -90.0f * k, psi = 90.0f * k, phi = 0.0f;
        CRotate reference;
        // Updates the three angles in place. The order is tilt, last turn, first turn, so psi is
        // compared with m_fLastTurn and phi with m_fFirstTurn.
        reference.RotateAboutAxis(&theta, &psi, &phi, c.sign * 15.0f * k, c.axis);
        viewer().OnTurn(c.turn);
        EXPECT_NEAR(viewer().m_fTilt, theta / k, 1e-3f);
        EXPECT_NEAR(viewer().m_fFirstTurn, phi / k, 1e-3f);
        EXPECT_NEAR(viewer().m_fLastTurn, psi / k, 1e-3f);
        EXPECT_NEAR(doc.m_fViewAngle[0], theta, 1e-5f) << "applied";
    }

    // C+ then C-: the matrix comes back.
    viewer().OnReset();
    viewer().m_fTilt = -60.0f;
    viewer().m_fFirstTurn = 10.0f;
    viewer().m_fLastTurn = 20.0f;
    // Different angle triples can describe the same orientation, so the round trip compares
    // rotation matrices rather than the angles themselves.
    auto matrix = [&] {
        CRotate r;
        r.SetAngles(viewer().m_fTilt * k, viewer().m_fLastTurn * k, viewer().m_fFirstTurn * k);
        r.BuildMatrix(1.0f);
        return std::vector<float>(r.m_fMatrix, r.m_fMatrix + 9);
    };
    const std::vector<float> before = matrix();
    viewer().OnTurn(T::CPlus);
    float moved = 0.0f;
    for (int i = 0; i < 9; ++i) moved += std::fabs(matrix()[i] - before[i]);
    // Proves that C+ really turned the view. If neither button did anything, the comparison after
    // C- would pass as well.
    EXPECT_GT(moved, 0.1f);
    viewer().OnTurn(T::CMinus);
    const std::vector<float> after = matrix();
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(after[i], before[i], 1e-4f) << i;

    // Reset goes back to the default view.
    viewer().OnReset();
    EXPECT_FLOAT_EQ(viewer().m_fTilt, -90.0f);
    EXPECT_FLOAT_EQ(viewer().m_fFirstTurn, 0.0f);
    EXPECT_FLOAT_EQ(viewer().m_fLastTurn, 90.0f);
    EXPECT_NEAR(doc.m_fViewAngle[2], 90.0f * k, 1e-6f);
}

TEST_F(Viewers, AxesAtTheDefaultAnglesAndTheTimerThatDrawsThem) {
    windows.Open3DViewer(doc);
    RecordingCanvas canvas;
    viewer().DrawAxes(canvas, 100, 80); // centre (50, 40)
    const auto lines = canvas.Of(CanvasOp::Line);
    const auto texts = canvas.Of(CanvasOp::Text);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    // X 30 px to the right, Y 30 px up with its letter 15 px higher, Z a point.
    const platform::Point ends[3] = {{80, 40}, {50, 10}, {50, 40}};
    // The Y letter lies at 10 - 15 = -5, above the canvas: positions are not clipped to the
    // drawing area.
    const platform::Point letters[3] = {{80, 40}, {50, -5}, {50, 40}};
    for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(lines[e].points, (std::vector<platform::Point>{{50, 40}, ends[e]})) << e;
        EXPECT_EQ(lines[e].pen, kRedPen);
        EXPECT_EQ(texts[e].text, std::string(1, "XYZ"[e]));
        EXPECT_EQ(texts[e].points, std::vector<platform::Point>{letters[e]}) << e;
        EXPECT_FALSE(texts[e].opaque);
    }
    // A line to the left and down: the letter a quarter of the way further left.
    viewer().m_fLastTurn = -90.0f; // X now points left
    RecordingCanvas turned;
    viewer().DrawAxes(turned, 100, 80);
    EXPECT_EQ(turned.Of(CanvasOp::Line)[0].points[1], (platform::Point{20, 40}));
    // A quarter of the 30 px line is 7.5. The letter lands on whole pixel 13, 7 px beyond the
    // line's end at 20.
    EXPECT_EQ(turned.Of(CanvasOp::Text)[0].points[0], (platform::Point{13, 40}));

    // The timer draws once after each opening and after the angles change.
    for (int opening = 0; opening < 2; ++opening) {
        // The first pass opens a viewer that is already open and the second a closed one. Both
        // must draw at the first tick and stay quiet at the next.
        windows.Open3DViewer(doc);
        viewerHost.repaints = 0;
        viewer().OnTimer();
        viewer().OnTimer();
        EXPECT_EQ(viewerHost.repaints, 1) << "opening " << opening;
        viewer().m_fTilt += 5.0f;
        viewer().OnTimer();
        EXPECT_EQ(viewerHost.repaints, 2);
        viewer().OnClose();
    }
}

// ---- The program's windows --------------------------------------------------

TEST_F(Viewers, OpeningOneViewerClosesTheOtherAndTheSliceViewerStoresItsSlice) {
    windows.OpenSliceViewer(doc);
    slice().m_strSlice = "4";
    slice().OnAxis(2);
    windows.Open3DViewer(doc);
    EXPECT_FALSE(slice().IsOpen());
    EXPECT_TRUE(viewer().IsOpen());
    EXPECT_EQ(sliceHost.destroyed, 1);
    // Closing the slice viewer writes its axis and slice to the document. That is how the choice
    // survives the switch to the other viewer and returns at the next opening.
    EXPECT_EQ(doc.m_nSliceDir, 2);
    EXPECT_EQ(doc.m_nSliceIndex, 4);

    windows.OpenSliceViewer(doc);
    EXPECT_FALSE(viewer().IsOpen());
    EXPECT_EQ(viewerHost.destroyed, 1);
    ASSERT_TRUE(slice().IsOpen());
    EXPECT_EQ(slice().m_nAxis, 2);
    EXPECT_EQ(slice().m_strSlice, "4");

    // Opened again while open: one window, showing the document's slice.
    doc.m_nSliceIndex = 6;
    windows.OpenSliceViewer(doc);
    // Two creations: the first opening and the one after the 3D Viewer. The third call reused the
    // open window and only reloaded the slice.
    EXPECT_EQ(sliceHost.created, 2);
    EXPECT_EQ(slice().m_strSlice, "6");

    // A document without an object opens nothing.
    CDornoDoc empty;
    // The 3D Viewer is already closed, so after this both are, and the checks below can only fail
    // if the empty document opened something.
    slice().OnClose();
    windows.Open3DViewer(empty);
    windows.OpenSliceViewer(empty);
    EXPECT_FALSE(viewer().IsOpen());
    EXPECT_FALSE(slice().IsOpen());

    // A window that cannot be created leaves the viewer closed and unbound.
    sliceHost.canCreate = false;
    windows.OpenSliceViewer(doc);
    EXPECT_FALSE(slice().IsOpen());
    EXPECT_EQ(slice().Document(), nullptr);
}

TEST_F(Viewers, FocusRebindsTheOpenViewerToTheFocusedDocument) {
    // Local to the test, so it is destroyed before the fixture's windows while the 3D Viewer is
    // still bound to it. This relies on a document releasing its viewer when it goes.
    CDornoDoc other;
    MakeObject(other, 8, 8, 8, 100);
    other.m_nSliceDir = 1;
    other.m_nSliceIndex = 3;
    // Tilt 0 and step 3 differ from the first document's -90 degrees and 1, so values left over
    // from the old binding would show.
    other.m_fViewAngle[0] = 0.0f;
    other.m_n3DStep = 3;

    windows.OpenSliceViewer(doc);
    windows.OnViewFocus(other);
    EXPECT_EQ(slice().Document(), &other);
    EXPECT_EQ(slice().m_nAxis, 1);
    EXPECT_EQ(slice().m_strSlice, "3");
    EXPECT_EQ(slice().m_strRange, "Max. Slice: 7");
    slice().OnClose();

    windows.Open3DViewer(doc);
    const int drawn = viewerHost.repaints;
    windows.OnViewFocus(other);
    EXPECT_EQ(viewer().Document(), &other);
    EXPECT_FLOAT_EQ(viewer().m_fTilt, 0.0f);
    EXPECT_EQ(viewer().m_strStep, "3");
    EXPECT_EQ(viewer().m_strCropMax[0], "7");
    EXPECT_EQ(viewerHost.repaints, drawn + 1) << "the axes are redrawn";
    EXPECT_EQ(other.m_b3DRendering, 0) << "without rendering";
}

TEST_F(Viewers, ClosingTheDocumentClosesItsWindowsOnly) {
    // Held by pointer so that the test can end the document's life at a chosen moment, while the
    // windows still exist.
    auto other = std::make_unique<CDornoDoc>();
    MakeObject(*other, 8, 8, 8, 100);
    windows.Open3DViewer(doc);
    other->OnCloseDocument();
    EXPECT_TRUE(viewer().IsOpen()) << "bound to another document";
    EXPECT_EQ(doc.OnCloseDocument(), 1);
    EXPECT_FALSE(viewer().IsOpen());

    // Also when a document goes without being closed.
    MakeObject(*other, 8, 8, 8, 100);
    // Viewers open only for a document with an object, which is why it was given one again after
    // its close.
    windows.OpenSliceViewer(*other);
    ASSERT_TRUE(slice().IsOpen());
    other.reset();
    EXPECT_FALSE(slice().IsOpen());
    // The form must also drop its pointer, since the document it referred to no longer exists.
    EXPECT_EQ(slice().Document(), nullptr);
}

} // namespace
