/*
 * Runs the geometry command handlers against a document with scripted dialogs and recorded
 * messages, checking when they may act, what their dialogs accept and what they remember. The
 * guard test crosses a table of handlers with document states. Most other tests queue typed values
 * in the launcher, call a handler, then read the document, the forms and the launcher's records. A
 * script must be queued before its handler runs, and a dialog without one counts as cancelled. The
 * launcher's opened list grows from call to call, so an index such as opened[5] depends on the
 * order of the calls before it.
 */
#include "GeometryFixture.h"

#include "model/BusyScope.h"

using geometry_tests::GeometryTest;
using geometry_tests::Painted;
using geometry_tests::PaintedWith;
using geometry_tests::Voxels;
using testing_support::Step;
using testing_support::Typed;
using tools::GeometryCommand;

namespace {

using Handler = void (*)(const GeometryCommand&);

class GeometryCommands : public GeometryTest {};

// Groups commands by the states in which they may still act. Replace needs no present object, Save
// works on one that has no file name yet, and Common and Undo are refused in each state of the
// guard test.
enum class Rule { Common, Undo, Save, Replace };

struct Entry {
    const char* name;
    Handler handler;
    Rule rule;
};

// The table is built on the first call and shared afterwards. A handler gets the guard checks only
// if it is listed here, so a new command needs a row with the rule that fits it.
const std::vector<Entry>& AllCommands() {
    static const std::vector<Entry> all = {
        {"add block", tools::OnAddBlock, Rule::Common},
        {"add ellipsoid", tools::OnAddEllipsoid, Rule::Common},
        {"add cylinder", tools::OnAddCylinder, Rule::Common},
        {"copy block", tools::OnCopyBlock, Rule::Common},
        {"replace", tools::OnReplaceVoxelValue, Rule::Common},
        {"reverse z", tools::OnReverseZ, Rule::Common},
        {"debris", tools::OnRemoveIsolatedDebris, Rule::Common},
        {"filter", tools::OnDilationErosion, Rule::Common},
        {"undo", tools::OnUndo, Rule::Undo},
        {"create", tools::OnCreate3DObject, Rule::Replace},
        {"resize", tools::OnResize3DObject, Rule::Common},
        {"resample", tools::OnResample3DObject, Rule::Common},
        {"rotate", tools::OnRotate3DObject, Rule::Common},
        {"set resolution", tools::OnSetResolution, Rule::Common},
        {"save geometry", tools::OnSaveGeometry, Rule::Save},
        {"load geometry", tools::OnLoadGeometry, Rule::Replace},
        {"export geometry", tools::OnExportGeometry, Rule::Save},
    };
    return all;
}

} // namespace

TEST_F(GeometryCommands, GuardsReturnSilently) {
    // One way to make commands unavailable. The setter also gets the playback flag because that
    // travels in the command, not in the document; allowed lists the rules that may act all the
    // same.
    struct State {
        const char* name;
        std::function<void(CDornoDoc&, bool&)> set;
        std::vector<Rule> allowed;
    };
    const std::vector<State> states = {
        {"running", [](CDornoDoc& d, bool&) { d.m_bRunning = 1; }, {}},
        {"busy", [](CDornoDoc& d, bool&) { d.m_bBusy = 1; }, {}},
        {"playback", [](CDornoDoc&, bool& p) { p = true; }, {}},
        {"no object", [](CDornoDoc& d, bool&) { d.FreeObject(); }, {Rule::Replace}},
        {"never saved",
         [](CDornoDoc& d, bool&) { d.m_strObjectFileName = "None"; },
         {Rule::Replace, Rule::Save}},
    };
    for (const State& s : states)
        for (const Entry& e : AllCommands()) {
            Give(4, 4, 4, 1);
            doc.ReplaceVoxelValue(1, 1, 2);
            // The copy is taken after the edit, so a refused handler that changed voxels, or an
            // undo that took the edit back, would differ from it.
            const std::vector<std::uint8_t> before = Voxels(doc);
            bool playback = false;
            s.set(doc, playback);
            // Cleared last, so that what is recorded from here on comes from the handler alone.
            launcher.opened.clear();
            ui.fileRequests.clear();
            ui.messages.clear();
            GeometryCommand c = Command();
            c.playback = playback;
            e.handler(c);
            // Opening a dialog or asking for a file counts as acting. No input is scripted, so a
            // permitted command goes no further than its cancelled dialog or chooser.
            const bool acted = !launcher.opened.empty() || !ui.fileRequests.empty();
            const bool allowed =
                std::find(s.allowed.begin(), s.allowed.end(), e.rule) != s.allowed.end();
            EXPECT_EQ(acted, allowed) << s.name << ": " << e.name;
            if (allowed) continue;
            // A refused command must be silent as well as idle: not even a message explains the
            // refusal.
            EXPECT_TRUE(ui.messages.empty()) << s.name << ": " << e.name;
            // The "no object" state has freed the voxels, so there is nothing to compare.
            if (doc.m_pObject) {
                EXPECT_EQ(Voxels(doc), before) << s.name << ": " << e.name;
            }
            // Both flags are cleared before the next command. The continue above skips this, which
            // matters only for states with allowed rules, and those set neither flag. A new state
            // that sets a flag and also allows a rule would have to clear it earlier.
            doc.m_bRunning = doc.m_bBusy = 0;
        }
}

TEST_F(GeometryCommands, LongWalksHoldTheDocumentBusyWhileTheyPump) {
    // Commands that arrive while a walk pumps messages find the document
    // busy: none may free, replace or resize the object under it, and the
    // document does not close.
    class PumpingUi : public testing_support::FakeUi {
    public:
        std::function<void()> onPump;
        void PumpMessages() override {
            FakeUi::PumpMessages();
            if (onPump) onPump();
        }
    } pumping;
    int pumpsWhileBusy = 0, pumps = 0;
    // Plays the part of a user who picks commands during a walk. It counts pumps in total and
    // pumps with the busy flag set, then tries six commands and a close. Were the flag not held,
    // these calls could start a second walk or free the voxels being walked.
    pumping.onPump = [&] {
        ++pumps;
        if (doc.m_bBusy) ++pumpsWhileBusy;
        for (Handler h : {tools::OnResize3DObject, tools::OnCreate3DObject, tools::OnLoadGeometry,
                          tools::OnUndo, tools::OnAddBlock, tools::OnResample3DObject})
            h(Command());
        EXPECT_EQ(doc.OnCloseDocument(), 0);
    };
    struct Case {
        Handler handler;
        std::vector<Typed> typed;
    };
    // Small shapes are typed where a form needs a size, and the other fields keep what the form
    // offers. Debris and filter run on their defaults, hence the empty scripts.
    const std::vector<Case> cases = {
        {tools::OnAddBlock,
         {{tools::ShapeForm::kSizeX, "1"},
          {tools::ShapeForm::kSizeY, "1"},
          {tools::ShapeForm::kSizeZ, "1"}}},
        {tools::OnAddEllipsoid,
         {{tools::ShapeForm::kSizeX, "1"},
          {tools::ShapeForm::kSizeY, "1"},
          {tools::ShapeForm::kSizeZ, "1"}}},
        {tools::OnAddCylinder,
         {{tools::AddCylinderForm::kEndZ, "1"}, {tools::AddCylinderForm::kStartRadius, "0.5"}}},
        {tools::OnRemoveIsolatedDebris, {}},
        {tools::OnDilationErosion, {}},
        {tools::OnRotate3DObject, {{tools::Rotate3DObjectForm::kAngle, "30"}}},
    };
    for (const Case& c : cases) {
        Give(20, 20, 20, 255);
        launcher.Answer(c.typed);
        // The hook captures these counters by reference, so they are reset for each case before
        // the handler runs.
        pumps = pumpsWhileBusy = 0;
        c.handler(Command());
        // Without this check the next one would pass on 0 == 0 for a command that never pumps.
        EXPECT_GT(pumps, 0);
        EXPECT_EQ(pumpsWhileBusy, pumps);
        // The flag must be released when the walk ends, or later commands would be refused and the
        // document could not close.
        EXPECT_EQ(doc.m_bBusy, 0);
        EXPECT_EQ(doc.m_nx, 20);
        EXPECT_EQ(launcher.opened.size(), 1u); // no command opened its dialog meanwhile
        launcher.opened.clear();
    }
    EXPECT_EQ(doc.OnCloseDocument(), 1);
}

TEST_F(GeometryCommands, ShapeDialogsTakeMillimetresAndDegrees) {
    // At 10 voxels per mm the block is centred on 20.2 voxels and measures 20 x 10 x 10. The turn
    // of 90 degrees swaps x and y, so it reaches from 15.2 to 25.2 in x and from 10.2 to 30.2 in
    // y. No face lies on a whole index, which keeps the spans of 10 and 20 clear of rounding.
    Give(40, 40, 40, 255);
    launcher.Answer({{tools::ShapeForm::kCenterX, "2.02"},
                     {tools::ShapeForm::kCenterY, "2.02"},
                     {tools::ShapeForm::kCenterZ, "2.02"},
                     {tools::ShapeForm::kSizeX, "2"},
                     {tools::ShapeForm::kSizeY, "1"},
                     {tools::ShapeForm::kSizeZ, "1"},
                     {tools::ShapeForm::kAngle3, "90"},
                     {tools::ShapeForm::kGray, "100"}});
    tools::OnAddBlock(Command());
    const Painted p = PaintedWith(doc, 100);
    EXPECT_EQ(p.Span(0), 10);
    EXPECT_EQ(p.Span(1), 20);
    // The form takes millimetres but stores metres: 2.02 mm becomes 0.00202.
    EXPECT_FLOAT_EQ(forms.addBlock.values.center[0], 0.00202f);

    // Refusals keep the dialog open and store nothing.
    struct Case {
        Typed typed;
        const char* message;
    };
    for (const Case& c :
         {Case{{tools::ShapeForm::kLetter2, "xy"}, "Please enter no more than 1 character."},
          Case{{tools::ShapeForm::kAngle1, "361"}, "Please enter a number between -360 and 360."},
          Case{{tools::ShapeForm::kCenterY, "1,5"}, "Please enter a number."},
          Case{{tools::ShapeForm::kHigh, "300"}, "Please enter an integer between 0 and 255."}}) {
        // A valid centre of 9 goes in along with the bad value. It must not be stored either, so
        // the centre checked below is still 0: a form takes over all its fields or none.
        launcher.Answer({{tools::ShapeForm::kCenterX, "9"}, c.typed});
        tools::OnAddEllipsoid(Command());
        EXPECT_EQ(ui.messages.back().text, c.message);
        EXPECT_EQ(launcher.refusals.back().control, c.typed.control);
        EXPECT_EQ(forms.addEllipsoid.values.center[0], 0.0f);
    }
    // The count of grey 100 is still that of the block, so the refused ellipsoids painted nothing
    // in that grey.
    EXPECT_EQ(PaintedWith(doc, 100).count, p.count);

    // An empty letter is no rotation.
    launcher.Answer({{tools::ShapeForm::kLetter3, ""}, {tools::ShapeForm::kAngle3, "45"}});
    tools::OnAddEllipsoid(Command());
    char letters[3];
    float radians[3];
    // The angle is converted even though its letter is empty: 45 degrees gives pi / 4. The zero
    // character alone tells the caller to skip that rotation.
    forms.addEllipsoid.Rotation(letters, radians);
    EXPECT_EQ(letters[2], '\0');
    EXPECT_FLOAT_EQ(radians[2], 3.14159265f / 4);
}

TEST_F(GeometryCommands, KeptDialogsOfferTheirLastAcceptedValues) {
    // For one control, the text that is accepted first and the different text that is typed into a
    // dialog then cancelled. They must differ, or a wrongly kept value would go unnoticed.
    struct Case {
        const char* name;
        Handler handler;
        int control;
        const char* first;
        const char* cancelled;
    };
    const std::vector<Case> cases = {
        {"block", tools::OnAddBlock, tools::ShapeForm::kCenterX, "1.5", "3"},
        {"ellipsoid", tools::OnAddEllipsoid, tools::ShapeForm::kLow, "12", "13"},
        {"cylinder", tools::OnAddCylinder, tools::AddCylinderForm::kEndRadius, "0.25", "1"},
        {"copy", tools::OnCopyBlock, tools::CopyBlockForm::kShiftY, "-0.1", "2"},
        {"replace", tools::OnReplaceVoxelValue, tools::ReplaceVoxelValueForm::kNew, "44", "45"},
        {"debris", tools::OnRemoveIsolatedDebris, tools::RemoveIsolatedDebrisForm::kNew, "65",
         "66"},
        {"filter", tools::OnDilationErosion, tools::RhombusFilterForm::kZ, "0", "1"},
        {"rotate", tools::OnRotate3DObject, tools::Rotate3DObjectForm::kAngle, "-45", "10"},
        {"resize", tools::OnResize3DObject, tools::Resize3DObjectForm::kGray, "8", "9"},
        {"create", tools::OnCreate3DObject, tools::Create3DObjectForm::kVoxelsPerMm, "2.5", "5"},
    };
    for (const Case& c : cases) {
        Give(8, 8, 8, 255);
        launcher.opened.clear();
        launcher.Answer({{c.control, c.first}});
        ui.answers = {platform::AnswerNo};
        c.handler(Command());
        // The first run may have resized or replaced the object, so the second starts from a fresh
        // one.
        Give(8, 8, 8, 255);
        launcher.Answer({{c.control, c.cancelled}}, dialogs::ButtonCancel);
        c.handler(Command());
        c.handler(Command()); // no script: cancelled
        // The next lines index the list, so a missing dialog has to stop the test here.
        ASSERT_EQ(launcher.opened.size(), 3u) << c.name;
        // The second dialog shows the accepted text, and the third shows it again although another
        // was typed in between and cancelled. The comparison is on text, so "0.25" must come back
        // as it was typed.
        EXPECT_EQ(launcher.opened[1].shown.at(c.control), c.first) << c.name;
        EXPECT_EQ(launcher.opened[2].shown.at(c.control), c.first) << c.name;
    }
}

TEST_F(GeometryCommands, SomeDialogsStartAfreshOrFromTheObject) {
    // Resize shows the object's size and Rotate its centre each time; the
    // offset and the angle are kept. Resample and Set Resolution start from
    // their defaults.
    Give(20, 10, 4, 255);
    launcher.Answer(
        {{tools::Resize3DObjectForm::kSizeX, "1"}, {tools::Resize3DObjectForm::kOffsetZ, "0.1"}});
    tools::OnResize3DObject(Command());
    tools::OnResize3DObject(Command());
    // 20 voxels at 10 per mm are 2 mm. The accepted size of 1 mm leaves 10 voxels, which the
    // second dialog then shows as 1.
    EXPECT_EQ(launcher.opened[0].shown.at(tools::Resize3DObjectForm::kSizeX), "2");
    EXPECT_EQ(launcher.opened[1].shown.at(tools::Resize3DObjectForm::kSizeX), "1");
    EXPECT_EQ(launcher.opened[1].shown.at(tools::Resize3DObjectForm::kOffsetZ), "0.1");

    launcher.Answer(
        {{tools::Rotate3DObjectForm::kPointX, "0"}, {tools::Rotate3DObjectForm::kAngle, "5"}});
    tools::OnRotate3DObject(Command());
    tools::OnRotate3DObject(Command());
    // The object now measures 1 mm in x and in y, so its centre is 0.5 in both. The typed 0 is
    // forgotten while the angle of 5 is kept.
    EXPECT_EQ(launcher.opened[3].shown.at(tools::Rotate3DObjectForm::kPointX), "0.5");
    EXPECT_EQ(launcher.opened[3].shown.at(tools::Rotate3DObjectForm::kPointY), "0.5");
    EXPECT_EQ(launcher.opened[3].shown.at(tools::Rotate3DObjectForm::kAngle), "5");

    launcher.Answer({{tools::Resample3DObjectForm::kRatioX, "2"}});
    tools::OnResample3DObject(Command());
    tools::OnResample3DObject(Command());
    EXPECT_EQ(launcher.opened[5].shown.at(tools::Resample3DObjectForm::kRatioX), "1");
    // Ratio 2 turns the 10 voxels left by the resize into 20 and 254 dpi into 508, so the object
    // keeps its 1 mm. The second dialog is cancelled and still offers 1.
    EXPECT_EQ(doc.m_nx, 20);
    EXPECT_FLOAT_EQ(doc.m_fResX, 508);

    doc.m_strObjectFileName = "saved.wid";
    launcher.Answer({{tools::ImageResolutionForm::kVoxelsPerMm, "40"}});
    tools::OnSetResolution(Command());
    // The command refuses an object named "None", so a file name is put in place before each run.
    doc.m_strObjectFileName = "saved.wid";
    tools::OnSetResolution(Command());
    // The field follows the document's resolution: 40 was accepted just before. Below, 254 dpi is
    // written straight into the document and shows as 254 / 25.4 = 10.
    EXPECT_EQ(launcher.opened[7].shown.at(tools::ImageResolutionForm::kVoxelsPerMm), "40");
    doc.m_fResX = 254;
    doc.m_strObjectFileName = "saved.wid";
    launcher.Answer({{tools::ImageResolutionForm::kVoxelsPerMm, "7"}}, dialogs::ButtonCancel);
    tools::OnSetResolution(Command());
    EXPECT_EQ(launcher.opened[8].shown.at(tools::ImageResolutionForm::kVoxelsPerMm), "10");
    EXPECT_FLOAT_EQ(doc.m_fResX, 254);
}

TEST_F(GeometryCommands, DialogsNameTheirLayoutTitleAndHelp) {
    struct Case {
        dialogs::Form* form;
        int id;
        const char* title;
        unsigned help;
    };
    // These three are built here because the shared set of forms is used for dialogs that remember
    // their values.
    tools::Resample3DObjectForm resample;
    tools::ImageResolutionForm resolution;
    tools::ExportObjectToPcxForm pcx;
    for (const Case& c :
         {Case{&forms.addBlock, 167, "Add Block", 0x10000 + 32831},
          Case{&forms.addEllipsoid, 180, "Add Ellipsoid", 0x10000 + 32841},
          Case{&forms.addCylinder, 138, "Add Cylinder", 0x10000 + 32781},
          Case{&forms.copyBlock, 171, "Copy Block", 0x10000 + 32835},
          Case{&forms.replaceVoxelValue, 169, "Replace Voxel Value", 0x10000 + 32833},
          Case{&forms.removeIsolatedDebris, 177, "Remove Isolated Debris", 0x10000 + 32838},
          Case{&forms.rhombusFilter, 178, "Dilation/Erosion Filter", 0x10000 + 32839},
          Case{&forms.create3DObject, 137, "Create 3D Object", 0x10000 + 32780},
          Case{&forms.resize3DObject, 141, "Resize Object", 0x10000 + 32784},
          Case{&forms.rotate3DObject, 182, "Rotate 3D Object", 0x10000 + 32842},
          Case{&resample, 181, "Resample 3D Object", 0x10000 + 32816},
          Case{&resolution, 164, "Object Resolution", 0x10000 + 32812},
          Case{&pcx, 197, "Export Object to PCX files", 0}}) {
        EXPECT_EQ(c.form->DialogId(), c.id);
        EXPECT_EQ(c.form->Title(), c.title);
        EXPECT_EQ(c.form->HelpId(), c.help) << c.title;
    }
    // The defaults of the dialogs that state them.
    forms.removeIsolatedDebris.OnInit();
    EXPECT_EQ(forms.removeIsolatedDebris.lowText, "96");
    EXPECT_EQ(forms.removeIsolatedDebris.highText, "254");
    EXPECT_EQ(forms.removeIsolatedDebris.newText, "64");
    EXPECT_EQ(forms.removeIsolatedDebris.radiusText, "8");
    forms.create3DObject.OnInit();
    EXPECT_EQ(forms.create3DObject.sizeText[2], "10");
    EXPECT_EQ(forms.create3DObject.voxelsPerMmText, "10");
    forms.addBlock.OnInit();
    EXPECT_EQ(forms.addBlock.letterText[1], "y");
    EXPECT_EQ(forms.addBlock.highText, "255");
    // An axis outside the choices must not select a missing entry, so the form falls back to the
    // first one.
    forms.rotate3DObject.values.axis = 7;
    forms.rotate3DObject.OnInit();
    EXPECT_EQ(forms.rotate3DObject.axisChoice, 0);
}
