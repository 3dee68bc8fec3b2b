// The program's commands: one row per command (id, menu text with its '&'
// mnemonic, shortcut, status-bar prompt, tool tip, toolbar icon and update
// rule), the menus and toolbars built from them, and the handlers that
// layers attach to rows by id.
//
// A handler belongs to one route: the active view, the active document, the
// main frame or the application, tried in that order (a view route is
// reached only with a view, a document route only with a document). A
// command that no reachable route handles is disabled. Its rule (the row's
// rule kind, or a rule attached by id) decides whether it is enabled and
// checked when it is handled.
//
// Attaching from any file, without touching this one:
//
//     static const app::CommandAttachment reverseZ(
//         32848, app::Route::View, [](app::CommandContext& c) { ... });
//
// (programs link the whole core library, so the registrar is never dropped).
#pragma once

#include "platform/Canvas.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class CDornoDoc;

namespace platform {
class View;
}
namespace run_dialogs {
struct ModelDataValues;
}

namespace app {

// The update rules of the document commands.
enum class RuleKind {
    Default,      // enabled because a handler exists
    Always,       // always
    Object,       // an object is loaded
    Show,         // an object is loaded, playback not active
    Import,       // playback not active
    Common,       // not running, object loaded and saved, playback not active
    Save,         // not running, object loaded, playback not active
    Undo,         // common, and an undo copy exists
    Playback,     // not running, object loaded and saved
    Plot,         // the receiver curve store holds a curve
    Contrast,     // object loaded; checked while contrast enhancement is on
    Dump,         // running, past the first step
    DisplayImage, // a display image exists
    RunCommand,   // common, and no document of the program is running
};

struct CommandState {
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// What the application keeps for all documents.
struct AppState {
    bool anyDocumentRunning = false;
    bool playbackActive = false; // the wave playback control is open
    bool splashShowing = false;
};

// The active view's own state (the view's part that decides).
struct ViewState {
    char kind = 'm';
    int originX = 150;
    int originY = 25;
    float zoom = 1.0f;
};

class CommandHost;

// What a rule and a handler see: the active document and view (null when
// none), the program's state and the window system's services.
struct CommandContext {
    CDornoDoc* doc = nullptr;
    platform::View* view = nullptr;
    ViewState* viewState = nullptr;
    const AppState* app = nullptr;
    CommandHost* host = nullptr;
};

enum class Route { View, Document, Frame, Application };

using CommandHandler = std::function<void(CommandContext&)>;
using CommandRule = std::function<CommandState(const CommandContext&)>;

struct CommandRow {
    unsigned id;
    const char* text;     // menu text with '&', e.g. "&Open..."
    const char* shortcut; // key sequence, e.g. "Ctrl+O", or ""
    const char* prompt;   // the status bar's text while the item is highlighted
    const char* tip;      // tool tip of a toolbar button, or ""
    const char* icon;     // toolbar picture under :/icons/, or ""
    RuleKind rule;
};

// A menu entry: a command, a separator (id 0) or, with an empty id and a
// text, a submenu whose entries follow up to its end marker.
struct MenuEntry {
    enum Kind { Command, Separator, Submenu, End, RecentFiles, WindowList } kind;
    unsigned id = 0;
    const char* text = nullptr; // submenus; commands whose menu text differs from the row's
};

// Menu resources: 128 without a document, 129 with one, 139 the context menus.
constexpr int kMenuNoDocument = 128;
constexpr int kMenuDocument = 129;
constexpr int kMenuContext = 139;
// Toolbars: 128 the main toolbar, 130 the wave toolbar (0 in a list: a separator).
constexpr int kToolBarMain = 128;
constexpr int kToolBarWave = 130;

// Frequently named commands.
namespace cmd {
constexpr unsigned FileNew = 57600, FileOpen = 57601, FileClose = 57602, FileSave = 57603,
                   FileSaveAs = 57604, FilePrintSetup = 57606, FilePrint = 57607,
                   FilePrintDirect = 57608, FilePrintPreview = 57609, FileMruFirst = 57616,
                   AppAbout = 57664, AppExit = 57665, HelpFinder = 57667, ContextHelp = 57669,
                   Help = 57670, DefaultHelp = 57671, WindowNew = 57648, WindowCascade = 57650,
                   WindowTile = 57651, WindowArrange = 57649, ViewToolBar = 59392,
                   ViewStatusBar = 59393, ViewWaveToolBar = 32843, OpenWaveLog = 32851,
                   RunMultiJobsNoDoc = 32818, RunMultiJobs = 32830, CheckModel = 32783, Run = 32774,
                   RestartModel = 32813, SetDirectories = 32809, PcxExport = 32815,
                   GeometrySetup = 32810, ZoomCustom = 32775;
}

class CommandTable {
public:
    // The program's table.
    static CommandTable& Get();

    const std::vector<CommandRow>& Rows() const { return m_rows; }
    const CommandRow* Find(unsigned id) const;

    // Attaches (or replaces) the handler of a route; an optional rule
    // replaces the row's rule kind. A handler for an id without a row is
    // kept and listed by Unknown().
    void Attach(unsigned id, Route route, CommandHandler handler, CommandRule rule = {});
    void SetRule(unsigned id, CommandRule rule);
    void Detach(unsigned id, Route route);
    // Ids that have handlers but no row (a mistake of the attaching file).
    std::vector<unsigned> Unknown() const;

    // The route that would handle the command now, or false.
    bool FindRoute(unsigned id, const CommandContext& context, Route& route) const;
    CommandState Evaluate(unsigned id, const CommandContext& context) const;
    // Runs the command when it is enabled; false when it is not.
    bool Execute(unsigned id, CommandContext& context) const;

    // Menus and toolbars.
    static const std::vector<MenuEntry>& Menu(int menuId);
    static const std::vector<unsigned>& ToolBar(int toolBarId);

private:
    CommandTable();
    struct Attached {
        unsigned id;
        Route route;
        CommandHandler handler;
    };
    std::vector<CommandRow> m_rows;
    std::vector<Attached> m_handlers;
    std::vector<std::pair<unsigned, CommandRule>> m_rules;
};

// Evaluates a rule kind on a context.
CommandState EvaluateRule(RuleKind rule, const CommandContext& context);

// A registrar: attaches a handler (and rule) when the program starts.
struct CommandAttachment {
    CommandAttachment(unsigned id, Route route, CommandHandler handler, CommandRule rule = {}) {
        CommandTable::Get().Attach(id, route, std::move(handler), std::move(rule));
    }
};

// A registrar for a table of view commands that share how they are called:
// each row's function is handed to `run` with the context.
//
//     const app::ViewCommandRows<void (*)(const Command&)> rows(
//         {{32831, OnAddBlock}, {32841, OnAddEllipsoid}},
//         [](app::CommandContext& c, auto handler) { handler(Command{*c.doc}); });
template <class Function> struct ViewCommandRows {
    struct Row {
        unsigned id;
        Function function;
    };
    template <class Run> ViewCommandRows(std::initializer_list<Row> rows, Run run) {
        for (const Row& row : rows) {
            const Function function = row.function;
            CommandTable::Get().Attach(row.id, Route::View,
                                       [function, run](CommandContext& c) { run(c, function); });
        }
    }
};

class PathForm;

// The windows that the handlers of this layer open. Other layers bring
// their dialogs through their own launchers.
class CommandHost {
public:
    virtual ~CommandHost() = default;
    // The Model Data dialog (modal) with the texts of a model check.
    virtual void ShowModelData(const run_dialogs::ModelDataValues& values) = 0;
    // The Set Directories dialog on the form; true when OK accepted it.
    virtual bool EditDirectories(PathForm& form) = 0;

    // The screen rectangle of the wave toolbar.
    virtual platform::Rect WaveToolBarRect() { return {}; }
    // Activates the view's window, then shows a submenu of a menu as a
    // pop-up at a screen point; its commands route as the menus' do.
    virtual void PopupMenu(platform::View* /*view*/, int /*menuId*/, int /*submenu*/,
                           platform::Point /*screen*/) {}
    // Prints the view: after the print dialog, straight to the printer, or
    // in the print preview.
    enum class PrintMode { Dialog, Direct, Preview };
    virtual void PrintView(platform::View* /*view*/, PrintMode /*mode*/) {}
};

} // namespace app
