// Restart files: the layout at its offsets, a stopped and restarted run that
// equals an uninterrupted one, the refusals of other models and changed job
// parameters, a shortened Duration, and a header that would not fit.
#include "model/DornoDoc.h"

#include "ScriptedMonitor.h"
#include "support/FakeUi.h"
#include "support/LittleEndian.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using run_loop_tests::ScriptedMonitor;
using test_models::MakeTinyRun;
using testing_support::F32;
using testing_support::I32;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

bool HasMessage(const testing_support::FakeUi& ui, const std::string& text) {
    for (const auto& m : ui.messages)
        if (m.text == text) return true;
    return false;
}

class Restart : public testing::Test {
protected:
    void SetUp() override { MakeTinyRun(doc, dir.File("tiny.kvl"), dir.File("rec.txt")); }

    // Runs doc, asks it to stop at step stopAt and saves the restart file
    // res. The tiny model's sweep writes the next level over the previous
    // one, so the run takes one more step, with all three levels kept,
    // before it stops.
    void RunAndStop(int stopAt) {
        monitor.stopAt = stopAt;
        ui.chosenFiles = {res};
        ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
        ASSERT_EQ(doc.m_bUserStop, 1);
        ASSERT_EQ(doc.m_nStep, stopAt + 1);
        monitor.stopAt = -1;
        monitor.steps.clear();
    }

    testing_support::FakeUi ui;
    testing_support::TempDir dir;
    ScriptedMonitor monitor;
    CDornoDoc doc;
    // Members are initialised in the order of their declaration, so this has to stay below dir,
    // whose folder it names.
    std::string res = dir.File("tiny.res");
};

TEST_F(Restart, AStoppedRunContinuesAfterItsStepAndEqualsAnUninterruptedRun) {
    CDornoDoc whole;
    MakeTinyRun(whole, dir.File("tiny.kvl"), dir.File("whole.txt"));
    ASSERT_EQ(whole.Run(0), 1) << whole.m_strMessage;
    const int total = whole.m_nTotalSteps;
    monitor.steps.clear();

    const int s = 7; // the step of the file
    RunAndStop(s - 1);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests[0].save);
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "res");
    EXPECT_TRUE(HasMessage(ui, "Do you want to save a restart file?"));

    // The layout, byte for byte.
    const std::string b = ReadFileBytes(res);
    const std::string head = "<<KelvaneRestart>>\n" + dir.File("tiny.kvl") +
                             "\nStep = " + std::to_string(s) + " (" + std::to_string(total) +
                             ")\nDuration = 0.200000(us)\n";
    ASSERT_EQ(b.compare(0, head.size(), head), 0) << b.substr(0, 200);
    const std::size_t headerEnd = b.find("\n\n", head.size());
    ASSERT_NE(headerEnd, std::string::npos);
    EXPECT_EQ(headerEnd + 2 - head.size(), 26u); // asctime's 25 characters and "\n"
    EXPECT_EQ(b.find_first_not_of('\0', headerEnd + 2), 1024u);
    EXPECT_EQ(I32(b, 1024), s);
    EXPECT_EQ(I32(b, 1028), 10);
    EXPECT_EQ(I32(b, 1040), doc.m_nI);
    EXPECT_EQ(I32(b, 1048), doc.m_nK);
    EXPECT_EQ(I32(b, 1052), total);
    EXPECT_EQ(static_cast<std::uint8_t>(b[1056]) | static_cast<std::uint8_t>(b[1057]) << 8, 10);
    EXPECT_EQ(F32(b, 1058), whole.m_hx);
    EXPECT_EQ(F32(b, 1070), whole.m_dt);
    EXPECT_EQ(F32(b, 1074), 1.0f);
    EXPECT_EQ(F32(b, 1078), 0.001f);
    EXPECT_EQ(F32(b, 1082), 2.0e-7f);
    const int n = total + 1;
    EXPECT_EQ(I32(b, 1086), n);
    EXPECT_EQ(I32(b, 1090), n);
    // Curve 0's x values are j x dt; then two pairs (receiver, source).
    EXPECT_EQ(F32(b, 1094 + 4 * 3), 3 * whole.m_dt);
    const std::size_t nodes = 11u * 11u * 11u;
    EXPECT_EQ(b.size(), 1090u + 2u * (4u + 16u * n) + 9u * 4u * nodes);

    // The restart continues at s + 1 and appends to the receiver file.
    ui.chosenFiles = {res};
    ASSERT_EQ(doc.Run(1), 1) << doc.m_strMessage;
    ASSERT_FALSE(monitor.steps.empty());
    EXPECT_EQ(monitor.steps.front(), s + 1);
    EXPECT_EQ(doc.m_nStep, total);
    EXPECT_FALSE(ui.fileRequests.back().save);
    EXPECT_TRUE(ui.fileRequests.back().mustExist);
    EXPECT_EQ(ReadFileBytes(dir.File("rec.txt")), ReadFileBytes(dir.File("whole.txt")));
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < n; ++j)
            ASSERT_EQ(doc.m_PlotReceiver.m_pY[c][j], whole.m_PlotReceiver.m_pY[c][j])
                << "curve " << c << " point " << j;
}

// The sweep of the tiny model writes the next level over the previous one.
// Stopped at any step, it must write the file that a run keeping three
// buffers writes at the same step: the same curves, the same three levels.
TEST_F(Restart, AStopWritesTheFileOfARunThatKeepsThreeBuffers) {
    CDornoDoc probe;
    MakeTinyRun(probe, dir.File("tiny.kvl"), dir.File("probe.txt"));
    ASSERT_EQ(probe.CheckModel(0), 1);
    const int total = probe.m_nTotalSteps;
    ASSERT_GT(total, 5);

    struct Case {
        const char* what;
        int request; // the step after which the stop is asked for
        int saved;   // the step of the file
    };
    const Case cases[] = {
        {"early", 3, 4},
        {"before the last step", total - 2, total - 1},
        {"at the last step", total - 1, total - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTinyRun(doc, dir.File("tiny.kvl"), dir.File("rec.txt"));
        int over = -1;
        monitor.onBegin = [&] { over = doc.m_bNextOverPrevious; };
        monitor.stopAt = c.request;
        ui.chosenFiles = {res};
        ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
        EXPECT_EQ(over, 1);
        EXPECT_EQ(doc.m_nStep, c.saved);
        EXPECT_EQ(monitor.steps.back(), c.saved);
        const std::string written = ReadFileBytes(res);

        CDornoDoc kept;
        MakeTinyRun(kept, dir.File("tiny.kvl"), dir.File("kept.txt"));
        monitor.onBegin = [&] { kept.m_bNextOverPrevious = 0; };
        monitor.stopAt = c.saved;
        const std::string keptRes = dir.File("kept.res");
        ui.chosenFiles = {keptRes};
        ASSERT_EQ(kept.Run(0), 1) << kept.m_strMessage;
        ASSERT_EQ(kept.m_nStep, c.saved);
        const std::string reference = ReadFileBytes(keptRes);

        ASSERT_EQ(written.size(), reference.size());
        EXPECT_EQ(I32(written, 1024), c.saved);
        EXPECT_TRUE(written.compare(1024, std::string::npos, reference, 1024) == 0);
        EXPECT_EQ(ReadFileBytes(dir.File("rec.txt")), ReadFileBytes(dir.File("kept.txt")));
    }
    monitor.onBegin = nullptr;
    monitor.stopAt = -1;
}

// A receiver may be changed to sample acceleration before a restart, which
// then keeps three buffers: its lines go on as those of a run that sampled
// acceleration from the start.
TEST_F(Restart, ARestartSamplingAccelerationGoesOnAsAnUninterruptedRun) {
    CDornoDoc whole;
    MakeTinyRun(whole, dir.File("tiny.kvl"), dir.File("whole.txt"));
    whole.m_Receivers[0].m_nDataType = ReceiverAcceleration;
    ASSERT_EQ(whole.Run(0), 1) << whole.m_strMessage;
    monitor.steps.clear();

    const int s = 13; // after the wave has reached the receiver (at about step 11)
    RunAndStop(s - 1);
    doc.m_Receivers[0].m_nDataType = ReceiverAcceleration;
    ui.chosenFiles = {res};
    ASSERT_EQ(doc.Run(1), 1) << doc.m_strMessage;
    EXPECT_EQ(monitor.steps.front(), s + 1);
    EXPECT_EQ(doc.m_nStep, whole.m_nTotalSteps);

    // The receiver lines from step s + 1 on.
    auto linesAfter = [](const std::string& text, int step) {
        std::vector<std::string> out;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            if (std::atoi(line.c_str()) > step) out.push_back(line);
            at = end + 1;
        }
        return out;
    };
    const std::vector<std::string> restarted = linesAfter(ReadFileBytes(dir.File("rec.txt")), s);
    const std::vector<std::string> reference = linesAfter(ReadFileBytes(dir.File("whole.txt")), s);
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(restarted, reference);
    for (int c = 0; c < 2; ++c)
        for (int j = s + 1; j <= whole.m_nTotalSteps; ++j)
            ASSERT_EQ(doc.m_PlotReceiver.m_pY[c][j], whole.m_PlotReceiver.m_pY[c][j])
                << "curve " << c << " point " << j;
}

TEST_F(Restart, RefusesOtherModelsAndChangedJobParametersButTakesAnotherDuration) {
    RunAndStop(3); // the file holds step 4
    const std::string good = ReadFileBytes(res);
    WriteFileBytes(dir.File("other.res"), good);
    WriteFileBytes(dir.File("short.res"), good.substr(0, good.size() - 10));
    WriteFileBytes(dir.File("text.res"), "<<SomethingElse>>\n");
    // Stored counts that the file's bytes cannot back are refused before
    // anything is read or allocated for them.
    auto withI32 = [](std::string b, std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(std::uint32_t(v) >> (8 * i));
        return b;
    };
    const int n = I32(good, 1090);
    WriteFileBytes(dir.File("huge.res"), withI32(good, 1090, 878084283));
    WriteFileBytes(dir.File("hugeboth.res"),
                   withI32(withI32(good, 1086, 878084283), 1090, 878084283));
    // The second pair's count: the first pair would be read before it.
    WriteFileBytes(dir.File("second.res"), withI32(good, 1090 + 4 + 16 * std::size_t(n), n + 1));

    struct Case {
        const char* name;
        std::string file;
        std::function<void()> change;
        std::string text; // the reader's refusal
    };
    const Case cases[] = {
        {"another model", res, [&] { doc.SetPathName(dir.File("other.kvl")); },
         "'" + dir.File("tiny.kvl") + "' is not the same as current job"},
        {"changed PointPerCycle", res,
         [&] {
             doc.m_nPointPerCycle = 11;
             doc.m_fMinWaveLength = 0.0011f;
         },
         "Don't change job parameters for restart job, except the duration."},
        {"not a restart file", dir.File("text.res"), [] {},
         "'" + dir.File("text.res") + "' is not a Kelvane restart file."},
        {"cut short", dir.File("short.res"), [] {}, "Failed to load grid data."},
        {"count above the largest", dir.File("huge.res"), [] {}, "Failed to load plot data."},
        {"largest count beyond the file", dir.File("hugeboth.res"), [] {},
         "Failed to load plot data."},
        {"second count above the largest", dir.File("second.res"), [] {},
         "Failed to load plot data."},
        {"missing", dir.File("none.res"), [] {},
         "Unable to open file " + dir.File("none.res") + "."},
    };
    // Every compared field, changed in the file: nx, ny, nz, I, J, K, then
    // hx, hy, hz and dt.
    struct Field {
        const char* name;
        std::size_t at;
    };
    const Field fields[] = {{"nx", 1028}, {"ny", 1032}, {"nz", 1036}, {"I", 1040},  {"J", 1044},
                            {"K", 1048},  {"hx", 1058}, {"hy", 1062}, {"hz", 1066}, {"dt", 1070}};
    std::vector<Case> changed;
    for (const Field& f : fields) {
        std::string b = good;
        b[f.at] = static_cast<char>(b[f.at] ^ 1); // one more or one less, or the float's last bit
        const std::string file = dir.File(std::string("changed_") + f.name + ".res");
        WriteFileBytes(file, b);
        changed.push_back({f.name, file, [] {},
                           "Don't change job parameters for restart job, except the duration."});
    }
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), changed.begin(), changed.end());
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        MakeTinyRun(doc, dir.File("tiny.kvl"), dir.File("rec.txt"));
        c.change();
        ui.messages.clear();
        monitor.steps.clear();
        // The retry that is offered gets a cancelled chooser.
        ui.chosenFiles = {c.file, ""};
        EXPECT_EQ(doc.Run(1), 0);
        EXPECT_TRUE(HasMessage(ui, c.text));
        EXPECT_TRUE(HasMessage(ui, "Failed to load the restart file. Try again?"));
        EXPECT_TRUE(monitor.steps.empty());
        EXPECT_EQ(doc.m_bRunning, 0);
    }

    // A shorter Duration: the curves keep what fits and the run ends at the
    // new step count; one that ends before the stored step takes no step.
    MakeTinyRun(doc, dir.File("tiny.kvl"), dir.File("rec.txt"));
    doc.m_fDuration = 1.0e-7f;
    ui.chosenFiles = {res};
    ASSERT_EQ(doc.Run(1), 1) << doc.m_strMessage;
    EXPECT_EQ(monitor.steps.front(), 5);
    EXPECT_EQ(doc.m_nStep, doc.m_nTotalSteps);
    EXPECT_EQ(doc.m_PlotReceiver.m_pX[0][3], F32(good, 1094 + 4 * 3));

    monitor.steps.clear();
    doc.m_fDuration = 3.0e-8f;
    ui.chosenFiles = {res};
    EXPECT_EQ(doc.Run(1), 1) << doc.m_strMessage;
    EXPECT_TRUE(monitor.steps.empty());
}

TEST_F(Restart, AHeaderLongerThanItsPlaceIsRefusedAndWritesNothing) {
    // Preparation alone sets up the arrays that a restart file is written from, so saving can be
    // tested without running a step.
    ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
    // The 1100 letters exceed the 1024 bytes kept for the header before anything else is added to
    // it.
    doc.SetPathName("/" + std::string(1100, 'm') + "/tiny.kvl");
    EXPECT_EQ(doc.SaveRestartFile(res), 0);
    EXPECT_NE(doc.m_strMessage.find("too long"), std::string::npos) << doc.m_strMessage;
    // The length has to be checked before the file is opened, otherwise an empty or partial file
    // would be left behind.
    EXPECT_FALSE(std::filesystem::exists(res));

    doc.SetPathName(dir.File("tiny.kvl"));
    // The same prepared document saves once its path is short again, so the refusal has not
    // disturbed its state.
    ASSERT_EQ(doc.SaveRestartFile(res), 1) << doc.m_strMessage;
    // An unwritable target keeps nothing half-written.
    EXPECT_EQ(doc.SaveRestartFile(dir.File("no/such/folder/x.res")), 0);
    EXPECT_EQ(doc.m_strMessage, "Unable to open file " + dir.File("no/such/folder/x.res") + ".");
    // The threads are stopped before the arrays are freed, so that no worker is left running on
    // released memory. Without arrays there is nothing to save, and the file name plays no part in
    // the refusal.
    doc.StopWorkerThreads();
    doc.FreeSolverArrays();
    EXPECT_EQ(doc.SaveRestartFile(res), 0);
    EXPECT_EQ(doc.m_strMessage, "Internal data error.");
}

} // namespace
