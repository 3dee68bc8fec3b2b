/*
 * Checks the material library, its files and the dialog that shows it ten rows at a time. The
 * dialog edits a copy of the current page: moving on or OK writes the boxes back to the library,
 * so any change to the list underneath must reload the page first. Modify opens a second dialog on
 * the page's first material, and adding to the model goes through the material dialog that opened
 * the library. Scripts given to the fake launcher are used in the order in which dialogs open,
 * nested ones included.
 */
#include "dialogs/MaterialLibrary.h"

#include "dialogs/CommentForm.h"
#include "dialogs/MaterialLibraryForm.h"
#include "dialogs/MaterialPropertyForm.h"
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
using testing_support::TempDir;

// A model with its material dialog open, and a library of `count` materials
// named M1, M2, ...
struct Library {
    CDornoDoc doc;
    MaterialLibrary library;
    // Built from references to doc and library, so it must be declared after both: members are
    // constructed in declaration order.
    MaterialPropertyForm opener{doc, library};
    TempDir dir;

    explicit Library(int count) {
        test_models::MakeObject(doc, 100, 100, 100, 0);
        doc.m_strObjectFileName = "cube.wid";
        doc.AllocMaterialList();
        library.m_strFolder = dir.path().string();
        // The slots are filled before the count is set, and item i gets a density of 1000 + i, so
        // a material can be told by its density as well: M3 has 1002.
        for (int i = 0; i < count; ++i) {
            library.Items()[i].m_strName = "M" + std::to_string(i + 1);
            library.Items()[i].m_fDensity = 1000.0f + i;
        }
        library.Items().m_nCount = static_cast<std::int16_t>(count);
        // The material dialog must have its boxes filled, because adding from the library changes
        // what it shows.
        opener.OnInit();
    }
    std::string Name(int i) { return library.Items()[i].m_strName; }
};

TEST(MaterialLibrary, PagesGoDownByTenAndNoFurtherThanTheLastPage) {
    // 25 ends in a page that is partly filled, 20 in one that is exactly full. With 20 the last
    // page starts at 11, and a further press must not open an empty page at 21.
    for (int count : {25, 20}) {
        FakeUi ui;
        FakeLauncher launcher;
        Library s(count);
        MaterialLibraryForm form(s.library, s.opener);
        form.OnInit();
        EXPECT_EQ(form.m_strPage, "Material From No.: 1");
        std::vector<std::string> pages;
        for (int press = 0; press < 3; ++press) {
            launcher.Press(form, kLibDown);
            // Shows the first and last row of the page. With 25 materials the page from 21 ends at
            // its fifth row, so the tenth is empty.
            pages.push_back(form.m_strPage + " " + form.m_strName[0] + ".." + form.m_strName[9]);
        }
        if (count == 25)
            EXPECT_EQ(pages, (std::vector<std::string>{"Material From No.: 11 M11..M20",
                                                       "Material From No.: 21 M21..",
                                                       "Material From No.: 21 M21.."}));
        else
            EXPECT_EQ(pages, (std::vector<std::string>{"Material From No.: 11 M11..M20",
                                                       "Material From No.: 11 M11..M20",
                                                       "Material From No.: 11 M11..M20"}));
        // Two presses lead from 21 to 1. With 20 materials the first press already reaches 1 and
        // the second must stay there.
        launcher.Press(form, kLibUp);
        launcher.Press(form, kLibUp);
        EXPECT_EQ(form.m_strPage, "Material From No.: 1");
    }
}

TEST(MaterialLibrary, ThePageRenamesAndMarksAndOkTakesIt) {
    FakeUi ui;
    FakeLauncher launcher;
    Library s(12);
    // Control numbers are a base plus the row. Row 1 is material 2 on the first page, but material
    // 12 (index 11) after Down, which stores the first page before it moves.
    launcher.scripts.push_back({Step{{{kLibName + 1, "Brass"}, {kLibSelect + 1, "1"}}, kLibDown},
                                Step{{{kLibName + 1, " "}}, ButtonOk}});
    MaterialLibraryForm form(s.library, s.opener);
    EXPECT_EQ(launcher.Run(form), ButtonOk);
    EXPECT_EQ(s.Name(1), "Brass");
    EXPECT_EQ(s.library.Items()[1].m_nLibraryMark, 1);
    EXPECT_EQ(s.Name(11), " ") << "names as typed";
    EXPECT_EQ(form.m_strName[2], "") << "rows past the end are empty";
    EXPECT_TRUE(form.IsShown(ButtonOk));
    EXPECT_FALSE(form.IsShown(ButtonCancel));

    // Escape leaves the page's boxes out.
    launcher.scripts.push_back({Step{{{kLibName, "Lost"}}, ButtonCancel}});
    MaterialLibraryForm again(s.library, s.opener);
    launcher.Run(again);
    EXPECT_EQ(s.Name(10), "M11");
}

TEST(MaterialLibrary, AddToModelAddsTheMarkedMaterialsAndClearsTheMarks) {
    FakeUi ui;
    FakeLauncher launcher;
    Library s(4);
    test_models::AddMaterial(s.doc, "M2", 1, 1000, 1, 1);
    test_models::AddMaterial(s.doc, "M4", 2, 1000, 1, 1);
    // All four are marked, but M2 and M4 are already in the model by name. Each gives its own
    // message and does not stop the others, so M1 and M3 follow the two existing materials at
    // indices 2 and 3.
    launcher.scripts.push_back({Step{{{kLibSelect + 0, "1"},
                                      {kLibSelect + 1, "1"},
                                      {kLibSelect + 2, "1"},
                                      {kLibSelect + 3, "1"}},
                                     kLibAddToModel},
                                Step{{}, ButtonOk}});
    MaterialLibraryForm form(s.library, s.opener);
    launcher.Run(form);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Item 'M2' can not be added");
    EXPECT_EQ(ui.messages[0].title, "Info");
    EXPECT_EQ(ui.messages[1].text, "Item 'M4' can not be added");
    ASSERT_EQ(s.doc.m_Materials.Count(), 4);
    EXPECT_EQ(s.doc.m_Materials[2].m_strName, "M1");
    EXPECT_EQ(s.doc.m_Materials[3].m_strName, "M3");
    EXPECT_FLOAT_EQ(s.doc.m_Materials[3].m_fDensity, 1002);
    EXPECT_EQ(s.opener.m_strName, "M3") << "the last one added is on screen";
    EXPECT_EQ(s.opener.m_strDensity, "1002");
    // The marks of the refused materials are cleared too; otherwise the next press would report
    // them again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.library.Items()[i].m_nLibraryMark, 0);
    EXPECT_EQ(form.m_nSelect[0], 0);
    EXPECT_TRUE(s.doc.IsModified());
}

// Eleven materials, the second page, a material deleted there, then Modify
// again: the page moves back within the list and the dialog opens on a
// material that exists.
TEST(MaterialLibrary, ModifyAfterTheLastPageEmptiedOpensOnAMaterialThatExists) {
    FakeUi ui;
    FakeLauncher launcher;
    Library s(11);
    MaterialLibraryForm form(s.library, s.opener);
    form.OnInit();
    launcher.Press(form, kLibDown);
    EXPECT_EQ(form.m_strName[0], "M11");
    // The script is for the dialog that Modify opens. With M11 deleted 10 materials remain, the
    // page from 11 has no rows left and the view returns to 1.
    launcher.scripts.push_back({Step{{}, kListDelete}, Step{{}, ButtonOk}});
    launcher.Press(form, kLibModify);
    EXPECT_EQ(launcher.opened[0].shown.at(kListName), "M11");
    EXPECT_EQ(s.library.Items().Count(), 10);
    EXPECT_EQ(form.m_strPage, "Material From No.: 1");
    launcher.scripts.push_back({Step{{}, ButtonOk}});
    launcher.Press(form, kLibModify);
    EXPECT_EQ(launcher.opened[1].shown.at(kListName), "M1");
    EXPECT_EQ(launcher.opened[1].shown.at(kListNumber), "Material No.: 1");
    // Index 10 is now past the end. It is reset so that a material added there later does not
    // start with the values of M11.
    EXPECT_TRUE(s.library.Items()[10].m_strName.empty()) << "the freed slot holds a default";
}

// A Modify cancelled after a delete, or a failed Load, must not leave the
// old page to be written back onto other materials.
TEST(MaterialLibrary, ThePageIsReloadedAfterACancelledModifyAndAFailedLoad) {
    FakeUi ui;
    FakeLauncher launcher;
    Library s(3);
    MaterialLibraryForm form(s.library, s.opener);
    // This script drives the library dialog, and the next one the dialog opened by its Modify
    // button. The final OK writes the page back, which is the step that would do the damage.
    launcher.scripts.push_back({Step{{}, kLibModify}, Step{{}, kLibLoad}, Step{{}, ButtonOk}});
    launcher.scripts.push_back({Step{{}, kListDelete}, Step{{}, ButtonCancel}});
    const std::string wrong = s.dir.File("wrong.mpd");
    testing_support::WriteFileBytes(wrong, "<<KelvaneModel>>\n");
    ui.chosenFiles = {wrong};
    launcher.Run(form);
    // The delete holds although Modify was cancelled. Had the old page M1, M2, M3 been written
    // back, index 0 would be M1 again and index 1 would be M2.
    ASSERT_EQ(s.library.Items().Count(), 2);
    EXPECT_EQ(s.Name(0), "M2");
    EXPECT_EQ(s.Name(1), "M3");
    EXPECT_EQ(ui.messages.back().text, "No keyword <<MaterialPropertyLibrary>> in '" + wrong + "'");
    EXPECT_EQ(ui.messages.back().title, "Info");
    EXPECT_EQ(ui.fileRequests.at(0).defaultExt, "mpd");
    EXPECT_EQ(ui.fileRequests.at(0).filter,
              "Material Lib Files (*.mpd)|*.mpd|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileRequests.at(0).initialFolder, s.dir.path().string());
    EXPECT_TRUE(ui.fileRequests.at(0).mustExist);
}

TEST(MaterialLibrary, SavedLibrariesLoadBackAndRefusedFilesKeepTheLibrary) {
    FakeUi ui;
    FakeLauncher launcher;
    Library s(2);
    s.library.Items()[0].m_strName = "Steel 304";
    s.library.m_strComment = "Two\nmaterials";
    const std::string saved = s.dir.File("two.mpd");
    ui.chosenFiles = {saved};
    MaterialLibraryForm form(s.library, s.opener);
    launcher.Press(form, kLibSave);
    EXPECT_TRUE(ui.fileRequests.at(0).save);
    EXPECT_TRUE(ui.fileRequests.at(0).overwritePrompt);

    // A newer version declined, a wrong file: the library stays.
    const std::string newer = s.dir.File("newer.mpd");
    testing_support::WriteFileBytes(
        newer, "<<MaterialPropertyLibrary>>\n<Version> 2.31\n<<EndMaterialPropertyLibrary>>\n");
    // The file says 2.31 while this library writes 2.3, so the user is asked first. After No
    // nothing is read, and the comment stays as well.
    ui.answers = {platform::AnswerNo};
    EXPECT_EQ(s.library.ReadLibraryFile(newer, launcher), 0);
    EXPECT_EQ(s.library.Items().Count(), 2);
    EXPECT_EQ(s.library.m_strComment, "Two\nmaterials");

    // A file broken off after its first material keeps what was read.
    const std::string text = testing_support::ReadFileBytes(saved);
    const std::string cut = s.dir.File("cut.mpd");
    // Cutting just before the second name line leaves the first material whole and drops the end
    // keyword.
    testing_support::WriteFileBytes(cut, text.substr(0, text.find("~M2")));
    // The result is 0 here too, yet the library has been replaced by the one material that was
    // read, and its file name changed. A result of 0 therefore does not mean that the library is
    // as before.
    EXPECT_EQ(s.library.ReadLibraryFile(cut, launcher), 0);
    EXPECT_EQ(ui.messages.back().text, "No keyword <EndMaterialProperties> in '" + cut + "'");
    ASSERT_EQ(s.library.Items().Count(), 1);
    EXPECT_EQ(s.library.m_strFileName, cut);

    ui.chosenFiles = {saved};
    launcher.Press(form, kLibLoad);
    // A full load replaces the cut library, and the page on screen is refreshed with it.
    ASSERT_EQ(s.library.Items().Count(), 2);
    EXPECT_EQ(s.Name(0), "Steel 304");
    EXPECT_EQ(s.Name(1), "M2");
    EXPECT_EQ(s.library.m_strComment, "Two\nmaterials");
    EXPECT_FLOAT_EQ(s.library.m_fFileVersion, 2.3f);
    EXPECT_EQ(form.m_strFileName, saved);
    EXPECT_EQ(form.m_strName[0], "Steel 304");
}

TEST(MaterialLibrary, FilesThatDoNotOpenOrWriteAreReported) {
    FakeUi ui;
    FakeLauncher launcher;
    Library s(1);
    const struct {
        int button;
        std::string path, message;
    } cases[] = {
        {kLibLoad, s.dir.File("missing.mpd"),
         "Unable to open file '" + s.dir.File("missing.mpd") + "'."},
        {kLibSave, s.dir.File("no/such/folder.mpd"),
         "Unable to open file '" + s.dir.File("no/such/folder.mpd") + "'."},
        {kLibSave, "/dev/full", "Unable to write file '/dev/full'."},
    };
    // Opening /dev/full succeeds on Linux and writing to it fails for lack of space, so the last
    // case reaches the write error and not the open error.
    MaterialLibraryForm form(s.library, s.opener);
    for (const auto& c : cases) {
        ui.chosenFiles = {c.path};
        launcher.Press(form, c.button);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, c.message);
        EXPECT_EQ(ui.messages.back().type, platform::MsgIconExclamation);
    }
    EXPECT_EQ(s.library.Items().Count(), 1);
    // Each wait cursor that was started must be ended on the failing paths too.
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST(MaterialLibrary, CommentsAreEditedAndAnAutoDisplayCommentIsShownOnLoading) {
    FakeUi ui;
    FakeLauncher launcher;
    Library s(1);
    MaterialLibraryForm form(s.library, s.opener);
    launcher.Answer({{kCommentText, "<AutoDisplay> Handle with care"}});
    launcher.Press(form, kLibComment);
    EXPECT_EQ(s.library.m_strComment, "<AutoDisplay> Handle with care");
    EXPECT_EQ(launcher.opened.back().title, "Comment");
    const std::string path = s.dir.File("care.mpd");
    ASSERT_EQ(s.library.WriteLibraryFile(path), 1);

    // Loading opens the comment dialog by itself because the text starts with <AutoDisplay>. Help
    // leaves that dialog open, so the script needs a second step, and its OK replaces the comment
    // just loaded.
    launcher.scripts.push_back({Step{{}, ButtonHelp}, Step{{{kCommentText, "Read"}}, ButtonOk}});
    EXPECT_EQ(s.library.ReadLibraryFile(path, launcher), 1);
    EXPECT_EQ(launcher.opened.back().shown.at(kCommentText), "<AutoDisplay> Handle with care");
    EXPECT_EQ(ui.helpTopics, std::vector<unsigned>{0x10000 + 32855});
    EXPECT_EQ(s.library.m_strComment, "Read");
}

TEST(MaterialLibrary, MoreThanFiveHundredMaterialsAreCutWithAMessage) {
    FakeUi ui;
    FakeLauncher launcher;
    Library s(0);
    // Filled to capacity first, so that the file written is a valid one with exactly 500
    // materials.
    for (int i = 0; i < kLibraryCapacity; ++i)
        s.library.Items()[i].m_strName = "M" + std::to_string(i);
    s.library.Items().m_nCount = kLibraryCapacity;
    const std::string path = s.dir.File("full.mpd");
    ASSERT_EQ(s.library.WriteLibraryFile(path), 1);
    std::string text = testing_support::ReadFileBytes(path);
    const std::string end = "<EndMaterialProperties>";
    // One more name line before the end keyword makes a 501st material. The surplus is dropped
    // with a single message, and the load still counts as successful.
    text.insert(text.find(end), "~Extra\n");
    testing_support::WriteFileBytes(path, text);
    EXPECT_EQ(s.library.ReadLibraryFile(path, launcher), 1);
    EXPECT_EQ(s.library.Items().Count(), kLibraryCapacity);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Only 500 items can be loaded");
    EXPECT_EQ(ui.messages[0].title, "Info");
}

} // namespace
