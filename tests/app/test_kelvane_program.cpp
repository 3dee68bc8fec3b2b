// The program itself: `kelvane -r MODEL` run as a separate process with its
// base folder in a temporary folder.
#include "model/DornoDoc.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

const std::regex kEntry("[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} "
                        "[0-9]{4}\n\\(([^)\n]*)\\) ([^\n]*)\n");

struct ProgramRun {
    int status = -1;
    std::string err;
};

// Runs the program from `startFolder` with KELVANE_BASE = base and no
// display: batch runs need none, and the desktop refuses to start.
ProgramRun RunKelvane(const TempDir& dir, const std::string& base, const std::string& startFolder,
                      const std::string& args) {
    const std::string err = dir.File("stderr.txt");
    const std::string command = "cd '" + startFolder +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                                "KELVANE_BASE='" +
                                base + "' '" + KELVANE_BINARY + "' " + args +
                                " </dev/null >/dev/null 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadFileBytes(err);
    return run;
}

std::string LastEntry(const std::string& log, std::string* title = nullptr) {
    std::string text;
    for (std::sregex_iterator it(log.begin(), log.end(), kEntry), end; it != end; ++it) {
        if (title) *title = (*it)[1];
        text = (*it)[2];
    }
    return text;
}

// A model of a 1 mm cube of a steel-like solid with a disc source on its
// top face and a receiver under it that writes tiny_rec.txt.
void WriteTinyModel(const TempDir& dir, const std::string& modelPath) {
    CDornoDoc doc;
    test_models::MakeTinyRun(doc, modelPath, "tiny_rec.txt", 0.0003f);
    doc.m_bObjectModified = 1;
    ASSERT_EQ(doc.SaveObjectAs(dir.File("tiny.wid")), 1);
    ASSERT_EQ(doc.OnSaveDocument(modelPath), 1);
}

} // namespace

TEST(KelvaneProgram, RunsAModelToItsEndAndWritesTheReceiverFile) {
    TempDir dir;
    const std::string base = dir.File("base");
    std::filesystem::create_directories(dir.File("work"));
    WriteTinyModel(dir, dir.File("work/tiny.kvl"));
    // A relative model path is taken from where the program was started.
    const ProgramRun run = RunKelvane(dir, base, dir.File("work"), "-r tiny.kvl");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string rec = ReadFileBytes(base + "/Data/tiny_rec.txt");
    ASSERT_FALSE(rec.empty());
    // Step, time in microseconds, longitudinal and shear value.
    const std::regex line("[0-9]+ +-?[0-9]+\\.[0-9]{5} +-?[0-9]+\\.[0-9]{4} +-?[0-9]+\\.[0-9]{4}");
    std::size_t lines = 0;
    for (std::size_t at = 0; at < rec.size(); ++lines) {
        const std::size_t end = rec.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_TRUE(std::regex_match(rec.substr(at, end - at), line)) << rec.substr(at, end - at);
        at = end + 1;
    }
    EXPECT_GT(lines, 1u);
    std::string title;
    EXPECT_EQ(
        LastEntry(ReadFileBytes(base + "/wave.log"), &title).rfind("The job ran to its end: ", 0),
        0u);
    EXPECT_EQ(title, "tiny.kvl");
    EXPECT_NE(run.err.find(" node updates/s"), std::string::npos) << run.err;
}

TEST(KelvaneProgram, ModelsThatCannotRunGiveALogEntryAndTheirStatus) {
    TempDir dir;
    const std::string base = dir.File("base");
    WriteFileBytes(dir.File("garbage.kvl"), "<<KelvaneModel>>\n<Geometry>\n");
    {
        CDornoDoc doc;
        doc.OnNewDocument();
        doc.m_strObjectFileName = "None";
        ASSERT_EQ(doc.OnSaveDocument(dir.File("noobject.kvl")), 1);
    }
    struct Case {
        std::string args;
        int status;
        std::string title;
        std::string text; // start of the last entry
    };
    const Case cases[] = {
        {"-r nothere.kvl", 3, "nothere.kvl", "Unable to open file " + dir.File("nothere.kvl")},
        {"-R garbage.kvl", 3, "garbage.kvl",
         "No keyword <EndGeometry> in " + dir.File("garbage.kvl")},
        {"-run noobject.kvl", 3, "noobject.kvl",
         "The model has no voxel object; the job is skipped."},
        // Job lists that cannot be read are logged under their name.
        {"-r wrong.kvj", 3, "wrong.kvj",
         "Wrong file. '" + dir.File("wrong.kvj") +
             "' is not a batch job list: it does not begin with <<KelvaneBatchJobList>>."},
        {"-r nolist.kvj", 3, "nolist.kvj",
         "Can't open the batch file '" + dir.File("nolist.kvj") + "'."},
    };
    WriteFileBytes(dir.File("wrong.kvj"), "<<KelvaneBatchJobLis>>\nnoobject.kvl\n");
    for (const Case& c : cases) {
        const ProgramRun run = RunKelvane(dir, base, dir.path().string(), c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        std::string title;
        const std::string text = LastEntry(ReadFileBytes(base + "/wave.log"), &title);
        EXPECT_EQ(title, c.title) << c.args;
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
    }
    // The start-up created the folders, saying so on standard error.
    EXPECT_TRUE(std::filesystem::is_directory(base + "/Data"));
    EXPECT_TRUE(std::filesystem::is_directory(base + "/Library"));
}

TEST(KelvaneProgram, AJobListTakesRelativePathsFromItsOwnFolder) {
    TempDir dir;
    const std::string base = dir.File("base");
    std::filesystem::create_directories(dir.File("lists/Data"));
    WriteTinyModel(dir, dir.File("lists/Data/tiny.kvl"));
    WriteFileBytes(dir.File("lists/jobs.kvj"),
                   "<<KelvaneBatchJobList>>\nData/tiny.kvl\n<<EndKelvaneBatchJobList>>\n");
    // Started elsewhere, with the model folder elsewhere again.
    const ProgramRun run = RunKelvane(dir, base, dir.path().string(), "-r lists/jobs.kvj");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string title;
    const std::string text = LastEntry(ReadFileBytes(base + "/wave.log"), &title);
    EXPECT_EQ(title, "tiny.kvl");
    EXPECT_EQ(text.rfind("The job ran to its end", 0), 0u) << text;
}

TEST(KelvaneProgram, UnusableLogAndBadArgumentsEndWithTheirStatus) {
    TempDir dir;
    WriteFileBytes(dir.File("plain"), "x");
    // The base folder lies under a file: neither its folders nor wave.log can be made.
    ProgramRun run = RunKelvane(dir, dir.File("plain/base"), dir.path().string(), "-r m.kvl");
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("Unable to open log file " + dir.File("plain/base") +
                           "/wave.log. Jobs are aborted."),
              std::string::npos)
        << run.err;

    run = RunKelvane(dir, dir.File("base"), dir.path().string(), "m.kvl");
    EXPECT_EQ(run.status, 1);
    // Without -r: the desktop, which needs a display (or a build without one).
    EXPECT_TRUE(run.err.find("no display") != std::string::npos ||
                run.err.find("headless only") != std::string::npos)
        << run.err;
    run = RunKelvane(dir, dir.File("base"), dir.path().string(), "-r");
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("base/wave.log")));
}
