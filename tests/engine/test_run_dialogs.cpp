// The run dialogs' logic: the Process Monitor's pause, next, run-to step and
// stop, driven through a real run by a scripted window, and the Model Data
// texts.
#include "engine/RunDialogs.h"
#include "model/DornoDoc.h"

#include "ScriptedMonitor.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

using run_dialogs::ProcessMonitor;
using run_dialogs::ProcessRunMonitor;

namespace {

// A window whose buttons are pressed by a script: actions at a pump of a
// given step, and one action per wait while paused.
class ScriptedWindow : public run_dialogs::ProcessMonitorHost {
public:
    using Action = std::function<void(ProcessMonitor&)>;

    void ShowState(const ProcessMonitor& m) override { lastLabel = m.PauseLabel(); }
    // Presses at most one scripted button for the step the monitor is at.
    void PumpMessages() override {
        auto it = atStep.find(monitor->CurrentStep());
        if (it == atStep.end()) return;
        // The action is copied and its entry erased before the call, because erasing destroys the
        // stored function. It also makes the press happen once, however often the same step is
        // pumped.
        Action a = it->second;
        atStep.erase(it);
        a(*monitor);
    }
    void WaitForMessage() override {
        pausedAt.push_back(monitor->CurrentStep());
        // Records the workers' exit flag at each hold, or -1 when no document is attached.
        workerExit.push_back(doc ? int(doc->m_bWorkerExit) : -1);
        // With no button left to press, the monitor would wait forever. The failure is recorded
        // and Stop is pressed so that the test can end.
        if (whilePaused.empty()) {
            ADD_FAILURE() << "paused with nothing left to press";
            stopAnswers.push_back(true);
            monitor->OnStop();
            return;
        }
        Action a = whilePaused.front();
        whilePaused.pop_front();
        a(*monitor);
    }
    bool AskYesNo(const std::string& text) override {
        questions.push_back(text);
        // An empty list of answers means Yes, so a script has to list an answer only where No
        // matters.
        bool yes = stopAnswers.empty() ? true : stopAnswers.front();
        if (!stopAnswers.empty()) stopAnswers.pop_front();
        return yes;
    }
    // The step comes in holding the value offered as a default and goes out holding the one
    // entered. Returning false stands for a cancelled dialog.
    bool AskRunToStep(int& step) override {
        offered.push_back(step);
        if (runTo.empty()) return false;
        step = runTo.front();
        runTo.pop_front();
        return true;
    }

    ProcessMonitor* monitor = nullptr;
    CDornoDoc* doc = nullptr;
    std::map<int, Action> atStep;
    std::deque<Action> whilePaused;
    std::deque<bool> stopAnswers;
    std::deque<int> runTo;
    std::vector<int> pausedAt;
    std::vector<int> workerExit;
    std::vector<int> offered;
    std::vector<std::string> questions;
    std::string lastLabel;
};

// The same handler serves both labels of the button: it pauses a running process, and during a
// hold it asks for the step to run to.
const auto kPause = [](ProcessMonitor& m) { m.OnPause(); };
const auto kNext = [](ProcessMonitor& m) { m.OnNext(); };
const auto kStop = [](ProcessMonitor& m) { m.OnStop(); };

class RunDialogs : public testing::Test {
protected:
    void SetUp() override {
        test_models::MakeTinyRun(doc, dir.File("tiny.kvl"), "");
        window.monitor = &runMonitor.Monitor();
        window.doc = &doc;
        platform::SetRunMonitor(&runMonitor);
    }
    // The registered monitor belongs to this fixture, so it is withdrawn before the fixture is
    // destroyed and the pointer goes stale.
    void TearDown() override { platform::SetRunMonitor(nullptr); }

    testing_support::FakeUi ui;
    testing_support::TempDir dir;
    ScriptedWindow window;
    // Keeps a reference to the window, which is therefore declared above it and destroyed after
    // it.
    ProcessRunMonitor runMonitor{window};
    CDornoDoc doc;
};

TEST_F(RunDialogs, PauseNextRunToAndStopThroughARun) {
    window.atStep[3] = kPause; // holds after step 4
    window.whilePaused = {
        kNext,  // at 4: one more step, holds at 5
        kPause, // at 5 ("&Run"): run to 2, below the current step: holds again
        kPause, // at 5: run to 10
        kStop,  // at 10: answered No, still held
        kStop,  // at 10: Yes; the run takes one more step, which does not hold
    };
    window.runTo = {2, 10};
    window.stopAnswers = {false, true};
    ui.answers = {}; // the restart question: Yes, then the chooser cancels
    ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
    EXPECT_EQ(window.pausedAt, (std::vector<int>{4, 5, 5, 10, 10}));
    EXPECT_EQ(window.workerExit, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(window.offered, (std::vector<int>{doc.m_nTotalSteps - 1, doc.m_nTotalSteps - 1}));
    EXPECT_EQ(window.questions, (std::vector<std::string>(2, "Do you want to stop the process?")));
    // The model's sweep writes the next level over the previous one: the
    // step after the stop keeps all three levels for the restart file.
    EXPECT_EQ(doc.m_nStep, 11);
    EXPECT_EQ(doc.m_bUserStop, 1);
    EXPECT_FALSE(runMonitor.Monitor().Exists());
}

TEST_F(RunDialogs, NoPauseAtTheLastStepOrWithARunToStepAtTheEnd) {
    // Next at the step before the last: the run-to step is the last step,
    // which never holds.
    window.atStep[2] = kPause;
    window.whilePaused = {[&](ProcessMonitor& m) { m.OnPause(); }};
    window.runTo = {1000};
    ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
    // Pause was pressed during step 2 and the hold came after step 3. With 1000 entered there, the
    // run went to its end without holding again.
    EXPECT_EQ(window.pausedAt, std::vector<int>{3});
    EXPECT_EQ(doc.m_nStep, doc.m_nTotalSteps);

    window.pausedAt.clear();
    const int last = doc.m_nTotalSteps - 1;
    // Next, pressed one step before the last, moves the run-to step onto the last one. A hold
    // there would find an empty script and fail the test.
    window.atStep[last - 1] = kNext;
    ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
    EXPECT_TRUE(window.pausedAt.empty());
    EXPECT_EQ(doc.m_nStep, doc.m_nTotalSteps);
    EXPECT_EQ(doc.m_bUserStop, 0);
}

TEST_F(RunDialogs, MonitorStateAndLabels) {
    ProcessMonitor& m = runMonitor.Monitor();
    // No run takes place here; the test makes the calls a run would make. The title of 200
    // characters is cut to 128, and 20 steps put the initial run-to step at 19, the last index.
    ASSERT_TRUE(m.Create(std::string(200, 't'), "Begin Process", 20));
    EXPECT_EQ(m.Title().size(), 128u);
    EXPECT_EQ(m.RunToStep(), 19);
    EXPECT_FALSE(m.HoldsWorkers(18));
    EXPECT_TRUE(m.HoldsWorkers(19));
    EXPECT_EQ(window.lastLabel, "&Pause");
    m.SetCurrentStep(6);
    // Next at step 6 sets the run-to step to 7, so the Update after step 7 goes into the wait and
    // meets the scripted action.
    m.OnNext();
    window.whilePaused = {[&](ProcessMonitor& mm) {
        EXPECT_EQ(window.lastLabel, "&Run");
        mm.OnCancel(); // Escape asks as Stop does
    }};
    m.SetCurrentStep(7);
    m.Update("Step = 7");
    EXPECT_EQ(m.Status(), "Step = 7");
    // The stop question found no queued answer and so got Yes. That both requests the stop and
    // ends the pause, but the window remains until Destroy.
    EXPECT_TRUE(m.StopRequested());
    EXPECT_FALSE(m.Paused());
    EXPECT_TRUE(m.Exists());
    m.Destroy();
    EXPECT_FALSE(m.Exists());
}

// Records what the Model Data window is shown.
class ModelDataWindow : public run_dialogs::ModelDataHost {
public:
    void ShowValues(const run_dialogs::ModelDataValues& v) override { shownFile = v.objectFile; }
    void ShowInfo(const std::string& text, const std::string& title) override {
        info = text + "|" + title;
    }
    std::string shownFile;
    std::string info;
};

TEST(ModelData, TextsOfACheckedModelAndAnUnchangeableObjectFile) {
    testing_support::FakeUi ui;
    CDornoDoc doc;
    test_models::MakeWorkedCase(doc);
    doc.m_strObjectFileName = "/data/block.wid";
    // The check has to come first, since the time step and the number of steps shown below are
    // results of it.
    ASSERT_EQ(doc.CheckModel(0), 1) << doc.m_strMessage;
    const run_dialogs::ModelDataValues v =
        run_dialogs::FillModelData(doc, "Memory: enough.\n", "There may be rigid body motion.");
    EXPECT_EQ(v.objectFile, "/data/block.wid");
    EXPECT_EQ(v.hx, "0.1000mm");
    EXPECT_EQ(v.hz, "0.1000mm");
    char dt[32];
    // The product is formed in float and widened afterwards, so the last digit rounds the same way
    // as in the expected text.
    std::snprintf(dt, sizeof dt, "%.4fus", double(doc.m_dt * 1e6f));
    EXPECT_EQ(v.dt, dt);
    // Ten cells of 0.1 mm make the 1.00mm given in brackets.
    EXPECT_EQ(v.xSize, "10 (1.00mm)");
    EXPECT_EQ(v.totalSteps, std::to_string(doc.m_nTotalSteps) + " (10.00us)");
    EXPECT_EQ(v.gridPerVoxel, "1.0000");
    EXPECT_EQ(v.summary, "Memory: enough.\nWarning: There may be rigid body motion.");
    // Without a rigid body text the summary is the memory text alone, with no "Warning:" added.
    EXPECT_EQ(run_dialogs::FillModelData(doc, "M", "").summary, "M");

    ModelDataWindow window;
    // An edit is undone by showing the stored values again, and a notice says which command
    // changes the file.
    run_dialogs::OnModelDataObjectFileEdited(v, window);
    EXPECT_EQ(window.shownFile, "/data/block.wid");
    EXPECT_EQ(window.info, "Please use 'Load Geometry' to change object file.|Info.");
}

} // namespace
