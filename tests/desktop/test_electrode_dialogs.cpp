// The electrode and electrode pair dialogs on the desktop: the rectangle in
// mm, the gain in dB, Save to File's chooser, the pair's signals with their
// time function dialog and the user files, Delete's question answered.
#include "dialogs/ElectrodeForms.h"
#include "dialogs/TimeFunctionForm.h"
#include "dialogs/UserFilesForm.h"
#include "support/TempDir.h"

#include "ItemDialogTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace dialogs;
using namespace dialog_test;
using namespace item_dialog_test;
using dialogs_qt::FormDialog;

} // namespace

// Adds one electrode, then opens the dialog again and leaves it with Escape. The form works in
// millimetres and decibels, while the document keeps metres and a linear factor, so the checks
// after the call are mainly about conversion.
TEST_F(ItemDialogTest, ElectrodeDialogAddsAnElectrodeTypedInMillimetresAndDecibels) {
    testing_support::TempDir dir;
    const std::string output = dir.File("electrode.txt");
    std::map<int, std::string> empty, added;
    // Set up for the dialog with this number before RunElectrodeDialog is called, since that call
    // returns when the dialog closes.
    WhenDialogOf(194, [&](FormDialog& d) {
        empty = ShownAll(d, {kListNumber, kElecX, kElecXSize, kElecYSize});
        Click(&d, QStringLiteral("&Add"));
        added = ShownAll(d, {kListNumber, kListName, kElecX, kElecXSize, kElecDataType, kElecGain,
                             kElecSaveToFile});
        const std::pair<int, const char*> typed[] = {
            {kElecX, "1"},     {kElecY, "2"},     {kElecZ, "3"},
            {kElecXSize, "4"}, {kElecYSize, "5"}, {kElecGain, "6"},
        };
        // Each field gets a different number, so that two fields stored in each other's place
        // would be noticed.
        for (const auto& [control, text] : typed) Type(d, control, text);
        Pick(d, kElecDataType, "Current");
        // Ticking Save to File opens a file chooser at once, so its answer has to be ready before
        // the click.
        AnswerNextFileDialog(QString::fromStdString(output));
        ClickControl(d, kElecSaveToFile);
        Click(&d, QStringLiteral("&OK"));
    });
    RunElectrodeDialog(doc, launcher, dir.path().string());
    // An empty list shows the object's face in mm.
    EXPECT_EQ(empty, (std::map<int, std::string>{{kListNumber, "Electrode No.: 0"},
                                                 {kElecX, "0"},
                                                 {kElecXSize, "10"},
                                                 {kElecYSize, "10"}}));
    // A new electrode starts with no size; it does not take over the 10 mm face shown for the
    // empty list.
    EXPECT_EQ(added, (std::map<int, std::string>{{kListNumber, "Electrode No.: 1"},
                                                 {kListName, "New"},
                                                 {kElecX, "0"},
                                                 {kElecXSize, "0"},
                                                 {kElecDataType, "Potential"},
                                                 {kElecGain, "0"},
                                                 {kElecSaveToFile, "0"}}));
    ASSERT_EQ(doc.m_Electrodes.Count(), 1);
    const CElectrode& e = doc.m_Electrodes[0];
    EXPECT_FLOAT_EQ(e.m_fX0, 0.001f);
    EXPECT_FLOAT_EQ(e.m_fY0, 0.002f);
    EXPECT_FLOAT_EQ(e.m_fZ, 0.003f);
    // The form takes a corner and a size, the document stores both corners: 1 mm + 4 mm = 0.005 m,
    // and for y 2 mm + 5 mm = 0.007 m.
    EXPECT_FLOAT_EQ(e.m_fX1, 0.005f);
    EXPECT_FLOAT_EQ(e.m_fY1, 0.007f);
    // 6 dB as an amplitude factor is 10^(6/20) = 1.9953.
    EXPECT_NEAR(e.m_fGain, 1.9953f, 1e-4f);
    EXPECT_EQ(e.m_nDataType, 1);
    EXPECT_EQ(e.m_strOutputFile, output);

    // Escape leaves the electrode as it was.
    WhenDialogOf(194, [&](FormDialog& d) {
        Type(d, kElecX, "9");
        // The 9 is already typed when Escape comes, so the dialog must not write to the document
        // before OK.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    RunElectrodeDialog(doc, launcher, dir.path().string());
    EXPECT_FLOAT_EQ(doc.m_Electrodes[0].m_fX0, 0.001f);
}

TEST_F(ItemDialogTest, ElectrodePairDialogEditsItsSignalsThroughTheTimeFunctionDialog) {
    // The list is allocated before a pair is added to it.
    doc.AllocElectrodePairList();
    CElectrodePair p;
    p.m_strName = "P1";
    // Metres and seconds here; the dialog shows 4 and 0.5 mm and a delay of 1 us.
    p.m_fX1 = p.m_fY1 = 0.004f;
    p.m_fGap = 0.0005f;
    p.m_fDelay = 1e-6f;
    // A time function is one string: its type, then its values, separated by commas. The form
    // shows the type alone in its list.
    p.m_strTimeFunctionA = "Square Pulse,2,1,1e-07";
    p.m_strTimeFunctionB = "Zero";
    p.m_bGivenPotentialB = 0;
    // Set to 1 so that the check at the end can tell whether OK keeps a member the form does not
    // show.
    p.m_bDurationOnlyA = 1;
    ASSERT_EQ(doc.AddElectrodePair(p), 1);
    QStringList question;
    std::vector<int> mismatches;
    std::map<int, std::string> opened;
    std::map<int, bool> shown;
    std::string detailName, comboAfterDetail;
    WhenDialogOf(195, [&](FormDialog& d) {
        mismatches = Mismatches(d);
        opened = ShownAll(d, {kListNumber, kListName, kElecXSize, kPairGap, kPairATimeFunction,
                              kPairAGiven, kPairBTimeFunction, kPairBGiven, kPairDelay});
        {
            // Delete asks first. With No the pair stays, and the edits below go on with it.
            MessageBoxAnswerer answer(QStringLiteral("&No"));
            Click(&d, QStringLiteral("&Delete"));
            question = answer.said;
        }

        Pick(d, kPairATimeFunction, "Sine Pulse");
        // Dialogs opened from a dialog are prepared the same way: the inner callback is set up
        // first, then the click opens the dialog and returns once it has closed.
        WhenDialogOf(151, [&](FormDialog& f) {
            detailName = Shown(W(f, kTfName));
            Type(f, kTfValue1, "3");
            Click(&f, QStringLiteral("&OK"));
        });
        ClickControl(d, kPairADetail);
        comboAfterDetail = Shown(W(d, kPairATimeFunction));
        Type(d, kPairGap, "0.25");
        // A click turns the box over, from the 0 set above to the 1 expected at the end.
        ClickControl(d, kPairBGiven);

        WhenDialogOf(161, [&](FormDialog& u) {
            Type(u, kUserPath1, "u1.wtf");
            Click(&u, QStringLiteral("OK"));
        });
        Click(&d, QStringLiteral("Change User File"));
        Click(&d, QStringLiteral("&OK"));
    });
    RunElectrodePairDialog(doc, launcher);
    EXPECT_TRUE(mismatches.empty()) << "a control does not show its member";
    EXPECT_EQ(opened, (std::map<int, std::string>{{kListNumber, "Electrode Pair No.: 1"},
                                                  {kListName, "P1"},
                                                  {kElecXSize, "4"},
                                                  {kPairGap, "0.5"},
                                                  {kPairATimeFunction, "Square Pulse"},
                                                  {kPairAGiven, "1"},
                                                  {kPairBTimeFunction, "Zero"},
                                                  {kPairBGiven, "0"},
                                                  {kPairDelay, "1"}}));
    // value(0) gives an empty string if no question was asked, so the check fails without reading
    // past the end of the list.
    EXPECT_EQ(question.value(0),
              QStringLiteral("Are you sure you want to delete Electrode Pair 'P1'?"));
    EXPECT_EQ(detailName, "Sine Pulse") << "the dialog opens on the type chosen";
    EXPECT_EQ(comboAfterDetail, "Sine Pulse");

    ASSERT_EQ(doc.m_ElectrodePairs.Count(), 1);
    const CElectrodePair& q = doc.m_ElectrodePairs[0];
    // rfind with position 0 tests the beginning of the string. The second value changed from 1 to
    // the typed 3, the 2 before it was kept, and what follows is left open.
    EXPECT_EQ(q.m_strTimeFunctionA.rfind("Sine Pulse,2,3,", 0), 0u) << q.m_strTimeFunctionA;
    EXPECT_EQ(q.m_strTimeFunctionB, "Zero");
    EXPECT_FLOAT_EQ(q.m_fGap, 0.00025f);
    EXPECT_EQ(q.m_bGivenPotentialB, 1);
    EXPECT_EQ(q.m_bDurationOnlyA, 1) << "passed through unseen";
    // The user file belongs to the document, not to the pair, and is stored by way of its own
    // dialog.
    EXPECT_EQ(doc.m_strUserFile1, "u1.wtf");
}
