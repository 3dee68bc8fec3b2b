// The run loop over whole tiny runs: a run to its end, the busy flag, the
// refusals before the first step, failures that end a run (each counted as
// a failure), a run of one step and the batch entry.
#include "model/DornoDoc.h"

#include "ScriptedMonitor.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using run_loop_tests::ScriptedMonitor;
using test_models::MakeTinyRun;
using testing_support::ReadFileBytes;

namespace {

// A user interface that records the document's busy flag at every pump.
class PumpWatchUi : public testing_support::FakeUi {
public:
    void PumpMessages() override {
        FakeUi::PumpMessages();
        // Each pump adds to exactly one of the counters, so an idle count of zero proves that the
        // flag was set at every pump while a document was attached.
        if (doc) (doc->m_bRunning ? busyPumps : idlePumps) += 1;
    }
    CDornoDoc* doc = nullptr;
    int busyPumps = 0;
    int idlePumps = 0;
};

// A view that keeps the hints it is told of, and whether the document still
// ran when it heard the last one.
class HintView : public platform::View {
public:
    char GetViewKind() const override { return 'r'; }
    void OnUpdate(platform::View*, char hint) override {
        hints.push_back(hint);
        if (doc) runningAtLastHint = doc->m_bRunning;
    }
    const CDornoDoc* doc = nullptr;
    std::string hints;
    int runningAtLastHint = -1;
};

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool HasMessage(const testing_support::FakeUi& ui, const std::string& start) {
    // Searching backwards from position 0 can match only at the start of a text, so this tests for
    // a prefix without scanning the whole message. An empty start would match any message.
    for (const auto& m : ui.messages)
        if (m.text.rfind(start, 0) == 0) return true;
    return false;
}

class RunLoop : public testing::Test {
protected:
    void SetUp() override {
        MakeTinyRun(doc, dir.File("tiny.kvl"), dir.File("rec.txt"));
        ui.doc = &doc;
    }
    PumpWatchUi ui;
    testing_support::TempDir dir;
    ScriptedMonitor monitor;
    CDornoDoc doc;
};

TEST_F(RunLoop, RunsToItsEndBusyFromEntryToCleanUp) {
    doc.m_nThreadTotal = 12;
    int runningAtBegin = -1;
    monitor.onBegin = [&] { runningAtBegin = doc.m_bRunning; };
    HintView plot;
    plot.doc = &doc;
    doc.AddView(&plot);
    doc.m_nDispFreq = 0; // no refresh during the run
    ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
    doc.RemoveView(&plot);
    // Without display refreshes the last repaint comes after the clean-up,
    // so the views show the run's end rather than its first step.
    ASSERT_FALSE(plot.hints.empty());
    EXPECT_EQ(plot.hints.back(), 'a');
    EXPECT_EQ(plot.runningAtLastHint, 0);

    const int total = doc.m_nTotalSteps;
    ASSERT_GT(total, 5);
    EXPECT_EQ(doc.m_nStep, total);
    EXPECT_EQ(doc.m_bUserStop, 0);
    EXPECT_EQ(monitor.begun,
              std::vector<std::string>{"Running:|Begin Process|" + std::to_string(total)});
    EXPECT_EQ(monitor.ended, 1);
    ASSERT_EQ(static_cast<int>(monitor.steps.size()), total);
    EXPECT_EQ(monitor.steps.front(), 0);
    EXPECT_EQ(monitor.steps.back(), total - 1);
    EXPECT_NE(monitor.texts.back().find("(100%)"), std::string::npos);
    EXPECT_EQ(Lines(ReadFileBytes(dir.File("rec.txt"))), total);
    // The thread cap was said and applied.
    EXPECT_TRUE(HasMessage(ui, "The maximum thread number is 8. The total thread number is "
                               "reset to 8."));
    EXPECT_EQ(doc.m_nThreadTotal, 8);

    // Busy during every pump of preparation and stepping; idle afterwards
    // with nothing of the run left.
    EXPECT_EQ(runningAtBegin, 1);
    EXPECT_GT(ui.busyPumps, 0);
    EXPECT_EQ(ui.idlePumps, 0);
    EXPECT_EQ(doc.m_bRunning, 0);
    EXPECT_EQ(doc.m_U, nullptr);
    EXPECT_EQ(doc.m_pNodeFlags, nullptr);
    EXPECT_EQ(doc.m_ReceiverFiles.count, 0);
    EXPECT_TRUE(doc.m_strMessage.empty());
    // The receiver plot keeps the run's curves.
    EXPECT_EQ(doc.m_PlotReceiver.m_nCount, 4);
    EXPECT_EQ(doc.m_PlotReceiver.m_pPointCount[0], total + 1);
}

TEST_F(RunLoop, RefusalsBeforeTheFirstStepReturnZeroAndLeaveTheDocumentIdle) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::string text; // start of m_strMessage after the run, or of a shown message
        bool shown;
    };
    // A case with an empty text accepts any message that is not empty, which avoids tying the test
    // to the wording of the preparation's own checks.
    const Case cases[] = {
        {"never saved", [&] { doc.SetPathName(""); },
         "The model has not been saved. Please use 'File->Save' or 'File->Save' As to save "
         "the model then run it.",
         true},
        {"preparation fails", [&] { doc.m_nPointPerCycle = 0; }, "", false},
        {"monitor cannot be shown", [&] { monitor.canBegin = false; },
         "Unable to create the process monitor.", false},
        {"receiver file cannot be made",
         [&] { doc.m_Receivers[0].m_strOutputFile = dir.File("no/such/folder/r.txt"); },
         "Unable to Open file \"" + dir.File("no/such/folder/r.txt") + "\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTinyRun(doc, dir.File("tiny.kvl"), dir.File("rec.txt"));
        monitor.canBegin = true;
        monitor.steps.clear();
        ui.messages.clear();
        c.setUp();
        EXPECT_EQ(doc.Run(0), 0);
        EXPECT_TRUE(monitor.steps.empty());
        EXPECT_EQ(doc.m_bRunning, 0);
        // Some refusals come after preparation has set up the arrays, so the early exits have to
        // clean up like a finished run.
        EXPECT_EQ(doc.m_U, nullptr);
        if (c.shown)
            EXPECT_TRUE(HasMessage(ui, c.text));
        else if (!c.text.empty())
            EXPECT_EQ(doc.m_strMessage, c.text);
        else
            EXPECT_FALSE(doc.m_strMessage.empty());
    }
}

TEST_F(RunLoop, AFailedStepEndsTheRunAsAFailureAfterShowingItsTextOnce) {
    // A source turned into an unusable pulse-echo source after step 3 makes
    // step 4 fail.
    monitor.onStep = [&](int step) {
        // The source is damaged only once step 3 is reached, so it passes the checks made before
        // the run and fails in the step that follows.
        if (step != 3) return;
        doc.m_Sources[0].m_nPulseEcho = 1;
        doc.m_Sources[0].m_nNormalAxis = 9;
    };
    EXPECT_EQ(doc.Run(0), 0);
    EXPECT_EQ(doc.m_nStep, 4);
    EXPECT_LT(doc.m_nStep, doc.m_nTotalSteps);
    EXPECT_EQ(doc.m_bRunning, 0);
    int shown = 0;
    // Each comparison adds 0 or 1. A total of one proves that the text was not shown a second
    // time, and the message is emptied afterwards so that no caller repeats it.
    for (const auto& m : ui.messages) shown += m.text.find("source") != std::string::npos;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(doc.m_strMessage.empty());
}

TEST_F(RunLoop, LostReceiverOutputEndsTheRunAsAFailure) {
    // This Linux device can be opened but refuses writes as if the disk were full. The failure
    // therefore arises while output is being written or flushed, not when the file is made.
    doc.m_Receivers[0].m_strOutputFile = "/dev/full";
    EXPECT_EQ(doc.Run(0), 0);
    EXPECT_TRUE(HasMessage(ui, "Unable to write the output file \"/dev/full\""));
    EXPECT_EQ(doc.m_bRunning, 0);
}

TEST_F(RunLoop, ARunOfOneStepCompletesAtOneHundredPercent) {
    // The time step is known only after the model check. Setting the Duration to exactly that
    // value gives a run of one step.
    ASSERT_EQ(doc.CheckModel(0), 1) << doc.m_strMessage;
    doc.m_fDuration = doc.m_dt;
    ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
    EXPECT_EQ(doc.m_nTotalSteps, 1);
    EXPECT_EQ(monitor.steps, std::vector<int>{0});
    // The only step has index 0 and still counts as the whole run. A percentage taken relative to
    // the last index would divide by zero here.
    EXPECT_EQ(doc.m_strProgressText, "Step = 0, Time = 0.000 us, (100%)");
    EXPECT_EQ(Lines(ReadFileBytes(dir.File("rec.txt"))), 1);
}

TEST_F(RunLoop, AModelWithoutReceiversOrSourcesRunsWithoutPlotOrFiles) {
    // The plot's curves are dropped as well, so that the count of zero below cannot be confused
    // with curves left from the setup.
    doc.m_Receivers.Free();
    doc.m_Sources.Free();
    doc.m_PlotReceiver.FreeCurves();
    ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
    EXPECT_EQ(doc.m_nStep, doc.m_nTotalSteps);
    EXPECT_EQ(doc.m_PlotReceiver.m_nCount, 0);
    EXPECT_EQ(ui.viewsOpened, 0);
}

TEST_F(RunLoop, BatchRunsOnlyASavedObjectAndLogsAFailure) {
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    doc.m_pBatchLog = log;
    // The name "None" stands for a model without an object, and the batch entry returns 0 before a
    // monitor is begun.
    doc.m_strObjectFileName = "None";
    EXPECT_EQ(doc.RunFromBatch(), 0);
    EXPECT_TRUE(monitor.begun.empty());

    doc.m_strObjectFileName = "tiny.wid";
    doc.m_Receivers[0].m_strOutputFile = dir.File("no/such/folder/r.txt");
    EXPECT_EQ(doc.RunFromBatch(), 0);
    // The text has moved to the log, so it is cleared from the document and does not carry over
    // into the next run.
    EXPECT_TRUE(doc.m_strMessage.empty());
    // A C stream needs a flush and a repositioning between writing and reading. Without the rewind
    // the read would begin at the end of the log.
    std::fflush(log);
    std::rewind(log);
    std::string text(4096, '\0');
    // The buffer is cut down to the number of bytes read, so the search and any failure output do
    // not include the unused rest.
    text.resize(std::fread(text.data(), 1, text.size(), log));
    // The log names the model by its file name without the folder.
    EXPECT_NE(text.find("(tiny.kvl) Unable to Open file"), std::string::npos) << text;

    doc.m_Receivers[0].m_strOutputFile = dir.File("rec.txt");
    EXPECT_EQ(doc.RunFromBatch(), 1);
    EXPECT_EQ(doc.m_nStep, doc.m_nTotalSteps);
    // The document lives until the fixture is destroyed, so it must let go of the log before the
    // stream is closed.
    doc.m_pBatchLog = nullptr;
    std::fclose(log);
}

} // namespace
