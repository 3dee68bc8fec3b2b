/*
 * Holds the commands as data and decides which handler runs for a command id and whether it may
 * run. Rows give each command its texts and a rule, and the menus and toolbars refer to commands
 * by id. Windows and documents attach handlers at run time under a route. Evaluate and Execute
 * share one lookup, FindRoute, so the state reported for a command and the handler that runs for
 * it depend on the same route. A rule set at run time takes precedence over the row's rule, which
 * EvaluateRule works out from the context.
 */
#include "app/CommandTable.h"

#include "app/UpdateRules.h"
#include "model/DornoDoc.h"

#include <algorithm>

namespace app {

namespace {

using R = RuleKind;

// Every command of the two menus, the context menus and the toolbars.
const CommandRow kRows[] = {
    // File
    {57600, "&New", "Ctrl+N", "Create a new model", "New", "new", R::Default},
    {57601, "&Open...", "Ctrl+O", "Open an existing model", "Open", "open", R::Default},
    {57602, "&Close", "", "Close the active model", "", "", R::Default},
    {57603, "&Save", "Ctrl+S", "Save the active model", "Save", "save", R::Default},
    {57604, "Save &As...", "", "Save the active model with a new name", "", "", R::Default},
    {32818, "Run &Multi Jobs", "", "Run several models one after another", "", "", R::Always},
    {32830, "Run &Multi Jobs", "", "Run several models one after another", "", "", R::Always},
    {32851, "Open &wave.log", "", "Show the batch log in the text editor", "", "", R::Always},
    {57607, "&Print...", "Ctrl+P", "Print the active view", "Print", "print", R::Default},
    {57608, "Print &Direct", "", "Print the active view without the print dialog", "", "",
     R::Default},
    {57609, "Print Pre&view", "", "Show the page as it will be printed", "", "", R::Default},
    {57606, "P&rint Setup...", "", "Choose the printer and the page", "", "", R::Default},
    {57616, "Recent File", "", "Open this model", "", "", R::Default},
    {57665, "E&xit", "", "Quit Kelvane", "", "", R::Default},
    // View
    {59392, "&Toolbar", "", "Show or hide the toolbar", "", "", R::Default},
    {59393, "&Status Bar", "", "Show or hide the status bar", "", "", R::Default},
    {32843, "&Wave Toolbar", "", "Show or hide the wave toolbar", "", "", R::Default},
    {32776, "Slice &Viewer", "", "Browse the slices of the object", "", "", R::Object},
    {32777, "&3D Viewer", "", "Show the object in three dimensions", "", "", R::Object},
    {32791, "Show M&odel", "", "Show the slice without items", "", "", R::Show},
    {32790, "Show &Materials", "", "Show the slice coloured by material", "", "", R::Show},
    {32789, "Show &BCs", "", "Show the boundary conditions", "", "", R::Show},
    {32799, "Show &Sources", "", "Show the sources", "", "", R::Show},
    {32807, "Show &Receivers", "", "Show the receivers", "", "", R::Show},
    {32860, "Show Electrode &Pairs", "", "Show the electrode pairs", "", "", R::Common},
    {32861, "Show &Electrodes", "", "Show the electrodes", "", "", R::Common},
    {32800, "Show &All", "", "Show every item", "", "", R::Show},
    {32775, "&Zoom Custom", "", "Set the zoom of the slice", "Zoom", "zoom", R::Object},
    {32803, "&Contrast Enhance", "", "Show the wave field on a logarithmic scale", "", "",
     R::Contrast},
    // Wave > Geometry
    {32810, "Geometry setup", "", "Geometry commands", "Geometry setup", "geometry", R::Always},
    {32780, "&Create 3D Object", "", "Create a new voxel object", "", "", R::Import},
    {32784, "&Resize 3D Object", "", "Change the size of the object", "", "", R::Common},
    {32816, "Res&ample 3D Object", "", "Resample the object", "", "", R::Common},
    {32831, "Add &Block", "", "Add a block to the object", "", "", R::Common},
    {32841, "Add &Ellipsoid", "", "Add an ellipsoid to the object", "", "", R::Common},
    {32781, "Add C&ylinder", "", "Add a cylinder to the object", "", "", R::Common},
    {32835, "Copy Bl&ock", "", "Copy a block of the object", "", "", R::Common},
    {32848, "Reverse &Z Axis", "", "Turn the object upside down along z", "", "", R::Common},
    {32842, "Ro&tate 3D Object", "", "Rotate the object", "", "", R::Common},
    {32833, "Replace &Voxel Value", "", "Replace one gray level by another", "", "", R::Common},
    {32838, "Remove &Isolated Debris", "", "Remove small isolated parts", "", "", R::Common},
    {32839, "Dilation/Erosion &Filter", "", "Dilate or erode the object", "", "", R::Common},
    {32832, "&Undo", "", "Undo the last change of the object", "", "", R::Undo},
    {32796, "&Save Geometry", "", "Save the object as a WID file", "", "", R::Save},
    {32802, "&Load Geometry", "", "Load an object from a WID file", "", "", R::Import},
    {32850, "Export &Geometry", "", "Export the object as raw data", "", "", R::Save},
    {32785, "&XDR File Import", "", "Import an XDR volume", "", "", R::Import},
    {32786, "Create &3D Object From Slices", "", "Build an object from image slices", "", "",
     R::Import},
    // Wave
    {32778, "&Material Property", "", "Setup material properties", "Material Property", "material",
     R::Common},
    {32782, "&Boundary Condition", "", "Setup boundary conditions", "Boundary Condition", "bc",
     R::Common},
    {32798, "&Source Configuration", "", "Setup the sources", "Source Configuration", "source",
     R::Common},
    {32797, "&Receiver Configuration", "", "Setup the receivers", "Receiver Configuration",
     "receiver", R::Common},
    {32858, "Electrode &Pair Configuration", "", "Setup the electrode pairs", "", "", R::Common},
    {32859, "Electr&ode Configuration", "", "Setup the electrodes", "", "", R::Common},
    {32788, "&Job Parameters", "", "Setup the job parameters", "Job Parameters", "job", R::Common},
    {32783, "&Check Model", "", "Check the Kelvane model", "Check Model", "check", R::Common},
    {32774, "R&un", "", "Run the simulation", "Run", "run", R::RunCommand},
    {32813, "R&estart Model", "", "Continue a stopped run from a restart file", "", "",
     R::RunCommand},
    // Tools
    {32801, "&Receiver Plot", "", "Plot the receiver signals", "", "", R::Plot},
    {32809, "&Set Directories", "", "Set the working folders", "", "", R::Always},
    {32814, "&Comment", "", "Edit the model's comment", "", "", R::Object},
    {32844, "&Dump Displacements", "", "Save the displacements of the next step", "", "", R::Dump},
    {32815, "PCX &Export", "", "Save the shown image as a PCX file", "", "", R::DisplayImage},
    {32812, "Se&t Resolution", "", "Set the resolution of the object", "", "", R::Common},
    {32811, "Wave &Playback", "", "Play back saved wave-field frames", "", "", R::Playback},
    // Analysis
    {32804, "&Receiver Timer", "", "Measure arrival times", "", "", R::Common},
    {32805, "&Spectrum Plot", "", "Plot the spectrum of a signal", "", "", R::Common},
    {32806, "&Attenuation", "", "Plot the attenuation", "", "", R::Common},
    // Window
    {57648, "&New Window", "", "Open another window on the active model", "", "", R::Default},
    {57650, "&Cascade", "", "Arrange the windows overlapping", "", "", R::Default},
    {57651, "&Tile", "", "Arrange the windows side by side", "", "", R::Default},
    // Help
    {57667, "&Help Topics", "", "Show the help contents", "", "", R::Default},
    {57664, "&About Kelvane", "", "Show the version of Kelvane", "", "", R::Default},
    {57669, "What's &This?", "Shift+F1", "Click an item to see its help", "Context help",
     "contexthelp", R::Default},
    {57670, "&Help", "F1", "Show the help of the current window or command", "", "", R::Default},
    {57671, "Help &Contents", "", "Show the help contents", "", "", R::Default},
    // ...
    {32771, "Test A", "", "Research command", "", "", R::Default},
    {32772, "Test B", "", "Research command", "", "", R::Default},
    {32773, "Test C", "", "Research command", "", "", R::Default},
    {32817, "Volume Fraction", "", "Measure the volume fraction", "", "", R::Common},
    {32819, "Wave Data Analysis", "", "Analyse wave data files", "", "", R::Always},
    {32820, "Hilbert Transform", "", "Hilbert transform of a signal file", "", "", R::Always},
    {32823, "Split Channel Data", "", "Split a channel data file", "", "", R::Always},
    {32822, "Fit vf Density", "", "Fit the volume fraction to density", "", "", R::Always},
    {32836, "Create X-ray Image", "", "Project the object as an X-ray image", "", "", R::Common},
    {32837, "Measure Cylinder Volume", "", "Measure inside a cylinder", "", "", R::Common},
    {32862, "Measure Block Volume", "", "Measure inside a block", "", "", R::Common},
    {32867, "Measure simBMD", "", "Simulated bone mineral density", "", "", R::Always},
    {32834, "&VFF File Import", "", "Import a VFF volume", "", "", R::Import},
    {32869, "Export Object to PCX", "", "Export the object as PCX slices", "", "", R::Always},
};

using E = MenuEntry;
// The menu lists are flat, and Sub and End give them their nesting. Each Sub needs its own End: in
// the document menu, Geometry is opened inside Wave, so the first End closes Geometry and the
// commands after it belong to Wave again.
constexpr E Sep{E::Separator};
constexpr E End{E::End};
// The optional text gives one entry a label of its own, while the command's row stays as it is.
// Command 32833 uses this to read "Replace &Pixel Value" in one pop-up, though its row says
// "Replace &Voxel Value".
constexpr E C(unsigned id, const char* text = nullptr) {
    return {E::Command, id, text};
}
// The id is 0 because a submenu is no command; it is known by its text alone.
constexpr E Sub(const char* text) {
    return {E::Submenu, 0, text};
}

// The Geometry commands, as the Wave menu and the pop-ups list them.
#define KELVANE_GEOMETRY_ITEMS(REPLACE_TEXT, AFTER_XDR)                                            \
    C(32780), C(32784), C(32816), Sep, C(32831), C(32841), C(32781), C(32835), C(32848), C(32842), \
        C(32833, REPLACE_TEXT), C(32838), C(32839), Sep, C(32832), Sep, C(32796), C(32802),        \
        C(32850), Sep, C(32785), AFTER_XDR C(32786)

#define KELVANE_NO_ITEM
// Carries its own trailing comma, because the geometry list puts AFTER_XDR straight before
// C(32786) with no comma between them. Passing the macro's name also keeps that comma from
// splitting the argument list. The empty variant adds nothing at that place.
#define KELVANE_VFF_ITEM C(32834),

// Offers Run Multi Jobs as 32818, while the document menu uses 32830 for the same text, so the two
// entries can have separate handlers. An id changed in one place must not be assumed to cover the
// other.
const std::vector<MenuEntry> kMenuNoDocumentEntries = {
    Sub("&File"), C(57600), C(57601),          Sep, C(32818),     C(32851), Sep,
    C(57606),     Sep,      E{E::RecentFiles}, Sep, C(57665),     End,      Sub("&View"),
    C(59392),     C(59393), C(32843),          End, Sub("&Help"), C(57667), Sep,
    C(57664),     End,
};

// The four electrode commands, 32860 and 32861 under View and 32858 and 32859 under Wave, appear
// in this menu and in neither of the other two. The submenu "..." comes last and is likewise found
// only here.
const std::vector<MenuEntry> kMenuDocumentEntries = {
    Sub("&File"),
    C(57600),
    C(57601),
    C(57602),
    C(57603),
    C(57604),
    Sep,
    C(32830),
    C(32851),
    Sep,
    C(57607),
    C(57609),
    C(57606),
    Sep,
    E{E::RecentFiles},
    Sep,
    C(57665),
    End,
    Sub("&View"),
    C(59392),
    C(59393),
    C(32843),
    Sep,
    C(32776),
    C(32777),
    Sep,
    C(32791),
    C(32790),
    C(32789),
    C(32799),
    C(32807),
    C(32860),
    C(32861),
    C(32800),
    Sep,
    C(32775),
    C(32803),
    End,
    Sub("Wav&e"),
    Sub("&Geometry"),
    KELVANE_GEOMETRY_ITEMS(nullptr, KELVANE_NO_ITEM),
    End,
    C(32778),
    C(32782),
    C(32798),
    C(32797),
    C(32858),
    C(32859),
    C(32788),
    Sep,
    C(32783),
    C(32774),
    C(32813),
    End,
    Sub("&Tools"),
    C(32801),
    Sep,
    C(32809),
    C(32814),
    C(32844),
    C(32815),
    C(32812),
    C(32811),
    End,
    Sub("&Analysis"),
    C(32804),
    C(32805),
    C(32806),
    End,
    Sub("&Window"),
    C(57648),
    C(57650),
    C(57651),
    Sep,
    E{E::WindowList},
    End,
    Sub("&Help"),
    C(57667),
    Sep,
    C(57664),
    End,
    Sub("..."),
    C(32771),
    C(32772),
    C(32773),
    Sep,
    C(32817),
    C(32819),
    C(32820),
    C(32823),
    C(32822),
    Sep,
    C(32836),
    C(32837),
    C(32862),
    C(32867),
    Sep,
    C(32834),
    C(32869),
    End,
};

// Three pop-ups in one list, each a top-level Sub. Its Wave part includes the VFF import among the
// geometry commands, which the document menu keeps under "...", and it leaves out the electrode
// configurations. The order is part of the data: anything that picks a pop-up by position depends
// on it.
const std::vector<MenuEntry> kMenuContextEntries = {
    Sub("Wav&e"),
    KELVANE_GEOMETRY_ITEMS(nullptr, KELVANE_VFF_ITEM),
    Sep,
    C(32778),
    C(32782),
    C(32798),
    C(32797),
    C(32788),
    Sep,
    C(32783),
    C(32774),
    C(32813),
    End,
    Sub("&Receiver Plot"),
    C(32801),
    End,
    Sub("&Geometry"),
    KELVANE_GEOMETRY_ITEMS("Replace &Pixel Value", KELVANE_NO_ITEM),
    End,
};

#undef KELVANE_GEOMETRY_ITEMS
#undef KELVANE_NO_ITEM
#undef KELVANE_VFF_ITEM

// Buttons are command ids; a 0 matches no row and divides the list into groups. An id added here
// needs a row as well, since Find returns null without one.
const std::vector<unsigned> kMainToolBar = {57600, 57601, 57603, 57607, 0, 57669, 0, 32775};
// Command 32810 opens this bar and stands in none of the menus, so its row is used through the
// toolbar alone.
const std::vector<unsigned> kWaveToolBar = {32810, 32778, 32782, 32798, 32797,
                                            32788, 32783, 0,     32774};

} // namespace

// Turns a row's rule into a state by calling the matching rule function for the document. The
// first value is whether the command is enabled, the second whether it is checked. Without
// application state, playback and running documents both count as absent.
CommandState EvaluateRule(RuleKind rule, const CommandContext& c) {
    const bool playback = c.app && c.app->playbackActive;
    const bool anyRunning = c.app && c.app->anyDocumentRunning;
    // Answered before the document is looked at, so these commands stay enabled with no document
    // open, as New, Open and Exit need to be.
    if (rule == R::Default || rule == R::Always) return {true, false};
    // The remaining rules all read the document, so without one the result is the default state,
    // and the dereference below relies on this return.
    if (!c.doc) return {};
    const CDornoDoc& d = *c.doc;
    switch (rule) {
    case R::Default:
    case R::Always:
        break;
    case R::Object:
        return {ObjectRule(d), false};
    case R::Show:
        return {ShowRule(d, playback), false};
    case R::Import:
        return {ImportRule(d, playback), false};
    case R::Common:
        return {CommonRule(d, playback), false};
    case R::Save:
        return {SaveRule(d, playback), false};
    case R::Undo:
        return {UndoRule(d, playback), false};
    case R::Playback:
        return {PlaybackRule(d), false};
    case R::Plot:
        return {PlotRule(d), false};
    case R::Contrast:
        // The one rule that also fills in the check mark; the others pass false.
        return {ContrastRule(d), ContrastChecked(d)};
    case R::Dump:
        return {DumpRule(d), false};
    case R::DisplayImage:
        return {DisplayImageRule(d), false};
    case R::RunCommand:
        // The one rule that looks beyond its own document: it is also told whether any document is
        // running.
        return {RunRule(d, playback, anyRunning), false};
    }
    return {};
}

// The one shared table, built on the first call. Handlers attached anywhere through it are seen by
// all its users.
CommandTable& CommandTable::Get() {
    static CommandTable table;
    return table;
}

// Copies the fixed rows into the object, and Find then searches that copy.
CommandTable::CommandTable() : m_rows(std::begin(kRows), std::end(kRows)) {}

// Returns a pointer into m_rows, or null for an id without a row. It stays valid as long as the
// rows are not changed, and the table's methods here do not change them.
const CommandRow* CommandTable::Find(unsigned id) const {
    for (const CommandRow& row : m_rows)
        if (row.id == id) return &row;
    return nullptr;
}

void CommandTable::Attach(unsigned id, Route route, CommandHandler handler, CommandRule rule) {
    // Keeps at most one handler for an id and route, so attaching again replaces the old handler.
    // The same id may still have handlers on other routes, for instance one for the view and one
    // for the frame.
    Detach(id, route);
    m_handlers.push_back({id, route, std::move(handler)});
    // A rule belongs to the id and not to the route, so it also governs handlers of the same
    // command on other routes. An empty rule leaves an earlier one in force.
    if (rule) SetRule(id, std::move(rule));
}

// Keeps one entry per id by overwriting in place. Setting an empty rule does not disable the
// command: Evaluate passes over it and goes back to the rule of the row.
void CommandTable::SetRule(unsigned id, CommandRule rule) {
    for (auto& [rid, r] : m_rules)
        if (rid == id) {
            r = std::move(rule);
            return;
        }
    m_rules.emplace_back(id, std::move(rule));
}

void CommandTable::Detach(unsigned id, Route route) {
    // Both id and route must match. The rule set for the id is kept, and applies again when a
    // handler is next attached.
    std::erase_if(m_handlers, [&](const Attached& a) { return a.id == id && a.route == route; });
}

// Lists ids that have a handler but no row, each once even when attached on several routes, in the
// order of attachment. An empty result means every attached command has a row.
std::vector<unsigned> CommandTable::Unknown() const {
    std::vector<unsigned> ids;
    for (const Attached& a : m_handlers)
        if (!Find(a.id) && std::find(ids.begin(), ids.end(), a.id) == ids.end())
            ids.push_back(a.id);
    return ids;
}

bool CommandTable::FindRoute(unsigned id, const CommandContext& context, Route& route) const {
    // From the most specific receiver to the most general, and the first match wins. When both the
    // view and the application handle a command, the view gets it while there is one, and the
    // application otherwise.
    const Route order[] = {Route::View, Route::Document, Route::Frame, Route::Application};
    for (Route r : order) {
        // A route whose receiver is absent is passed over even if a handler is attached, so a
        // handler can rely on that part of the context. The frame and application routes carry no
        // such check.
        if (r == Route::View && !context.view) continue;
        if (r == Route::Document && !context.doc) continue;
        for (const Attached& a : m_handlers)
            if (a.id == id && a.route == r) {
                route = r;
                return true;
            }
    }
    // route is left unset on this path, so callers must test the result before reading it.
    return false;
}

CommandState CommandTable::Evaluate(unsigned id, const CommandContext& context) const {
    Route route;
    // A command that nobody handles gets the default state, whatever its rule would say; a row
    // alone does not make it available.
    if (!FindRoute(id, context, route)) return {};
    // A rule set at run time decides alone; the row's rule is not combined with it.
    for (const auto& [rid, rule] : m_rules)
        if (rid == id && rule) return rule(context);
    const CommandRow* row = Find(id);
    // A handled command without a row counts as Default and is therefore enabled.
    return EvaluateRule(row ? row->rule : RuleKind::Default, context);
}

bool CommandTable::Execute(unsigned id, CommandContext& context) const {
    Route route;
    // The state is worked out again here, so a command sent by a shortcut or an outdated button is
    // refused when its rule no longer allows it. False covers both a missing handler and a
    // disabled command.
    if (!FindRoute(id, context, route) || !Evaluate(id, context).enabled) return false;
    for (const Attached& a : m_handlers)
        if (a.id == id && a.route == route) {
            // A copy: the handler may attach or detach while it runs.
            const CommandHandler handler = a.handler;
            handler(context);
            // Leaves at once, as the handler may have changed m_handlers and the loop could not go
            // on over it. True says that the handler ran, not that its work succeeded.
            return true;
        }
    return false;
}

const std::vector<MenuEntry>& CommandTable::Menu(int menuId) {
    // Static, so that the reference returned for an unknown menu id stays valid after the call.
    static const std::vector<MenuEntry> none;
    switch (menuId) {
    case kMenuNoDocument:
        return kMenuNoDocumentEntries;
    case kMenuDocument:
        return kMenuDocumentEntries;
    case kMenuContext:
        return kMenuContextEntries;
    default:
        return none;
    }
}

const std::vector<unsigned>& CommandTable::ToolBar(int toolBarId) {
    // Any id other than kToolBarWave gives the main toolbar, so an unknown id yields a usable list
    // here, whereas Menu answers with an empty one.
    return toolBarId == kToolBarWave ? kWaveToolBar : kMainToolBar;
}

} // namespace app
