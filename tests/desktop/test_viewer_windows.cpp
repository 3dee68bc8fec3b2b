// The Slice Viewer, the 3D Viewer and the wave playback panel on the
// desktop: tool windows of the main window whose controls drive the
// document, one viewer closing the other, and the document's closing
// closing all of them.
#include "ShellFixture.h"

#include "app/Application.h"
#include "app/ModelessWindows.h"
#include "app/qt/AppWindows.h"
#include "app/qt/ModelessDialog.h"
#include "app/qt/PlaybackDialog.h"
#include "app/qt/SliceViewerDialog.h"
#include "app/qt/Viewer3DDialog.h"
#include "model/WidHeader.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

using app::PlaybackForm;
using app::Viewer3DForm;
using desktop_test::ModalScript;
using desktop_test::ShellFixture;
using desktop_test::Spin;

namespace {

// View > Slice Viewer, View > 3D Viewer, Tools > Wave Playback.
constexpr unsigned kSliceViewer = 32776, k3DViewer = 32777, kWavePlayback = 32811;

// Spins until the condition holds (the windows' timers tick every 500 ms).
bool SpinUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 1000 && !condition(); ++i) Spin(10);
    return condition();
}

// Types over an edit's text; the keys go to the widget that has the focus
// when the edit has it (a spin box for its edit).
void Retype(QLineEdit* edit, const QString& text) {
    QWidget* keys = edit->focusProxy() ? edit->focusProxy() : edit;
    keys->setFocus();
    edit->selectAll();
    QTest::keyClicks(keys, text);
}

// The control that has the focus in its window (the window's own focus
// when it is the active one).
QWidget* FocusIn(QWidget* window) {
    QWidget* f = window->focusWidget();
    return f && f->focusProxy() ? f->focusProxy() : f;
}

// Red pixels in a window's picture (the symbols are drawn with a red pen).
int RedPixels(QWidget* w) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) ++red;
    return red;
}

std::vector<std::uint8_t> Voxels(const CDornoDoc& d) {
    std::vector<std::uint8_t> v;
    for (int z = 0; z < d.m_nz; ++z)
        for (int y = 0; y < d.m_ny; ++y)
            v.insert(v.end(), d.m_pObject[z][y], d.m_pObject[z][y] + d.m_nx);
    return v;
}

class ViewerWindows : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Start();
        doc = Model();
        ASSERT_NE(doc, nullptr);
        dialogs = app_qt::ModelessDialogs::Of(&Main());
        ASSERT_NE(dialogs, nullptr);
    }
    void TearDown() override {
        dialogs = nullptr;
        ShellFixture::TearDown();
    }
    app::ModelessWindows& windows() { return app::ProgramWindows(); }
    // View > Slice Viewer, View > 3D Viewer, Tools > Wave Playback from the
    // model's view.
    void FromMenu(unsigned id) {
        Main().ActivateView(ModelView());
        Main().UpdateCommandStates();
        ASSERT_TRUE(Main().Action(id)->isEnabled()) << id;
        Main().Action(id)->trigger();
    }
    app_qt::SliceViewerDialog* SliceWindow() { return dialogs->SliceViewer(); }
    app_qt::Viewer3DDialog* ViewerWindow() { return dialogs->ThreeDViewer(); }
    app_qt::PlaybackDialog* PanelWindow() { return dialogs->Playback(); }
    // A frame of the run: the object with every voxel `gray`.
    void WriteFrame(int step, std::uint8_t gray) {
        VoxelVolume v = Alloc3DByteArray(doc->m_nx, doc->m_ny, doc->m_nz);
        ASSERT_NE(v, nullptr);
        for (int z = 0; z < doc->m_nz; ++z)
            for (int y = 0; y < doc->m_ny; ++y)
                for (int x = 0; x < doc->m_nx; ++x) v[z][y][x] = gray;
        WidHeader h;
        ASSERT_EQ(h.SetupFromVolume(doc->m_fResX, doc->m_fResY, doc->m_fResZ, doc->m_nx, doc->m_ny,
                                    doc->m_nz, v, 1, 0),
                  1);
        ASSERT_EQ(SaveWIDFile(h, v, doc->PlaybackFrameName(step).c_str()), 1);
        Free3DByteArray(doc->m_nx, doc->m_ny, doc->m_nz, v);
    }

    CDornoDoc* doc = nullptr;
    app_qt::ModelessDialogs* dialogs = nullptr;
};

TEST_F(ViewerWindows, SliceViewerButtonsChooseTheSliceTheViewShows) {
    FromMenu(kSliceViewer);
    app_qt::SliceViewerDialog* w = SliceWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Slice Viewer"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(w->parentWidget(), &Main());
    EXPECT_EQ(w->Timer()->interval(), 500);
    EXPECT_TRUE(w->ObjectCheck()->isChecked());
    // The first tick shows the document's slice in its views.
    const int updates = ModelView()->UpdateCount();
    EXPECT_TRUE(SpinUntil([&] { return ModelView()->UpdateCount() > updates; }));
    EXPECT_GT(RedPixels(w->Symbol()), 20);

    // Each axis: its range, the image across it, the typed slice kept in range.
    struct Case {
        int axis;
        int size, cols, rows;
        QString typed, kept;
    };
    for (const Case& c : {Case{1, doc->m_nx, doc->m_ny, doc->m_nz, "3", "3"},
                          Case{2, doc->m_ny, doc->m_nz, doc->m_nx, "99999", ""},
                          Case{3, doc->m_nz, doc->m_nx, doc->m_ny, "0", "0"}}) {
        w->Axis(c.axis)->click();
        EXPECT_EQ(w->Range()->text(), QStringLiteral("Max. Slice: %1").arg(c.size - 1));
        Retype(w->Slice()->Edit(), c.typed);
        const QString kept = c.kept.isEmpty() ? QString::number(c.size - 1) : c.kept;
        EXPECT_EQ(w->Slice()->Edit()->text(), kept) << c.axis;
        EXPECT_EQ(doc->m_nImageCols, c.cols) << c.axis;
        EXPECT_EQ(doc->m_nImageRows, c.rows) << c.axis;
    }
    // The spin buttons step the number within the range.
    w->Slice()->stepBy(2);
    EXPECT_EQ(w->Slice()->Edit()->text(), QStringLiteral("2"));
    w->Slice()->stepBy(-5);
    EXPECT_EQ(w->Slice()->Edit()->text(), QStringLiteral("0"));
    QTest::keyClick(w->Slice(), Qt::Key_Up);
    EXPECT_EQ(w->Slice()->Edit()->text(), QStringLiteral("1"));
    // Without a run the box cannot be cleared.
    w->ObjectCheck()->click();
    EXPECT_TRUE(w->ObjectCheck()->isChecked());

    // A slice that is no number: Enter says so, the edit gets the focus.
    ModalScript script({QStringLiteral("OK")});
    Retype(w->Slice()->Edit(), QStringLiteral("x"));
    EXPECT_TRUE(script.said.isEmpty()) << "no message while typing";
    QTest::keyClick(w->Slice(), Qt::Key_Return);
    EXPECT_EQ(script.said.size(), 1);
    EXPECT_TRUE(w->isVisible()) << "Enter does not close the window";
    EXPECT_EQ(FocusIn(w), w->Slice());
    Retype(w->Slice()->Edit(), QStringLiteral("4"));

    // Exit stores the axis and the slice in the document.
    QTest::mouseClick(w->ExitButton(), Qt::LeftButton);
    Spin();
    EXPECT_EQ(SliceWindow(), nullptr);
    EXPECT_FALSE(windows().SliceViewer().IsOpen());
    EXPECT_EQ(doc->m_nSliceDir, 3);
    EXPECT_EQ(doc->m_nSliceIndex, 4);
}

TEST_F(ViewerWindows, ThreeDViewerAppliesTurnsAndRefusesWithoutApplying) {
    FromMenu(k3DViewer);
    app_qt::Viewer3DDialog* w = ViewerWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("3D Viewer"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    // The crop unset in the document shows the whole object.
    EXPECT_EQ(w->Edit(Viewer3DForm::kCropMaxX)->text(), QString::number(doc->m_nx - 1));
    EXPECT_EQ(w->Edit(Viewer3DForm::kCropMaxZ)->text(), QString::number(doc->m_nz - 1));
    EXPECT_TRUE(SpinUntil([&] { return RedPixels(w->Symbol()) > 20; }));

    // Typed crop with its maximum below its minimum, Enter applies.
    Retype(w->Edit(Viewer3DForm::kCropMinY), QStringLiteral("6"));
    Retype(w->Edit(Viewer3DForm::kCropMaxY), QStringLiteral("2"));
    Retype(w->Edit(Viewer3DForm::kStep), QStringLiteral("2"));
    QTest::keyClick(w->Edit(Viewer3DForm::kStep), Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(doc->m_b3DRendering, 1);
    EXPECT_EQ(doc->m_nCropMin[1], 2);
    EXPECT_EQ(doc->m_nCropMax[1], 6);
    EXPECT_EQ(w->Edit(Viewer3DForm::kCropMinY)->text(), QStringLiteral("2"));
    EXPECT_EQ(doc->m_n3DStep, 2);

    // Each rotate button turns and renders; Reset gives the default angles.
    for (int control :
         {Viewer3DForm::kTurnHPlus, Viewer3DForm::kTurnHMinus, Viewer3DForm::kTurnVPlus,
          Viewer3DForm::kTurnVMinus, Viewer3DForm::kTurnCPlus, Viewer3DForm::kTurnCMinus}) {
        const float was[3] = {doc->m_fViewAngle[0], doc->m_fViewAngle[1], doc->m_fViewAngle[2]};
        QTest::mouseClick(w->Button(control), Qt::LeftButton);
        EXPECT_TRUE(was[0] != doc->m_fViewAngle[0] || was[1] != doc->m_fViewAngle[1] ||
                    was[2] != doc->m_fViewAngle[2])
            << control;
    }
    QTest::mouseClick(w->Button(Viewer3DForm::kReset), Qt::LeftButton);
    const float degree = 0.017453292f;
    EXPECT_NEAR(doc->m_fViewAngle[0], -90 * degree, 1e-5);
    EXPECT_NEAR(doc->m_fViewAngle[1], 0.0f, 1e-5);
    EXPECT_NEAR(doc->m_fViewAngle[2], 90 * degree, 1e-5);

    // A refused value: its message, the focus on it, nothing applied.
    struct Refused {
        int control;
        QString text;
    };
    for (const Refused& r :
         {Refused{Viewer3DForm::kStep, "11"}, Refused{Viewer3DForm::kIncrement, "361"},
          Refused{Viewer3DForm::kGrayHigh, "256"}}) {
        Retype(w->Edit(r.control), r.text);
        ModalScript script({QStringLiteral("OK")});
        QTest::mouseClick(w->Button(Viewer3DForm::kTurnCPlus), Qt::LeftButton);
        EXPECT_EQ(script.said.size(), 1) << r.control;
        EXPECT_EQ(FocusIn(w), w->Edit(r.control)) << r.control;
        EXPECT_EQ(doc->m_n3DStep, 2);
        EXPECT_NEAR(doc->m_fViewAngle[2], 90 * degree, 1e-5);
        Retype(w->Edit(r.control), r.control == Viewer3DForm::kStep        ? QStringLiteral("2")
                                   : r.control == Viewer3DForm::kIncrement ? QStringLiteral("10")
                                                                           : QStringLiteral("254"));
    }

    // The close box closes it as E&xit does.
    w->close();
    Spin();
    EXPECT_EQ(ViewerWindow(), nullptr);
    EXPECT_FALSE(windows().ThreeDViewer().IsOpen());
}

TEST_F(ViewerWindows, OneViewerClosesTheOtherAndEscapeClosesEither) {
    FromMenu(kSliceViewer);
    SliceWindow()->Axis(2)->click();
    Retype(SliceWindow()->Slice()->Edit(), QStringLiteral("5"));
    FromMenu(k3DViewer);
    Spin();
    EXPECT_EQ(SliceWindow(), nullptr);
    ASSERT_NE(ViewerWindow(), nullptr);
    EXPECT_EQ(doc->m_nSliceDir, 2);
    EXPECT_EQ(doc->m_nSliceIndex, 5);

    FromMenu(kSliceViewer);
    Spin();
    EXPECT_EQ(ViewerWindow(), nullptr);
    ASSERT_NE(SliceWindow(), nullptr);
    EXPECT_TRUE(SliceWindow()->Axis(2)->isChecked());
    EXPECT_EQ(SliceWindow()->Slice()->Edit()->text(), QStringLiteral("5"));

    QTest::keyClick(SliceWindow(), Qt::Key_Escape);
    Spin();
    EXPECT_EQ(SliceWindow(), nullptr);
    EXPECT_FALSE(windows().SliceViewer().IsOpen());
}

TEST_F(ViewerWindows, PlaybackButtonsStepThroughTheSavedFramesAndExitGivesTheObjectBack) {
    ASSERT_EQ(doc->CheckModel(0), 1) << doc->m_strMessage;
    const int last = doc->m_nTotalSteps - 1;
    ASSERT_GT(last, 40);
    const std::vector<std::uint8_t> object = Voxels(*doc);
    WriteFrame(10, 7);
    WriteFrame(30, 9);
    FromMenu(kWavePlayback);
    app_qt::PlaybackDialog* w = PanelWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Control Panel"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(w->Edit(PlaybackForm::kLastStep)->text(), QString::number(last));
    EXPECT_TRUE(w->Edit(PlaybackForm::kTime)->isReadOnly());
    // The commands' rules see the panel open: no run while it plays.
    EXPECT_TRUE(app::PlaybackActive());
    Main().UpdateCommandStates();
    EXPECT_FALSE(Main().Action(app::cmd::Run)->isEnabled());

    auto press = [&](int control) { QTest::mouseClick(w->Button(control), Qt::LeftButton); };
    auto shows = [&](std::uint8_t gray) { return doc->m_pObject[0][0][0] == gray; };
    press(PlaybackForm::kStepForward);
    EXPECT_EQ(w->Edit(PlaybackForm::kStep)->text(), QStringLiteral("10"));
    EXPECT_TRUE(shows(7));
    EXPECT_EQ(w->Edit(PlaybackForm::kTime)->text(),
              QString::number(std::lround(10 * 1e9 * doc->m_dt)));
    // A typed step: "+" goes on from there; "-" back to the frame before.
    Retype(w->Edit(PlaybackForm::kStep), QStringLiteral("15"));
    press(PlaybackForm::kStepForward);
    EXPECT_EQ(w->Edit(PlaybackForm::kStep)->text(), QStringLiteral("30"));
    EXPECT_TRUE(shows(9));
    press(PlaybackForm::kStepBack);
    EXPECT_EQ(w->Edit(PlaybackForm::kStep)->text(), QStringLiteral("10"));
    EXPECT_TRUE(shows(7));
    // ">|" goes on the timer to the last frame that exists, "<" plays back.
    press(PlaybackForm::kLast);
    EXPECT_TRUE(SpinUntil([&] { return shows(9); }));
    EXPECT_EQ(w->Edit(PlaybackForm::kStep)->text(), QStringLiteral("30"));
    press(PlaybackForm::kPlayBackward);
    EXPECT_TRUE(
        SpinUntil([&] { return windows().Playback().GetMode() == PlaybackForm::kStopped; }));
    EXPECT_TRUE(shows(7));
    EXPECT_EQ(w->Edit(PlaybackForm::kStep)->text(), QStringLiteral("10"));

    QTest::mouseClick(w->ExitButton(), Qt::LeftButton);
    Spin();
    EXPECT_EQ(PanelWindow(), nullptr);
    EXPECT_FALSE(app::PlaybackActive());
    EXPECT_EQ(Voxels(*doc), object);
}

TEST_F(ViewerWindows, ClosingTheDocumentClosesItsWindows) {
    ASSERT_EQ(doc->CheckModel(0), 1) << doc->m_strMessage;
    for (bool slice : {true, false}) {
        if (!doc) {
            doc = shell->OpenFile(model);
            ASSERT_NE(doc, nullptr);
        }
        if (slice)
            FromMenu(kSliceViewer);
        else
            FromMenu(k3DViewer);
        FromMenu(kWavePlayback);
        ASSERT_NE(PanelWindow(), nullptr);
        ASSERT_NE(slice ? static_cast<QWidget*>(SliceWindow()) : ViewerWindow(), nullptr);
        ModalScript noSave({QStringLiteral("&No")});
        ASSERT_TRUE(Main().CloseDocument(doc));
        Spin();
        doc = nullptr;
        EXPECT_EQ(SliceWindow(), nullptr) << slice;
        EXPECT_EQ(ViewerWindow(), nullptr) << slice;
        EXPECT_EQ(PanelWindow(), nullptr) << slice;
        EXPECT_FALSE(windows().SliceViewer().IsOpen());
        EXPECT_FALSE(windows().ThreeDViewer().IsOpen());
        EXPECT_FALSE(windows().PlaybackActive());
    }
}

TEST_F(ViewerWindows, TheWindowsFollowTheViewThatGetsTheFocus) {
    namespace fs = std::filesystem;
    fs::copy_file(base / "Data/pulse_echo.kvl", base / "Data/other.kvl");
    CDornoDoc* other = shell->OpenFile((base / "Data/other.kvl").string());
    ASSERT_NE(other, nullptr);
    app_qt::DornoView* otherView = Main().ViewsOf(other).front();
    FromMenu(kWavePlayback);
    FromMenu(kSliceViewer);
    ASSERT_EQ(windows().Playback().Document(), doc);
    auto focus = [&](app_qt::DornoView* v) {
        Main().ActivateView(v);
        Main().activateWindow();
        v->setFocus(Qt::MouseFocusReason);
        Spin();
    };
    focus(otherView);
    EXPECT_EQ(windows().Playback().Document(), other);
    EXPECT_EQ(windows().SliceViewer().Document(), other);
    ASSERT_NE(PanelWindow(), nullptr);
    // A model whose object has unsaved edits cannot play: the panel closes.
    focus(ModelView());
    EXPECT_EQ(windows().Playback().Document(), doc);
    other->m_bObjectModified = 1;
    focus(otherView);
    EXPECT_EQ(PanelWindow(), nullptr);
    EXPECT_FALSE(windows().PlaybackActive());
    EXPECT_EQ(windows().SliceViewer().Document(), other);
    other->m_bObjectModified = 0;
}

TEST_F(ViewerWindows, HelpAndF1ShowEachWindowsPage) {
    struct Case {
        std::function<QWidget*()> open;
        const char* page;
    };
    const Case cases[] = {
        {[&]() -> QWidget* {
             FromMenu(kSliceViewer);
             return SliceWindow();
         },
         "cmd-32776.html"},
        {[&]() -> QWidget* {
             FromMenu(k3DViewer);
             return ViewerWindow();
         },
         "cmd-32777.html"},
        {[&]() -> QWidget* {
             FromMenu(kWavePlayback);
             return PanelWindow();
         },
         "cmd-32811.html"},
    };
    for (const Case& c : cases) {
        QWidget* w = c.open();
        ASSERT_NE(w, nullptr) << c.page;
        // F1 where the focus is in the window.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
        ASSERT_NE(shell->Help(), nullptr);
        EXPECT_TRUE(shell->Help()->Browser()->source().toString().endsWith(c.page)) << c.page;
        if (auto* help = w->findChild<QPushButton*>(QStringLiteral("help"))) {
            shell->Help()->Browser()->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
            QTest::mouseClick(help, Qt::LeftButton);
            EXPECT_TRUE(shell->Help()->Browser()->source().toString().endsWith(c.page)) << c.page;
        }
    }
}

} // namespace
