/*
 * Checks how commands get enabled, found and carried out. The first tests pass rule kinds straight
 * to EvaluateRule with a hand-built context of document and application state; the later ones go
 * through the command table by id, covering rows, menus, tool bars, handler routes and execution.
 * Get() hands out the table by reference, so the test that attaches its own handlers and rule
 * takes them off again before it ends. The last test relies on the opposite: handlers that are
 * attached before it starts.
 */
#include "app/CommandTable.h"

#include "model/DornoDoc.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using app::CommandContext;
using app::CommandState;
using app::CommandTable;
using app::Route;
using app::RuleKind;

namespace {

// A document in one of the states the rules test.
struct DocState {
    // The defaults describe a ready document, with an object, a file name and no run, so the `{}`
    // passed to Prepare further down means ready.
    bool object = true;
    bool saved = true;
    bool running = false;
};

// Expects a fresh document: an object is added when asked for, but one already there is not
// removed. Saved or unsaved is told by the object's file name alone, with "None" for unsaved; no
// file is written here.
void Prepare(CDornoDoc& d, const DocState& s) {
    if (s.object) test_models::MakeObject(d, 2, 2, 2, 0);
    d.m_strObjectFileName = s.saved ? "a.wid" : "None";
    d.m_bRunning = s.running ? 1 : 0;
}

} // namespace

TEST(CommandTable, RulesFollowTheDocumentStates) {
    struct Case {
        RuleKind rule;
        DocState doc;
        bool playback;
        bool enabled;
    };
    // The order is object, saved, running. noObject is unsaved too, so a rule it disables may lack
    // either one.
    const DocState ready{}, noObject{false, false, false}, unsaved{true, false, false},
        running{true, true, true};
    // Each row gives rule, document state, playback flag and the expected result. Rows for one
    // rule change one condition at a time where they can: Common is on for ready without playback,
    // and off once the document is unsaved, is running or playback is active. Save differs in
    // accepting the unsaved document.
    const Case cases[] = {
        {RuleKind::Always, noObject, true, true},      {RuleKind::Object, noObject, false, false},
        {RuleKind::Object, running, true, true},       {RuleKind::Show, ready, true, false},
        {RuleKind::Show, running, false, true},        {RuleKind::Import, noObject, false, true},
        {RuleKind::Import, ready, true, false},        {RuleKind::Common, ready, false, true},
        {RuleKind::Common, unsaved, false, false},     {RuleKind::Common, running, false, false},
        {RuleKind::Common, ready, true, false},        {RuleKind::Save, unsaved, false, true},
        {RuleKind::Save, running, false, false},       {RuleKind::Playback, ready, true, true},
        {RuleKind::Playback, unsaved, false, false},   {RuleKind::Undo, ready, false, false},
        {RuleKind::Dump, running, false, false}, // step 0
        {RuleKind::DisplayImage, ready, false, false}, {RuleKind::RunCommand, ready, false, true},
    };
    for (const Case& c : cases) {
        CDornoDoc d;
        Prepare(d, c.doc);
        app::AppState state;
        state.playbackActive = c.playback;
        CommandContext context;
        context.doc = &d;
        context.app = &state;
        EXPECT_EQ(app::EvaluateRule(c.rule, context).enabled, c.enabled)
            << static_cast<int>(c.rule) << " object " << c.doc.object << " saved " << c.doc.saved
            << " running " << c.doc.running << " playback " << c.playback;
    }
    // Without a document only rules that need none are enabled.
    CommandContext none;
    EXPECT_TRUE(app::EvaluateRule(RuleKind::Always, none).enabled);
    // Import was enabled above for a document without an object, so what it misses here is the
    // document itself.
    EXPECT_FALSE(app::EvaluateRule(RuleKind::Import, none).enabled);
    EXPECT_FALSE(app::EvaluateRule(RuleKind::Object, none).enabled);
}

// One document is changed step by step, and later checks build on the fields left by earlier ones,
// so the order of the blocks matters.
TEST(CommandTable, RulesWithConditionsOfTheirOwn) {
    CDornoDoc d;
    Prepare(d, {});
    app::AppState state;
    CommandContext c;
    c.doc = &d;
    c.app = &state;
    // Undo needs a copy that fits the object, not only the undo state.
    d.m_nUndoState = 1;
    EXPECT_FALSE(app::EvaluateRule(RuleKind::Undo, c).enabled);
    // The undo state was 1 already and the rule was still off; it turns on only after the copy has
    // been allocated and filled.
    ASSERT_EQ(d.AllocUndo(), 1);
    ASSERT_EQ(d.SaveUndo(), 1);
    EXPECT_TRUE(app::EvaluateRule(RuleKind::Undo, c).enabled);
    // A busy document (an operation pumping messages over its object) takes
    // no edit, save or run.
    d.m_bBusy = 1;
    for (RuleKind busyOff : {RuleKind::Common, RuleKind::Save, RuleKind::Undo, RuleKind::Playback,
                             RuleKind::RunCommand})
        EXPECT_FALSE(app::EvaluateRule(busyOff, c).enabled) << static_cast<int>(busyOff);
    // Show does not look at the busy flag, so viewing stays possible during a long operation.
    EXPECT_TRUE(app::EvaluateRule(RuleKind::Show, c).enabled);
    d.m_bBusy = 0;
    d.m_bContrastEnhance = 1;
    // The first member is the enabled flag; the second follows m_bContrastEnhance while the
    // command itself stays enabled.
    EXPECT_EQ(app::EvaluateRule(RuleKind::Contrast, c), (CommandState{true, true}));
    d.m_bContrastEnhance = 0;
    EXPECT_EQ(app::EvaluateRule(RuleKind::Contrast, c), (CommandState{true, false}));
    d.m_bRunning = 1;
    // Dump needs a run that has got past step 0: the running document in the test above, still at
    // step 0, has it disabled.
    d.m_nStep = 1;
    EXPECT_TRUE(app::EvaluateRule(RuleKind::Dump, c).enabled);
    d.m_bRunning = 0;
    EXPECT_FALSE(app::EvaluateRule(RuleKind::Plot, c).enabled);
    // A count of 1 in the plot receiver is enough to enable Plot, with no run in progress.
    d.m_PlotReceiver.m_nCount = 1;
    EXPECT_TRUE(app::EvaluateRule(RuleKind::Plot, c).enabled);
    d.m_PlotReceiver.m_nCount = 0;
    // Showing a slice gives the document a display image, which the ready document of the first
    // test lacked.
    d.ShowObjectSlice(0, 3);
    EXPECT_TRUE(app::EvaluateRule(RuleKind::DisplayImage, c).enabled);
    // Another document's run disables Run and Restart here too.
    state.anyDocumentRunning = true;
    EXPECT_FALSE(app::EvaluateRule(RuleKind::RunCommand, c).enabled);
    // Common looks at this document's own run, which has ended, and not at runs elsewhere.
    EXPECT_TRUE(app::EvaluateRule(RuleKind::Common, c).enabled);
}

TEST(CommandTable, EveryMenuAndToolbarItemHasARowWithAPrompt) {
    const CommandTable& table = CommandTable::Get();
    std::set<unsigned> ids;
    for (const app::CommandRow& row : table.Rows()) {
        // insert() reports false in `second` when the id is already in the set, which is how a
        // duplicate row is caught.
        EXPECT_TRUE(ids.insert(row.id).second) << "two rows for " << row.id;
        EXPECT_FALSE(std::string(row.prompt).empty()) << row.id;
    }
    for (int menu : {app::kMenuNoDocument, app::kMenuDocument, app::kMenuContext}) {
        // Counts the open submenus. Submenu, Command, End gives 1, 1, 0; a stray End gives -1 and
        // stops the test, and a missing End leaves the final count above 0.
        int depth = 0;
        for (const app::MenuEntry& e : CommandTable::Menu(menu)) {
            if (e.kind == app::MenuEntry::Submenu) ++depth;
            if (e.kind == app::MenuEntry::End) --depth;
            if (e.kind == app::MenuEntry::Command) {
                ASSERT_NE(table.Find(e.id), nullptr) << e.id;
            }
            ASSERT_GE(depth, 0);
        }
        EXPECT_EQ(depth, 0) << menu;
    }
    for (int bar : {app::kToolBarMain, app::kToolBarWave})
        for (unsigned id : CommandTable::ToolBar(bar))
            if (id) {
                // Entries of 0 are skipped and need no row. The lookup has to be an ASSERT because
                // the next line dereferences its result.
                ASSERT_NE(table.Find(id), nullptr);
                EXPECT_FALSE(std::string(table.Find(id)->icon).empty()) << id;
            }
    EXPECT_EQ(std::string(table.Find(32778)->prompt), "Setup material properties");
    EXPECT_EQ(std::string(table.Find(32783)->prompt), "Check the Kelvane model");
    EXPECT_EQ(std::string(table.Find(32774)->prompt), "Run the simulation");
    // Holds only while no test leaves a handler attached to an id without a row.
    EXPECT_TRUE(table.Unknown().empty());
}

TEST(CommandTable, DocumentMenuOrderAndContextMenus) {
    // Top-level menus of the document menu, in order: "..." is the eighth.
    std::vector<std::string> top;
    int depth = 0;
    for (const app::MenuEntry& e : CommandTable::Menu(app::kMenuDocument)) {
        // depth goes up for every submenu, but the text is kept only if the depth was 0 before, so
        // nested submenus are counted and not listed.
        if (e.kind == app::MenuEntry::Submenu && depth++ == 0) top.push_back(e.text);
        if (e.kind == app::MenuEntry::End) --depth;
    }
    EXPECT_EQ(top, (std::vector<std::string>{"&File", "&View", "Wav&e", "&Tools", "&Analysis",
                                             "&Window", "&Help", "..."}));
    // The context Wave menu lists VFF import right after XDR import; the
    // Geometry pop-up names Replace Voxel Value "Replace &Pixel Value".
    const auto& context = CommandTable::Menu(app::kMenuContext);
    bool vffAfterXdr = false, pixelText = false;
    // Written as i + 1 < size() so that context[i + 1] stays in range and an empty menu does not
    // wrap the unsigned size.
    for (std::size_t i = 0; i + 1 < context.size(); ++i) {
        if (context[i].id == 32785 && context[i + 1].id == 32834) vffAfterXdr = true;
        // The text may be null, so it is tested before a std::string is made from it.
        if (context[i].id == 32833 && context[i].text &&
            std::string(context[i].text) == "Replace &Pixel Value")
            pixelText = true;
    }
    EXPECT_TRUE(vffAfterXdr);
    EXPECT_TRUE(pixelText);
}

TEST(CommandTable, HandlersAreFoundByRouteAndWithoutOneACommandIsDisabled) {
    CommandTable& table = CommandTable::Get();
    const unsigned id = app::cmd::WindowCascade; // the main window attaches its handler
    CDornoDoc d;
    app::AppState state;
    struct FakeView : platform::View {
        char GetViewKind() const override { return 'm'; }
        void OnUpdate(platform::View*, char) override {}
    } view;
    // The three contexts differ in what they offer a route: document and view, document alone, or
    // neither. All carry the application state.
    CommandContext withView{&d, &view, nullptr, &state, nullptr};
    CommandContext docOnly{&d, nullptr, nullptr, &state, nullptr};
    CommandContext nothing{nullptr, nullptr, nullptr, &state, nullptr};

    EXPECT_FALSE(table.Evaluate(id, withView).enabled);
    EXPECT_FALSE(table.Execute(id, withView));

    std::vector<std::string> calls;
    // The attaching order differs from the order of precedence, so the recorded calls show that
    // the route decides and not who came first. The handlers hold a reference to `calls` and must
    // be gone before this test returns.
    table.Attach(id, Route::Application, [&](CommandContext&) { calls.push_back("app"); });
    table.Attach(id, Route::View, [&](CommandContext&) { calls.push_back("view"); });
    table.Attach(id, Route::Frame, [&](CommandContext&) { calls.push_back("frame"); });
    EXPECT_TRUE(table.Execute(id, withView)); // the view comes first
    EXPECT_TRUE(table.Execute(id, docOnly));  // no view: the frame
    // With the frame handler attached, docOnly chose it ahead of the application's, so it is
    // removed to let the application's handler be reached.
    table.Detach(id, Route::Frame);
    EXPECT_TRUE(table.Execute(id, nothing)); // then the application
    EXPECT_EQ(calls, (std::vector<std::string>{"view", "frame", "app"}));

    // A rule attached by id replaces the row's rule kind.
    table.SetRule(id, [](const CommandContext& c) { return CommandState{c.doc != nullptr, true}; });
    EXPECT_EQ(table.Evaluate(id, nothing), (CommandState{false, true}));
    // The application handler is still attached, yet a disabled command is not executed; the count
    // of 3 calls below confirms it.
    EXPECT_FALSE(table.Execute(id, nothing));
    EXPECT_EQ(calls.size(), 3u);
    table.SetRule(id, {});
    table.Detach(id, Route::View);
    table.Detach(id, Route::Application);
    // With the handlers detached the command is disabled again, as it was at the start.
    EXPECT_FALSE(table.Evaluate(id, withView).enabled);

    // A handler for an id without a row is listed as a mistake.
    table.Attach(99999, Route::Frame, [](CommandContext&) {});
    EXPECT_EQ(table.Unknown(), (std::vector<unsigned>{99999}));
    table.Detach(99999, Route::Frame);
    EXPECT_TRUE(table.Unknown().empty());
}

TEST(CommandTable, TheShellsOwnViewAndDocumentCommandsAreAttachedByTheirFiles) {
    CommandTable& table = CommandTable::Get();
    CDornoDoc d;
    Prepare(d, {});
    app::AppState state;
    struct FakeView : platform::View {
        char GetViewKind() const override { return 'm'; }
        void OnUpdate(platform::View*, char) override {}
    } view;
    CommandContext c{&d, &view, nullptr, &state, nullptr};
    // Has no value until FindRoute fills it in, so each call is asserted before route is read.
    Route route;
    for (unsigned id :
         {app::cmd::CheckModel, app::cmd::Run, app::cmd::RestartModel, app::cmd::SetDirectories}) {
        ASSERT_TRUE(table.FindRoute(id, c, route)) << id;
        EXPECT_EQ(route, Route::View);
    }
    ASSERT_TRUE(table.FindRoute(app::cmd::PcxExport, c, route));
    EXPECT_EQ(route, Route::Document);
    EXPECT_FALSE(table.Evaluate(app::cmd::PcxExport, c).enabled); // no image yet
    d.ShowObjectSlice(0, 3);
    // The route stayed the same; the slice just shown is what enables the export.
    EXPECT_TRUE(table.Evaluate(app::cmd::PcxExport, c).enabled);
    // The other layers' commands are attached to the view by their files.
    ASSERT_TRUE(table.FindRoute(32831, c, route)); // Add Block
    EXPECT_EQ(route, Route::View);
    EXPECT_TRUE(table.Evaluate(32831, c).enabled);
}
