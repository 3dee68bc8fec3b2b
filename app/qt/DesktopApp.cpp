/*
 * Runs the desktop from the display check to exit. RunDesktop creates the QApplication and then a
 * DesktopApp, whose Start installs the message box layer, builds the main window, connects hooks,
 * run monitor and commands, and loads the working folders before it opens a command-line file.
 * After that a timer drives Idle, while command handlers open, save and close documents and keep
 * the recent files list in step. The UI, the run monitor and the command handlers are registered
 * process-wide, so the destructor has to take them back out.
 */
#include "app/qt/DesktopApp.h"

#include "app/BatchRunner.h"
#include "app/CommandTable.h"
#include "app/DirectorySettings.h"
#include "app/WorkingFolders.h"
#include "app/qt/AppWindows.h"
#include "app/qt/DornoView.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ModelessDialog.h"
#include "dialogs/CommentForm.h"
#include "dialogs/qt/QtDialogLauncher.h"
#include "engine/qt/RunWindows.h"
#include "model/DornoDoc.h"
#include "platform/Paths.h"
#include "platform/RunMonitor.h"
#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace app_qt {

namespace {

QString RecentGroup() {
    return QStringLiteral("Recent File List");
}

} // namespace

DesktopApp::DesktopApp(Options options) : m_options(std::move(options)) {}

// Also runs after a refused start, when the timer, main window and monitor were not created, so
// each step must cope with null.
DesktopApp::~DesktopApp() {
    if (m_idleTimer) m_idleTimer->stop();
    // Only this application's own handlers go; other layers' stay.
    for (const auto& [id, route] : m_attached) app::CommandTable::Get().Detach(id, route);
    // Views go before their documents.
    m_main.reset();
    // Unregistered before the object goes, so nobody can fetch a pointer to a destroyed monitor.
    platform::SetRunMonitor(nullptr);
    m_monitor.reset();
    // Another UI may have been installed since; it is left in place.
    if (platform::CurrentQtUi() == m_ui.get()) platform::SetUi(nullptr);
}

bool DesktopApp::SplashShowing() const {
    return m_splash && m_splash->isVisible();
}

// deleteLater puts the deletion off until control is back in the event loop, so the splash may be
// closed from one of its own events. Clearing the pointer at once makes SplashShowing false
// immediately.
void DesktopApp::CloseSplash() {
    if (m_splash) m_splash->deleteLater();
    m_splash = nullptr;
    if (m_main) m_main->update();
}

// Returns 0 when the desktop is up and 1 when the start-up plan refuses the command line. The
// order of the steps matters, since later ones use what earlier ones installed.
int DesktopApp::Start() {
    // Qt took the user's locale; numbers in files stay in the C locale.
    std::setlocale(LC_NUMERIC, "C");
    m_profile = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Kelvane"), QStringLiteral("Kelvane"));
    m_recent.Load([this](const std::string& key) {
        return m_profile->value(RecentGroup() + QLatin1Char('/') + QString::fromStdString(key))
            .toString()
            .toStdString();
    });

    // Installed before the plan is examined, because a refusal is reported through this message
    // box.
    m_ui = std::make_unique<platform::QtUi>();
    platform::SetUi(m_ui.get());
    const app::StartupPlan plan =
        app::PlanStartup(m_options.line, m_options.baseFolder, m_options.startFolder);
    if (plan.refuse) {
        m_ui->MessageBox(plan.message, platform::MsgOk, 0);
        return 1;
    }
    app::SetDirectorySettingsPath(app::DirectorySettingsPathOf(m_options.executablePath));

    m_main = std::make_unique<MainWindow>(*this);
    // The Slice Viewer, the 3D Viewer and the playback panel (owned by the main window).
    new ModelessDialogs(m_main.get());
    platform::QtUi::Hooks hooks;
    // The hooks capture this and can be called while no main window exists, hence the tests of
    // m_main.
    hooks.setStatusPane = [this](int pane, const std::string& text) {
        if (m_main) m_main->SetPane(pane, text);
    };
    // False tells the caller that no view was made, either for lack of a main window or because
    // the document is not a CDornoDoc.
    hooks.openNewView = [this](platform::DocumentBase& doc) {
        auto* d = dynamic_cast<CDornoDoc*>(&doc);
        if (!m_main || !d) return false;
        m_main->CreateView(*d);
        return true;
    };
    hooks.showHelp = [this](unsigned topic) { ShowHelp(topic); };
    // While the splash is up, dialogs belong to it, so that they appear above it and not
    // underneath.
    hooks.dialogParent = [this]() -> QWidget* {
        if (SplashShowing()) return m_splash;
        return m_main.get();
    };
    m_ui->SetHooks(hooks);
    dialogs_qt::InstallProgramLauncher(this);
    // A model whose comment begins with "<AutoDisplay>" shows it once read.
    CDornoDoc::SetAutoDisplayCommentViewer(
        [](CDornoDoc& doc) { dialogs::EditDocumentComment(doc, dialogs::ProgramLauncher()); });
    // The callback picks a view at the time it is called: the run view of the first running
    // document that has one, otherwise the active view, or null without a main window.
    m_monitor = std::make_unique<engine_qt::DesktopRunMonitor>(m_main.get(), [this]() -> QWidget* {
        for (CDornoDoc* d : m_documents.Documents())
            if (d->m_bRunning)
                if (auto* v = dynamic_cast<DornoView*>(d->m_pRunView)) return v;
        return m_main ? m_main->ActiveView() : nullptr;
    });
    platform::SetRunMonitor(&m_monitor->RunMonitor());
    AttachCommands();

    if (plan.newDocument) NewDocument();
    m_main->RestorePlacement(*m_profile);
    m_main->show();
    m_splashMs = plan.splashMs;
    // A main window restored as minimized gets no splash, which would have nothing to be centred
    // on.
    if (m_options.splash && !m_main->isMinimized()) {
        m_splash = new SplashWindow(m_main.get());
        const QRect frame = m_main->geometry();
        // Centres the splash on the main window: with the centre at (600, 400) and a splash of 480
        // by 300 it lands at (360, 250).
        m_splash->move(frame.center() - QPoint(m_splash->width() / 2, m_splash->height() / 2));
        m_splash->show();
    }
    m_splashClock.start();

    // The folders; a question about a missing one shows above the splash.
    app::LoadWorkingFolders(app::DirectorySettingsPath(), m_options.baseFolder);
    // A command-line file opens once the model folder is the working folder,
    // so that the names inside the model resolve as in a batch.
    if (!plan.fileToOpen.empty()) OpenFile(plan.fileToOpen);

    // Created last, so Idle cannot close the splash or touch the menus while the folders are being
    // set or the model is being read. From then on it runs about four times a second.
    m_idleTimer = new QTimer(this);
    connect(m_idleTimer, &QTimer::timeout, this, &DesktopApp::Idle);
    m_idleTimer->start(250);
    m_main->UpdateCommandStates();
    return 0;
}

// Gathers the facts, lets the step logic decide, then carries out the actions it returns. The step
// logic itself touches no window, so a new idle action needs a flag there and a line here.
void DesktopApp::Idle() {
    if (!m_main) return;
    const bool waveIni =
        QFile::exists(QString::fromStdString(m_options.baseFolder) + QStringLiteral("/wave.ini"));
    // The elapsed time counts from the end of the splash set-up in Start, in milliseconds like
    // m_splashMs, so time spent loading the folders and the model counts towards it.
    const app::IdleSteps::Actions a =
        m_idle.Step(waveIni, m_main->DocumentMenuShowing(), SplashShowing(),
                    static_cast<std::uint32_t>(m_splashClock.elapsed()), m_splashMs);
    if (a.removeResearchMenu) m_main->RemoveResearchMenu();
    if (a.removeElectrodeItems) m_main->RemoveElectrodeItems();
    if (a.closeSplash) CloseSplash();
    // The panes show the active document's texts.
    if (const CDornoDoc* doc = m_main->ActiveDocument()) {
        // The texts are polled, so a change made by a run shows at the next tick without the
        // document knowing about the panes.
        m_main->SetPane(platform::PaneStatus, doc->m_strStatusText);
        m_main->SetPane(platform::PaneProgress, doc->m_strProgressText);
    }
    m_main->UpdateCommandStates();
}

void DesktopApp::ShowHelp(unsigned topic) {
    // Under a modal window the help must belong to it, or it takes no input.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = m_main.get();
    // A help window under the wrong parent is rebuilt rather than moved. As a child it is
    // destroyed with its parent, so help opened over a dialog goes when that dialog is destroyed.
    if (!m_help || m_help->parentWidget() != parent) {
        delete m_help;
        m_help = new HelpWindow(parent);
    }
    m_help->ShowTopic(topic);
}

// Created on first use and then kept, so choices made in the page set-up dialog last for the
// session.
QPrinter& DesktopApp::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

CDornoDoc* DesktopApp::NewDocument() {
    CDornoDoc* doc = m_documents.CreateNew();
    m_main->CreateView(*doc);
    return doc;
}

// Returns the open document for the path, or null when it cannot be read. The path is made
// canonical first, so that a file named in two ways is found as already open and does not get a
// second document.
CDornoDoc* DesktopApp::OpenFile(const std::string& path) {
    const std::string absolute = app::CanonicalModelPath(path);
    if (CDornoDoc* open = m_documents.FindByPath(absolute)) {
        const auto views = m_main->ViewsOf(open);
        if (!views.empty()) m_main->ActivateView(views.front());
        m_recent.Add(absolute);
        m_main->RebuildRecentFiles();
        return open;
    }
    CDornoDoc* doc = nullptr;
    {
        // The inner block ends the wait cursor as soon as reading is over, before a view is built
        // or the list is changed.
        platform::WaitCursor wait;
        doc = m_documents.Open(absolute);
    }
    if (!doc) {
        // A file that cannot be opened leaves the list.
        m_recent.Remove(absolute);
        m_main->RebuildRecentFiles();
        SaveProfile();
        return nullptr;
    }
    m_main->CreateView(*doc);
    m_recent.Add(absolute);
    m_main->RebuildRecentFiles();
    SaveProfile();
    return doc;
}

// Asks for each document in window order and stops at the first one that is not settled, which
// cancels the exit. Documents saved before that point stay saved.
bool DesktopApp::CanExit() {
    app::AppState state;
    state.splashShowing = SplashShowing();
    state.anyDocumentRunning = m_documents.AnyRunning();
    if (!app::ExitGuard(state, m_main->DocumentsInWindowOrder(), false)) return false;
    for (CDornoDoc* doc : m_main->DocumentsInWindowOrder())
        if (!app::SaveModified(*doc)) return false;
    return true;
}

void DesktopApp::SaveProfile() {
    if (!m_profile) return;
    if (m_main) m_main->SavePlacement(*m_profile);
    m_recent.Save([this](const std::string& key, const std::string& value) {
        const QString k = RecentGroup() + QLatin1Char('/') + QString::fromStdString(key);
        // An empty value removes its key, so a list that got shorter leaves no old entries in the
        // file.
        if (value.empty())
            m_profile->remove(k);
        else
            m_profile->setValue(k, QString::fromStdString(value));
    });
    // Writes to disk now, so the list survives if the program later ends abnormally.
    m_profile->sync();
}

void DesktopApp::AttachCommands() {
    using app::CommandContext;
    using app::Route;
    // Records each command and route it attaches, so the destructor can detach exactly those. A
    // handler attached past this helper would keep a dangling this.
    struct Table {
        DesktopApp& app;
        void Attach(unsigned id, Route route, app::CommandHandler handler) {
            app::CommandTable::Get().Attach(id, route, std::move(handler));
            app.m_attached.emplace_back(id, route);
        }
    } table{*this};
    table.Attach(app::cmd::FileNew, Route::Application, [this](CommandContext&) { NewDocument(); });
    table.Attach(app::cmd::FileOpen, Route::Application, [this](CommandContext&) {
        platform::FileDialogRequest request;
        request.defaultExt = "kvl";
        request.filter = app::kModelFilter;
        request.initialFolder = app::WorkingFolders().ModelDir;
        request.mustExist = true;
        std::vector<std::string> chosen;
        if (platform::Ui().ChooseFile(request, chosen) && !chosen.empty()) OpenFile(chosen.front());
    });
    table.Attach(app::cmd::OpenWaveLog, Route::Application, [this](CommandContext&) {
        platform::Ui().OpenInEditor(app::WaveLogPath(m_options.baseFolder));
    });
    table.Attach(app::cmd::AppAbout, Route::Application, [this](CommandContext&) {
        AboutDialog about(m_main.get());
        about.exec();
    });
    table.Attach(app::cmd::FilePrintSetup, Route::Application, [this](CommandContext&) {
        QPageSetupDialog dialog(&Printer(), m_main.get());
        dialog.setObjectName(QStringLiteral("PrintSetup"));
        dialog.exec();
    });
    table.Attach(app::cmd::AppExit, Route::Application,
                 [this](CommandContext&) { m_main->close(); });
    table.Attach(app::cmd::FileClose, Route::Document,
                 [this](CommandContext& c) { m_main->CloseDocument(c.doc); });
    // Makes the handler for Save or Save As. The returned lambda holds this and saveAs by value,
    // because the local save is gone by the time a command runs.
    auto save = [this](bool saveAs) {
        return [this, saveAs](CommandContext& c) {
            if (app::SaveDocument(*c.doc, saveAs)) {
                // The path is read after saving, since Save As can change it; a cancelled or
                // failed save leaves list and titles alone.
                m_recent.Add(c.doc->GetPathName());
                m_main->RebuildRecentFiles();
                m_main->UpdateTitles();
                SaveProfile();
            }
        };
    };
    table.Attach(app::cmd::FileSave, Route::Document, save(false));
    table.Attach(app::cmd::FileSaveAs, Route::Document, save(true));
}

// Tells whether Qt can be expected to find a display. A platform named in QT_QPA_PLATFORM that
// does not begin with "xcb" is accepted unprobed: "offscreen" gives true with no display at all.
bool DisplayAvailable() {
    const char* platformName = std::getenv("QT_QPA_PLATFORM");
    if (platformName && *platformName && std::strncmp(platformName, "xcb", 3) != 0) return true;
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        // DISPLAY may name a server that is gone, so a real connection is tried. xcb reports
        // failure through an error state on the connection object, which must be released in that
        // case too.
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const bool ok = c && xcb_connection_has_error(c) == 0;
        if (c) xcb_disconnect(c);
        if (ok) return true;
    }
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Wayland counts when no platform was named; a forced xcb that failed above cannot fall back
    // to it.
    return !(platformName && *platformName) && wayland && *wayland;
}

int RunDesktop(int argc, char** argv, const app::CommandLine& line,
               const std::string& executablePath, const std::string& startFolder) {
    // Must come before the QApplication, whose constructor aborts the process when no platform can
    // be started, leaving no chance for this message and exit status.
    if (!DisplayAvailable()) {
        std::fputs("kelvane: no display to show the desktop on (DISPLAY or WAYLAND_DISPLAY "
                   "is not set, or cannot be reached); run a model headless with "
                   "kelvane -r MODEL\n",
                   stderr);
        return 1;
    }
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    QApplication::setOrganizationName(QStringLiteral("Kelvane"));
    QApplication::setWindowIcon(ProgramIcon());
    DesktopApp::Options options;
    options.line = line;
    options.executablePath = executablePath;
    options.startFolder = startFolder;
    options.baseFolder = platform::BaseFolder();
    // Declared after qapp and so destroyed before it, as its widgets need a living QApplication.
    DesktopApp app(options);
    const int status = app.Start();
    // A refused start has already shown its message, so the event loop is not entered.
    if (status != 0) return status;
    return QApplication::exec();
}

} // namespace app_qt
