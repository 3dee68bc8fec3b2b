// The application's decisions: the version texts, the start-up plan, the
// idle steps, the exit guard, the main window's placement check, the recent
// file list and the help pages of topic numbers. The desktop (app/qt/)
// carries them out.
#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDornoDoc;

namespace app {

struct AppState;
struct CommandLine;

constexpr const char* kProgramVersion = "4.30";
constexpr const char* kReleaseTag = "R1";
constexpr const char* kAppTitle = "Kelvane";
constexpr int kProcessorCount = 8;

// "Kelvane Version 4.30 R1.  8 Processors" (the splash window).
std::string VersionText();
// The About box: the version text and the system's name on a line of its own.
std::string AboutText();

// ---- Start-up -----------------------------------------------------------------

struct StartupPlan {
    bool refuse = false;      // the program cannot start (message says why)
    std::string message;      // "This program can not be launched from a root folder."
    std::string fileToOpen;   // absolute; opened once the working folder is set
    bool newDocument = false; // without a file, a new document is opened
    unsigned splashMs = 2500; // 5000 when a file is opened
};
// The desktop's start-up from its command line, base folder (empty for an
// executable in the root folder) and the folder it was started in.
StartupPlan PlanStartup(const CommandLine& line, const std::string& baseFolder,
                        const std::string& startFolder);

// ---- Idle steps -------------------------------------------------------------------

// The research menu "..." goes away the first time the document menu shows
// unless wave.ini exists in the base folder; the four electrode items go at
// the first idle moment; the splash closes once its time has passed.
class IdleSteps {
public:
    struct Actions {
        bool removeResearchMenu = false;
        bool removeElectrodeItems = false;
        bool closeSplash = false;
        bool callAgain = false; // the splash still waits: idle again soon
    };
    Actions Step(bool waveIniExists, bool documentMenuShowing, bool splashShowing,
                 std::uint32_t elapsedMs, std::uint32_t splashMs);
    bool ResearchPending() const { return m_bResearchPending; }

private:
    bool m_bResearchPending = true;
    bool m_bElectrodesPending = true;
};

// The position of the first text equal to `text` ('&' included), or -1.
int FindMenuItem(const std::vector<std::string>& texts, const std::string& text);

// ---- Exit ---------------------------------------------------------------------------

// Before the main window closes: refuses silently while the splash shows,
// refuses with "The model is running. Please stop the process first." while
// any document runs (documents in window order from the active one), then
// asks "Are you sure you want to exit Kelvane?" unless in a batch. True when
// the program may go on to the save questions.
bool ExitGuard(const AppState& state, const std::vector<CDornoDoc*>& documents, bool batch);

// ---- Window placement --------------------------------------------------------------

// The profile's keys "flags", "showCmd", "x1", "y1", "x2", "y2"; -1 missing.
struct WindowPlacement {
    int flags = -1;
    int showCmd = -1;
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
};
constexpr int kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;
constexpr int kRestoreToMaximized = 2; // flags
// Whether a stored placement may be restored: all six values present, a
// size of at least one pixel, and at least an icon's width and height of
// the window on one of the screens (else the window stays where the window
// system puts it).
bool PlacementUsable(const WindowPlacement& placement, const std::vector<platform::Rect>& screens,
                     int iconWidth = 32, int iconHeight = 32);

// ---- Recent files -----------------------------------------------------------------------

class RecentFileList {
public:
    static constexpr int kSize = 5;
    const std::vector<std::string>& Files() const { return m_files; }
    // To the front; a path already listed moves there; the list keeps five.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    // The profile keys "File1" .. "File5" of the section "Recent File List".
    void Load(const std::function<std::string(const std::string& key)>& read);
    void
    Save(const std::function<void(const std::string& key, const std::string& value)>& write) const;
    // The menu text of entry i: "&1 name" (the path shortened to its file
    // name when it lies in the current folder).
    static std::string MenuText(int index, const std::string& path,
                                const std::string& currentFolder);

private:
    std::vector<std::string> m_files;
};

// ---- Playback ------------------------------------------------------------------------

// Whether the wave playback control is open: the playback window installs
// its query; without one playback is never active.
void SetPlaybackActiveQuery(std::function<bool()> query);
bool PlaybackActive();

// ---- Help ------------------------------------------------------------------------------

// The help page of a topic number: 0 the contents ("index.html"), 0x10000 +
// a command id "cmd-<id>.html", 0x20000 + a dialog id "dlg-<id>.html".
std::string HelpPageName(unsigned topic);
constexpr const char* kHelpNotYetPage = "notyet.html";
constexpr const char* kHelpIndexPage = "index.html";

} // namespace app
