// The import and measurement dialogs on the desktop: their commands run
// through the Qt launcher, the tests act on the widgets as a user would
// (typing, clicking, choosing), and the real message boxes are answered.
#include "tools/AnalysisCommands.h"

#include "dialogs/qt/QtDialogLauncher.h"
#include "model/DornoDoc.h"
#include "platform/qt/QtUi.h"
#include "tools/HeaderView.h"

#include "DialogTestSupport.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using dialog_test::Click;
using dialogs_qt::FormDialog;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;
using namespace tools;

namespace {

const std::string kFixtures = KELVANE_FIXTURES;

// The desktop's interface with a scripted file chooser (each request takes
// the next path; none left cancels) and an editor that is not started.
class ScriptedChooserUi : public platform::QtUi {
public:
    std::deque<std::string> chosen;
    // Each request is stored before it is answered, so a cancelled one is kept too. The tests read
    // the default extension from here.
    std::vector<platform::FileDialogRequest> requests;
    std::vector<std::string> editorPaths;

    // Answers from the front of `chosen` and removes the path it used, so the order in which a
    // test queues paths is the order in which the requests get them.
    bool ChooseFile(const platform::FileDialogRequest& request,
                    std::vector<std::string>& files) override {
        requests.push_back(request);
        // Cleared before the empty check, so that a cancelled request does not hand back names the
        // caller had in the list.
        files.clear();
        if (chosen.empty()) return false;
        files.push_back(chosen.front());
        chosen.pop_front();
        return true;
    }
    // Reports success without starting anything, so the command goes on as if the editor had
    // opened; the path is kept for the test to check.
    bool OpenInEditor(const std::string& path) override {
        editorPaths.push_back(path);
        return true;
    }
};

// Gives each test its own temporary directory, document and forms, and installs the scripted
// interface for the whole process. A test fills `forms`, queues the files, sets up the message box
// answers and calls Drive; what the dialog did is then read from `forms`, `doc`, `ui` and
// `topics`. The forms belong to the fixture and not to the command, so values survive from one
// Drive to the next.
class ImportMeasurementDialogs : public testing::Test {
protected:
    void SetUp() override {
        // Must be read before the directory changes, since TearDown goes back to it.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        ::setenv("KELVANE_BASE", dir.path().c_str(), 1);
        platform::QtUi::Hooks hooks;
        // Help opens no window here: the topic number is recorded instead. The hook captures the
        // fixture, so it must not be called after the fixture is gone.
        hooks.showHelp = [this](unsigned topic) { topics.push_back(topic); };
        ui.SetHooks(hooks);
        platform::SetUi(&ui);
        // The measurement tests find this title at the start of the row written to the results
        // file.
        doc.SetTitle("bone");
    }
    void TearDown() override {
        desktop_test::CancelPendingHelpers();
        // The interface was installed by pointer and `ui` is a member, so the pointer has to be
        // withdrawn before the fixture is destroyed.
        platform::SetUi(nullptr);
        // Leaves the temporary directory while `dir` still exists; it is destroyed with the
        // fixture, after TearDown.
        std::filesystem::current_path(previous);
        ::unsetenv("KELVANE_BASE");
    }

    // Builds a fresh command for each run over the same document, launcher and forms. Both output
    // directories lie inside the temporary directory, so a test leaves nothing in the source tree
    // through them.
    AnalysisCommand Command() {
        return AnalysisCommand{doc, launcher, forms, false, dir.File("objects"), dir.File("pcx")};
    }
    // A saved object, as the measurements need.
    void GiveSavedObject(int nx, int ny, int nz, std::uint8_t gray) {
        test_models::MakeObject(doc, nx, ny, nz, gray);
        // Just the name is set; no file is written here. The tests that call this expect no prompt
        // to save the object among the message boxes.
        doc.m_strObjectFileName = dir.File("bone.wid");
    }
    // Runs a command; `act` works on its dialog once it shows (a dialog
    // still open afterwards is cancelled).
    void Drive(const std::function<void(const AnalysisCommand&)>& handler,
               const std::function<void(FormDialog&)>& act) {
        // Has to be arranged before the handler is called: the handler returns after its dialog
        // has closed, and by then there would be nothing left for `act` to work on. For the same
        // reason a test may check what `act` captured by reference as soon as Drive returns.
        dialog_test::WhenDialog(act);
        handler(Command());
    }

    std::filesystem::path previous;
    TempDir dir;
    ScriptedChooserUi ui;
    dialogs_qt::QtDialogLauncher launcher;
    AnalysisForms forms;
    CDornoDoc doc;
    std::vector<unsigned> topics;
};

// What the bound controls show, by control; the others show their form's
// values too.
std::map<int, std::string> Shown(FormDialog& d, std::initializer_list<int> controls) {
    // This covers the bound controls of the whole dialog and not just those asked for, so each
    // call also checks that the widgets and the form agree at that moment.
    EXPECT_TRUE(dialog_test::Mismatches(d).empty()) << "a control shows another value";
    std::map<int, std::string> shown;
    for (int c : controls) shown[c] = dialog_test::Shown(d.Binder().Widget(c));
    return shown;
}

} // namespace

// Runs the same command twice on one form. The first run is cancelled and must leave the form as
// it was; the second starts from the same values and goes through Select, Preview, Auto set, Help
// and OK, each step using what the one before left in the dialog.
TEST_F(ImportMeasurementDialogs, SliceDialogSelectsPreviewsAutoSetsAndBuildsTheObject) {
    using S = SliceImportForm;
    SliceImportForm& f = forms.sliceImport;
    f.m_strFileName = "a_03.raw";
    f.m_nSliceThickness = 2;
    f.m_nWidth = 31;
    f.m_nHeight = 29;
    f.m_nHigh = 4000;
    f.m_nLow = 17;
    f.m_nHeaderSize = 96;
    f.m_nBytesPerPixel = 2;
    f.m_nFirst = 3;
    f.m_nLast = 9;
    f.m_bBigEndian = 1;
    const std::initializer_list<int> fields = {
        S::kFileName,   S::kSliceThickness, S::kWidth, S::kHeight, S::kHigh,     S::kLow,
        S::kHeaderSize, S::kBytesPerPixel,  S::kFirst, S::kLast,   S::kBigEndian};
    // Apart from slice thickness and bytes per pixel, which are both 2, the values differ from one
    // another, so a control bound to its neighbour's field would show up in the comparison.
    const std::map<int, std::string> preset = {
        {S::kFileName, "a_03.raw"}, {S::kSliceThickness, "2"},
        {S::kWidth, "31"},          {S::kHeight, "29"},
        {S::kHigh, "4000"},         {S::kLow, "17"},
        {S::kHeaderSize, "96"},     {S::kBytesPerPixel, "2"},
        {S::kFirst, "3"},           {S::kLast, "9"},
        {S::kBigEndian, "1"}};

    // Typing and Cancel: the dialog offers its values again, nothing is built.
    std::map<int, std::string> opened;
    Drive(OnCreateObjectFromSlices, [&](FormDialog& d) {
        opened = Shown(d, fields);
        EXPECT_FALSE(d.Binder().Widget(S::kAutoSet)->isEnabled()) << "no DICOM header read yet";
        dialog_test::Retype(d, S::kWidth, "64");
        Click(&d, "Cancel");
    });
    EXPECT_EQ(opened, preset);
    // The 64 typed before Cancel must not have reached the form.
    EXPECT_EQ(f.m_nWidth, 31);
    EXPECT_EQ(doc.m_pObject, nullptr);

    // Select takes the chosen DICOM file and offers its layout (Yes); Preview
    // shows the image and its range, which Auto set then takes; OK builds.
    const std::string sample = kFixtures + "/dicom/meta.dcm";
    // One path is enough for the one Select; a further request would find the queue empty and
    // count as cancelled.
    ui.chosen = {sample};
    // The answers are given in order: Yes accepts the layout read from the DICOM file, No declines
    // to save the new object.
    dialog_test::MessageBoxAnswerer answers(QStringList{"&Yes", "&No"});
    std::map<int, std::string> selected, autoSet;
    std::string info, previewed;
    bool autoSetEnabled = false;
    Drive(OnCreateObjectFromSlices, [&](FormDialog& d) {
        Click(&d, "Select...");
        selected = Shown(d, {S::kFileName, S::kWidth, S::kHeight, S::kHeaderSize});
        info = dialog_test::Shown(d.Binder().Widget(S::kInfo));
        autoSetEnabled = d.Binder().Widget(S::kAutoSet)->isEnabled();
        // click() toggles, so this gives little-endian because the box is still ticked from the
        // preset m_bBigEndian = 1.
        qobject_cast<QCheckBox*>(d.Binder().Widget(S::kBigEndian))->click(); // little-endian
        Click(&d, "Preview");
        previewed = dialog_test::Shown(d.Binder().Widget(S::kInfo));
        // Low and high are first set to values that are not the image's range, so the 1000 and
        // 1549 read below must come from Auto set and cannot be left over from Preview.
        dialog_test::Retype(d, S::kLow, "0");
        dialog_test::Retype(d, S::kHigh, "10");
        Click(&d, "Auto set");
        autoSet = Shown(d, {S::kLow, S::kHigh});
        // First and last are both 1, so one image is read. The slice thickness is still the preset
        // 2, which repeats that image and gives the object its two z slices.
        dialog_test::Retype(d, S::kFirst, "1");
        dialog_test::Retype(d, S::kLast, "1");
        Click(&d, "&Help");
        Click(&d, "OK");
    });
    EXPECT_EQ(ui.requests.at(0).defaultExt, "dcm");
    EXPECT_EQ(
        selected,
        (std::map<int, std::string>{
            {S::kFileName, sample}, {S::kWidth, "8"}, {S::kHeight, "6"}, {S::kHeaderSize, "502"}}));
    // The header size is the file less its pixels: 8 * 6 pixels of 2 bytes are 96 bytes, and 598 -
    // 96 = 502.
    EXPECT_EQ(info, "File size: 598 bytes (w=17).\nW=8,H=6,Header=502\nBA=16,BS=12,HB=11\n"
                    "0.250000x0.500000x1.500000mm^3");
    EXPECT_TRUE(autoSetEnabled);
    EXPECT_EQ(previewed, "low = 1000, high = 1549");
    EXPECT_EQ(autoSet, (std::map<int, std::string>{{S::kLow, "1000"}, {S::kHigh, "1549"}}));
    EXPECT_EQ(topics, std::vector<unsigned>{0x10000 + 32786});
    ASSERT_EQ(answers.said.size(), 2);
    EXPECT_TRUE(answers.said[0].startsWith("The dicom file header size and/or image size"));
    EXPECT_TRUE(answers.said[1].startsWith("It is required to save the new object"));
    // Two z slices of the one image, its window 1000..1549.
    ASSERT_NE(doc.m_pObject, nullptr);
    EXPECT_EQ((std::vector<int>{doc.m_nx, doc.m_ny, doc.m_nz}), (std::vector<int>{8, 6, 2}));
    // The object is indexed [z][y][x]. The first pixel holds the window's low end, 1000, and
    // becomes 0; the last one, at row 5 and column 7, holds the high end, 1549, and becomes 255.
    EXPECT_EQ(doc.m_pObject[1][0][0], 0);
    EXPECT_EQ(doc.m_pObject[1][5][7], 255);
    // OK writes the dialog's values back to the form, those filled in by Auto set included.
    EXPECT_EQ((std::vector<unsigned>{f.m_nFirst, f.m_nLast, f.m_nLow, f.m_nHigh}),
              (std::vector<unsigned>{1, 1, 1000, 1549}));
}

// The first OK meets an empty window and must keep the dialog open with the focus on the upper
// threshold; the second, with just that value corrected, imports the file.
TEST_F(ImportMeasurementDialogs, VffDialogRefusesAnEmptyWindowAndImports) {
    using V = VffImportForm;
    // The length is given because the samples contain zero bytes, at which a plain conversion from
    // the literal would stop; 24 counts the literal's closing NUL too, so it must follow any
    // change to the text. After the form feed line come two big-endian 16 bit samples, 0x0010 = 16
    // and 0x0020 = 32.
    WriteFileBytes(dir.File("a.vff"), std::string("ncaa\nsize=2 1 1;\n\f\n\x00\x10\x00\x20", 24));
    forms.vffImport.m_nLow = 3;
    // 40000 is beyond a signed 16 bit number, so a control limited to that range could not show
    // it.
    forms.vffImport.m_nHigh = 40000;
    ui.chosen = {dir.File("a.vff")};
    dialog_test::MessageBoxAnswerer answers(QStringList{"OK", "&No"});
    std::map<int, std::string> opened;
    bool openAfterRefusal = false;
    QWidget* focused = nullptr;
    Drive(OnVffImport, [&](FormDialog& d) {
        opened = Shown(d, {V::kLow, V::kHigh});
        EXPECT_TRUE(
            dialog_test::Shown(d.Binder().Widget(V::kNote)).starts_with("To convert 16 bit image"));
        dialog_test::Retype(d, V::kLow, "0");
        // Equal thresholds are refused as well, not just an upper one below the lower.
        dialog_test::Retype(d, V::kHigh, "0");
        Click(&d, "OK");
        openAfterRefusal = d.isVisible();
        focused = d.focusWidget();
        EXPECT_EQ(focused, d.Binder().Widget(V::kHigh));
        // The low threshold is not typed again: the 0 from the refused attempt must still be
        // there, which makes the window 0..32.
        dialog_test::Retype(d, V::kHigh, "32");
        Click(&d, "&Help");
        Click(&d, "OK");
    });
    EXPECT_EQ(opened, (std::map<int, std::string>{{V::kLow, "3"}, {V::kHigh, "40000"}}));
    EXPECT_TRUE(openAfterRefusal);
    // value() gives an empty string if there were fewer message boxes, so a missing one fails the
    // check instead of reading past the list.
    EXPECT_EQ(answers.said.value(0), "The Upper threshold must be above the Low threshold.");
    EXPECT_TRUE(answers.said.value(1).startsWith("It is required to save the new object"));
    EXPECT_EQ(topics, std::vector<unsigned>{0x10000 + 32834});
    EXPECT_EQ(ui.requests.at(0).defaultExt, "vff");
    ASSERT_NE(doc.m_pObject, nullptr);
    // 16 * 255 / 32 = 127.5, cut to 127. The next sample, 32, is the top of the window and becomes
    // 255.
    EXPECT_EQ(doc.m_pObject[0][0][0], 127); // 16 in the window 0..32
    EXPECT_EQ(doc.m_pObject[0][0][1], 255);
}

TEST_F(ImportMeasurementDialogs, XdrDialogViewsTheHeaderAndImports) {
    using X = XdrImportForm;
    // Four bytes for the 2 x 2 x 1 voxels typed below. The explicit length is needed because the
    // first byte is zero, which would otherwise end the string at once.
    WriteFileBytes(dir.File("a.xdr"), std::string("\0\1\1\1", 4));
    XdrImportForm& f = forms.xdrImport;
    f.m_fVoxelsPerMm = 2.5f;
    f.m_nSizeX = 7;
    f.m_nSizeY = 8;
    f.m_nSizeZ = 9;
    f.m_nHighValue = 33;
    f.m_nHeaderOffset = 1;
    ui.chosen = {dir.File("a.xdr")};
    dialog_test::MessageBoxAnswerer answers(QStringList{"&No"});
    std::map<int, std::string> opened;
    Drive(OnXdrImport, [&](FormDialog& d) {
        opened = Shown(
            d, {X::kResolution, X::kSizeX, X::kSizeY, X::kSizeZ, X::kHighValue, X::kHeaderOffset});
        // The preset offset of 1 would skip the first byte; from 0 the four bytes exactly fill the
        // object.
        dialog_test::Retype(d, X::kHeaderOffset, "0");
        Click(&d, "View Header");
        dialog_test::Retype(d, X::kResolution, "5");
        dialog_test::Retype(d, X::kSizeX, "2");
        dialog_test::Retype(d, X::kSizeY, "2");
        dialog_test::Retype(d, X::kSizeZ, "1");
        dialog_test::Retype(d, X::kHighValue, "77");
        Click(&d, "OK");
    });
    EXPECT_EQ(opened, (std::map<int, std::string>{{X::kResolution, "2.5"},
                                                  {X::kSizeX, "7"},
                                                  {X::kSizeY, "8"},
                                                  {X::kSizeZ, "9"},
                                                  {X::kHighValue, "33"},
                                                  {X::kHeaderOffset, "1"}}));
    // The editor is given a copy and not a.xdr itself; the next check shows that the copy holds
    // the same bytes.
    EXPECT_EQ(ui.editorPaths, std::vector<std::string>{HeaderViewCopyPath()});
    EXPECT_EQ(ReadFileBytes(HeaderViewCopyPath()), std::string("\0\1\1\1", 4));
    // Comparing the whole list also proves that no other message box appeared.
    EXPECT_EQ(answers.said, QStringList{QString::fromStdString(SaveNewObjectPrompt())});
    ASSERT_NE(doc.m_pObject, nullptr);
    EXPECT_EQ((std::vector<int>{doc.m_nx, doc.m_ny, doc.m_nz}), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(doc.m_pObject[0][0][0], 0);
    // The last of the four bytes is 1, and with the high value 77 it becomes 77, while the leading
    // 0 stays 0.
    EXPECT_EQ(doc.m_pObject[0][1][1], 77);
    // The dialog takes voxels per millimetre and the document keeps them per inch: 5 * 25.4 = 127.
    EXPECT_FLOAT_EQ(doc.m_fResY, 127.0f);
}

// The object's three sizes differ (3, 4 and 10), so an end slice or image size taken from the
// wrong axis would be noticed. The projection is made three times while the dialog stays open, the
// last time with a scale that is refused.
TEST_F(ImportMeasurementDialogs, XrayAxisSetsEndAndCreateDensityProjectsAgain) {
    using X = XrayImageForm;
    GiveSavedObject(3, 4, 10, 128);
    forms.xrayImage.m_nStart = 1;
    forms.xrayImage.m_nHigh = 200;
    forms.xrayImage.m_nLow = 5;
    forms.xrayImage.m_nScale = 2;
    dialog_test::MessageBoxAnswerer answers(QStringList{"OK"});
    std::map<int, std::string> opened, alongZ;
    std::vector<int> first, second;
    // Reads the first three pixels of the image the document shows at the moment of the call. It
    // has to run between the clicks, as the next projection replaces the image.
    auto pixels = [this] {
        return std::vector<int>{doc.m_pDisplayImage[0][0], doc.m_pDisplayImage[0][1],
                                doc.m_pDisplayImage[0][2]};
    };
    Drive(OnCreateXrayImage, [&](FormDialog& d) {
        opened = Shown(d, {X::kOrientation, X::kStart, X::kEnd, X::kHigh, X::kLow, X::kScale});
        dialog_test::Choose(d, X::kOrientation, 2); // Along Z
        alongZ = Shown(d, {X::kOrientation, X::kEnd});
        dialog_test::Retype(d, X::kStart, "0");
        dialog_test::Retype(d, X::kLow, "1");
        dialog_test::Retype(d, X::kScale, "1");
        Click(&d, "Create Density");
        first = pixels();
        dialog_test::Retype(d, X::kScale, "3");
        Click(&d, "Create Density");
        second = pixels();
        // One above the allowed range: the message box must come and the focus return to the
        // scale. A valid scale is typed again before OK so that the dialog can close.
        dialog_test::Retype(d, X::kScale, "11");
        Click(&d, "Create Density");
        EXPECT_EQ(d.focusWidget(), d.Binder().Widget(X::kScale));
        dialog_test::Retype(d, X::kScale, "3");
        Click(&d, "OK");
    });
    EXPECT_EQ(opened, (std::map<int, std::string>{{X::kOrientation, "0"},
                                                  {X::kStart, "1"},
                                                  {X::kEnd, "2"}, // along x: nx - 1
                                                  {X::kHigh, "200"},
                                                  {X::kLow, "5"},
                                                  {X::kScale, "2"}}));
    EXPECT_EQ(alongZ, (std::map<int, std::string>{{X::kOrientation, "2"}, {X::kEnd, "9"}}));
    // Slices 0..9 along z are ten voxels of gray 128, inside the window 1..200, so each pixel
    // counts 10, divided by the scale 1.
    EXPECT_EQ(first, (std::vector<int>{10, 10, 10}));
    // With scale 3 each pixel adds its 10 to the remainder of the one before: 10 gives 3 and
    // leaves 1, 11 gives 3 and leaves 2, 12 gives 4 and leaves 0.
    EXPECT_EQ(second, (std::vector<int>{3, 3, 4})); // remainders carry on
    EXPECT_EQ(answers.said, QStringList{"Please enter an integer between 1 and 10."});
    EXPECT_EQ((std::vector<int>{doc.m_nImageCols, doc.m_nImageRows}), (std::vector<int>{3, 4}));
    // The combo box counts its entries from 0 while the form ends up one higher: entry 2, along z,
    // is stored as 3.
    EXPECT_EQ(forms.xrayImage.m_nOrientation, 3);
    EXPECT_EQ(forms.xrayImage.m_nScale, 3);
}

// Both item lists open on their first entry, S:probe, while the form holds other coordinates.
// Those must be shown untouched until an entry is chosen, and choosing one must change its own end
// of the cylinder and the radius, not the other end.
TEST_F(ImportMeasurementDialogs, CylinderEntriesSetPointAndRadiusWhenChosenNotWhenOpened) {
    using C = CylinderVolumeForm;
    GiveSavedObject(20, 7, 7, 128);
    CSource source;
    source.m_strName = "probe";
    // Positions are in metres here and in millimetres in the dialog, so 0.3e-3 is shown as 0.3.
    // The source's x is left at its initial 0.
    source.m_fCenter[1] = source.m_fCenter[2] = 0.3e-3f;
    source.m_fRadius = 0.1e-3f;
    CReceiver receiver;
    receiver.m_strName = "far";
    receiver.m_fCenter[0] = 1.9e-3f;
    receiver.m_fCenter[1] = receiver.m_fCenter[2] = 0.3e-3f;
    receiver.m_fRadius = 0.1e-3f;
    ASSERT_EQ(doc.AddSource(source), 1);
    ASSERT_EQ(doc.AddReceiver(receiver), 1);
    CylinderVolumeForm& f = forms.cylinderVolume;
    f.m_fStartX = 0.1e-3f;
    f.m_fStartY = 0.2e-3f;
    f.m_fStartZ = 0.4e-3f;
    f.m_fEndX = 0.5e-3f;
    f.m_fEndY = 0.6e-3f;
    f.m_fEndZ = 0.7e-3f;
    f.m_fRadius = 0.8e-3f;
    f.m_fRegionWidth = 0.2e-3f;
    f.m_nHigh = 250;
    f.m_nLow = 9;
    // Yes answers the question about the square region, which comes because the region width is
    // 0.2 and not zero; OK closes the result.
    dialog_test::MessageBoxAnswerer answers(QStringList{"&Yes", "OK"});
    std::map<int, std::string> opened, endChosen;
    QStringList entries;
    Drive(OnMeasureCylinderVolume, [&](FormDialog& d) {
        opened = Shown(d, {C::kStartX, C::kStartY, C::kStartZ, C::kStartItem, C::kEndX, C::kEndY,
                           C::kEndZ, C::kEndItem, C::kRadius, C::kRegionWidth, C::kHigh, C::kLow});
        auto* endCombo = qobject_cast<QComboBox*>(d.Binder().Widget(C::kEndItem));
        for (int i = 0; i < endCombo->count(); ++i) entries << endCombo->itemText(i);
        // Moves from S:probe to R:far, as a user would with the keyboard; the start point must
        // stay at the form's values.
        QTest::keyClick(endCombo, Qt::Key_Down); // R:far
        endChosen = Shown(d, {C::kStartX, C::kEndX, C::kEndY, C::kEndZ, C::kRadius});
        // Away from S:probe and back: choosing it again sets the start.
        auto* startCombo = d.Binder().Widget(C::kStartItem);
        QTest::keyClick(startCombo, Qt::Key_Down);
        QTest::keyClick(startCombo, Qt::Key_Up);
        dialog_test::Retype(d, C::kLow, "1");
        dialog_test::Retype(d, C::kHigh, "255");
        Click(&d, "OK");
    });
    EXPECT_EQ(entries, (QStringList{"S:probe", "R:far"}));
    EXPECT_EQ(opened, (std::map<int, std::string>{{C::kStartX, "0.1"},
                                                  {C::kStartY, "0.2"},
                                                  {C::kStartZ, "0.4"},
                                                  {C::kStartItem, "0"},
                                                  {C::kEndX, "0.5"},
                                                  {C::kEndY, "0.6"},
                                                  {C::kEndZ, "0.7"},
                                                  {C::kEndItem, "0"},
                                                  {C::kRadius, "0.8"},
                                                  {C::kRegionWidth, "0.2"},
                                                  {C::kHigh, "250"},
                                                  {C::kLow, "9"}}));
    EXPECT_EQ(endChosen, (std::map<int, std::string>{{C::kStartX, "0.1"},
                                                     {C::kEndX, "1.9"},
                                                     {C::kEndY, "0.3"},
                                                     {C::kEndZ, "0.3"},
                                                     {C::kRadius, "0.1"}}));
    // The probe's x, in place of the preset 0.1 mm. The two entries share y, z and radius, so x is
    // what tells which of them was chosen last.
    EXPECT_FLOAT_EQ(f.m_fStartX, 0.0f);
    EXPECT_FLOAT_EQ(f.m_fStartY, 0.3e-3f);
    EXPECT_FLOAT_EQ(f.m_fEndX, 1.9e-3f);
    ASSERT_EQ(answers.said.size(), 2);
    EXPECT_TRUE(answers.said[0].startsWith("The square region is not zero"));
    // The object is solid, hence a volume fraction of 1, and the thickness is its full length
    // along x: 20 voxels of 0.1 mm are 2 mm.
    EXPECT_TRUE(answers.said[1].startsWith("VF=1.000000, BT mean=2.000000(mm), SD=0.000000(mm)"))
        << answers.said[1].toStdString();
    // rfind with position 0 looks at the start of the text alone, so this tests that the file
    // begins with the given row.
    EXPECT_EQ(ReadFileBytes(dir.File("c/3D_BT&MIL.txt")).rfind("bone, 1.000000, 2.000000, ", 0),
              0u);
}

// Two commands use the same kind of dialog, each with its own form. After the first has been
// changed and accepted, the second must still open with its initial values.
TEST_F(ImportMeasurementDialogs, BlockDialogsOfBlockVolumeAndSimBmdKeepTheirOwnValues) {
    using B = BlockVolumeForm;
    GiveSavedObject(2, 2, 5, 128);
    forms.blockVolume.m_nLow = 4;
    forms.blockVolume.m_nHigh = 222;
    forms.blockVolume.m_fRegionWidth = 0.5f;
    forms.blockVolume.m_nDirection = 2;
    dialog_test::MessageBoxAnswerer answers(QStringList{"OK", "OK", "OK"});
    std::map<int, std::string> opened, openedSimBmd;
    // Starts as true so that the check below fails if the dialog never appeared.
    bool help = true;
    Drive(OnMeasureBlockVolume, [&](FormDialog& d) {
        opened = Shown(d, {B::kLow, B::kHigh, B::kRegionWidth, B::kDirection});
        help = dialog_test::ButtonOf(&d, "&Help") != nullptr;
        dialog_test::Retype(d, B::kRegionWidth, "0");
        // Outside 1..3, so OK is refused and the dialog stays open. Just the direction is
        // corrected afterwards; the region width of 0 carries over to the second OK.
        dialog_test::Retype(d, B::kDirection, "4");
        Click(&d, "OK");
        dialog_test::Retype(d, B::kDirection, "3");
        Click(&d, "OK");
    });
    Drive(OnMeasureSimBmd, [&](FormDialog& d) {
        openedSimBmd = Shown(d, {B::kLow, B::kHigh, B::kRegionWidth, B::kDirection});
        Click(&d, "Cancel");
    });
    EXPECT_FALSE(help);
    EXPECT_EQ(
        opened,
        (std::map<int, std::string>{
            {B::kLow, "4"}, {B::kHigh, "222"}, {B::kRegionWidth, "0.5"}, {B::kDirection, "2"}}));
    EXPECT_EQ(
        openedSimBmd,
        (std::map<int, std::string>{
            {B::kLow, "1"}, {B::kHigh, "255"}, {B::kRegionWidth, "0"}, {B::kDirection, "1"}}));
    ASSERT_EQ(answers.said.size(), 3);
    EXPECT_EQ(answers.said[0], "Please enter an integer between 1 and 3.");
    // Direction 3 runs along z: 5 voxels of 0.1 mm give a thickness of 0.5 mm.
    EXPECT_TRUE(answers.said[1].startsWith("VF=1.000000, BT mean=0.500000(mm)"))
        << answers.said[1].toStdString();
    EXPECT_TRUE(answers.said[2].startsWith("Igonore the region width."));
    // Unlike the cylinder's row, this one has the direction, 3, between the title and the volume
    // fraction.
    EXPECT_EQ(ReadFileBytes(dir.File("c/3D_BT&MIL.txt")).rfind("bone, 3, 1.000000, 0.500000, ", 0),
              0u);
    EXPECT_EQ(forms.simBmd.m_nDirection, 1);
}
