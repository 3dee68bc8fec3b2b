/*
 * Runs CheckSourcesAndReceivers, alone and through CheckModel, on the document that MakeWorkedCase
 * fills, with one or two sources or receivers added. Table entries hold setup functions, which the
 * loop applies to a new document before comparing the return value, the whole of m_strMessage and
 * the information box recorded by FakeUi. Two further tests look at what the check writes into a
 * receiver and at how CheckModel's argument turns the item checks on or off.
 */
#include "support/ModelBuilders.h"

#include "model/DornoDoc.h"

#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using test_models::MakeWorkedCase;
using test_models::SetUpSource;

namespace {

// Ends all three pressure source errors. The texts are compared whole, so spelling and line breaks
// count.
const std::string kPressureNote =
    "Note: Pressure Source can only simulate longitudinal mode, must face x, y or z axis and no "
    "point source.\n"
    "Please use 'Source Configration' command under Wave menu to make change(s).\n";
const std::string kModeNote =
    "Note: Source array and Receiver array can only simulate either longitudinal or shear mode.\n"
    "Please use 'Source Configration' and/or 'Receiver Configuration' command under Wave menu to "
    "make change(s).\n";

// Leaves the mode and array fields at the defaults of CReceiver. The table relies on this: setting
// m_nArray alone is enough to get the both-modes error.
void SetUpReceiver(CReceiver& r, const std::string& name) {
    r.m_strName = name;
    r.m_fCenter[0] = 0.0005f;
    r.m_fCenter[1] = 0.0005f;
    r.m_fRadius = 0.0005f;
    r.m_fNormal[2] = 1.0f;
}

// The two times decide the outcome: 0 and 0 give the truncation warning, 1e-6 and 1e-6 pass
// silently.
void AddSteeredArray(CDornoDoc& doc, const std::string& name, float preZero, float postZero) {
    CSource s;
    SetUpSource(s, name);
    s.m_nArray = 1;
    // The tangent of 30 degrees, about 0.577.
    s.m_fLawCoef[1] = std::tan(30.0f * 3.14159265f / 180.0f);
    s.m_fPreZeroTime = preZero;
    s.m_fPostZeroTime = postZero;
    doc.AddSource(s);
}

// Adds a disc source (or receiver) named `name`, changed by `change`.
std::function<void(CDornoDoc&)> Source(const std::string& name,
                                       std::function<void(CSource&)> change = {}) {
    // Captures by value because the returned function runs later, from the table loop, when the
    // arguments of this call are gone.
    return [=](CDornoDoc& d) {
        CSource s;
        SetUpSource(s, name);
        // The default change is empty, and calling an empty std::function throws.
        if (change) change(s);
        d.AddSource(s);
    };
}
std::function<void(CDornoDoc&)> Receiver(const std::string& name,
                                         std::function<void(CReceiver&)> change) {
    return [=](CDornoDoc& d) {
        CReceiver r;
        SetUpReceiver(r, name);
        // Called without a test, so a receiver case must pass a non-empty change.
        change(r);
        d.AddReceiver(r);
    };
}

} // namespace

TEST(SourceReceiverCheck, ErrorAndWarningTexts) {
    struct Case {
        const char* what;
        std::function<void(CDornoDoc&)> setup;
        // 1 when the check passes, even with a warning; 0 on an error.
        int result;
        std::string message;
        std::string shown; // information box, empty: none
    };
    const Case cases[] = {
        {"a plain source passes silently", Source("S"), 1, "", ""},
        {"a source without size", Source("S", [](CSource& s) { s.m_fRadius = 0; }), 0,
         "The size of Source 'S' is too small.", ""},
        {"array source on a gray level without material",
         Source("A",
                [](CSource& s) {
                    s.m_nArray = 1;
                    s.m_nRegionGray = 9;
                }),
         0, "No material is defined for gray level 9 in source 'A'.", ""},
        {"steered array without pre- and post-zero time",
         [](CDornoDoc& d) { AddSteeredArray(d, "A", 0, 0); }, 1,
         "Warning: Source array 'A' signal may be truncated.\n"
         "Please check 'Array Time Delay' in 'Source Configuration'.\n\n",
         "Warning: Source array 'A' signal may be truncated.\n"
         "Please check 'Array Time Delay' in 'Source Configuration'.\n\n"},
        {"steered array with enough pre- and post-zero time",
         [](CDornoDoc& d) { AddSteeredArray(d, "A", 1e-6f, 1e-6f); }, 1, "", ""},
        {"pressure source in shear mode",
         Source("P",
                [](CSource& s) {
                    s.m_nSignalType = SignalPressure;
                    s.m_nSMode = 1;
                }),
         0, "Error: Pressure source 'P' is not able to work in shear mode.\n" + kPressureNote, ""},
        {"oblique pressure source",
         Source("P",
                [](CSource& s) {
                    s.m_nSignalType = SignalPressure;
                    s.m_fNormal[0] = 1.0f;
                    s.m_fNormal[2] = 1.0f;
                    // With x and z both non-zero the normal lies along no axis, whatever its
                    // length.
                    s.NormalizeDirections();
                }),
         0, "Error: Pressure source 'P' is not facing x, y or z axis.\n" + kPressureNote, ""},
        {"pressure point source, after a truncation warning",
         [](CDornoDoc& d) {
             // The array's warning stays in front of the later error in m_strMessage, but because
             // the result is 0 no box is expected.
             AddSteeredArray(d, "A", 0, 0);
             CSource s;
             SetUpSource(s, "P");
             s.m_nSignalType = SignalPressure;
             s.m_nPointSource = 1;
             d.AddSource(s);
         },
         0,
         "Warning: Source array 'A' signal may be truncated.\n"
         "Please check 'Array Time Delay' in 'Source Configuration'.\n\n"
         "Error: Pressure source 'P' can't work with point source.\n" +
             kPressureNote,
         ""},
        {"array source in both modes",
         Source("A",
                [](CSource& s) {
                    s.m_nArray = 1;
                    s.m_nSMode = 1;
                }),
         0,
         "Error: Source array 'A' trys to simulate both longitudinal and shear mode.\n" + kModeNote,
         ""},
        {"array receiver in both modes", Receiver("R", [](CReceiver& r) { r.m_nArray = 1; }), 0,
         "Error: Receiver array 'R' trys to simulate both longitudinal and shear mode.\n" +
             kModeNote,
         ""},
        {"array receiver on a gray level without material",
         Receiver("R",
                  [](CReceiver& r) {
                      r.m_nArray = 1;
                      // Leaves a single mode; otherwise this receiver would also qualify for the
                      // both-modes error of the case above.
                      r.m_nSEnabled = 0;
                      r.m_nRegionGray = 9;
                  }),
         0, "No material is defined for gray level 9 in receiver 'R'.", ""},
        {"plain receiver on a gray level without material is not an array",
         Receiver("R", [](CReceiver& r) { r.m_nRegionGray = 9; }), 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new FakeUi for each case, so boxes from earlier cases are not counted.
        testing_support::FakeUi ui;
        CDornoDoc doc;
        MakeWorkedCase(doc);
        c.setup(doc);
        EXPECT_EQ(doc.CheckSourcesAndReceivers(), c.result);
        EXPECT_EQ(doc.m_strMessage, c.message);
        if (c.shown.empty()) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            // Must be an ASSERT, since the next lines index messages[0]; a failure here also ends
            // the remaining cases.
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.shown);
            EXPECT_EQ(ui.messages[0].type, static_cast<unsigned>(platform::MsgIconInformation));
        }
    }
}

TEST(SourceReceiverCheck, ArrayReceiverTakesTheSpeedsOfItsRegion) {
    CDornoDoc doc;
    MakeWorkedCase(doc);
    CReceiver r;
    SetUpReceiver(r, "R");
    r.m_nArray = 1;
    r.m_nSEnabled = 0;
    doc.AddReceiver(r);
    ASSERT_EQ(doc.CheckSourcesAndReceivers(), 1) << doc.m_strMessage;
    // Read from the document's receiver, not from r: the check itself stores the speeds there. The
    // region gray level was left at its default, which has a material in the worked case.
    EXPECT_FLOAT_EQ(doc.m_Receivers[0].m_fLSpeed, 2000.0f);
    EXPECT_FLOAT_EQ(doc.m_Receivers[0].m_fSSpeed, 1000.0f);
}

TEST(SourceReceiverCheck, ModelCheckStopsAtAnItemError) {
    testing_support::FakeUi ui;
    CDornoDoc doc;
    MakeWorkedCase(doc);
    CSource s;
    SetUpSource(s, "S");
    s.m_fRadius = 0;
    doc.AddSource(s);
    // The same document passes below with argument 0, so the failure here comes from the
    // zero-radius source alone.
    EXPECT_EQ(doc.CheckModel(1), 0);
    EXPECT_EQ(doc.m_strMessage, "The size of Source 'S' is too small.");
    // Without the item checks the source is not looked at.
    EXPECT_EQ(doc.CheckModel(0), 1);
}
