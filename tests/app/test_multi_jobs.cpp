/*
 * Drives the batch job form and then whole batch runs, with fakes in place of the dialogs and the
 * user. The form tests queue file names and answers in the fake UI, call the button handlers
 * directly and compare the job list, the ten visible rows and the status text. The run test
 * scripts the same form through a launcher, while a monitor stops chosen runs, and then reads the
 * log the run wrote. Queued names and answers are used up in order, so they must be set before the
 * handler that asks for them.
 */
#include "app/BatchRunner.h"
#include "app/MultiJobsForm.h"
#include "app/RunMultiJobs.h"

#include "model/DornoDoc.h"
#include "platform/RunMonitor.h"
#include "support/FakeLauncher.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"
#include "support/ViewingUi.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace app;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::Step;
using testing_support::TempDir;
using testing_support::ViewingUi;
using testing_support::WriteFileBytes;

namespace {

// Gives count paths numbered from first, so that a path tells its job index: with first 0,
// "/m/12.kvl" was job 12 before anything was deleted.
std::vector<std::string> Paths(int first, int count) {
    std::vector<std::string> out;
    for (int i = first; i < first + count; ++i) out.push_back("/m/" + std::to_string(i) + ".kvl");
    return out;
}

// A list file of the given paths.
std::string ListFile(const TempDir& dir, const std::string& name,
                     const std::vector<std::string>& paths) {
    // The format is a header line, one path per line and an end line, the same bytes that OnSave
    // is expected to write.
    std::string text = "<<KelvaneBatchJobList>>\n";
    for (const std::string& p : paths) text += p + "\n";
    WriteFileBytes(dir.File(name), text + "<<EndKelvaneBatchJobList>>\n");
    return dir.File(name);
}

// A form holding the paths, loaded from a list file.
void LoadInto(MultiJobsForm& form, FakeUi& ui, const std::string& list) {
    // The next file dialog takes the queued name. OnLoad appends to the jobs the form already
    // holds, so a second call adds to the first list.
    ui.chosenFiles.push_back(list);
    form.OnLoad();
}

// The status has the list file's path on its first line and the job range on its second. The first
// line is empty while the jobs belong to no list file.
std::string Status(const std::string& list, const char* jobs) {
    return list + "\n" + jobs;
}

} // namespace

// Walks the pages of 25 jobs, ten to a page, in both directions and past both ends, then empties
// the list.
TEST(MultiJobs, StatusAndPages) {
    TempDir dir;
    FakeUi ui;
    MultiJobsForm form("/models");
    form.OnInit();
    EXPECT_EQ(form.m_strStatus, ""); // empty until the rows are first shown
    EXPECT_EQ(form.HelpId(), 0x10000u + 32818);
    // Rows that show no job take no typing (it could reach no job).
    auto rowsInUse = [&form] {
        // Counts the rows whose path can be edited, and checks on the way that a row's mark is
        // enabled exactly when its path is.
        int n = 0;
        for (int row = 0; row < kJobRows; ++row) {
            const bool path = form.IsEnabled(JobPathControl(row));
            EXPECT_EQ(form.IsEnabled(JobMarkControl(row)), path) << row;
            n += path ? 1 : 0;
            if (path) {
                // Fails on a gap: if row 2 were disabled and row 3 enabled, n would be 3 at row 3
                // where 4 is expected.
                EXPECT_EQ(n, row + 1) << "rows in use come first";
            }
        }
        return n;
    };
    EXPECT_EQ(rowsInUse(), 0);

    const std::string list = ListFile(dir, "a.kvj", Paths(0, 25));
    LoadInto(form, ui, list);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, "Load a batch job list file");
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "kvj");
    EXPECT_EQ(ui.fileRequests[0].filter, "Kelvane Batch Files (*.kvj)|*.kvj|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileRequests[0].initialFolder, "/models");
    EXPECT_EQ(form.ListPath(), list);

    // One press and the page it must lead to. The null button of the first entry checks the page
    // right after loading. The repeated entries show that Down on the last page and Up on the
    // first change nothing. The page of jobs 21 to 25 fills five rows, so its last row is empty.
    struct Move {
        void (MultiJobsForm::*button)();
        const char* status;
        const char* firstRow;
        const char* lastRow;
        int rowsInUse;
    } moves[] = {
        {nullptr, "Job No.: 1-10, total: 25", "/m/0.kvl", "/m/9.kvl", 10},
        {&MultiJobsForm::OnDown, "Job No.: 11-20, total: 25", "/m/10.kvl", "/m/19.kvl", 10},
        {&MultiJobsForm::OnDown, "Job No.: 21-25, total: 25", "/m/20.kvl", "", 5},
        {&MultiJobsForm::OnDown, "Job No.: 21-25, total: 25", "/m/20.kvl", "", 5},
        {&MultiJobsForm::OnUp, "Job No.: 11-20, total: 25", "/m/10.kvl", "/m/19.kvl", 10},
        {&MultiJobsForm::OnUp, "Job No.: 1-10, total: 25", "/m/0.kvl", "/m/9.kvl", 10},
        {&MultiJobsForm::OnUp, "Job No.: 1-10, total: 25", "/m/0.kvl", "/m/9.kvl", 10},
    };
    for (const Move& m : moves) {
        // The parentheses around form.*m.button are required, because a call binds tighter than
        // the .* operator.
        if (m.button) (form.*m.button)();
        EXPECT_EQ(form.m_strStatus, Status(list, m.status));
        EXPECT_EQ(form.m_strRowPath[0], m.firstRow) << m.status;
        EXPECT_EQ(form.m_strRowPath[kJobRows - 1], m.lastRow) << m.status;
        EXPECT_EQ(rowsInUse(), m.rowsInUse) << m.status;
    }

    // No answer is queued, and the fake UI then answers Yes. Deleting the jobs does not forget the
    // list file: its path stays in the status.
    form.OnDeleteAll();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "Do you want to delete all jobs in the session?");
    EXPECT_EQ(ui.messages.back().helpId, 0x10000u + 32818);
    EXPECT_TRUE(form.Jobs().empty());
    EXPECT_EQ(form.m_strStatus, Status(list, "There is no file in the list."));
    EXPECT_EQ(form.m_strRowPath[0], "");
    EXPECT_EQ(rowsInUse(), 0);
}

// What is typed into a row reaches the job list only when a button handler runs, so each handler
// has to store the visible rows before it does its own work. The test edits a row before Down, Run
// and Save As in turn.
TEST(MultiJobs, EveryButtonTakesTheRowsAsShown) {
    TempDir dir;
    FakeUi ui;
    MultiJobsForm form("/models");
    LoadInto(form, ui, ListFile(dir, "a.kvj", Paths(0, 25)));

    form.m_strRowPath[5] = "/edited/6.kvl";
    form.OnDown();
    EXPECT_EQ(form.Jobs()[5], "/edited/6.kvl");

    // Page two starts at index 10, so row 5 is job index 15 and row 0 is index 10. An edit stored
    // without the page's offset would land in the first page instead.
    form.m_strRowPath[5] = "/edited/16.kvl";
    form.m_bRowMark[0] = 1;
    EXPECT_FALSE(form.OnOk().refused); // Run
    EXPECT_EQ(form.Jobs()[15], "/edited/16.kvl");
    EXPECT_EQ(form.Marks()[10], 1);

    form.m_strRowPath[1] = "/edited/12.kvl";
    ui.chosenFiles = {dir.File("b.kvj")};
    form.OnSaveAs();
    EXPECT_EQ(form.ListPath(), dir.File("b.kvj"));
    // The line breaks around the paths make sure that whole lines are matched. The second path was
    // edited on page one, which is not visible while saving, so the file must come from the job
    // list and not from the rows.
    const std::string saved = ReadFileBytes(dir.File("b.kvj"));
    EXPECT_NE(saved.find("\n/edited/12.kvl\n"), std::string::npos);
    EXPECT_NE(saved.find("\n/edited/6.kvl\n"), std::string::npos);
    EXPECT_EQ(form.m_strStatus, Status(dir.File("b.kvj"), "Job No.: 11-20, total: 25"));
}

TEST(MultiJobs, DelSelectedKeepsTheOrderAndAVisiblePage) {
    TempDir dir;
    FakeUi ui;
    MultiJobsForm form("/models");
    const std::string list = ListFile(dir, "a.kvj", Paths(0, 25));
    LoadInto(form, ui, list);
    // Marks belong to jobs, not to rows: these two must survive the page changes below, while the
    // same rows are marked again for other jobs.
    form.m_bRowMark[0] = form.m_bRowMark[2] = 1;
    form.OnDown();
    form.OnDown();
    for (int row = 0; row < 5; ++row) form.m_bRowMark[row] = 1;

    // This answer is used up by the first question; the second press finds none queued and gets
    // Yes.
    ui.answers = {platform::AnswerNo};
    form.OnDelSelected();
    EXPECT_EQ(ui.messages.back().text, "Do you want to delete all marked jobs in the session?");
    EXPECT_EQ(ui.messages.back().type, unsigned(platform::MsgYesNo | platform::MsgIconQuestion));
    EXPECT_EQ(ui.messages.back().helpId, 0x10000u + 32818);
    EXPECT_EQ(form.Jobs().size(), 25u);

    form.OnDelSelected(); // Yes
    // Seven jobs go: 0 and 2 from the first page and 20 to 24 from the last, which leaves 18.
    // Index 2 is erased before index 0, since erasing the first element would shift the others
    // down by one.
    std::vector<std::string> kept = Paths(0, 20);
    kept.erase(kept.begin() + 2);
    kept.erase(kept.begin());
    EXPECT_EQ(form.Jobs(), kept);
    EXPECT_EQ(form.Marks(), std::vector<int>(18, 0));
    // The page of jobs 21-25 no longer exists: the last page is shown.
    EXPECT_EQ(form.FirstVisible(), 10);
    EXPECT_EQ(form.m_strStatus, Status(list, "Job No.: 11-18, total: 18"));
    // Jobs 0 and 2 are gone, so index 10 now holds the path numbered 12.
    EXPECT_EQ(form.m_strRowPath[0], "/m/12.kvl");
    EXPECT_EQ(form.m_bRowMark[0], 0);
}

TEST(MultiJobs, AddFilesAndLoadStopAt1024Jobs) {
    TempDir dir;
    FakeUi ui;
    MultiJobsForm form("/models");

    // 1030 lines after 10 jobs: 1014 are appended, duplicates included.
    LoadInto(form, ui, ListFile(dir, "ten.kvj", Paths(0, 10)));
    LoadInto(form, ui, ListFile(dir, "big.kvj", Paths(0, 1030)));
    ASSERT_EQ(form.Jobs().size(), 1024u);
    EXPECT_EQ(form.Jobs()[10], "/m/0.kvl");
    EXPECT_EQ(form.Jobs()[1023], "/m/1013.kvl");
    EXPECT_EQ(form.ListPath(), dir.File("big.kvj"));

    // Adding: an exact duplicate is skipped, a name in another case is
    // another file; at 1024 the message ends the adding.
    ui.answers.clear();
    // The list is already full, yet this path brings no message, so the test for a duplicate has
    // to come before the test for the limit.
    ui.chosenFiles = {"/m/5.kvl"};
    form.OnAddFiles();
    // This reference is used only before the next OnAddFiles records another request.
    const platform::FileDialogRequest& add = ui.fileRequests.back();
    EXPECT_TRUE(add.multiSelect);
    EXPECT_TRUE(add.mustExist);
    EXPECT_EQ(add.defaultExt, "kvl");
    EXPECT_EQ(add.filter, "Kelvane Files (*.kvl)|*.kvl|All Files (*.*)|*.*||");
    EXPECT_EQ(add.title, "Add jobs for this session");
    EXPECT_EQ(add.initialFolder, "/models");
    // Nothing has been shown since the start of the test, so this also covers the load above:
    // cutting a list at 1024 jobs gives no message.
    EXPECT_TRUE(ui.messages.empty());
    ui.chosenFiles = {"/M/5.KVL"};
    form.OnAddFiles();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Selected jobs reached the maximum (1024), no more job can be added.");
    EXPECT_EQ(form.Jobs().size(), 1024u);

    MultiJobsForm small("/models");
    // Each press opens one dialog and takes one name, so three presses leave two jobs. They came
    // from no list file, hence the empty first line of the status.
    ui.chosenFiles = {"/m/a.kvl", "/m/a.kvl", "/M/A.kvl"};
    for (int i = 0; i < 3; ++i) small.OnAddFiles();
    EXPECT_EQ(small.Jobs(), (std::vector<std::string>{"/m/a.kvl", "/M/A.kvl"}));
    EXPECT_EQ(small.m_strStatus, Status("", "Job No.: 1-2, total: 2"));
}

TEST(MultiJobs, ListFilesThatFail) {
    TempDir dir;
    FakeUi ui;
    MultiJobsForm form("/models");
    const std::string list = ListFile(dir, "a.kvj", Paths(0, 3));
    LoadInto(form, ui, list);
    // The file exists and can be read, but its first line is not the job list header.
    WriteFileBytes(dir.File("wrong.kvj"), "<<KelvaneModel>>\n/x.kvl\n");
    struct Case {
        std::string file;
        std::string message;
    } cases[] = {
        {dir.File("none.kvj"), "Can't open the batch file '" + dir.File("none.kvj") + "'."},
        {dir.File("wrong.kvj"), "Wrong file."},
    };
    // A failed load must leave both the jobs and the list path alone; otherwise a later Save would
    // write the old jobs to the wrong file.
    for (const Case& c : cases) {
        LoadInto(form, ui, c.file);
        EXPECT_EQ(ui.messages.back().text, c.message);
        // The type also carries the button flags, so only the icon bits are compared.
        EXPECT_EQ(ui.messages.back().type & platform::MsgIconMask,
                  unsigned(platform::MsgIconExclamation));
        EXPECT_EQ(form.Jobs(), Paths(0, 3));
        EXPECT_EQ(form.ListPath(), list);
    }

    // A list that cannot be written keeps the old path; Save writes the
    // current one without asking.
    ui.chosenFiles = {dir.File("no/such/folder.kvj")};
    // The folder does not exist, so the write fails after the dialog has returned a name. The list
    // path may change only once the file has been written.
    form.OnSaveAs();
    EXPECT_EQ(ui.messages.back().text,
              "Batch job list file '" + dir.File("no/such/folder.kvj") + "' can't be saved.");
    EXPECT_EQ(form.ListPath(), list);
    // Taken before Save, so an equal count afterwards proves that no dialog was opened.
    const std::size_t requests = ui.fileRequests.size();
    form.m_strRowPath[0] = "/n/0.kvl";
    form.OnSave();
    EXPECT_EQ(ui.fileRequests.size(), requests);
    EXPECT_EQ(ReadFileBytes(list), "<<KelvaneBatchJobList>>\n/n/0.kvl\n/m/1.kvl\n/m/2.kvl\n"
                                   "<<EndKelvaneBatchJobList>>\n");

    // Save with no list file asks for one; a cancelled dialog writes nothing.
    MultiJobsForm fresh("/models");
    // All queued names have been used, and a file dialog with no name queued counts as cancelled.
    // The list path therefore stays empty.
    fresh.OnSave();
    EXPECT_TRUE(ui.fileRequests.back().save);
    EXPECT_TRUE(ui.fileRequests.back().overwritePrompt);
    EXPECT_EQ(ui.fileRequests.back().title, "Save a batch job list file");
    EXPECT_EQ(fresh.ListPath(), "");
}

// ---- Running the jobs ----------------------------------------------------------

namespace {

// Stops the runs whose number (from 1) is listed.
class StoppingMonitor : public platform::RunMonitor {
public:
    // Registers itself as the global run monitor, so it has to exist before the jobs start and
    // stay alive until they end. A second monitor alive at the same time would replace this one.
    explicit StoppingMonitor(std::vector<int> stops) : m_stops(std::move(stops)) {
        platform::SetRunMonitor(this);
    }
    // Clears the global pointer, which would otherwise point to a destroyed object when the next
    // case starts.
    ~StoppingMonitor() override { platform::SetRunMonitor(nullptr); }
    // Counting happens before any progress is reported, so the first run has number 1, as in the
    // list of stops. Returning true lets the run go on.
    bool Begin(const std::string&, const std::string&, int) override {
        ++runs;
        return true;
    }
    // Returning false stops the run. A listed run gets past the steps below 2 first, so it is
    // stopped while under way and not at its start.
    bool ShowProgress(int step, int, float) override {
        return !(step >= 2 && std::find(m_stops.begin(), m_stops.end(), runs) != m_stops.end());
    }
    bool StopRequested() const override { return false; }
    int runs = 0;

private:
    std::vector<int> m_stops;
};

// The log's entries as "(title) text" lines.
std::vector<std::string> LogEntries(const std::string& path) {
    // An entry is a date line in the form of asctime, with the day padded by a blank, followed by
    // a line "(title) text". The one capture group takes that second line; further lines of an
    // entry are left out. Being static, the expression is compiled once.
    static const std::regex entry("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9:]{8} [0-9]{4}\n"
                                  "(\\([^)\n]*\\) [^\n]*)\n");
    const std::string log = ReadFileBytes(path);
    std::vector<std::string> out;
    // The iterator keeps pointers into the log and to the expression, so both must be named
    // objects that outlive the loop. The default-constructed iterator marks the end.
    for (std::sregex_iterator it(log.begin(), log.end(), entry), end; it != end; ++it)
        out.push_back((*it)[1]);
    return out;
}

// Compares the start only, so "(two.kvl)" alone asks whether that job left any entry at all.
bool Logged(const std::vector<std::string>& entries, const std::string& start) {
    for (const std::string& e : entries)
        if (e.rfind(start, 0) == 0) return true;
    return false;
}

} // namespace

// Runs the command from the dialog to the final question once per case, with two small models.
// Each case gives the user's answers and the runs to stop, and lists the questions, log entries,
// status and editor call that must follow.
TEST(RunMultiJobs, RunsTheListedJobsInOneDocument) {
    TempDir dir;
    const std::vector<std::string> models =
        test_models::SaveTinyRuns(dir.path().string(), {"one", "two"});
    ASSERT_EQ(models.size(), 2u);
    const std::string logPath = dir.File("wave.log");
    const std::string ready = "This program is going to run the jobs and a log file " + logPath +
                              " will be created. All warning and error messages will be saved in "
                              "the log file.\nNote: Newer receiver output files may overwrite "
                              "older ones.\n\nPress F1 for more information. Are you ready to run "
                              "the jobs?";
    const std::string finished = "Jobs are finished. Please check log file " + logPath +
                                 " to see if there are any warning and error messages.\nTo open "
                                 "the log file, click 'Yes'. Otherwise click 'No'";
    const std::string aborted = "You just aborted the current job. Continue to run other jobs?";
    // The answers are matched to the questions by order alone. After a stop in job 1 they are Yes
    // to start, No to going on and No to opening the log; a missing or extra question would shift
    // the rest.
    struct Case {
        std::string what;
        bool run;                 // the dialog ends with Run
        std::string base;         // where wave.log goes
        std::vector<int> answers; // to the questions, in order
        std::vector<int> stops;   // runs stopped by the user
        std::vector<std::string> questions;
        std::vector<std::string> ran; // titles with an end-of-run entry
        std::vector<std::string> stopped;
        bool editor;
    };
    const Case cases[] = {
        {"cancelled dialog", false, dir.path().string(), {}, {}, {}, {}, {}, false},
        {"No at the question",
         true,
         dir.path().string(),
         {platform::AnswerNo},
         {},
         {ready},
         {},
         {},
         false},
        {"a log that cannot be opened",
         true,
         dir.File("missing"),
         {platform::AnswerYes},
         {},
         {"This program is going to run the jobs and a log file " + dir.File("missing/wave.log"),
          "Unable to open log file " + dir.File("missing/wave.log") + ". Jobs are aborted."},
         {},
         {},
         false},
        {"both jobs run, Yes opens the log",
         true,
         dir.path().string(),
         {platform::AnswerYes, platform::AnswerYes},
         {},
         {ready, finished},
         {"one.kvl", "two.kvl"},
         {},
         true},
        {"a stop in job 1 asks, and No skips job 2",
         true,
         dir.path().string(),
         {platform::AnswerYes, platform::AnswerNo, platform::AnswerNo},
         {1},
         {ready, aborted, finished},
         {},
         {"one.kvl"},
         false},
        {"a stop in the last job asks nothing",
         true,
         dir.path().string(),
         {platform::AnswerYes, platform::AnswerNo},
         {2},
         {ready, finished},
         {"one.kvl"},
         {"two.kvl"},
         false},
    };
    for (const Case& c : cases) {
        // The log path is the same for most cases, so a file left by an earlier case could supply
        // entries this run did not write.
        std::remove(logPath.c_str());
        ViewingUi ui;
        StoppingMonitor monitor(c.stops);
        FakeLauncher launcher;
        // One name for each of the two Add presses in the script below, which puts the models in
        // the order in which they run.
        ui.chosenFiles = {models[0], models[1]};
        launcher.scripts.push_back({Step{{}, kJobsAddFiles}, Step{{}, kJobsAddFiles},
                                    Step{{}, c.run ? dialogs::ButtonOk : dialogs::ButtonCancel}});
        // Two iterators in braces select the container's range constructor, so the answers are
        // copied in their order.
        ui.answers = {c.answers.begin(), c.answers.end()};
        const int status = OnRunMultiJobs(launcher, c.base, "/models");

        std::vector<std::string> questions;
        for (const auto& m : ui.messages) questions.push_back(m.text);
        // Fatal, because the loop below indexes both lists with the same number.
        ASSERT_EQ(questions.size(), c.questions.size()) << c.what;
        // Matches the beginning only; the case of the log that cannot be opened gives just the
        // first part of the long question.
        for (std::size_t i = 0; i < questions.size(); ++i)
            EXPECT_EQ(questions[i].rfind(c.questions[i], 0), 0u) << c.what << ": " << questions[i];
        if (!c.questions.empty()) {
            EXPECT_EQ(ui.messages[0].helpId, 0x10000u + 32818);
        }
        // Three cases run no job: a cancelled dialog, a No, and a log that cannot be opened. They
        // must return -1 and open no document. There are no entries to read either, so the rest is
        // skipped.
        if (c.ran.empty() && c.stopped.empty()) {
            EXPECT_EQ(status, -1) << c.what;
            EXPECT_EQ(ui.opened, "") << c.what;
            continue;
        }
        // One document with a model view (the run adds its receiver plot),
        // closed again at the end.
        EXPECT_EQ(ui.opened, "mr") << c.what;
        EXPECT_EQ(ui.statusText, "") << c.what;
        const std::vector<std::string> entries = LogEntries(logPath);
        for (const std::string& title : c.ran)
            EXPECT_TRUE(Logged(entries, "(" + title + ") The job ran to its end")) << c.what;
        for (const std::string& title : c.stopped)
            EXPECT_TRUE(Logged(entries, "(" + title + ") The run was stopped")) << c.what;
        // The second job must have an entry, whether it ended or was stopped, except where the
        // user chose not to go on after the first.
        EXPECT_EQ(Logged(entries, "(two.kvl)"),
                  c.what != "a stop in job 1 asks, and No skips job 2")
            << c.what;
        // One stopped run is enough for BatchStopped, even when the other job ran to its end.
        EXPECT_EQ(status, c.stopped.empty() ? BatchRanToEnd : BatchStopped) << c.what;
        // The editor opens only after a Yes to the last question, and then with the log's path.
        EXPECT_EQ(ui.editorPaths,
                  c.editor ? std::vector<std::string>{logPath} : std::vector<std::string>{})
            << c.what;
    }
}
