/*
 * Runs the boundary condition dialog, and the infinite boundary dialog it opens, against a real
 * document with a scripted launcher in place of the user. A test builds a Model, queues steps on
 * FakeLauncher (texts to type, then a button to press), and runs either the command or a form
 * object whose boxes it reads afterwards. Scripts and answers must be queued before the run that
 * consumes them. Outcomes are read from the launcher's record of dialogs and refusals, from the
 * messages that reach FakeUi, and from the document's list, which keeps its old records while
 * edits are merely on screen.
 */
#include "dialogs/BoundaryConditionForm.h"

#include "dialogs/InfiniteBoundaryForm.h"
#include "engine/NodeFlags.h"
#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogs;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::Step;

// Factor from the millimetres in the boxes to the metres in the document: 3.5f * mm is 0.0035.
constexpr float mm = 1e-3f;

// A model of 100^3 voxels of 0.1 mm (a 10 mm cube), saved to a file.
struct Model {
    CDornoDoc doc;
    Model() {
        test_models::MakeObject(doc, 100, 100, 100, 0);
        // The infinite boundary dialog stays closed while this name is "None", so the model needs
        // another one before that command runs.
        doc.m_strObjectFileName = "cube.wid";
    }

    // A boundary condition on Min X with H 4, V 2, h 1, v 0.5 mm, carrying
    // times and texts the dialog does not show.
    CBoundaryCondition& Add(const std::string& name) {
        CBoundaryCondition bc;
        bc.m_strName = name;
        // The corners go round the rectangle: from the first to the second z changes (V, 5.5 - 3.5
        // = 2 mm), from the second to the third y changes (H, 6 - 2 = 4 mm).
        const float c[4][3] = {{0, 2 * mm, 3.5f * mm},
                               {0, 2 * mm, 5.5f * mm},
                               {0, 6 * mm, 5.5f * mm},
                               {0, 6 * mm, 3.5f * mm}};
        std::copy(&c[0][0], &c[0][0] + 12, &bc.m_fCorners[0][0]);
        bc.m_fLDuration = 2e-6f;
        bc.m_fSDuration = 3e-6f;
        bc.m_fDelay = 1e-6f;
        bc.m_bDurationOnly = 1;
        bc.m_strLTimeFunction = "Sine Burst,2,1e6,3";
        bc.m_strSWindow = "Hanning";
        EXPECT_EQ(doc.AddBoundaryCondition(bc), 1) << doc.m_strMessage;
        return doc.m_BoundaryConditions[doc.m_BoundaryConditions.m_nCount - 1];
    }

    const CBoundaryCondition& Item(int i) { return doc.m_BoundaryConditions[i]; }
};

// Checks the values from Add that have no box in the dialog. A form that rebuilt a stored record
// from its boxes alone, instead of starting from the old record, would fail here.
void ExpectCarried(const CBoundaryCondition& bc) {
    EXPECT_FLOAT_EQ(bc.m_fLDuration, 2e-6f);
    EXPECT_FLOAT_EQ(bc.m_fSDuration, 3e-6f);
    EXPECT_FLOAT_EQ(bc.m_fDelay, 1e-6f);
    EXPECT_EQ(bc.m_bDurationOnly, 1);
    EXPECT_EQ(bc.m_strLTimeFunction, "Sine Burst,2,1e6,3");
    // Add leaves this member unset, so "None" is the record's own default coming through the
    // dialog.
    EXPECT_EQ(bc.m_strSTimeFunction, "None");
    EXPECT_EQ(bc.m_strSWindow, "Hanning");
}

TEST(BoundaryConditionForm, TheCommandShowsTheOverlayAndAnEmptyListGetsNewItemsOnTheMinXFace) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.doc.m_bRunning = 1;
    RunBoundaryConditionDialog(m.doc, launcher);
    EXPECT_TRUE(launcher.opened.empty()) << "no dialog during a run";
    m.doc.m_bRunning = 0;

    // Apply on the empty list gives the first message. The first Add creates "New"; the second
    // wants the same name and is refused with the other message, so two Adds leave one item.
    launcher.scripts.push_back({Step{{}, kListApply}, Step{{}, kListAdd}, Step{{}, kListAdd},
                                Step{{}, dialogs::ButtonCancel}});
    RunBoundaryConditionDialog(m.doc, launcher);
    EXPECT_EQ(m.doc.m_strDisplayKind, "BoundaryConditions");
    ASSERT_EQ(launcher.opened.size(), 1u);
    const auto& shown = launcher.opened[0].shown;
    EXPECT_EQ(launcher.opened[0].title, "Boundary Condition");
    EXPECT_EQ(shown.at(kListNumber), "Boundary Condition No.: 0");
    EXPECT_EQ(shown.at(kListName), "");
    EXPECT_EQ(shown.at(kBcLocation), "");
    EXPECT_EQ(shown.at(kBcHSize), "0");
    EXPECT_EQ(shown.at(kBcLongitudinal), "0");

    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text,
              "This model has no defined BC\nTo add new BC, press \"add\" button");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
    EXPECT_EQ(ui.messages[1].text, "Boundary Condition must have a unique name!");
    // A duplicate name met by Add carries the information icon; the same text from a refused OK
    // carries the exclamation icon.
    EXPECT_EQ(ui.messages[1].type, platform::MsgIconInformation);

    ASSERT_EQ(m.doc.m_BoundaryConditions.Count(), 1);
    const CBoundaryCondition& added = m.Item(0);
    EXPECT_EQ(added.m_strName, "New");
    const float face[4][3] = {{0, 0, 0}, {0, 0, 10 * mm}, {0, 10 * mm, 10 * mm}, {0, 10 * mm, 0}};
    for (int p = 0; p < 4; ++p)
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(added.m_fCorners[p][a], face[p][a], 1e-9);
    EXPECT_EQ(added.m_nLModeFixed, 1) << "a new item has the record's defaults";
    EXPECT_TRUE(m.doc.IsModified());
}

// Offsets are the face's centre minus the rectangle's centre. On a 10 mm face, "A" spans y 2 to 6
// mm, so h = 5 - 4 = 1, and z 3.5 to 5.5 mm, so v = 5 - 4.5 = 0.5.
TEST(BoundaryConditionForm, AnItemLoadsWithItsFaceSizesAndOffsets) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("A");
    CBoundaryCondition& slanted = m.Add("Slanted");
    // On z = 10 mm: edges along x and y first, then with P2 moved along x.
    const float top[4][3] = {{1 * mm, 2 * mm, 10 * mm},
                             {1 * mm, 8 * mm, 10 * mm},
                             {5 * mm, 8 * mm, 10 * mm},
                             {5 * mm, 2 * mm, 10 * mm}};
    std::copy(&top[0][0], &top[0][0] + 12, &slanted.m_fCorners[0][0]);
    const struct {
        int index;
        float moveP2;
        const char *location, *H, *V, *h, *v;
    } cases[] = {
        {0, 0, "Min. X", "4", "2", "1", "0.5"},
        {1, 0, "Max. Z", "4", "6", "2", "0"},
        {1, 1 * mm, "Advanced", "0", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        // Set from top on each pass, so the shift does not add up. With 1 mm the second corner's x
        // is 2 mm against 1 mm at the first: the shape is no rectangle along the axes, and the
        // form falls back to "Advanced" with zero sizes.
        slanted.m_fCorners[1][0] = top[1][0] + c.moveP2;
        m.doc.m_BoundaryConditions.m_nCurrent = static_cast<std::int16_t>(c.index);
        BoundaryConditionForm form(m.doc);
        // No script is queued, so the launcher cancels the form, whose members still hold the
        // texts that loading put there.
        launcher.Run(form);
        SCOPED_TRACE(c.location);
        EXPECT_EQ(form.m_strNumber, "Boundary Condition No.: " + std::to_string(c.index + 1));
        EXPECT_EQ(form.m_strLocation, c.location);
        EXPECT_EQ(form.m_strHSize, c.H);
        EXPECT_EQ(form.m_strVSize, c.V);
        EXPECT_EQ(form.m_strHOffset, c.h);
        EXPECT_EQ(form.m_strVOffset, c.v);
    }
    EXPECT_EQ(BoundaryConditionForm::LocationEntries(),
              (std::vector<std::string>{"Advanced", "Max. X", "Max. Y", "Max. Z", "Min. X",
                                        "Min. Y", "Min. Z"}));
}

// Runs the loading rule backwards: h 1 puts the centre at 5 - 1 = 4 mm, and H 4 spreads it from 2
// to 6 mm; v 0.5 and V 2 give 4.5 mm and 3.5 to 5.5 mm.
TEST(BoundaryConditionForm, ApplyPlacesTheRectangleBySizesAndOffsets) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("A");
    launcher.Answer({{kListName, "Renamed"},
                     {kBcLocation, "Min. Y"},
                     {kBcHSize, "4"},
                     {kBcVSize, "2"},
                     {kBcHOffset, "1"},
                     {kBcVOffset, "0.5"},
                     {kBcLongitudinal, "0"},
                     {kBcShear, "1"}});
    BoundaryConditionForm form(m.doc);
    EXPECT_EQ(launcher.Run(form), ButtonOk);
    const CBoundaryCondition& bc = m.Item(0);
    EXPECT_EQ(bc.m_strName, "Renamed");
    // Min. Y: H along z (2 to 6 mm), V along x (3.5 to 5.5 mm).
    EXPECT_NEAR(bc.m_fCorners[0][0], 3.5f * mm, 1e-8);
    EXPECT_NEAR(bc.m_fCorners[0][1], 0, 1e-8);
    EXPECT_NEAR(bc.m_fCorners[0][2], 2 * mm, 1e-8);
    EXPECT_NEAR(bc.m_fCorners[2][0], 5.5f * mm, 1e-8);
    EXPECT_NEAR(bc.m_fCorners[2][2], 6 * mm, 1e-8);
    // The store sets the orientation along with the corners: Min. Y gives 2 here, Max. Z gives 3
    // in the advanced test.
    EXPECT_EQ(bc.m_nOrientation, 2);
    EXPECT_EQ(bc.m_nLModeFixed, 0);
    EXPECT_EQ(bc.m_nSModeFixed, 1);
    ExpectCarried(bc);
    EXPECT_TRUE(ui.messages.empty());
}

// Every numeric box refuses a text that is no number; nothing is written.
TEST(BoundaryConditionForm, ANonNumberIsRefusedAndNothingIsWritten) {
    for (int box : {kBcHSize, kBcVSize, kBcHOffset, kBcVOffset}) {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        m.Add("A");
        m.doc.SetModifiedFlag(false);
        // The decimal comma makes the text no number. Apply is refused, then OK meets the same
        // text and is refused too, which gives two refusals and leaves the dialog open until
        // Cancel. The valid name "B" is held back together with the bad box.
        launcher.scripts.push_back({Step{{{kListName, "B"}, {box, "2,5"}}, kListApply},
                                    Step{{}, ButtonOk}, Step{{}, ButtonCancel}});
        BoundaryConditionForm form(m.doc);
        EXPECT_EQ(launcher.Run(form), ButtonCancel);
        ASSERT_EQ(launcher.refusals.size(), 2u);
        EXPECT_EQ(launcher.refusals[0].control, box);
        EXPECT_EQ(ui.messages.at(0).text, "Please enter a number.");
        EXPECT_EQ(m.Item(0).m_strName, "A");
        EXPECT_FALSE(m.doc.IsModified());
    }
}

// A refused Apply, Add or Delete, or a cancelled Advanced, changes nothing
// that the next save would store: the item keeps its carried times and its
// corners, and takes the edits on screen.
TEST(BoundaryConditionForm, RefusalsLeaveTheHeldValuesAndTheEditsAsTheyWere) {
    // Reasons for the refusals: "B" already belongs to the second item, Add's fixed name "New" to
    // the third, and no item is called "Nobody". The advanced dialog finds no script left, so the
    // launcher cancels it.
    const struct {
        const char* what;
        Step refused;
    } cases[] = {
        {"Apply", Step{{{kListName, "B"}}, kListApply}},
        {"Add", Step{{}, kListAdd}},
        {"Delete", Step{{{kListName, "Nobody"}}, kListDelete}},
        {"Advanced", Step{{}, kBcAdvanced}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        CBoundaryCondition& a = m.Add("A");
        // An oblique rectangle: its corners are held as they are.
        a.m_fCorners[2][0] = 1.25f * mm;
        m.Add("B");
        m.Add("New");
        // Selects "A" explicitly, so the form does not depend on which item was left current while
        // the list was built.
        m.doc.m_BoundaryConditions.m_nCurrent = 0;
        float corners[4][3];
        std::copy(&a.m_fCorners[0][0], &a.m_fCorners[0][0] + 12, &corners[0][0]);
        // The edit of the shear box goes with the refused press; the
        // advanced dialog, when it opens, is cancelled.
        Step refused = c.refused;
        refused.typed.push_back({kBcShear, "1"});
        // The later OK, under the free name "A2", brings out what the form still holds. These
        // corners fit no sizes and offsets, so they survive only if the held ones are stored as
        // they are.
        launcher.scripts.push_back({refused, Step{{{kListName, "A2"}}, ButtonOk}});
        BoundaryConditionForm form(m.doc);
        EXPECT_EQ(launcher.Run(form), ButtonOk);
        EXPECT_EQ(m.doc.m_BoundaryConditions.Count(), 3);
        const CBoundaryCondition& bc = m.Item(0);
        EXPECT_EQ(bc.m_strName, "A2");
        EXPECT_EQ(bc.m_nSModeFixed, 1);
        ExpectCarried(bc);
        for (int p = 0; p < 4; ++p)
            for (int x = 0; x < 3; ++x) EXPECT_FLOAT_EQ(bc.m_fCorners[p][x], corners[p][x]);
    }
}

TEST(BoundaryConditionForm, DeleteAsksAboutAndDeletesTheNameInTheBox) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("A");
    m.Add("B");
    m.Add("C");
    m.doc.m_BoundaryConditions.m_nCurrent = 0;
    // Deletion follows the name box, not the current item, which is "A". The first question about
    // "C" gets No, the second Yes. "Nobody" also gets Yes but matches nothing, hence a fourth
    // message after three questions.
    ui.answers = {platform::AnswerNo, platform::AnswerYes, platform::AnswerYes};
    launcher.scripts.push_back({Step{{{kListName, "C"}}, kListDelete}, Step{{}, kListDelete},
                                Step{{{kListName, "Nobody"}}, kListDelete},
                                Step{{}, ButtonCancel}});
    BoundaryConditionForm form(m.doc);
    launcher.Run(form);
    ASSERT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[0].text, "Are you sure you want to delete Boundary Condition 'C'?");
    EXPECT_EQ(ui.messages[0].type, platform::MsgYesNo | platform::MsgIconQuestion);
    EXPECT_EQ(ui.messages[1].text, "Are you sure you want to delete Boundary Condition 'C'?");
    EXPECT_EQ(ui.messages[2].text, "Are you sure you want to delete Boundary Condition 'Nobody'?");
    EXPECT_EQ(ui.messages[3].text, "No Boundary Condition is deleted!");
    EXPECT_EQ(ui.messages[3].type, platform::MsgIconInformation);
    ASSERT_EQ(m.doc.m_BoundaryConditions.Count(), 2);
    EXPECT_EQ(m.Item(0).m_strName, "A");
    EXPECT_EQ(m.Item(1).m_strName, "B");
    EXPECT_EQ(form.m_strName, "Nobody") << "the refused name stays in the box";
}

TEST(BoundaryConditionForm, DeletingTheLastItemLeavesAnEmptyList) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("A");
    // Delete asks its question, Next on the emptied list reports the last item, and OK gives the
    // empty-list message. Unlike a refusal over a duplicate name, that message does not keep the
    // dialog open.
    launcher.scripts.push_back({Step{{}, kListDelete}, Step{{}, kListNext}, Step{{}, ButtonOk}});
    BoundaryConditionForm form(m.doc);
    EXPECT_EQ(launcher.Run(form), ButtonOk) << "OK closes an empty list";
    EXPECT_EQ(m.doc.m_BoundaryConditions.Count(), 0);
    // With no item current the index is -1; the number shown is the index plus one, hence 0.
    EXPECT_EQ(m.doc.m_BoundaryConditions.m_nCurrent, -1);
    EXPECT_EQ(form.m_strNumber, "Boundary Condition No.: 0");
    EXPECT_EQ(form.WorkingRecord().m_strName, "");
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[1].text, "This is the last boundary condition!");
    EXPECT_EQ(ui.messages[2].text,
              "This model has no defined BC\nTo add new BC, press \"add\" button");
}

TEST(BoundaryConditionForm, OkAfterARefusedApplyStaysOpen) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("A");
    m.Add("B");
    m.doc.m_BoundaryConditions.m_nCurrent = 0;
    // OK stores before it closes. The name "B" belongs to the other item, so the store fails, the
    // dialog stays open, and the return value comes from the Cancel that follows.
    launcher.scripts.push_back(
        {Step{{{kListName, "B"}, {kBcHSize, "3"}}, ButtonOk}, Step{{}, ButtonCancel}});
    BoundaryConditionForm form(m.doc);
    EXPECT_EQ(launcher.Run(form), ButtonCancel);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Boundary Condition must have a unique name!");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconExclamation);
    EXPECT_EQ(form.m_strHSize, "3") << "the edits stay on screen";
    EXPECT_EQ(m.Item(0).m_strName, "A");
}

TEST(BoundaryConditionForm, ClosingTheLocationListMovesTheRectangleOntoTheChosenFace) {
    // No moves the rectangle to the new face with its sizes and offsets; Yes covers the 10 mm
    // face, so the sizes become 10 and the offsets 0. "Advanced" names no face: nothing is asked
    // and the location returns to the loaded one.
    const struct {
        const char* chosen;
        int answer; // 0: no question expected
        const char *location, *H, *V, *h, *v;
    } cases[] = {
        {"Min. Y", platform::AnswerNo, "Min. Y", "4", "2", "1", "0.5"},
        {"Min. Y", platform::AnswerYes, "Min. Y", "10", "10", "0", "0"},
        {"Advanced", 0, "Min. X", "4", "2", "1", "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + (c.answer == platform::AnswerYes ? " Yes" : ""));
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        m.Add("A");
        if (c.answer) ui.answers = {c.answer};
        BoundaryConditionForm form(m.doc);
        // The handler is called without the launcher's Run, which would otherwise do this loading;
        // the boxes must be filled first.
        form.OnInit();
        EXPECT_TRUE(form.OnLocationCloseUp(c.chosen).accepted());
        EXPECT_EQ(ui.messages.size(), c.answer ? 1u : 0u);
        if (c.answer)
            EXPECT_EQ(ui.messages[0].text, "Do you want to cover the entire face with this BC?");
        EXPECT_EQ(form.m_strLocation, c.location);
        EXPECT_EQ(form.m_strHSize, c.H);
        EXPECT_EQ(form.m_strVSize, c.V);
        EXPECT_EQ(form.m_strHOffset, c.h);
        EXPECT_EQ(form.m_strVOffset, c.v);
        // The No case gives this check its force: on Min. Y the first corner would have x = 3.5
        // mm, so 0 shows that the old Min. X rectangle is still stored.
        EXPECT_FLOAT_EQ(m.Item(0).m_fCorners[0][0], 0) << "the list changes at Apply only";
    }
}

TEST(BoundaryConditionForm, TheAdvancedDialogSetsTheCornersOnScreen) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    BoundaryConditionForm empty(m.doc);
    empty.OnInit();
    const FormResult refused = launcher.Press(empty, kBcAdvanced);
    EXPECT_TRUE(refused.refused);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please add boundary contition before check this option.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
    EXPECT_TRUE(launcher.opened.empty());

    m.Add("A");
    BoundaryConditionForm form(m.doc);
    form.OnInit();
    // A rectangle on the Max. Z face from x 1 to 5 mm and y 2 to 8 mm.
    launcher.Answer({{kAdvancedPoint + 0, "1"},
                     {kAdvancedPoint + 1, "2"},
                     {kAdvancedPoint + 2, "10"},
                     {kAdvancedPoint + 3, "1"},
                     {kAdvancedPoint + 4, "8"},
                     {kAdvancedPoint + 5, "10"},
                     {kAdvancedPoint + 6, "5"},
                     {kAdvancedPoint + 7, "8"},
                     {kAdvancedPoint + 8, "10"},
                     {kAdvancedPoint + 9, "5"},
                     {kAdvancedPoint + 10, "2"},
                     {kAdvancedPoint + 11, "10"}});
    EXPECT_TRUE(launcher.Press(form, kBcAdvanced).accepted());
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].title, "Advanced Boundary Condition");
    // The boxes are numbered 3 * point + axis, both from 0, so 3 * 2 + 1 is y of the third point,
    // 6 mm in "A".
    EXPECT_EQ(launcher.opened[0].shown.at(kAdvancedPoint + 3 * 2 + 1), "6") << "P3 y as loaded";
    // The typed rectangle is centred at x 3 and y 5 mm, so the offsets are 5 - 3 = 2 and 5 - 5 =
    // 0.
    EXPECT_EQ(form.m_strLocation, "Max. Z");
    EXPECT_EQ(form.m_strHSize, "4");
    EXPECT_EQ(form.m_strVSize, "6");
    EXPECT_EQ(form.m_strHOffset, "2");
    EXPECT_EQ(form.m_strVOffset, "0");
    EXPECT_FLOAT_EQ(m.Item(0).m_fCorners[0][2], 3.5f * mm) << "the list changes at Apply only";
    EXPECT_TRUE(launcher.Press(form, kListApply).accepted());
    EXPECT_FLOAT_EQ(m.Item(0).m_fCorners[0][2], 10 * mm);
    EXPECT_EQ(m.Item(0).m_nOrientation, 3);
}

TEST(BoundaryConditionForm, ShowSwitchesTheOverlayOffAndOnAgain) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    // Opening the dialog turns the overlay on, so one press of Show leaves it off and the two
    // presses of the next run end with it on. Neither script has a closing button; the launcher
    // cancels when the steps run out.
    launcher.scripts.push_back({Step{{}, kListShow}});
    RunBoundaryConditionDialog(m.doc, launcher);
    EXPECT_EQ(m.doc.m_strDisplayKind, "");
    launcher.scripts.push_back({Step{{}, kListShow}, Step{{}, kListShow}});
    RunBoundaryConditionDialog(m.doc, launcher);
    EXPECT_EQ(m.doc.m_strDisplayKind, "BoundaryConditions");
}

TEST(InfiniteBoundaryForm, TheTickedBoxesAreTheAbsorbingFaces) {
    // Ticking all six boxes could not reveal two swapped faces, so each face is also ticked alone.
    const struct {
        std::vector<int> ticked;
        std::uint8_t bits;
    } cases[] = {
        {{}, 0},         {{0, 1, 2, 3, 4, 5}, FaceAll},
        {{0}, FaceMinX}, {{1}, FaceMaxX},
        {{2}, FaceMinY}, {{3}, FaceMaxY},
        {{4}, FaceMinZ}, {{5}, FaceMaxZ},
    };
    for (const auto& c : cases) {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        // The store replaces the old value instead of merging into it: with box 0 ticked, FaceMinX
        // remains and the old FaceMaxY is gone.
        m.doc.m_nInfiniteBCIndex = 0xC0 | FaceMaxY; // bits beyond the faces go too
        m.doc.m_strDisplayKind = "Sources";
        std::vector<testing_support::Typed> typed;
        // Unticked boxes are typed as "0" as well, because the Max. Y box opens ticked and would
        // otherwise stay so.
        for (int f = 0; f < 6; ++f) {
            const bool on = std::find(c.ticked.begin(), c.ticked.end(), f) != c.ticked.end();
            typed.push_back({kInfiniteFace + f, on ? "1" : "0"});
        }
        typed.push_back({kInfiniteFactor, "0.75"});
        // Through the boundary condition dialog's button, with an empty list.
        launcher.scripts.push_back({Step{{}, kBcInfinite}, Step{{}, ButtonCancel}});
        launcher.Answer(typed);
        RunBoundaryConditionDialog(m.doc, launcher);
        ASSERT_EQ(launcher.opened.size(), 2u);
        EXPECT_EQ(launcher.opened[1].title, "Infinite Boundary Condition");
        EXPECT_EQ(launcher.opened[1].shown.at(kInfiniteFace + 3), "1");
        EXPECT_EQ(launcher.opened[1].shown.at(kInfiniteFace + 0), "0");
        EXPECT_EQ(launcher.opened[1].shown.at(kInfiniteFactor), "1");
        // The outer dialog was cancelled, yet the new faces stay: OK in the nested dialog writes
        // straight to the document.
        EXPECT_EQ(m.doc.m_nInfiniteBCIndex, c.bits);
        EXPECT_FLOAT_EQ(m.doc.m_fInfiniteFactor, 0.75f);
        EXPECT_TRUE(m.doc.IsModified());
        EXPECT_EQ(m.doc.m_strDisplayKind, "BoundaryConditions");
    }
}

TEST(InfiniteBoundaryForm, OpensOnlyForASavedObjectAndRefusesANonNumberFactor) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.doc.m_strObjectFileName = "None";
    RunInfiniteBoundaryDialog(m.doc, launcher);
    EXPECT_TRUE(launcher.opened.empty());

    m.doc.m_strObjectFileName = "cube.wid";
    m.doc.m_nInfiniteBCIndex = FaceMinZ;
    // The bad factor holds back the ticked Min. X box too, so the faces and the factor are stored
    // together or not at all. After the refusal no step is left and the dialog is cancelled.
    launcher.scripts.push_back({Step{{{kInfiniteFace, "1"}, {kInfiniteFactor, "x"}}, ButtonOk}});
    RunInfiniteBoundaryDialog(m.doc, launcher);
    EXPECT_EQ(ui.messages.at(0).text, "Please enter a number.");
    EXPECT_EQ(launcher.refusals.at(0).control, kInfiniteFactor);
    EXPECT_EQ(m.doc.m_nInfiniteBCIndex, FaceMinZ);
    EXPECT_FALSE(m.doc.IsModified());
}

} // namespace
