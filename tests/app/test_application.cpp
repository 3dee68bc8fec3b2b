/*
 * Checks the application's start plan, idle work, exit question, window placement, recent files,
 * folder form and document registry without opening a window. The rules that are plain functions
 * get values and are judged by what they return. Where the user would be asked, a FakeUi on the
 * stack stands in: it is not passed to the code under test, it records the messages and supplies
 * the answers and file names set beforehand. Files go into a TempDir. The folder form changes the
 * working folder and the locale case changes the locale, both shared by the whole process, so
 * these cases put them back.
 */
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/Documents.h"
#include "app/PathForm.h"
#include "app/WorkingFolders.h"

#include "model/DornoDoc.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <map>
#include <unistd.h>

using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

TEST(Application, VersionTextsAndHelpPages) {
    EXPECT_EQ(app::VersionText(), "Kelvane Version 4.30 R1.  8 Processors");
    EXPECT_EQ(app::AboutText(), "Kelvane Version 4.30 R1.  8 Processors\nLinux");
    EXPECT_EQ(app::HelpPageName(0), "index.html");
    // The part of a topic above the low 16 bits picks the page's prefix, the low 16 bits give the
    // number: 0x10000 + 32783 is command 32783, 0x20000 + 132 is dialog 132.
    EXPECT_EQ(app::HelpPageName(0x10000 + 32783), "cmd-32783.html");
    EXPECT_EQ(app::HelpPageName(0x20000 + 132), "dlg-132.html");
}

TEST(Application, StartupPlan) {
    const char* withFile[] = {"kelvane", "models/a.kvl"};
    const char* bare[] = {"kelvane"};
    // The relative model path is joined to the third argument, so models/a.kvl becomes
    // /home/u/models/a.kvl and does not land under /opt/kv.
    app::StartupPlan p = app::PlanStartup(app::ParseCommandLine(2, withFile), "/opt/kv", "/home/u");
    EXPECT_FALSE(p.refuse);
    EXPECT_EQ(p.fileToOpen, "/home/u/models/a.kvl");
    EXPECT_FALSE(p.newDocument);
    EXPECT_EQ(p.splashMs, 5000u);
    p = app::PlanStartup(app::ParseCommandLine(1, bare), "/opt/kv", "/home/u");
    EXPECT_TRUE(p.newDocument);
    EXPECT_EQ(p.splashMs, 2500u);
    // The refusal is only a field of the plan with its text beside it, so whoever carries the plan
    // out has to look at refuse before acting on the rest.
    p = app::PlanStartup(app::ParseCommandLine(1, bare), "", "/");
    EXPECT_TRUE(p.refuse);
    EXPECT_EQ(p.message, "This program can not be launched from a root folder.");
}

TEST(Application, IdleStepsRemoveMenusOnceAndCloseTheSplashAfterItsTime) {
    // Without wave.ini: the research menu waits for the document menu.
    app::IdleSteps idle;
    // The first flag stands for wave.ini, the second for the document menu, and the last two are
    // the time gone and the splash's time. The electrode items go at once, the research menu
    // cannot yet, so the step asks to be called again.
    auto a = idle.Step(false, false, true, 100, 2500);
    EXPECT_FALSE(a.removeResearchMenu);
    EXPECT_TRUE(a.removeElectrodeItems);
    EXPECT_FALSE(a.closeSplash);
    EXPECT_TRUE(a.callAgain);
    // The electrode items were reported on the step before and must not be reported twice. The
    // splash test is strict: 2500 of 2500 keeps it open, 2501 closes it.
    a = idle.Step(false, true, true, 2500, 2500);
    EXPECT_TRUE(a.removeResearchMenu);
    EXPECT_FALSE(a.removeElectrodeItems);
    EXPECT_FALSE(a.closeSplash); // not more than its time yet
    a = idle.Step(false, true, true, 2501, 2500);
    EXPECT_FALSE(a.removeResearchMenu);
    EXPECT_TRUE(a.closeSplash);
    EXPECT_FALSE(idle.ResearchPending());
    // With wave.ini the menu stays for good.
    app::IdleSteps kept;
    // Only this first step says that wave.ini is there. The next one passes false together with
    // the document menu, which removed the menu above, so IdleSteps has to remember what the first
    // step saw.
    kept.Step(true, false, false, 0, 2500);
    EXPECT_FALSE(kept.Step(false, true, false, 0, 2500).removeResearchMenu);
    // The text must match exactly, ampersand included; the result is the index from 0, or -1 when
    // nothing matches.
    EXPECT_EQ(app::FindMenuItem({"Show &All", "Show &Electrodes"}, "Show &Electrodes"), 1);
    EXPECT_EQ(app::FindMenuItem({"Show Electrodes"}, "Show &Electrodes"), -1);
}

TEST(Application, ExitGuard) {
    FakeUi ui;
    CDornoDoc idle, running;
    running.m_bRunning = 1;
    app::AppState state;
    state.splashShowing = true;
    EXPECT_FALSE(app::ExitGuard(state, {&idle}, false));
    EXPECT_TRUE(ui.messages.empty()); // refused without a word
    state.splashShowing = false;
    // One running document among several is enough to refuse. The running check comes before the
    // exit question, so a user is not asked something that would be refused anyway.
    EXPECT_FALSE(app::ExitGuard(state, {&idle, &running}, false));
    ASSERT_EQ(ui.messages.size(), 1u); // the running message only, no exit question
    EXPECT_EQ(ui.messages[0].text, "The model is running. Please stop the process first.");
    ui.messages.clear();
    ui.answers = {platform::AnswerNo};
    EXPECT_FALSE(app::ExitGuard(state, {&idle}, false));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Are you sure you want to exit Kelvane?");
    // The type carries more than the buttons, so it is masked before it is compared.
    EXPECT_EQ(ui.messages[0].type & platform::MsgButtonMask, platform::MsgYesNo);
    ui.answers = {platform::AnswerYes};
    EXPECT_TRUE(app::ExitGuard(state, {&idle}, false));
    ui.messages.clear();
    EXPECT_TRUE(app::ExitGuard(state, {&idle}, true)); // a batch does not ask
    EXPECT_TRUE(ui.messages.empty());
}

TEST(Application, PlacementIsRestoredOnlyWhenAnIconsWorthShowsOnAScreen) {
    // Two screens side by side that share the edge x = 1920, each given as left, top, right,
    // bottom.
    const std::vector<platform::Rect> screens = {{0, 0, 1920, 1080}, {1920, 0, 3840, 1080}};
    struct Case {
        // The last four values are the corners x1, y1, x2, y2. A window from x = 3830 to 4400
        // shows 3840 - 3830 = 10 pixels and is refused, one from -700 to 40 shows 40 and is kept,
        // so the limit lies between the two.
        app::WindowPlacement p;
        bool usable;
    };
    const Case cases[] = {
        {{0, 1, 100, 100, 900, 700}, true},
        {{0, 1, 3000, 100, 3600, 700}, true},  // on the second screen
        {{0, 1, 3830, 100, 4400, 700}, false}, // 10 pixels on the right edge
        {{0, 1, -700, 100, -10, 700}, false},  // left of the screens
        {{0, 1, -700, 100, 40, 700}, true},    // 40 pixels show
        {{0, 1, 100, -800, 900, -20}, false},  // above the screens
        {{0, 1, 100, 1070, 900, 1600}, false}, // 10 pixels at the bottom
        {{-1, 1, 100, 100, 900, 700}, false},  // a key missing
        {{0, 1, 900, 100, 100, 700}, false},   // no width
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::PlacementUsable(c.p, screens), c.usable)
            << c.p.x1 << "," << c.p.y1 << " " << c.p.x2 << "," << c.p.y2;
}

TEST(Application, RecentFilesKeepFiveNewestFirst) {
    app::RecentFileList list;
    // Six additions leave 6, 5, 4, 3, 2, as the oldest drops out. Adding 4 again moves it to the
    // front instead of listing it twice, which gives 4, 6, 5, 3, 2.
    for (int i = 1; i <= 6; ++i) list.Add("/m/" + std::to_string(i) + ".kvl");
    list.Add("/m/4.kvl");
    EXPECT_EQ(list.Files(), (std::vector<std::string>{"/m/4.kvl", "/m/6.kvl", "/m/5.kvl",
                                                      "/m/3.kvl", "/m/2.kvl"}));
    list.Remove("/m/5.kvl");
    std::map<std::string, std::string> profile;
    list.Save([&](const std::string& k, const std::string& v) { profile[k] = v; });
    EXPECT_EQ(profile["File1"], "/m/4.kvl");
    EXPECT_EQ(profile["File4"], "/m/2.kvl");
    EXPECT_EQ(profile["File5"], "");
    app::RecentFileList again;
    // Four files were saved after the removal, and exactly those four must come back in the same
    // order: the unused fifth slot adds no entry.
    again.Load([&](const std::string& k) { return profile[k]; });
    EXPECT_EQ(again.Files(), list.Files());
    // The index from 0 becomes the shortcut digit from 1. An ampersand in a name is doubled, since
    // a single one would mark a shortcut letter. A file in the given folder shows its name alone,
    // another its full path.
    EXPECT_EQ(app::RecentFileList::MenuText(0, "/m/a&b.kvl", "/m"), "&1 a&&b.kvl");
    EXPECT_EQ(app::RecentFileList::MenuText(1, "/x/a.kvl", "/m"), "&2 /x/a.kvl");
}

TEST(PathForm, RefusesEmptyAndOverlongFoldersAndTakesTheRestOver) {
    FakeUi ui;
    TempDir dir;
    app::DirectorySettings folders;
    folders.SetDefaults(dir.path().string());
    app::PathForm form;
    form.Load(folders);
    std::string message;
    int field = -1;
    EXPECT_TRUE(form.Validate(message, field));
    // A field of blanks counts as empty. The index of the first field refused comes back in field,
    // so that a window can put the focus there.
    form.fields[2] = "  ";
    EXPECT_FALSE(form.Validate(message, field));
    EXPECT_EQ(field, 2);
    EXPECT_EQ(message, "Please enter a folder for PCX Files.");
    // The slash and 255 letters make 256 characters, one more than allowed.
    form.fields[2] = "/" + std::string(255, 'a');
    EXPECT_FALSE(form.Validate(message, field));
    EXPECT_EQ(message, "The folder for PCX Files is longer than 255 characters.");
    const std::string settings = dir.File("kelvane.dir");
    // Apply validates for itself: with the overlong folder still in the form it returns 0 and must
    // not have written the settings file.
    EXPECT_EQ(form.Apply(settings), 0);
    EXPECT_FALSE(std::filesystem::exists(settings));

    // OK: missing folders are offered (Yes creates them), the file is
    // rewritten and the model folder becomes the working folder.
    char before[4096];
    // A successful Apply changes the working folder of the whole test process, so the present one
    // is kept for the chdir at the end.
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    form.fields[2] = dir.File("pcx");
    form.fields[0] = dir.File("models\\new");
    ASSERT_EQ(form.Apply(settings), 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("models/new")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("pcx")));
    EXPECT_EQ(app::WorkingFolders().PcxDir, dir.File("pcx"));
    char now[4096];
    ASSERT_NE(getcwd(now, sizeof now), nullptr);
    // getcwd gives the path with symbolic links resolved, so the expected folder is made canonical
    // too; otherwise a linked temporary folder would fail the comparison.
    EXPECT_EQ(std::string(now), std::filesystem::canonical(dir.File("models/new")).string());
    const std::string text = ReadFileBytes(settings);
    EXPECT_NE(text.find("KelvaneModelDir " + dir.File("models/new") + "\n"), std::string::npos);
    EXPECT_NE(text.find("KelvanePcxDir " + dir.File("pcx") + "\n"), std::string::npos);
    // EndFile is 7 characters long and must be the very end of the file, with no line break after
    // it.
    EXPECT_EQ(text.substr(text.size() - 7), "EndFile");
    ASSERT_EQ(chdir(before), 0);
}

TEST(Documents, OpenOnceSaveQuestionsAndRunningRefusal) {
    FakeUi ui;
    TempDir dir;
    app::DocumentRegistry registry;
    CDornoDoc* untitled = registry.CreateNew();
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(untitled->GetTitle(), "Untitled");
    // A model saved and read back: found again by another spelling of its path.
    const std::string path = dir.File("m.kvl");
    untitled->SetModifiedFlag(true);
    // The document has no path yet, so saving asks the file chooser, which hands back this name;
    // the document then takes it as its own path.
    ui.chosenFiles = {path};
    EXPECT_EQ(app::SaveModified(*untitled), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Save changes to Untitled?");
    EXPECT_EQ(untitled->GetPathName(), path);
    EXPECT_FALSE(untitled->IsModified());
    EXPECT_EQ(registry.FindByPath(dir.path().string() + "/./m.kvl"), untitled);
    // Opening the same file again adds a second document. A caller that wants one document for a
    // file has to ask FindByPath first.
    CDornoDoc* second = registry.Open(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(registry.Documents().size(), 2u);

    // Cancel keeps the document; No lets it go unsaved.
    second->SetModifiedFlag(true);
    ui.answers = {platform::AnswerCancel};
    EXPECT_EQ(app::CanCloseDocument(*second), 0);
    ui.answers = {platform::AnswerNo};
    EXPECT_EQ(app::CanCloseDocument(*second), 1);
    // Just one message must come: a running model is refused before the question about saving is
    // reached.
    second->m_bRunning = 1;
    ui.messages.clear();
    EXPECT_EQ(app::CanCloseDocument(*second), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The model is running. Please stop the process first.");
    EXPECT_TRUE(registry.AnyRunning());
    second->m_bRunning = 0;
    registry.Remove(second);
    EXPECT_FALSE(registry.Contains(second));

    // A file that does not exist is reported and nothing is kept.
    ui.messages.clear();
    EXPECT_EQ(registry.Open(dir.File("gone.kvl")), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    // rfind with position 0 tests for a beginning, so the message may go on with a reason that
    // this case does not fix.
    EXPECT_EQ(ui.messages[0].text.rfind("Unable to open file " + dir.File("gone.kvl"), 0), 0u);
    EXPECT_EQ(registry.Documents().size(), 1u);
    // A save that fails says so and keeps the document modified.
    untitled->SetModifiedFlag(true);
    // The document already has a path, yet true makes SaveDocument ask for a new one; the failure
    // message names the chosen file, not the old one.
    ui.chosenFiles = {dir.File("no/such/folder/m.kvl")};
    ui.messages.clear();
    EXPECT_EQ(app::SaveDocument(*untitled, true), 0);
    EXPECT_TRUE(untitled->IsModified());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("no/such/folder/m.kvl"), std::string::npos);
}

TEST(Documents, SaveUnderADecimalCommaLocaleKeepsDecimalPoints) {
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    FakeUi ui;
    TempDir dir;
    CDornoDoc d;
    d.OnNewDocument();
    d.m_fDuration = 7.5e-6f;
    d.m_fDispScale = 0.5f;
    const std::string path = dir.File("de.kvl");
    ui.chosenFiles = {path};
    // The result is held until the locale is back. A failing ASSERT leaves the test at once, and
    // would otherwise leave the decimal comma in force for the tests that follow.
    const int saved = app::SaveDocument(d, true);
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(saved, 1);
    const std::string text = ReadFileBytes(path);
    EXPECT_NE(text.find("DispScale 0.5"), std::string::npos);
    EXPECT_NE(text.find("Duration 7.500000e-06"), std::string::npos);
    EXPECT_EQ(text.find("0,5"), std::string::npos);
}
