// Wave playback: the panel's steps and modes over frames that a fake loader
// pretends exist, Tools > Wave Playback with its save question, the real
// frames of a tiny run, the re-binding on focus and the reload on closing.
#include "app/ModelessWindows.h"
#include "model/DornoDoc.h"

#include "FakeWindowHost.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using app::ModelessWindows;
using app::PlaybackForm;
using testing_support::FakeWindowHost;
using testing_support::ReadFileBytes;

namespace {

// Records the hints the document sends its views.
class HintView : public platform::View {
public:
    char GetViewKind() const override { return 'm'; }
    void OnUpdate(platform::View*, char hint) override { hints.push_back(hint); }
    std::vector<char> hints;
};

// Frames every 10 steps of a run of 100 (steps 0..99), time step 0.1 us.
class FakeFrames : public testing::Test {
protected:
    void SetUp() override {
        for (int s = 0; s < 100; s += 10) frames.insert(s);
        panel().SetHost(&host);
        // Stands in for the reading of frame files. It notes each request in tried and each
        // success in loaded, so a test can follow a search step by step; -1, the object file,
        // succeeds without being in frames.
        panel().SetFrameLoader([this](CDornoDoc&, int n) {
            tried.push_back(n);
            const int ok = n == -1 || frames.count(n) ? 1 : 0;
            if (ok) loaded.push_back(n);
            return ok;
        });
        doc.AddView(&view);
        // 1e-7 s is 100 ns per step, so step 10 shows a time of 1000.
        panel().Bind(doc, 1e-7f, 99);
        ASSERT_EQ(panel().Open(), 1);
    }
    // The view is declared after the document and so destroyed before it; left registered, it
    // would leave the document a pointer to a dead view.
    void TearDown() override { doc.RemoveView(&view); }
    PlaybackForm& panel() { return windows.Playback(); }
    // Ticks until the panel stops (a bounded number of times).
    void PlayOut() {
        for (int tick = 0; tick < 1000 && panel().GetMode() != PlaybackForm::kStopped; ++tick)
            panel().OnTimer();
    }
    // -2 is neither a step nor the -1 of the object file, so it cannot pass for a real load.
    int LastLoaded() const { return loaded.empty() ? -2 : loaded.back(); }
    testing_support::FakeUi ui;
    CDornoDoc doc;
    HintView view;
    ModelessWindows windows;
    FakeWindowHost host;
    std::set<int> frames;
    std::vector<int> tried, loaded;
};

TEST_F(FakeFrames, StepButtonsSkipToTheNextSavedFrame) {
    // The search asks for each step in turn until one loads, here nine failed tries before frame
    // 10.
    panel().OnStepForward();
    EXPECT_EQ(panel().Step(), 10);
    EXPECT_EQ(tried, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(view.hints, std::vector<char>{'a'}) << "one full refresh after the first frame";
    EXPECT_EQ(panel().m_strStep, "10");
    EXPECT_EQ(panel().m_strTime, "1000");

    // The typed text is where the search starts, not the frame to show: from 35 it goes up and
    // lands on 40.
    panel().m_strStep = "35";
    panel().OnStepForward();
    EXPECT_EQ(panel().Step(), 40);
    EXPECT_EQ(LastLoaded(), 40);
    EXPECT_EQ(view.hints.size(), 1u);

    panel().OnStepBack();
    EXPECT_EQ(panel().Step(), 30);
    frames.erase(20);
    panel().OnStepBack();
    EXPECT_EQ(panel().Step(), 10) << "a missing frame is skipped";

    // A text that is no step: refused, nothing loaded.
    tried.clear();
    // The step text is still valid; a bad last step alone is enough to stop the search, and the
    // focus goes to the field at fault.
    panel().m_strLastStep = "end";
    panel().OnStepForward();
    EXPECT_TRUE(tried.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please enter an integer.");
    EXPECT_EQ(host.focused, std::vector<int>{PlaybackForm::kLastStep});
}

TEST_F(FakeFrames, PlayingAndTheEndButtonsStopOnFramesThatExist) {
    // Forwards to the end: the last frame (90), not the last step (99).
    panel().OnPlayForward();
    // Steps 91 to 99 have no frame, so going on from 90 loads nothing; the panel must then stop
    // and still show 90.
    PlayOut();
    EXPECT_EQ(panel().Step(), 90);
    EXPECT_EQ(LastLoaded(), 90);
    EXPECT_EQ(panel().m_strTime, "9000");

    panel().OnFirst();
    panel().OnTimer();
    EXPECT_EQ(panel().Step(), 0);
    EXPECT_EQ(LastLoaded(), 0);
    EXPECT_EQ(panel().GetMode(), PlaybackForm::kStopped);
    panel().OnStepBack();
    EXPECT_EQ(panel().Step(), 0) << "no step before 0";

    // ">|" searches down from the last step for the last frame.
    panel().OnLast();
    panel().OnTimer();
    EXPECT_EQ(panel().Step(), 90);
    EXPECT_EQ(LastLoaded(), 90);

    // Backwards to the start.
    panel().OnPlayBackward();
    PlayOut();
    EXPECT_EQ(panel().Step(), 0);
    // Frame 50 is loaded once on the way forwards and once on the way back; the jumps to either
    // end must not load it.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), 50), 2);

    // "||" stops a playing panel.
    panel().OnPlayForward();
    panel().OnTimer();
    panel().OnStop();
    panel().OnTimer();
    EXPECT_EQ(panel().Step(), 10);
}

TEST_F(FakeFrames, ASearchThatLoadsNothingGoesBackToTheFrameShown) {
    panel().OnLast();
    panel().OnTimer();
    ASSERT_EQ(panel().Step(), 90);
    // Steps 96 to 99 all fail to load. The panel falls back to the last frame that did load, 90,
    // and not to the typed 95, so step, time and picture agree.
    panel().m_strStep = "95";
    panel().OnStepForward();
    EXPECT_EQ(panel().Step(), 90);
    EXPECT_EQ(panel().m_strStep, "90");
    EXPECT_EQ(panel().m_strTime, "9000");
    EXPECT_EQ(panel().GetMode(), PlaybackForm::kStopped);

    // No frame at all below 10: "-" from 5 finds none and keeps 90.
    frames = {10};
    panel().m_strStep = "5";
    panel().OnStepBack();
    EXPECT_EQ(panel().Step(), 90);
    // A negative typed step loads no frame (-1 would be the object file).
    tried.clear();
    panel().m_strStep = "-3";
    panel().OnStepForward();
    // The fake loader accepts -1, so a search counting up from -3 through -1 would stop there and
    // show the object as if it were a frame.
    EXPECT_EQ(std::count(tried.begin(), tried.end(), -1), 0);
    EXPECT_EQ(panel().Step(), 10);
}

TEST(PlaybackTime, IsTheStepTimesTheTimeStepRoundedToNanoseconds) {
    struct Case {
        float dt;
        int step, ns;
    };
    // 9 ns is a little less in single precision: cut, step 10 would show 89.
    for (const Case& c : {Case{1e-7f, 10, 1000}, Case{9e-9f, 10, 90}, Case{1e-7f, 0, 0}}) {
        PlaybackForm panel;
        panel.SetFrameLoader([](CDornoDoc&, int) { return 1; });
        CDornoDoc doc;
        panel.Bind(doc, c.dt, 1000);
        panel.Open();
        // Every step loads here, so one step forward from the step before lands exactly on the one
        // under test; for step 0 the text is -1.
        panel.m_strStep = std::to_string(c.step - 1);
        panel.OnStepForward();
        EXPECT_EQ(panel.Time(), c.ns) << c.dt << " " << c.step;
        EXPECT_EQ(panel.m_strTime, std::to_string(c.ns));
        // The document is declared after the panel and so destroyed first; the panel has to let go
        // of it before that.
        panel.CloseForClosingDocument();
    }
}

// ---- Real frames of a tiny run -------------------------------------------

class RealFrames : public testing::Test {
protected:
    void SetUp() override {
        windows.Playback().SetHost(&host);
        MakeRun(doc, "tiny");
        ui.messages.clear();
    }
    // A tiny model saved as <name>.kvl and <name>.wid, run with a frame
    // every 5 steps.
    void MakeRun(CDornoDoc& d, const std::string& name) {
        test_models::MakeTinyRun(d, dir.File(name + ".kvl"), "");
        // Playback needs the object on disk: frames take its place in memory, and closing the
        // panel reads it back from this file.
        ASSERT_EQ(d.SaveObjectAs(dir.File(name + ".wid")), 1);
        d.m_nSaveFreq = 5;
        ASSERT_EQ(d.Run(0), 1) << d.m_strMessage;
        ASSERT_TRUE(std::filesystem::exists(d.PlaybackFrameName(5)));
    }
    // Flattens the object with x fastest, then y, then z: voxel (x, y, z) lands at x + nx * (y +
    // ny * z).
    static std::vector<std::uint8_t> Voxels(const CDornoDoc& d) {
        std::vector<std::uint8_t> v;
        for (int z = 0; z < d.m_nz; ++z)
            for (int y = 0; y < d.m_ny; ++y)
                v.insert(v.end(), d.m_pObject[z][y], d.m_pObject[z][y] + d.m_nx);
        return v;
    }
    static std::vector<std::uint8_t> FileVoxels(const std::string& path) {
        CDornoDoc d;
        WidHeader h;
        d.m_pObject = ReadWIDFile(h, path.c_str());
        d.m_nx = h.m_nx;
        d.m_ny = h.m_ny;
        d.m_nz = h.m_nz;
        return d.m_pObject ? Voxels(d) : std::vector<std::uint8_t>{};
    }
    PlaybackForm& panel() { return windows.Playback(); }
    testing_support::FakeUi ui;
    testing_support::TempDir dir;
    CDornoDoc doc;
    ModelessWindows windows;
    FakeWindowHost host;
};

TEST_F(RealFrames, PlaysTheSavedFramesAndGivesTheObjectBack) {
    const std::string wid = ReadFileBytes(dir.File("tiny.wid"));
    const int total = doc.m_nTotalSteps;
    doc.m_strDisplayKind = "MaterialProperties";
    HintView runView;
    windows.OpenWavePlayback(doc, &runView);
    ASSERT_TRUE(windows.PlaybackActive());
    EXPECT_EQ(doc.m_pRunView, &runView);
    EXPECT_EQ(doc.m_strDisplayKind, "");
    EXPECT_EQ(panel().LastStep(), total - 1);
    EXPECT_EQ(panel().m_strLastStep, std::to_string(total - 1));

    panel().OnStepForward();
    EXPECT_EQ(panel().Step(), 5);
    // A frame has one value more than there are cells along each axis, so 10 cells give 11. That
    // is how the tests tell a loaded frame from the model's object, which is 10 wide.
    EXPECT_EQ(doc.m_nx, doc.m_nI + 1);
    EXPECT_EQ(doc.m_ny, doc.m_nJ + 1);
    EXPECT_EQ(doc.m_nz, doc.m_nK + 1);
    EXPECT_EQ(Voxels(doc), FileVoxels(doc.PlaybackFrameName(5)));
    panel().OnLast();
    panel().OnTimer();
    // Integer division cuts down to a multiple of 5: a total of 23 would give 22 / 5 * 5 = 20.
    EXPECT_EQ(panel().Step(), (total - 1) / 5 * 5);

    // Neither Wave Playback again (which would check the frame as the
    // model's object) nor saving the model writes or reads the object file.
    const int cells = doc.m_nI;
    windows.OpenWavePlayback(doc, &runView);
    EXPECT_EQ(doc.m_nI, cells);
    EXPECT_TRUE(ui.messages.empty());
    // During playback the document's object array holds a frame; writing that to the object file
    // would destroy the model's object.
    ASSERT_EQ(doc.OnSaveDocument(dir.File("tiny.kvl")), 1);
    EXPECT_EQ(ReadFileBytes(dir.File("tiny.wid")), wid);

    panel().OnClose();
    EXPECT_FALSE(windows.PlaybackActive());
    EXPECT_EQ(host.destroyed, 1);
    EXPECT_EQ(doc.m_nx, 10);
    EXPECT_EQ(Voxels(doc), FileVoxels(dir.File("tiny.wid")));
    EXPECT_EQ(ReadFileBytes(dir.File("tiny.wid")), wid);
}

TEST_F(RealFrames, AModifiedObjectIsSavedFirstOrThereIsNoPlayback) {
    struct Case {
        const char* what;
        int answer;
        std::uint8_t edit; // the new gray of one voxel (0 steel, 255 vacuum)
        bool badPath;
        bool plays;
        const char* message; // the start of the second one, after the question
    };
    const std::string good = dir.File("tiny.wid");
    // The cases build on one another. No leaves the file alone and Yes writes 255 into it, so the
    // third case edits with 0: its value must differ from the file's for a failed save to show.
    for (const Case& c : {Case{"No", platform::AnswerNo, 255, false, false, nullptr},
                          Case{"Yes", platform::AnswerYes, 255, false, true, nullptr},
                          Case{"Yes, failed save", platform::AnswerYes, 0, true, false,
                               "Fail to save the object."}}) {
        doc.m_strObjectFileName = c.badPath ? dir.File("no/such/folder/tiny.wid") : good;
        // The array is indexed z, y, x, so this is x = 3, y = 2, z = 1, found in the flat copy at
        // 3 + 10 * (2 + 10 * 1) = 123.
        doc.m_pObject[1][2][3] = c.edit;
        doc.m_bObjectModified = 1;
        ui.messages.clear();
        ui.answers = {c.answer};
        windows.OpenWavePlayback(doc, nullptr);
        ASSERT_EQ(ui.messages.size(), c.message ? 2u : 1u) << c.what;
        EXPECT_NE(ui.messages[0].text.find("has not been saved"), std::string::npos);
        EXPECT_EQ(ui.messages[0].type, platform::MsgYesNo | platform::MsgIconQuestion);
        if (c.message) {
            EXPECT_EQ(ui.messages[1].text.rfind(c.message, 0), 0u) << ui.messages[1].text;
        }
        EXPECT_EQ(windows.PlaybackActive(), c.plays) << c.what;
        // The flag may fall only after a successful save; cleared after No or a failure, it would
        // let the edit be lost without a question.
        EXPECT_EQ(doc.m_bObjectModified, c.plays ? 0 : 1) << c.what;
        EXPECT_EQ(FileVoxels(good)[3 + 10 * (2 + 10 * 1)] == c.edit, c.plays) << c.what;
        panel().OnClose();
        doc.m_strObjectFileName = good;
    }
}

TEST_F(RealFrames, FocusRebindsOnlyToADocumentThatCanPlayBack) {
    struct Case {
        const char* what;
        void (*spoil)(CDornoDoc&);
        bool rebinds;
    };
    const Case cases[] = {
        {"ready", [](CDornoDoc&) {}, true},
        {"running", [](CDornoDoc& d) { d.m_bRunning = 1; }, false},
        {"no object", [](CDornoDoc& d) { d.FreeObject(); }, false},
        {"unsaved object", [](CDornoDoc& d) { d.m_strObjectFileName = "None"; }, false},
        {"modified object", [](CDornoDoc& d) { d.m_bObjectModified = 1; }, false},
        {"failing check", [](CDornoDoc& d) { d.m_fMinWaveLength = 0.0f; }, false},
    };
    for (const Case& c : cases) {
        CDornoDoc other;
        MakeRun(other, "other");
        // Changed after the run, so binding has to work out the step count again; the larger total
        // checked below shows that it did.
        other.m_fDuration *= 2; // a longer run: another last step
        c.spoil(other);
        windows.OpenWavePlayback(doc, nullptr);
        ASSERT_TRUE(windows.PlaybackActive()) << c.what;
        panel().m_strStep = "0";
        panel().OnStepForward();
        ASSERT_EQ(doc.m_nx, 11) << c.what;

        windows.OnViewFocus(other);
        // This holds even when the other document is refused; otherwise the first would keep a
        // frame as its object with no panel left to restore it.
        EXPECT_EQ(doc.m_nx, 10) << c.what << ": the first document has its object back";
        EXPECT_EQ(windows.PlaybackActive(), c.rebinds) << c.what;
        if (c.rebinds) {
            EXPECT_EQ(panel().Document(), &other);
            EXPECT_EQ(panel().LastStep(), other.m_nTotalSteps - 1);
            EXPECT_GT(other.m_nTotalSteps, doc.m_nTotalSteps);
            panel().m_strStep = "0";
            panel().OnStepForward();
            EXPECT_EQ(other.m_nx, 11) << "the new document's frames";
        }
        other.m_bRunning = 0;
        // The panel may be bound to other, which is destroyed at the end of this pass while
        // windows lives on, so it is closed here.
        panel().OnClose();
    }
}

TEST_F(RealFrames, AFailedReloadSaysWhyAndLeavesNoObject) {
    windows.OpenWavePlayback(doc, nullptr);
    panel().OnStepForward();
    ASSERT_EQ(doc.m_nx, 11);
    std::filesystem::remove(dir.File("tiny.wid"));
    panel().OnClose();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("Unable to reload the 3D object from file " +
                                       dir.File("tiny.wid") + ". The file cannot be opened."),
              std::string::npos)
        << ui.messages[0].text;
    // The frame must not stay behind as a substitute: with all three pointers null, it cannot be
    // shown or saved as the model's object.
    EXPECT_EQ(doc.m_pObject, nullptr);
    EXPECT_EQ(doc.m_pDisplayImage, nullptr);
    EXPECT_EQ(doc.m_pDib, nullptr);
}

TEST_F(RealFrames, ClosingTheDocumentClosesThePanelWithoutReloading) {
    windows.OpenWavePlayback(doc, nullptr);
    panel().OnStepForward();
    // A reload would now fail and raise a message, so the empty list below shows that none was
    // tried.
    std::filesystem::remove(dir.File("tiny.wid"));
    EXPECT_EQ(doc.OnCloseDocument(), 1);
    EXPECT_FALSE(windows.PlaybackActive());
    EXPECT_TRUE(ui.messages.empty()) << "nothing to reload for a closed document";
}

} // namespace
