// Batches: the log file wave.log in the base folder, the batch job list
// files (.kvj), running jobs one after another in one document with every
// message logged and every question answered Yes, and the command-line batch
// of `kelvane -r MODEL`.
#pragma once

#include "platform/ConsoleUi.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class CDornoDoc;

namespace app {

class ConsoleMonitor;

// Exit status of the program and outcome of one job.
enum BatchStatus : int {
    BatchRanToEnd = 0,
    BatchUsage = 1,       // bad arguments, or a base folder that cannot be used
    BatchLogFailed = 2,   // wave.log cannot be opened
    BatchModelFailed = 3, // the model cannot be opened, or it was skipped
    BatchRunFailed = 4,   // the check, the preparation or a step failed
    BatchStopped = 130,   // stopped by SIGINT or SIGTERM
};

constexpr int kMaxBatchJobs = 1024;
constexpr const char* kJobListStart = "<<KelvaneBatchJobList>>";
constexpr const char* kJobListEnd = "<<EndKelvaneBatchJobList>>";

std::string WaveLogPath(const std::string& baseFolder);

// The open batch log. Entries are appended to the file and flushed at once;
// with an echo stream each entry is copied there too (before which
// beforeEcho runs, so a progress line can be ended first).
class BatchLog {
public:
    BatchLog() = default;
    ~BatchLog() { Close(); }
    BatchLog(const BatchLog&) = delete;
    BatchLog& operator=(const BatchLog&) = delete;

    // Opens path for appending; false when it cannot be opened.
    bool Open(const std::string& path, std::FILE* echo = nullptr,
              std::function<void()> beforeEcho = {});
    // The stream to hand to the document (m_pBatchLog).
    std::FILE* Stream() const { return m_stream; }
    // False when a write to the file failed.
    bool Good() const { return !m_bFailed; }
    // Closes the log; false when a write or the close failed.
    bool Close();

private:
    static ssize_t Write(void* cookie, const char* data, std::size_t size);

    std::FILE* m_file = nullptr;
    std::FILE* m_stream = nullptr;
    std::FILE* m_echo = nullptr;
    std::function<void()> m_beforeEcho;
    bool m_bFailed = false;
};

// Reads a job list file and appends its paths to jobs while fewer than
// kMaxBatchJobs are held. 0 with "Can't open the batch file '%s'." or
// "Wrong file." in message (jobs unchanged); else 1.
int LoadJobList(const std::string& path, std::vector<std::string>& jobs, std::string& message);
// Writes the list; the old file is replaced only by a complete new one.
// 0 with "Batch job list file '%s' can't be saved." in message.
int SaveJobList(const std::string& path, const std::vector<std::string>& jobs,
                std::string& message);

// The user interface of a batch: questions are answered Yes and said on
// standard error, as the console does; the file chooser of the restart file
// (the only file a batch run asks for) answers with the model's path with
// the extension ".res" (the run logs the file once it is written). Every
// other file dialog counts as cancelled.
class BatchUi : public platform::ConsoleUi {
public:
    explicit BatchUi(std::FILE* out = stderr) : ConsoleUi(out) {}
    void SetDocument(CDornoDoc* doc) { m_pDoc = doc; }
    bool ChooseFile(const platform::FileDialogRequest& request,
                    std::vector<std::string>& chosen) override;

private:
    CDornoDoc* m_pDoc = nullptr;
};

// The restart file of a model: its path cut before the extension, + ".res".
std::string RestartPathOf(const std::string& modelPath);

// What one job did.
struct JobResult {
    int status = BatchRanToEnd; // BatchStatus
    std::string reason;         // the text logged when status is not 0
    int steps = 0;              // m_nStep after the run
    int totalSteps = 0;
};

// Opens the model into doc and runs it as a batch job (doc.m_pBatchLog must
// be set). A model that cannot be opened, has no voxel object or an object
// never saved is skipped with a log entry; a run that fails, stops early or
// is stopped gets a log entry; a run to the end logs the monitor's summary
// when a monitor is given.
JobResult RunBatchJob(CDornoDoc& doc, const std::string& modelPath,
                      ConsoleMonitor* monitor = nullptr);

// Runs the jobs in order in doc. When the user stopped a job that is not the
// last, asks "You just aborted the current job. Continue to run other jobs?"
// through the program's interface; No ends the loop (with a console monitor,
// Yes arms the stop signals again). The result is 0 when every job ran to
// its end, else the largest status met.
int RunJobList(CDornoDoc& doc, const std::vector<std::string>& jobs,
               ConsoleMonitor* monitor = nullptr);

// The command-line batch: everything the program does after reading its
// arguments.
struct BatchOptions {
    std::string baseFolder;   // where wave.log lies; the folders' defaults
    std::string settingsPath; // the directory settings file
    std::string startFolder;  // relative model paths are taken from here
    std::string modelFile;    // as given; a .kvj file is run as a job list
    std::FILE* err = stderr;  // progress and messages
    bool terminal = false;    // err is a terminal
};
int RunCommandLineBatch(const BatchOptions& options);

} // namespace app
