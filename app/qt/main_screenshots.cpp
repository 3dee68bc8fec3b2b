// kelvane-screenshots: opens the pulse-echo example in the desktop and
// writes pictures of its windows and dialogs (PNG) into a folder, so that a
// person can look at them: the main window, x, y and z slices in gray and
// in material colours, a zoomed slice, a wave-field slice in the middle of a
// run with the Process Monitor, every dialog of the desktop shell, and the
// scenes that other layers register (app/qt/ScreenshotScenes.h), and after
// the run the wave playback (app/qt/ModelessScreenshots.h).
//
//     kelvane-screenshots [MODEL.kvl [FOLDER]]
//
// It runs on any Qt platform (offscreen in the tests) and keeps its
// settings in a temporary folder, never in the user's profile.
#include "app/CommandTable.h"
#include "app/qt/AppWindows.h"
#include "app/qt/DesktopApp.h"
#include "app/qt/DornoView.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ModelessScreenshots.h"
#include "app/qt/ScreenshotScenes.h"
#include "engine/qt/RunWindows.h"
#include "model/DornoDoc.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

namespace {

QString g_folder;
int g_written = 0;
int g_failed = 0;

void Save(QWidget* w, const QString& name) {
    QApplication::processEvents();
    const QPixmap picture = w->grab();
    const QString path = g_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!picture.isNull() && picture.save(path)) {
        ++g_written;
        std::printf("%s\n", path.toLocal8Bit().constData());
    } else {
        ++g_failed;
        std::fprintf(stderr, "kelvane-screenshots: cannot write %s\n",
                     path.toLocal8Bit().constData());
    }
}

QAbstractButton* ButtonOf(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Answers the program's questions while a command runs: each modal window
// is photographed once under its name and then answered.
class ModalAnswerer : public QObject {
public:
    // answer(modal) returns the button text to press ("" rejects); name(modal)
    // the picture's name ("" for none).
    ModalAnswerer(std::function<QString(QWidget*)> name, std::function<QString(QWidget*)> answer)
        : m_name(std::move(name)), m_answer(std::move(answer)) {
        m_timer.setInterval(30);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_busy) return;
        m_busy = true;
        const QString name = m_name(modal);
        if (!name.isEmpty() && !m_taken.count(name.toStdString())) {
            m_taken.insert(name.toStdString());
            Save(modal, name);
        }
        const QString press = m_answer(modal);
        QAbstractButton* button = press.isEmpty() ? nullptr : ButtonOf(modal, press);
        if (button)
            button->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        m_busy = false;
    }

    QTimer m_timer;
    std::function<QString(QWidget*)> m_name;
    std::function<QString(QWidget*)> m_answer;
    std::set<std::string> m_taken;
    bool m_busy = false;
};

QString TextOf(QWidget* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("text"));
    return label ? label->text() : QString();
}

// Opens a modal window by running `open`, photographs it and closes it.
void Photograph(const QString& name, const std::function<void()>& open,
                const QString& press = QString()) {
    ModalAnswerer answerer([name](QWidget*) { return name; }, [press](QWidget*) { return press; });
    open();
}

void ShowSlice(CDornoDoc& doc, int index, int direction, const char* kind) {
    doc.m_strDisplayKind = kind;
    doc.ShowObjectSlice(index, direction);
    doc.UpdateDib();
    doc.UpdateAllViews(nullptr, 'a');
}

} // namespace

int main(int argc, char** argv) {
    const std::string exe = platform::ExecutableFolder() + "/kelvane-screenshots";
    const std::string base = platform::BaseFolder();
    std::string model =
        argc > 1 ? argv[1] : KELVANE_SOURCE_DIR "/examples/pulse_echo/pulse_echo.kvl";
    g_folder = QString::fromStdString(argc > 2 ? argv[2] : base + "/screenshots");
    QDir().mkpath(g_folder);
    char config[] = "/tmp/kelvane-screenshots-XXXXXX";
    if (!mkdtemp(config)) return 2;
    setenv("XDG_CONFIG_HOME", config, 1);
    char cwd[4096];
    const std::string start = getcwd(cwd, sizeof cwd) ? cwd : "";

    int status = 0;
    {
        QApplication qapp(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Kelvane"));
        app_qt::DesktopApp::Options options;
        options.line.modelFile = model;
        options.executablePath = exe;
        options.startFolder = start;
        options.baseFolder = base;
        options.splash = false;
        app_qt::DesktopApp app(options);
        // Questions at start-up (a missing folder) are answered Yes.
        {
            ModalAnswerer yes([](QWidget*) { return QString(); },
                              [](QWidget*) { return QStringLiteral("&Yes"); });
            if (app.Start() != 0) return 1;
        }
        app_qt::MainWindow& main = *app.Main();
        main.resize(1100, 760);
        app.Idle();
        CDornoDoc* doc = app.Documents().FindByPath(model);
        if (!doc) {
            std::fprintf(stderr, "kelvane-screenshots: cannot open %s\n", model.c_str());
            return 1;
        }
        // The untitled document of the start is closed: the example fills the window.
        for (CDornoDoc* d : app.Documents().Documents())
            if (d != doc) main.CloseDocument(d);
        QApplication::processEvents();
        if (QMdiSubWindow* w = main.Area()->activeSubWindow()) w->showMaximized();
        app_qt::DornoView* view = main.ActiveView();

        Save(&main, QStringLiteral("main-window"));
        const struct {
            int dir;
            const char* name;
        } axes[] = {{1, "x"}, {2, "y"}, {3, "z"}};
        for (const auto& a : axes) {
            const int n = a.dir == 1 ? doc->m_nx : a.dir == 2 ? doc->m_ny : doc->m_nz;
            ShowSlice(*doc, n / 2, a.dir, "");
            Save(view, QStringLiteral("slice-%1-gray").arg(a.name));
            ShowSlice(*doc, n / 2, a.dir, "MaterialProperties");
            Save(view, QStringLiteral("slice-%1-materials").arg(a.name));
        }
        doc->m_fZoom = 3.0f;
        ShowSlice(*doc, doc->m_nz / 2, 3, "MaterialProperties");
        Save(view, QStringLiteral("slice-z-zoom3"));
        doc->m_fZoom = 1.0f;
        ShowSlice(*doc, doc->m_ny / 2, 2, "");

        // Menus.
        for (QAction* a : main.menuBar()->actions()) {
            QMenu* menu = a->menu();
            if (!menu) continue;
            main.UpdateCommandStates();
            menu->popup(main.mapToGlobal(QPoint(10, 30)));
            QApplication::processEvents();
            QString name = a->text().remove(QLatin1Char('&')).toLower();
            if (name == QStringLiteral("...")) name = QStringLiteral("research");
            Save(menu, QStringLiteral("menu-") + name);
            menu->hide();
        }

        // Dialogs.
        app::CommandContext context = main.Context();
        Photograph(QStringLiteral("dialog-about"), [&] { main.Dispatch(app::cmd::AppAbout); });
        Photograph(QStringLiteral("dialog-set-directories"),
                   [&] { main.Dispatch(app::cmd::SetDirectories); });
        Photograph(QStringLiteral("dialog-model-data"),
                   [&] { main.Dispatch(app::cmd::CheckModel); });
        Photograph(QStringLiteral("dialog-print-setup"),
                   [&] { main.Dispatch(app::cmd::FilePrintSetup); });
        Photograph(QStringLiteral("dialog-open-file"), [&] { main.Dispatch(app::cmd::FileOpen); });
        {
            engine_qt::RunOptionDialog runTo(&main, 50);
            ModalAnswerer photo([](QWidget*) { return QStringLiteral("dialog-run-option"); },
                                [](QWidget*) { return QString(); });
            runTo.exec();
        }
        // The pictures of the other layers (app/qt/ScreenshotScenes.h).
        app_qt::ScreenshotContext shots{app, main, *doc, view, Save, Photograph};
        for (const app_qt::ScreenshotScene& scene : app_qt::ScreenshotScenes()) {
            scene.take(shots);
            main.ActivateView(view);
            if (QMdiSubWindow* w = main.Area()->activeSubWindow()) w->showMaximized();
        }
        Photograph(
            QStringLiteral("dialog-exit-question"), [&] { main.close(); }, QStringLiteral("&No"));
        (void)context;

        app_qt::SplashWindow splash(&main);
        splash.show();
        Save(&splash, QStringLiteral("splash"));
        splash.hide();
        app.ShowHelp(0x10000 + app::cmd::Run);
        if (app.Help()) {
            app.Help()->resize(640, 480);
            Save(app.Help(), QStringLiteral("help-run"));
            app.Help()->close();
        }

        // A run: the wave field in the middle of it, with the monitor; it
        // saves frames for the playback.
        doc->m_nDispFreq = 5;
        doc->m_nSaveFreq = 10;
        bool taken = false;
        QTimer during;
        during.setInterval(20);
        QObject::connect(&during, &QTimer::timeout, [&] {
            // The monitor's step is this run's (the document's may still be
            // an earlier run's last one).
            const run_dialogs::ProcessMonitor& m = app.Monitor().RunMonitor().Monitor();
            if (taken || !doc->m_bRunning || !app.Monitor().Window() ||
                m.CurrentStep() < m.TotalSteps() / 2)
                return;
            taken = true;
            Save(view, QStringLiteral("run-wave-slice"));
            if (auto* monitor = app.Monitor().Window()) {
                Save(monitor, QStringLiteral("dialog-process-monitor"));
                monitor->findChild<QPushButton*>(QStringLiteral("stop"))->click();
            }
        });
        during.start();
        {
            ModalAnswerer answers(
                [](QWidget* m) {
                    const QString text = TextOf(m);
                    if (text.startsWith(QStringLiteral("Do you want to stop")))
                        return QStringLiteral("dialog-stop-question");
                    return QString();
                },
                [](QWidget* m) {
                    const QString text = TextOf(m);
                    if (text.startsWith(QStringLiteral("Do you want to save a restart")))
                        return QStringLiteral("&No");
                    return ButtonOf(m, QStringLiteral("&Yes")) ? QStringLiteral("&Yes")
                                                               : QStringLiteral("OK");
                });
            main.Dispatch(app::cmd::Run);
        }
        during.stop();
        if (!taken) {
            std::fprintf(stderr, "kelvane-screenshots: the run ended before its middle\n");
            ++g_failed;
        }
        // The run opened the receiver plot's window: the model's comes forward.
        main.ActivateView(view);
        if (QMdiSubWindow* w = main.Area()->activeSubWindow()) w->showMaximized();
        Save(&main, QStringLiteral("main-window-after-run"));
        app_qt::screenshots::PhotographPlayback(*doc, view, &main, Save);
        app_qt::screenshots::WriteGoldenPictures(
            QStringLiteral(KELVANE_SOURCE_DIR "/tests/app/golden"), g_folder, g_written, g_failed);
        doc->SetModifiedFlag(false);
        status = g_failed ? 1 : 0;
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::printf("%d pictures written to %s\n", g_written, g_folder.toLocal8Bit().constData());
    return status;
}
