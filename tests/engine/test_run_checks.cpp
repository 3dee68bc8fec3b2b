/*
 * These tests check the questions a document settles before a run: whether memory suffices,
 * whether the model is held against rigid body motion, and whether receiver files may be
 * overwritten. Most are tables of cases, each run on a fresh document so that no message or
 * scripted value carries over. The memory cases feed made-up figures through two overridden
 * methods, so the results don't depend on the machine. Each check reports twice, by its return
 * value and by m_strMessage, and the tests hold both to exact values or to a fixed start.
 */
#include "support/ModelBuilders.h"

#include "engine/MemoryProbe.h"
#include "model/DornoDoc.h"

#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using test_models::SetUpSource;

namespace {

// A document whose memory status and probe are scripted.
class MemoryDoc : public CDornoDoc {
public:
    platform::MemoryStatus GetMemoryStatus() override { return status; }
    // Keeps the requested amount as well as answering, so a test can tell a probe that found
    // everything from one that never ran.
    std::int64_t ProbeFreeMemory(std::int64_t needKb) override {
        probedKb = needKb;
        return probeResult;
    }
    platform::MemoryStatus status;
    std::int64_t probeResult = 0;
    // A need is never negative, so -1 still being here after CheckMemory proves that no probe was
    // made.
    std::int64_t probedKb = -1;
};

} // namespace

TEST(MemoryCheck, NeedAgainstAvailableMemory) {
    // A 9 x 9 x 9 cell grid: 1000 nodes of 44 bytes, and the tables around them.
    MemoryDoc sized;
    // Nodes are one more than cells on each axis: 10 x 10 x 10 x 44 = 44000 bytes.
    sized.m_nI = sized.m_nJ = sized.m_nK = 9;
    ASSERT_EQ(sized.GetModelMemoryBytes(), 44000);
    // Taken from the document instead of written as a number, so the cases below stay at the exact
    // limits when the size of the tables changes.
    const std::uint64_t need = static_cast<std::uint64_t>(sized.GetRunMemoryBytes());
    ASSERT_GT(need, 44000u);
    constexpr std::uint64_t kPlenty = 1ull << 40;
    struct Case {
        const char* what;
        std::uint64_t physical, swap, virtualMem;
        int probe;
        std::int64_t probeResult;
        int result;
        std::string message;
        std::int64_t probedKb; // -1: no probe
    };
    // The figures are in bytes, the messages in Kb. With need - 10240 bytes of RAM the warning
    // says 10Kb. With need - 20480 of RAM and 10240 of swap, 10240 bytes are still uncovered, so
    // the error also says 10Kb. A probe is made just where RAM is short but swap covers the rest,
    // and its own answer, 7 in the failing case, then replaces the computed shortage in the
    // message.
    const Case cases[] = {
        {"plenty", kPlenty, 0, kPlenty, 1, 0, 1, "Check Memory completed.", -1},
        {"need equal to the available memory warns", need, 0, kPlenty, 0, 0, 1,
         "Warning: This model needs 0Kb more RAM to avoid using virtual memory.\n", -1},
        {"short of RAM, with swap", need - 10240, 1u << 20, kPlenty, 0, 0, 1,
         "Warning: This model needs 10Kb more RAM to avoid using virtual memory.\n", -1},
        {"short of RAM, probe finds all", need - 10240, 1u << 20, kPlenty, 1, 0, 1,
         "Warning: This model needs 10Kb more RAM to avoid using virtual memory.\n",
         std::int64_t(need / 1024)},
        {"short of RAM, probe misses some", need - 10240, 1u << 20, kPlenty, 1, 7, 0,
         "This model needs 7Kb more memory.\n", std::int64_t(need / 1024)},
        // An unlimited address space does not make memory: beyond the
        // physical memory and the free swap the run is refused.
        {"short of RAM and swap", need - 20480, 10240, kPlenty, 1, 0, 0,
         "Error: This model needs 10Kb more memory.\n", -1},
        {"short of virtual memory", kPlenty, 0, need - 20480, 1, 0, 0,
         "Error: This model needs 20Kb more memory.\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDoc doc;
        doc.m_nI = doc.m_nJ = doc.m_nK = 9;
        doc.status.availPhysical = c.physical;
        doc.status.availSwap = c.swap;
        doc.status.availVirtual = c.virtualMem;
        doc.probeResult = c.probeResult;
        EXPECT_EQ(doc.CheckMemory(c.probe), c.result);
        EXPECT_EQ(doc.m_strMessage, c.message);
        EXPECT_EQ(doc.probedKb, c.probedKb);
    }
}

TEST(MemoryCheck, RunNeedCountsTheReceiverCurvesAndTheCoefficientTables) {
    MemoryDoc doc;
    doc.m_nI = doc.m_nJ = doc.m_nK = 9;
    const std::int64_t bare = doc.GetRunMemoryBytes();
    // Fewer coefficient sets allowed: smaller tables.
    doc.m_nCMax = 1024;
    // Measured after m_nCMax is lowered, so that the last difference in this test holds the curves
    // alone and not the smaller tables.
    const std::int64_t fewerSets = doc.GetRunMemoryBytes();
    EXPECT_LT(fewerSets, bare);
    // A receiver and a source over a million steps: four curves of x and y.
    doc.AllocReceiverList();
    doc.AllocSourceList();
    CReceiver r;
    r.m_strName = "R";
    ASSERT_EQ(doc.AddReceiver(r), 1);
    CSource src;
    SetUpSource(src, "S");
    ASSERT_EQ(doc.AddSource(src), 1);
    doc.m_nTotalSteps = 1000000 - 1;
    // A curve has one point more than there are steps, which is why the step count is set to
    // 1000000 - 1. Each point is two 4-byte floats, so the four curves add 32000000 bytes.
    EXPECT_EQ(doc.GetRunMemoryBytes() - fewerSets, 4 * 1000000 * 8);
}

// Run preparation: a need that only swap can meet is warned of through the
// document's messages (the log of a batch); one beyond memory and swap
// stops the preparation with the check's text.
TEST(MemoryCheck, RunPreparationWarnsThroughTheMessagesAndRefusesBeyondSwap) {
    testing_support::FakeUi ui;
    testing_support::TempDir dir;
    struct Case {
        const char* what;
        // Together these decide the case: 0.5 + 1.0 covers the need with swap, while 0.5 + 0.25
        // leaves a quarter of it unmet.
        double physical, swap; // as parts of the need
        int prepared;
        std::string text; // start of the message
    };
    const Case cases[] = {
        {"in memory", 2.0, 0.0, 1, ""},
        {"in swap", 0.5, 1.0, 1, "Warning: This model needs "},
        {"beyond swap", 0.5, 0.25, 0, "Error: This model needs "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryDoc doc;
        test_models::MakeTinyRun(doc, dir.File("tiny.kvl"), dir.File("rec.txt"));
        // The check has to come first: it works out the step count, and the memory need read next
        // depends on it through the curves.
        ASSERT_EQ(doc.CheckModel(0), 1);
        const double need = double(doc.GetRunMemoryBytes());
        doc.status.availPhysical = std::uint64_t(need * c.physical);
        doc.status.availSwap = std::uint64_t(need * c.swap);
        doc.status.availVirtual = 1ull << 40;
        ui.messages.clear();
        EXPECT_EQ(doc.PrepareRun(), c.prepared);
        // Threads stop before the arrays go, so that no worker can touch freed memory. Both calls
        // are made after a refusal too, and must leave m_strMessage alone because it is read
        // below.
        doc.StopWorkerThreads();
        doc.FreeSolverArrays();
        if (c.prepared) {
            // rfind with position 0 tests for a prefix. An empty prefix matches any text, so the
            // case "in memory" passes only if no message at all was sent.
            const bool warned =
                !ui.messages.empty() && ui.messages.back().text.rfind(c.text, 0) == 0;
            EXPECT_EQ(warned, !c.text.empty());
            if (warned) {
                // The type also carries the button bits, so the icon is compared under its mask.
                EXPECT_EQ(ui.messages.back().type & platform::MsgIconMask,
                          platform::MsgIconInformation);
            }
        } else {
            EXPECT_EQ(doc.m_strMessage.rfind(c.text, 0), 0u) << doc.m_strMessage;
        }
    }
}

TEST(MemoryCheck, FiguresBeyondThirtyTwoBits) {
    MemoryDoc doc;
    doc.m_nI = doc.m_nJ = doc.m_nK = 2000;
    // 2001 cubed times 44 is 352528264044, far past what 32 bits hold.
    EXPECT_EQ(doc.GetModelMemoryBytes(), 2001LL * 2001LL * 2001LL * 44LL);
    const std::int64_t need = doc.GetRunMemoryBytes();
    doc.status.availPhysical = 0;
    doc.status.availSwap = 1024;
    doc.status.availVirtual = 1ull << 47;
    EXPECT_EQ(doc.CheckMemory(0), 0);
    // With no RAM and 1024 bytes of swap, the shortage is the need less 1024, and it must reach
    // the text without being cut to 32 bits.
    EXPECT_EQ(doc.m_strMessage, "Error: This model needs " + std::to_string((need - 1024) / 1024) +
                                    "Kb more memory.\n");

    // A grid beyond the 64-bit range needs the most there is, never a wrapped figure.
    doc.m_nI = doc.m_nJ = doc.m_nK = INT_MAX - 1;
    // INT_MAX - 1 cells keep the node count of one axis, cells + 1, within an int. Its cube is
    // near 2 to the 93rd, so the product has to stop at the limit, and adding the tables must not
    // push the second figure over it.
    EXPECT_EQ(doc.GetModelMemoryBytes(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(doc.GetRunMemoryBytes(), std::numeric_limits<std::int64_t>::max());
}

namespace {
// The probe takes plain functions that carry no state of their own, so the counters live here and
// are reset before each case.
int g_blocksLeft = 0;  // blocks the fake allocator still hands out
int g_outstanding = 0; // blocks not yet released
void* FakeObtain(std::size_t bytes) {
    // The probe must ask for blocks of exactly 10 Kb; the expected figures of the cases rest on
    // that size.
    EXPECT_EQ(bytes, 10240u);
    if (g_blocksLeft <= 0) return nullptr;
    --g_blocksLeft;
    ++g_outstanding;
    return std::malloc(bytes);
}
void FakeRelease(void* block) {
    --g_outstanding;
    std::free(block);
}
} // namespace

TEST(MemoryCheck, ProbeCountsTheKilobytesNotObtained) {
    struct Case {
        std::int64_t needKb;
        int available; // blocks
        std::int64_t missing;
    };
    // A need of 100 is ten blocks; with three obtained, 100 - 30 = 70 is missing. A remainder
    // smaller than a block isn't counted: 105 is met by ten blocks, and 5 needs none even when
    // none can be had.
    const Case cases[] = {
        {100, 1000, 0}, {100, 3, 70}, {100, 0, 100}, {105, 10, 0}, {5, 0, 0}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needKb);
        g_blocksLeft = c.available;
        g_outstanding = 0;
        EXPECT_EQ(ProbeMemoryBlocks(c.needKb, FakeObtain, FakeRelease), c.missing);
        // Blocks are only tried, not kept: each one obtained must be released again, also when the
        // probe ends short.
        EXPECT_EQ(g_outstanding, 0);
    }
    // The same probe with the document's real allocation; 1000 Kb is small enough to expect in
    // full.
    CDornoDoc doc;
    EXPECT_EQ(doc.ProbeFreeMemory(1000), 0);
}

// A longitudinal hold fixes the direction of its axis, a shear hold the two directions across it,
// and an oblique item fixes all three with either mode. Holds of several items add up, and a
// direction is reported when no item holds it.
TEST(RigidBodyMotion, HoldsByOrientation) {
    enum Kind { Boundary, Source };
    struct Item {
        Kind kind;
        // 0 is oblique; 1, 2 and 3 are the x, y and z axes.
        std::int16_t orientation;
        int longitudinal, shear;
        // Goes to m_bDurationOnly of a boundary or m_nPulseEcho of a source. When set, the item
        // counts only if its duration reaches the end of the run.
        int limited;    // duration only / pulse echo
        float duration; // of both modes
    };
    struct Case {
        const char* what;
        std::vector<Item> items;
        // Every letter keeps its trailing space because the message puts "direction(s)." straight
        // after this text.
        const char* free; // free direction letters, empty: all held
    };
    // In the case with three boundaries, x is held by the first, y by the second, and z only by
    // the shear hold of the third. Against the run of 1e-5, a limited hold of 5e-6 is dropped,
    // while one of exactly 1e-5 still counts.
    const Case cases[] = {
        {"nothing", {}, "x y z "},
        {"oblique boundary, longitudinal", {{Boundary, 0, 1, 0, 0, 1}}, ""},
        {"oblique boundary, shear", {{Boundary, 0, 0, 1, 0, 1}}, ""},
        {"x boundary, longitudinal", {{Boundary, 1, 1, 0, 0, 1}}, "y z "},
        {"x boundary, shear", {{Boundary, 1, 0, 1, 0, 1}}, "x "},
        {"y boundary, both", {{Boundary, 2, 1, 1, 0, 1}}, ""},
        {"y boundary, shear", {{Boundary, 2, 0, 1, 0, 1}}, "y "},
        {"z boundary, shear", {{Boundary, 3, 0, 1, 0, 1}}, "z "},
        {"z boundary, longitudinal", {{Boundary, 3, 1, 0, 0, 1}}, "x y "},
        {"duration-only boundary released before the end",
         {{Boundary, 0, 1, 1, 1, 5e-6f}},
         "x y z "},
        {"duration-only boundary lasting the run", {{Boundary, 2, 1, 0, 1, 1e-5f}}, "x z "},
        {"x and y longitudinal holds and an x shear hold",
         {{Boundary, 1, 1, 0, 0, 1}, {Boundary, 2, 1, 0, 0, 1}, {Boundary, 1, 0, 1, 0, 1}},
         ""},
        {"oblique source", {{Source, 0, 1, 0, 0, 1}}, ""},
        {"x source, longitudinal", {{Source, 1, 1, 0, 0, 1}}, "y z "},
        {"y source, shear only", {{Source, 2, 0, 1, 0, 1}}, "y "},
        {"pulse-echo source over before the end", {{Source, 3, 1, 1, 1, 5e-6f}}, "x y z "},
        {"pulse-echo source lasting the run", {{Source, 3, 1, 0, 1, 2e-5f}}, "x y "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDornoDoc doc;
        doc.m_fDuration = 1e-5f;
        int n = 0;
        for (const Item& it : c.items) {
            const std::string name = "I" + std::to_string(n++);
            if (it.kind == Boundary) {
                CBoundaryCondition b;
                b.m_strName = name;
                ASSERT_EQ(doc.AddBoundaryCondition(b), 1);
                CBoundaryCondition& added =
                    doc.m_BoundaryConditions[doc.m_BoundaryConditions.m_nCount - 1];
                added.m_nOrientation = it.orientation;
                added.m_nLModeFixed = it.longitudinal;
                added.m_nSModeFixed = it.shear;
                added.m_bDurationOnly = it.limited;
                added.m_fLDuration = added.m_fSDuration = it.duration;
            } else {
                CSource s;
                SetUpSource(s, name);
                ASSERT_EQ(doc.AddSource(s), 1);
                CSource& added = doc.m_Sources[doc.m_Sources.m_nCount - 1];
                added.m_nNormalAxis = it.orientation;
                added.m_nLMode = it.longitudinal;
                added.m_nSMode = it.shear;
                added.m_nPulseEcho = it.limited;
                added.m_fLDuration = added.m_fSDuration = it.duration;
            }
        }
        // A model that is held must leave earlier text in place, which this marker shows.
        doc.m_strMessage = "untouched";
        const std::string free = c.free;
        EXPECT_EQ(doc.CheckRigidBodyMotion(), free.empty() ? 1 : 0);
        EXPECT_EQ(doc.m_strMessage,
                  free.empty() ? "untouched"
                               : "There may be rigid body motion in " + free + "direction(s).");
    }
}

TEST(ReceiverFileOverwrite, AsksOnlyForExistingFiles) {
    const std::string declined = "Please use 'Receiver Configuration' command under Wave menu to "
                                 "change receiver output file name.";
    testing_support::TempDir dir;
    const std::string first = dir.File("first.txt");
    // A file of no bytes still exists, so it has to appear in the question.
    const std::string empty = dir.File("empty.txt");
    const std::string missing = dir.File("missing.txt");
    testing_support::WriteFileBytes(first, "12345");
    testing_support::WriteFileBytes(empty, "");

    {
        SCOPED_TRACE("no receivers");
        testing_support::FakeUi ui;
        CDornoDoc doc;
        // Without receivers the message stays as it was; with receivers and nothing to ask, as in
        // the next block, it is emptied.
        doc.m_strMessage = "kept";
        EXPECT_EQ(doc.CheckReceiverFileOverwrite(), 1);
        EXPECT_EQ(doc.m_strMessage, "kept");
        EXPECT_TRUE(ui.messages.empty());
    }
    // ASSERT_EQ returns from this lambda only, so after a failed add the calling test still goes
    // on.
    auto makeDoc = [](CDornoDoc& doc, const std::vector<std::string>& files) {
        int n = 0;
        for (const std::string& f : files) {
            CReceiver r;
            r.m_strName = "R" + std::to_string(n++);
            r.m_strOutputFile = f;
            ASSERT_EQ(doc.AddReceiver(r), 1);
        }
    };
    {
        SCOPED_TRACE("no file exists yet");
        testing_support::FakeUi ui;
        CDornoDoc doc;
        // Neither a receiver without an output file nor one whose file isn't there yet gives a
        // reason to ask.
        makeDoc(doc, {"", missing});
        doc.m_strMessage = "cleared";
        EXPECT_EQ(doc.CheckReceiverFileOverwrite(), 1);
        EXPECT_EQ(doc.m_strMessage, "");
        EXPECT_TRUE(ui.messages.empty());
    }
    const std::string question = "Do you want to overwrite following receiver output file(s)?\n'" +
                                 first + "' (5 Bytes)\n'" + empty +
                                 "' (0 Bytes)\nTo overwrite file(s) choose Yes; To change file "
                                 "name choose No.";
    for (int answer : {platform::AnswerNo, platform::AnswerYes}) {
        SCOPED_TRACE(answer);
        testing_support::FakeUi ui;
        ui.answers = {answer};
        CDornoDoc doc;
        // The existing files stand first and last with the two skipped kinds between them, so the
        // single question must list both in receiver order.
        makeDoc(doc, {first, missing, "", empty});
        EXPECT_EQ(doc.CheckReceiverFileOverwrite(), answer == platform::AnswerYes ? 1 : 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, question);
        EXPECT_EQ(ui.messages[0].type,
                  static_cast<unsigned>(platform::MsgYesNo | platform::MsgIconQuestion));
        // Yes empties the message; No leaves the hint on where to change the file name, alongside
        // the result 0.
        EXPECT_EQ(doc.m_strMessage, answer == platform::AnswerYes ? "" : declined);
    }
}
