/*
 * Exercises the path, memory, console, document and locale helpers one at a time. The environment
 * and the numeric locale belong to the whole process, so the tests that change them reset them
 * before they end; otherwise later tests would see the altered state.
 */
#include "platform/CLocale.h"
#include "platform/ConsoleUi.h"
#include "platform/DocumentBase.h"
#include "platform/MemoryStatus.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(PathsTest, StoredPathsAndTitles) {
    EXPECT_EQ(platform::NormalizeStoredPath("Data\\objects\\bone.wid"), "Data/objects/bone.wid");
    EXPECT_EQ(platform::FileTitle("/home/a/plate.kvl"), "plate");
    EXPECT_EQ(platform::FileTitle("rec.out.txt"), "rec.out");
    // A leading dot does not start an extension, so the name stays whole, while "rec.out.txt"
    // above loses only its last part.
    EXPECT_EQ(platform::FileTitle("/x/.hidden"), ".hidden");
}

TEST(PathsTest, BaseFolderIsParentOfExecutableFolderUnlessOverridden) {
    const std::string exeDir = platform::ExecutableFolder();
    ::unsetenv("KELVANE_BASE");
    // Without the override, the base is the executable's folder cut at its last slash: /a/bin
    // gives /a.
    const std::string base = platform::BaseFolder();
    EXPECT_EQ(exeDir.substr(0, exeDir.find_last_of('/')), base);
    ::setenv("KELVANE_BASE", "/tmp/kelvane-base/", 1);
    // The trailing slash is dropped, so callers can append "/name" without doubling it.
    EXPECT_EQ(platform::BaseFolder(), "/tmp/kelvane-base");
    ::unsetenv("KELVANE_BASE");
}

TEST(MemoryStatusTest, ParsesMemInfo) {
    EXPECT_EQ(platform::ParseMemAvailable("MemTotal: 100 kB\nMemFree: 10 kB\n"
                                          "MemAvailable:   2048 kB\nCached: 5 kB\n"),
              2048u * 1024u);
    // With no MemAvailable line, free and cached memory are added: 10 + 6 = 16 kB, returned in
    // bytes.
    EXPECT_EQ(platform::ParseMemAvailable("MemFree: 10 kB\nCached: 6 kB\n"), 16u * 1024u);
    EXPECT_EQ(platform::ParseSwapFree("SwapTotal: 64 kB\nSwapFree:  32 kB\n"), 32u * 1024u);
    // A missing SwapFree line counts as no swap, not as a failure.
    EXPECT_EQ(platform::ParseSwapFree("MemFree: 10 kB\n"), 0u);
    const platform::MemoryStatus st = platform::QueryMemoryStatus();
    EXPECT_GT(st.availPhysical, 0u);
    EXPECT_GT(st.availVirtual, 0u);

    // Memory and swap together, within the address space left.
    struct Case {
        std::uint64_t physical, swap, virtualMem, obtainable;
    };
    // The result is the smaller of physical plus swap and the address space: 100 + 50 = 150 fits
    // in 1000 but is held to 120. In the last case the 64-bit sum would wrap to 0, so it must stop
    // at the maximum.
    const Case cases[] = {
        {100, 50, 1000, 150}, {100, 50, 120, 120}, {UINT64_MAX, 1, UINT64_MAX, UINT64_MAX}};
    for (const Case& c : cases) {
        platform::MemoryStatus m;
        m.availPhysical = c.physical;
        m.availSwap = c.swap;
        m.availVirtual = c.virtualMem;
        EXPECT_EQ(m.Obtainable(), c.obtainable);
    }
}

TEST(ConsoleUiTest, QuestionsAnswerYesAndMessagesGoToTheStream) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    platform::ConsoleUi ui(out);
    EXPECT_EQ(ui.MessageBox("Create it?", platform::MsgYesNo | platform::MsgIconQuestion, 0),
              platform::AnswerYes);
    EXPECT_EQ(ui.MessageBox("Saved.", platform::MsgIconInformation, 0), platform::AnswerOk);
    EXPECT_EQ(ui.MessageBox("Bad file.", platform::MsgIconError, 0, "Error"), platform::AnswerOk);
    // The stale entry shows that a refused chooser empties the list instead of leaving the caller
    // an old path.
    std::vector<std::string> chosen{"stale"};
    EXPECT_FALSE(ui.ChooseFile({}, chosen));
    EXPECT_TRUE(chosen.empty());
    // A stream open for both writing and reading needs repositioning between the two; this also
    // returns to the first message.
    std::rewind(out);
    char buf[256] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, out);
    std::fclose(out);
    EXPECT_EQ(std::string(buf, n),
              "kelvane: Question: Create it? [answered Yes]\nkelvane: Information: Saved.\n"
              "kelvane: Error: (Error) Bad file.\n");
}

class CountingView : public platform::View {
public:
    char GetViewKind() const override { return 'm'; }
    // Counts calls whatever the sender or hint, so the test sees only who was notified.
    void OnUpdate(platform::View*, char hint) override { ++updates; }
    int updates = 0;
};

class CountingDoc : public platform::DocumentBase {
public:
    void DeleteContents() override { ++deletes; }
    int deletes = 0;
};

TEST(DocumentBaseTest, PathTitleModifiedAndViews) {
    CountingDoc doc;
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    doc.SetPathName("/data/models/plate.kvl");
    // The document title keeps the extension, unlike FileTitle.
    EXPECT_EQ(doc.GetTitle(), "plate.kvl");
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());

    CountingView a, b;
    doc.AddView(&a);
    doc.AddView(&a); // once only
    doc.AddView(&b);
    EXPECT_EQ(doc.GetViews().size(), 2u);
    doc.UpdateAllViews(nullptr, 'a');
    // The sender is left out of its own update, so a ends with 1 call and b with 2.
    doc.UpdateAllViews(&a, 'm');
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 2);

    // A new document must clear the contents once and also drop the path and modified flag set
    // above.
    EXPECT_EQ(doc.OnNewDocument(), 1);
    EXPECT_EQ(doc.deletes, 1);
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_FALSE(doc.IsModified());
}

TEST(CLocaleTest, NumbersUseAPointUnderACommaLocale) {
    // Locale names differ between systems; the first one accepted stays in force, and a rejected
    // name leaves the locale as it was.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
    const char* chosen = nullptr;
    for (const char* n : names)
        if (std::setlocale(LC_NUMERIC, n)) {
            chosen = n;
            break;
        }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma installed";
    char buf[32];
    {
        // The guard must cover both printing and parsing; the check after the block shows that
        // leaving the scope brings the comma back.
        platform::ScopedCLocale c;
        std::snprintf(buf, sizeof buf, "%g", 0.5);
        EXPECT_STREQ(buf, "0.5");
        float f = 0;
        EXPECT_EQ(std::sscanf("2.25", "%f", &f), 1);
        EXPECT_FLOAT_EQ(f, 2.25f);
    }
    std::snprintf(buf, sizeof buf, "%g", 0.5);
    EXPECT_STREQ(buf, "0,5");
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
