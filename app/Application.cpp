/*
 * Works out what the application should do and leaves the doing to the caller: state goes in, and
 * a plan, a set of actions, a text or a yes/no comes back. ExitGuard is the exception, since it
 * puts its messages on screen itself through platform::Ui(). What is remembered between calls is
 * small: the pending flags of IdleSteps, the paths in a RecentFileList and the one installed
 * playback query.
 */
#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cstdio>

namespace app {

std::string VersionText() {
    char text[96];
    std::snprintf(text, sizeof text, "Kelvane Version %s %s.  %d Processors", kProgramVersion,
                  kReleaseTag, kProcessorCount);
    return text;
}

std::string AboutText() {
    return VersionText() + "\nLinux";
}

StartupPlan PlanStartup(const CommandLine& line, const std::string& baseFolder,
                        const std::string& startFolder) {
    StartupPlan plan;
    if (baseFolder.empty()) {
        plan.refuse = true;
        plan.message = "This program can not be launched from a root folder.";
        return plan;
    }
    if (!line.modelFile.empty()) {
        // Made absolute at once, because the file is opened after the working folder is set, when
        // a relative path would lead somewhere else.
        plan.fileToOpen = AbsoluteFromStart(line.modelFile, startFolder);
        plan.splashMs = 5000;
    } else {
        plan.newDocument = true;
    }
    return plan;
}

IdleSteps::Actions IdleSteps::Step(bool waveIniExists, bool documentMenuShowing, bool splashShowing,
                                   std::uint32_t elapsedMs, std::uint32_t splashMs) {
    Actions a;
    // Settled once and then left alone: wave.ini keeps the menu for good, even if the file
    // disappears later. Without it the step stays pending until a document menu shows.
    if (m_bResearchPending) {
        if (waveIniExists) {
            m_bResearchPending = false;
        } else if (documentMenuShowing) {
            a.removeResearchMenu = true;
            m_bResearchPending = false;
        }
    }
    if (m_bElectrodesPending) {
        a.removeElectrodeItems = true;
        m_bElectrodesPending = false;
    }
    if (splashShowing) {
        // The time must be exceeded: with splashMs 2500, a call at 2500 asks for another and one
        // at 2501 closes the splash.
        if (elapsedMs > splashMs)
            a.closeSplash = true;
        else
            a.callAgain = true;
    }
    return a;
}

int FindMenuItem(const std::vector<std::string>& texts, const std::string& text) {
    const auto it = std::find(texts.begin(), texts.end(), text);
    return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}

bool ExitGuard(const AppState& state, const std::vector<CDornoDoc*>& documents, bool batch) {
    if (state.splashShowing) return false;
    for (const CDornoDoc* doc : documents) {
        if (doc && doc->m_bRunning) {
            platform::Ui().MessageBox(
                "The model is running. Please stop the process first.",
                platform::MsgIconExclamation | platform::MsgTaskModal | platform::MsgTopMost, 0);
            return false;
        }
    }
    // A batch skips the question, but the splash and running-model refusals above still apply to
    // it.
    if (batch) return true;
    return platform::Ui().MessageBox("Are you sure you want to exit Kelvane?",
                                     platform::MsgYesNo | platform::MsgIconQuestion |
                                         platform::MsgTaskModal,
                                     0) == platform::AnswerYes;
}

bool PlacementUsable(const WindowPlacement& p, const std::vector<platform::Rect>& screens,
                     int iconWidth, int iconHeight) {
    if (p.flags == -1 || p.showCmd == -1 || p.x1 == -1 || p.y1 == -1 || p.x2 == -1 || p.y2 == -1)
        return false;
    if (p.x2 <= p.x1 || p.y2 <= p.y1) return false;
    // The overlap must be large enough on a single screen; parts on two screens are not added up.
    // On a screen spanning 0 to 1920, a window from 1900 to 2300 shows 20 pixels and fails the
    // default 32.
    for (const platform::Rect& s : screens) {
        const int w = std::min(p.x2, s.right) - std::max(p.x1, s.left);
        const int h = std::min(p.y2, s.bottom) - std::max(p.y1, s.top);
        if (w >= iconWidth && h >= iconHeight) return true;
    }
    return false;
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    // Removing first keeps each path unique, so adding a listed path again reorders the list
    // without pushing another one out.
    Remove(path);
    m_files.insert(m_files.begin(), path);
    if (static_cast<int>(m_files.size()) > kSize) m_files.resize(kSize);
}

void RecentFileList::Remove(const std::string& path) {
    std::erase(m_files, path);
}

void RecentFileList::Load(const std::function<std::string(const std::string&)>& read) {
    m_files.clear();
    for (int i = 1; i <= kSize; ++i) {
        const std::string path = read("File" + std::to_string(i));
        // Gaps and repeats are dropped: File1 = a, File2 empty, File3 = a, File4 = b loads as a,
        // b.
        if (!path.empty() && std::find(m_files.begin(), m_files.end(), path) == m_files.end())
            m_files.push_back(path);
    }
}

void RecentFileList::Save(
    const std::function<void(const std::string&, const std::string&)>& write) const {
    // All kSize keys are written, the unused ones empty, so a shorter list leaves no stale entry
    // for the next Load.
    for (int i = 1; i <= kSize; ++i)
        write("File" + std::to_string(i), i <= static_cast<int>(m_files.size())
                                              ? m_files[static_cast<std::size_t>(i - 1)]
                                              : std::string());
}

std::string RecentFileList::MenuText(int index, const std::string& path,
                                     const std::string& currentFolder) {
    std::string shown = path;
    std::string folder = currentFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // Shortens only files directly in the folder: in /m, entry 0 for /m/a&b.kvl becomes "&1
    // a&&b.kvl", while /m/sub/c.kvl keeps its full path.
    if (!folder.empty() && shown.size() > folder.size() &&
        shown.compare(0, folder.size(), folder) == 0 &&
        shown.find('/', folder.size()) == std::string::npos)
        shown = shown.substr(folder.size());
    // A '&' in a name is shown, not taken as a mnemonic.
    std::string escaped;
    for (char c : shown) {
        if (c == '&') escaped += '&';
        escaped += c;
    }
    return "&" + std::to_string(index + 1) + " " + escaped;
}

namespace {
std::function<bool()>& PlaybackQuery() {
    static std::function<bool()> query;
    return query;
}
} // namespace

void SetPlaybackActiveQuery(std::function<bool()> query) {
    PlaybackQuery() = std::move(query);
}

bool PlaybackActive() {
    return PlaybackQuery() && PlaybackQuery()();
}

std::string HelpPageName(unsigned topic) {
    if (topic == 0) return kHelpIndexPage;
    // The higher range is tested first, as it also satisfies the lower test. Topic 0x10000 + 57600
    // gives cmd-57600.html; 1 to 0xFFFF fall through to the index.
    if (topic >= 0x20000) return "dlg-" + std::to_string(topic - 0x20000) + ".html";
    if (topic >= 0x10000) return "cmd-" + std::to_string(topic - 0x10000) + ".html";
    return kHelpIndexPage;
}

} // namespace app
