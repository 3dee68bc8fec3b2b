/*
 * Drives the material property dialog without a screen and checks what it shows, stores and
 * refuses. A test fills a Model, queues steps in a FakeLauncher, each a set of box texts followed
 * by a button, and lets Run play them against a form. Afterwards it compares the document's list,
 * the form's texts and the messages caught by FakeUi. The display frequency is shared by the whole
 * program, so Model restores it when it goes out of scope. The same form can work on a document or
 * on a library, and both uses are tested.
 */
#include "dialogs/MaterialPropertyForm.h"

#include "dialogs/MaterialLibrary.h"
#include "dialogs/MaterialLibraryForm.h"
#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogs;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::Step;

// Keeps the program-wide display frequency as a test found it.
struct FrequencyKept {
    // Read when the object is constructed, before a test can change it; the destructor writes it
    // back, even when a failed ASSERT leaves the test early.
    float hz = DisplayFrequency();
    ~FrequencyKept() { SetDisplayFrequency(hz); }
};

// A 10 mm cube saved to a file, with materials added by the tests.
struct Model {
    CDornoDoc doc;
    MaterialLibrary library; // what the Library button opens
    FrequencyKept frequency;
    Model() {
        // The command opens nothing while the object's file name is "None", so the model gets a
        // name here. The folder does not exist, so a test that wants the Library button to find a
        // file must set another one.
        test_models::MakeObject(doc, 100, 100, 100, 0);
        doc.m_strObjectFileName = "cube.wid";
        library.m_strFolder = "/nonexistent";
    }
    // The defaults give round results: VL is the root of (2e9 + 2 x 1e9) / 1000 = 2000 m/s, and VT
    // is the root of 1e9 / 1000 = 1000 m/s.
    CMaterialProperty& Add(const std::string& name, std::uint8_t gray, float lambda = 2000e6f,
                           float mu = 1000e6f, float density = 1000) {
        return test_models::AddMaterial(doc, name, gray, density, lambda, mu);
    }
    const CMaterialProperty& Item(int i) { return doc.m_Materials[i]; }
};

TEST(MaterialPropertyForm, TheCommandShowsTheMaterialAndItsWaveQuantities) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("Solid", 7);
    // This name marks an object that has not been saved, and the command must return without
    // opening the dialog.
    m.doc.m_strObjectFileName = "None";
    RunMaterialPropertyDialog(m.doc, launcher, m.library);
    EXPECT_TRUE(launcher.opened.empty()) << "the object was never saved";
    m.doc.m_strObjectFileName = "cube.wid";

    RunMaterialPropertyDialog(m.doc, launcher, m.library);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(m.doc.m_strDisplayKind, "MaterialProperties");
    const auto& shown = launcher.opened[0].shown;
    // The whole map is compared, so an extra or missing control fails as well. Moduli are shown in
    // MPa and frequency in MHz: 2000e6 Pa reads 2000. ZL is 1000 x 2000 = 2e6, or 2 MRayl, and the
    // wave length at 1 MHz is 2000 / 1e6 m = 2 mm.
    const std::map<int, std::string> expected = {
        {kListNumber, "Material No.: 1"},
        {kListName, "Solid"},
        {kMatDensity, "1000"},
        {kMatLambda, "2000"},
        {kMatMu, "1000"},
        {kMatGray, "7"},
        {kMatDamping, "0"},
        {kMatEta, "0"},
        {kMatPhi, "0"},
        {kMatFrequency, "1"},
        {MaterialTextControl(kTextVL), "VL = 2000 (m/s)"},
        {MaterialTextControl(kTextVT), "VT = 1000 (m/s)"},
        {MaterialTextControl(kTextAlphaL), "AlphaL = 0 (dB/cm)"},
        {MaterialTextControl(kTextAlphaT), "AlphaT = 0 (dB/cm)"},
        {MaterialTextControl(kTextSlopeL), "d(AlphaL)/df = 0 (dB/cm/MHz)"},
        {MaterialTextControl(kTextSlopeT), "d(AlphaT)/df = 0 (dB/cm/MHz)"},
        {MaterialTextControl(kTextZL), "ZL = 2 (MRayl)"},
        {MaterialTextControl(kTextZT), "ZT = 1 (MRayl)"},
        {MaterialTextControl(kTextWaveLengthL), "L. Wave Length = 2 (mm)"},
        {MaterialTextControl(kTextWaveLengthT), "T. Wave Length = 1 (mm)"},
    };
    EXPECT_EQ(shown, expected);
}

TEST(MaterialPropertyForm, ClickingDampingDerivesTheDampedQuantitiesAtOnce) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("Solid", 7);
    MaterialPropertyForm form(m.doc, m.library);
    // The box texts are entered before the button of the same step, so the click on the damping
    // box already sees eta, phi and the new frequency. Cancel then closes the dialog without an
    // Apply.
    launcher.scripts.push_back(
        {Step{{{kMatDamping, "1"}, {kMatEta, "2"}, {kMatPhi, "4"}, {kMatFrequency, "2"}},
              kMatDamping},
         Step{{}, ButtonCancel}});
    launcher.Run(form);
    CMaterialProperty damped;
    damped.CopyFrom(m.Item(0));
    damped.m_nDamping = 1;
    damped.m_fEta = 2;
    // The record holds phi' = phi - 2/3 eta, not the phi of the box. With phi 4 and eta 2 that is
    // 4 - 1.333 = 2.667.
    damped.m_fPhi = 4 - 2 * 2.0f / 3.0f;
    const MaterialTexts texts = DeriveMaterialTexts(damped, 2e6f);
    for (int i = 0; i < kMaterialTextCount; ++i) EXPECT_EQ(form.m_strText[i], texts.text[i]);
    EXPECT_NE(form.m_strText[kTextAlphaL], "AlphaL = 0 (dB/cm)");
    // The box keeps the number as typed; the converted 2.667 must not come back into it.
    EXPECT_EQ(form.m_strPhi, "4");
    EXPECT_EQ(m.Item(0).m_nDamping, 0) << "the list changes at Apply";
    // The frequency is not part of the material: it takes effect with the click, and Cancel does
    // not undo it.
    EXPECT_FLOAT_EQ(DisplayFrequency(), 2e6f);
}

TEST(MaterialPropertyForm, ApplyStoresTheBoxesAndKeepsTheDataItDoesNotShow) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    CMaterialProperty& ortho = m.Add("Ortho", 3);
    ortho.m_nOrthotropic = 1;
    const float C[9] = {2.7e11f, 1e11f, 1e11f, 2.7e11f, 1e11f, 2.7e11f, 8e10f, 8e10f, 8e10f};
    std::copy(C, C + 9, ortho.m_fStiffness);
    ortho.m_nPiezoelectric = 1;
    ortho.m_fPiezo[5] = 2.5f;
    // Eta is still 0, so phi equals phi' and the box shows 0.1235. OK stores what the box says, so
    // the digits beyond the fourth are lost.
    ortho.m_fPhi = 0.123456f;
    launcher.Answer({{kListName, "Steel 304"},
                     {kMatDensity, "7850"},
                     {kMatLambda, "110000"},
                     {kMatMu, "80000"},
                     {kMatGray, "9"},
                     {kMatEta, "0.3"}});
    MaterialPropertyForm form(m.doc, m.library);
    EXPECT_EQ(launcher.Run(form), ButtonOk);
    // The texts recorded at opening, before the answers were typed in.
    EXPECT_EQ(launcher.opened[0].shown.at(kMatPhi), "0.1235");
    const std::string vl = launcher.opened[0].shown.at(MaterialTextControl(kTextVL));
    EXPECT_NE(vl.find(" ("), vl.rfind("(m/s)")) << vl;
    const CMaterialProperty& r = m.Item(0);
    EXPECT_EQ(r.m_strName, "Steel 304");
    EXPECT_FLOAT_EQ(r.m_fDensity, 7850);
    // The box holds MPa: 110000 x 1e6 Pa = 1.1e11 Pa.
    EXPECT_FLOAT_EQ(r.m_fLambda, 1.1e11f);
    EXPECT_FLOAT_EQ(r.m_fMu, 8e10f);
    EXPECT_EQ(r.m_nGrayLevel, 9);
    EXPECT_FLOAT_EQ(r.m_fEta, 0.3f);
    // phi shown was 0.1235 (four digits), so phi' is 0.1235 - 2/3 x 0.3.
    EXPECT_FLOAT_EQ(r.m_fPhi, 0.1235f - 0.2f);
    // The orthotropic and piezoelectric data have no box here. Apply must therefore change the
    // stored record field by field or start from a copy of it; a fresh record would clear them.
    EXPECT_EQ(r.m_nOrthotropic, 1);
    EXPECT_FLOAT_EQ(r.m_fStiffness[6], 8e10f);
    EXPECT_EQ(r.m_nPiezoelectric, 1);
    EXPECT_FLOAT_EQ(r.m_fPiezo[5], 2.5f);
    EXPECT_TRUE(m.doc.IsModified());
}

// A gray level belongs to one material at a time. Second takes level 10 at Apply, and First, which
// had it, drops to 255.
TEST(MaterialPropertyForm, ApplyingAGrayLevelTakesItFromTheOtherMaterials) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("First", 10);
    m.Add("Second", 20);
    // Opens the form on Second, so that the first Previous moves to First and the second one runs
    // into the start of the list.
    m.doc.m_Materials.m_nCurrent = 1;
    launcher.scripts.push_back({Step{{{kMatGray, "10"}}, kListApply}, Step{{}, kListPrevious},
                                Step{{}, kListPrevious}, Step{{}, ButtonCancel}});
    MaterialPropertyForm form(m.doc, m.library);
    launcher.Run(form);
    EXPECT_EQ(m.Item(0).m_nGrayLevel, 255);
    EXPECT_EQ(m.Item(1).m_nGrayLevel, 10);
    EXPECT_EQ(form.m_strName, "First");
    // The box shows 255, so moving to First reads its changed record and not a copy made when the
    // form opened.
    EXPECT_EQ(form.m_strGray, "255");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "This is the first material property!");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
}

TEST(MaterialPropertyForm, AddCopiesTheScreenAndARefusedAddChangesNothing) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("Solid", 7);
    // The first Add appends the screen's values as "New" and makes that item current. The second
    // would create another "New" and is refused. The rename at OK therefore lands on item 1.
    launcher.scripts.push_back({Step{{{kMatDensity, "1500"}}, kListAdd}, Step{{}, kListAdd},
                                Step{{{kListName, "Renamed"}}, ButtonOk}});
    MaterialPropertyForm form(m.doc, m.library);
    EXPECT_EQ(launcher.Run(form), ButtonOk);
    ASSERT_EQ(m.doc.m_Materials.Count(), 2);
    EXPECT_EQ(m.Item(1).m_strName, "Renamed") << "OK applied to the added item";
    EXPECT_FLOAT_EQ(m.Item(1).m_fDensity, 1500);
    // The copy starts with the same gray level as its source. The conflict is settled when OK
    // applies the copy: it keeps 7 and item 0 goes to 255.
    EXPECT_EQ(m.Item(1).m_nGrayLevel, 7);
    EXPECT_EQ(m.Item(0).m_nGrayLevel, 255) << "the added one took gray level 7 at OK";
    EXPECT_EQ(m.Item(0).m_strName, "Solid");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Material property must have a unique name!");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);

    // A refused Add leaves the name on screen: the next Apply does not
    // rename the current material "New".
    FakeLauncher again;
    // Item 0 now occupies the name an Add would use, so the very first Add is refused while item 1
    // is current.
    m.doc.m_Materials[0].m_strName = "New";
    m.doc.m_Materials.m_nCurrent = 1;
    again.scripts.push_back({Step{{{kMatEta, "5"}}, kListAdd}, Step{{}, kListApply}});
    MaterialPropertyForm second(m.doc, m.library);
    again.Run(second);
    EXPECT_EQ(m.Item(1).m_strName, "Renamed");
    // The eta typed before the refused Add is still on screen, and the following Apply stores it.
    EXPECT_FLOAT_EQ(m.Item(1).m_fEta, 5);
    EXPECT_EQ(m.doc.m_Materials.Count(), 2);
}

TEST(MaterialPropertyForm, DeletingTheLastMaterialLeavesAnEmptyList) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("Solid", 7);
    // After the delete, Apply and Copy each answer with a message because there is no current
    // item. Add still works, since it takes its values from the form's working record and not from
    // the list.
    launcher.scripts.push_back({Step{{}, kListDelete}, Step{{}, kListApply}, Step{{}, kListCopy},
                                Step{{}, kListAdd}, Step{{}, ButtonCancel}});
    MaterialPropertyForm form(m.doc, m.library);
    launcher.Run(form);
    // One question and two refusals; the final Add succeeds silently.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text, "Are you sure you want to delete Material 'Solid'?");
    EXPECT_EQ(ui.messages[1].text, "There is no material\nTo add a material, press \"add\" button");
    EXPECT_EQ(ui.messages[2].text, "Unable to copy an empty item.");
    ASSERT_EQ(m.doc.m_Materials.Count(), 1);
    EXPECT_EQ(m.Item(0).m_strName, "New");
    // The deleted material's values survive in the working record, so the new item gets its gray
    // level and lambda under the name "New".
    EXPECT_EQ(m.Item(0).m_nGrayLevel, 7) << "from the working record";
    EXPECT_FLOAT_EQ(m.Item(0).m_fLambda, 2000e6f);
    EXPECT_EQ(form.m_strNumber, "Material No.: 1");
}

TEST(MaterialPropertyForm, OkAppliesOnlyAfterABoxChangedAndStaysOpenOnARefusal) {
    {
        // An empty list fills no box: OK closes without a word.
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        // The list has storage but a count of zero. An Apply here would raise the message about
        // having no material, so its absence shows that OK skipped the Apply.
        m.doc.AllocMaterialList();
        launcher.Answer({});
        MaterialPropertyForm form(m.doc, m.library);
        EXPECT_EQ(launcher.Run(form), ButtonOk);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(m.doc.IsModified());
    }
    {
        FakeUi ui;
        FakeLauncher launcher;
        Model m;
        m.Add("A", 1);
        m.Add("B", 2);
        m.doc.m_Materials.m_nCurrent = 0;
        // Renaming A to B clashes with the second material, so OK is refused and the dialog stays
        // open. The Cancel step is what ends it, hence the result checked below.
        launcher.scripts.push_back({Step{{{kListName, "B"}}, ButtonOk}, Step{{}, ButtonCancel}});
        MaterialPropertyForm form(m.doc, m.library);
        EXPECT_EQ(launcher.Run(form), ButtonCancel);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Material property must have a unique name!");
        // A clash at OK comes with the exclamation icon, whereas a refused Add uses the
        // information icon.
        EXPECT_EQ(ui.messages[0].type, platform::MsgIconExclamation);
        EXPECT_EQ(m.Item(0).m_strName, "A");
    }
}

// Both limits belong to the range: 1e-20 and 1e20 are accepted for density, while 0 and 2e20 are
// refused. Gray level additionally has to be a whole number, so 1.5 fails although it lies between
// 0 and 255.
TEST(MaterialPropertyForm, EachBoxRefusesNonNumbersAndValuesOutOfItsRange) {
    const struct {
        int control;
        std::vector<std::string> refused;
        std::string accepted[2];
        const char* message;
    } cases[] = {
        {kMatDensity,
         {"x", "0", "2e20"},
         {"1e-20", "1e20"},
         "Please enter a number between 1e-20 and 1e+20."},
        {kMatLambda,
         {"", "-1", "1.5e20"},
         {"0", "1e20"},
         "Please enter a number between 0 and 1e+20."},
        {kMatMu,
         {"1,5", "-0.5", "1e21"},
         {"0", "1e20"},
         "Please enter a number between 0 and 1e+20."},
        {kMatGray,
         {"x", "-1", "256", "1.5"},
         {"0", "255"},
         "Please enter an integer between 0 and 255."},
        {kMatEta, {"x", "-1", "1e21"}, {"0", "1e20"}, "Please enter a number between 0 and 1e+20."},
        {kMatPhi, {"x", "-1", "1e21"}, {"0", "1e20"}, "Please enter a number between 0 and 1e+20."},
        {kMatFrequency,
         {"x", "0", "1e21"},
         {"1e-20", "1e20"},
         "Please enter a number between 1e-20 and 1e+20."},
    };
    for (const auto& c : cases) {
        for (const std::string& text : c.refused) {
            FakeUi ui;
            FakeLauncher launcher;
            Model m;
            m.Add("Solid", 7);
            // The name is changed along with the bad value. Since it must still be "Solid"
            // afterwards, one refused box stops the whole Apply and not just its own field.
            launcher.Answer({{kListName, "Other"}, {c.control, text}}, kListApply);
            MaterialPropertyForm form(m.doc, m.library);
            launcher.Run(form);
            // The parentheses make the right-hand side a std::string first; two plain character
            // pointers could not be added.
            SCOPED_TRACE(c.message + (" for '" + text + "'"));
            ASSERT_EQ(launcher.refusals.size(), 1u);
            EXPECT_EQ(launcher.refusals[0].control, c.control);
            EXPECT_EQ(ui.messages.at(0).text, c.message);
            EXPECT_EQ(m.Item(0).m_strName, "Solid");
            EXPECT_FLOAT_EQ(DisplayFrequency(), 1e6f);
        }
        for (const std::string& text : c.accepted) {
            FakeUi ui;
            FakeLauncher launcher;
            // Built anew in each round. Its end restores the display frequency, so an accepted
            // 1e20 does not carry over into the next case.
            Model m;
            m.Add("Solid", 7);
            launcher.Answer({{c.control, text}}, kListApply);
            MaterialPropertyForm form(m.doc, m.library);
            launcher.Run(form);
            EXPECT_TRUE(launcher.refusals.empty()) << text;
        }
    }
}

TEST(MaterialPropertyForm, TheFrequencyStaysForLaterDialogs) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("Solid", 7);
    launcher.Answer({{kMatFrequency, "2"}}, kListApply);
    MaterialPropertyForm first(m.doc, m.library);
    launcher.Run(first);
    launcher.Answer({});
    // A new form on the same model starts from the shared frequency. At 2 MHz the wave length is
    // 2000 / 2e6 m = 1 mm, half the value at 1 MHz.
    MaterialPropertyForm second(m.doc, m.library);
    launcher.Run(second);
    EXPECT_EQ(launcher.opened[1].shown.at(kMatFrequency), "2");
    EXPECT_EQ(launcher.opened[1].shown.at(MaterialTextControl(kTextWaveLengthL)),
              "L. Wave Length = 1 (mm)");
}

TEST(MaterialPropertyForm, OnTheLibraryItEditsTheLibraryOnlyAndHasNoLibraryOrShow) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("Solid", 7);
    // Cleared after the model is set up, so the flag can be used below to show that editing the
    // library leaves the document alone.
    m.doc.SetModifiedFlag(false);
    m.library.Items()[0].m_strName = "Glass";
    // The count is set by hand, because writing to an entry does not add it to the list.
    m.library.Items().m_nCount = 1;
    MaterialPropertyForm onLibrary(m.library);
    EXPECT_FALSE(onLibrary.IsShown(kMatLibrary));
    EXPECT_FALSE(onLibrary.IsShown(kListShow));
    MaterialPropertyForm onModel(m.doc, m.library);
    EXPECT_TRUE(onModel.IsShown(kMatLibrary));
    EXPECT_TRUE(onModel.IsShown(kListShow));

    // Show is pressed although the form hides it on a library. It must have no effect, which the
    // empty display kind below confirms.
    launcher.scripts.push_back({Step{{{kMatGray, "4"}}, kListApply}, Step{{}, kListShow},
                                Step{{}, kListAdd}, Step{{}, ButtonHelp}});
    launcher.Run(onLibrary);
    EXPECT_EQ(m.library.Items()[0].m_nGrayLevel, 4);
    EXPECT_EQ(m.library.Items().Count(), 2);
    EXPECT_EQ(m.library.Items()[1].m_strName, "New");
    EXPECT_FALSE(m.doc.IsModified());
    EXPECT_EQ(m.doc.m_strDisplayKind, "");
    EXPECT_EQ(ui.helpTopics, std::vector<unsigned>{0x10000 + 32778});
}

TEST(MaterialPropertyForm, LibraryReadsTheStandardLibraryIntoAnEmptyLibrary) {
    FakeUi ui;
    FakeLauncher launcher;
    Model m;
    m.Add("Solid", 7);
    MaterialPropertyForm form(m.doc, m.library);
    // Press sends a single button to the form without the opening that Run performs, so the form
    // has to be initialised by hand.
    form.OnInit();
    EXPECT_TRUE(launcher.Press(form, kMatLibrary).accepted());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Unable to open file '/nonexistent/Standard.mpd'.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconExclamation);
    // The name tried is kept even though the file could not be opened, and the library dialog
    // still opens after the message.
    EXPECT_EQ(m.library.m_strFileName, "/nonexistent/Standard.mpd");
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].title, "Material Library");
    EXPECT_EQ(launcher.opened[0].shown.at(kLibName), "") << "opens empty";

    const std::string standard = KELVANE_STANDARD_LIBRARY;
    // The form adds "/Standard.mpd" to the folder itself, so just the part before the last slash
    // is passed.
    m.library.m_strFolder = standard.substr(0, standard.rfind('/'));
    launcher.Press(form, kMatLibrary);
    EXPECT_EQ(m.library.Items().Count(), 3);
    // The name controls of the rows are numbered consecutively, so an offset of 2 is the third
    // material.
    EXPECT_EQ(launcher.opened[1].shown.at(kLibName + 2), "Steel");
    EXPECT_EQ(launcher.opened[1].shown.at(kLibFileName), standard);
    // A library that holds materials is not read again.
    m.library.Items()[0].m_strName = "Sea water";
    launcher.Press(form, kMatLibrary);
    // Reading the file a second time would have put "Water" back into the first row.
    EXPECT_EQ(launcher.opened[2].shown.at(kLibName), "Sea water");
}

} // namespace
