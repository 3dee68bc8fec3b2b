/*
 * Exercises the desktop shell through its real main window: tests send commands by number, then
 * look at widgets, document fields and the files written. Each test calls Start() before it
 * touches the shell, and then reaches the window through Main(), the loaded document through
 * Model() and the rest through shell. A modal window holds up the call that opens it, so its
 * answers are arranged beforehand, with WhenModal, a ModalScript or a timer that keeps firing
 * inside the modal loop. Spin() runs the event loop where the effect of a step arrives later. Some
 * tests set document flags such as m_bRunning by hand to reach a state without a real run.
 */
#include "ShellFixture.h"

#include "app/ItemColors.h"
#include "app/Pcx.h"
#include "app/qt/AppWindows.h"
#include "engine/qt/RunWindows.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include <clocale>
#include <fstream>

using desktop_test::ShellFixture;
using desktop_test::Spin;
using desktop_test::WhenModal;

namespace {

// Looks through all descendants and compares the whole caption, with its ampersand: "&No" is
// found, "No" is not. Gives null when no button matches.
QAbstractButton* ButtonOf(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// The message is the label with the object name "text". A box without one gives an empty string,
// so callers can compare the result without a null check.
QString BoxText(QWidget* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("text"));
    return label ? label->text() : QString();
}

// Lists the menus in bar order with their ampersands. Visibility is not looked at, so a menu that
// is merely hidden would still be listed.
QStringList TopMenus(QMainWindow& w) {
    QStringList names;
    for (QAction* a : w.menuBar()->actions())
        if (a->menu()) names << a->text();
    return names;
}

// A file that cannot be opened counts as 0 lines, so the "greater than" checks also prove that the
// file exists. A last line without a line end is counted too.
int LineCount(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

} // namespace

TEST_F(ShellFixture, MenusToolbarsAndPanes) {
    Start();
    auto& main = Main();
    ASSERT_NE(Model(), nullptr);
    // The idle work is called directly, so that the menu check does not depend on when the event
    // loop next becomes idle.
    shell->Idle();
    EXPECT_EQ(TopMenus(main),
              (QStringList{"&File", "&View", "Wav&e", "&Tools", "&Analysis", "&Window", "&Help"}))
        << "the research menu goes at the first idle moment without wave.ini";
    // The electrode items are gone; the rest of the View menu stays.
    EXPECT_FALSE(main.Action(32860)->isVisible());
    EXPECT_FALSE(main.Action(32859)->isVisible());
    EXPECT_TRUE(main.Action(32800)->isVisible());

    // Both toolbars on one row at the top, the wave toolbar on the right.
    EXPECT_EQ(main.toolBarArea(main.MainToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(main.toolBarArea(main.WaveToolBar()), Qt::TopToolBarArea);
    // The same y means one row; the larger x of the wave toolbar then puts it on the right.
    EXPECT_EQ(main.MainToolBar()->y(), main.WaveToolBar()->y());
    EXPECT_GT(main.WaveToolBar()->x(), main.MainToolBar()->x());
    EXPECT_EQ(main.WaveToolBar()->actions().size(), 9);
    EXPECT_EQ(main.Action(32774)->toolTip(), QStringLiteral("Run"));
    EXPECT_EQ(main.Action(32774)->statusTip(), QStringLiteral("Run the simulation"));
    const platform::Rect bar = main.GetWaveToolBarRect();
    EXPECT_EQ(bar.Width(), main.WaveToolBar()->width());

    // Panes: the message field, then 102, then 101.
    EXPECT_LT(main.Pane(102)->x(), main.Pane(101)->x());
    Model()->m_strStatusText = "status text";
    // Setting the member alone shows nothing: ShowStatusText carries the text to pane 101.
    Model()->ShowStatusText();
    EXPECT_EQ(main.Pane(101)->text(), QStringLiteral("status text"));

    // View > Wave Toolbar hides and shows it, with a check mark while shown.
    main.UpdateCommandStates();
    EXPECT_TRUE(main.Action(32843)->isChecked());
    main.Dispatch(32843);
    EXPECT_FALSE(main.WaveToolBar()->isVisible());
    // Read straight after Dispatch with no further UpdateCommandStates: a dispatched command has
    // to bring the check mark up to date by itself.
    EXPECT_FALSE(main.Action(32843)->isChecked());
    main.Dispatch(32843);
    EXPECT_TRUE(main.WaveToolBar()->isVisible());

    // Rules: the example is saved with its object, so the run, geometry and
    // print commands are enabled; Undo has no copy to restore.
    main.UpdateCommandStates();
    EXPECT_TRUE(main.Action(32774)->isEnabled());
    EXPECT_TRUE(main.Action(32783)->isEnabled());
    EXPECT_TRUE(main.Action(32815)->isEnabled());
    EXPECT_TRUE(main.Action(32831)->isEnabled());
    EXPECT_TRUE(main.Action(57607)->isEnabled());
    EXPECT_FALSE(main.Action(32832)->isEnabled());

    // Without a document: the menu of three.
    for (CDornoDoc* d : shell->Documents().Documents()) main.CloseDocument(d);
    // Lets the event loop finish the closing before the menu bar is read.
    Spin();
    EXPECT_EQ(TopMenus(main), (QStringList{"&File", "&View", "&Help"}));
    main.UpdateCommandStates();
    EXPECT_FALSE(main.Action(32774)->isEnabled());
    // Command 57601 needs no document, while Run, checked above it, does.
    EXPECT_TRUE(main.Action(57601)->isEnabled());
}

// Compares a grab of the view with the document's own pixels and palette, first as opened, then
// with materials shown, then enlarged. The image's top left corner is expected at (150, 25) of the
// viewport.
TEST_F(ShellFixture, TheExampleShowsItsSliceInPaletteColoursSharpAtZoomThree) {
    Start();
    CDornoDoc& d = *Model();
    app_qt::DornoView& view = *ModelView();
    // The sub window is enlarged so that more of the picture falls inside the grab; check() passes
    // over what lies outside.
    view.parentWidget()->resize(700, 600);
    Spin();
    ASSERT_NE(d.m_pDib, nullptr);
    auto picture = [&] { return view.viewport()->grab().toImage(); };
    QImage image = picture();
    // (10, 10) lies left of and above the picture, so this is the background colour.
    EXPECT_EQ(image.pixel(10, 10), qRgb(64, 128, 128));
    // Every pixel of the picture is its image pixel's palette colour.
    auto check = [&](const QImage& img, float zoom) {
        int wrong = 0;
        for (int r = 0; r < d.m_nImageRows; ++r)
            for (int c = 0; c < d.m_nImageCols; ++c) {
                const platform::Rgb p = d.m_pPalette[d.GetDisplayPixel(c, r)];
                // Aims at the middle of the enlarged pixel. At zoom 3, column 2 covers x 156 to
                // 158 and the formula gives 150 + int(7.5) = 157; at zoom 1 the added half is cut
                // off again and column 2 gives 152.
                const int x = 150 + static_cast<int>(c * zoom + zoom / 2);
                const int y = 25 + static_cast<int>(r * zoom + zoom / 2);
                // Pixels beyond the edge of the grab are left out and not counted as wrong.
                if (x >= img.width() || y >= img.height()) continue;
                if (img.pixel(x, y) != qRgb(p.r, p.g, p.b)) ++wrong;
            }
        return wrong;
    };
    EXPECT_EQ(check(image, 1.0f), 0);

    // Materials: the block's gray level takes material 0's colour, the hole
    // (vacuum) stays white.
    d.m_strDisplayKind = "MaterialProperties";
    // The order matters: the slice is chosen for the new display kind, the bitmap is brought up to
    // date from it, and then the views are told to redraw.
    d.ShowObjectSlice(d.m_ny / 2, 2);
    d.UpdateDib();
    d.UpdateAllViews(nullptr, 'a');
    Spin();
    image = picture();
    EXPECT_EQ(check(image, 1.0f), 0);
    const platform::Rgb red = app::ItemColor(0);
    // (152, 27) is column 2, row 2 of the image at zoom 1, a spot inside the block.
    EXPECT_EQ(image.pixel(152, 27), qRgb(red.r, red.g, red.b));

    // Zoom 3: each image pixel is a 3 x 3 block of one colour.
    d.m_fZoom = 3.0f;
    d.UpdateAllViews(nullptr, 'a');
    Spin();
    image = picture();
    EXPECT_EQ(check(image, 3.0f), 0);
    int blurred = 0;
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c) {
            const QRgb first = image.pixel(150 + 3 * c, 25 + 3 * r);
            // k runs over the other eight pixels of the block: k % 3 is the column and k / 3 the
            // row, so k = 5 is column 2, row 1. They are compared with the corner pixel, since
            // smoothing would leave its centre right and change its edges.
            for (int k = 1; k < 9; ++k)
                if (image.pixel(150 + 3 * c + k % 3, 25 + 3 * r + k / 3) != first) ++blurred;
        }
    EXPECT_EQ(blurred, 0);
    EXPECT_GT(view.UpdateCount(), 1);
}

// A real run, steered by a timer that acts as the user. Each tick looks at the current phase and
// acts once its condition holds: pause, one step with Next, run on to step 50, close and answer
// No, Stop and answer Yes, refuse the restart file. Phase 9 means that the whole sequence was gone
// through; a condition that is never met would keep the phase where it is.
TEST_F(ShellFixture, RunFromTheMenuThroughTheMonitor) {
    Start();
    auto& main = Main();
    CDornoDoc& d = *Model();
    auto& monitor = shell->Monitor().RunMonitor().Monitor();
    int phase = 0, pausedAt = -1, warnings = 0;
    bool wrongTextRefused = false;
    QStringList questions;
    // Buttons are pressed from the event loop, not from inside the script's
    // own timer (a timer does not fire again while its handler runs, and a
    // button may open a modal window).
    auto Press = [](QAbstractButton* button) {
        QTimer::singleShot(0, button, [button] { button->click(); });
    };
    QTimer script;
    // The run and its modal windows process events, so the timer goes on ticking while the
    // trigger() call further down has not returned.
    QObject::connect(&script, &QTimer::timeout, [&] {
        auto* window = shell->Monitor().Window();
        QWidget* modal = QApplication::activeModalWidget();
        // The warning before the run (the example is held by nothing) is
        // acknowledged.
        if (modal && phase != 3 && phase != 5 && phase != 7 && phase != 8 &&
            BoxText(modal).startsWith(QStringLiteral("There may be rigid body motion"))) {
            ++warnings;
            Press(ButtonOf(modal, QStringLiteral("OK")));
            return;
        }
        switch (phase) {
        case 0: // let a few steps pass, then Pause: it holds after the next step
            // Waits for the window as well, since the first ticks can come before the monitor is
            // on the screen. Pause pressed at step 3 or later holds after one more step, hence the
            // check for at least 4 at the end.
            if (window && monitor.CurrentStep() >= 3) {
                Press(window->findChild<QPushButton*>(QStringLiteral("pause")));
                phase = 1;
            }
            break;
        case 1:
            if (monitor.Paused()) {
                pausedAt = monitor.CurrentStep();
                // While the run is held, the same button offers to go on: its object name stays
                // "pause" and its caption becomes "&Run".
                EXPECT_EQ(window->findChild<QPushButton*>(QStringLiteral("pause"))->text(),
                          QStringLiteral("&Run"));
                Press(window->findChild<QPushButton*>(QStringLiteral("next")));
                phase = 2;
            }
            break;
        case 2: // Next ran one step; Run asks where to go
            // Both conditions are needed: the step has to be exactly one further on and the run
            // held again. If Next ran on freely, this phase would not be left.
            if (monitor.Paused() && monitor.CurrentStep() == pausedAt + 1) {
                phase = 3;
                Press(window->findChild<QPushButton*>(QStringLiteral("pause")));
            }
            break;
        case 3:
            if (auto* dialog = qobject_cast<engine_qt::RunOptionDialog*>(modal)) {
                dialog->Field()->setText(QStringLiteral("abc"));
                // setText puts text in without asking the field's validator, so the field is asked
                // afterwards whether it would accept it.
                wrongTextRefused = !dialog->Field()->hasAcceptableInput();
                dialog->Field()->setText(QStringLiteral("50"));
                phase = 4;
                Press(ButtonOf(dialog, QStringLiteral("OK")));
            }
            break;
        case 4: // paused at 50: the close box asks as Stop does; No goes on
            if (monitor.Paused() && monitor.CurrentStep() == 50) {
                phase = 5;
                // close() opens a question and does not return before it is answered. It is
                // therefore posted to the event loop, as Press does, so that the timer's handler
                // can finish and fire again.
                QTimer::singleShot(0, window, [window] { window->close(); });
            }
            break;
        case 5:
            if (modal) {
                questions << BoxText(modal);
                phase = 6;
                Press(ButtonOf(modal, QStringLiteral("&No")));
            }
            break;
        case 6:
            // Waits until the first question has gone. The answer No leaves the run held at step
            // 50, so Stop is pressed from the same state as the close box.
            if (!modal && monitor.Paused()) {
                phase = 7;
                Press(window->findChild<QPushButton*>(QStringLiteral("stop")));
            }
            break;
        case 7:
            if (modal) {
                questions << BoxText(modal);
                phase = 8;
                Press(ButtonOf(modal, QStringLiteral("&Yes")));
            }
            break;
        case 8: // the restart file is not wanted
            if (modal) {
                questions << BoxText(modal);
                phase = 9;
                Press(ButtonOf(modal, QStringLiteral("&No")));
            }
            break;
        }
    });
    script.start(5);
    main.UpdateCommandStates();
    // A disabled action ignores trigger(), and the test would then fail at the phase with no hint
    // of the reason.
    ASSERT_TRUE(main.Action(32774)->isEnabled());
    // From the menu: Wave > Run.
    main.Action(32774)->trigger();
    // trigger() returns when the run is over, so all the script's phases lie behind this line.
    script.stop();
    EXPECT_EQ(phase, 9);
    EXPECT_EQ(warnings, 1);
    EXPECT_GE(pausedAt, 4);
    EXPECT_TRUE(wrongTextRefused);
    EXPECT_EQ(questions,
              (QStringList{"Do you want to stop the process?", "Do you want to stop the process?",
                           "Do you want to save a restart file?"}));
    // A stop takes one more step with all three time levels kept, so that a
    // restart file would hold real levels: the run ends after step 51.
    EXPECT_EQ(d.m_nStep, 51);
    EXPECT_EQ(d.m_bRunning, 0);
    // The monitor window goes away with the run.
    EXPECT_EQ(shell->Monitor().Window(), nullptr);
    // The receivers wrote a line per step (from their blanking time on).
    const std::string probe = (base / "Data/pulse_echo_probe.txt").string();
    EXPECT_GT(LineCount(probe), 10);
    // 51 steps give at most 51 lines, and the limit leaves room for one more.
    EXPECT_LE(LineCount(probe), 52);
    EXPECT_GT(LineCount((base / "Data/pulse_echo_bottom.txt").string()), 10);
    // The run opened the receiver plot window.
    EXPECT_EQ(Main().ViewsOf(&d).size(), 2u);
}

// The running flag belongs to the first document, and the commands must be refused although a
// second document with a view of its own exists.
TEST_F(ShellFixture, WhileOneDocumentRunsNoOtherRunStarts) {
    Start();
    auto& main = Main();
    CDornoDoc* other = shell->Documents().CreateNew();
    main.CreateView(*other);
    Model()->m_bRunning = 1;
    main.UpdateCommandStates();
    // The actions keep the state just worked out, so the flag can be cleared before they are
    // checked. Left set, it would make the main window refuse to close.
    Model()->m_bRunning = 0;
    EXPECT_FALSE(main.Action(32774)->isEnabled());
    EXPECT_FALSE(main.Action(32813)->isEnabled());
}

// Each keystroke in the object file field brings up an information box and leaves the text
// unchanged: two keys, two boxes, and the old file name still there.
TEST_F(ShellFixture, ModelDataShowsOneInfoBoxPerEdit) {
    Start();
    int infos = 0;
    QString fieldAfter, summary;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<engine_qt::ModelDataDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        summary = dialog->findChild<QLabel*>(QStringLiteral("summary"))->text();
        QTimer infoCloser;
        QObject::connect(&infoCloser, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            // The dialog under test is modal too. It is excluded, and the object name is asked
            // for, so that just the information box is closed and the cast to QDialog holds.
            if (m && m != dialog && m->objectName() == QStringLiteral("InfoBox")) {
                EXPECT_EQ(m->windowTitle(), QStringLiteral("Info."));
                ++infos;
                static_cast<QDialog*>(m)->accept();
            }
        });
        infoCloser.start(5);
        // keyClicks sends the keys directly, and each box holds it up until infoCloser has closed
        // it. The timer must therefore be running already.
        QTest::keyClicks(dialog->ObjectFileField(), QStringLiteral("xy"));
        infoCloser.stop();
        fieldAfter = dialog->ObjectFileField()->text();
        dialog->accept();
    });
    Main().Dispatch(32783);
    EXPECT_EQ(infos, 2);
    EXPECT_EQ(fieldAfter, QStringLiteral("pulse_echo.wid"));
    EXPECT_TRUE(summary.contains(QStringLiteral("Warning: ")));
}

// The dialog is accepted twice. An empty folder is refused and the dialog stays open; a folder
// that does not exist is created after a question.
TEST_F(ShellFixture, SetDirectoriesRefusesAnEmptyFolderAndCreatesNewOnes) {
    Start();
    const std::string fresh = (base / "NewModels").string();
    QStringList said;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<app_qt::PathDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Wave Path"));
        EXPECT_EQ(dialog->Field(0)->text().toStdString(), (base / "Data").string());
        dialog->Field(0)->clear();
        // The answer for the inner box is set up just before accept(), which raises the box and
        // waits for it.
        WhenModal([&](QWidget* box) {
            said << BoxText(box);
            ButtonOf(box, QStringLiteral("OK"))->click();
        });
        dialog->accept(); // refused: stays open
        EXPECT_TRUE(dialog->isVisible());
        dialog->Field(0)->setText(QString::fromStdString(fresh));
        WhenModal([&](QWidget* box) {
            said << BoxText(box);
            ButtonOf(box, QStringLiteral("&Yes"))->click();
        });
        dialog->accept();
    });
    Main().Dispatch(32809);
    EXPECT_EQ(said, (QStringList{"Please enter a folder for Model Files.",
                                 QString::fromStdString("Folder '" + fresh +
                                                        "' does not exist. Create a new one?")}));
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    // Accepting has three effects: the folder exists, it is the working directory of the process,
    // and it is written to the settings file.
    EXPECT_EQ(std::filesystem::current_path(), fresh);
    const std::string settings =
        testing_support::ReadFileBytes((base / "bin/kelvane.dir").string());
    EXPECT_NE(settings.find("KelvaneModelDir " + fresh + "\n"), std::string::npos);
}

TEST_F(ShellFixture, PcxExportWritesTheShownSlice) {
    Start();
    CDornoDoc& d = *Model();
    const std::string path = (base / "slice.pcx").string();
    WhenModal([&](QWidget* w) {
        auto* chooser = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        // The chooser opens in the folder of the model files.
        EXPECT_EQ(chooser->directory().absolutePath().toStdString(), (base / "Data").string());
        desktop_test::AcceptFileDialog(chooser, QString::fromStdString(path));
    });
    Main().Dispatch(32815);
    int w = 0, h = 0;
    std::uint8_t** rows = ReadPcxGray(w, h, path);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(w, d.m_nImageCols);
    EXPECT_EQ(h, d.m_nImageRows);
    // The middle pixel is compared with the document's, so a file of the right size with wrong
    // contents would fail.
    EXPECT_EQ(rows[h / 2][w / 2], d.GetDisplayPixel(w / 2, h / 2));
    // The rows belong to the caller and are freed with the height that was read.
    CDornoDoc::Free2DByteArray(h, rows);
}

// Closing the main window is tried in five states: splash showing, model running, question
// answered No, saving cancelled, and at last agreed to. The window has to stay visible until the
// last.
TEST_F(ShellFixture, ExitIsRefusedDuringTheSplashAndARunAndAsksOtherwise) {
    Start(true, true);
    auto& main = Main();
    ASSERT_TRUE(shell->SplashShowing());
    bool anyBox = false;
    WhenModal(
        [&](QWidget* box) {
            anyBox = true;
            static_cast<QDialog*>(box)->reject();
        },
        300);
    main.close();
    // Keeps the event loop going after close() has returned, so that a box which came up late
    // would be noticed.
    Spin(400);
    EXPECT_FALSE(anyBox);
    EXPECT_TRUE(main.isVisible());
    // While the splash shows, closing is refused without a word, so it has to go before the later
    // cases.
    shell->CloseSplash();
    Spin();

    Model()->m_bRunning = 1;
    {
        // The script answers the boxes in the order given and keeps their texts. It lives for one
        // block, so each case starts with an empty list.
        desktop_test::ModalScript script({"OK"});
        main.close();
        EXPECT_EQ(script.said, QStringList{"The model is running. Please stop the process first."});
    }
    // As long as the flag is set, closing is answered by the message above and the exit question
    // is not reached.
    Model()->m_bRunning = 0;
    EXPECT_TRUE(main.isVisible());
    {
        desktop_test::ModalScript script({"&No"});
        main.close();
        EXPECT_EQ(script.said, QStringList{"Are you sure you want to exit Kelvane?"});
    }
    EXPECT_TRUE(main.isVisible());
    // A modified model asks to be saved after the exit question.
    Model()->SetModifiedFlag(true);
    {
        // Yes to leaving and Cancel to saving: the second answer takes back the first and the
        // window stays.
        desktop_test::ModalScript script({"&Yes", "Cancel"});
        main.close();
        EXPECT_EQ(script.said, (QStringList{"Are you sure you want to exit Kelvane?",
                                            "Save changes to pulse_echo.kvl?"}));
    }
    EXPECT_TRUE(main.isVisible());
    {
        desktop_test::ModalScript script({"&Yes", "&No"});
        main.close();
        // Done() shows that both questions were asked; a window that closed after the first would
        // leave "&No" unused.
        EXPECT_TRUE(script.Done());
    }
    EXPECT_FALSE(main.isVisible());
}

// Starts without a model and drops the same file twice. The second path is spelt differently and
// leads to the same place, so comparing the strings as given would open the model again.
TEST_F(ShellFixture, DroppedFilesOpenOnce) {
    Start(false);
    auto& main = Main();
    auto drop = [&](const std::string& path) {
        // The event keeps a pointer to the data, so the data is declared first and outlives it.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // As the window system delivers it (QApplication passes a drop on
        // only within a drag it started itself).
        static_cast<QObject&>(main).event(&event);
    };
    const std::size_t before = shell->Documents().Documents().size();
    drop(model);
    ASSERT_NE(Model(), nullptr);
    drop((base / "Data/../Data/pulse_echo.kvl").string());
    // One document more after two drops: the second drop finds the open one and leaves it active.
    EXPECT_EQ(shell->Documents().Documents().size(), before + 1);
    EXPECT_EQ(main.ActiveDocument(), Model());
}

// Three sessions share one profile: the first stores placement and recent file, the second gets
// both back, the third meets a stored position off the screen and a recent file that has been
// deleted.
TEST_F(ShellFixture, PlacementAndRecentFilesSurviveARestart) {
    Start();
    Main().setGeometry(120, 80, 700, 500);
    Spin();
    shell->CloseSplash();
    WhenModal([](QWidget* box) { ButtonOf(box, QStringLiteral("&Yes"))->click(); });
    Main().close();
    Stop();
    const std::string ini = Profile();
    // QSettings writes keys without a group under [General], and a group that is itself called
    // General as [%General]. The two checks show that the keys are stored without a group.
    EXPECT_EQ(ini.find("[%General]"), std::string::npos);
    EXPECT_NE(ini.find("[General]"), std::string::npos);
    EXPECT_NE(ini.find("x1=120"), std::string::npos) << ini;
    // The corners are stored, not the size: y2 is 80 + 500 = 580.
    EXPECT_NE(ini.find("y2=580"), std::string::npos) << ini;
    EXPECT_NE(ini.find("File1=" + model), std::string::npos) << ini;

    Start(false);
    EXPECT_EQ(Main().geometry(), QRect(120, 80, 700, 500));
    // A fatal check, because the recent file action used below needs exactly this one entry.
    ASSERT_EQ(shell->Recent().Files(), std::vector<std::string>{model});
    QAction* recent = Main().findChild<QAction*>(QStringLiteral("recent1"));
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->text().endsWith(QStringLiteral("pulse_echo.kvl")));
    recent->trigger();
    EXPECT_NE(Model(), nullptr);
    Stop();

    // A placement off every screen is not restored; a recent file that is
    // gone leaves the list when chosen.
    {
        // The block closes the QSettings object, whose destructor writes the changes out before
        // the next Start reads them.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kelvane"),
                    QStringLiteral("Kelvane"));
        // From -900 to -300 the window keeps a width of 600 and lies wholly left of 0.
        s.setValue(QStringLiteral("x1"), -900);
        s.setValue(QStringLiteral("x2"), -300);
    }
    std::filesystem::remove(model);
    QStringList said;
    Start(false);
    EXPECT_NE(Main().geometry().x(), -900);
    WhenModal([&](QWidget* box) {
        said << BoxText(box);
        ButtonOf(box, QStringLiteral("OK"))->click();
    });
    Main().findChild<QAction*>(QStringLiteral("recent1"))->trigger();
    // The missing file was the one entry, so the list is empty once it has been chosen and
    // dropped.
    EXPECT_TRUE(shell->Recent().Files().empty());
    // Fatal, so that said[0] is not read from an empty list.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Unable to open file")));
}

// Covers the help mode for one command, then the mapping from topics to pages, then that each
// command which can be carried out has a page.
TEST_F(ShellFixture, HelpPagesAndContextHelp) {
    Start();
    auto& main = Main();
    // Shift+F1, then a command: its help instead of the command.
    main.Dispatch(57669);
    EXPECT_TRUE(main.ContextHelpMode());
    // In help mode the command is not carried out. Its number picks the page: 32783 leads to
    // cmd-32783.html.
    main.Dispatch(32783);
    ASSERT_NE(shell->Help(), nullptr);
    EXPECT_TRUE(shell->Help()->isVisible());
    EXPECT_TRUE(
        shell->Help()->Browser()->source().toString().endsWith(QStringLiteral("cmd-32783.html")));
    EXPECT_TRUE(shell->Help()->Browser()->toPlainText().contains(QStringLiteral("Model Data")));
    // A topic without a page shares the page of what is not built yet.
    EXPECT_EQ(app_qt::HelpWindow::PageOf(0x10000 + 39999), QStringLiteral("notyet.html"));
    EXPECT_EQ(app_qt::HelpWindow::PageOf(0), QStringLiteral("index.html"));
    // Every command of this shell with a handler has a page of its own.
    app::CommandContext c = main.Context();
    for (const app::CommandRow& row : app::CommandTable::Get().Rows()) {
        app::Route route;
        // The first recent file entry is left out of the rule.
        if (row.id == app::cmd::FileMruFirst) continue;
        // Rows that find no handler in the present context are passed over, so they may lack a
        // page.
        if (app::CommandTable::Get().FindRoute(row.id, c, route)) {
            EXPECT_NE(app_qt::HelpWindow::PageOf(0x10000 + row.id), QStringLiteral("notyet.html"))
                << row.id;
        }
    }
}

// The document keeps a plain pointer to the view of its run. When that view closes, the pointer
// has to be cleared, or it would be left pointing at a destroyed window.
TEST_F(ShellFixture, ARunViewThatClosesIsNoLongerTheRunsView) {
    Start();
    CDornoDoc& d = *Model();
    app_qt::DornoView* second = Main().CreateView(d);
    d.m_pRunView = second;
    // subWindowList() returns a list of its own, so closing a window inside the loop does not
    // disturb the iteration.
    for (QMdiSubWindow* w : Main().Area()->subWindowList())
        if (w->widget() == second) w->close();
    Spin();
    EXPECT_EQ(d.m_pRunView, nullptr);
    EXPECT_EQ(Main().ViewsOf(&d).size(), 1u); // the document stays with its first view
}

// A German locale writes a comma in decimal numbers, and a model file written that way could not
// be read back as numbers with points.
TEST_F(ShellFixture, ASaveUnderAGermanLocaleKeepsDecimalPoints) {
    // setlocale returns null when the locale is not installed, and then there is nothing to test.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    Start(); // sets the C numeric locale again, as the program does after Qt
    CDornoDoc& d = *Model();
    // 0.25 is exact in binary, so the text must be 0.250000 with no rounding in the last digit.
    d.m_fDispScale = 0.25f;
    d.SetModifiedFlag(true);
    Main().Dispatch(57603);
    // Put back before the checks, because the locale belongs to the whole process and would reach
    // later tests.
    std::setlocale(LC_ALL, "C");
    EXPECT_FALSE(d.IsModified());
    const std::string text = testing_support::ReadFileBytes(model);
    EXPECT_NE(text.find("DispScale 0.250000"), std::string::npos);
    EXPECT_NE(text.find("MaxFreq 2.000000e+06"), std::string::npos);
    EXPECT_EQ(text.find("0,25"), std::string::npos);
}
