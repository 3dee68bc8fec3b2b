/*
 * Tests the document class outside its numerical work: starting values, freeing, job parameters,
 * material names, messages, status texts, closing, views and the object's size text, followed by
 * two text helpers. Each document test builds its own document, sets public members directly to
 * reach the wanted state and then checks the members a method leaves behind. Where something would
 * be shown, a fake user interface is created before the document and records boxes, texts and
 * opened views. Several tests rest on the difference between the stored count of a list and
 * Count(), which also depends on whether the list is allocated.
 */
#include "model/DornoDoc.h"
#include "model/TextIo.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>

using testing_support::FakeUi;
using testing_support::TempDir;

namespace {

// Pins down the state of a fresh document. Numbers, flags and the view kind character are widened
// to double so that one loop can compare them, with the member's name shown on failure.
TEST(DornoDocTest, ConstructorSetsEveryDefault) {
    CDornoDoc d;
    struct Case {
        const char* name;
        double actual;
        double expected;
    };
    const double pi = 3.14159265358979;
    const Case cases[] = {
        {"m_nCropMin[0]", double(d.m_nCropMin[0]), 0},
        {"m_nCropMin[2]", double(d.m_nCropMin[2]), 0},
        {"m_nCropMax[0]", double(d.m_nCropMax[0]), -1},
        {"m_nCropMax[2]", double(d.m_nCropMax[2]), -1},
        {"m_nGrayLow", double(d.m_nGrayLow), 0},
        {"m_nGrayHigh", double(d.m_nGrayHigh), 254},
        {"m_fViewAngle[0]", double(d.m_fViewAngle[0]), -pi / 2},
        {"m_fViewAngle[1]", double(d.m_fViewAngle[1]), 0},
        {"m_fViewAngle[2]", double(d.m_fViewAngle[2]), pi / 2},
        {"m_bShowBox", double(d.m_bShowBox), 0},
        {"m_n3DStep", double(d.m_n3DStep), 1},
        {"m_fMinLWaveLength", double(d.m_fMinLWaveLength), 0},
        {"m_fMinSWaveLength", double(d.m_fMinSWaveLength), 0},
        {"m_nImageRows", double(d.m_nImageRows), 0},
        {"m_nImageCols", double(d.m_nImageCols), 0},
        {"m_fImageResX", double(d.m_fImageResX), 254},
        {"m_fImageResY", double(d.m_fImageResY), 254},
        {"m_bWaveSlice", double(d.m_bWaveSlice), 0},
        {"m_b3DRendering", double(d.m_b3DRendering), 0},
        {"m_bMaterialColors", double(d.m_bMaterialColors), 0},
        {"m_nDibWidth", double(d.m_nDibWidth), 1},
        {"m_nDibHeight", double(d.m_nDibHeight), 1},
        {"m_chNextViewKind", double(d.m_chNextViewKind), 'm'},
        {"m_fZoom", double(d.m_fZoom), 1},
        {"m_fProgramVersion", double(d.m_fProgramVersion), double(2.1f)},
        {"m_fFileVersion", double(d.m_fFileVersion), double(2.1f)},
        {"m_bRunning", double(d.m_bRunning), 0},
        {"m_bWorkerExit", double(d.m_bWorkerExit), 0},
        {"m_bObjectModified", double(d.m_bObjectModified), 0},
        {"m_nUndoState", double(d.m_nUndoState), -1},
        {"m_fResX", double(d.m_fResX), 254},
        {"m_fResY", double(d.m_fResY), 254},
        {"m_fResZ", double(d.m_fResZ), 254},
        {"m_nx", double(d.m_nx), 1},
        {"m_ny", double(d.m_ny), 1},
        {"m_nz", double(d.m_nz), 1},
        {"m_bWidRle", double(d.m_bWidRle), 1},
        {"m_bWidPack", double(d.m_bWidPack), 1},
        {"m_hz", double(d.m_hz), 0},
        {"m_hy", double(d.m_hy), 0},
        {"m_hx", double(d.m_hx), 0},
        {"m_dt", double(d.m_dt), 0},
        {"m_nInfiniteBCIndex", double(d.m_nInfiniteBCIndex), 0},
        {"m_fInfiniteFactor", double(d.m_fInfiniteFactor), 1},
        {"m_fTimeStepScale", double(d.m_fTimeStepScale), 1},
        {"m_fMaxFreq", double(d.m_fMaxFreq), 1.0e6},
        {"m_fMinWaveLength", double(d.m_fMinWaveLength), double(0.001f)},
        {"m_fDuration", double(d.m_fDuration), double(1.0e-5f)},
        {"m_nDispFreq", double(d.m_nDispFreq), 1},
        {"m_nSaveFreq", double(d.m_nSaveFreq), 0},
        {"m_nPointPerCycle", double(d.m_nPointPerCycle), 10},
        {"m_fDispScale", double(d.m_fDispScale), 1},
        {"m_nInterfaceBright", double(d.m_nInterfaceBright), 63},
        {"m_nSourceSlots", double(d.m_nSourceSlots), 32},
        {"m_nDumpFirst", double(d.m_nDumpFirst), 0},
        {"m_nDumpLast", double(d.m_nDumpLast), 0},
        {"m_nDumpInterval", double(d.m_nDumpInterval), 0},
        {"m_nK", double(d.m_nK), 1},
        {"m_nJ", double(d.m_nJ), 1},
        {"m_nI", double(d.m_nI), 1},
        {"m_nTotalSteps", double(d.m_nTotalSteps), 2500},
        {"m_nCMax", double(d.m_nCMax), 16384},
        {"m_nCoefSets", double(d.m_nCoefSets), 0},
        {"m_nStep", double(d.m_nStep), 0},
        {"m_bUserStop", double(d.m_bUserStop), 0},
        {"m_nThreadTotal", double(d.m_nThreadTotal), 1},
        {"m_bDumpBinary", double(d.m_bDumpBinary), 0},
        {"m_nSliceIndex", double(d.m_nSliceIndex), 1},
        {"m_nSliceDir", double(d.m_nSliceDir), 3},
        {"m_bContrastEnhance", double(d.m_bContrastEnhance), 1},
        {"m_SignalFiles.m_nCapacity", double(d.m_SignalFiles.m_nCapacity), 64},
        {"m_SignalFiles.m_nCount", double(d.m_SignalFiles.m_nCount), 0},
        {"m_User1.m_nCount", double(d.m_User1.m_nCount), 0},
        {"m_User2.m_nCount", double(d.m_User2.m_nCount), 0},
        {"m_Materials capacity", double(d.m_Materials.m_nCapacity), 32},
        {"m_BoundaryConditions capacity", double(d.m_BoundaryConditions.m_nCapacity), 32},
        {"m_Sources capacity", double(d.m_Sources.m_nCapacity), 32},
        {"m_Receivers capacity", double(d.m_Receivers.m_nCapacity), 32},
        {"m_Electrodes capacity", double(d.m_Electrodes.m_nCapacity), 128},
        {"m_ElectrodePairs capacity", double(d.m_ElectrodePairs.m_nCapacity), 128},
    };
    // The tolerance allows for values that single precision cannot hold exactly, such as the view
    // angles of pi / 2.
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-6) << c.name;

    struct TextCase {
        const char* name;
        // A reference to the document's own string, not a copy, so the table must not outlive the
        // document.
        const std::string& actual;
        const char* expected;
    };
    const TextCase texts[] = {
        {"m_strDisplayKind", d.m_strDisplayKind, ""},
        {"m_strObjectFileName", d.m_strObjectFileName, "None"},
        {"m_strUserFile1", d.m_strUserFile1, "User1.wtf"},
        {"m_strUserFile2", d.m_strUserFile2, "User2.wtf"},
        {"m_strDispType", d.m_strDispType, "U, V and W"},
        {"m_strStatusText", d.m_strStatusText, ""},
        {"m_strProgressText", d.m_strProgressText, ""},
        {"m_strMessage", d.m_strMessage, ""},
        {"m_strComment", d.m_strComment, ""},
        {"m_strDumpFile", d.m_strDumpFile, ""},
    };
    for (const TextCase& t : texts) EXPECT_EQ(t.actual, t.expected) << t.name;

    // Arrays of pointers are sampled at a few elements, for instance the first and the sixth face
    // map.
    const void* pointers[] = {d.m_pRunView,
                              d.m_pDib,
                              d.m_pDisplayImage,
                              d.m_pPalette,
                              d.m_pColorTable[0],
                              d.m_pBatchLog,
                              d.m_pUndoObject,
                              d.m_pObject,
                              d.m_pCourantS,
                              d.m_pCourantL,
                              d.m_pFaceMap[0],
                              d.m_pFaceMap[5],
                              d.m_pFaceWork[2],
                              d.m_pSourceWork[2],
                              d.m_pSourceShellCount,
                              d.m_U,
                              d.m_Wp,
                              d.m_pNodeFlags,
                              d.m_pCoefIndex,
                              d.m_pCoefU,
                              d.m_pPotential,
                              d.m_pPlaneClaims,
                              d.m_SignalFiles.m_pTables,
                              d.m_User1.m_pSamples};
    for (const void* p : pointers) EXPECT_EQ(p, nullptr);
    // Unlike the work arrays above, these two exist as soon as the document is constructed.
    EXPECT_NE(d.m_pStarted, nullptr);
    EXPECT_NE(d.m_pWorkerLocks, nullptr);

    // Sizes of 1 x 1 x 1 do not make an object: with no array allocated the document is empty. It
    // also counts as unsaved although m_bObjectModified is 0.
    EXPECT_EQ(d.IsObjectEmpty(), 1);
    EXPECT_EQ(d.IsObjectUnsaved(), 1);
    // A fresh list has a capacity but no storage yet, so Count() gives 0 for each of the six.
    for (int count : {d.m_Materials.Count(), d.m_BoundaryConditions.Count(), d.m_Sources.Count(),
                      d.m_Receivers.Count(), d.m_Electrodes.Count(), d.m_ElectrodePairs.Count()})
        EXPECT_EQ(count, 0);
    EXPECT_FALSE(d.IsModified());
}

// DeleteContents releases storage and ends the run state, but leaves settings, names and stored
// counts. A caller that needs the lists again has to allocate them anew.
TEST(DornoDocTest, DeleteContentsFreesItemsButKeepsCountsAndSettings) {
    CDornoDoc d;
    ASSERT_EQ(d.AllocBoundaryConditionList(), 1);
    ASSERT_EQ(d.AllocMaterialList(), 1);
    // Allocating the lists also creates the Courant array, which was null after construction;
    // DeleteContents has to release it along with them.
    EXPECT_NE(d.m_pCourantS, nullptr);
    // Sets the stored count directly, without filling any items, to see whether it survives the
    // freeing.
    d.m_BoundaryConditions.m_nCount = 3;
    d.m_BoundaryConditions.m_nCurrent = 2;
    d.m_fDuration = 5e-6f;
    d.m_strComment = "kept";
    d.m_strObjectFileName = "a.wid";
    d.m_nx = 7;
    d.m_bObjectModified = 1;
    d.m_bRunning = 1;
    d.m_bUserStop = 1;
    d.m_U = AllocNodeFloats(1, 1, 1, 1e-20f);
    // Ownership passes to the document here: the test never deletes the array and expects
    // DeleteContents to clear the pointer.
    d.m_pPlaneClaims = new std::uint8_t[4];

    d.DeleteContents();
    d.DeleteContents(); // a second call is harmless

    EXPECT_FALSE(d.m_BoundaryConditions.IsAllocated());
    EXPECT_EQ(d.m_BoundaryConditions.m_nCount, 3);
    EXPECT_EQ(d.m_BoundaryConditions.m_nCurrent, 2);
    // The stored count is still 3, but Count() answers 0 for a list without storage, so a loop
    // bounded by Count() does not touch freed items.
    EXPECT_EQ(d.m_BoundaryConditions.Count(), 0);
    EXPECT_FALSE(d.m_Materials.IsAllocated());
    EXPECT_EQ(d.m_pCourantS, nullptr);
    EXPECT_EQ(d.m_U, nullptr);
    EXPECT_EQ(d.m_pPlaneClaims, nullptr);
    // Both run flags are reset, whereas the object's modified flag, checked further down, stays as
    // it was.
    EXPECT_EQ(d.m_bRunning, 0);
    EXPECT_EQ(d.m_bUserStop, 0);
    EXPECT_FLOAT_EQ(d.m_fDuration, 5e-6f);
    EXPECT_EQ(d.m_strComment, "kept");
    EXPECT_EQ(d.m_strObjectFileName, "a.wid");
    EXPECT_EQ(d.m_nx, 7);
    EXPECT_EQ(d.m_bObjectModified, 1);

    // The next allocation starts the list afresh.
    ASSERT_EQ(d.AllocBoundaryConditionList(), 1);
    // Allocation clears the count of 3 and the current index of 2 that DeleteContents had left.
    EXPECT_EQ(d.m_BoundaryConditions.m_nCount, 0);
    EXPECT_EQ(d.m_BoundaryConditions.m_nCurrent, 0);
}

// The dialog values carry the limit in units of 1024 while the document stores the full number:
// 16384 / 1024 = 16. Reading the values leaves the document unmodified; setting them marks it.
TEST(DornoDocTest, JobParametersGiveCMaxInUnitsOf1024AndFloorZero) {
    CDornoDoc d;
    JobParameterValues v;
    ASSERT_EQ(d.GetJobParameters(v), 1);
    EXPECT_EQ(v.cMaxK, 16u);
    EXPECT_EQ(v.dispType, "U, V and W");
    EXPECT_EQ(v.pointPerCycle, 10);
    EXPECT_FALSE(d.IsModified());

    // Zero is raised to one unit, so the document stores 1024 and a later read gives back 1, not
    // the 0 that was entered.
    v.cMaxK = 0;
    v.threadTotal = 4;
    v.dumpFirst = 10;
    v.dumpLast = 100;
    v.dumpInterval = 5;
    ASSERT_EQ(d.SetJobParameters(v), 1);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.m_nCMax, 1024);
    EXPECT_EQ(d.m_nThreadTotal, 4);
    EXPECT_EQ(d.m_nDumpLast, 100);

    JobParameterValues back;
    d.GetJobParameters(back);
    EXPECT_EQ(back.cMaxK, 1u);
    EXPECT_EQ(back.dumpInterval, 5);

    // 64 x 1024 = 65536, one more than an unsigned 16-bit number can hold, so the stored limit
    // needs a wider type.
    v.cMaxK = 64;
    d.SetJobParameters(v);
    EXPECT_EQ(d.m_nCMax, 65536);
}

// Looks up a name by gray level under three rules: 255 is fixed as vacuum, the first matching
// material wins, and entries at or beyond the count are ignored.
TEST(DornoDocTest, MaterialNameOfGray) {
    CDornoDoc d;
    ASSERT_EQ(d.AllocMaterialList(), 1);
    d.m_Materials[0].m_strName = "Steel";
    // Gives a material the reserved level on purpose: the answer must still be "Vacuum", so the
    // table is not allowed to override it.
    d.m_Materials[0].m_nGrayLevel = 255;
    d.m_Materials[1].m_strName = "Water";
    d.m_Materials[1].m_nGrayLevel = 3;
    d.m_Materials[2].m_strName = "Second water";
    d.m_Materials[2].m_nGrayLevel = 3;
    d.m_Materials[3].m_strName = "Beyond count";
    d.m_Materials[3].m_nGrayLevel = 9;
    // Leaves index 3 outside the list. Its gray level 9 is filled in but must come back as
    // "Undefined", just like level 0, which no entry uses.
    d.m_Materials.m_nCount = 3;

    EXPECT_STREQ(d.GetMaterialNameOfGray(255), "Vacuum");
    EXPECT_STREQ(d.GetMaterialNameOfGray(3), "Water");
    EXPECT_STREQ(d.GetMaterialNameOfGray(9), "Undefined");
    EXPECT_STREQ(d.GetMaterialNameOfGray(0), "Undefined");
}

TEST(DornoDocTest, SetCommentMarksModified) {
    CDornoDoc d;
    // The line break must stay in the stored text, since a comment may span several lines.
    d.SetComment("line one\nline two");
    EXPECT_EQ(d.m_strComment, "line one\nline two");
    EXPECT_TRUE(d.IsModified());
}

TEST(DornoDocTest, ReportMessageInBatchWritesTwoLineEntryAndAnswersYes) {
    TempDir dir;
    FakeUi ui;
    CDornoDoc d;
    // The full path is set, but the log entries are expected to show only the file name in
    // parentheses.
    d.SetPathName(dir.File("plate.kvl"));
    std::FILE* log = std::fopen(dir.File("wave.log").c_str(), "w");
    ASSERT_NE(log, nullptr);
    // The document only borrows the stream. The test opened it and closes it, then resets the
    // pointer so that the document does not keep a closed file.
    d.m_pBatchLog = log;

    // 6 is the Yes answer. In a batch nobody can reply, so a question is taken as agreed to and
    // the run goes on; the same value comes back for a plain OK message.
    EXPECT_EQ(d.ReportMessage("Overwrite it?", platform::MsgYesNo | platform::MsgIconQuestion), 6);
    EXPECT_EQ(d.ReportMessage("Done.", platform::MsgOk), 6);
    // Flushed entry by entry: the file holds both while still open.
    const std::string text = testing_support::ReadFileBytes(dir.File("wave.log"));
    std::fclose(log);
    d.m_pBatchLog = nullptr;

    // Each entry is a time line in the layout of ctime, with a one-digit day padded by a blank,
    // then the file name and the text. regex_match has to cover the whole file, so any extra line
    // fails the test.
    const std::regex entry(
        "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n"
        "\\(plate\\.kvl\\) Overwrite it\\?\n"
        "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n"
        "\\(plate\\.kvl\\) Done\\.\n");
    EXPECT_TRUE(std::regex_match(text, entry)) << text;
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DornoDocTest, ReportMessageOutsideBatchShowsBoxWithHelpId) {
    FakeUi ui;
    // The prepared answer 7 means No. It differs from the fixed 6 of a batch, which shows that the
    // reply really comes from the box.
    ui.answers = {7};
    CDornoDoc d;
    const unsigned type = platform::MsgYesNo | platform::MsgIconQuestion;
    EXPECT_EQ(d.ReportMessage("Continue?", type, 0x10123), 7);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Continue?");
    EXPECT_EQ(ui.messages[0].type, type);
    EXPECT_EQ(ui.messages[0].helpId, 0x10123u);
    // The help id is also left in a global of the platform layer, where it can still be read after
    // the box has closed.
    EXPECT_EQ(platform::MessageBoxHelpId, 0x10123u);
}

TEST(DornoDocTest, StatusTextsGoToTheirPanes) {
    FakeUi ui;
    CDornoDoc d;
    d.m_strStatusText = "Checking model";
    d.m_strProgressText = "X=1.00,Y=1.00,Z=1.00(mm)";
    d.ShowStatusText();
    d.ShowProgressText();
    EXPECT_EQ(ui.statusText, "Checking model");
    EXPECT_EQ(ui.progressText, "X=1.00,Y=1.00,Z=1.00(mm)");
    // Two calls, two pumps: setting a pane's text also lets pending messages be processed.
    EXPECT_EQ(ui.pumps, 2);
}

TEST(DornoDocTest, CloseIsRefusedWhileRunning) {
    FakeUi ui;
    CDornoDoc d;
    // A marker: a refused close must leave the status text alone, while an accepted one empties
    // both texts.
    ui.statusText = "old";
    d.m_bRunning = 1;
    EXPECT_EQ(d.OnCloseDocument(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The model is running. Please stop the process first.");
    // The mask separates the icon from the button bits, so the test does not depend on which
    // buttons are shown.
    EXPECT_EQ(ui.messages[0].type & platform::MsgIconMask, unsigned(platform::MsgIconExclamation));
    EXPECT_EQ(ui.statusText, "old");

    d.m_bRunning = 0;
    EXPECT_EQ(d.OnCloseDocument(), 1);
    EXPECT_EQ(ui.statusText, "");
    EXPECT_EQ(ui.progressText, "");
}

// Reports whatever kind it was built with and collects the hints it receives, so two instances can
// stand for different windows of one document.
class KindView : public platform::View {
public:
    explicit KindView(char kind) : m_kind(kind) {}
    char GetViewKind() const override { return m_kind; }
    void OnUpdate(platform::View*, char hint) override { hints += hint; }
    std::string hints;

private:
    char m_kind;
};

TEST(DornoDocTest, OpenViewOfKindOpensOnlyMissingKinds) {
    FakeUi ui;
    CDornoDoc d;
    KindView model('m'), plot('r');
    d.AddView(&model);
    d.AddView(&plot);
    EXPECT_EQ(d.HasViewOfKind('r'), 1);
    EXPECT_EQ(d.HasViewOfKind('f'), 0);
    // The result tells whether a view was opened: 0 when the kind is already present, 1 when a new
    // one was requested.
    EXPECT_EQ(d.OpenViewOfKind('r'), 0);
    EXPECT_EQ(ui.viewsOpened, 0);
    EXPECT_EQ(d.OpenViewOfKind('f'), 1);
    EXPECT_EQ(ui.viewsOpened, 1);
    // The kind for the next view must read 'm' again after 'f' was opened, so that the request
    // does not carry over to later views.
    EXPECT_EQ(d.m_chNextViewKind, 'm');

    // The view passed as sender is skipped, so only the other one records the hint.
    d.UpdateAllViews(&model, 'a');
    EXPECT_EQ(model.hints, "");
    EXPECT_EQ(plot.hints, "a");
}

TEST(DornoDocTest, FormatObjectSizeInMillimetres) {
    CDornoDoc d;
    // With no object the call still returns 1 and has to empty the text, or the size of an earlier
    // object would stay on display.
    d.m_strProgressText = "stale";
    EXPECT_EQ(d.FormatObjectSize(), 1);
    EXPECT_EQ(d.m_strProgressText, "");

    d.m_nx = 10;
    d.m_ny = 20;
    d.m_nz = 3;
    d.m_fResZ = 127;
    d.m_pObject = Alloc3DByteArray(d.m_nx, d.m_ny, d.m_nz);
    ASSERT_NE(d.m_pObject, nullptr);
    EXPECT_EQ(d.IsObjectEmpty(), 0);
    d.FormatObjectSize();
    // Size is voxels x 25.4 / dots per inch: 10 x 25.4 / 254 = 1.00, 20 x 25.4 / 254 = 2.00 and 3
    // x 25.4 / 127 = 0.60, so each axis uses its own resolution.
    EXPECT_EQ(d.m_strProgressText, "X=1.00,Y=2.00,Z=0.60(mm)");
    d.FreeObject();
    EXPECT_EQ(d.m_pObject, nullptr);
    EXPECT_EQ(d.m_nUndoState, -1);
}

// ReadTextLine on a file holding the given bytes, with a small capacity.
struct LineCase {
    const char* bytes;
    int capacity;
    // Expected return value and text of successive reads from the same open file; a closing pair
    // of 0 and an empty text checks the read at the end.
    std::vector<std::pair<int, std::string>> reads;
};

TEST(TextIoTest, ReadTextLine) {
    // Leading blanks and blank lines are skipped, a carriage return is dropped and trailing blanks
    // stay. Capacity 5 leaves room for "abcd" and the terminator; the rest of that line is
    // discarded, so the next read gives "xy". A last line without a newline is delivered but
    // returns 0, so a caller that looks only at the result would miss it.
    const LineCase cases[] = {
        {"  Steel plate\nnext\n", 64, {{1, "Steel plate"}, {1, "next"}, {0, ""}}},
        {"\n\n   \n  after blanks\n", 64, {{1, "after blanks"}, {0, ""}}},
        {"CRLF line\r\nsecond\r\n", 64, {{1, "CRLF line"}, {1, "second"}, {0, ""}}},
        {"abcdefghij\nxy\n", 5, {{1, "abcd"}, {1, "xy"}}},
        {"no newline at end", 64, {{0, "no newline at end"}}},
        {"", 64, {{0, ""}}},
        {"inner  blanks kept \n", 64, {{1, "inner  blanks kept "}}},
    };
    TempDir dir;
    for (const LineCase& c : cases) {
        const std::string path = dir.File("lines.txt");
        testing_support::WriteFileBytes(path, c.bytes);
        // Binary mode lets the carriage returns reach the reader on platforms that would otherwise
        // translate line ends.
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        for (const auto& [ret, text] : c.reads) {
            // Left uninitialised, so the comparison below also proves that a read at the end of
            // the file writes an empty string. Its size must be at least the largest capacity in
            // the table.
            char buf[64];
            EXPECT_EQ(ReadTextLine(f, buf, c.capacity), ret) << c.bytes;
            EXPECT_EQ(std::string(buf), text) << c.bytes;
        }
        std::fclose(f);
    }
}

TEST(TextIoTest, ReplaceFEWithBlank) {
    // The escape ends before the "s", which is not a hexadecimal digit. Each 0xFE byte becomes one
    // blank, so the length stays the same and the one at the end is not trimmed.
    std::string s = "Bone\xFEsample\xFE";
    ReplaceFEWithBlank(s);
    EXPECT_EQ(s, "Bone sample ");
}

} // namespace
