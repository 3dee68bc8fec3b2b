// The receiver dialog and its advanced and array dialogs on the desktop:
// what they show, what typing, the file chooser of Save to File and OK
// store, and a refused Apply's message with the cleared output file.
#include "dialogs/ArrayLawForm.h"
#include "dialogs/ReceiverForm.h"
#include "dialogs/TransducerAdvancedForm.h"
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

// The document keeps lengths in metres while the dialogs show millimetres, so expected stored
// values are written as 7 * mm.
constexpr float mm = 1e-3f;

// A receiver on Max X at (10, 4, 6) mm with a value in every control and in
// the advanced and array dialogs.
void AddReceiver(CDornoDoc& doc, const std::string& name, const std::string& output) {
    doc.AllocReceiverList();
    CReceiver r;
    r.m_strName = name;
    r.m_strOutputFile = output;
    // Centre, normal, in-plane axis and radius, in mm. The model is 10 mm along each axis, so on
    // Max. X the offsets from the face's middle are 4 - 5 = -1 and 6 - 5 = 1, which the dialog
    // must show as horizontal and vertical offset.
    PlaceDisc(r, {{10, 4, 6}, {-1, 0, 0}, {0, -1, 0}, 1});
    r.m_nDataType = 1;
    r.m_nPhaseType = 1;
    r.m_nSEnabled = 0;
    // An amplitude factor, shown in the advanced dialog as decibels: 20 * log10(2) = 6.0206.
    r.m_fGain = 2.0f;
    r.m_fBlankingTime = 1e-6f;
    r.m_fRecordDuration = 3e-5f;
    r.m_nArray = r.m_nArray2 = 1;
    // A focal length expressed in apertures, not in mm, so the length shown changes with the
    // radius.
    r.m_fLawCoef[0] = 2;
    // AddReceiver answers 1 on success; on refusal the document's message tells why, so it is
    // printed with the failure.
    EXPECT_EQ(doc.AddReceiver(r), 1) << doc.m_strMessage;
}

} // namespace

TEST_F(ItemDialogTest, ReceiverDialogShowsTheReceiverAndOkStoresWhatIsTyped) {
    testing_support::TempDir dir;
    const std::string output = dir.File("probe.txt");
    AddReceiver(doc, "R1", "");
    std::vector<int> mismatches;
    std::map<int, std::string> opened, advanced;
    bool dampingShown = true;
    std::string focalLength, outputShown;
    WhenDialogOf(150, [&](FormDialog& d) {
        // Both snapshots have to be taken before the first Type, since they describe the dialog as
        // it opened.
        mismatches = Mismatches(d);
        opened = ShownAll(d, {kListNumber, kListName, kRcvLocation, kRcvRadius, kRcvHOffset,
                              kRcvVOffset, kRcvDataType, kRcvPhaseType, kRcvLongitudinal, kRcvShear,
                              kRcvSaveToFile, kRcvOutputFile});
        Type(d, kListName, "R2");
        Pick(d, kRcvLocation, "Min. Z");
        Type(d, kRcvRadius, "2");
        Type(d, kRcvHOffset, "2");
        Type(d, kRcvVOffset, "0");
        Pick(d, kRcvDataType, "Pressure");
        Pick(d, kRcvPhaseType, "Squared");
        ClickControl(d, kRcvLongitudinal);
        // The answer is set up before the click because the chooser opens inside the click and
        // blocks it until answered.
        AnswerNextFileDialog(QString::fromStdString(output));
        ClickControl(d, kRcvSaveToFile);
        outputShown = Shown(W(d, kRcvOutputFile));

        // Each nested dialog's callback is registered inside the callback of its parent, just
        // before the control that opens it is clicked. The clicks return from the inside out:
        // array dialog, advanced dialog, receiver dialog.
        WhenDialogOf(149, [&](FormDialog& a) {
            advanced = ShownAll(a, {kAdvGain, kAdvBlanking, kAdvDuration, kAdvArray});
            dampingShown = Visible(a, kAdvDamping);
            Type(a, kAdvGain, "20");
            Type(a, kAdvBlanking, "5");
            Type(a, kAdvDuration, "40");
            WhenDialogOf(175, [&](FormDialog& law) {
                EXPECT_EQ(law.windowTitle(), QStringLiteral("Receiver Array Configuration"));
                // The radius typed above, not the stored 1 mm, must reach this dialog: 2 apertures
                // of 2 * 2 mm give 8, where the stored radius would give 4.
                focalLength = Shown(W(law, kArrayFocalLength));
                Click(&law, QStringLiteral("OK"));
            });
            ClickControl(a, kAdvDetail);
            Click(&a, QStringLiteral("OK"));
        });
        ClickControl(d, kRcvAdvanced);
        Click(&d, QStringLiteral("&OK"));
    });
    RunReceiverDialog(doc, launcher, dir.path().string());

    const std::map<int, std::string> expected = {
        {kListNumber, "Receiver No.: 1"},
        {kListName, "R1"},
        {kRcvLocation, "Max. X"},
        {kRcvRadius, "1"},
        {kRcvHOffset, "-1"},
        {kRcvVOffset, "1"},
        {kRcvDataType, "Velocity"},
        {kRcvPhaseType, "1"}, // the list's entry "Absolute"
        {kRcvLongitudinal, "1"},
        {kRcvShear, "0"},
        {kRcvSaveToFile, "0"},
        {kRcvOutputFile, ""},
    };
    EXPECT_TRUE(mismatches.empty()) << "a control does not show its member";
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(outputShown, output);
    EXPECT_EQ(advanced, (std::map<int, std::string>{
                            {kAdvGain, "6.0206"},
                            {kAdvBlanking, "1"},
                            {kAdvDuration, "30"},
                            {kAdvArray, "1"},
                        }));
    EXPECT_FALSE(dampingShown);
    EXPECT_EQ(focalLength, "8") << "a0 2 times the aperture, twice the radius typed";

    const CReceiver& r = doc.m_Receivers[0];
    EXPECT_EQ(r.m_strName, "R2");
    // Min. Z with h 2 and v 0: (Lx/2 + h, Ly/2 + v, 0).
    EXPECT_NEAR(r.m_fCenter[0], 7 * mm, 1e-7);
    // With a 10 mm model the formula above gives 10/2 + 2 = 7 and 10/2 + 0 = 5.
    EXPECT_NEAR(r.m_fCenter[1], 5 * mm, 1e-7);
    EXPECT_NEAR(r.m_fCenter[2], 0, 1e-7);
    EXPECT_FLOAT_EQ(r.m_fRadius, 2 * mm);
    // "Pressure" is stored as 3 and "Squared" as 2; the receiver started with 1 in both members,
    // so neither value can be a leftover.
    EXPECT_EQ(r.m_nDataType, 3);
    EXPECT_EQ(r.m_nPhaseType, 2);
    EXPECT_EQ(r.m_nLEnabled, 0);
    EXPECT_EQ(r.m_strOutputFile, output);
    // The typed 20 dB turns back into a factor: 10^(20/20) = 10. The two times below go from
    // microseconds to seconds.
    EXPECT_FLOAT_EQ(r.m_fGain, 10.0f);
    EXPECT_FLOAT_EQ(r.m_fBlankingTime, 5e-6f);
    EXPECT_FLOAT_EQ(r.m_fRecordDuration, 4e-5f);

    // Escape leaves the receiver as it was.
    WhenDialogOf(150, [&](FormDialog& d) {
        Type(d, kListName, "Other");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    RunReceiverDialog(doc, launcher, dir.path().string());
    EXPECT_EQ(doc.m_Receivers[0].m_strName, "R2");
}

TEST_F(ItemDialogTest, ReceiverDialogShowsTheOutputFileThatARefusedApplyCleared) {
    AddReceiver(doc, "R1", "");
    AddReceiver(doc, "R2", "shared.txt");
    QStringList said;
    std::string first, path, box;
    WhenDialogOf(150, [&](FormDialog& d) {
        // Goes to R1, whose output file is blank, so the name typed next clashes with the one R2
        // already holds.
        Click(&d, QStringLiteral("&Previous"));
        first = Shown(W(d, kListName));
        Type(d, kRcvOutputFile, "shared.txt");
        {
            // The block limits the answerer to this one Apply, and its messages are copied out
            // before it is destroyed.
            MessageBoxAnswerer answer(QStringLiteral("OK"));
            Click(&d, QStringLiteral("&Apply"));
            said = answer.said;
        }
        // Read from the widgets while the dialog is still open: a refused Apply must refresh what
        // is shown, not just clear the receiver's member.
        path = Shown(W(d, kRcvOutputFile));
        box = Shown(W(d, kRcvSaveToFile));
        d.reject();
    });
    RunReceiverDialog(doc, launcher);
    EXPECT_EQ(first, "R1");
    // value(0) yields an empty string when no message came, so that case fails the comparison
    // instead of indexing past the end.
    EXPECT_EQ(said.value(0),
              QStringLiteral("Receiver output file must have a unique file name or blank!"));
    EXPECT_EQ(path, "");
    // The Save to File box follows the path: once the path is blank the box is unchecked.
    EXPECT_EQ(box, "0");
    EXPECT_EQ(doc.m_Receivers[0].m_strOutputFile, "");
}
