/*
 * Runs the receiver dialog and its nested advanced and array dialogs without a screen, then
 * inspects the stored CReceiver and the form's fields. A FakeLauncher takes one script for each
 * dialog opened, in order of opening; a script is a list of Steps, each with edits followed by a
 * button. The launcher records titles, the values first shown and refusals, while FakeUi collects
 * message boxes and file requests. FakeUi is not passed to anything, so each test declares it
 * before a form runs. Model supplies the document, and ExpectCarried checks that values missing
 * from the main dialog survive.
 */
#include "dialogs/ReceiverForm.h"

#include "dialogs/ArrayLawForm.h"
#include "dialogs/TransducerAdvancedForm.h"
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

// The 10 mm cube of 100^3 voxels of 0.1 mm.
struct Model {
    CDornoDoc doc;
    Model() {
        test_models::MakeObject(doc, 100, 100, 100, 0);
        // The list has to exist before Add or the dialog can store a receiver.
        doc.AllocReceiverList();
    }

    // A receiver on Max X at (10, 4, 6) mm with values the dialog does not
    // show.
    CReceiver& Add(const std::string& name, const std::string& output = "") {
        // The disc lies on the face x = 10 mm with its normal pointing into the cube. The result
        // refers to the element held by the document, so a test can alter the receiver after
        // adding it. Gain, times, damping and law values are chosen to be recognisable in
        // ExpectCarried.
        CReceiver r;
        r.m_strName = name;
        r.m_strOutputFile = output;
        const float centre[3] = {10 * mm, 4 * mm, 6 * mm}, normal[3] = {-1, 0, 0};
        std::copy(centre, centre + 3, r.m_fCenter);
        std::copy(normal, normal + 3, r.m_fNormal);
        r.m_fRadius = 1 * mm;
        r.m_fGain = 2.0f;
        r.m_fBlankingTime = 1e-6f;
        r.m_fRecordDuration = 3e-5f;
        r.m_fDamping = 0.5f;
        r.m_nArray = r.m_nArray2 = 1;
        r.m_fLawCoef[0] = 2;
        EXPECT_EQ(doc.AddReceiver(r), 1) << doc.m_strMessage;
        return doc.m_Receivers[doc.m_Receivers.Count() - 1];
    }

    const CReceiver& Item(int i) { return doc.m_Receivers[i]; }
};

// The numbers repeat those set in Model::Add, and the two places must change together. A form that
// rebuilt the receiver from its own fields alone would lose them.
void ExpectCarried(const CReceiver& r) {
    EXPECT_FLOAT_EQ(r.m_fGain, 2.0f);
    EXPECT_FLOAT_EQ(r.m_fBlankingTime, 1e-6f);
    EXPECT_FLOAT_EQ(r.m_fRecordDuration, 3e-5f);
    EXPECT_EQ(r.m_fDamping, 0.5f);
    EXPECT_EQ(r.m_nArray, 1);
    EXPECT_EQ(r.m_fLawCoef[0], 2.0f);
}

TEST(ReceiverForm, ApplyPlacesTheDiscAndStoresWhatItRecords) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("R1");
    // Without a script the dialog just opens and closes, which is enough to record what it shows.
    RunReceiverDialog(m.doc, launcher);
    EXPECT_EQ(m.doc.m_strDisplayKind, "Receivers");
    const auto& shown = launcher.opened.at(0).shown;
    EXPECT_EQ(launcher.opened[0].title, "Receiver Configuration");
    EXPECT_EQ(shown.at(kListNumber), "Receiver No.: 1");
    EXPECT_EQ(shown.at(kRcvLocation), "Max. X");
    // Offsets are in millimetres from the face centre at 5 mm. On an X face horizontal is y and
    // vertical is z, so (4, 6) shows as 4 - 5 = -1 and 6 - 5 = 1.
    EXPECT_EQ(shown.at(kRcvHOffset), "-1");
    EXPECT_EQ(shown.at(kRcvVOffset), "1");
    EXPECT_EQ(shown.at(kRcvDataType), "Displacement");
    EXPECT_EQ(shown.at(kRcvPhaseType), "Actual");
    EXPECT_EQ(shown.at(kRcvSaveToFile), "0");

    // On Min. Z the horizontal axis is x and the vertical one y: 5 + 2 = 7 mm and 5 + 0 = 5 mm,
    // with z = 0. The normal turns to +z and the shear direction to +x.
    launcher.Answer({{kRcvLocation, "Min. Z"},
                     {kRcvHOffset, "2"},
                     {kRcvVOffset, "0"},
                     {kRcvDataType, "Pressure"},
                     {kRcvPhaseType, "Squared"},
                     {kRcvShear, "0"}});
    RunReceiverDialog(m.doc, launcher);
    const CReceiver& r = m.Item(0);
    EXPECT_NEAR(r.m_fCenter[0], 7 * mm, 1e-8);
    EXPECT_NEAR(r.m_fCenter[1], 5 * mm, 1e-8);
    EXPECT_EQ(r.m_fCenter[2], 0.0f);
    EXPECT_EQ(r.m_fNormal[2], 1.0f);
    EXPECT_EQ(r.m_fShear[0], 1.0f);
    EXPECT_EQ(r.m_nDataType, ReceiverPressure);
    EXPECT_EQ(r.m_nPhaseType, PhaseSquared);
    EXPECT_EQ(r.m_nSEnabled, 0);
    ExpectCarried(r);

    // A further opening proves that the stored type and phase codes map back to the same list
    // texts. The launcher has accumulated the earlier dialogs, hence back().
    launcher.Answer({});
    ReceiverForm form(m.doc);
    launcher.Run(form);
    EXPECT_EQ(launcher.opened.back().shown.at(kRcvDataType), "Pressure");
    EXPECT_EQ(launcher.opened.back().shown.at(kRcvPhaseType), "Squared");
}

TEST(ReceiverForm, AnAdvancedLocationShowsOffsetsZeroAndAddIsNewMidMinX) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    // x = 3 mm is on no face of the 10 mm cube.
    m.Add("R1").m_fCenter[0] = 3 * mm;
    launcher.scripts.push_back({Step{{}, kListAdd}, Step{{}, ButtonCancel}});
    ReceiverForm form(m.doc);
    launcher.Run(form);
    const auto& shown = launcher.opened.at(0).shown;
    EXPECT_EQ(shown.at(kRcvLocation), "Advanced");
    EXPECT_EQ(shown.at(kRcvHOffset), "0");
    EXPECT_EQ(shown.at(kRcvVOffset), "0");
    // Add stores at once, so the Cancel that follows does not take the new receiver away.
    ASSERT_EQ(m.doc.m_Receivers.Count(), 2);
    const CReceiver& added = m.Item(1);
    EXPECT_EQ(added.m_strName, "New");
    EXPECT_NEAR(added.m_fCenter[1], 5 * mm, 1e-8);
    EXPECT_EQ(added.m_fCenter[0], 0.0f);
    EXPECT_EQ(added.m_fNormal[0], 1.0f);
    // The gain is 1 and not R1's 2: a new receiver starts from defaults and does not copy the one
    // shown.
    EXPECT_EQ(added.m_fGain, 1.0f);
    EXPECT_EQ(form.m_strLocation, "Min. X");
}

TEST(ReceiverForm, SaveToFileChoosesClearsOrKeepsThePath) {
    const struct {
        const char* path; // the receiver's before the click
        int box;          // the box after the click
        // A null pointer marks the case where no file dialog may appear; an entry otherwise queues
        // one reply for it.
        const char* chosen;
        const char* stored;
        int shown;
    } cases[] = {
        {"", 1, "/out/r1.txt", "/out/r1.txt", 1},
        {"", 1, "", "", 0},           // cancelled without a path
        {"a.txt", 1, "", "a.txt", 1}, // cancelled with one
        {"a.txt", 0, nullptr, "", 0}, // cleared
    };
    for (const auto& c : cases) {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        m.Add("R1", c.path);
        if (c.chosen) ui.chosenFiles = {c.chosen};
        // Clicking a check box is scripted as an edit of its value and then a press of the same
        // control, so that its handler runs. The final OK writes the resulting path to the
        // receiver.
        launcher.scripts.push_back(
            {Step{{{kRcvSaveToFile, std::to_string(c.box)}}, kRcvSaveToFile}, Step{{}, ButtonOk}});
        ReceiverForm form(m.doc, "/out");
        launcher.Run(form);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(m.Item(0).m_strOutputFile, c.stored);
        EXPECT_EQ(form.m_nSaveToFile, c.shown);
        ASSERT_EQ(ui.fileRequests.size(), c.chosen ? 1u : 0u);
        if (c.chosen) {
            const platform::FileDialogRequest& q = ui.fileRequests[0];
            EXPECT_TRUE(q.save);
            EXPECT_EQ(q.defaultExt, "txt");
            EXPECT_EQ(q.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
            EXPECT_EQ(q.initialFolder, "/out");
            EXPECT_TRUE(q.overwritePrompt);
        }
    }
}

TEST(ReceiverForm, AnOutputFileAnotherReceiverWritesIsRefusedAndShownEmpty) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("R1", "shared.txt");
    m.Add("R2");
    // The edits land on R2, the receiver added last, with no selection step. Since R1 already
    // writes shared.txt, the Apply is refused as a whole and R2's radius stays at 1 mm as well.
    launcher.scripts.push_back(
        {Step{{{kRcvOutputFile, "shared.txt"}, {kRcvRadius, "3"}}, kListApply},
         Step{{}, ButtonCancel}});
    ReceiverForm form(m.doc);
    launcher.Run(form);
    ASSERT_EQ(launcher.refusals.size(), 1u);
    EXPECT_EQ(launcher.refusals[0].type, platform::MsgIconExclamation);
    EXPECT_EQ(form.m_strOutputFile, "");
    EXPECT_EQ(form.m_nSaveToFile, 0);
    EXPECT_EQ(form.m_strRadius, "3") << "the other edits stay on screen";
    EXPECT_EQ(m.Item(1).m_strOutputFile, "");
    EXPECT_EQ(m.Item(1).m_fRadius, 1 * mm);
}

TEST(ReceiverForm, TheAdvancedDialogConvertsGainAndTimes) {
    // Gain is 10^(dB / 20), so 6 dB gives 1.99526. Blanking and duration are typed in microseconds
    // and stored in seconds.
    const struct {
        const char* dB;
        float gain;
    } gains[] = {{"0", 1.0f}, {"20", 10.0f}, {"-20", 0.1f}, {"6", 1.99526f}};
    for (const auto& g : gains) {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        m.Add("R1");
        // This script belongs to the main dialog. Its Advanced button opens the nested one, which
        // takes the next script queued by Answer, and afterwards the main dialog goes on to OK.
        launcher.scripts.push_back({Step{{}, kRcvAdvanced}, Step{{}, ButtonOk}});
        launcher.Answer({{kAdvGain, g.dB}, {kAdvBlanking, "5"}, {kAdvDuration, "40"}});
        ReceiverForm form(m.doc);
        ASSERT_EQ(launcher.Run(form), ButtonOk);
        const CReceiver& r = m.Item(0);
        EXPECT_NEAR(r.m_fGain, g.gain, 1e-5) << g.dB;
        EXPECT_FLOAT_EQ(r.m_fBlankingTime, 5e-6f);
        EXPECT_FLOAT_EQ(r.m_fRecordDuration, 4e-5f);
        EXPECT_EQ(r.m_fDamping, 0.5f);
        const auto& shown = launcher.opened.at(1).shown;
        EXPECT_EQ(launcher.opened[1].title, "Receiver Advanced Configuration");
        // Model::Add stores a gain of 2, and 20 * log10(2) = 6.0206.
        EXPECT_EQ(shown.at(kAdvGain), "6.0206");
        EXPECT_EQ(shown.at(kAdvBlanking), "1");
        EXPECT_EQ(shown.at(kAdvDuration), "30");
        // Receivers have no damping box in this dialog, yet the stored 0.5 must survive, as
        // checked above.
        ReceiverAdvancedForm advanced(m.doc.m_Receivers[0]);
        EXPECT_FALSE(advanced.IsShown(kAdvDamping));
        EXPECT_FALSE(advanced.IsEnabled(kAdvAverageOnly));
    }
    EXPECT_EQ(FormatG(DecibelsFromGain(0.1)), "-20");
    EXPECT_DOUBLE_EQ(GainFromDecibels(20), 10.0);
}

TEST(ReceiverForm, TheArrayBoxAndDetailEditTheLaw) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("R1");
    launcher.scripts.push_back({Step{{}, kRcvAdvanced}, Step{{}, ButtonOk}});
    // Detail runs first and Array is cleared afterwards, so the test shows that switching the
    // array off keeps the law just edited. The focal length is a0 times the aperture: 2 * 2 mm = 4
    // mm shown, and the 4 typed goes back to a0 = 4 / 2 = 2.
    launcher.scripts.push_back(
        {Step{{}, kAdvDetail}, Step{{{kAdvArray, "0"}}, kAdvArray}, Step{{}, ButtonOk}});
    launcher.Answer({{kArrayFocalLength, "4"}});
    ReceiverForm form(m.doc);
    ASSERT_EQ(launcher.Run(form), ButtonOk);
    ASSERT_EQ(launcher.opened.size(), 3u);
    EXPECT_EQ(launcher.opened[2].title, "Receiver Array Configuration");
    EXPECT_EQ(launcher.opened[2].shown.at(kArrayFocalLength), "4") << "a0 2 of a 2 mm aperture";
    const CReceiver& r = m.Item(0);
    EXPECT_EQ(r.m_fLawCoef[0], 2.0f);
    EXPECT_EQ(r.m_nArray, 0);
    // One box governs both array flags.
    EXPECT_EQ(r.m_nArray2, 0);
}

TEST(ReceiverForm, ARefusedAddThenApplyKeepsWhatTheDialogDoesNotShow) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("New");
    // The new receiver would also be called "New", so it is refused. The Apply must then still act
    // on the existing receiver with its hidden values, and not on the defaults prepared for the
    // addition.
    launcher.scripts.push_back(
        {Step{{}, kListAdd}, Step{{{kRcvRadius, "2"}}, kListApply}, Step{{}, ButtonCancel}});
    ReceiverForm form(m.doc);
    launcher.Run(form);
    EXPECT_EQ(ui.messages.at(0).text, "Receiver must have a unique name!");
    EXPECT_FLOAT_EQ(m.Item(0).m_fRadius, 2 * mm);
    ExpectCarried(m.Item(0));
}

TEST(ReceiverForm, AnEmptyListRefusesAdvancedAndSaveToFile) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    launcher.scripts.push_back({Step{{}, kRcvAdvanced},
                                Step{{{kRcvSaveToFile, "1"}}, kRcvSaveToFile}, Step{{}, kListApply},
                                Step{{}, ButtonCancel}});
    ReceiverForm form(m.doc);
    launcher.Run(form);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text, "Please add receiver before check this option.");
    EXPECT_EQ(ui.messages[1].text, "Please add receiver before check this option.");
    EXPECT_EQ(ui.messages[2].text,
              "This model has no receiver\nTo add a receiver, press \"add\" button");
    // The box was ticked by the edit, so the refusal has to clear it again, and no file dialog may
    // follow.
    EXPECT_EQ(form.m_nSaveToFile, 0);
    EXPECT_TRUE(ui.fileRequests.empty());
}

} // namespace
