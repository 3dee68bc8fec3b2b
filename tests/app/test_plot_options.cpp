/*
 * Drives the plot options form and the commands that open it, without a real dialog. Some tests
 * call the form's handlers directly, after Type has put text into its fields; others let a
 * FakeLauncher play scripted button presses. Values travel from the CPlotData store into the form
 * with OnInit or Load and back with Store, which refuses the whole input if one control is wrong.
 * Messages and file requests end up in the ViewingUi, and the letters in view.hints record which
 * updates the document's view received.
 */
#include "app/PlotOptionsForm.h"
#include "app/ReceiverPlot.h"

#include "model/DornoDoc.h"
#include "support/FakeLauncher.h"
#include "support/PlotStores.h"
#include "support/TempDir.h"
#include "support/ViewingUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace app;
using dialogs::ButtonCancel;
using dialogs::ButtonOk;
using testing_support::FakeLauncher;
using testing_support::FillStore;
using testing_support::SampledCurve;
using testing_support::Step;
using testing_support::TempDir;
using testing_support::ViewingUi;

namespace {

// Three receiver curves and a view of each kind that the form updates.
struct Fixture {
    // Declared first, so it is built before the document and destroyed after it. The form is never
    // handed this object, yet its messages arrive here.
    ViewingUi ui;
    CDornoDoc doc;
    testing_support::RecordingView view{'r'};

    // Legends carry a four-character prefix before the receiver name. Probe has an L and a T curve
    // while Far has just an L curve, which lets the delete test tell removing a receiver from
    // removing a single curve.
    Fixture() {
        auto curve = [](const char* legend) {
            return SampledCurve(
                4, 0.0f, 1e-6f, [](int j) { return j; }, legend);
        };
        FillStore(doc.m_PlotReceiver, {curve("L - Probe"), curve("T - Probe"), curve("L - Far")});
        doc.AddView(&view);
    }
    CPlotData& store() { return doc.m_PlotReceiver; }
};

// Sets what a control shows through the form's own bindings.
void Type(PlotOptionsForm& form, int control, const std::string& text) {
    dialogs::FieldTable t;
    form.BindFields(t);
    const dialogs::FieldBinding* b = t.Find(control);
    ASSERT_NE(b, nullptr) << control;
    // A binding points either to a text or to an integer. Check boxes such as the grids take the
    // integer, so their text must be a number or stoi throws. The tick counts are bound as text,
    // or "5.5" would arrive as 5 and could not be refused.
    if (b->text)
        *b->text = text;
    else
        *b->value = std::stoi(text);
}

// Writes four columns: an index, a time and two values of opposite sign. Loading one such file
// adds two curves, an L and a T one.
void WriteReceiverFile(const std::string& path, int lines) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    for (int k = 0; k < lines; ++k)
        std::fprintf(f, "%d %8.5f %g %g\n", k, k * 0.02, 0.1 * k, -0.1 * k);
    std::fclose(f);
}

} // namespace

// Store has to check the input before it writes any of it. The refused cases therefore mostly pair
// the wrong value with a valid title or legend, which must not reach the store either.
TEST(PlotOptions, StoreTakesTheControlsOrRefusesThemAll) {
    struct Case {
        std::string what;
        std::vector<std::pair<int, std::string>> typed;
        // Also the control that the result must name, so that the dialog can point at the wrong
        // field.
        int refusedControl; // 0: accepted
        std::string message;
        // Called for accepted cases; the refused ones pass nullptr.
        std::function<void(const CPlotData&)> check;
    };
    const std::vector<Case> cases = {
        {"the exact keyword sets the Auto flag",
         {{kPlotXMin, "Auto"}, {kPlotYMax, "Auto"}},
         0,
         "",
         [](const CPlotData& p) {
             EXPECT_EQ(p.m_bXMinAuto, 1);
             EXPECT_EQ(p.m_bYMaxAuto, 1);
             EXPECT_EQ(p.m_fXMin, -2.0f); // the value stays as it was
         }},
        {"another case is a number, and not a number is 0",
         {{kPlotXMin, "auto"}, {kPlotYMax, "7.5"}, {kPlotYMin, "1e39"}},
         0,
         "",
         [](const CPlotData& p) {
             // Just the exact spelling "Auto" is a keyword. "auto" is read as a number and gives
             // 0, and 1e39, too large for a float, gives 0 as well. Both still clear the flag.
             EXPECT_EQ(p.m_bXMinAuto, 0);
             EXPECT_EQ(p.m_fXMin, 0.0f);
             EXPECT_EQ(p.m_bYMaxAuto, 0);
             EXPECT_EQ(p.m_fYMax, 7.5f);
             EXPECT_EQ(p.m_fYMin, 0.0f);
         }},
        {"titles, grids, ticks, scales and the current curve",
         {{kPlotMainTitle, "Main"},
          {kPlotXTitle, "t"},
          {kPlotYTitle, "u"},
          {kPlotXGrid, "1"},
          {kPlotXTicks, "2"},
          {kPlotYTicks, "100"},
          {kPlotXScale, "1e-9"},
          {kPlotYScale, "1e20"},
          {kPlotLegend, "L - Near"},
          {kPlotDisable, "1"}},
         0,
         "",
         [](const CPlotData& p) {
             EXPECT_EQ(p.m_strMainTitle, "Main");
             EXPECT_EQ(p.m_strXTitle, "t");
             EXPECT_EQ(p.m_strYTitle, "u");
             EXPECT_EQ(p.m_bXGrid, 1);
             EXPECT_EQ(p.m_bYGrid, 0);
             // The tick counts 2 and 100 and the scale 1e20 are the limits themselves, so this
             // case shows that the limits are accepted.
             EXPECT_EQ(p.m_nXTicks, 2);
             EXPECT_EQ(p.m_nYTicks, 100);
             EXPECT_EQ(p.m_fXScale, 1e-9f);
             EXPECT_EQ(p.m_fYScale, 1e20f);
             EXPECT_EQ(*p.m_pLegend[0], "L - Near");
             // The check box concerns the current curve, which is curve 0 after OnInit. Its
             // neighbour must stay visible.
             EXPECT_EQ(p.m_pHidden[0], 1);
             EXPECT_EQ(p.m_pHidden[1], 0);
         }},
        {"one tick is refused",
         {{kPlotMainTitle, "Main"}, {kPlotXTicks, "1"}},
         kPlotXTicks,
         "Please enter an integer between 2 and 100.",
         nullptr},
        {"a scale of 0 is refused",
         {{kPlotMainTitle, "Main"}, {kPlotXScale, "0"}},
         kPlotXScale,
         "Please enter a number greater than 0 and at most 1e+20.",
         nullptr},
        {"a y scale beyond 1e20 is refused",
         {{kPlotLegend, "x"}, {kPlotYScale, "2e20"}},
         kPlotYScale,
         "Please enter a number greater than 0 and at most 1e+20.",
         nullptr},
        {"a tick count that is not an integer is refused",
         {{kPlotYTicks, "5.5"}},
         kPlotYTicks,
         "Please enter an integer between 2 and 100.",
         nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.store().m_bXMinAuto = 0;
        // Differs from 0, which is what unreadable text gives. A bound that was left alone can
        // then be told from one that was overwritten. It is set before OnInit so that the form
        // loads it.
        f.store().m_fXMin = -2.0f;
        PlotOptionsForm form(f.store(), f.doc, 'r', 32801);
        form.OnInit();
        for (const auto& [control, text] : c.typed) Type(form, control, text);
        // The form has its values and the store still its old ones; this call is the single step
        // that may change the store.
        const dialogs::FormResult result = form.Store();
        if (c.refusedControl) {
            EXPECT_TRUE(result.refused) << c.what;
            EXPECT_EQ(result.control, c.refusedControl) << c.what;
            EXPECT_EQ(result.message, c.message) << c.what;
            // Nothing was stored.
            EXPECT_EQ(f.store().m_strMainTitle, "Main Title") << c.what;
            EXPECT_EQ(*f.store().m_pLegend[0], "L - Probe") << c.what;
        } else {
            EXPECT_FALSE(result.refused) << c.what << ": " << result.message;
            c.check(f.store());
        }
    }
}

// Text shown by the form must read back as the same float, or pressing OK without an edit would
// change the plot. With a fixed number of decimals a bound of 2.5e-7 would be shown as zero.
TEST(PlotOptions, BoundsSurviveBeingShownAndStoredAgain) {
    Fixture f;
    PlotOptionsForm form(f.store(), f.doc, 'r', 32801);
    form.OnInit();
    EXPECT_EQ(form.m_strXMin, "Auto");
    EXPECT_EQ(form.m_strXScale, "1e-06");
    Type(form, kPlotXMax, "2.5e-7");
    ASSERT_FALSE(form.Store().refused);
    // Fills the fields from the store again, so the second Store works on the text the form itself
    // wrote and not on what was typed.
    form.Load();
    EXPECT_EQ(form.m_strXMax, "2.5e-07");
    ASSERT_FALSE(form.Store().refused);
    EXPECT_EQ(f.store().m_fXMax, 2.5e-7f);
    // Typing a number over "Auto" turns the automatic bound off.
    EXPECT_EQ(f.store().m_bXMaxAuto, 0);
}

// Moving between curves stores the fields first, so an edited legend is kept. At either end the
// form stays where it is and shows a message.
TEST(PlotOptions, PreviousAndNextStoreAndStopAtTheEnds) {
    Fixture f;
    PlotOptionsForm form(f.store(), f.doc, 'r', 32801);
    form.OnInit();
    EXPECT_EQ(form.m_strLegend, "L - Probe");
    form.OnPrevious();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "This is the first curve");
    EXPECT_EQ(f.ui.messages[0].type, unsigned(platform::MsgOk | platform::MsgIconInformation));
    EXPECT_EQ(f.ui.messages[0].title, "Information");

    Type(form, kPlotLegend, "L - Edited");
    form.OnNext();
    EXPECT_EQ(*f.store().m_pLegend[0], "L - Edited");
    EXPECT_EQ(form.Current(), 1);
    EXPECT_EQ(form.m_strLegend, "T - Probe");
    // The first of these calls goes from curve 1 to curve 2, the last one. The second has nowhere
    // to go and adds the message.
    form.OnNext();
    form.OnNext();
    EXPECT_EQ(form.Current(), 2);
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_EQ(f.ui.messages[1].text, "This is the last curve");

    // A refused store does not move.
    Type(form, kPlotYTicks, "0");
    EXPECT_TRUE(form.OnPrevious().refused);
    EXPECT_EQ(form.Current(), 2);

    // Sets the flags of all three curves, and the check box follows for the current one. Without
    // that, the next Store would write the old state of the box back.
    form.OnDisableAll();
    EXPECT_EQ(form.m_bDisable, 1);
    EXPECT_EQ(
        (std::vector<int>{f.store().m_pHidden[0], f.store().m_pHidden[1], f.store().m_pHidden[2]}),
        (std::vector<int>{1, 1, 1}));
    form.OnEnableAll();
    EXPECT_EQ(form.m_bDisable, 0);
    EXPECT_EQ(f.store().m_pHidden[1], 0);
}

// Deleting acts on a receiver and not on a curve: the name behind the prefix is taken, and the L
// and T curves with that name go together. The view is notified after a deletion that took place,
// not after a refused or failed one.
TEST(PlotOptions, DeleteAsksForTheReceiverName) {
    Fixture f;
    PlotOptionsForm form(f.store(), f.doc, 'r', 32801);
    form.OnInit();

    // Answers one question; the next question finds no prepared answer and counts as Yes.
    f.ui.answers = {platform::AnswerNo};
    form.OnDelete();
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Curve \"Probe\" will be deleted, continue?");
    EXPECT_EQ(f.ui.messages[0].type, unsigned(platform::MsgYesNo | platform::MsgIconQuestion));
    EXPECT_EQ(f.store().m_nCount, 3);

    form.OnDelete(); // Yes
    // Three curves minus the two of Probe. L - Far moves from index 2 to index 0 and becomes the
    // current curve.
    ASSERT_EQ(f.store().m_nCount, 1);
    EXPECT_EQ(*f.store().m_pLegend[0], "L - Far");
    EXPECT_EQ(form.m_strLegend, "L - Far");
    EXPECT_EQ(f.view.hints, "r");

    // A legend shorter than the prefix names no receiver.
    f.store().SetLegend(0, "ab");
    form.OnDelete();
    EXPECT_EQ(f.ui.messages[2].text, "Curve \"\" will be deleted, continue?");
    EXPECT_EQ(f.ui.messages[3].text, "Unable to delete the curves");
    EXPECT_EQ(f.ui.messages[3].title, "Information");
    // No receiver matched, so the remaining curve is still there even though the question was
    // answered with Yes.
    EXPECT_EQ(f.store().m_nCount, 1);

    form.OnDeleteAll();
    EXPECT_EQ(f.ui.messages[4].text, "All plot data will be deleted, continue?");
    EXPECT_EQ(f.store().m_nCount, 0);
    EXPECT_EQ(form.m_strLegend, "");
    // One letter for the deleted receiver and one for the deletion of everything. The failed
    // attempt in between added none.
    EXPECT_EQ(f.view.hints, "rr");
    // With no curves the curve controls are greyed.
    for (int control : {kPlotLegend, kPlotDisable, kPlotPrevious, kPlotNext, kPlotDisableAll,
                        kPlotEnableAll, kPlotDelete, kPlotDeleteAll, kPlotExport})
        EXPECT_FALSE(form.IsEnabled(control)) << control;
    EXPECT_TRUE(form.IsEnabled(kPlotInsert));
    EXPECT_TRUE(form.IsEnabled(kPlotMainTitle));
    // Store must skip the legend and the disable flag when there is no current curve, yet still
    // take the titles and ranges.
    EXPECT_FALSE(form.Store().refused);
}

// While a run is going on, the set of curves must not change, but a legend may still be edited.
TEST(PlotOptions, CurvesStayWhileARunWritesThem) {
    Fixture f;
    f.doc.m_bRunning = 1;
    PlotOptionsForm form(f.store(), f.doc, 'r', 32801);
    form.OnInit();
    for (int control : {kPlotDelete, kPlotDeleteAll, kPlotInsert})
        EXPECT_FALSE(form.IsEnabled(control)) << control;
    EXPECT_TRUE(form.IsEnabled(kPlotLegend));
    // The handlers are called past the greyed buttons and must refuse by themselves: no question,
    // no file dialog and no change of the store.
    form.OnDelete();
    form.OnDeleteAll();
    form.OnInsert();
    EXPECT_TRUE(f.ui.messages.empty());
    EXPECT_TRUE(f.ui.fileRequests.empty());
    EXPECT_EQ(f.store().m_nCount, 3);
}

TEST(PlotOptions, InsertAndExport) {
    TempDir dir;
    Fixture f;
    PlotOptionsForm spectrum(f.doc.m_PlotSpectrum, f.doc, 'f', 32805);
    // The spectrum form hides the button for inserting files, which the receiver form offers.
    EXPECT_FALSE(spectrum.IsShown(kPlotInsert));
    EXPECT_EQ(spectrum.HelpId(), 0x10000u + 32805);

    PlotOptionsForm form(f.store(), f.doc, 'r', 32801);
    EXPECT_TRUE(form.IsShown(kPlotInsert));
    form.OnInit();
    WriteReceiverFile(dir.File("Deep.txt"), 5);
    // The files are handed out one for each dialog: the first insertion gets the readable file,
    // the second one a file that does not exist.
    f.ui.chosenFiles = {dir.File("Deep.txt"), dir.File("none.txt")};
    form.OnInsert();
    ASSERT_EQ(f.ui.fileRequests.size(), 1u);
    const platform::FileDialogRequest& open = f.ui.fileRequests[0];
    EXPECT_FALSE(open.save);
    EXPECT_TRUE(open.mustExist);
    EXPECT_EQ(open.defaultExt, "txt");
    EXPECT_EQ(open.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    // The three curves of the fixture plus two from the one file. Their legends use the file name
    // without its extension.
    ASSERT_EQ(f.store().m_nCount, 5);
    EXPECT_EQ(*f.store().m_pLegend[3], "L - Deep");
    EXPECT_EQ(*f.store().m_pLegend[4], "T - Deep");
    EXPECT_EQ(f.view.hints, "r");
    form.OnInsert();
    // The successful insertion was silent, so the failed one brings the first message.
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Unable to load the curves");

    f.ui.chosenFiles = {dir.File("curves.txt")};
    form.OnExport();
    const platform::FileDialogRequest& save = f.ui.fileRequests.back();
    EXPECT_TRUE(save.save);
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(save.defaultExt, "txt");
    EXPECT_NE(testing_support::ReadFileBytes(dir.File("curves.txt")).find("Legend = T - Deep"),
              std::string::npos);
    // Hidden curves are not exported. With all of them hidden nothing is left to write, and the
    // user is told so.
    form.OnDisableAll();
    f.ui.chosenFiles = {dir.File("empty.txt")};
    form.OnExport();
    EXPECT_EQ(f.ui.messages.back().text, "No curve for export.");
    EXPECT_EQ(f.ui.messages.back().type & platform::MsgIconMask,
              unsigned(platform::MsgIconExclamation));
}

// Apply stores the fields and updates the view at once. A later Cancel drops what was typed since
// then but does not take back what was applied.
TEST(PlotOptions, ApplyThenCancelKeepsWhatWasApplied) {
    Fixture f;
    PlotOptionsForm form(f.store(), f.doc, 'r', 32801);
    FakeLauncher launcher;
    // Both steps belong to one opening of the dialog: Apply leaves it open, and Cancel closes it.
    launcher.scripts.push_back({Step{{{kPlotMainTitle, "Applied"}}, kPlotApply},
                                Step{{{kPlotMainTitle, "Not applied"}}, ButtonCancel}});
    EXPECT_EQ(launcher.Run(form), ButtonCancel);
    EXPECT_EQ(f.store().m_strMainTitle, "Applied");
    // One letter, from Apply. Cancel causes no further update.
    EXPECT_EQ(f.view.hints, "r");
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].dialogId, 146);
    EXPECT_EQ(launcher.opened[0].title, "Plot Options");
    EXPECT_EQ(launcher.opened[0].shown[kPlotLegend], "L - Probe");
    EXPECT_EQ(launcher.opened[0].shown[kPlotYMax], "Auto");
}

// A receiver whose file is missing or has no name is passed over without a message, as long as
// another one can be read. Here a.txt gives two curves and the other two receivers none.
TEST(ReceiverPlot, LoadsTheOutputFilesThatCanBeRead) {
    TempDir dir;
    WriteReceiverFile(dir.File("a.txt"), 6);
    struct Case {
        std::string what;
        std::vector<std::string> files; // per receiver
        int curves;
    } cases[] = {
        {"one file missing", {dir.File("a.txt"), dir.File("missing.txt"), ""}, 2},
        {"no file", {dir.File("missing.txt"), ""}, 0},
    };
    for (const Case& c : cases) {
        ViewingUi ui;
        CDornoDoc doc;
        doc.SetTitle("probe");
        doc.AllocReceiverList();
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            CReceiver r;
            r.m_strName = "R" + std::to_string(i);
            r.m_strOutputFile = c.files[i];
            ASSERT_EQ(doc.AddReceiver(r), 1);
        }
        FakeLauncher launcher;
        // Prepared for both cases, but used just when there are curves; without any, the form is
        // not opened at all.
        launcher.Answer({{kPlotYTitle, "Disp."}});
        OnReceiverPlot(doc, launcher);
        EXPECT_EQ(doc.m_PlotReceiver.m_nCount, c.curves) << c.what;
        if (c.curves) {
            EXPECT_EQ(ui.opened, "r") << c.what;
            EXPECT_EQ(doc.m_PlotReceiver.m_strMainTitle, "probe");
            EXPECT_EQ(doc.m_PlotReceiver.m_strYTitle, "Disp.");
            EXPECT_EQ(ui.ViewOf('r')->hints, "a");
            // The legend uses the receiver's name, R0, and not the name of its file.
            EXPECT_EQ(*doc.m_PlotReceiver.m_pLegend[0], "L - R0");
            EXPECT_TRUE(ui.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(ui.messages.size(), 1u) << c.what;
            EXPECT_EQ(ui.messages[0].text, "No Receiver Data Available.");
            EXPECT_EQ(ui.opened, "") << c.what;
            EXPECT_TRUE(launcher.opened.empty()) << c.what;
        }
    }
}

// The kind of the view selects the store, the help topic and the letter sent to the views. For the
// receiver plot that letter is 'a', for the others it is the kind itself.
TEST(PlotOptions, DoubleClickOnAPlotView) {
    const struct {
        char kind;
        unsigned help;
        char hint;
    } cases[] = {{'r', 32801, 'a'}, {'f', 32805, 'f'}, {'t', 32806, 't'}, {'p', 32805, 'p'}};
    for (const auto& c : cases) {
        Fixture f;
        FakeLauncher launcher;
        // Help shows its topic and leaves the dialog open, so the second step still takes place in
        // the same opening.
        launcher.scripts.push_back(
            {Step{{}, dialogs::ButtonHelp}, Step{{{kPlotMainTitle, "Clicked"}}, ButtonOk}});
        launcher.scripts.push_back({}); // the second opening is cancelled
        ASSERT_EQ(OpenPlotOptions(f.doc, c.kind, launcher), ButtonOk);
        EXPECT_EQ(f.ui.helpTopics, std::vector<unsigned>{0x10000 + c.help}) << c.kind;
        EXPECT_EQ(PlotStoreOfKind(f.doc, c.kind)->m_strMainTitle, "Clicked") << c.kind;
        EXPECT_EQ(f.view.hints, std::string(1, c.hint)) << c.kind;
        ASSERT_EQ(OpenPlotOptions(f.doc, c.kind, launcher), ButtonCancel);
        // Unchanged from before: a cancelled opening sends no update.
        EXPECT_EQ(f.view.hints, std::string(1, c.hint)) << c.kind;
    }
    Fixture f;
    FakeLauncher launcher;
    // A model view has no plot store, so nothing is opened and the result is 0.
    EXPECT_EQ(OpenPlotOptions(f.doc, 'm', launcher), 0);
    EXPECT_TRUE(launcher.opened.empty());
}
