// The source dialog and its advanced, array and array time delay dialogs on
// the desktop: what they show, what typing and their buttons store, and a
// companion receiver's question answered.
#include "dialogs/ArrayLawForm.h"
#include "dialogs/SourceForm.h"
#include "dialogs/TransducerAdvancedForm.h"

#include "ItemDialogTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace dialogs;
using namespace dialog_test;
using namespace item_dialog_test;
using dialogs_qt::FormDialog;

// Stored lengths are in metres: a radius typed as 1.5 ends up as 0.0015.
constexpr float mm = 1e-3f;

// A source on Min Z at (2, 3, 0) mm with a value in every control and in
// the advanced and array dialogs.
CSource& AddSource(CDornoDoc& doc, const std::string& name) {
    doc.AllocSourceList();
    // The receiver list is needed as well, because ticking pulse echo or through transmission adds
    // companion receivers to the document.
    doc.AllocReceiverList();
    CSource s;
    s.m_strName = name;
    // On the 10 mm model the middle of Min. Z is (5, 5), so a centre at (2, 3) has to show as
    // offsets 2 - 5 = -3 and 3 - 5 = -2.
    PlaceDisc(s, {{2, 3, 0}, {0, 0, 1}, {1, 0, 0}, 1});
    s.m_nVoidBacking = 1;
    s.m_nLMode = 1;
    s.m_nSMode = 0;
    // A time function is one text: the name, the number of values, then the values in SI units.
    // Here that is two values, 2 and 2e+06; the source dialog's list shows just the name.
    s.m_strLTimeFunction = "Sine Pulse,2,2,2e+06";
    s.m_strSTimeFunction = "File<w.wtf>,1,2.5";
    s.m_strLWindow = "Hanning";
    s.m_strSWindow = "Gaussian";
    s.m_fDelay = 2e-6f;
    s.m_fChannelDivision[1] = 4;
    s.m_nActiveChannel = 3;
    s.m_nSquareRegion = 1;
    s.m_nArray = s.m_nArray2 = 1;
    // Mode 0 leaves the law's coefficients to be edited by hand; choosing Automatic in the array
    // dialog turns it into 1.
    s.m_nDelayMode = 0;
    s.m_fLawCoef[2] = 0.25f;
    EXPECT_EQ(doc.AddSource(s), 1) << doc.m_strMessage;
    return doc.m_Sources[doc.m_Sources.Count() - 1];
}

} // namespace

TEST_F(ItemDialogTest, SourceDialogShowsTheSourceAndOkStoresWhatIsTyped) {
    AddSource(doc, "S1");
    std::vector<int> mismatches;
    std::map<int, std::string> opened;
    // Both start at the value that fails the test, so they prove something only if the callback
    // ran.
    bool signalTypeShown = true, arrayTimeDelayEnabled = false;
    WhenDialogOf(147, [&](FormDialog& d) {
        mismatches = Mismatches(d);
        opened =
            ShownAll(d, {kListNumber, kListName, kSrcLocation, kSrcRadius, kSrcHOffset, kSrcVOffset,
                         kSrcVoidBacking, kSrcPointSource, kSrcLongitudinal, kSrcShear,
                         kSrcLTimeFunction, kSrcSTimeFunction, kSrcPulseEcho, kSrcThrough});
        signalTypeShown = Visible(d, kSrcSignalType);
        arrayTimeDelayEnabled = W(d, kSrcArrayTimeDelay)->isEnabled();
        Type(d, kListName, "Probe");
        Pick(d, kSrcLocation, "Max. Y");
        Type(d, kSrcRadius, "1.5");
        Type(d, kSrcHOffset, "1");
        Type(d, kSrcVOffset, "2");
        // These clicks toggle: void backing goes from 1 to 0, point source and shear from 0 to 1.
        // Changing the starting values in AddSource would flip the results expected below.
        ClickControl(d, kSrcVoidBacking);
        ClickControl(d, kSrcPointSource);
        ClickControl(d, kSrcShear);
        Pick(d, kSrcLTimeFunction, "Sine Gaussian Pulse");
        Click(&d, QStringLiteral("&OK"));
    });
    RunSourceDialog(doc, launcher);
    const std::map<int, std::string> expected = {
        {kListNumber, "Source No.: 1"},
        {kListName, "S1"},
        {kSrcLocation, "Min. Z"},
        {kSrcRadius, "1"},
        {kSrcHOffset, "-3"},
        {kSrcVOffset, "-2"},
        {kSrcVoidBacking, "1"},
        {kSrcPointSource, "0"},
        {kSrcLongitudinal, "1"},
        {kSrcShear, "0"},
        {kSrcLTimeFunction, "Sine Pulse"},
        {kSrcSTimeFunction, "File"},
        {kSrcPulseEcho, "0"},
        {kSrcThrough, "0"},
    };
    EXPECT_TRUE(mismatches.empty()) << "a control does not show its member";
    EXPECT_EQ(opened, expected);
    EXPECT_FALSE(signalTypeShown);
    EXPECT_TRUE(arrayTimeDelayEnabled);

    const CSource& s = doc.m_Sources[0];
    EXPECT_EQ(s.m_strName, "Probe");
    // Max. Y with h 1 and v 2: (Lx/2 + v, Ly, Lz/2 + h), facing -y.
    EXPECT_NEAR(s.m_fCenter[0], 7 * mm, 1e-7);
    // In numbers: 10/2 + 2 = 7, then the full height 10, then 10/2 + 1 = 6.
    EXPECT_NEAR(s.m_fCenter[1], 10 * mm, 1e-7);
    EXPECT_NEAR(s.m_fCenter[2], 6 * mm, 1e-7);
    // The normal was +z on Min. Z; picking another face must turn it as well as move the centre.
    EXPECT_FLOAT_EQ(s.m_fNormal[1], -1.0f);
    EXPECT_FLOAT_EQ(s.m_fRadius, 1.5f * mm);
    EXPECT_EQ(s.m_nVoidBacking, 0);
    EXPECT_EQ(s.m_nPointSource, 1);
    EXPECT_EQ(s.m_nSMode, 1);
    // rfind with position 0 tests for a prefix. The values after the comma are the new type's own
    // and are left open.
    EXPECT_EQ(s.m_strLTimeFunction.rfind("Sine Gaussian Pulse,", 0), 0u) << s.m_strLTimeFunction;
    // The list shows this one as plain "File", yet the file name and its values must survive an OK
    // that did not touch it.
    EXPECT_EQ(s.m_strSTimeFunction, "File<w.wtf>,1,2.5");

    // Escape leaves the source as it was.
    WhenDialogOf(147, [&](FormDialog& d) {
        Type(d, kListName, "Other");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    RunSourceDialog(doc, launcher);
    EXPECT_EQ(doc.m_Sources[0].m_strName, "Probe");
}

TEST_F(ItemDialogTest, SourceDialogCompanionsAndItsAdvancedArrayAndDelayDialogs) {
    AddSource(doc, "S1");
    QStringList kept;
    std::string pulseEchoAfterNo;
    std::map<int, std::string> advanced;
    bool detailEnabled = false, coefficientsEnabledManual = false, focalEnabledAutomatic = false;
    std::string delayText;
    WhenDialogOf(147, [&](FormDialog& d) {
        ClickControl(d, kSrcPulseEcho);
        // The companion is in the document at once, before Apply or OK.
        EXPECT_NE(doc.FindReceiver("S1 Echo"), nullptr);
        {
            // A second click would untick the box and delete the companion, so the dialog asks
            // first. Answering No has to keep the receiver and leave the box ticked, which
            // pulseEchoAfterNo records.
            MessageBoxAnswerer answer(QStringLiteral("&No"));
            ClickControl(d, kSrcPulseEcho);
            kept = answer.said;
        }
        pulseEchoAfterNo = Shown(W(d, kSrcPulseEcho));
        ClickControl(d, kSrcThrough);

        WhenDialogOf(148, [&](FormDialog& a) {
            // An id plus 0, 1 or 2 addresses the x, y or z part of a vector control; likewise
            // kAdvDivision + 1 shows m_fChannelDivision[1].
            advanced = ShownAll(a, {kAdvCenter, kAdvCenter + 1, kAdvCenter + 2, kAdvNormal + 2,
                                    kAdvShear, kAdvLWindow, kAdvSWindow, kAdvDelay,
                                    kAdvDivision + 1, kAdvActiveChannel, kAdvSquare, kAdvArray});
            detailEnabled = W(a, kAdvDetail)->isEnabled();
            Type(a, kAdvDelay, "4");
            WhenDialogOf(174, [&](FormDialog& law) {
                // Read before Automatic is clicked. Afterwards the roles swap: the focal length
                // can be edited and the coefficients cannot.
                coefficientsEnabledManual = W(law, kArrayCoef0 + 2)->isEnabled();
                Click(&law, QStringLiteral("Automatic"));
                focalEnabledAutomatic =
                    W(law, kArrayFocalLength)->isEnabled() && !W(law, kArrayCoef0)->isEnabled();
                Type(law, kArrayFocalLength, "2");
                Type(law, kArrayDeflection, "45");
                Click(&law, QStringLiteral("OK"));
            });
            ClickControl(a, kAdvDetail);
            Click(&a, QStringLiteral("OK"));
        });
        ClickControl(d, kSrcAdvanced);

        // The advanced dialog has closed by now, so this callback serves the next dialog opened
        // from the source dialog, the array time delay one.
        WhenDialogOf(173, [&](FormDialog& t) {
            delayText = Shown(W(t, kDelayText));
            Type(t, kDelayPreZero, "0.5");
            Type(t, kDelayPostZero, "1.5");
            Click(&t, QStringLiteral("OK"));
        });
        ClickControl(d, kSrcArrayTimeDelay);
        // Needed before the reject: closing the dialog stores nothing by itself, as the Escape in
        // the test above shows.
        Click(&d, QStringLiteral("&Apply"));
        d.reject();
    });
    RunSourceDialog(doc, launcher);

    EXPECT_EQ(kept.value(0), QStringLiteral("Receiver \"S1 Echo\" will be deleted, continue?"));
    EXPECT_EQ(pulseEchoAfterNo, "1");
    EXPECT_NE(doc.FindReceiver("S1 Echo"), nullptr);
    const CReceiver* through = doc.FindReceiver("S1 Through");
    // ASSERT rather than EXPECT, since the pointer is followed on the next line.
    ASSERT_NE(through, nullptr);
    // The source lies at z = 0 and the model is 10 mm deep, so the receiver opposite has z = 10.
    EXPECT_NEAR(through->m_fCenter[2], 10 * mm, 1e-7) << "mirrored onto Max. Z";

    const std::map<int, std::string> expected = {
        {kAdvCenter, "2"},         {kAdvCenter + 1, "3"}, {kAdvCenter + 2, "0"},
        {kAdvNormal + 2, "1"},     {kAdvShear, "1"},      {kAdvLWindow, "Hanning"},
        {kAdvSWindow, "Gaussian"}, {kAdvDelay, "2"},      {kAdvDivision + 1, "4"},
        {kAdvActiveChannel, "3"},  {kAdvSquare, "1"},     {kAdvArray, "1"},
    };
    EXPECT_EQ(advanced, expected);
    EXPECT_TRUE(detailEnabled);
    EXPECT_TRUE(coefficientsEnabledManual);
    EXPECT_TRUE(focalEnabledAutomatic);
    EXPECT_EQ(delayText.rfind("Array Time Delay:\nFront = ", 0), 0u) << delayText;

    // Apply took what the nested dialogs set; the closing Cancel kept it.
    const CSource& s = doc.m_Sources[0];
    // Typed as 4 microseconds, stored in seconds.
    EXPECT_FLOAT_EQ(s.m_fDelay, 4e-6f);
    EXPECT_EQ(s.m_nDelayMode, 1);
    EXPECT_FLOAT_EQ(s.m_fLawCoef[0], 1.0f) << "focal length 2 mm over an aperture of 2 mm";
    // The deflection typed as 45 is stored as 1, which is tan 45°, not as an angle. It is compared
    // with a tolerance because it is a computed value.
    EXPECT_NEAR(s.m_fLawCoef[1], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(s.m_fPreZeroTime, 0.5e-6f);
    EXPECT_FLOAT_EQ(s.m_fPostZeroTime, 1.5e-6f);
}
