/*
 * Checks the batch side of the program: job list files, the console progress and stop signals,
 * wave.log, and single jobs from opening the model to the restart file. A job runs on a document
 * that writes its messages to the stream of an open BatchLog, while BatchUi answers the questions
 * and ConsoleMonitor shows progress and passes on a stop. The log is then read back from disk and
 * split into entries. The stop signal, the installed interface and the run monitor are shared by
 * the whole process, so the cases that set them clear them again, and the document lets go of the
 * log's stream before the log closes.
 */
#include "app/BatchRunner.h"
#include "app/ConsoleMonitor.h"

#include "model/DornoDoc.h"
#include "platform/ReplacingFile.h"
#include "platform/RunMonitor.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// ---- Job list files -----------------------------------------------------------

TEST(JobList, WrittenOnePathALineBetweenTheKeywords) {
    TempDir dir;
    const std::string path = dir.File("jobs.kvj");
    std::string message;
    ASSERT_EQ(app::SaveJobList(path, {"/m/a b.kvl", "/m/c.kvl"}, message), 1);
    EXPECT_EQ(ReadFileBytes(path),
              "<<KelvaneBatchJobList>>\n/m/a b.kvl\n/m/c.kvl\n<<EndKelvaneBatchJobList>>\n");

    // Loading appends to the jobs already there and keeps duplicates: /m/c.kvl is held once before
    // and read once more, so it appears twice.
    std::vector<std::string> jobs{"/m/c.kvl"};
    ASSERT_EQ(app::LoadJobList(path, jobs, message), 1);
    EXPECT_EQ(jobs, (std::vector<std::string>{"/m/c.kvl", "/m/a b.kvl", "/m/c.kvl"}));

    // The folder does not exist, so nothing can be written; the caller gets 0 and a message ready
    // to show.
    EXPECT_EQ(app::SaveJobList(dir.File("no/jobs.kvj"), jobs, message), 0);
    EXPECT_EQ(message, "Batch job list file '" + dir.File("no/jobs.kvj") + "' can't be saved.");
}

TEST(JobList, ReaderToleratesCaseBlankLinesCrlfAndAMissingEnd) {
    TempDir dir;
    const std::string path = dir.File("jobs.kvj");
    // One file with several oddities: a lower-case keyword, CRLF ends, blank lines, leading
    // blanks, backslashes, and a last path with neither a line end nor the end keyword after it.
    WriteFileBytes(path, "<<kelvanebatchjoblist>>\r\n\r\n   C:\\m\\a.kvl\r\n\n/m/b.kvl");
    std::vector<std::string> jobs;
    std::string message;
    ASSERT_EQ(app::LoadJobList(path, jobs, message), 1);
    EXPECT_EQ(jobs, (std::vector<std::string>{"C:/m/a.kvl", "/m/b.kvl"}));

    // The end keyword counts in any case, and what follows it is not read: /b.kvl must not appear.
    WriteFileBytes(path, "<<KelvaneBatchJobList>>\n/a.kvl\n<<ENDKELVANEBATCHJOBLIST>>\n/b.kvl\n");
    jobs.clear();
    ASSERT_EQ(app::LoadJobList(path, jobs, message), 1);
    EXPECT_EQ(jobs, std::vector<std::string>{"/a.kvl"});
}

TEST(JobList, RefusedFilesLeaveTheJobsAsTheyWere) {
    TempDir dir;
    std::vector<std::string> jobs{"/keep.kvl"};
    std::string message;
    EXPECT_EQ(app::LoadJobList(dir.File("none.kvj"), jobs, message), 0);
    EXPECT_EQ(message, "Can't open the batch file '" + dir.File("none.kvj") + "'.");
    // The file can be read but begins with another keyword. It has to be refused before a line is
    // added, since the caller's jobs are the ones being extended.
    WriteFileBytes(dir.File("w.kvj"), "<<KelvaneModel>>\n/a.kvl\n");
    EXPECT_EQ(app::LoadJobList(dir.File("w.kvj"), jobs, message), 0);
    EXPECT_EQ(message, "Wrong file.");
    EXPECT_EQ(jobs, std::vector<std::string>{"/keep.kvl"});
}

TEST(JobList, HoldsAtMost1024Jobs) {
    TempDir dir;
    std::string text = "<<KelvaneBatchJobList>>\n";
    for (int i = 0; i < 1030; ++i) text += "/m/" + std::to_string(i) + ".kvl\n";
    WriteFileBytes(dir.File("big.kvj"), text);
    // The limit covers the jobs already held: 10 are there, so 1014 of the 1030 fit, numbers 0 to
    // 1013. The rest are dropped and the load still succeeds.
    std::vector<std::string> jobs(10, "/held.kvl");
    std::string message;
    ASSERT_EQ(app::LoadJobList(dir.File("big.kvj"), jobs, message), 1);
    ASSERT_EQ(jobs.size(), 1024u);
    EXPECT_EQ(jobs.back(), "/m/1013.kvl");
}

// ---- Progress ---------------------------------------------------------------------

TEST(ConsoleMonitor, ProgressTextAndThrottledLines) {
    // Steps count from 0, so step 5 of 11 is 5 / 10 = 50%. With a single step the divisor would be
    // 0, and that step must show 100%.
    EXPECT_EQ(platform::FormatProgressText(5, 11, 0.10579f), "Step = 5, Time = 0.106 us, (50%)");
    EXPECT_EQ(platform::FormatProgressText(0, 1, 0.0f), "Step = 0, Time = 0.000 us, (100%)");

    TempDir dir;
    std::FILE* out = std::fopen(dir.File("err").c_str(), "w+");
    ASSERT_NE(out, nullptr);
    // The stop signal is kept for the whole process; one left over from another test would make
    // ShowProgress return false.
    app::ResetStopSignal();
    {
        // An interval of an hour cannot pass during the test, so only the first and the last step
        // are printed. The monitor lives in its own block so that it is gone before its stream is
        // closed.
        app::ConsoleMonitor monitor(out, false, 3600.0);
        for (int step = 0; step < 5; ++step)
            EXPECT_TRUE(monitor.ShowProgress(step, 5, step * 0.5f));
        monitor.End();
        EXPECT_EQ(monitor.StepsDone(), 5);
        // The simulated time is that of the last step, 4 * 0.5 = 2.000 us. Wall time and node rate
        // differ from run to run, so only their form is matched.
        EXPECT_TRUE(std::regex_match(monitor.Summary(1000),
                                     std::regex("5 steps, 2\\.000 us simulated, [0-9.]+ s wall "
                                                "time, .* node updates/s")))
            << monitor.Summary(1000);
    }
    std::fclose(out);
    // First and last step only: the interval is never reached in between.
    EXPECT_EQ(ReadFileBytes(dir.File("err")),
              "Step = 0, Time = 0.000 us, (0%)\nStep = 4, Time = 2.000 us, (100%)\n");
}

TEST(ConsoleMonitor, TerminalLineIsRewrittenInPlace) {
    TempDir dir;
    std::FILE* out = std::fopen(dir.File("err").c_str(), "w+");
    ASSERT_NE(out, nullptr);
    app::ResetStopSignal();
    {
        // With terminal output on and an interval of 0, both calls print. Each line starts with a
        // carriage return and has no line end, so the next one overwrites it; BreakLine adds the
        // line end once.
        app::ConsoleMonitor monitor(out, true, 0.0);
        monitor.ShowProgress(9, 11, 1.0f);
        monitor.ShowProgress(10, 11, 12.5f);
        monitor.BreakLine();
    }
    std::fclose(out);
    EXPECT_EQ(ReadFileBytes(dir.File("err")),
              "\rStep = 9, Time = 1.000 us, (90%)\rStep = 10, Time = 12.500 us, (100%)\n");
}

TEST(ConsoleMonitor, ASecondStopSignalRemovesTheFileBeingWrittenAndEndsTheProgram) {
    TempDir dir;
    const std::string path = dir.File("model.res");
    WriteFileBytes(path, "the earlier restart file");
    // The second signal ends the process that gets it, so the case plays out in a child and the
    // parent looks at what is left.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        app::InstallStopSignals();
        platform::ReplacingFile out;
        // Different exit codes tell a failed open (2) from a second signal that did not end the
        // program (3). _exit skips the exit handlers and stream buffers that the child inherited
        // from the test program.
        if (!out.Open(path)) _exit(2);
        std::fputs("half of a restart file", out.Stream());
        // Flushed, so that the half-written file really has content on disk when the signals
        // arrive.
        std::fflush(out.Stream());
        std::raise(SIGINT); // stops the run: the restart file is being saved
        std::raise(SIGINT); // the impatient second Ctrl-C
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must have died of SIGINT itself and not exited with a code, so that a calling
    // shell sees an interrupted program.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    // The half went into another file, so the earlier restart file is whole. The folder listing
    // then shows that the other file has been removed as well.
    EXPECT_EQ(ReadFileBytes(path), "the earlier restart file");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"model.res"});
}

TEST(ConsoleMonitor, AStopSignalStopsTheRun) {
    app::ResetStopSignal();
    std::FILE* out = std::tmpfile();
    app::ConsoleMonitor monitor(out, false, 1.0);
    EXPECT_FALSE(monitor.StopRequested());
    app::InstallStopSignals();
    std::raise(SIGINT);
    EXPECT_EQ(app::StopSignal(), SIGINT);
    EXPECT_TRUE(monitor.StopRequested());
    EXPECT_FALSE(monitor.ShowProgress(0, 10, 0.0f));
    // The default action and a cleared signal are put back, or the tests after this one would run
    // with the handler in place and a stop already pending.
    std::signal(SIGINT, SIG_DFL);
    app::ResetStopSignal();
    std::fclose(out);
}

// ---- wave.log and jobs ---------------------------------------------------------------

namespace {

// An entry: the ctime line, then "(title) text".
const std::regex kEntry("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} "
                        "[0-9]{4}\n\\(([^)\n]*)\\) ([^\n]*)\n");

// Gives the title and text of each entry in the order of the log. Text that does not fit the
// pattern is passed over, so an empty result means that no well-formed entry was found.
std::vector<std::pair<std::string, std::string>> Entries(const std::string& log) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::sregex_iterator it(log.begin(), log.end(), kEntry), end; it != end; ++it)
        out.emplace_back((*it)[1], (*it)[2]);
    return out;
}

// A model file whose voxel object is given by name (not loaded here).
void WriteModel(const std::string& path, const std::string& objectFile) {
    CDornoDoc doc;
    doc.OnNewDocument();
    doc.m_strObjectFileName = objectFile;
    doc.m_bObjectModified = 0;
    // A failing ASSERT here leaves only this helper; the calling test goes on and fails later for
    // want of the file.
    ASSERT_EQ(doc.OnSaveDocument(path), 1);
}

} // namespace

TEST(BatchLog, AppendsEntriesAndEchoesThem) {
    TempDir dir;
    const std::string path = app::WaveLogPath(dir.path().string());
    EXPECT_EQ(path, dir.File("wave.log"));
    WriteFileBytes(path, "old\n");
    std::FILE* echo = std::tmpfile();
    int breaks = 0;
    {
        app::BatchLog log;
        ASSERT_TRUE(log.Open(path, echo, [&] { ++breaks; }));
        CDornoDoc doc;
        doc.SetTitle("m.kvl");
        doc.m_pBatchLog = log.Stream();
        // No person answers in a batch: a Yes/No message goes to the log and is answered Yes.
        EXPECT_EQ(doc.ReportMessage("Is it?", platform::MsgYesNo), platform::AnswerYes);
        // Flushed at once: a log read during the batch holds the entry.
        const auto entries = Entries(ReadFileBytes(path));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0], std::make_pair(std::string("m.kvl"), std::string("Is it?")));
        EXPECT_TRUE(log.Close());
    }
    // The line from before must still be at the start, which shows that opening the log appends
    // and does not truncate.
    EXPECT_EQ(ReadFileBytes(path).rfind("old\n", 0), 0u);
    EXPECT_GE(breaks, 1);
    std::rewind(echo);
    char line[128] = {};
    // The echo has the same two lines for an entry as the log: the first read takes the time, the
    // second the title and text.
    ASSERT_NE(std::fgets(line, sizeof line, echo), nullptr);
    ASSERT_NE(std::fgets(line, sizeof line, echo), nullptr);
    EXPECT_STREQ(line, "(m.kvl) Is it?\n");
    std::fclose(echo);

    app::BatchLog missing;
    EXPECT_FALSE(missing.Open(dir.File("no/wave.log")));
}

TEST(BatchJob, ModelsThatCannotRunAreLoggedWithTheirStatus) {
    TempDir dir;
    WriteFileBytes(dir.File("garbage.kvl"), "not a model\n");
    WriteModel(dir.File("unsaved.kvl"), "None");
    // Both models open, but one has None for its object and the other names a file that is not
    // there; the two must end with the same message.
    WriteModel(dir.File("lost.kvl"), dir.File("lost.wid"));
    struct Case {
        std::string model;
        int status;
        std::string lastText; // start of the last entry's text
    };
    const Case cases[] = {
        {dir.File("nothere.kvl"), app::BatchModelFailed,
         "Unable to open file " + dir.File("nothere.kvl")},
        {dir.File("garbage.kvl"), app::BatchModelFailed,
         "File '" + dir.File("garbage.kvl") + "' is not a Kelvane model."},
        {dir.File("unsaved.kvl"), app::BatchModelFailed,
         "The model has no voxel object; the job is skipped."},
        {dir.File("lost.kvl"), app::BatchModelFailed,
         "The model has no voxel object; the job is skipped."},
    };
    for (const Case& c : cases) {
        const std::string logPath = dir.File("wave.log");
        // The log is removed for each model, so the entries read below belong to that model alone.
        std::remove(logPath.c_str());
        app::BatchLog log;
        ASSERT_TRUE(log.Open(logPath));
        CDornoDoc doc;
        doc.OnNewDocument();
        doc.m_pBatchLog = log.Stream();
        const app::JobResult r = app::RunBatchJob(doc, c.model);
        doc.m_pBatchLog = nullptr;
        log.Close();
        EXPECT_EQ(r.status, c.status) << c.model;
        const auto entries = Entries(ReadFileBytes(logPath));
        ASSERT_FALSE(entries.empty()) << c.model;
        const std::string title = c.model.substr(c.model.find_last_of('/') + 1);
        EXPECT_EQ(entries.back().first, title);
        // Only the last entry is compared, and only its beginning: other messages may come before
        // it, and a reason may follow.
        EXPECT_EQ(entries.back().second.rfind(c.lastText, 0), 0u) << entries.back().second;
    }
}

TEST(BatchJob, RestartFileGoesNextToTheModel) {
    EXPECT_EQ(app::RestartPathOf("/m/plate.kvl"), "/m/plate.res");
    // The dot in the folder name must not be taken for an extension; with none on the file itself,
    // .res is simply added.
    EXPECT_EQ(app::RestartPathOf("/m.d/plate"), "/m.d/plate.res");

    TempDir dir;
    app::BatchLog log;
    ASSERT_TRUE(log.Open(dir.File("wave.log")));
    CDornoDoc doc;
    // The model need not exist on disk, as the chooser only derives the restart name from the
    // document's path.
    doc.SetPathName("/m/plate.kvl");
    doc.m_pBatchLog = log.Stream();
    app::BatchUi ui(std::tmpfile());
    ui.SetDocument(&doc);
    platform::FileDialogRequest restart;
    restart.save = true;
    restart.defaultExt = "res";
    std::vector<std::string> chosen;
    // Saving with the extension res is answered with the path beside the model. Another extension
    // is refused, and so is loading, so a batch writes no file that it was not set up for.
    ASSERT_TRUE(ui.ChooseFile(restart, chosen));
    EXPECT_EQ(chosen, std::vector<std::string>{"/m/plate.res"});
    platform::FileDialogRequest other;
    other.save = true;
    other.defaultExt = "wid";
    EXPECT_FALSE(ui.ChooseFile(other, chosen));
    restart.save = false; // loading a restart file is never answered
    EXPECT_FALSE(ui.ChooseFile(restart, chosen));
    doc.m_pBatchLog = nullptr;
    log.Close();
    // The run says where the file went once it is written, not the chooser.
    EXPECT_TRUE(Entries(ReadFileBytes(dir.File("wave.log"))).empty());
}

TEST(BatchJob, AStoppedJobLogsItsRestartFileOnlyOnceWritten) {
    struct Case {
        const char* what;
        bool blocked; // a folder stands where the restart file would go
    };
    for (const Case c : {Case{"written", false}, Case{"cannot be written", true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string model = dir.File("tiny.kvl");
        {
            CDornoDoc maker;
            // The object is saved first and the model after it, so the model file can name the
            // object that the job will load.
            test_models::MakeTinyRun(maker, model, dir.File("tiny_rec.txt"));
            maker.m_bObjectModified = 1;
            ASSERT_EQ(maker.SaveObjectAs(dir.File("tiny.wid")), 1);
            ASSERT_EQ(maker.OnSaveDocument(model), 1);
        }
        // A folder under that name blocks the restart file for every user; taking away write
        // permission would not stop a test run as root.
        if (c.blocked) std::filesystem::create_directory(dir.File("tiny.res"));

        app::BatchUi ui(std::tmpfile());
        platform::SetUi(&ui);
        app::ConsoleMonitor monitor(std::tmpfile(), false, 1.0);
        platform::SetRunMonitor(&monitor);
        app::BatchLog log;
        ASSERT_TRUE(log.Open(dir.File("wave.log")));
        CDornoDoc doc;
        doc.OnNewDocument();
        doc.m_pBatchLog = log.Stream();
        ui.SetDocument(&doc);
        // The request is made before the job starts, so the run finds it at its first check. No
        // signal is raised, so no handler has to be installed.
        app::RequestStop(SIGINT); // as if Ctrl-C came during the first step
        const app::JobResult r = app::RunBatchJob(doc, model, &monitor);
        app::ResetStopSignal();
        doc.m_pBatchLog = nullptr;
        log.Close();
        // The monitor and the interface are locals of this loop, so the process-wide pointers to
        // them are cleared before they go out of scope.
        platform::SetRunMonitor(nullptr);
        platform::SetUi(nullptr);

        // The status is the same in both cases: a restart file that could not be written shows in
        // the log, not in the job's result.
        EXPECT_EQ(r.status, app::BatchStopped);
        std::vector<std::string> texts;
        for (const auto& e : Entries(ReadFileBytes(dir.File("wave.log"))))
            texts.push_back(e.second);
        const std::string written =
            "The restart file is written to '" + dir.File("tiny.res") + "'.";
        const bool logged = std::find(texts.begin(), texts.end(), written) != texts.end();
        // The line about the written file must be missing when the write failed, or a reader of
        // the log would look for a file that is not there.
        EXPECT_EQ(logged, !c.blocked);
        if (c.blocked) {
            EXPECT_NE(std::find(texts.begin(), texts.end(),
                                "Unable to open file " + dir.File("tiny.res") + "."),
                      texts.end());
        } else {
            // The opening keyword shows that the file has restart data in it and was not merely
            // created.
            EXPECT_EQ(ReadFileBytes(dir.File("tiny.res")).rfind("<<KelvaneRestart>>\n", 0), 0u);
        }
    }
}
