// Inputs that once made a reader or a run misbehave, each kept as the small
// file that showed it (tests/fixtures/bad_input): every one gives a clear
// message, touches no output of an earlier run and leaves the document as
// it was, and none reads or writes out of bounds (the sanitizer build runs
// them too).
#include "app/BatchRunner.h"
#include "model/DornoDoc.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// The fixtures copied into a fresh folder, which is the working folder for
// the length of the case (the models name their files relative to it).
class FixtureFolder {
public:
    // The cases work on copies, so whatever they write stays out of the fixtures. The former
    // working folder is read before the switch, as it could not be found afterwards.
    // KELVANE_FIXTURES has to be a string literal, because it is joined to the text next to it
    // when compiling.
    FixtureFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(KELVANE_FIXTURES "/bad_input"))
            std::filesystem::copy_file(entry.path(), m_dir.path() / entry.path().filename());
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
        // What an earlier run of the models left: none of the cases may touch it.
        WriteFileBytes(File("rec.txt"), "lines of an earlier run\n");
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // folder by the time m_dir is torn down.
    ~FixtureFolder() { std::filesystem::current_path(m_previous); }
    std::string File(const std::string& name) const { return m_dir.File(name); }

private:
    TempDir m_dir;
    std::filesystem::path m_previous;
};

// One batch job of a fixture model with its log; returns the log's text.
std::string RunLogged(CDornoDoc& doc, const std::string& model, int expectedStatus) {
    // A relative name, so the log lands in the FixtureFolder of the case. BatchLog appends, and
    // removing an earlier log first keeps the returned text to this one job.
    const std::string logPath = "wave.log";
    std::remove(logPath.c_str());
    app::BatchLog log;
    EXPECT_TRUE(log.Open(logPath));
    doc.m_pBatchLog = log.Stream();
    const app::JobResult r = app::RunBatchJob(doc, model);
    // The document belongs to the caller and outlives the log, so its stream pointer is cleared
    // before the log closes.
    doc.m_pBatchLog = nullptr;
    log.Close();
    // EXPECT rather than ASSERT: an ASSERT can only be used in a function that returns void.
    EXPECT_EQ(r.status, expectedStatus);
    return ReadFileBytes(logPath);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(BadInput, EachFixtureGivesAClearMessageAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(const FixtureFolder&)> check;
    };
    const Case cases[] = {
        {"a WID header asking for 1000 x 1000 x 4000 voxels in 128 bytes",
         [](const FixtureFolder& f) {
             testing_support::FakeUi ui;
             CDornoDoc doc;
             // A small valid object, 4 voxels each way with the value 7, is in memory first, so
             // that a load which fails halfway would show as a change.
             test_models::MakeObject(doc, 4, 4, 4, 7);
             const VoxelVolume before = doc.m_pObject;
             for (const char* file : {"huge_header.wid", "many_slices.wid"}) {
                 SCOPED_TRACE(file);
                 // The first header asks for 1000 x 1000 x 4000 = 4,000,000,000 voxels, more than
                 // the 2,147,483,647 a signed 32-bit count can hold; the second has tiny slices
                 // but ten million of them. Both must be refused with the size in the message.
                 doc.m_strObjectFileName = file;
                 EXPECT_EQ(doc.LoadObject(), 0);
                 EXPECT_TRUE(
                     Contains(doc.m_strMessage, std::string("Unable to open file ") + file));
                 // Comparing with a std::string compares the text; two char pointers would compare
                 // addresses.
                 EXPECT_TRUE(Contains(doc.m_strMessage, file == std::string("huge_header.wid")
                                                            ? "1000 x 1000 x 4000 voxels"
                                                            : "1 x 1 x 10000000 voxels"))
                     << doc.m_strMessage;
                 // The object in memory is the one before.
                 EXPECT_EQ(doc.m_pObject, before);
                 EXPECT_EQ(doc.m_nx, 4);
                 EXPECT_EQ(doc.m_pObject[3][3][3], 7);
             }
             (void)f;
         }},
        {"an object of 1 dpi, whose grid no memory holds",
         [](const FixtureFolder& f) {
             CDornoDoc doc;
             doc.OnNewDocument();
             // The status is BatchRunFailed, not BatchModelFailed: the model opens and its object
             // is loaded, as the checks below confirm, and only the memory for the run is refused.
             // That must happen before the receiver file is opened for writing, or the earlier
             // lines in rec.txt would be lost.
             const std::string log = RunLogged(doc, f.File("one_dpi.kvl"), app::BatchRunFailed);
             EXPECT_TRUE(Contains(log, "Error: This model needs ")) << log;
             EXPECT_FALSE(doc.IsObjectEmpty());
             EXPECT_EQ(doc.m_fResX, 1.0f);
             EXPECT_EQ(ReadFileBytes(f.File("rec.txt")), "lines of an earlier run\n");
         }},
        {"a Duration with one byte changed",
         [](const FixtureFolder& f) {
             CDornoDoc doc;
             doc.OnNewDocument();
             const std::string log =
                 RunLogged(doc, f.File("bad_duration.kvl"), app::BatchModelFailed);
             // The doubled backslash makes the log hold the four characters \xCD, so the message
             // shows an unprintable byte in readable form, followed by the 7 that comes after it.
             EXPECT_TRUE(Contains(log, "The value '3.000000e-\\xCD7' of Duration is not a number. "
                                       "The model file " +
                                           f.File("bad_duration.kvl") + " cannot be opened."))
                 << log;
             EXPECT_EQ(ReadFileBytes(f.File("rec.txt")), "lines of an earlier run\n");
         }},
        {"a misspelled section keyword",
         [](const FixtureFolder& f) {
             CDornoDoc doc;
             doc.OnNewDocument();
             app::BatchLog log;
             ASSERT_TRUE(log.Open("wave.log"));
             doc.m_pBatchLog = log.Stream();
             // An unknown keyword does not stop the model from opening: the result is 1, and the
             // log alone tells that something in the file was passed over.
             EXPECT_EQ(doc.OnOpenDocument(f.File("misspelled_section.kvl")), 1);
             doc.m_pBatchLog = nullptr;
             log.Close();
             EXPECT_TRUE(
                 Contains(ReadFileBytes("wave.log"), "Unknown keyword '<JobParameter>' in " +
                                                         f.File("misspelled_section.kvl")));
         }},
        {"a restart file that stores a curve of 878084283 points",
         [](const FixtureFolder& f) {
             testing_support::FakeUi ui;
             CDornoDoc doc;
             test_models::MakeTinyRun(doc, "/kelvane-fixture/tiny.kvl", "");
             ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
             ASSERT_EQ(doc.SetUpReceiverPlot(), 1);
             // A point and a step number are set by hand as markers. If the load changed either
             // before it noticed the impossible count, the checks after it would fail.
             doc.m_PlotReceiver.m_pY[0][2] = 0.5f;
             doc.m_nStep = 3;
             EXPECT_EQ(doc.LoadRestartFile(f.File("huge_count.res")), 0);
             EXPECT_EQ(doc.m_strMessage, "Failed to load plot data.");
             EXPECT_EQ(doc.m_nStep, 3);
             EXPECT_EQ(doc.m_PlotReceiver.m_pY[0][2], 0.5f);
             // The threads stop before the solver arrays are freed, so none can still be using
             // them.
             doc.StopWorkerThreads();
             doc.FreeSolverArrays();
         }},
        {"a receiver output file with a step number of 1111111111",
         [](const FixtureFolder& f) {
             CPlotData plot;
             ASSERT_EQ(plot.LoadReceiverFile(0, 0, 0, f.File("huge_step.txt"), "R"), 0);
             EXPECT_EQ(plot.m_nCount, 0);
             // Without the step that runs ahead, the file loads.
             WriteFileBytes(f.File("two.txt"), "3 0.3 1.0 0.5\n4 0.4 1.0 0.5\n");
             // Points are indexed by step from 0, so a file whose last step is 4 gives 5 points,
             // including the steps 0 to 2 that the file does not list.
             ASSERT_EQ(plot.LoadReceiverFile(0, 0, 0, f.File("two.txt"), "R"), 1);
             EXPECT_EQ(plot.m_pPointCount[0], 5);
             // A first step whose stretch before it needs more memory than
             // there is.
             WriteFileBytes(f.File("late.txt"), "100000000 1.0 1.0 0.5\n");
             // By the same rule step 100000000 would need 100,000,001 points for a curve. The last
             // argument caps the memory at 1u << 30 = 1,073,741,824, so the result does not depend
             // on the machine. The curves loaded before stay.
             EXPECT_EQ(plot.LoadReceiverFile(0, 0, 0, f.File("late.txt"), "R", 1u << 30), 0);
             EXPECT_EQ(plot.m_nCount, 2);
         }},
        {"a job list whose first token is wrong",
         [](const FixtureFolder& f) {
             app::BatchOptions options;
             options.baseFolder = f.File("base");
             options.settingsPath = f.File("none.dir");
             options.startFolder = f.File("");
             options.modelFile = "wrong_first_token.kvj";
             // A temporary file takes the error output, which keeps it off the test's own. The log
             // is looked for in the base folder, whereas the job list is found in the start
             // folder.
             options.err = std::tmpfile();
             EXPECT_EQ(app::RunCommandLineBatch(options), app::BatchModelFailed);
             std::fclose(options.err);
             const std::string log = ReadFileBytes(f.File("base/wave.log"));
             EXPECT_TRUE(Contains(log, "(wrong_first_token.kvj) Wrong file. '" +
                                           f.File("wrong_first_token.kvj") + "'"))
                 << log;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so each case starts from fresh copies and its own rec.txt. An
        // ASSERT that fails in a check leaves only that lambda, and the cases after it still run.
        FixtureFolder folder;
        c.check(folder);
    }
}
