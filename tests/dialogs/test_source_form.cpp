/*
 * Exercises the source dialog, the dialogs nested in it and the array law dialog shared with
 * receivers. Scripts are queued in the order in which dialogs open, so a nested dialog takes the
 * script after its parent's. Assertions then compare the document's sources and receivers with the
 * form's fields and the messages caught by FakeUi. Sources and receivers are linked by name: the
 * pulse-echo and through boxes create or delete "<source> Echo" and "<source> Through" in the
 * receiver list. Add, Delete and those two boxes change the document immediately, while other
 * edits wait for Apply or OK.
 */
#include "dialogs/SourceForm.h"

#include "dialogs/ArrayLawForm.h"
#include "dialogs/TimeFunctionForm.h"
#include "dialogs/TransducerAdvancedForm.h"
#include "dialogs/UserFilesForm.h"
#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogs;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::Step;

constexpr float mm = 1e-3f;
constexpr const char* kAddFirst = "Please add source before check this option.";

// A model of 100^3 voxels of 0.1 mm (a 10 mm cube) with an aluminium-like
// material on gray level 0.
struct Model {
    CDornoDoc doc;
    Model() {
        test_models::MakeObject(doc, 100, 100, 100, 0);
        // The array time delay looks up a material by the source's region gray level, and this is
        // the one gray level that has one.
        test_models::AddMaterial(doc, "Al", 0, 2700, 5.1e10f, 2.6e10f);
        doc.AllocSourceList();
        // Receivers are needed here too, because the pulse-echo and through boxes add companions
        // to that list.
        doc.AllocReceiverList();
    }

    // A source on Min Z at (2, 3, 0) mm with values the dialog does not show.
    CSource& Add(const std::string& name) {
        // The disc is 3 mm and 2 mm short of the face centre in x and y, and its normal points
        // into the cube. Window, delay, channel, array and zero-time values are unusual on
        // purpose, so that a reset to defaults shows in ExpectCarried.
        CSource s;
        s.m_strName = name;
        const float centre[3] = {2 * mm, 3 * mm, 0}, normal[3] = {0, 0, 1}, shear[3] = {1, 0, 0};
        std::copy(centre, centre + 3, s.m_fCenter);
        std::copy(normal, normal + 3, s.m_fNormal);
        std::copy(shear, shear + 3, s.m_fShear);
        s.m_fRadius = 1 * mm;
        s.m_strLWindow = "Hanning";
        s.m_strSWindow = "Gaussian";
        s.m_fDelay = 2e-6f;
        s.m_fChannelDivision[1] = 4;
        s.m_nActiveChannel = 3;
        s.m_nArray = s.m_nArray2 = 1;
        s.m_nDelayMode = 0;
        s.m_fLawCoef[2] = 0.25f;
        s.m_fPreZeroTime = 1e-6f;
        s.m_fPostZeroTime = 2e-6f;
        // A spec is the function's name followed by its numbers, separated by commas. The dialog
        // shows just the name, so tests can tell whether the numbers were kept.
        s.m_strLTimeFunction = "Sine Pulse,2,2,2e+06";
        s.m_nSquareRegion = 1;
        EXPECT_EQ(doc.AddSource(s), 1) << doc.m_strMessage;
        return doc.m_Sources[doc.m_Sources.Count() - 1];
    }

    const CSource& Item(int i) { return doc.m_Sources[i]; }
    // Gives null when no receiver has that name, which the tests use to prove a deletion or a
    // refusal.
    const CReceiver* Receiver(const std::string& name) { return doc.FindReceiver(name); }
};

// Expects exactly what Model::Add stored; a value changed there must be changed here.
void ExpectCarried(const CSource& s) {
    EXPECT_EQ(s.m_strLWindow, "Hanning");
    EXPECT_EQ(s.m_strSWindow, "Gaussian");
    EXPECT_FLOAT_EQ(s.m_fDelay, 2e-6f);
    EXPECT_EQ(s.m_fChannelDivision[1], 4.0f);
    EXPECT_EQ(s.m_nActiveChannel, 3);
    EXPECT_EQ(s.m_nArray, 1);
    EXPECT_EQ(s.m_nArray2, 1);
    EXPECT_EQ(s.m_nDelayMode, 0);
    EXPECT_EQ(s.m_fLawCoef[2], 0.25f);
    EXPECT_FLOAT_EQ(s.m_fPreZeroTime, 1e-6f);
    EXPECT_FLOAT_EQ(s.m_fPostZeroTime, 2e-6f);
}

// Positions are in metres, so 1e-8 is a hundredth of a micrometre. For unit vectors the check is
// in effect exact, as floats next to 1 are about 6e-8 or more apart.
void ExpectVector(const float* v, float x, float y, float z) {
    EXPECT_NEAR(v[0], x, 1e-8);
    EXPECT_NEAR(v[1], y, 1e-8);
    EXPECT_NEAR(v[2], z, 1e-8);
}

TEST(SourceForm, AnEmptyListRefusesTheNestedDialogsAndAddPutsNewMidMinX) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    // While a calculation is running the dialog must not open at all, so the launcher records
    // nothing.
    m.doc.m_bRunning = 1;
    RunSourceDialog(m.doc, launcher);
    EXPECT_TRUE(launcher.opened.empty());
    m.doc.m_bRunning = 0;

    // Five of these presses produce a message: Apply, Advanced, Detail and the pulse-echo box
    // because the list is empty, and the second Add because the first already made a source called
    // "New".
    launcher.scripts.push_back({Step{{}, kListApply}, Step{{}, kSrcAdvanced}, Step{{}, kSrcLDetail},
                                Step{{{kSrcPulseEcho, "1"}}, kSrcPulseEcho}, Step{{}, kListAdd},
                                Step{{}, kListAdd}, Step{{}, ButtonCancel}});
    RunSourceDialog(m.doc, launcher);
    EXPECT_EQ(m.doc.m_strDisplayKind, "Sources");
    const auto& shown = launcher.opened.at(0).shown;
    EXPECT_EQ(launcher.opened[0].title, "Source Configuration");
    EXPECT_EQ(shown.at(kListNumber), "Source No.: 0");
    EXPECT_EQ(shown.at(kSrcRadius), "0");
    EXPECT_EQ(shown.at(kSrcLTimeFunction), "");
    ASSERT_EQ(ui.messages.size(), 5u);
    EXPECT_EQ(ui.messages[0].text,
              "This model has no source\nTo add a source, press \"add\" button");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(ui.messages[i].text, kAddFirst);
        EXPECT_EQ(ui.messages[i].type, platform::MsgIconInformation);
    }
    EXPECT_EQ(ui.messages[4].text, "Source must have a unique name!");
    // The refused pulse-echo click must not leave a receiver without a source behind.
    EXPECT_EQ(m.doc.m_Receivers.Count(), 0);

    ASSERT_EQ(m.doc.m_Sources.Count(), 1);
    const CSource& s = m.Item(0);
    EXPECT_EQ(s.m_strName, "New");
    // A new disc sits at the centre of the face x = 0 and faces +x, with its shear direction along
    // that face's horizontal axis, y.
    ExpectVector(s.m_fCenter, 0, 5 * mm, 5 * mm);
    ExpectVector(s.m_fNormal, 1, 0, 0);
    ExpectVector(s.m_fShear, 0, 1, 0);
    EXPECT_EQ(s.m_nNormalAxis, 1);
    EXPECT_EQ(s.m_strLTimeFunction, "Sine Pulse") << "a new source has the defaults";
    EXPECT_TRUE(m.doc.IsModified());
}

TEST(SourceForm, ApplyPlacesTheDiscByItsFaceAndOffsets) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("S1");
    // Passing kListApply as the button replaces the default OK, so the form stays open after
    // storing and its redisplayed fields can be checked below.
    launcher.Answer({{kListName, "Renamed"},
                     {kSrcLocation, "Max. Y"},
                     {kSrcRadius, "1.5"},
                     {kSrcHOffset, "1"},
                     {kSrcVOffset, "2"},
                     {kSrcShear, "1"},
                     {kSrcVoidBacking, "1"}},
                    kListApply);
    SourceForm form(m.doc);
    launcher.Run(form);
    const CSource& s = m.Item(0);
    EXPECT_EQ(s.m_strName, "Renamed");
    // The offset axes rotate with the face: (y, z) on X faces, (z, x) on Y faces and (x, y) on Z
    // faces. Here horizontal 1 gives z = 5 + 1 = 6 mm and vertical 2 gives x = 5 + 2 = 7 mm.
    ExpectVector(s.m_fCenter, 7 * mm, 10 * mm, 6 * mm);
    ExpectVector(s.m_fNormal, 0, -1, 0);
    // The shear direction is the horizontal axis with the sign of the normal. Max. Y has
    // horizontal axis z and normal -y, hence -z.
    ExpectVector(s.m_fShear, 0, 0, -1);
    EXPECT_FLOAT_EQ(s.m_fRadius, 1.5f * mm);
    EXPECT_EQ(s.m_nSMode, 1);
    EXPECT_EQ(s.m_nVoidBacking, 1);
    ExpectCarried(s);
    EXPECT_EQ(form.m_strLocation, "Max. Y");
    EXPECT_EQ(form.m_strHOffset, "1");
    EXPECT_EQ(form.m_strVOffset, "2");
    EXPECT_EQ(form.m_strRadius, "1.5");
    EXPECT_TRUE(ui.messages.empty());
}

// Only the centre decides the face, closer than nine tenths of a voxel.
TEST(SourceForm, TheLocationIsRecognisedFromTheCentreAlone) {
    // A voxel is 0.0254 / 254 = 1e-4 m, so the limit is 9e-5 m. The first row, at 8.91e-5 m,
    // counts as Min. X although its normal is along z. The second, at the limit, is Advanced
    // although its normal fits the face.
    const double t = 0.9 * 0.0254 / 254;
    const struct {
        float x;
        float normal[3];
        const char *location, *h, *v;
    } cases[] = {
        {static_cast<float>(0.99 * t), {0, 0, 1}, "Min. X", "0", "-1"},
        {static_cast<float>(t), {1, 0, 0}, "Advanced", "0", "0"},
    };
    for (const auto& c : cases) {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        CSource& s = m.Add("S1");
        s.m_fCenter[0] = c.x;
        s.m_fCenter[1] = 5 * mm;
        s.m_fCenter[2] = 4 * mm;
        std::copy(c.normal, c.normal + 3, s.m_fNormal);
        SourceForm form(m.doc);
        // No script is needed, as opening the form already derives the location and offsets. For
        // the first row y = 5 mm gives 0 and z = 4 mm gives -1.
        launcher.Run(form);
        EXPECT_EQ(form.m_strLocation, c.location) << c.x;
        EXPECT_EQ(form.m_strHOffset, c.h);
        EXPECT_EQ(form.m_strVOffset, c.v);
    }
}

TEST(SourceForm, ATypeChangeTakesItsDefaultsAndTheSpecsSurviveApply) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    CSource& s = m.Add("S1");
    s.m_fLDuration = 4e-6f;
    // The file path stands in angle brackets between the name and the numbers. The list shows
    // "File" alone, while the form keeps the path apart in m_S.path.
    s.m_strSTimeFunction = "File<w.wtf>,1,2.5";
    // Four Applies in one run: a type change, an unchanged repeat, a misspelling that is refused,
    // and a lower-case name that is accepted. The repeat matters because the form must not mistake
    // its own shown name for another change of type.
    launcher.scripts.push_back(
        {Step{{{kSrcLTimeFunction, "Sine Gaussian Pulse"}}, kListApply}, Step{{}, kListApply},
         Step{{{kSrcLTimeFunction, "Sine Pusle"}}, kListApply},
         Step{{{kSrcLTimeFunction, "sine pulse"}}, kListApply}, Step{{}, ButtonCancel}});
    SourceForm form(m.doc);
    EXPECT_EQ(launcher.Run(form), ButtonCancel);
    EXPECT_EQ(launcher.opened[0].shown.at(kSrcLTimeFunction), "Sine Pulse");
    EXPECT_EQ(launcher.opened[0].shown.at(kSrcSTimeFunction), "File");
    ASSERT_EQ(launcher.refusals.size(), 1u);
    EXPECT_EQ(launcher.refusals[0].control, kSrcLTimeFunction);
    EXPECT_EQ(ui.messages.at(0).text,
              "'Sine Pusle' is not a time function. Please choose one from the list.");
    // Sine Gaussian (defaults), kept by the second Apply, then Sine Pulse in
    // its own spelling with its defaults.
    EXPECT_EQ(m.Item(0).m_strLTimeFunction, "Sine Pulse,2,1,1e+06");
    EXPECT_EQ(form.m_L.text, "Sine Pulse");
    // The shear function was not edited, so four visits to Apply leave its path and numbers as
    // they were.
    EXPECT_EQ(m.Item(0).m_strSTimeFunction, "File<w.wtf>,1,2.5");
    EXPECT_EQ(form.m_S.text, "File");
    EXPECT_EQ(form.m_S.path, "w.wtf");

    // The run above ended on Sine Pulse, which hides the Gaussian spec. A second run stops after
    // the repeated Apply and so shows that its defaults are stored whole.
    FakeLauncher second;
    second.scripts.push_back({Step{{{kSrcLTimeFunction, "Sine Gaussian Pulse"}}, kListApply},
                              Step{{}, kListApply}, Step{{}, ButtonCancel}});
    SourceForm again(m.doc);
    second.Run(again);
    EXPECT_EQ(m.Item(0).m_strLTimeFunction, "Sine Gaussian Pulse,3,1,1e+06,1e-06");
}

TEST(SourceForm, DetailEditsTheSpecAndItsDuration) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("S1");
    launcher.scripts.push_back({Step{{}, kSrcLDetail}, Step{{}, ButtonOk}});
    // The nested dialog changes the second number of the spec from 2 to 3 and leaves the other
    // two. Duration is typed in microseconds and kept in its own field of the source, outside the
    // spec.
    launcher.Answer({{kTfValue1, "3"}, {kTfDuration, "5"}});
    SourceForm form(m.doc);
    ASSERT_EQ(launcher.Run(form), ButtonOk);
    ASSERT_EQ(launcher.opened.size(), 2u);
    EXPECT_EQ(launcher.opened[1].title, "Time Function Configuration");
    EXPECT_EQ(launcher.opened[1].shown.at(kTfValue1 + 1), "2");
    EXPECT_EQ(m.Item(0).m_strLTimeFunction, "Sine Pulse,2,3,2e+06");
    EXPECT_FLOAT_EQ(m.Item(0).m_fLDuration, 5e-6f);
    EXPECT_EQ(form.m_L.text, "Sine Pulse");
}

TEST(SourceForm, PulseEchoKeepsItsReceiverInStep) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("S1");
    // The first click creates the receiver without asking. The second asks before deleting it, and
    // the queued No leaves the receiver in place.
    launcher.scripts.push_back({Step{{{kSrcPulseEcho, "1"}}, kSrcPulseEcho},
                                Step{{{kSrcPulseEcho, "0"}}, kSrcPulseEcho},
                                Step{{}, ButtonCancel}});
    ui.answers = {platform::AnswerNo};
    SourceForm form(m.doc);
    launcher.Run(form);
    const CReceiver* echo = m.Receiver("S1 Echo");
    ASSERT_NE(echo, nullptr);
    // An echo is received by the same disc, so position, normal, shear, radius, channel division
    // and region shape are all copied unchanged.
    ExpectVector(echo->m_fCenter, 2 * mm, 3 * mm, 0);
    ExpectVector(echo->m_fNormal, 0, 0, 1);
    ExpectVector(echo->m_fShear, 1, 0, 0);
    EXPECT_FLOAT_EQ(echo->m_fRadius, 1 * mm);
    EXPECT_EQ(echo->m_fChannelDivision[1], 4.0f);
    EXPECT_EQ(echo->m_nSquareRegion, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Receiver \"S1 Echo\" will be deleted, continue?");
    EXPECT_EQ(ui.messages[0].type, platform::MsgYesNo | platform::MsgIconQuestion);
    EXPECT_EQ(form.m_nPulseEcho, 1) << "No keeps the receiver and the box";

    // Ticking the box while the receiver exists keeps it; clearing with Yes
    // deletes it.
    form.m_nPulseEcho = 1;
    form.OnButton(kSrcPulseEcho, launcher);
    EXPECT_NE(m.Receiver("S1 Echo"), nullptr);
    // The single queued No has been used up, and the reply FakeUi now gives lets the deletion go
    // ahead.
    form.m_nPulseEcho = 0;
    form.OnButton(kSrcPulseEcho, launcher);
    EXPECT_EQ(m.Receiver("S1 Echo"), nullptr);
    EXPECT_EQ(m.Item(0).m_nPulseEcho, 0) << "the source takes the flag at Apply";
}

TEST(SourceForm, ThroughTransmissionMirrorsTheDiscOntoTheOppositeFace) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("S1");
    // The second step renames the source on screen. A receiver made by mistake would then be
    // called "S2 Through" and could not be confused with the one from the first step.
    launcher.scripts.push_back(
        {Step{{{kSrcThrough, "1"}}, kSrcThrough},
         Step{{{kListName, "S2"}, {kSrcLocation, "Advanced"}, {kSrcThrough, "1"}}, kSrcThrough},
         Step{{}, ButtonCancel}});
    SourceForm form(m.doc);
    launcher.Run(form);
    const CReceiver* through = m.Receiver("S1 Through");
    ASSERT_NE(through, nullptr);
    // The receiver moves from z = 0 to z = 10 mm with x and y unchanged. Its normal is reversed to
    // face the source, and its shear direction reverses with it.
    ExpectVector(through->m_fCenter, 2 * mm, 3 * mm, 10 * mm);
    ExpectVector(through->m_fNormal, 0, 0, -1);
    ExpectVector(through->m_fShear, -1, 0, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Source must be on one of the six edges");
    EXPECT_EQ(m.Receiver("S2 Through"), nullptr);
    EXPECT_EQ(form.m_nThrough, 0);

    // The rename to S2 was cancelled, so the source reopens as S1. The box is ticked because "S1
    // Through" is found in the receiver list.
    FakeLauncher reopened;
    SourceForm again(m.doc);
    reopened.Run(again);
    EXPECT_EQ(reopened.opened[0].shown.at(kSrcThrough), "1") << "while the receiver exists";
}

// The source goes with its companions; a No to any question keeps all.
TEST(SourceForm, DeleteAsksAboutEveryCompanionBeforeAnythingGoes) {
    const struct {
        // With this flag set, one Yes removes the source and both companions. With it clear, the
        // source, the echo and the through receiver are asked about one after the other, which
        // makes three questions.
        int pulseEcho;
        std::deque<int> answers;
        int questions;
        bool deleted;
    } cases[] = {
        {1, {platform::AnswerYes}, 1, true},
        {0, {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes}, 3, true},
        {0, {platform::AnswerYes, platform::AnswerYes, platform::AnswerNo}, 3, false},
        {0, {platform::AnswerYes, platform::AnswerNo}, 2, false},
    };
    for (const auto& c : cases) {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        // Set on the stored source directly, because the flag alone, without a click on the box,
        // decides how many questions follow.
        m.Add("S1").m_nPulseEcho = c.pulseEcho;
        for (const char* name : {"S1 Echo", "S1 Through", "Other"}) {
            CReceiver r;
            r.m_strName = name;
            m.doc.AddReceiver(r);
        }
        ui.answers = c.answers;
        launcher.scripts.push_back({Step{{}, kListDelete}, Step{{}, ButtonCancel}});
        SourceForm form(m.doc);
        launcher.Run(form);
        SCOPED_TRACE(c.questions);
        EXPECT_EQ(static_cast<int>(ui.messages.size()), c.questions);
        EXPECT_EQ(ui.messages[0].text, "Are you sure you want to delete Source 'S1'?");
        // A No to the last question still leaves the source and all three receivers, so nothing
        // may be deleted until the answers are complete.
        EXPECT_EQ(m.doc.m_Sources.Count(), c.deleted ? 0 : 1);
        EXPECT_EQ(m.doc.m_Receivers.Count(), c.deleted ? 1 : 3);
        EXPECT_NE(m.Receiver("Other"), nullptr);
    }
}

TEST(SourceForm, ARefusedAddThenApplyKeepsWhatTheDialogDoesNotShow) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("New");
    // The Add clashes with the existing name. If the form had already switched to the new source's
    // defaults, the Apply would write them over this one.
    launcher.scripts.push_back(
        {Step{{}, kListAdd}, Step{{{kSrcRadius, "2"}}, kListApply}, Step{{}, ButtonCancel}});
    SourceForm form(m.doc);
    launcher.Run(form);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Source must have a unique name!");
    const CSource& s = m.Item(0);
    EXPECT_EQ(s.m_strName, "New");
    EXPECT_FLOAT_EQ(s.m_fRadius, 2 * mm);
    // The centre is recomputed from the shown offsets, -3 and -2 from the face centre, and has to
    // come back to (2, 3, 0) mm.
    ExpectVector(s.m_fCenter, 2 * mm, 3 * mm, 0);
    ExpectCarried(s);
}

TEST(SourceForm, TheAdvancedDialogSetsTheDiscWindowsDelayAndArray) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("S1");
    launcher.scripts.push_back({Step{{}, kSrcAdvanced}, Step{{}, ButtonOk}});
    // This script has three steps. The first OK is refused because of the division 1e11, but its
    // other edits stay on screen. The second corrects the division and clears the array box, and
    // the third closes the dialog and passes the values to the source.
    launcher.scripts.push_back({Step{{{kAdvCenter + 2, "4"},
                                      {kAdvNormal, "1"},
                                      {kAdvNormal + 2, "0"},
                                      {kAdvDelay, "3"},
                                      {kAdvLWindow, "Blackmann"},
                                      {kAdvDivision + 1, "1e11"}},
                                     ButtonOk},
                                Step{{{kAdvDivision + 1, "2"}, {kAdvArray, "0"}}, kAdvArray},
                                Step{{}, ButtonOk}});
    SourceForm form(m.doc);
    ASSERT_EQ(launcher.Run(form), ButtonOk);
    const auto& shown = launcher.opened.at(1).shown;
    EXPECT_EQ(launcher.opened[1].title, "Source Advanced Configuration");
    EXPECT_EQ(shown.at(kAdvCenter), "2");
    // The delay is shown in microseconds, so the stored 2e-6 s appears as 2 and the typed 3
    // becomes 3e-6.
    EXPECT_EQ(shown.at(kAdvDelay), "2");
    EXPECT_EQ(shown.at(kAdvLWindow), "Hanning");
    EXPECT_EQ(shown.at(kAdvArray), "1");
    ASSERT_EQ(launcher.refusals.size(), 1u);
    EXPECT_EQ(launcher.refusals[0].control, kAdvDivision + 1);
    const CSource& s = m.Item(0);
    // x = 2 mm is on no face: the centre as entered, the location Advanced.
    ExpectVector(s.m_fCenter, 2 * mm, 3 * mm, 4 * mm);
    ExpectVector(s.m_fNormal, 1, 0, 0);
    EXPECT_FLOAT_EQ(s.m_fDelay, 3e-6f);
    EXPECT_EQ(s.m_strLWindow, "Blackmann");
    EXPECT_EQ(s.m_fChannelDivision[1], 2.0f);
    EXPECT_EQ(s.m_nArray, 0);
    EXPECT_EQ(s.m_nArray2, 0);
    // Clearing the array box also resets the zero times, which Model::Add had set to 1 and 2
    // microseconds, and disables the array time delay button.
    EXPECT_EQ(s.m_fPreZeroTime, 0.0f);
    EXPECT_EQ(s.m_fPostZeroTime, 0.0f);
    EXPECT_EQ(form.m_strLocation, "Advanced");
    EXPECT_FALSE(form.IsEnabled(kSrcArrayTimeDelay));
    EXPECT_EQ(ApodizationWindowEntries().front(), "Bartlett");
}

TEST(SourceForm, TheArrayTimeDelayShowsTheComputedDelaysAndStoresTheZeroTimes) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    CSource& s = m.Add("S1");
    // Mode 1 derives the law from a focal length and an angle. A zero a0 means no focus, and a1 is
    // the tangent of the deflection, so 1 stands for 45 degrees.
    s.m_nDelayMode = 1;
    s.m_fLawCoef[0] = 0;
    s.m_fLawCoef[1] = 1; // steered by 45 degrees
    launcher.scripts.push_back({Step{{}, kSrcArrayTimeDelay}, Step{{}, ButtonOk}});
    launcher.Answer({{kDelayPreZero, "0.5"}, {kDelayPostZero, "1.5"}});
    SourceForm form(m.doc);
    ASSERT_EQ(launcher.Run(form), ButtonOk);
    ASSERT_EQ(launcher.opened.size(), 2u);
    EXPECT_EQ(launcher.opened[1].title, "Source Array Time Delay");
    // rfind with position 0 can match at the start alone, which makes this a prefix test: the
    // wording is fixed, the computed delays are not.
    EXPECT_EQ(launcher.opened[1].shown.at(kDelayText).rfind("Array Time Delay:\nFront = ", 0), 0u);
    EXPECT_EQ(launcher.opened[1].shown.at(kDelayPreZero), "1");
    EXPECT_FLOAT_EQ(m.Item(0).m_fPreZeroTime, 0.5e-6f);
    EXPECT_FLOAT_EQ(m.Item(0).m_fPostZeroTime, 1.5e-6f);

    // A source whose region has no material: the document's reason.
    m.doc.m_Sources[0].m_nRegionGray = 7;
    FakeLauncher failing;
    failing.scripts.push_back({Step{{}, kSrcArrayTimeDelay}, Step{{}, ButtonCancel}});
    SourceForm again(m.doc);
    failing.Run(again);
    // One opened dialog means that the source dialog alone appeared; the reason is reported in
    // place of the nested one.
    EXPECT_EQ(failing.opened.size(), 1u);
    EXPECT_EQ(ui.messages.back().text, "No material is defined for gray level 7 in source 'S1'.");
    EXPECT_EQ(ui.messages.back().type, platform::MsgIconExclamation);
}

TEST(SourceForm, ChangeUserFilesStoresThePathsInTheModel) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("S1");
    // Building the model may already have marked it as modified. Clearing the flag ties the check
    // at the end to the new path.
    m.doc.SetModifiedFlag(false);
    // The path goes to the document when the nested dialog closes with OK, so cancelling the
    // source dialog afterwards does not undo it.
    launcher.scripts.push_back({Step{{}, kSrcUserFiles}, Step{{}, ButtonCancel}});
    launcher.Answer({{kUserPath1, "pulse.wtf"}});
    SourceForm form(m.doc);
    launcher.Run(form);
    EXPECT_EQ(launcher.opened.at(1).title, "Change User Files");
    EXPECT_EQ(m.doc.m_strUserFile1, "pulse.wtf");
    EXPECT_TRUE(m.doc.IsModified());
}

// The array dialog of sources and receivers.
TEST(ArrayLawForm, TheAutomaticLawAndTheEnableRule) {
    FakeUi ui;
    CSource s;
    s.m_fRadius = 2 * mm; // aperture 4 mm
    // Mode 1 opens the focal fields, mode 0 the coefficients and mode 2 both. The on-screen choice
    // is numbered differently: 0 is automatic, covering modes 1 and 2, and 1 is manual, which is
    // mode 0.
    const struct {
        int mode;
        bool lawEnabled, coefEnabled;
        int choice;
    } rules[] = {{1, true, false, 0}, {0, false, true, 1}, {2, true, true, 0}};
    for (const auto& r : rules) {
        s.m_nDelayMode = static_cast<std::int16_t>(r.mode);
        ArrayLawForm form(s, false);
        form.OnInit();
        EXPECT_EQ(form.IsEnabled(kArrayFocalLength), r.lawEnabled) << r.mode;
        EXPECT_EQ(form.IsEnabled(kArrayCoef0 + 3), r.coefEnabled) << r.mode;
        EXPECT_EQ(form.m_nModeChoice, r.choice);
        EXPECT_EQ(form.m_strLabel[4], "a4");
    }

    FakeLauncher launcher;
    s.m_nDelayMode = 0;
    s.m_fLawCoef[0] = 9;
    s.m_fLawCoef[3] = 0.5f;
    // a3 is typed while the law is still manual, in the same step that switches to automatic. The
    // "x" then fails as a number, and the last step completes the law.
    launcher.scripts.push_back({Step{{{kArrayCoef0 + 3, "0.75"}, {kArrayMode, "0"}}, kArrayMode},
                                Step{{{kArrayFocalLength, "x"}}, ButtonOk},
                                Step{{{kArrayFocalLength, "0"},
                                      {kArrayDeflection, "45"},
                                      {kArrayRegionGray, "12"},
                                      {kArrayFocalType, "Y axis"}},
                                     ButtonOk}});
    ArrayLawForm form(s, false);
    ASSERT_EQ(launcher.Run(form), ButtonOk);
    EXPECT_EQ(launcher.opened[0].title, "Source Array Configuration");
    EXPECT_EQ(launcher.refusals.size(), 1u) << "a refused number keeps the dialog open";
    EXPECT_EQ(s.m_nDelayMode, 1);
    // A focal length of 0 sets a0 to 0, replacing the 9 stored before.
    EXPECT_EQ(s.m_fLawCoef[0], 0.0f) << "unfocussed";
    // The tangent of the 45 degrees typed.
    EXPECT_FLOAT_EQ(s.m_fLawCoef[1], 1.0f);
    EXPECT_EQ(s.m_fLawCoef[3], 0.75f) << "typed while manual";
    EXPECT_EQ(s.m_nRegionGray, 12);
    EXPECT_EQ(s.m_nFocalType, 2);

    // Reopened: the focal length from a0 and the aperture.
    s.m_fLawCoef[0] = 5;
    ArrayLawForm reopened(s, true);
    reopened.OnInit();
    EXPECT_EQ(reopened.Title(), "Receiver Array Configuration");
    EXPECT_EQ(reopened.m_strFocalLength, "20");
    EXPECT_EQ(reopened.m_strDeflection, "45");
    EXPECT_EQ(reopened.m_strFocalType, "Y axis");
}

TEST(ArrayLawForm, AnAutomaticLawNeedsAnAperture) {
    FakeUi ui;
    CSource s; // radius 0
    FakeLauncher launcher;
    // a0 is the focal length divided by the aperture, and with radius 0 that would be 10 / 0. The
    // OK is refused at the focal length, the script has no further step, and the run ends as a
    // Cancel with a0 untouched.
    launcher.Answer({{kArrayFocalLength, "10"}});
    ArrayLawForm form(s, false);
    EXPECT_EQ(launcher.Run(form), ButtonCancel);
    ASSERT_EQ(launcher.refusals.size(), 1u);
    EXPECT_EQ(launcher.refusals[0].control, kArrayFocalLength);
    EXPECT_EQ(s.m_fLawCoef[0], 0.0f);
}

} // namespace
