/*
 * Drives the two waveform dialogs without a window: FakeLauncher plays scripted typing and button
 * presses, FakeUi supplies chosen files and collects messages, and RecordingCanvas keeps what is
 * drawn. A time function travels as a text spec (name, value count, values) plus a duration in
 * seconds, while the boxes show MHz and microseconds, so many checks follow a value from spec to
 * box and back. Whole dialog runs cover OK, refusal and cancel; direct calls on a form, after
 * OnInit, cover preview, file change and visibility. User1 and User2 take their paths from the
 * document, which is why those tests also watch its modified flag.
 */
#include "dialogs/TimeFunctionForm.h"
#include "dialogs/UserFilesForm.h"

#include "model/DornoDoc.h"
#include "model/TimeFunction.h"
#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dialogs;
using testing_support::CanvasOp;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::RecordingCanvas;
using testing_support::Step;

// KELVANE_FIXTURES must expand to a string literal, because it is joined to "/wtf/" by literal
// concatenation. The two paths below are built from this string, so it has to stay defined before
// them.
const std::string kFixtures = KELVANE_FIXTURES "/wtf/";
const std::string kTriangle = kFixtures + "triangle.wtf";  // 0 1 2 1 0
const std::string kStepDown = kFixtures + "step_down.wtf"; // 0 -1 -1

// The user waveforms' folder for one test.
struct WaveformFolder {
    // The old folder is saved in the initializer list, before the body replaces it.
    explicit WaveformFolder(const std::string& folder) : old(GetSrcWaveformDir()) {
        SetSrcWaveformDir(folder);
    }
    // Restoring in the destructor also covers a test that a failed ASSERT leaves early, so the
    // process-wide folder does not leak into the next test.
    ~WaveformFolder() { SetSrcWaveformDir(old); }
    std::string old;
};

// 0.125 and 2.5 are exact in binary, so they are true ties and must go up to "0.13" and "3", where
// printf's usual ties-to-even gives "0.12" and "2". -0.001 must lose its sign once it rounds to
// zero.
TEST(TimeFunctionForm, FormatNumberPadsToTheDecimalsAndRoundsHalfUp) {
    const struct {
        double x;
        int n;
        const char* text;
    } cases[] = {
        {1, 2, "1.00"},      {-3, 2, "-3.00"}, {0.05, 2, "0.05"},   {0.125, 2, "0.13"},
        {0.5, 2, "0.50"},    {0, 2, "0.00"},   {12.345, 1, "12.3"}, {2.5, 0, "3"},
        {-0.001, 2, "0.00"}, {123, 0, "123"},  {0.004, 3, "0.004"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeFunctionForm::FormatNumber(c.x, c.n), c.text) << c.x << " " << c.n;
}

// The boxes a type shows, their labels and dialog units, and what OK
// returns without edits.
TEST(TimeFunctionForm, EachTypeOpensWithItsLabelsAndReturnsItsSpecUnchanged) {
    // Specs hold Hz and seconds, boxes MHz and microseconds: 500000 shows as "0.5" and 1e-07 as
    // "0.1". The unknown name in the last case opens as "None"; its second value 2 is still
    // divided by a million for the hidden box, giving "2e-06", yet returns as 2.
    const struct {
        const char* spec;
        float duration;
        const char* name;
        const char* labels[3];
        const char* values[3];
        bool durationShown;
        const char* returned;
    } cases[] = {
        {"Sine Pulse,2,1,1e+06",
         3e-6f,
         "Sine Pulse",
         {"Amplitude", "Freq. (MHz)", ""},
         {"1", "1", "0"},
         true,
         "Sine Pulse,2,1,1e+06"},
        {"Sine Continuous,2,2,500000",
         3e-6f,
         "Sine Continuous",
         {"Amplitude", "Freq. (MHz)", ""},
         {"2", "0.5", "0"},
         false,
         "Sine Continuous,2,2,500000"},
        {"Square Pulse,3,1,0,1e-07",
         1e-6f,
         "Square Pulse",
         {"Amplitude", "", "Width (us)"},
         {"1", "0", "0.1"},
         true,
         "Square Pulse,3,1,0,1e-07"},
        // No list: the defaults, the third a quarter of the duration.
        {"Sine Gaussian Pulse",
         4e-6f,
         "Sine Gaussian Pulse",
         {"Amplitude", "Freq. (MHz)", "a (us)"},
         {"1", "1", "1"},
         true,
         "Sine Gaussian Pulse,3,1,1e+06,1e-06"},
        {"Gaussian Pulse,3,2,1e+06,1e-06",
         2e-6f,
         "Gaussian Pulse",
         {"Amplitude", "", "a (us)"},
         {"2", "1", "1"},
         true,
         "Gaussian Pulse,3,2,1e+06,1e-06"},
        {"File<a.wtf>,1,2.5",
         2e-6f,
         "File<a.wtf>",
         {"Amplitude", "", ""},
         {"2.5", "0", "0"},
         true,
         "File<a.wtf>,1,2.5"},
        {"Sine Burst,2,1,2", 2e-6f, "None", {"", "", ""}, {"1", "2e-06", "0"}, true, "None,2,1,2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        FakeUi ui;
        CDornoDoc doc;
        FakeLauncher launcher;
        // An answer with no typed values presses OK on the dialog just as it opened.
        launcher.Answer({});
        std::string spec = c.spec;
        float duration = c.duration;
        EXPECT_EQ(RunTimeFunctionDialog(doc, launcher, spec, duration), ButtonOk);
        const auto& shown = launcher.opened.at(0).shown;
        EXPECT_EQ(launcher.opened[0].title, "Time Function Configuration");
        EXPECT_EQ(shown.at(kTfName), c.name);
        // Visibility is asked of a form, and the dialog run above keeps its own out of reach. This
        // second form starts from c.spec because OK may already have rewritten spec, as it does
        // for the bare "Sine Gaussian Pulse".
        TimeFunctionForm form(doc, c.spec, c.duration);
        form.OnInit();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown.at(kTfLabel1 + i), c.labels[i]);
            EXPECT_EQ(shown.at(kTfValue1 + i), c.values[i]);
            // A value box is visible exactly when its label has text; a hidden box still holds a
            // value, which the check above reads.
            EXPECT_EQ(form.IsShown(kTfValue1 + i), *c.labels[i] != '\0');
        }
        EXPECT_FALSE(form.IsShown(kTfValue1 + 3));
        EXPECT_EQ(form.IsShown(kTfDuration), c.durationShown);
        // "File<a.wtf>" is the one name in the table that starts with F, so the first letter
        // stands for the file type.
        EXPECT_EQ(form.IsShown(kTfChangeFile), c.name[0] == 'F');
        EXPECT_FALSE(form.IsShown(ButtonCancel));
        // The cast back to float drops the digits that scaling in double exposes, so 3e-6f gives
        // the text of 3.
        EXPECT_EQ(shown.at(kTfDuration), FormatG(static_cast<float>(c.duration * 1e6)));
        EXPECT_EQ(spec, c.returned);
        // Exact equality on purpose: opening and pressing OK must not shift the duration by even
        // one rounding step.
        EXPECT_EQ(duration, c.duration);
    }
}

TEST(TimeFunctionForm, OkStoresTheTypedValuesAndEveryLabelledBox) {
    // Typed 2.25 MHz is stored as 2.25e+06 and a typed duration of 4 as 4e-6 s. In the second case
    // the value count grows from 2 to 3 because the labelled third box is now stored; in the third
    // it stays 4, so 7 and 8 survive.
    const struct {
        const char* spec;
        std::vector<testing_support::Typed> typed;
        const char* returned;
        float duration;
    } cases[] = {
        {"Sine Pulse,2,1,1e+06",
         {{kTfValue1, "2.5"}, {kTfValue1 + 1, "2.25"}, {kTfDuration, "4"}},
         "Sine Pulse,2,2.5,2.25e+06",
         4e-6f},
        // A list shorter than the labelled boxes: the typed width is kept.
        {"Sine Gaussian Pulse,2,1,1e+06",
         {{kTfValue1 + 2, "0.5"}},
         "Sine Gaussian Pulse,3,1,1e+06,5e-07",
         3e-6f},
        // A longer list keeps the values no box shows.
        {"Sine Pulse,4,1,1e+06,7,8", {{kTfValue1, "3"}}, "Sine Pulse,4,3,1e+06,7,8", 3e-6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        FakeUi ui;
        CDornoDoc doc;
        FakeLauncher launcher;
        launcher.Answer(c.typed);
        std::string spec = c.spec;
        // Cases that type no duration expect this starting value back.
        float duration = 3e-6f;
        EXPECT_EQ(RunTimeFunctionDialog(doc, launcher, spec, duration), ButtonOk);
        EXPECT_EQ(spec, c.returned);
        EXPECT_FLOAT_EQ(duration, c.duration);
    }
}

TEST(TimeFunctionForm, ARefusedNumberOrEscapeReturnsNothing) {
    FakeUi ui;
    CDornoDoc doc;
    FakeLauncher launcher;
    // One dialog session in three steps: OK is refused for the negative duration, Preview is
    // refused for the text "x", then the dialog is cancelled. The valid amplitude 2 typed in the
    // first step must not reach the caller either.
    launcher.scripts.push_back({Step{{{kTfValue1, "2"}, {kTfDuration, "-1"}}, ButtonOk},
                                Step{{{kTfDuration, "1"}, {kTfValue1 + 1, "x"}}, kTfPreview},
                                Step{{}, ButtonCancel}});
    std::string spec = "Sine Pulse,2,1,1e+06";
    float duration = 3e-6f;
    EXPECT_EQ(RunTimeFunctionDialog(doc, launcher, spec, duration), ButtonCancel);
    // ASSERT rather than EXPECT, since the next lines index into the list.
    ASSERT_EQ(launcher.refusals.size(), 2u);
    EXPECT_EQ(launcher.refusals[0].control, kTfDuration);
    EXPECT_EQ(launcher.refusals[1].control, kTfValue1 + 1);
    EXPECT_EQ(spec, "Sine Pulse,2,1,1e+06");
    EXPECT_EQ(duration, 3e-6f);
}

TEST(TimeFunctionForm, ThePreviewDrawsTheSamplesOverTheDurationWithTheScale) {
    FakeUi ui;
    CDornoDoc doc;
    TimeFunctionForm form(doc, "Sine Pulse,2,2.5,1e+06", 2e-6f);
    form.OnInit();
    // The height of 102 leaves a drawing height of 100, which puts the zero line on row 50.
    RecordingCanvas blank({0, 0, 200, 102});
    form.DrawPreview(blank);
    ASSERT_EQ(blank.primitives.size(), 1u) << "white until a preview was made";
    EXPECT_EQ(blank.primitives[0].op, CanvasOp::FillRect);

    ASSERT_TRUE(form.Preview().accepted());
    // Amplitude 2.5 gives the whole-number scale 3, the value printed at both ends of the axis.
    EXPECT_EQ(form.PreviewScale(), 3);
    RecordingCanvas canvas({0, 0, 200, 102});
    form.DrawPreview(canvas);
    const auto& p = canvas.primitives;
    // One background fill, four lines, two scale texts and one curve, in that order; the indexes
    // below rely on it.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].op, CanvasOp::FillRect);
    EXPECT_EQ(p[0].rect, (platform::Rect{0, 0, 200, 102}));
    EXPECT_EQ(p[0].color, (platform::Rgb{255, 255, 255}));
    // h = 100: the mid line at 50, the axis to 100, ticks at 0 and 99.
    const std::vector<platform::Point> lines[] = {
        {{0, 50}, {200, 50}}, {{0, 0}, {0, 100}}, {{0, 0}, {10, 0}}, {{0, 99}, {10, 99}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[1 + i].op, CanvasOp::Line);
        EXPECT_EQ(p[1 + i].points, lines[i]);
        EXPECT_EQ(p[1 + i].pen, platform::Pen{});
    }
    EXPECT_EQ(p[5].text, "3.00");
    EXPECT_EQ(p[5].points.at(0), (platform::Point{10, 1}));
    EXPECT_EQ(p[6].text, "-3.00");
    EXPECT_EQ(p[6].points.at(0), (platform::Point{10, 88}));
    EXPECT_EQ(p[5].font.family, "DejaVu Sans");
    EXPECT_EQ(p[5].font.pixelSize, 8) << "6 points at 96 dots per inch";

    const auto& curve = p[7];
    EXPECT_EQ(curve.op, CanvasOp::Polyline);
    EXPECT_EQ(curve.pen, (platform::Pen{{255, 0, 0}, 1, platform::PenStyle::Solid}));
    // 251 samples span 250 intervals, so 2 us is cut into steps of 8 ns and sample i falls at x =
    // i * 200 / 250.
    ASSERT_EQ(curve.points.size(), 251u);
    EXPECT_EQ(curve.points[0], (platform::Point{0, 50}));
    // Sample 125 is a quarter of the second cycle: 2.5 sin(2 pi 1 MHz 1 us)
    // is 0; sample 62 near the first crest at 2.5 of 3.
    EXPECT_EQ(curve.points[125].x, 100);
    EXPECT_NEAR(curve.points[125].y, 50, 1);
    const float v62 = form.PreviewValues()[62];
    EXPECT_NEAR(v62, 2.5f * std::sin(6.2831855f * 1e6f * 62 * 8e-9f), 1e-4);
    // A value v lands on row (1 - v / 3) * 50, with 0.5 added so the cast rounds: 3 is row 0, 0 is
    // row 50, -3 is row 100. Sample 62, at 0.496 us, is about 0.063 and lands on row 49.
    EXPECT_EQ(curve.points[62].y, static_cast<int>((1 - v62 / 3.0) * 50 + 0.5));
    EXPECT_EQ(curve.points[250].x, 200);
}

TEST(TimeFunctionForm, AMissingFileWaveformIsReportedOnceAndDrawnFlat) {
    FakeUi ui;
    CDornoDoc doc;
    TimeFunctionForm form(doc, "File<" + kFixtures + "missing.wtf>,1,1", 2e-6f);
    form.OnInit();
    EXPECT_TRUE(ui.messages.empty()) << "opening reads the file without a report";
    ASSERT_TRUE(form.Preview().accepted());
    // The missing file does not refuse the preview; it gives one message and a curve of zeros.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Unable to open source signal file '" + kFixtures + "missing.wtf'.");
    RecordingCanvas canvas({0, 0, 100, 42});
    form.DrawPreview(canvas);
    form.DrawPreview(canvas);
    EXPECT_EQ(ui.messages.size(), 1u) << "drawing evaluates nothing";
    const auto curves = canvas.Of(CanvasOp::Polyline);
    // Both draws went to the same canvas, so it holds one curve from each.
    ASSERT_EQ(curves.size(), 2u);
    // Height 42 leaves 40 for drawing, so zero is row 20.
    for (const platform::Point& q : curves[0].points) EXPECT_EQ(q.y, 20);
}

TEST(TimeFunctionForm, ChangeFileReplacesOnlyThePathAndPreviewsTheNewFile) {
    FakeUi ui;
    CDornoDoc doc;
    doc.SetModifiedFlag(false);
    FakeLauncher launcher;
    ui.chosenFiles = {kTriangle};
    // The amplitude is typed in the same step that presses the file button, so it must be taken
    // over before the spec is rebuilt with the new path.
    launcher.scripts.push_back({Step{{{kTfValue1, "2"}}, kTfChangeFile}, Step{{}, ButtonOk}});
    std::string spec = "File<" + kStepDown + ">,1,1.5";
    float duration = 4e-6f;
    // The form is built here and run directly so that its spec, comment and preview can be read
    // after OK.
    TimeFunctionForm form(doc, spec, duration);
    ASSERT_EQ(launcher.Run(form), ButtonOk);
    // These texts were captured at opening, so they still name the first file.
    EXPECT_EQ(launcher.opened[0].shown.at(kTfFileText), kStepDown);
    EXPECT_EQ(form.Spec(), "File<" + kTriangle + ">,1,2") << "the typed amplitude stays";
    EXPECT_EQ(form.m_strFileText, kTriangle);
    EXPECT_EQ(form.Comment(), "# Test pulse one: a triangle\n# rising to 2 at the middle.\n");
    // The triangle 0 1 2 1 0 at amplitude 2: its crest 4 at the middle.
    ASSERT_TRUE(form.HasPreview());
    EXPECT_NEAR(form.PreviewValues()[125], 4.0f, 1e-5);
    // The scale follows the amplitude 2, not the crest of 4.
    EXPECT_EQ(form.PreviewScale(), 2);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "wtf");
    EXPECT_EQ(ui.fileRequests[0].filter, "Waveform Files (*.wtf)|*.wtf|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileRequests[0].initialFolder, GetSrcWaveformDir());
    EXPECT_TRUE(ui.fileRequests[0].mustExist);
    EXPECT_FALSE(doc.IsModified()) << "the time function text goes back to the opener";
}

TEST(TimeFunctionForm, AWaveformPathThatWouldBreakTheSpecIsRefused) {
    // A comma separates spec values and angle brackets enclose the path, so any of them inside the
    // path would make the spec split wrongly.
    for (const char* path : {"/a,b.wtf", "/a<b.wtf", "/a>b.wtf", "/a\nb.wtf"}) {
        FakeUi ui;
        CDornoDoc doc;
        ui.chosenFiles = {path};
        TimeFunctionForm form(doc, "File<x.wtf>,1,1", 2e-6f);
        form.OnInit();
        const FormResult r = form.ChangeFile();
        EXPECT_TRUE(r.refused) << path;
        EXPECT_EQ(form.Spec(), "File<x.wtf>,1,1");
    }
    // With false, commas and brackets pass and an empty text means no problem, but a line break is
    // still refused.
    EXPECT_EQ(WaveformPathProblem("/a,b<c>.wtf", false), "");
    EXPECT_NE(WaveformPathProblem("/a\r.wtf", false), "");
}

TEST(TimeFunctionForm, AUserWaveformLoadsItsFileAndChangeFileMarksTheModel) {
    FakeUi ui;
    WaveformFolder folder(kFixtures);
    CDornoDoc doc;
    doc.m_strUserFile1 = kStepDown;
    doc.SetModifiedFlag(false);
    // This spec carries no path; the file comes from m_strUserFile1 in the document.
    TimeFunctionForm form(doc, "User1,1,1", 4e-6f);
    form.OnInit();
    EXPECT_EQ(form.m_strFileText, kStepDown);
    EXPECT_EQ(form.Comment(), "");
    EXPECT_EQ(doc.m_User1.m_nCount, 3);
    form.ShowComment();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No comment in this file.");
    EXPECT_EQ(ui.messages[0].title, "Kelvane");

    ui.chosenFiles = {kTriangle};
    ASSERT_TRUE(form.ChangeFile().accepted());
    EXPECT_EQ(doc.m_strUserFile1, kTriangle);
    // Unlike a File<...> path, which lives in the spec, this path belongs to the document, so
    // changing it must set the flag.
    EXPECT_TRUE(doc.IsModified()) << "the user file is saved with the model";
    EXPECT_EQ(form.m_strFileText, kTriangle);
    EXPECT_EQ(form.Comment(), "# Test pulse one: a triangle\n# rising to 2 at the middle.\n");
    EXPECT_TRUE(form.HasPreview());
    EXPECT_NEAR(form.PreviewValues()[125], 2.0f, 1e-5);
}

TEST(TimeFunctionForm, AnUnreadableUserWaveformDisablesThePreviewUntilAFileReads) {
    FakeUi ui;
    CDornoDoc doc;
    doc.m_strUserFile2 = kFixtures + "missing.wtf";
    TimeFunctionForm form(doc, "User2,1,1", 4e-6f);
    form.OnInit();
    // A user waveform that cannot be read is reported on opening, whereas a File<...> one waits
    // for the preview.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconExclamation);
    EXPECT_TRUE(form.PreviewDisabled());
    form.Preview();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "Preview is disabled.");
    EXPECT_EQ(ui.messages[1].title, "Information");
    EXPECT_FALSE(form.HasPreview());

    ui.chosenFiles = {kTriangle};
    // Reading a good file lifts the block and makes the preview at once, with no separate Preview
    // call.
    form.ChangeFile();
    EXPECT_FALSE(form.PreviewDisabled());
    EXPECT_TRUE(form.HasPreview());
}

TEST(TimeFunctionForm, TheShippedUserWaveformsRead) {
    FakeUi ui;
    CDornoDoc doc;
    WaveformFolder folder(KELVANE_DATA_DIR);
    short type = 0;
    std::string path;
    for (const char* name : {"User1", "User2"}) {
        // The call returns 1 on success and sets type, which selects the table to inspect;
        // m_strMessage is printed if it fails.
        ASSERT_EQ(doc.LoadUserTimeFunction(type, name, path), 1) << doc.m_strMessage;
        const WaveformTable& t = type == 1 ? doc.m_User1 : doc.m_User2;
        EXPECT_GT(t.m_nCount, 50);
        EXPECT_FALSE(t.m_strDescription.empty());
        float peak = 0;
        for (int i = 0; i < t.m_nCount; ++i) peak = std::max(peak, std::fabs(t.m_pSamples[i]));
        // The shipped samples peak near 1, so the amplitude in a spec is close to the real peak of
        // the signal.
        EXPECT_NEAR(peak, 1.0f, 0.05f) << name;
    }
}

TEST(UserFilesForm, OkStoresThePathsAndMarksTheModel) {
    FakeUi ui;
    CDornoDoc doc;
    doc.m_User1.m_strDescription = "# one\n";
    doc.SetModifiedFlag(false);
    FakeLauncher launcher;
    ui.chosenFiles = {kTriangle};
    // Choosing a new first file leaves the comment in memory behind, so asking for it reports that
    // it was not updated; the second file has no comment at all. The second path is typed instead
    // of chosen.
    launcher.scripts.push_back({Step{{}, kUserSelect1}, Step{{}, kUserComment1},
                                Step{{}, kUserComment2},
                                Step{{{kUserPath2, "two.wtf"}}, ButtonOk}});
    ASSERT_EQ(RunUserFilesDialog(doc, launcher), ButtonOk);
    EXPECT_EQ(launcher.opened[0].title, "Change User Files");
    EXPECT_EQ(launcher.opened[0].shown.at(kUserPath1), "User1.wtf");
    EXPECT_EQ(doc.m_strUserFile1, kTriangle);
    EXPECT_EQ(doc.m_strUserFile2, "two.wtf");
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Comment has not been updated.");
    EXPECT_EQ(ui.messages[0].title, "Kelvane");
    EXPECT_EQ(ui.messages[1].text, "No comment in this file.");

    // Cancel, and OK without a change, leave the model as it was.
    doc.SetModifiedFlag(false);
    // The queued scripts are used in order: the first run types a path and cancels, the second
    // presses OK with nothing changed.
    launcher.scripts.push_back({Step{{{kUserPath1, "other.wtf"}}, ButtonCancel}});
    launcher.Answer({});
    RunUserFilesDialog(doc, launcher);
    RunUserFilesDialog(doc, launcher);
    EXPECT_EQ(doc.m_strUserFile1, kTriangle);
    EXPECT_FALSE(doc.IsModified());

    launcher.scripts.push_back({Step{{{kUserPath1, "a\nb.wtf"}}, ButtonOk}});
    RunUserFilesDialog(doc, launcher);
    // The launcher is shared by the whole test, so a count of one also shows that the earlier runs
    // were refused nothing.
    EXPECT_EQ(launcher.refusals.size(), 1u);
    EXPECT_EQ(doc.m_strUserFile1, kTriangle);
}

} // namespace
