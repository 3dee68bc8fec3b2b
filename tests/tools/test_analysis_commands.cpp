/*
 * Runs the analysis command handlers on a real document, with fakes in place of the file chooser,
 * the message boxes and the dialogs. A test queues the chosen files, the answers and the dialog
 * scripts first, because a handler runs from start to end within one call. Afterwards it checks
 * what the handler left in the document, the forms, the recorded messages and the temporary
 * folder. Messages pile up during a test, so they are cleared before a later handler's list is
 * compared as a whole.
 */
#include "tools/AnalysisCommands.h"

#include "app/Pcx.h"
#include "model/DornoDoc.h"
#include "tools/SliceSeries.h"

#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace tools;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::Step;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// Has to be an absolute path: SetUp moves the working folder into a temporary one, where a
// relative path would no longer lead to the fixtures.
const std::string kFixtures = KELVANE_FIXTURES;

// Each test runs in a folder of its own that is also the base folder, with
// dialogs of its own (the kept ones would carry values between tests).
class Commands : public testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        ::setenv("KELVANE_BASE", dir.path().c_str(), 1);
        doc.SetTitle("bone");
    }
    void TearDown() override {
        // Leaves the temporary folder before the fixture's members are destroyed, since the
        // destructor of dir removes that folder with everything in it.
        std::filesystem::current_path(previous);
        ::unsetenv("KELVANE_BASE");
    }
    // Each call builds a new command on the same document, launcher and forms, so a later handler
    // in a test starts from the object and dialog values that an earlier one left.
    AnalysisCommand Command() { return AnalysisCommand{doc, launcher, forms, false, "", ""}; }
    // A saved object, as the measurements need.
    void GiveSavedObject(int nx, int ny, int nz, std::uint8_t gray) {
        test_models::MakeObject(doc, nx, ny, nz, gray);
        // The file name marks the object as saved; nothing is written under it here. Without it
        // the measurement handlers return before showing a dialog or message.
        doc.m_strObjectFileName = dir.File("bone.wid");
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& m : ui.messages) t.push_back(m.text);
        return t;
    }

    std::filesystem::path previous;
    TempDir dir;
    FakeUi ui;
    FakeLauncher launcher;
    AnalysisForms forms;
    CDornoDoc doc;
};

TEST_F(Commands, SliceDialogSelectsADicomFilePreviewsAndAutoSets) {
    const std::string sample = kFixtures + "/dicom/meta.dcm";
    ui.chosenFiles = {sample};
    // One script is one dialog session: each step enters its values, then presses its control. The
    // 4000 typed as the high limit is overwritten by Auto set with 1549, the top of the previewed
    // range.
    launcher.scripts.push_back({Step{{{SliceImportForm::kHigh, "4000"}}, SliceImportForm::kSelect},
                                Step{{}, SliceImportForm::kPreview},
                                Step{{}, SliceImportForm::kAutoSet}, Step{{}, dialogs::ButtonOk}});
    OnCreateObjectFromSlices(Command());

    const SliceImportForm& f = forms.sliceImport;
    ASSERT_GE(ui.messages.size(), 1u);
    // With start position 0, rfind can match only at the beginning, so this compares a prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(
        ui.messages[0].text.rfind("The dicom file header size and/or image size don't match", 0),
        0u);
    EXPECT_EQ(ui.messages[0].type, platform::MsgYesNo | platform::MsgIconInformation);
    EXPECT_EQ(ui.messages[0].helpId, 32786u);
    EXPECT_EQ(ui.fileRequests.at(0).defaultExt, "dcm");
    // The file has 598 bytes with the pixel data last: 8 x 6 samples of 2 bytes are 96 bytes, so
    // the pixels start at 502.
    EXPECT_EQ((std::vector<int>{f.m_nDcmColumns, f.m_nDcmRows, f.m_nDcmOffset}),
              (std::vector<int>{8, 6, 598 - 96}));
    EXPECT_EQ(f.m_strInfo, "low = 1000, high = 1549");
    // Auto set took the previewed range; the question took the header's layout.
    EXPECT_EQ((std::vector<unsigned>{f.m_nLow, f.m_nHigh, unsigned(f.m_nWidth),
                                     unsigned(f.m_nHeight), f.m_nHeaderSize}),
              (std::vector<unsigned>{1000, 1549, 8, 6, 502}));
    ASSERT_NE(doc.m_pObject, nullptr);
    EXPECT_EQ((std::vector<int>{doc.m_nx, doc.m_ny, doc.m_nz}), (std::vector<int>{8, 6, 1}));
    EXPECT_EQ(doc.m_pObject[0][0][0], 0);
    EXPECT_EQ(doc.m_pObject[0][5][7], 255);
    // Then the save-new-object question: Yes runs Save Geometry (its chooser
    // is cancelled here).
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, SaveNewObjectPrompt());
    EXPECT_EQ(ui.fileRequests.back().defaultExt, "wid");
}

TEST_F(Commands, SelectShowsTheFileSizeAndTheHeaderFields) {
    // These values agree with the file, 502 + 8 x 6 x 2 = 598 bytes, which keeps the mismatch
    // question from appearing.
    forms.sliceImport.m_nWidth = 8;
    forms.sliceImport.m_nHeight = 6;
    forms.sliceImport.m_nHeaderSize = 502;
    ui.chosenFiles = {kFixtures + "/dicom/meta.dcm"};
    launcher.scripts.push_back({Step{{}, SliceImportForm::kSelect}});
    OnCreateObjectFromSlices(Command());
    EXPECT_TRUE(ui.messages.empty()); // the layout matches: no question
    EXPECT_EQ(forms.sliceImport.m_strInfo, "File size: 598 bytes (w=17).\nW=8,H=6,Header=502\n"
                                           "BA=16,BS=12,HB=11\n0.250000x0.500000x1.500000mm^3");
    EXPECT_TRUE(forms.sliceImport.IsEnabled(SliceImportForm::kAutoSet));
    EXPECT_EQ(doc.m_pObject, nullptr); // cancelled at the end of the script
}

TEST_F(Commands, SavePreviewWritesTheShownImageAndViewHeaderCopiesTheFile) {
    forms.sliceImport.m_strFileName = kFixtures + "/dicom/plain.dcm";
    forms.sliceImport.m_nWidth = 8;
    forms.sliceImport.m_nHeight = 6;
    // The second name lies in a folder that does not exist, so the first save works and the second
    // one gives the single message expected below.
    ui.chosenFiles = {dir.File("p.pcx"), dir.File("none/p.pcx")};
    launcher.scripts.push_back(
        {Step{{}, SliceImportForm::kPreview}, Step{{}, SliceImportForm::kSavePreview},
         Step{{}, SliceImportForm::kSavePreview},
         Step{{{SliceImportForm::kHeaderSize, "10"}}, SliceImportForm::kViewHeader}});
    OnCreateObjectFromSlices(Command());
    int w = 0, h = 0;
    // The rows belong to the caller, who releases them with Free2DByteArray, passing the row
    // count.
    std::uint8_t** rows = ReadPcxGray(w, h, dir.File("p.pcx"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(rows[5][7], doc.m_pDisplayImage[5][7]);
    CDornoDoc::Free2DByteArray(h, rows);
    EXPECT_EQ(ui.fileRequests.at(0).defaultExt, "pcx");
    EXPECT_TRUE(ui.fileRequests.at(0).overwritePrompt);
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"Unable to save file '" + dir.File("none/p.pcx") + "'."});
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
    EXPECT_EQ(ReadFileBytes(dir.File("headerTmp.txt")),
              ReadFileBytes(kFixtures + "/dicom/plain.dcm")); // shorter than 10 + 2048 bytes
    EXPECT_EQ(doc.m_pObject, nullptr);
}

// A window needs its low limit below its high one: equal limits (500 and 500) and reversed ones (9
// and 3) are both refused, and both refusals name the high field.
TEST_F(Commands, WindowsWithoutWidthAreRefusedByTheForms) {
    launcher.Answer({{SliceImportForm::kLow, "500"}, {SliceImportForm::kHigh, "500"}});
    OnCreateObjectFromSlices(Command());
    ui.chosenFiles = {dir.File("a.vff")};
    WriteFileBytes(dir.File("a.vff"), "ncaa\nsize=1 1 1;\n\f\n\1\2");
    launcher.Answer({{VffImportForm::kLow, "9"}, {VffImportForm::kHigh, "3"}});
    OnVffImport(Command());
    ASSERT_EQ(launcher.refusals.size(), 2u);
    EXPECT_EQ(launcher.refusals[0].control, SliceImportForm::kHigh);
    EXPECT_EQ(launcher.refusals[1].control, VffImportForm::kHigh);
    EXPECT_EQ(doc.m_pObject, nullptr);
}

TEST_F(Commands, VffAndXdrImportsAndTheirFailures) {
    // The length is passed because the data holds zero bytes, at which a plain literal would end.
    // The last sample, bytes 00 20, is at or above the high limit of 32 in either byte order, so
    // its voxel becomes 255.
    WriteFileBytes(dir.File("a.vff"), std::string("ncaa\nsize=2 1 1;\n\f\n\x00\x10\x00\x20", 24));
    ui.chosenFiles = {dir.File("a.vff")};
    launcher.Answer({{VffImportForm::kLow, "0"}, {VffImportForm::kHigh, "32"}});
    ui.answers = {platform::AnswerNo}; // to the save-new-object question
    OnVffImport(Command());
    ASSERT_NE(doc.m_pObject, nullptr);
    EXPECT_EQ(doc.m_pObject[0][0][1], 255);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, SaveNewObjectPrompt());
    EXPECT_EQ(ui.messages[0].type, platform::MsgYesNo | platform::MsgIconQuestion);
    ui.messages.clear();
    EXPECT_EQ(ui.fileRequests.back().filter, "VFF Files (*.vff)|*.vff|All Files (*.*)|*.*||");

    // One byte per voxel for 2 x 2 x 1. The first byte is zero, so without the length the string
    // would be empty. The last byte, 1, becomes the high value 77.
    WriteFileBytes(dir.File("a.xdr"), std::string("\0\1\1\1", 4));
    ui.chosenFiles = {dir.File("a.xdr")};
    launcher.Answer({{XdrImportForm::kResolution, "5"},
                     {XdrImportForm::kSizeX, "2"},
                     {XdrImportForm::kSizeY, "2"},
                     {XdrImportForm::kSizeZ, "1"},
                     {XdrImportForm::kHighValue, "77"}});
    ui.answers = {platform::AnswerNo};
    OnXdrImport(Command());
    EXPECT_EQ(doc.m_nx, 2);
    EXPECT_EQ(doc.m_pObject[0][1][1], 77);
    // The resolution is kept in dots per inch: 5 voxels per mm x 25.4 mm per inch = 127.
    EXPECT_FLOAT_EQ(doc.m_fResZ, 127.0f); // 5 voxels per mm
    ui.messages.clear();

    // Sizes past the end of the file: the object stays.
    ui.chosenFiles = {dir.File("a.xdr")};
    // Only Z is entered. X and Y still hold 2 from the import above, so 2 x 2 x 9 = 36 bytes are
    // asked of a file of 4.
    launcher.Answer({{XdrImportForm::kSizeZ, "9"}});
    OnXdrImport(Command());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to import the file."});
    EXPECT_EQ(doc.m_pObject[0][1][1], 77);
    // A size of 0 is refused by the form.
    ui.chosenFiles = {dir.File("a.xdr")};
    launcher.Answer({{XdrImportForm::kSizeX, "0"}});
    OnXdrImport(Command());
    EXPECT_EQ(launcher.refusals.back().control, XdrImportForm::kSizeX);
}

TEST_F(Commands, XdrViewHeaderCopiesTheFileStart) {
    WriteFileBytes(dir.File("a.xdr"), std::string(100, 'x'));
    ui.chosenFiles = {dir.File("a.xdr")};
    launcher.scripts.push_back({Step{{}, XdrImportForm::kViewHeader}});
    OnXdrImport(Command());
    EXPECT_EQ(ReadFileBytes(dir.File("headerTmp.txt")), std::string(100, 'x'));
    EXPECT_EQ(ui.editorPaths, std::vector<std::string>{dir.File("headerTmp.txt")});
}

TEST_F(Commands, GuardsKeepRunningAndBusyDocumentsAndUnsavedObjectsAway) {
    using Handler = void (*)(const AnalysisCommand&);
    // OnTestB and OnTestC belong in this group because they too change the document's voxels
    // without needing a saved object.
    const Handler imports[] = {OnCreateObjectFromSlices, OnVffImport, OnXdrImport, OnTestB,
                               OnTestC};
    const Handler measures[] = {OnVolumeFraction, OnCreateXrayImage, OnMeasureCylinderVolume,
                                OnMeasureBlockVolume};
    test_models::MakeObject(doc, 2, 2, 2, 9); // never saved
    // State 0 sets the running flag, state 1 the busy flag. Each goes back to 0 at the end of its
    // round, so that each flag is tested alone.
    for (int state = 0; state < 2; ++state) {
        (state == 0 ? doc.m_bRunning : doc.m_bBusy) = 1;
        for (Handler h : imports) h(Command());
        for (Handler h : measures) h(Command());
        (state == 0 ? doc.m_bRunning : doc.m_bBusy) = 0;
    }
    // With both flags clear, only the missing save can stop the measurements.
    for (Handler h : measures) h(Command());
    AnalysisCommand playing = Command();
    playing.playback = true;
    for (Handler h : imports) h(playing);
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_TRUE(ui.messages.empty());
    // OnTestB and OnTestC work without a dialog, so the empty lists above could not reveal that
    // they ran; the unchanged voxel does.
    EXPECT_EQ(doc.m_pObject[1][1][1], 9);
}

TEST_F(Commands, XrayCreateDensityRepeatsAndTheAxisSetsEnd) {
    // Three different sizes make a mixed-up axis visible: the last layer is 2 along x but 9 along
    // z, and the projection along z has 3 columns and 4 rows.
    GiveSavedObject(3, 4, 10, 128);
    launcher.scripts.push_back(
        {Step{{{XrayImageForm::kOrientation, "1"}}, XrayImageForm::kOrientation},
         Step{{}, XrayImageForm::kCreateDensity},
         Step{{{XrayImageForm::kOrientation, "2"}}, XrayImageForm::kOrientation},
         Step{{{XrayImageForm::kScale, "2"}}, XrayImageForm::kCreateDensity},
         Step{{{XrayImageForm::kScale, "11"}}, XrayImageForm::kCreateDensity}});
    OnCreateXrayImage(Command());
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].shown.at(XrayImageForm::kEnd), "2"); // along x: nx - 1
    // The second projection: along z at scale 2, 10 hits give 5.
    EXPECT_EQ(forms.xrayImage.m_nEnd, 9);
    EXPECT_EQ(doc.m_nImageCols, 3);
    EXPECT_EQ(doc.m_nImageRows, 4);
    EXPECT_EQ(doc.m_pDisplayImage[3][2], 5);
    ASSERT_EQ(launcher.refusals.size(), 1u); // scale 11
    EXPECT_EQ(launcher.refusals[0].control, XrayImageForm::kScale);
}

TEST_F(Commands, CylinderEntriesSetPointAndRadiusOnlyWhenChosen) {
    GiveSavedObject(20, 7, 7, 128);
    CSource source;
    source.m_strName = "probe";
    // Positions are in metres, while the dialog shows mm. With voxels of 0.1 mm, 0.3 mm is the
    // middle of the 7 x 7 section, and 0 to 1.9 mm spans the 20 voxels along x.
    source.m_fCenter[0] = 0.0f;
    source.m_fCenter[1] = 0.3e-3f;
    source.m_fCenter[2] = 0.3e-3f;
    source.m_fRadius = 0.1e-3f;
    CReceiver receiver;
    receiver.m_strName = "far";
    receiver.m_fCenter[0] = 1.9e-3f;
    receiver.m_fCenter[1] = 0.3e-3f;
    receiver.m_fCenter[2] = 0.3e-3f;
    receiver.m_fRadius = 0.1e-3f;
    ASSERT_EQ(doc.AddSource(source), 1);
    ASSERT_EQ(doc.AddReceiver(receiver), 1);
    forms.cylinderVolume.m_fStartY = 0.1e-3f; // 0.099999994 mm as a float
    // The entries list sources before receivers, so index 0 is the source and index 1 the
    // receiver.
    launcher.scripts.push_back(
        {Step{{{CylinderVolumeForm::kStartItem, "0"}}, CylinderVolumeForm::kStartItem},
         Step{{{CylinderVolumeForm::kEndItem, "1"}}, CylinderVolumeForm::kEndItem},
         Step{{}, dialogs::ButtonOk}});
    OnMeasureCylinderVolume(Command());
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(forms.cylinderVolume.Entries(), (std::vector<std::string>{"S:probe", "R:far"}));
    // The shown values date from before the script chose an entry: Y is still the 0.1 set above,
    // not the source's 0.3.
    EXPECT_EQ(launcher.opened[0].shown.at(CylinderVolumeForm::kStartX), "0");
    EXPECT_EQ(launcher.opened[0].shown.at(CylinderVolumeForm::kStartY), "0.1"); // six digits
    EXPECT_EQ(launcher.opened[0].shown.at(CylinderVolumeForm::kRadius), "0");   // not the entry's
    EXPECT_FLOAT_EQ(forms.cylinderVolume.m_fEndX, 1.9e-3f);
    EXPECT_FLOAT_EQ(forms.cylinderVolume.m_fRadius, 0.1e-3f);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The object is solid, so the volume fraction is 1, and a run along the axis has 20 voxels of
    // 0.1 mm, which gives a mean of 2 mm without spread.
    EXPECT_EQ(ui.messages[0].text.rfind("VF=1.000000, BT mean=2.000000(mm), SD=0.000000(mm)", 0),
              0u)
        << ui.messages[0].text;
    const std::string line = ReadFileBytes(dir.File("c/3D_BT&MIL.txt"));
    EXPECT_EQ(line.rfind("bone, 1.000000, 2.000000, 0.000000, 2.000000, 0.000000, 0.000000, "
                         "2.000000, 0.000000, 0.000000, 0.000000\n",
                         0),
              0u)
        << line;
}

TEST_F(Commands, BlockAndSimBmdAppendTheirLines) {
    // A solid block of 0.1 mm voxels: five along z give a thickness of 0.5 mm, the 2 x 2 section
    // 0.04 mm^2, and all 20 voxels 0.02 mm^3.
    GiveSavedObject(2, 2, 5, 128);
    launcher.Answer({{BlockVolumeForm::kDirection, "3"}});
    OnMeasureBlockVolume(Command());
    EXPECT_EQ(ReadFileBytes(dir.File("c/3D_BT&MIL.txt")).rfind("bone, 3, 1.000000, 0.500000, ", 0),
              0u);
    ui.messages.clear();
    launcher.Answer({{BlockVolumeForm::kDirection, "3"}});
    OnMeasureSimBmd(Command());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text.rfind("Igonore the region width.", 0), 0u);
    EXPECT_EQ(ui.messages[1].text,
              "Volume=0.020000(mm^3), Area=0.040000(mm^2), BT mean=0.500000(mm), SD=0.000000(mm)");
    EXPECT_EQ(ReadFileBytes(dir.File("d/3D_SimBMD.txt")),
              "bone, 3, 0.020000, 0.040000, 0.500000, 0.000000\n");

    // A region: the question, and No measures nothing.
    ui.messages.clear();
    ui.answers = {platform::AnswerNo};
    launcher.Answer({{BlockVolumeForm::kRegionWidth, "0.001"}});
    OnMeasureBlockVolume(Command());
    EXPECT_EQ(Texts(), std::vector<std::string>{"The square region is not zero, please make sure "
                                                "the whole area is inside the bone. Do you want "
                                                "to continue?"});
}

TEST_F(Commands, TestBBuildsTheObjectFromTheDisplayImageWithUndo) {
    OnTestB(Command());
    EXPECT_EQ(Texts(), std::vector<std::string>{"There is no 3D object."});
    ui.messages.clear();
    // Building starts at z = 100, so 104 layers leave just four to fill, and a high pixel value
    // has to be cut off at the end of the object.
    test_models::MakeObject(doc, 3, 2, 104, 7);
    doc.m_pDisplayImage = doc.ReallocDisplayImage(doc.m_pDisplayImage, 2, 2);
    // A pixel of value p fills p layers from z = 100 up: 3 fills 100..102. The 200 would reach
    // layer 299 and stops at 103, the last one.
    const std::uint8_t pixels[2][2] = {{0, 1}, {3, 200}};
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 2; ++col) doc.m_pDisplayImage[r][col] = pixels[r][col];
    OnTestB(Command());
    EXPECT_TRUE(ui.messages.empty());
    // A reference to the pointer member, not a copy of the pointer, so that it still leads to the
    // current object after RestoreUndo, even if that puts another buffer in place.
    const auto& o = doc.m_pObject;
    EXPECT_EQ(o[100][0][0], 0);   // pixel 0: no z below 100
    EXPECT_EQ(o[100][0][1], 128); // pixel 1: z = 100 only
    EXPECT_EQ(o[101][0][1], 0);
    EXPECT_EQ(o[102][1][0], 128); // pixel 3: z = 100..102
    EXPECT_EQ(o[103][1][0], 0);
    EXPECT_EQ(o[103][1][1], 128);
    // Layers below 100 are cleared too: this voxel held 7 before.
    EXPECT_EQ(o[99][1][1], 0);
    EXPECT_EQ(o[103][0][2], 0); // outside the image: pixel -1
    EXPECT_EQ(doc.m_bObjectModified, 1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.HasUndoCopy());
    ASSERT_EQ(doc.RestoreUndo(), 1);
    EXPECT_EQ(o[103][1][1], 7);
}

TEST_F(Commands, TestCLeavesTheTestObjectReadFromTestWid) {
    test_models::MakeObject(doc, 3, 3, 3, 7);
    // Gives the handler an undo copy to drop; otherwise the two undo checks below would prove
    // nothing.
    ASSERT_EQ(doc.TakeUndoCopy(), 1);
    OnTestC(Command());
    ASSERT_NE(doc.m_pObject, nullptr);
    EXPECT_EQ((std::vector<int>{doc.m_nx, doc.m_ny, doc.m_nz}), (std::vector<int>{100, 100, 60}));
    // The two voxels lie on either side of the step between x = 49 and x = 50, in opposite corners
    // of y and z.
    EXPECT_EQ(doc.m_pObject[59][99][50], 128);
    EXPECT_EQ(doc.m_pObject[0][0][49], 0);
    EXPECT_EQ(doc.m_pUndoObject, nullptr);
    EXPECT_EQ(doc.m_nUndoState, -1);
    EXPECT_TRUE(std::filesystem::exists(dir.File("Test.wid")));
    EXPECT_EQ(doc.m_strObjectFileName, dir.File("Test.wid"));
    EXPECT_EQ(doc.m_bObjectModified, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Commands, ResearchCommandsReadTheirInputsAndReportWhatIsMissing) {
    OnHilbertTransform(Command());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Unable to open input.txt"});
    // One period of a cosine. Its Hilbert transform is a sine, so the first sample gives 1 and 0,
    // and the magnitude of that pair is 1.
    WriteFileBytes(dir.File("input.txt"), "1\n0\n-1\n0\n");
    OnHilbertTransform(Command());
    EXPECT_EQ(ReadFileBytes(dir.File("test.txt")).rfind("1.000000 0.000000 1.000000\n", 0), 0u);

    ui.messages.clear();
    WriteFileBytes(dir.File("w.data.txt"), "0 0 1\n0 1 0\n0 2 -1\n0 3 0\n");
    ui.chosenFiles = {dir.File("w.data.txt")};
    OnWaveDataAnalysis(Command());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Program detect 3 columns and 4 rows."});
    EXPECT_EQ(ReadFileBytes(dir.File("w.data.out")).rfind("channel number = -1 (0)\n", 0), 0u);

    ui.messages.clear();
    // The second and fourth columns lie on y = 2x + 1 (1 gives 3, 2 gives 5, 3 gives 7), so a
    // straight line fits them without error.
    WriteFileBytes(dir.File("vf.txt"), "0 1 0 3\n0 2 0 5\n0 3 0 7\n");
    ui.chosenFiles = {dir.File("vf.txt")};
    OnFitVfDensity(Command());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("Err=0.000000 ", 0), 0u) << ui.messages[0].text;

    ui.messages.clear();
    ui.chosenFiles = {dir.File("none")};
    OnTestA(Command());
    EXPECT_EQ(Texts(), std::vector<std::string>{"Unable to open " + dir.File("none")});
    WriteFileBytes(dir.File("pulses"), "1\n");
    ui.chosenFiles = {dir.File("pulses")};
    OnTestA(Command());
    EXPECT_TRUE(std::filesystem::exists(dir.File("c/result.txt")));
    EXPECT_EQ(ReadFileBytes(dir.File("c/ntd.out")).rfind(dir.File("pulses") + " ", 0), 0u);
}

} // namespace
