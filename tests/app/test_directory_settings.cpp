/*
 * Tests the folder settings kept in a .dir file: the defaults, the token reader, the writer and
 * the question asked about a missing folder. A folder that the file does not set takes its default
 * under the base folder given to LoadDirectorySettings. FakeUi plays the user: a test may queue
 * answers before the call and reads the collected messages after it.
 */
#include "app/DirectorySettings.h"

#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using app::DirectorySettings;
using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

TEST(DirectorySettings, DefaultsAndSettingsPath) {
    DirectorySettings s;
    s.SetDefaults("/opt/kv");
    EXPECT_EQ(s.ModelDir, "/opt/kv/Data");
    EXPECT_EQ(s.ObjectDir, "/opt/kv/Data");
    EXPECT_EQ(s.LibDir, "/opt/kv/Library");
    EXPECT_EQ(s.DumpFrameDir, "/opt/kv/Data");
    // A base of "/" must give /Data, not //Data.
    s.SetDefaults("/");
    EXPECT_EQ(s.ModelDir, "/Data");

    EXPECT_EQ(app::DirectorySettingsPathOf("/opt/kv/bin/kelvane"), "/opt/kv/bin/kelvane.dir");
    EXPECT_EQ(app::DirectorySettingsPathOf("/opt/kv/bin/prog.exe"), "/opt/kv/bin/prog.dir");
    // The dot in the folder k.v is no extension, so .dir is appended to the file name.
    EXPECT_EQ(app::DirectorySettingsPathOf("/opt/k.v/bin/kelvane"), "/opt/k.v/bin/kelvane.dir");
}

TEST(DirectorySettings, ReaderTakesAnyCaseOrderRepeatsAndSkipsUnknownWords) {
    TempDir dir;
    const std::string path = dir.File("kelvane.dir");
    WriteFileBytes(path, "kelvanelibdir /lib/one\r\n"
                         "KelvaneObjectDir   C:\\Models\\My Objects\n"
                         "SomethingElse KelvaneModelDir /not/this\n"
                         "KELVANELIBDIR /lib/two\n"
                         "\n"
                         "EndFile\n"
                         "KelvanePcxDir /after/end\n");
    DirectorySettings s;
    FakeUi ui;
    EXPECT_EQ(app::LoadDirectorySettings(s, path, "/base"), 1);
    // A repeated keyword overrides the earlier one, whatever the case of its letters.
    EXPECT_EQ(s.LibDir, "/lib/two");
    EXPECT_EQ(s.ObjectDir, "C:/Models/My Objects");
    // The unknown word's "value" is read token by token, so the keyword in
    // it counts again and takes the rest of that line.
    EXPECT_EQ(s.ModelDir, "/not/this");
    // KelvanePcxDir stands after EndFile, where reading has stopped, so its default remains.
    EXPECT_EQ(s.PcxDir, "/base/Data");
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DirectorySettings, ValueAtEndOfFileIsDroppedAndMissingFileKeepsDefaults) {
    TempDir dir;
    const std::string path = dir.File("a.dir");
    // The second value has no newline after it and is dropped, while /m is complete and taken.
    WriteFileBytes(path, "KelvaneModelDir /m\nKelvaneRecOutputDir /r");
    DirectorySettings s;
    EXPECT_EQ(app::LoadDirectorySettings(s, path, "/b"), 1);
    EXPECT_EQ(s.ModelDir, "/m");
    EXPECT_EQ(s.RecOutputDir, "/b/Data");

    // The same object is used again: the missing file gives 0, yet ModelDir goes from /m back to
    // its default.
    EXPECT_EQ(app::LoadDirectorySettings(s, dir.File("none.dir"), "/b"), 0);
    EXPECT_EQ(s.ModelDir, "/b/Data");
}

TEST(DirectorySettings, ReadsAtMostAThousandTokens) {
    TempDir dir;
    // After 999 words the keyword is token 1000 and still read, with its value. After 1000 words
    // it is token 1001 and no longer seen.
    for (int junk : {999, 1000}) {
        std::string text;
        for (int i = 0; i < junk; ++i) text += "x ";
        text += "KelvaneModelDir /m\n";
        const std::string path = dir.File("t.dir");
        WriteFileBytes(path, text);
        DirectorySettings s;
        app::LoadDirectorySettings(s, path, "/b");
        EXPECT_EQ(s.ModelDir, junk == 999 ? "/m" : "/b/Data") << junk;
    }
}

TEST(DirectorySettings, OverlongValueIsIgnoredAndLaterLinesStillRead) {
    TempDir dir;
    const std::string path = dir.File("t.dir");
    // The value has 301 characters. The reader must pass over all of it to find the keyword on the
    // next line, and reports the one it ignored.
    WriteFileBytes(path,
                   "KelvaneModelDir /" + std::string(300, 'a') + "\nKelvaneLibDir /lib\nEndFile");
    DirectorySettings s;
    FakeUi ui;
    app::LoadDirectorySettings(s, path, "/b");
    EXPECT_EQ(s.ModelDir, "/b/Data");
    EXPECT_EQ(s.LibDir, "/lib");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("KelvaneModelDir"), std::string::npos);
}

TEST(DirectorySettings, WriterRoundTripsAndRefusesAnUnwritablePath) {
    TempDir dir;
    DirectorySettings s;
    s.SetDefaults("/b");
    s.ModelDir = "/models with blanks";
    const std::string path = dir.File("k.dir");
    ASSERT_EQ(app::SaveDirectorySettings(s, path), 1);
    EXPECT_EQ(ReadFileBytes(path), "KelvaneModelDir /models with blanks\n"
                                   "KelvaneObjectDir /b/Data\n"
                                   "KelvanePcxDir /b/Data\n"
                                   "KelvaneLibDir /b/Library\n"
                                   "KelvaneRecOutputDir /b/Data\n"
                                   "KelvaneSrcWaveformDir /b/Data\n"
                                   "KelvaneDumpFrameDir /b/Data\n"
                                   "EndFile");
    DirectorySettings back;
    // Another base is given on purpose: a folder that the reader missed would show a default under
    // /other and differ.
    app::LoadDirectorySettings(back, path, "/other");
    for (int i = 0; i < DirectorySettings::kFolderCount; ++i)
        EXPECT_EQ(*back.Folder(i), *s.Folder(i)) << DirectorySettings::Keyword(i);

    EXPECT_EQ(app::SaveDirectorySettings(s, dir.File("missing/k.dir")), 0);
}

TEST(DirectorySettings, MissingFolderIsCreatedOnYesAndLeftOnNo) {
    TempDir dir;
    const std::string nested = dir.File("a/b/c");
    {
        FakeUi ui;
        ui.answers = {platform::AnswerNo};
        // Declining is no failure: the result is 1 although the folder is still missing.
        EXPECT_EQ(app::EnsureFolderExists(nested), 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Folder '" + nested + "' does not exist. Create a new one?");
        EXPECT_FALSE(std::filesystem::exists(nested));
    }
    {
        // No answer is queued, so this block relies on FakeUi saying Yes by itself. All three
        // levels a, b and c have to be created.
        FakeUi ui;
        EXPECT_EQ(app::EnsureFolderExists(nested), 1);
        EXPECT_TRUE(std::filesystem::is_directory(nested));
        EXPECT_EQ(app::EnsureFolderExists(nested), 1);
        EXPECT_EQ(ui.messages.size(), 1u); // no question for a folder that exists
    }
    {
        WriteFileBytes(dir.File("file"), "x");
        // A regular file cannot contain a folder, so creation fails after the Yes. The first
        // message is the question, the second the failure.
        const std::string blocked = dir.File("file/sub");
        FakeUi ui;
        EXPECT_EQ(app::EnsureFolderExists(blocked), 0);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[1].text, "Unable to create folder '" + blocked + "'.");
        EXPECT_EQ(ui.messages[1].type & platform::MsgIconMask, platform::MsgIconExclamation);
    }
}
