/*
 * Runs models unattended, from a single file or a job list, and turns each outcome into a log
 * entry and an exit status. RunCommandLineBatch sets up the interface, monitor and log, then sends
 * the jobs through RunBatchJob, directly or by way of RunJobList. One document is reused for all
 * jobs and writes its entries to the stream of BatchLog, which passes them to the file and then to
 * the echo. Setup and teardown order matters, because the document, log, monitor and interface
 * hold pointers to one another.
 */
#include "app/BatchRunner.h"
#include "app/WorkingFolders.h"

#include "app/CommandLine.h"
#include "app/ConsoleMonitor.h"
#include "app/DirectorySettings.h"
#include "model/DornoDoc.h"
#include "model/TextIo.h"
#include "model/TimeFunction.h"
#include "platform/CLocale.h"
#include "platform/Paths.h"
#include "platform/ReplacingFile.h"
#include "platform/RunMonitor.h"
#include "platform/Ui.h"

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <sys/types.h>
#include <unistd.h>

namespace app {

namespace {

constexpr int kLineCapacity = 4096;

// Puts arg in place of the first %s by plain text replacement, so a '%' inside a path is kept as
// it stands and is not read as a format.
std::string Printf(const char* format, const std::string& arg) {
    const std::string f(format);
    const auto at = f.find("%s");
    return at == std::string::npos ? f : f.substr(0, at) + arg + f.substr(at + 2);
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    // The length test comes first, as a shorter string would put the start of the comparison
    // before its buffer.
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

int Rank(int status) {
    // Which status a list reports when its jobs ended differently.
    return status == BatchStopped ? 100 : status;
}

} // namespace

std::string WaveLogPath(const std::string& baseFolder) {
    if (!baseFolder.empty() && baseFolder.back() == '/') return baseFolder + "wave.log";
    return baseFolder + "/wave.log";
}

// ---- Batch log ------------------------------------------------------------------

bool BatchLog::Open(const std::string& path, std::FILE* echo, std::function<void()> beforeEcho) {
    // Ends any earlier log before the members are reused. Close leaves the failure flag as it was,
    // so it is cleared separately for the new file.
    Close();
    m_bFailed = false;
    m_file = std::fopen(path.c_str(), "a");
    if (!m_file) return false;
    m_echo = echo;
    m_beforeEcho = std::move(beforeEcho);
    cookie_io_functions_t io{};
    io.write = &BatchLog::Write;
    // Text written to this stream arrives in Write with this object as the cookie. The object must
    // therefore stay at its address while the stream is open, which is why the class cannot be
    // copied.
    m_stream = fopencookie(this, "a", io);
    if (!m_stream) {
        std::fclose(m_file);
        m_file = nullptr;
        return false;
    }
    return true;
}

ssize_t BatchLog::Write(void* cookie, const char* data, std::size_t size) {
    auto* log = static_cast<BatchLog*>(cookie);
    // The file comes before the echo, so an entry shown on the console has already been written
    // and flushed to the log. The failure flag stays set, and a later good write does not hide the
    // loss from Close.
    if (std::fwrite(data, 1, size, log->m_file) != size || std::fflush(log->m_file) != 0) {
        log->m_bFailed = true;
        return -1;
    }
    if (log->m_echo) {
        if (log->m_beforeEcho) log->m_beforeEcho();
        std::fwrite(data, 1, size, log->m_echo);
        std::fflush(log->m_echo);
    }
    return static_cast<ssize_t>(size);
}

bool BatchLog::Close() {
    bool ok = !m_bFailed;
    // The cookie stream is closed first: closing it flushes what it still buffers through Write,
    // which needs m_file and the echo to be there.
    if (m_stream) {
        if (std::fclose(m_stream) != 0) ok = false;
        m_stream = nullptr;
    }
    if (m_file) {
        if (std::fclose(m_file) != 0) ok = false;
        m_file = nullptr;
    }
    m_echo = nullptr;
    m_beforeEcho = {};
    return ok;
}

// ---- Job list files -----------------------------------------------------------------

int LoadJobList(const std::string& path, std::vector<std::string>& jobs, std::string& message) {
    platform::ScopedCLocale cLocale;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        message = Printf("Can't open the batch file '%s'.", path);
        return 0;
    }
    char first[256];
    // The width 255 leaves room for the terminating zero in first. The start marker is compared
    // without regard to case.
    if (std::fscanf(f, "%255s", first) != 1 || strcasecmp(first, kJobListStart) != 0) {
        std::fclose(f);
        message = "Wrong file.";
        return 0;
    }
    std::string line;
    for (;;) {
        const int more = ReadTextLine(f, line, kLineCapacity);
        // The line is handled before the end of input is tested, so a last line is still taken.
        // Blank lines, such as the empty rest of the marker's line, are skipped, and a missing end
        // marker is accepted.
        if (!line.empty()) {
            if (strcasecmp(line.c_str(), kJobListEnd) == 0) break;
            // The limit counts jobs the caller already held. Paths beyond it are read and dropped
            // without a message, and the result is still 1.
            if (static_cast<int>(jobs.size()) < kMaxBatchJobs)
                jobs.push_back(platform::NormalizeStoredPath(line));
        }
        if (!more) break;
    }
    std::fclose(f);
    return 1;
}

int SaveJobList(const std::string& path, const std::vector<std::string>& jobs,
                std::string& message) {
    platform::ScopedCLocale cLocale;
    platform::ReplacingFile out;
    bool ok = out.Open(path);
    if (ok) {
        ok = std::fprintf(out.Stream(), "%s\n", kJobListStart) >= 0;
        for (const std::string& job : jobs)
            if (std::fprintf(out.Stream(), "%s\n", job.c_str()) < 0) ok = false;
        if (std::fprintf(out.Stream(), "%s\n", kJobListEnd) < 0) ok = false;
        // Finish is told whether all writes succeeded, so one failed line keeps the old list in
        // place. It is not called when Open failed.
        ok = out.Finish(ok);
    }
    if (!ok) {
        message = Printf("Batch job list file '%s' can't be saved.", path);
        return 0;
    }
    return 1;
}

// ---- Batch user interface ------------------------------------------------------------

std::string RestartPathOf(const std::string& modelPath) {
    const auto slash = modelPath.find_last_of('/');
    const auto dot = modelPath.find_last_of('.');
    // The dot must lie in the file name and not begin it: /m/a.kvl gives /m/a.res, but /m.1/a
    // gives /m.1/a.res and /m/.kvl gives /m/.kvl.res.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
        return modelPath.substr(0, dot) + ".res";
    return modelPath + ".res";
}

bool BatchUi::ChooseFile(const platform::FileDialogRequest& request,
                         std::vector<std::string>& chosen) {
    chosen.clear();
    // Answers a save request for a .res file, and only while a document with a path is set,
    // because the answer is built from that path.
    if (!request.save || strcasecmp(request.defaultExt.c_str(), "res") != 0 || !m_pDoc ||
        m_pDoc->GetPathName().empty())
        return false;
    // The run logs where the file went once it is written.
    chosen.push_back(RestartPathOf(m_pDoc->GetPathName()));
    return true;
}

// ---- Jobs --------------------------------------------------------------------------------

JobResult RunBatchJob(CDornoDoc& doc, const std::string& modelPath, ConsoleMonitor* monitor) {
    JobResult result;
    // Fills the shared result and returns a copy of it. Callers pass log as false when the
    // document has already logged the reason, which would otherwise appear twice.
    auto fail = [&](int status, const std::string& reason, bool log) {
        result.status = status;
        result.reason = reason;
        if (log) doc.ReportMessage(reason, platform::MsgIconExclamation);
        return result;
    };

    // The model reader says nothing of a file it cannot open at all; say why
    // here, under the name of the file rather than of the previous job.
    if (std::FILE* probe = std::fopen(modelPath.c_str(), "r")) {
        std::fclose(probe);
    } else {
        // Saved before SetTitle and the string building, since either may change errno.
        const int error = errno;
        doc.SetTitle(FileName(modelPath));
        return fail(BatchModelFailed,
                    "Unable to open file " + modelPath + " (" + std::strerror(error) + ").", true);
    }
    if (!doc.OnOpenDocument(modelPath)) {
        // The document has logged its reason.
        return fail(BatchModelFailed,
                    doc.m_strMessage.empty() ? "The model could not be opened." : doc.m_strMessage,
                    doc.m_strMessage.empty());
    }
    if (doc.IsObjectEmpty())
        return fail(BatchModelFailed, "The model has no voxel object; the job is skipped.", true);
    if (doc.IsObjectUnsaved())
        return fail(BatchModelFailed,
                    "The voxel object of the model has never been saved; the job is skipped.",
                    true);

    // The document is reused from job to job, so a stop of the previous run would otherwise count
    // against this one.
    doc.m_bUserStop = 0;
    if (monitor) monitor->Reset();
    const int ran = doc.RunFromBatch();
    result.steps = doc.m_nStep;
    result.totalSteps = doc.m_nTotalSteps;
    // The cast makes the whole product 64-bit. A grid of 2000 x 2000 x 1000 has 4,000,000,000
    // points, more than a 32-bit int holds.
    const std::string summary = monitor ? monitor->Summary(static_cast<long long>(doc.m_nI + 1) *
                                                           (doc.m_nJ + 1) * (doc.m_nK + 1))
                                        : std::string();
    // Tested before the run's own result, so a stopped job is reported as stopped whatever
    // RunFromBatch returned. The signal is named only when there was one; a stop by the user flag
    // alone leaves it out.
    if (doc.m_bUserStop || StopSignal()) {
        const int sig = StopSignal();
        std::string reason = "The run was stopped";
        if (sig) reason += std::string(" by ") + (sig == SIGTERM ? "SIGTERM" : "SIGINT");
        reason += " at step " + std::to_string(doc.m_nStep) + " of " +
                  std::to_string(doc.m_nTotalSteps) + ".";
        if (!summary.empty()) reason += " " + summary;
        return fail(BatchStopped, reason, true);
    }
    if (!ran) return fail(BatchRunFailed, "The run failed; the job has not run to its end.", true);
    // A run can return success and still fall short: step 80 of 100 counts as BatchRunFailed.
    if (doc.m_nStep < doc.m_nTotalSteps)
        return fail(BatchRunFailed,
                    "The run ended at step " + std::to_string(doc.m_nStep) + " of " +
                        std::to_string(doc.m_nTotalSteps) + ".",
                    true);
    doc.ReportMessage("The job ran to its end" + (summary.empty() ? "." : ": " + summary),
                      platform::MsgIconInformation);
    return result;
}

int RunJobList(CDornoDoc& doc, const std::vector<std::string>& jobs, ConsoleMonitor* monitor) {
    // Only a higher rank replaces it, so jobs ending 3, 0 and 4 give 4, and an empty list gives
    // BatchRanToEnd.
    int worst = BatchRanToEnd;
    const int count = static_cast<int>(jobs.size());
    for (int i = 0; i < count; ++i) {
        doc.m_strStatusText = "Job " + std::to_string(i + 1) + " of " + std::to_string(count);
        doc.ShowStatusText();
        const JobResult r = RunBatchJob(doc, jobs[static_cast<std::size_t>(i)], monitor);
        if (Rank(r.status) > Rank(worst)) worst = r.status;
        // After the last job there is nothing left to continue with, so nothing is asked. Jobs
        // that failed without being stopped do not interrupt the list.
        if (r.status == BatchStopped && i + 1 < count) {
            if (platform::Ui().MessageBox("You just aborted the current job. Continue to run "
                                          "other jobs?",
                                          platform::MsgYesNo | platform::MsgIconQuestion,
                                          0) != platform::AnswerYes)
                break;
            // Ctrl-C stops runs only where a console monitor watches them.
            if (monitor) {
                ResetStopSignal();
                InstallStopSignals();
            }
        }
    }
    return worst;
}

// ---- The command-line batch -----------------------------------------------------------------

int RunCommandLineBatch(const BatchOptions& options) {
    std::FILE* err = options.err ? options.err : stderr;
    BatchUi ui(err);
    platform::SetUi(&ui);
    // Declared after ui and so destroyed before it: whichever return is taken, the platform lets
    // go of the interface while it still exists.
    struct RestoreUi {
        ~RestoreUi() {
            platform::SetUi(nullptr);
            platform::SetRunMonitor(nullptr);
        }
    } restoreUi;
    auto say = [&](const std::string& text) {
        std::fprintf(err, "kelvane: %s\n", text.c_str());
        std::fflush(err);
    };

    if (options.baseFolder.empty()) {
        ui.MessageBox("This program can not be launched from a root folder.", platform::MsgOk, 0);
        return BatchUsage;
    }
    if (options.modelFile.empty()) {
        say("no model file given");
        return BatchUsage;
    }
    // Relative paths are the user's, from where the command was started;
    // the working folder changes to the model folder below.
    const std::string model = AbsoluteFromStart(options.modelFile, options.startFolder);

    // The same start-up step as the desktop's: read the folders, offer to
    // create missing ones, take them over, work in the model folder.
    LoadWorkingFolders(options.settingsPath, options.baseFolder);

    ui.SetStatusPane(platform::PaneStatus, "");
    ui.SetStatusPane(platform::PaneProgress, "");

    ConsoleMonitor monitor(err, options.terminal, options.terminal ? 0.1 : 1.0);
    platform::SetRunMonitor(&monitor);

    const std::string logPath = WaveLogPath(options.baseFolder);
    // Declared after monitor because its echo callback refers to it. The log is destroyed first,
    // and text flushed at that point can still call BreakLine.
    BatchLog log;
    if (!log.Open(logPath, err, [&monitor] { monitor.BreakLine(); })) {
        ui.MessageBox(Printf("Unable to open log file %s. Jobs are aborted.", logPath) + " (" +
                          std::strerror(errno) + ")",
                      platform::MsgIconExclamation, 0);
        return BatchLogFailed;
    }

    std::vector<std::string> jobs;
    if (EndsWithNoCase(model, ".kvj")) {
        std::string message;
        if (!LoadJobList(model, jobs, message)) {
            // Logged under the list's name, and with its path.
            if (message == "Wrong file.")
                message += " '" + model + "' is not a batch job list: it does not begin with " +
                           kJobListStart + ".";
            // A document that is never run; it serves to write the entry in the usual form under
            // the list's name. Its log pointer is cleared before the log closes.
            CDornoDoc listDoc;
            listDoc.SetTitle(FileName(model));
            listDoc.m_pBatchLog = log.Stream();
            listDoc.ReportMessage(message, platform::MsgIconExclamation);
            listDoc.m_pBatchLog = nullptr;
            log.Close();
            return BatchModelFailed;
        }
        // A relative path in a list is taken from the list's own folder.
        const std::string listFolder = model.substr(0, model.find_last_of('/') + 1);
        for (std::string& job : jobs) job = AbsoluteFromStart(job, listFolder);
    } else {
        jobs.push_back(model);
    }

    int status;
    {
        // The inner scope ends the document before the log is closed further down, so nothing it
        // writes can meet a closed stream.
        CDornoDoc doc;
        doc.OnNewDocument();
        doc.m_pBatchLog = log.Stream();
        ui.SetDocument(&doc);
        InstallStopSignals();
        // The count decides, not the file type: a job list with one entry runs like a single model
        // and gets the closing summary line.
        if (jobs.size() == 1) {
            const JobResult r = RunBatchJob(doc, jobs.front(), &monitor);
            status = r.status;
            monitor.BreakLine();
            if (r.status == BatchRanToEnd || r.status == BatchStopped)
                say(doc.GetTitle() + ": " +
                    monitor.Summary(static_cast<long long>(doc.m_nI + 1) * (doc.m_nJ + 1) *
                                    (doc.m_nK + 1)));
        } else {
            status = RunJobList(doc, jobs, &monitor);
        }
        monitor.BreakLine();
        // The log and the interface are detached before the document closes, so neither side is
        // left with a pointer to the other.
        doc.m_pBatchLog = nullptr;
        ui.SetDocument(nullptr);
        doc.OnCloseDocument();
    }
    if (!log.Close()) {
        say("writing " + logPath + " failed");
        // A log failure changes the status only when the jobs went well; the status of a failed or
        // stopped job is kept.
        if (status == BatchRanToEnd) status = BatchLogFailed;
    }
    say("log: " + logPath);
    return status;
}

} // namespace app
