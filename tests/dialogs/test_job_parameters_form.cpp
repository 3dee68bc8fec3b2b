/*
 * Checks the job parameter dialog from the model's values to the boxes and back, with a fake
 * launcher that types texts and presses buttons. Opening converts the stored values into dialog
 * units: MHz, mm, microseconds and blocks of 1024 for the grid index capacity. OK parses the
 * boxes, and the model is changed if they are all accepted; otherwise one message names the first
 * problem and the model stays as it was. The wavelength button is the exception, since it stores
 * the frequency at once. A running job keeps the dialog from opening.
 */
#include "dialogs/JobParametersForm.h"

#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace dialogs;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::Step;

// A new model with a 10 mm cube of 0.1 mm voxels.
struct Model {
    CDornoDoc doc;
    Model() { test_models::MakeObject(doc, 100, 100, 100, 0); }
};

TEST(JobParametersForm, ANewModelShowsItsValuesInDialogUnits) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    // While the job runs, the call returns without opening anything.
    m.doc.m_bRunning = 1;
    RunJobParametersDialog(m.doc, launcher);
    EXPECT_TRUE(launcher.opened.empty());
    m.doc.m_bRunning = 0;

    RunJobParametersDialog(m.doc, launcher);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].title, "Job Parameters");
    // The whole map is compared, so a box that is added, dropped or given another default has to
    // be entered here too.
    const std::map<int, std::string> expected = {
        {kJobTimeStepScale, "1"},     {kJobMaxFreq, "1"},     {kJobMinWaveLength, "1"},
        {kJobDuration, "10"},         {kJobDispFreq, "1"},    {kJobPointPerCycle, "10"},
        {kJobDispType, "U, V and W"}, {kJobDispScale, "1"},   {kJobInterfaceBright, "63"},
        {kJobSaveFreq, "0"},          {kJobThreadTotal, "1"}, {kJobCMax, "16"},
        {kJobDumpFirst, "0"},         {kJobDumpLast, "0"},    {kJobDumpInterval, "0"},
    };
    EXPECT_EQ(launcher.opened[0].shown, expected);
    EXPECT_FALSE(m.doc.IsModified()) << "cancelled";
    EXPECT_EQ(JobParametersForm::DisplayTypeEntries(),
              (std::vector<std::string>{"U, V and W", "U only", "V only", "W only"}));
}

TEST(JobParametersForm, OkStoresTheValuesInTheirUnits) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    // The model holds Hz, metres and seconds: 2.5 MHz becomes 2.5e6, 0.3 mm becomes 3e-4 and 12.5
    // microseconds become 12.5e-6. "U and V" is not among the list entries, which shows that the
    // display type box takes free text.
    launcher.Answer({{kJobTimeStepScale, "0.5"},
                     {kJobMaxFreq, "2.5"},
                     {kJobMinWaveLength, "0.3"},
                     {kJobDuration, "12.5"},
                     {kJobDispFreq, "30000"},
                     {kJobPointPerCycle, "16959"},
                     {kJobDispType, "U and V"},
                     {kJobDispScale, "-2e3"},
                     {kJobInterfaceBright, "255"},
                     {kJobSaveFreq, "-32768"},
                     {kJobThreadTotal, "4"},
                     {kJobCMax, "0"},
                     {kJobDumpFirst, "10"},
                     {kJobDumpLast, "-20"},
                     {kJobDumpInterval, "2147483647"}});
    RunJobParametersDialog(m.doc, launcher);
    const CDornoDoc& d = m.doc;
    EXPECT_FLOAT_EQ(d.m_fTimeStepScale, 0.5f);
    EXPECT_FLOAT_EQ(d.m_fMaxFreq, 2.5e6f);
    EXPECT_FLOAT_EQ(d.m_fMinWaveLength, 3e-4f);
    EXPECT_FLOAT_EQ(d.m_fDuration, 12.5e-6f);
    EXPECT_EQ(d.m_nDispFreq, 30000);
    EXPECT_EQ(d.m_nPointPerCycle, 16959);
    EXPECT_EQ(d.m_strDispType, "U and V");
    EXPECT_FLOAT_EQ(d.m_fDispScale, -2000.0f);
    EXPECT_EQ(d.m_nInterfaceBright, 255);
    EXPECT_EQ(d.m_nSaveFreq, -32768);
    EXPECT_EQ(d.m_nThreadTotal, 4);
    EXPECT_EQ(d.m_nCMax, 1024) << "a grid index of 0 gives the smallest capacity";
    EXPECT_EQ(d.m_nDumpFirst, 10);
    EXPECT_EQ(d.m_nDumpLast, -20);
    EXPECT_EQ(d.m_nDumpInterval, 2147483647);
    EXPECT_TRUE(d.IsModified());

    // The typed display type is shown again and kept.
    launcher.Answer({});
    RunJobParametersDialog(m.doc, launcher);
    EXPECT_EQ(launcher.opened[1].shown.at(kJobDispType), "U and V");
    EXPECT_EQ(m.doc.m_strDispType, "U and V");
    // Conversion to Hz and back must not leave rounding digits in the box, or the text would
    // change each time the dialog is opened.
    EXPECT_EQ(launcher.opened[1].shown.at(kJobMaxFreq), "2.5");
    EXPECT_EQ(launcher.opened[1].shown.at(kJobDuration), "12.5");
}

// Each box refuses a text that is no number and values beyond its range,
// with the control to focus, and nothing is stored.
TEST(JobParametersForm, EachBoxRefusesNonNumbersAndValuesOutOfItsRange) {
    const char* kFloat = "Please enter a number.";
    const struct {
        int control;
        std::vector<std::string> refused;
        const char* message;
    } cases[] = {
        {kJobTimeStepScale, {"x", "0", "10.001"}, "Please enter a number between 1e-20 and 10."},
        {kJobMaxFreq, {"", "0", "2e20"}, "Please enter a number between 1e-20 and 1e+20."},
        {kJobMinWaveLength,
         {"1 mm", "-0.1", "1.1e20"},
         "Please enter a number between 0 and 1e+20."},
        {kJobDuration, {"1,5", "-1", "2e20"}, "Please enter a number between 0 and 1e+20."},
        {kJobDispFreq, {"1.5", "-1", "30001"}, "Please enter an integer between 0 and 30000."},
        {kJobPointPerCycle, {"ten", "0", "16960"}, "Please enter an integer between 1 and 16959."},
        {kJobDispScale, {"big", "1e39"}, kFloat},
        {kJobInterfaceBright, {"x", "-1", "256"}, "Please enter an integer between 0 and 255."},
        {kJobSaveFreq,
         {"x", "-32769", "32768"},
         "Please enter an integer between -32768 and 32767."},
        {kJobThreadTotal, {"x", "0", "65"}, "Please enter an integer between 1 and 64."},
        {kJobCMax, {"x", "-1", "2097152"}, "Please enter an integer between 0 and 2097151."},
        {kJobDumpFirst,
         {"x", "2147483648"},
         "Please enter an integer between -2147483648 and 2147483647."},
        {kJobDumpLast, {"1e3"}, "Please enter an integer between -2147483648 and 2147483647."},
        {kJobDumpInterval,
         {"-2147483649"},
         "Please enter an integer between -2147483648 and 2147483647."},
    };
    for (const auto& c : cases) {
        for (const std::string& text : c.refused) {
            FakeUi ui;
            FakeLauncher launcher;
            Model m;
            // The valid thread total of 2 differs from the model's 1, so it would reveal a value
            // stored before another box was refused.
            launcher.Answer({{kJobThreadTotal, "2"}, {c.control, text}});
            RunJobParametersDialog(m.doc, launcher);
            SCOPED_TRACE(c.message + (" for '" + text + "'"));
            ASSERT_EQ(launcher.refusals.size(), 1u);
            EXPECT_EQ(launcher.refusals[0].control, c.control);
            // One refused box gives one message, even though the form has many boxes to read.
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_EQ(m.doc.m_nThreadTotal, 1) << "nothing stored";
            EXPECT_FALSE(m.doc.IsModified());
        }
    }
    // The ends of the ranges are accepted.
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    // The upper end of the grid index box follows from its factor: 2097151 x 1024 = 2147482624
    // still fits an int, while 2097152 x 1024 = 2147483648 would overflow.
    launcher.Answer({{kJobTimeStepScale, "1e-20"},
                     {kJobMaxFreq, "1e20"},
                     {kJobMinWaveLength, "0"},
                     {kJobDuration, "1e20"},
                     {kJobDispFreq, "0"},
                     {kJobPointPerCycle, "1"},
                     {kJobInterfaceBright, "0"},
                     {kJobSaveFreq, "32767"},
                     {kJobThreadTotal, "1"},
                     {kJobCMax, "2097151"},
                     {kJobDumpFirst, "-2147483648"}});
    RunJobParametersDialog(m.doc, launcher);
    EXPECT_TRUE(launcher.refusals.empty());
    EXPECT_FLOAT_EQ(m.doc.m_fTimeStepScale, 1e-20f);
    EXPECT_EQ(m.doc.m_nCMax, 2097151 * 1024);
    // Written as a difference because 2147483648 is not an int literal, so negating it would not
    // give an int.
    EXPECT_EQ(m.doc.m_nDumpFirst, -2147483647 - 1);
}

TEST(JobParametersForm, MoreThanEightThreadsAreCappedBothWays) {
    const char* kCapped = "The maximum thread number is 8. The total thread number is reset to 8.";
    {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        // 12 is inside the accepted range of 1 to 64, so the box is not refused. The value is
        // lowered to 8 with an information message, OK goes through and the other boxes are still
        // taken.
        launcher.Answer({{kJobThreadTotal, "12"}, {kJobDispFreq, "7"}});
        // The form is run directly here, so the parsed values can be checked in m_values.
        JobParametersForm form(m.doc);
        EXPECT_EQ(launcher.Run(form), ButtonOk);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, kCapped);
        EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
        EXPECT_EQ(form.m_strThreadTotal, "8");
        EXPECT_EQ(form.m_values.threadTotal, 8);
        EXPECT_EQ(form.m_values.dispFreq, 7);
    }
    {
        // A model that holds 12 threads shows 8 on opening, with the message.
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        // The cap is applied when the boxes are filled. The model itself gets the 8 from the OK
        // that follows.
        m.doc.m_nThreadTotal = 12;
        launcher.Answer({});
        RunJobParametersDialog(m.doc, launcher);
        EXPECT_EQ(ui.messages.at(0).text, kCapped);
        EXPECT_EQ(launcher.opened[0].shown.at(kJobThreadTotal), "8");
        EXPECT_EQ(m.doc.m_nThreadTotal, 8);
    }
}

TEST(JobParametersForm, WaveLengthReportsTheSmallestWavelengthsAndKeepsTheFrequency) {
    {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        // VL 2000 m/s and VT 1000 m/s: at 2 MHz, 1 and 0.5 mm.
        test_models::AddMaterial(m.doc, "Solid", 0, 1000, 2.0e9f, 1.0e9f);
        // Cleared after the setup, so that a set flag at the end comes from the wavelength button.
        m.doc.SetModifiedFlag(false);
        // The first step fills two boxes and presses the wavelength button, the second cancels.
        // The frequency survives the cancel, the thread total does not.
        launcher.scripts.push_back(
            {Step{{{kJobMaxFreq, "2"}, {kJobThreadTotal, "3"}}, kJobWaveLength},
             Step{{}, ButtonCancel}});
        JobParametersForm form(m.doc);
        EXPECT_EQ(launcher.Run(form), ButtonCancel);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Min T Wave Length = 0.5000(mm)\nMin L Wave Length = "
                                       "1.0000(mm)\n(at frequency = 2 MHz)");
        EXPECT_EQ(ui.messages[0].title, "Information");
        EXPECT_FLOAT_EQ(m.doc.m_fMaxFreq, 2e6f) << "kept after Cancel";
        EXPECT_TRUE(m.doc.IsModified());
        EXPECT_EQ(m.doc.m_nThreadTotal, 1) << "the other values only at OK";
        EXPECT_EQ(form.m_strMaxFreq, "2");
    }
    {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        JobParametersForm form(m.doc);
        // Press works on the form without running the dialog, so the boxes are filled by hand
        // first.
        form.OnInit();
        form.m_strPointPerCycle = "3";
        // Having no material is reported but does not refuse the press. The boxes are not reloaded
        // either, so the typed 3 stays.
        EXPECT_TRUE(launcher.Press(form, kJobWaveLength).accepted());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "No material property is defined!");
        EXPECT_EQ(ui.messages[0].title, "Error");
        EXPECT_EQ(form.m_strPointPerCycle, "3") << "the entries stay";

        // The button checks the frequency box by the same range as OK, and before looking at
        // materials: the model still has none, yet the message is about the number.
        form.m_strMaxFreq = "fast";
        EXPECT_TRUE(launcher.Press(form, kJobWaveLength).refused);
        EXPECT_EQ(ui.messages.back().text, "Please enter a number between 1e-20 and 1e+20.");
    }
}

} // namespace
