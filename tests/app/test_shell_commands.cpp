/*
 * Tests view painting and the shell commands without a window. The paint tests compare recorded
 * primitives with exact rectangles. The command tests build a CommandContext from a document, a
 * view, the shared AppState and, where needed, a host, then call the CommandTable. Execute returns
 * true when the command ran, even if it ended in a failure message, and false when it was
 * disabled. What the user would see is read from FakeUi and FakeHost.
 */
#include "app/CommandTable.h"
#include "app/DornoView.h"
#include "app/PathForm.h"
#include "app/ViewPaint.h"
#include "app/WorkingFolders.h"
#include "dialogs/MaterialLibrary.h"
#include "engine/RunDialogs.h"

#include "model/DornoDoc.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/RecordingCanvas.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using testing_support::CanvasOp;
using testing_support::FakeUi;
using testing_support::RecordingCanvas;

namespace {

// Stands in for the dialogs a command opens through its host: model data is kept for inspection,
// and the directory form is answered from the two other members.
struct FakeHost : app::CommandHost {
    std::vector<run_dialogs::ModelDataValues> shown;
    bool acceptDirectories = false;
    std::string newPcxDir;
    void ShowModelData(const run_dialogs::ModelDataValues& v) override { shown.push_back(v); }
    bool EditDirectories(app::PathForm& form) override {
        // Written even when the answer is cancel, so the test can prove that a cancelled form is
        // dropped although its field has changed.
        form.fields[2] = newPcxDir;
        return acceptDirectories;
    }
};

// Gives the commands a view whose address can be compared; it ignores updates.
struct FakeView : platform::View {
    char GetViewKind() const override { return 'm'; }
    void OnUpdate(platform::View*, char) override {}
};

} // namespace

TEST(ViewPaint, ModelViewsPaintTheBitmapAtTheOriginTimesZoom) {
    CDornoDoc d;
    test_models::MakeObject(d, 4, 3, 2, 7);
    d.ShowObjectSlice(0, 3);
    d.UpdateDib();
    d.m_fZoom = 3.0f;
    app::CDornoView view(d); // origin (150, 25)
    view.OnInitialUpdate();
    RecordingCanvas canvas;
    view.OnEraseBkgnd(canvas, {0, 0, 800, 600});
    view.OnDraw(canvas, {0, 0, 800, 600});
    ASSERT_EQ(canvas.primitives.size(), 2u);
    EXPECT_EQ(canvas.primitives[0].op, CanvasOp::FillRect);
    EXPECT_EQ(canvas.primitives[0].color, (platform::Rgb{64, 128, 128}));
    EXPECT_EQ(canvas.primitives[1].op, CanvasOp::Image);
    // A slice of 4 by 3 pixels at zoom 3 covers 12 by 9: 150 + 12 = 162 and 25 + 9 = 34.
    EXPECT_EQ(canvas.primitives[1].rect, (platform::Rect{150, 25, 162, 34}));
    EXPECT_EQ(canvas.primitives[1].source, (platform::Rect{0, 0, 4, 3}));
    // The scrollable size reaches 5 pixels beyond the far corner of the picture, 162 + 5 and 34 +
    // 5.
    EXPECT_EQ(view.GetTotalSize(), (platform::Size{167, 39}));
    // Printed: one screen pixel is 1/60 inch.
    RecordingCanvas page({0, 0, 4000, 5000}, 600, 600, true);
    d.m_fZoom = 1.0f;
    // The zoom was changed in the document directly, so the view is told before it prints.
    view.OnUpdate(nullptr, 'a');
    view.OnPrint(page, {0, 0, 400, 300});
    // At 600 dots per inch a screen pixel becomes 10 dots. The origin (150, 25) turns into (1500,
    // 250), and the 4 by 3 picture at zoom 1 into 40 by 30 dots.
    EXPECT_EQ(page.Of(CanvasOp::Image)[0].rect, (platform::Rect{1500, 250, 1540, 280}));
    // Plot kinds paint white, and nothing else while their stores are empty.
    d.m_chNextViewKind = 'r';
    app::CDornoView plot(d);
    plot.OnInitialUpdate();
    RecordingCanvas plotCanvas;
    plot.OnEraseBkgnd(plotCanvas, {0, 0, 10, 10});
    plot.OnDraw(plotCanvas, {0, 0, 10, 10});
    ASSERT_EQ(plotCanvas.primitives.size(), 1u);
    EXPECT_EQ(plotCanvas.primitives[0].color, (platform::Rgb{255, 255, 255}));
}

TEST(ViewPaint, BigIconIsTheIconStretchedWithFrameAndShadow) {
    std::uint8_t pixels[32 * 32] = {};
    platform::Rgb palette[256] = {};
    RecordingCanvas canvas;
    app::DrawBigIcon(canvas, {pixels, 32, 32, 32, palette}, {0, 0, 72, 72});
    const auto image = canvas.Of(CanvasOp::Image);
    ASSERT_EQ(image.size(), 1u);
    // The 32 pixel icon is doubled to 64, from 2 to 66.
    EXPECT_EQ(image[0].rect, (platform::Rect{2, 2, 66, 66}));
    const auto frame = canvas.Of(CanvasOp::Rectangle);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].rect, (platform::Rect{2, 2, 58, 58}));
    EXPECT_EQ(frame[0].pen.color, (platform::Rgb{0, 0, 0}));
    // A null brush leaves the inside of the frame unfilled, so the rectangle does not cover the
    // icon.
    EXPECT_EQ(frame[0].brush.style, platform::BrushStyle::Null);
    const auto shadow = canvas.Of(CanvasOp::FillRect);
    ASSERT_EQ(shadow.size(), 2u);
    // The shadow is two strips, each 8 wide, along the right and bottom of the frame. They start 8
    // pixels in, at 2 + 8 = 10, and overlap in the corner.
    EXPECT_EQ(shadow[0].rect, (platform::Rect{58, 10, 66, 66}));
    EXPECT_EQ(shadow[1].rect, (platform::Rect{10, 58, 66, 66}));
    // The canvas's pen and brush are as they were.
    EXPECT_EQ(canvas.GetPen(), platform::Pen{});
    EXPECT_EQ(canvas.GetBrush(), platform::Brush{});
}

TEST(ShellCommands, CheckModelShowsTheModelDataOrTheFailure) {
    FakeUi ui;
    FakeHost host;
    FakeView view;
    CDornoDoc d;
    test_models::MakeObject(d, 10, 10, 10, 1);
    d.m_strObjectFileName = "cube.wid";
    app::AppState state;
    app::CommandContext c{&d, &view, nullptr, &state, &host};
    // No material for gray level 1: the check fails and says why.
    ASSERT_TRUE(app::CommandTable::Get().Execute(app::cmd::CheckModel, c));
    EXPECT_TRUE(host.shown.empty());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().type, platform::MsgIconExclamation);
    // The text has been shown and is cleared, so it cannot turn up again with a later command.
    EXPECT_TRUE(d.m_strMessage.empty());

    test_models::AddMaterial(d, "steel", 1, test_models::kSteelDensity, test_models::kSteelLambda,
                             test_models::kSteelMu);
    // These two give the grid spacing: 0.0005 m over 5 points is 0.1 mm, so the 10 voxels along x
    // measure 1.00 mm.
    d.m_fMinWaveLength = 0.0005f;
    d.m_nPointPerCycle = 5;
    // Drops the earlier failure, so that a message printed by the assertion below belongs to this
    // second check.
    ui.messages.clear();
    ASSERT_TRUE(app::CommandTable::Get().Execute(app::cmd::CheckModel, c));
    ASSERT_EQ(host.shown.size(), 1u) << (ui.messages.empty() ? "" : ui.messages[0].text);
    EXPECT_EQ(host.shown[0].objectFile, "cube.wid");
    EXPECT_EQ(host.shown[0].hx, "0.1000mm");
    EXPECT_EQ(host.shown[0].xSize, "10 (1.00mm)");
    EXPECT_NE(host.shown[0].summary.find("Warning: "), std::string::npos); // no boundary holds it

    // A running document is left alone.
    d.m_bRunning = 1;
    EXPECT_FALSE(app::CommandTable::Get().Execute(app::cmd::CheckModel, c));
    d.m_bRunning = 0;
}

// The view is recorded even when the run is turned down. No host is passed, as neither command
// gets as far as needing one.
TEST(ShellCommands, RunRecordsItsViewAndShowsWhyARunDidNotStart) {
    FakeUi ui;
    FakeView view;
    CDornoDoc d;
    test_models::MakeObject(d, 4, 4, 4, 1);
    d.m_strObjectFileName = "cube.wid";
    app::AppState state;
    app::CommandContext c{&d, &view, nullptr, &state, nullptr};
    // The model was never saved: the run says so and does not start.
    ASSERT_TRUE(app::CommandTable::Get().Execute(app::cmd::Run, c));
    EXPECT_EQ(d.m_pRunView, &view);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("has not been saved"), std::string::npos);
    // Restart records its view too: the view of the run before may have
    // closed since.
    d.m_pRunView = nullptr;
    ASSERT_TRUE(app::CommandTable::Get().Execute(app::cmd::RestartModel, c));
    EXPECT_EQ(d.m_pRunView, &view);
    // While another document runs, neither starts.
    state.anyDocumentRunning = true;
    EXPECT_FALSE(app::CommandTable::Get().Execute(app::cmd::Run, c));
    EXPECT_FALSE(app::CommandTable::Get().Evaluate(app::cmd::RestartModel, c).enabled);
}

// Folders, library folder and settings path are global to the process, so they are set up first,
// inside a temporary folder.
TEST(ShellCommands, SetDirectoriesTakesOverOnlyWhatOkAccepted) {
    FakeUi ui;
    testing_support::TempDir dir;
    FakeHost host;
    FakeView view;
    CDornoDoc d;
    app::AppState state;
    app::CommandContext c{&d, &view, nullptr, &state, &host};
    app::DirectorySettings folders;
    folders.SetDefaults(dir.path().string());
    app::SetWorkingFolders(folders);
    EXPECT_EQ(dialogs::TheMaterialLibrary().m_strFolder, dir.File("Library"));
    app::SetDirectorySettingsPath(dir.File("k.dir"));
    // The current directory belongs to the whole process. It is remembered here and restored at
    // the end, while the temporary folder still exists, so that later tests start from the same
    // place.
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    host.newPcxDir = dir.File("images");
    ASSERT_TRUE(app::CommandTable::Get().Execute(app::cmd::SetDirectories, c));
    EXPECT_EQ(app::WorkingFolders().PcxDir, dir.File("Data")); // cancelled
    host.acceptDirectories = true;
    ASSERT_TRUE(app::CommandTable::Get().Execute(app::cmd::SetDirectories, c));
    // Accepting takes over the folder, creates it on disk and writes the settings file.
    EXPECT_EQ(app::WorkingFolders().PcxDir, dir.File("images"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("images")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("k.dir")));
    // A settings file that cannot be written says so (once the folders are
    // there, nothing else is asked).
    const std::string unwritable = dir.File("no-such-folder") + "/k.dir";
    app::SetDirectorySettingsPath(unwritable);
    ui.messages.clear();
    ASSERT_TRUE(app::CommandTable::Get().Execute(app::cmd::SetDirectories, c));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Unable to save file '" + unwritable + "'.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
    ASSERT_EQ(chdir(before), 0);
}
