// Receiver output files over a run: opening (fresh and restarted), refusals
// before anything is written, write failures, closing, and the receiver
// plot's curves.
#include "model/DornoDoc.h"

#include "ScriptedMonitor.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

// Each test adds its receivers and sources first, then calls Prepare, opens the files, drives the
// steps through Run and closes. The refusal tests can stop at the opening.
class ReceiverOutput : public testing::Test {
protected:
    void SetUp() override {
        test_models::GiveObject(doc, 4, 4, 4, [](int, int, int) { return std::uint8_t(0); });
        test_models::AddMaterial(doc, {0});
        // Both tables are allocated here because AddReceiver and the plot test write straight into
        // the next slot.
        ASSERT_TRUE(doc.m_Receivers.Alloc());
        ASSERT_TRUE(doc.m_Sources.Alloc());
    }

    // Takes the next slot by raising the count, so the receiver's index is its order of adding.
    // The returned reference lets a test change fields afterwards, as the plot test does with the
    // centre of R2.
    CReceiver& AddReceiver(const std::string& name, const std::string& file) {
        CReceiver& r = doc.m_Receivers[doc.m_Receivers.m_nCount++];
        r.m_strName = name;
        r.m_strOutputFile = file;
        r.m_fCenter[0] = r.m_fCenter[1] = 2 * test_models::kVoxelEdge;
        // Neighbouring nodes lie one voxel edge apart, so half an edge around (2, 2) covers a
        // single node. Setting m_W[0][2][2] therefore sets the whole longitudinal value.
        r.m_fRadius = 0.5f * test_models::kVoxelEdge;
        r.m_fNormal[2] = 1.0f;
        r.m_fShear[0] = 1.0f;
        r.NormalizeDirections();
        return r;
    }

    // Call it after the receivers and sources are in place, since the plot gets its curves from
    // them. It returns void because the ASSERT macros need that; a failure leaves this helper, not
    // the calling test.
    void Prepare() {
        ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
        ASSERT_EQ(doc.SetUpReceiverPlot(), 1);
    }

    // Steps first .. last: the sampling's result of each step.
    std::string Run(int first, int last) {
        // One character per step, both ends included: Run(0, 4) gives "11111" when all five
        // succeed. A failed step does not stop the loop, so a test can see what the steps after it
        // return. Only sampling runs here; the fields keep the values the test gave them.
        std::string results;
        for (int n = first; n <= last; ++n) {
            doc.m_nStep = n;
            results += doc.SampleReceivers() ? '1' : '0';
        }
        return results;
    }

    static int Lines(const std::string& text) {
        int n = 0;
        // Counts line ends, so text after the last newline does not count as a line.
        for (char c : text) n += c == '\n';
        return n;
    }

    // Members are destroyed in reverse order, so doc goes first, while the folder object and the
    // UI still exist.
    testing_support::FakeUi ui;
    testing_support::TempDir dir;
    CDornoDoc doc;
};

TEST_F(ReceiverOutput, FreshRunWritesEveryStepAndRestartAppends) {
    const std::string a = dir.File("a.txt");
    WriteFileBytes(a, "lines of an earlier run\n");
    AddReceiver("A", a);
    AddReceiver("Silent", ""); // no file: plot only
    Prepare();
    doc.m_W[0][2][2] = 1.0f;

    ASSERT_EQ(doc.OpenReceiverFiles(0), 1) << doc.m_strMessage;
    EXPECT_NE(doc.m_ReceiverFiles.File(0), nullptr);
    // File slots are indexed by receiver. The one without a file has a null slot, yet its sampling
    // still has to count as a success in the results below.
    EXPECT_EQ(doc.m_ReceiverFiles.File(1), nullptr);
    EXPECT_EQ(Run(0, 4), "11111");
    ASSERT_EQ(doc.CloseReceiverFiles(), 1) << doc.m_strMessage;
    EXPECT_EQ(doc.m_ReceiverFiles.count, 0);
    std::string text = ReadFileBytes(a);
    EXPECT_EQ(Lines(text), 5);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // step 0.
    EXPECT_EQ(text.rfind("0 ", 0), 0u) << text; // the earlier run's lines are gone
    // Each receiver has two curves, longitudinal first, so curve 2 belongs to "Silent" (2 x 1 +
    // 0). It must reach the plot at step 4 although nothing is written for it.
    EXPECT_FLOAT_EQ(doc.m_PlotReceiver.m_pY[2][4], 1.0f);

    // A restarted run goes on in the same files.
    ASSERT_EQ(doc.OpenReceiverFiles(1), 1) << doc.m_strMessage;
    EXPECT_EQ(Run(5, 6), "11");
    ASSERT_EQ(doc.CloseReceiverFiles(), 1);
    text = ReadFileBytes(a);
    EXPECT_EQ(Lines(text), 7);
    // The leading newline ties the 6 to the start of a line, so a digit inside another column
    // cannot match.
    EXPECT_NE(text.find("\n6 "), std::string::npos) << text;
}

TEST_F(ReceiverOutput, TwoReceiversWithOneFileAreRefusedBeforeAnythingIsWritten) {
    // The folder has to exist for the path through sub/.. to lead to the real shared.txt.
    std::filesystem::create_directory(dir.path() / "sub");
    const std::string shared = dir.File("shared.txt");
    WriteFileBytes(shared, "kept\n");
    struct Case {
        const char* label;
        std::string second;
    };
    const Case cases[] = {
        {"same name", shared},
        {"another spelling", dir.File("sub/../shared.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Resetting the count makes the next case fill the same three slots again.
        doc.m_Receivers.m_nCount = 0;
        AddReceiver("Front", shared);
        // Placed between the two that clash, so its file would appear if files were created one by
        // one before all names had been compared.
        AddReceiver("Middle", dir.File("middle.txt"));
        AddReceiver("Back", c.second);
        EXPECT_EQ(doc.OpenReceiverFiles(0), 0);
        // In both cases the message shows the path as the first of the two receivers spells it.
        EXPECT_EQ(doc.m_strMessage,
                  "Receivers 'Front' and 'Back' write to the same output file \"" + shared +
                      "\". Please give each receiver its own output file.");
        EXPECT_EQ(doc.m_ReceiverFiles.count, 0);
        EXPECT_EQ(ReadFileBytes(shared), "kept\n");
        EXPECT_FALSE(std::filesystem::exists(dir.File("middle.txt")));
    }
}

TEST_F(ReceiverOutput, FileThatCannotBeCreatedStopsTheRunAndTouchesNoOtherFile) {
    const std::string kept = dir.File("kept.txt");
    const std::string missing = dir.File("no such folder/r.txt");
    WriteFileBytes(kept, "an earlier run\n");
    AddReceiver("Kept", kept);
    AddReceiver("New", dir.File("new.txt"));
    // The failing receiver comes last, so the two before it have had their turn. Its folder does
    // not exist, so appending fails just as creating does, and both restart values are tried.
    AddReceiver("Lost", missing);
    Prepare();
    for (int restart : {0, 1}) {
        EXPECT_EQ(doc.OpenReceiverFiles(restart), 0);
        EXPECT_EQ(doc.m_strMessage, "Unable to Open file \"" + missing + "\"");
        EXPECT_EQ(doc.m_ReceiverFiles.count, 0);
        EXPECT_EQ(ReadFileBytes(kept), "an earlier run\n");
        EXPECT_FALSE(std::filesystem::exists(dir.File("new.txt"))) << restart;
    }
}

// Two runs started at once with the same output file: the second finds the
// file locked and refuses to start, leaving the first run's file and
// creating none of its own.
TEST_F(ReceiverOutput, AFileThatAnotherRunWritesRefusesTheRun) {
    const std::string busy = dir.File("busy.txt");
    AddReceiver("A", busy);
    Prepare();
    ASSERT_EQ(doc.OpenReceiverFiles(0), 1) << doc.m_strMessage;
    EXPECT_EQ(Run(0, 2), "111");
    // Lines may still sit in the stream's buffer; without the flush the read below could miss some
    // of the three.
    std::fflush(doc.m_ReceiverFiles.File(0));
    const std::string first = ReadFileBytes(busy);
    ASSERT_EQ(Lines(first), 3);

    CDornoDoc other;
    test_models::GiveObject(other, 4, 4, 4, [](int, int, int) { return std::uint8_t(0); });
    test_models::AddMaterial(other, {0});
    ASSERT_TRUE(other.m_Receivers.Alloc());
    // "New" comes before the locked file, so a leftover new.txt would show that opening had begun
    // before the lock was noticed.
    for (const char* name : {"New", "Same"}) {
        CReceiver& r = other.m_Receivers[other.m_Receivers.m_nCount++];
        r.m_strName = name;
        r.m_strOutputFile = std::string(name) == "New" ? dir.File("new.txt") : busy;
    }
    for (int restart : {0, 1}) {
        SCOPED_TRACE(restart);
        EXPECT_EQ(other.OpenReceiverFiles(restart), 0);
        EXPECT_EQ(other.m_strMessage,
                  "The receiver output file \"" + busy +
                      "\" is being written by another run. Please wait for that run to end or "
                      "give receiver 'Same' another output file.");
        EXPECT_EQ(ReadFileBytes(busy), first);
        EXPECT_FALSE(std::filesystem::exists(dir.File("new.txt")));
    }

    // Once the first run has closed its files, the second may start.
    ASSERT_EQ(doc.CloseReceiverFiles(), 1);
    ASSERT_EQ(other.OpenReceiverFiles(1), 1) << other.m_strMessage;
    EXPECT_EQ(other.CloseReceiverFiles(), 1);
}

// A run that fails to start, whatever stops it, leaves the files of the run
// before as they were.
TEST_F(ReceiverOutput, ARunThatDoesNotStartTruncatesNoFile) {
    run_loop_tests::ScriptedMonitor monitor;
    const std::string earlier = dir.File("earlier.txt");
    WriteFileBytes(earlier, "an earlier run\n");
    AddReceiver("R", earlier);
    doc.m_fMinWaveLength = 0.0004f;
    doc.m_nPointPerCycle = 1;
    doc.m_fDuration = 1e-7f;
    doc.SetPathName(dir.File("m.kvl"));
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"the monitor cannot be shown", [&] { monitor.canBegin = false; }},
        {"another run writes the file", [&] { monitor.canBegin = true; }},
    };
    // Declared outside the loop so that the file stays held until the explicit close at the end.
    CDornoDoc holder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        if (monitor.canBegin) {
            // A second document holds the file as a running run would.
            test_models::GiveObject(holder, 4, 4, 4, [](int, int, int) { return std::uint8_t(0); });
            test_models::AddMaterial(holder, {0});
            ASSERT_TRUE(holder.m_Receivers.Alloc());
            CReceiver& r = holder.m_Receivers[holder.m_Receivers.m_nCount++];
            r.m_strName = "Holder";
            r.m_strOutputFile = earlier;
            // Opened for appending, because a fresh opening would itself empty the file whose text
            // is compared below.
            ASSERT_EQ(holder.OpenReceiverFiles(1), 1) << holder.m_strMessage;
        }
        // Cleared so that the count of 1 below belongs to this case alone.
        monitor.begun.clear();
        EXPECT_EQ(doc.Run(0), 0);
        EXPECT_EQ(monitor.begun.size(), 1u) << doc.m_strMessage; // prepared, up to the monitor
        EXPECT_EQ(doc.m_bRunning, 0);
        EXPECT_TRUE(monitor.steps.empty());
        EXPECT_EQ(ReadFileBytes(earlier), "an earlier run\n");
    }
    holder.CloseReceiverFiles();
}

TEST_F(ReceiverOutput, FailedWriteIsReportedOnceAndFailsTheRun) {
    // Linux provides this device: opening it works, but data written to it is refused as if the
    // disk were full.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string good = dir.File("good.txt");
    AddReceiver("Good", good);
    AddReceiver("Full", "/dev/full");
    Prepare();
    const std::string text =
        "Unable to write the output file \"/dev/full\" of receiver 'Full'. The run is ended; the "
        "file is incomplete.";

    // The failure shows when the buffered lines reach the device.
    ASSERT_EQ(doc.OpenReceiverFiles(0), 1) << doc.m_strMessage;
    // Lines of nearly 30 bytes add up to over 50 kB in 2000 steps, far more than a usual stream
    // buffer, so the failure appears during the run and not only at closing.
    const std::string results = Run(0, 1999);
    // First and last '0' coincide when there is one, but also when there is none; the next check
    // rules that out.
    EXPECT_EQ(results.find('0'), results.rfind('0')) << "reported more than once";
    ASSERT_NE(results.find('0'), std::string::npos);
    EXPECT_EQ(doc.m_strMessage, text);
    // The failed file is dropped from its slot, which lets later steps succeed again for the other
    // receiver.
    EXPECT_EQ(doc.m_ReceiverFiles.File(1), nullptr);
    // Emptied so that the text found after closing must have been set by the closing itself, which
    // still has to report the earlier failure.
    doc.m_strMessage.clear();
    EXPECT_EQ(doc.CloseReceiverFiles(), 0);
    EXPECT_EQ(doc.m_strMessage, text);
    EXPECT_EQ(Lines(ReadFileBytes(good)), 2000); // the other receiver loses nothing

    // Lines still in the buffer at the end: the flush on closing fails.
    ASSERT_EQ(doc.OpenReceiverFiles(0), 1);
    EXPECT_EQ(Run(0, 0), "1");
    EXPECT_EQ(doc.CloseReceiverFiles(), 0);
    EXPECT_EQ(doc.m_strMessage, text);
    // The fresh opening emptied the 2000 lines, leaving just the one of step 0.
    EXPECT_EQ(Lines(ReadFileBytes(good)), 1);
    // The next run starts clean.
    ASSERT_EQ(doc.OpenReceiverFiles(0), 1);
    // Nothing was written this time, so a result of 0 could only come from a failure remembered
    // from the run before.
    EXPECT_EQ(doc.CloseReceiverFiles(), 1) << doc.m_strMessage;
}

TEST_F(ReceiverOutput, PlotHasTwoNamedCurvesPerReceiverAndSource) {
    AddReceiver("R1", "");
    CReceiver& r2 = AddReceiver("R2", "");
    // This centre and that of the source differ from the other entries, so the position checks
    // below can tell whose curve they read.
    r2.m_fCenter[2] = 0.0002f;
    CSource& s = doc.m_Sources[doc.m_Sources.m_nCount++];
    s.m_strName = "Pulser";
    s.m_fCenter[0] = 0.0001f;
    s.m_fRadius = 0.0001f;
    s.m_fNormal[2] = 1.0f;
    s.m_fShear[0] = 1.0f;
    s.NormalizeDirections();
    doc.SetTitle("model.wave");
    Prepare();
    const CPlotData& plot = doc.m_PlotReceiver;
    ASSERT_EQ(plot.m_nCount, 6);
    // Receivers come first, then sources, with L before T: (2 + 1) x 2 = 6 curves. Curve 3 is thus
    // T of R2, and curve 4 is L of the source.
    const char* legends[6] = {"L - R1", "T - R1",         "L - R2",
                              "T - R2", "L - Pulser (S)", "T - Pulser (S)"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(*plot.m_pLegend[c], legends[c]);
        // Steps run from 0 to m_nTotalSteps inclusive, hence one point more than the total.
        EXPECT_EQ(plot.m_pPointCount[c], doc.m_nTotalSteps + 1);
    }
    EXPECT_FLOAT_EQ(plot.m_pPosZ[3], 0.0002f);
    EXPECT_FLOAT_EQ(plot.m_pPosX[4], 0.0001f);
    EXPECT_EQ(plot.m_strMainTitle, "model.wave");
}

} // namespace
