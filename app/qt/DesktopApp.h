// The desktop application: the start-up in its fixed order, the profile
// (window placement and recent files), the idle steps, the exit guard, the
// application's and the documents' own commands, and the services that the
// platform layer's QtUi asks of the windows.
#pragma once

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/Documents.h"

#include "app/qt/AppWindows.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

class QPrinter;
class QSettings;
class QTimer;

namespace platform {
class QtUi;
}
namespace engine_qt {
class DesktopRunMonitor;
}

namespace app_qt {

class MainWindow;

class DesktopApp : public QObject {
    Q_OBJECT
public:
    struct Options {
        app::CommandLine line;
        std::string executablePath; // names the directory settings file
        std::string startFolder;    // a relative command-line file is taken from here
        std::string baseFolder;     // empty: the executable lies in the root folder
        bool splash = true;         // tests and screenshots may start without it
    };

    explicit DesktopApp(Options options);
    ~DesktopApp() override;

    // The start-up; 0 when the program goes on to its event loop, else the
    // exit status.
    int Start();

    MainWindow* Main() const { return m_main.get(); }
    app::DocumentRegistry& Documents() { return m_documents; }
    app::RecentFileList& Recent() { return m_recent; }
    QSettings& Profile() { return *m_profile; }
    platform::QtUi& Ui() { return *m_ui; }
    engine_qt::DesktopRunMonitor& Monitor() { return *m_monitor; }
    HelpWindow* Help() const { return m_help; }
    // The program's printer (Print Setup's page, Print's choices).
    QPrinter& Printer();
    SplashWindow* Splash() const { return m_splash; }
    bool SplashShowing() const;
    void CloseSplash();

    // Opens a model (or activates the window of one already open).
    CDornoDoc* OpenFile(const std::string& path);
    CDornoDoc* NewDocument();
    // The exit guard and the save questions; true when the program may end.
    bool CanExit();
    void SaveProfile();
    // One idle step (the 250 ms timer calls it).
    void Idle();
    void ShowHelp(unsigned topic);

private:
    void AttachCommands();

    Options m_options;
    std::unique_ptr<QSettings> m_profile;
    std::unique_ptr<platform::QtUi> m_ui;
    app::DocumentRegistry m_documents;
    app::RecentFileList m_recent;
    app::IdleSteps m_idle;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<engine_qt::DesktopRunMonitor> m_monitor;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<HelpWindow> m_help;
    QPointer<SplashWindow> m_splash;
    QElapsedTimer m_splashClock;
    unsigned m_splashMs = 2500;
    QTimer* m_idleTimer = nullptr;
    std::vector<std::pair<unsigned, app::Route>> m_attached; // handlers attached here
};

// The desktop's main: a message and status 1 without a display, else the
// application until its main window closes.
int RunDesktop(int argc, char** argv, const app::CommandLine& line,
               const std::string& executablePath, const std::string& startFolder);

// Whether a window system can be reached (Qt would abort without one).
bool DisplayAvailable();

} // namespace app_qt
