// The view's commands through the command table: the update rules over the
// document states, the guards, and the handlers of every layer reached with
// the program's launcher (a FakeLauncher here).
#include "FakeWindowHost.h"
#include "app/CommandTable.h"
#include "app/DornoView.h"
#include "app/ModelessWindows.h"
#include "app/ZoomForm.h"
#include "dialogs/DialogLauncher.h"
#include "model/DornoDoc.h"
#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/PlotStores.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using app::CommandContext;
using app::CommandTable;
using testing_support::FakeLauncher;
using testing_support::FakeUi;

namespace {

struct CountingView : app::CDornoView {
    using app::CDornoView::CDornoView;
    // Recording comes first and the base update still runs, so a test can check both the hint and
    // the zoom the view took over.
    void OnUpdate(platform::View* sender, char hint) override {
        hints.push_back(hint);
        app::CDornoView::OnUpdate(sender, hint);
    }
    std::vector<char> hints;
};

// Stands in for the main window: popups and print requests are recorded for the tests to read, and
// no window is opened.
struct FakeHost : app::CommandHost {
    void ShowModelData(const run_dialogs::ModelDataValues&) override {}
    bool EditDirectories(app::PathForm&) override { return false; }
    // A fixed rectangle, so the place of the Geometry Setup popup can be checked against its top
    // left corner, 300, 40.
    platform::Rect WaveToolBarRect() override { return {300, 40, 520, 68}; }
    void PopupMenu(platform::View* view, int menuId, int submenu, platform::Point at) override {
        popups.push_back({view, menuId, submenu, at});
    }
    void PrintView(platform::View* view, PrintMode mode) override { prints.push_back(mode); }
    struct Popup {
        platform::View* view;
        int menuId, submenu;
        platform::Point at;
    };
    std::vector<Popup> popups;
    std::vector<PrintMode> prints;
};

// A document with a view, a host and the program's launcher set to a fake.
struct Scene {
    FakeUi ui;
    FakeLauncher launcher;
    FakeHost host;
    CDornoDoc doc;
    // Bound to doc, which therefore has to be declared before it. Members are destroyed in reverse
    // order, so the view goes first and can still unregister from a living document.
    CountingView view{doc};
    app::AppState state;

    Scene() {
        // The program's launcher is a global pointer to a member of this scene. The destructor has
        // to clear it, or it would dangle once the scene is gone.
        dialogs::SetProgramLauncher(&launcher);
        view.OnInitialUpdate();
    }
    ~Scene() { dialogs::SetProgramLauncher(nullptr); }

    // Holds pointers into this scene, so a context sees later changes to the document and state
    // but must not outlive the scene.
    CommandContext Context() { return {&doc, &view, &view.State(), &state, &host}; }
    // True means that the command reached a handler, not that it did anything: a handler whose own
    // guard refuses still gives true. Tests therefore check the effects as well.
    bool Execute(unsigned id) {
        CommandContext c = Context();
        return CommandTable::Get().Execute(id, c);
    }
    // Asks the rule alone and runs no handler.
    bool Enabled(unsigned id) { return CommandTable::Get().Evaluate(id, Context()).enabled; }
    // A saved object of 4 x 4 x 4 voxels of gray 0 with one material.
    void Ready() {
        test_models::MakeObject(doc, 4, 4, 4, 0);
        test_models::AddMaterial(doc, "Steel", 0, test_models::kSteelDensity,
                                 test_models::kSteelLambda, test_models::kSteelMu);
        // A name other than "None" marks the object as saved. Add Block, Wave Playback and Run
        // depend on it.
        doc.m_strObjectFileName = "cube.wid";
        doc.ShowObjectSlice(0, 3);
        doc.UpdateDib();
    }
};

// Inherits the scene, so tests use doc, view and launcher directly. GoogleTest builds a new
// fixture for each test, which keeps document states from leaking between them.
struct Commands : ::testing::Test, Scene {};

// The commands the main window and the application attach (their handlers
// are Qt windows).
const std::set<unsigned> kShellCommands = {57600, 57601, 57602, 57603, 57604, 57606, 57616,
                                           57665, 59392, 59393, 32843, 32851, 57648, 57650,
                                           57651, 57667, 57664, 57669, 57670, 57671};

} // namespace

TEST_F(Commands, EveryCommandOfTheMenusAndToolbarsHasAHandler) {
    // A set, because the same command may sit in a menu and on a toolbar.
    std::set<unsigned> ids;
    for (int menu : {app::kMenuDocument, app::kMenuContext})
        for (const app::MenuEntry& e : CommandTable::Menu(menu))
            if (e.kind == app::MenuEntry::Command) ids.insert(e.id);
    for (int bar : {app::kToolBarMain, app::kToolBarWave})
        for (unsigned id : CommandTable::ToolBar(bar))
            if (id) ids.insert(id);
    // Added by hand so that it is checked whether or not a menu or toolbar lists it.
    ids.insert(app::cmd::FilePrintDirect);
    const CommandContext c = Context();
    for (unsigned id : ids) {
        // These handlers are attached by the main window and the application, neither of which
        // exists here.
        if (kShellCommands.count(id)) continue;
        app::Route route;
        ASSERT_TRUE(CommandTable::Get().FindRoute(id, c, route)) << id;
        // PCX Export is the one command of this set that the document handles itself; the others
        // go to the view.
        EXPECT_EQ(route, id == app::cmd::PcxExport ? app::Route::Document : app::Route::View) << id;
    }
    // File > Run Multi Jobs without a document belongs to the application.
    const CommandContext none{nullptr, nullptr, nullptr, &state, &host};
    app::Route route;
    ASSERT_TRUE(CommandTable::Get().FindRoute(app::cmd::RunMultiJobsNoDoc, none, route));
    EXPECT_EQ(route, app::Route::Application);
}

TEST_F(Commands, RulesOverTheDocumentStates) {
    // Columns: the commands of one rule each.
    const unsigned columns[] = {
        32780, // import: Create 3D Object
        32831, // common: Add Block
        32796, // save: Save Geometry
        32832, // undo
        32811, // playback: Wave Playback
        32801, // plot: Receiver Plot
        32803, // contrast
        32844, // dump
        32815, // a display image: PCX Export
        32774, // run
        32791, // show: Show Model
        32776, // object: Slice Viewer
        32809, // always: Set Directories
    };
    struct Case {
        const char* state;
        std::function<void(Scene&)> prepare;
        const char* enabled; // one letter per column: y or n
    };
    // Each letter answers for the command at the same place in columns. In "ready" the fourth
    // letter is n because there is no undo copy, the sixth because there are no receiver curves
    // and the eighth because nothing runs whose displacements could be dumped. The states after it
    // differ from "ready" only by what their prepare step adds, so comparing two strings shows
    // what that step switches. Playback, for example, turns off import, Add Block, saving, Run and
    // Show Model but leaves Wave Playback itself on.
    const Case cases[] = {
        {"no object", [](Scene&) {}, "ynnnnnnnnnnny"},
        {"a new object never saved",
         [](Scene& t) {
             t.Ready();
             t.doc.m_strObjectFileName = "None";
         },
         "ynynnnynynyyy"},
        {"ready", [](Scene& t) { t.Ready(); }, "yyynynynyyyyy"},
        {"an undo copy",
         [](Scene& t) {
             t.Ready();
             t.doc.AllocUndo();
             t.doc.SaveUndo();
         },
         "yyyyynynyyyyy"},
        {"receiver curves",
         [](Scene& t) {
             t.Ready();
             testing_support::FillStore(t.doc.m_PlotReceiver, {{{0, 1}, {0, 1}, "a"}});
         },
         "yyynyyynyyyyy"},
        {"running, first step",
         [](Scene& t) {
             t.Ready();
             t.doc.m_bRunning = 1;
             t.state.anyDocumentRunning = true;
         },
         "ynnnnnynynyyy"},
        {"running, second step",
         [](Scene& t) {
             t.Ready();
             t.doc.m_bRunning = 1;
             // Steps count from 0, so 1 is the second step. Dump is off at step 0 and turns on
             // here.
             t.doc.m_nStep = 1;
             t.state.anyDocumentRunning = true;
         },
         "ynnnnnyyynyyy"},
        {"another document running",
         [](Scene& t) {
             t.Ready();
             t.state.anyDocumentRunning = true;
         },
         "yyynynynynyyy"},
        {"playback",
         [](Scene& t) {
             t.Ready();
             t.state.playbackActive = true;
         },
         "nnnnynynynnyy"},
    };
    for (const Case& c : cases) {
        // Its destructor clears the program's launcher, so nothing after this loop may count on
        // the fixture's own launcher being installed.
        Scene t; // a fresh document per state
        c.prepare(t);
        std::string enabled;
        for (unsigned id : columns) enabled += t.Enabled(id) ? 'y' : 'n';
        EXPECT_EQ(enabled, c.enabled) << c.state;
    }
}

TEST_F(Commands, WithoutAnObjectOnlyTheCommandsThatMakeOneAndTheAlwaysOnesAreOn) {
    std::set<unsigned> enabled;
    // Ready() is not called, so the fixture's document has no object while the rules are
    // evaluated.
    for (const app::MenuEntry& e : CommandTable::Menu(app::kMenuDocument))
        if (e.kind == app::MenuEntry::Command && !kShellCommands.count(e.id) && Enabled(e.id))
            enabled.insert(e.id);
    const std::set<unsigned> expected = {
        32830,                                    // Run Multi Jobs (its message)
        57607, 57609,                             // printing
        32780, 32802, 32785, 32786, 32834,        // Create 3D Object, Load Geometry, imports
        32809,                                    // Set Directories
        32771, 32772, 32773, 32819, 32820, 32823, // research
        32822, 32867, 32869,                      // research, simBMD, Export Object to PCX
    };
    // Comparing whole sets catches a command that is wrongly on as well as one that is wrongly
    // off.
    EXPECT_EQ(enabled, expected);
}

TEST_F(Commands, DuringARunOnlyShowModelAndShowAllAct) {
    Ready();
    // Set once before the loop, so a refused command shows itself by leaving "All" in place.
    doc.m_strDisplayKind = "All";
    doc.m_bRunning = 1;
    // The order matters. 32791 empties the kind and 32800 comes last, so its "All" must have been
    // written by the command and cannot be left over from the start.
    const struct {
        unsigned id;
        const char* kind; // after the command
    } shows[] = {{32790, "All"}, {32789, "All"}, {32799, "All"},
                 {32807, "All"}, {32791, ""},    {32800, "All"}};
    for (const auto& s : shows) {
        view.hints.clear();
        ASSERT_TRUE(Execute(s.id)) << s.id; // the show rule does not test the run
        EXPECT_EQ(doc.m_strDisplayKind, s.kind) << s.id;
        // Refused silently: nothing shown, nothing repainted.
        const bool acts = s.id == 32791 || s.id == 32800;
        // The hints separate a refusal from a command that writes the same kind again, which the
        // text alone could not do.
        EXPECT_EQ(view.hints.empty(), !acts) << s.id;
    }
    EXPECT_TRUE(ui.messages.empty());
    doc.m_bRunning = 0;
    view.hints.clear();
    // The same command was refused in the loop. Ending the run is the only change, so the run was
    // what held it back.
    ASSERT_TRUE(Execute(32789));
    EXPECT_EQ(doc.m_strDisplayKind, "BoundaryConditions");
    EXPECT_EQ(view.hints, (std::vector<char>{'a'}));
}

TEST_F(Commands, AFailingGuardDoesNothingAndSaysNothing) {
    // Rules forced on: the handlers' own guards refuse a running document.
    Ready();
    doc.m_bRunning = 1;
    // Kept for the comparison at the end, since a guard that fails late could already have changed
    // the displayed kind.
    const std::string kind = doc.m_strDisplayKind;
    for (unsigned id : {32778u, 32782u, 32798u, 32797u, 32788u, 32831u, 32780u, 32783u, 32774u}) {
        // With its normal rule a running document would switch these commands off before the
        // handler is reached. Forcing the rule on leaves the handler's own guard as the only
        // barrier.
        CommandTable::Get().SetRule(id, [](const CommandContext&) {
            return app::CommandState{true, false};
        });
        EXPECT_TRUE(Execute(id)) << id;
        // The table is shared by the whole program, so a forced rule left in place would change
        // the results of later tests.
        CommandTable::Get().SetRule(id, {});
    }
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_TRUE(view.hints.empty());
    EXPECT_EQ(doc.m_strDisplayKind, kind);
}

TEST_F(Commands, TheModelDialogsShowTheirKindAndOpenThroughTheLauncher) {
    Ready();
    const struct {
        unsigned id;
        int dialog;
        const char* kind;
        // The help topic is 0x10000 plus the command id, as MFC numbers command help: 65536 +
        // 32778 = 98314 for the first row.
        unsigned help;
    } dialogs[] = {
        {32778, 131, "MaterialProperties", 0x10000 + 32778},
        {32782, 136, "BoundaryConditions", 0x10000 + 32782},
        {32788, 140, "", 0x10000 + 32788},
    };
    for (const auto& d : dialogs) {
        launcher.opened.clear();
        view.hints.clear();
        // Cleared for each row, because the last command sets no kind and would otherwise show the
        // one left by the row before.
        doc.m_strDisplayKind.clear();
        // Help, then Cancel.
        launcher.scripts.push_back({{{}, dialogs::ButtonHelp}, {{}, dialogs::ButtonCancel}});
        ASSERT_TRUE(Execute(d.id)) << d.id;
        // One opening for two scripted steps: Help keeps the dialog open and Cancel ends it.
        ASSERT_EQ(launcher.opened.size(), 1u) << d.id;
        EXPECT_EQ(launcher.opened[0].dialogId, d.dialog) << d.id;
        EXPECT_EQ(doc.m_strDisplayKind, d.kind) << d.id;
        // A command without a display kind has nothing new to show, so it sends no hint. The test
        // looks at the first character of kind, which is zero for an empty text.
        EXPECT_EQ(view.hints.size(), *d.kind ? 1u : 0u) << d.id;
        ASSERT_FALSE(ui.helpTopics.empty());
        EXPECT_EQ(ui.helpTopics.back(), d.help) << d.id;
    }
    // The lists are made on first use.
    EXPECT_TRUE(doc.m_BoundaryConditions.IsAllocated());
}

TEST_F(Commands, GeometryAnalysisAndViewerCommandsReachTheirHandlers) {
    Ready();
    // Add Block of gray 7 and 0.2 mm around the origin: the object changes
    // and the slice is shown again.
    launcher.Answer({{1004, "0.2"}, {1005, "0.2"}, {1006, "0.2"}, {1013, "7"}});
    ASSERT_TRUE(Execute(32831));
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].dialogId, 167);
    EXPECT_EQ(view.hints, (std::vector<char>{'a'}));
    // Voxel 0,0,0 had gray 0 from Ready(), so 7 can only come from the block. The same voxel must
    // be 0 again after the undo.
    EXPECT_EQ(doc.m_pObject[0][0][0], 7);
    // Undo is on now and restores the object.
    ASSERT_TRUE(Enabled(32832));
    ASSERT_TRUE(Execute(32832));
    EXPECT_EQ(doc.m_pObject[0][0][0], 0);
    // Test B without an object says so; the hidden menu's commands work
    // without one.
    CDornoDoc empty;
    app::CDornoView emptyView(empty);
    // A context of its own points the command at the empty document, while the application state
    // and host stay those of the fixture.
    CommandContext c{&empty, &emptyView, &emptyView.State(), &state, &host};
    ASSERT_TRUE(CommandTable::Get().Execute(32772, c));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "There is no 3D object.");
    // The Slice Viewer opens on the document.
    testing_support::FakeWindowHost window;
    // The form belongs to the program and outlives this test. It gets a local window as host
    // before the command opens it, and has to be closed and given a null host before that window
    // goes out of scope.
    app::SliceViewerForm& slice = app::ProgramWindows().SliceViewer();
    slice.SetHost(&window);
    ASSERT_TRUE(Execute(32776));
    EXPECT_TRUE(slice.IsOpen());
    EXPECT_EQ(slice.Document(), &doc);
    slice.OnClose();
    slice.SetHost(nullptr);
    // Receiver Plot opens its options on the curves.
    testing_support::FillStore(doc.m_PlotReceiver, {{{0, 1}, {0, 1}, "a"}});
    // Drops the record of the Add Block dialog, so the last entry below comes from the plot
    // command.
    launcher.opened.clear();
    ASSERT_TRUE(Execute(32801));
    ASSERT_FALSE(launcher.opened.empty());
    EXPECT_EQ(launcher.opened.back().dialogId, 146);
}

TEST_F(Commands, ZoomCustomZoomsEveryViewOfTheDocument) {
    Ready();
    CountingView second(doc);
    second.OnInitialUpdate();
    // 0 and 1001 are refused; the dialog stays open and then is cancelled.
    launcher.scripts.push_back({{{{app::ZoomForm::kZoomPercent, "0"}}},
                                {{{app::ZoomForm::kZoomPercent, "1001"}}},
                                {{}, dialogs::ButtonCancel}});
    // The script tries the values just outside both ends of the range 1 to 1000, then cancels.
    ASSERT_TRUE(Execute(app::cmd::ZoomCustom));
    // Still a single opening, so a refused value keeps the same dialog up instead of starting a
    // new one.
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].title, "Zoom Dialog");
    // The field is in percent while the document stores a factor: 1.0 is shown as 100, and 250 is
    // stored as 2.5.
    EXPECT_EQ(launcher.opened[0].shown[app::ZoomForm::kZoomPercent], "100");
    ASSERT_EQ(launcher.refusals.size(), 2u);
    EXPECT_EQ(launcher.refusals[0].message, "Please enter an integer between 1 and 1000.");
    // Neither refused value nor the cancel may reach the document.
    EXPECT_EQ(doc.m_fZoom, 1.0f);
    launcher.Answer({{app::ZoomForm::kZoomPercent, "250"}});
    ASSERT_TRUE(Execute(app::cmd::ZoomCustom));
    EXPECT_FLOAT_EQ(doc.m_fZoom, 2.5f);
    EXPECT_FLOAT_EQ(view.State().zoom, 2.5f);
    // The second view was never passed to the command. It gets the zoom through the document's
    // update of its views.
    EXPECT_FLOAT_EQ(second.State().zoom, 2.5f);
    // Width is 150 + 4 * 2.5 + 5 = 165 and height 25 + 10 + 5 = 40.
    EXPECT_EQ(second.GetTotalSize(), (platform::Size{165, 40})); // 4 voxels x 2.5 + origin + 5
}

TEST_F(Commands, ContrastEnhanceTogglesItsCheckMarkWithoutARedraw) {
    Ready();
    // Set explicitly, so the direction of each toggle is known whatever the document starts with.
    doc.m_bContrastEnhance = 0;
    // The first flag of CommandState is enabled, the second is the check mark; only the second may
    // change with the toggle.
    EXPECT_EQ(CommandTable::Get().Evaluate(32803, Context()), (app::CommandState{true, false}));
    ASSERT_TRUE(Execute(32803));
    EXPECT_EQ(doc.m_bContrastEnhance, 1);
    EXPECT_EQ(CommandTable::Get().Evaluate(32803, Context()), (app::CommandState{true, true}));
    ASSERT_TRUE(Execute(32803));
    EXPECT_EQ(doc.m_bContrastEnhance, 0);
    // Covers both toggles, as the hints are not cleared in between.
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(Commands, DumpDisplacementsAsksTwiceThenForTheFile) {
    Ready();
    doc.m_bRunning = 1;
    // The dump rule wants a running document past step 0, and the number also has to appear in the
    // question.
    doc.m_nStep = 12;
    // A setting of the class, not of one document, which is why it is emptied again at the end of
    // the test.
    CDornoDoc::SetDumpFrameDir("/dumps");
    struct Case {
        const char* what;
        std::vector<int> answers;
        const char* chosen; // nullptr: no chooser
        const char* file;
        int binary;
    };
    // The answer about the format is stored before the file chooser opens. That is why the
    // cancelled chooser still ends with binary 1 but no file, while a first "no" leaves the marker
    // -1 untouched.
    const Case cases[] = {
        {"no", {platform::AnswerNo}, nullptr, "", -1},
        {"text", {platform::AnswerYes, platform::AnswerNo}, "/dumps/a.frm", "/dumps/a.frm", 0},
        {"binary", {platform::AnswerYes, platform::AnswerYes}, "/dumps/b.frm", "/dumps/b.frm", 1},
        {"chooser cancelled", {platform::AnswerYes, platform::AnswerYes}, "", "", 1},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.fileRequests.clear();
        // Holds exactly as many answers as questions are expected; the message count below
        // confirms that no other was asked.
        ui.answers.assign(c.answers.begin(), c.answers.end());
        // An empty name plays a cancelled chooser, whereas a null pointer says that no chooser may
        // open at all.
        if (c.chosen) ui.chosenFiles.push_back(c.chosen);
        doc.m_strDumpFile.clear();
        doc.m_bDumpBinary = -1;
        ASSERT_TRUE(Execute(32844)) << c.what;
        ASSERT_EQ(ui.messages.size(), c.answers.size()) << c.what;
        EXPECT_EQ(ui.messages[0].text, "Save displacements of step 12 to a file, continue?");
        EXPECT_EQ(ui.messages[0].type, platform::MsgYesNo | platform::MsgIconQuestion);
        if (c.answers.size() > 1) {
            EXPECT_EQ(ui.messages[1].text,
                      "Save displacements in binary format?\n\nPress F1 for more information.");
            // Same numbering as the other help topics: 0x10000 plus the command id.
            EXPECT_EQ(ui.messages[1].helpId, 0x10000u + 32844);
        }
        EXPECT_EQ(doc.m_bDumpBinary, c.binary) << c.what;
        EXPECT_EQ(doc.m_strDumpFile, c.file) << c.what;
        ASSERT_EQ(ui.fileRequests.size(), c.chosen ? 1u : 0u) << c.what;
        if (c.chosen) {
            const platform::FileDialogRequest& r = ui.fileRequests[0];
            EXPECT_TRUE(r.save && r.overwritePrompt);
            EXPECT_EQ(r.defaultExt, "frm");
            EXPECT_EQ(r.filter, "Disp. Files (*.frm)|*.frm|All Files (*.*)|*.*||");
            EXPECT_EQ(r.initialFolder, "/dumps");
        }
    }
    CDornoDoc::SetDumpFrameDir("");
}

TEST_F(Commands, GeometrySetupPrintingAndMultiJobsWithADocument) {
    Ready();
    ASSERT_TRUE(Execute(app::cmd::GeometrySetup));
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(host.popups[0].view, &view);
    EXPECT_EQ(host.popups[0].menuId, app::kMenuContext);
    EXPECT_EQ(host.popups[0].submenu, 2);
    // The top left corner of the rectangle that the fake host reports for the wave toolbar.
    EXPECT_EQ(host.popups[0].at, (platform::Point{300, 40}));
    doc.m_bRunning = 1;
    ASSERT_TRUE(Execute(app::cmd::GeometrySetup));
    // Still the popup from before: the command ran, but its handler refused while the document was
    // running.
    EXPECT_EQ(host.popups.size(), 1u);
    doc.m_bRunning = 0;

    for (unsigned id : {app::cmd::FilePrint, app::cmd::FilePrintDirect, app::cmd::FilePrintPreview})
        ASSERT_TRUE(Execute(id));
    using Mode = app::CommandHost::PrintMode;
    // Checks the order too, so each of the three commands is tied to its own mode.
    EXPECT_EQ(host.prints, (std::vector<Mode>{Mode::Dialog, Mode::Direct, Mode::Preview}));

    ASSERT_TRUE(Execute(app::cmd::RunMultiJobs));
    // The earlier commands in this test, the refused popup included, have left no message, so this
    // one comes from the multi-job command.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "To run multi jobs, please close all opened documents then try again.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
}

TEST_F(Commands, DuringTheRunsPreparationEditingDumpAndASecondRunAreOff) {
    // The preparation pumps messages: the rules are evaluated from inside
    // the pump, as the menus would be.
    struct PumpUi : FakeUi {
        std::function<void()> onPump;
        // Lets the base pump do its part first, then runs the hook. The hook is empty until the
        // test sets it, so earlier pumps pass through.
        void PumpMessages() override {
            FakeUi::PumpMessages();
            if (onPump) onPump();
        }
    } pumpUi;
    testing_support::TempDir dir;
    test_models::MakeTinyRun(doc, dir.File("tiny.kvl"), dir.File("tiny.txt"));
    // A leftover step above 0 would satisfy the dump rule if the step alone decided, so the first
    // pump shows whether preparation is told apart from stepping.
    doc.m_nStep = 7; // the last run's
    // An idle document with a run of its own prepared, so that Run being off there can be put down
    // to the other document's run.
    CDornoDoc other;
    test_models::MakeTinyRun(other, dir.File("other.kvl"), dir.File("other.txt"));
    app::CDornoView otherView(other);
    int checked = 0;
    pumpUi.onPump = [&] {
        // Pumps outside the run are not counted, which keeps checked a count of evaluations made
        // while the document was running.
        if (!doc.m_bRunning) return;
        // The first pump comes from the preparation, where the step is not
        // yet this run's.
        if (checked == 0) {
            // Asked at the first pump alone, because dumping may rightly turn on once the run has
            // passed its first step.
            EXPECT_FALSE(Enabled(32844));
        }
        // A separate state that reports a run, shared by both contexts. They then differ only in
        // the document and view they name.
        app::AppState running;
        running.anyDocumentRunning = true;
        const CommandContext here{&doc, &view, &view.State(), &running, &host};
        const CommandContext there{&other, &otherView, &otherView.State(), &running, &host};
        for (unsigned id : {32778u, 32782u, 32831u, 32796u, 32774u, 32813u})
            EXPECT_FALSE(CommandTable::Get().Evaluate(id, here).enabled) << id;
        EXPECT_FALSE(CommandTable::Get().Evaluate(32774, there).enabled);
        // Show Model stays on, as its rule does not look at the run.
        EXPECT_TRUE(CommandTable::Get().Evaluate(32791, here).enabled);
        ++checked;
    };
    // Returns after the run has ended, so the hook has done its checks from inside this call.
    ASSERT_TRUE(Execute(app::cmd::Run));
    // Without this the test would pass even if the hook had never run during the preparation.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(doc.m_bRunning, 0);
}
