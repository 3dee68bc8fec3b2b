/*
 * Runs the electrode and electrode pair dialogs with scripted presses and checks what reaches the
 * document's lists. The dialogs edit texts in display units, millimetres, decibels and
 * microseconds, and convert them when Apply or OK stores a record. The pair tests follow one
 * signal string through splitting into name, path and numbers and back again. Nested dialogs take
 * their scripts from the same queue, so the outer dialog's script is queued first.
 */
#include "dialogs/ElectrodeForms.h"

#include "dialogs/TimeFunctionForm.h"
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

// The 10 mm cube of 100^3 voxels of 0.1 mm.
struct Model {
    CDornoDoc doc;
    Model() { test_models::MakeObject(doc, 100, 100, 100, 0); }
};

TEST(ElectrodeForm, AnEmptyListShowsTheWholeFaceInMillimetresAndAddsZeroRectangles) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    // Save to File with no electrode is passed over in silence, so the one message comes from
    // Apply. Add then creates a record of its own, without needing an Apply first.
    launcher.scripts.push_back({Step{{{kElecSaveToFile, "1"}}, kElecSaveToFile},
                                Step{{}, kListApply}, Step{{}, kListAdd}, Step{{}, ButtonCancel}});
    RunElectrodeDialog(m.doc, launcher);
    EXPECT_EQ(m.doc.m_strDisplayKind, "Electrodes");
    const auto& shown = launcher.opened.at(0).shown;
    EXPECT_EQ(launcher.opened[0].title, "Electrode Configuration");
    EXPECT_EQ(shown.at(kListNumber), "Electrode No.: 0");
    EXPECT_EQ(shown.at(kElecX), "0");
    EXPECT_EQ(shown.at(kElecXSize), "10");
    EXPECT_EQ(shown.at(kElecYSize), "10");
    ASSERT_EQ(ui.messages.size(), 1u) << "Save to File with no electrode says nothing";
    EXPECT_EQ(ui.messages[0].text,
              "This model has no defined Electrode\nTo add new Electrode, press \"add\" button");
    EXPECT_TRUE(ui.fileRequests.empty());
    ASSERT_EQ(m.doc.m_Electrodes.Count(), 1);
    const CElectrode& e = m.doc.m_Electrodes[0];
    EXPECT_EQ(e.m_strName, "New");
    // The boxes showed the whole 10 mm face, yet the new electrode does not take those sizes: it
    // starts as a zero rectangle.
    EXPECT_EQ(e.m_fX1, 0.0f);
    EXPECT_EQ(e.m_fY1, 0.0f);
}

TEST(ElectrodeForm, ApplyStoresTheRectangleTheGainAndTheDataType) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.doc.AllocElectrodeList();
    CElectrode e;
    e.m_strName = "E1";
    m.doc.AddElectrode(e);
    launcher.Answer({{kElecX, "1"},
                     {kElecY, "2"},
                     {kElecZ, "3"},
                     {kElecXSize, "4"},
                     {kElecYSize, "5"},
                     {kElecGain, "6"},
                     {kElecDataType, "Current"}});
    RunElectrodeDialog(m.doc, launcher);
    const CElectrode& r = m.doc.m_Electrodes[0];
    EXPECT_FLOAT_EQ(r.m_fX0, 0.001f);
    EXPECT_FLOAT_EQ(r.m_fY0, 0.002f);
    // The record holds two opposite corners, the boxes one corner and the sizes: 1 + 4 = 5 mm here
    // and 2 + 5 = 7 mm for y.
    EXPECT_FLOAT_EQ(r.m_fX1, 0.005f);
    EXPECT_FLOAT_EQ(r.m_fY1, 0.007f);
    EXPECT_FLOAT_EQ(r.m_fZ, 0.003f);
    // The gain box is in decibels, the record holds the amplitude ratio: 10^(6 / 20) = 1.99526.
    EXPECT_NEAR(r.m_fGain, 1.99526f, 1e-5);
    EXPECT_EQ(r.m_nDataType, 1);

    // Opening again without typing shows that the conversions reverse cleanly: the ratio 1.99526
    // is shown as "6", and 5 - 1 mm as size "4".
    launcher.Answer({});
    RunElectrodeDialog(m.doc, launcher);
    const auto& shown = launcher.opened.back().shown;
    EXPECT_EQ(shown.at(kElecGain), "6");
    EXPECT_EQ(shown.at(kElecXSize), "4");
    EXPECT_EQ(shown.at(kElecYSize), "5");
    EXPECT_EQ(shown.at(kElecDataType), "Current");
    // "Current" comes first in the list but is stored as 1, so the list position is not the stored
    // value.
    EXPECT_EQ(ElectrodeForm::DataTypeEntries().front(), "Current");
}

TEST(ElectrodeForm, SaveToFileSetsThePathAndAddKeepsIt) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.doc.AllocElectrodeList();
    CElectrode e;
    e.m_strName = "E1";
    // A rectangle of 2 mm lets the added electrode's zero size show that Add resets the rectangle
    // while it carries the output path over.
    e.m_fX1 = e.m_fY1 = 0.002f;
    m.doc.AddElectrode(e);
    ui.chosenFiles = {"/out/e1.txt"};
    launcher.scripts.push_back({Step{{{kElecSaveToFile, "1"}}, kElecSaveToFile},
                                Step{{}, kListApply}, Step{{}, kListAdd}, Step{{}, ButtonCancel}});
    ElectrodeForm form(m.doc, "/out");
    launcher.Run(form);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].initialFolder, "/out");
    ASSERT_EQ(m.doc.m_Electrodes.Count(), 2);
    EXPECT_EQ(m.doc.m_Electrodes[0].m_strOutputFile, "/out/e1.txt");
    const CElectrode& added = m.doc.m_Electrodes[1];
    EXPECT_EQ(added.m_strName, "New");
    EXPECT_EQ(added.m_strOutputFile, "/out/e1.txt");
    EXPECT_EQ(added.m_fX1, 0.0f);
    EXPECT_EQ(form.m_nSaveToFile, 1);

    // Sets the member as the unticked box would and calls the handler directly: unticking clears
    // the path.
    form.m_nSaveToFile = 0;
    form.OnButton(kElecSaveToFile, launcher);
    EXPECT_EQ(form.m_strOutputFile, "");
}

// A pair whose signal A is a Square Pulse with its own parameters.
struct PairModel : Model {
    PairModel() {
        doc.AllocElectrodePairList();
        CElectrodePair p;
        p.m_strName = "P1";
        p.m_strTimeFunctionA = "Square Pulse,3,2,0,2e-07";
        // A file signal carries its path in angle brackets after the name; its last number, 2.5,
        // is the amplitude that the detail dialog edits.
        p.m_strTimeFunctionB = "File<w.wtf>,1,2.5";
        p.m_fDurationA = 2e-6f;
        p.m_bDurationOnlyA = 1;
        p.m_bDurationOnlyB = 1;
        p.m_fGap = 0.0005f;
        p.m_fDelay = 1e-6f;
        doc.AddElectrodePair(p);
    }
    const CElectrodePair& Pair() { return doc.m_ElectrodePairs[0]; }
};

TEST(ElectrodePairForm, TheSignalsTakeNewDefaultsOnceAndTheRestPassesThrough) {
    FakeUi ui;
    FakeLauncher launcher;
    PairModel m;
    // "Sine Pulse" is a new function for signal A, so it gets that function's default parameters.
    // "Sine Puls" matches no entry and is the one refusal. "File" is what signal B already was, so
    // its path and numbers are kept.
    launcher.scripts.push_back(
        {Step{{{kPairATimeFunction, "Sine Pulse"}, {kPairGap, "0.25"}}, kListApply},
         Step{{{kPairBTimeFunction, "Sine Puls"}}, kListApply},
         Step{{{kPairBTimeFunction, "File"}}, kListApply}, Step{{}, ButtonCancel}});
    RunElectrodePairDialog(m.doc, launcher);
    EXPECT_EQ(m.doc.m_strDisplayKind, "ElectrodePairs");
    const auto& shown = launcher.opened.at(0).shown;
    EXPECT_EQ(launcher.opened[0].title, "Electrode Pair Configuration");
    EXPECT_EQ(shown.at(kPairATimeFunction), "Square Pulse");
    EXPECT_EQ(shown.at(kPairBTimeFunction), "File");
    EXPECT_EQ(shown.at(kPairGap), "0.5");
    EXPECT_EQ(shown.at(kPairDelay), "1");
    EXPECT_EQ(launcher.refusals.size(), 1u);
    const CElectrodePair& p = m.Pair();
    EXPECT_EQ(p.m_strTimeFunctionA, "Sine Pulse,2,1,1e+06");
    EXPECT_EQ(p.m_strTimeFunctionB, "File<w.wtf>,1,2.5");
    EXPECT_FLOAT_EQ(p.m_fGap, 0.00025f);
    EXPECT_FLOAT_EQ(p.m_fDelay, 1e-6f);
    EXPECT_EQ(p.m_bDurationOnlyA, 1);
    EXPECT_EQ(p.m_bDurationOnlyB, 1);
    ElectrodePairForm form(m.doc);
    // This box is hidden, yet the flag checked above kept its value through the store.
    EXPECT_FALSE(form.IsShown(kPairADurationOnly));
    EXPECT_EQ(ElectrodePairTimeFunctionEntries().size(), 9u);
    EXPECT_EQ(ElectrodePairTimeFunctionEntries()[5], "Square Pulse");
}

TEST(ElectrodePairForm, DetailSetsTheAmplitudeOfAFileSignalWhichApplyKeeps) {
    FakeUi ui;
    FakeLauncher launcher;
    PairModel m;
    launcher.scripts.push_back(
        {Step{{}, kPairBDetail}, Step{{}, kListApply}, Step{{}, ButtonCancel}});
    // Taken by the nested detail dialog, as the pair dialog has already used the first script. The
    // duration is typed in microseconds: 6 is stored as 6e-6 s.
    launcher.Answer({{kTfValue1, "4"}, {kTfDuration, "6"}});
    ElectrodePairForm form(m.doc);
    launcher.Run(form);
    ASSERT_EQ(launcher.opened.size(), 2u);
    EXPECT_EQ(launcher.opened[1].shown.at(kTfName), "File<w.wtf>");
    EXPECT_EQ(m.Pair().m_strTimeFunctionB, "File<w.wtf>,1,4");
    EXPECT_FLOAT_EQ(m.Pair().m_fDurationB, 6e-6f);
    // The box holds just the function's name and the path is kept beside it, so the later Apply
    // has to join both again to keep "File<w.wtf>,1,4".
    EXPECT_EQ(form.m_B.text, "File");
    EXPECT_EQ(form.m_B.path, "w.wtf");
}

TEST(ElectrodePairForm, AnEmptyListRefusesDetail) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    // Detail and Apply each give a message on the empty list, but the user files dialog needs no
    // pair and opens. It finds no script and is cancelled, after which the outer steps go on.
    launcher.scripts.push_back({Step{{}, kPairADetail}, Step{{}, kListApply},
                                Step{{}, kPairUserFiles}, Step{{}, ButtonCancel}});
    RunElectrodePairDialog(m.doc, launcher);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Please add electrode pair before check this option.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
    EXPECT_EQ(ui.messages[1].text, "This model has no defined Electrode Pair\nTo add new "
                                   "Electrode Pair, press \"add\" button");
    EXPECT_EQ(launcher.opened.at(1).title, "Change User Files");
}

} // namespace
