/*
 * Builds material library files as text, runs them through ReadMaterialLibrary and
 * WriteMaterialLibrary, and checks the result code, the message, the version and the list that
 * come out. Most tests compose a file with Library and Format1, then pass it to ReadText, which
 * copies it into a temporary stream and gathers the outputs in a Read. Writing is checked by a
 * round trip and by a device that refuses data. FakeUi stands in for the message box, so a test
 * can script the answer to a question and count the messages raised.
 */
#include "dialogs/MaterialLibraryFile.h"

#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace dialogs;
using testing_support::FakeUi;

// unique_ptr calls its deleter just for a non-null pointer, so a File holding a failed fopen never
// reaches fclose with null.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A stream positioned at the start of a text.
File Over(const std::string& text) {
    File f(std::tmpfile());
    std::fwrite(text.data(), 1, text.size(), f.get());
    // C requires a repositioning call between writing to a stream and reading from it. It also
    // brings the reader back to the first byte.
    std::rewind(f.get());
    return f;
}

// What one read leaves behind. The version is both input and output: it goes in as the version in
// effect and comes out as the file's, if the file states one and is accepted.
struct Read {
    LibraryRead result;
    std::string message;
    std::string comment;
    float version;
};

Read ReadText(const std::string& text, MaterialList& list, float versionBefore = 2.3f) {
    list.Alloc();
    Read r{LibraryRead::Refused, "", "", versionBefore};
    File f = Over(text);
    r.result = ReadMaterialLibrary(f.get(), "lib.mpd", list, r.comment, r.version, r.message);
    return r;
}

// One material record of format 1: density, lambda, mu, phi', eta, gray, damping.
std::string Format1(float density, int gray) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "1\n%e\n2.0e9\n1.0e9\n0\n0\n%d\n0\n", density, gray);
    return buf;
}

// Puts the items into a complete file. They go in unchanged, so their text must end with a newline
// or the closing keyword would join the last token. The outer pair of keywords can be replaced to
// imitate other frames.
std::string Library(const std::string& version, const std::string& items,
                    const std::string& start = "<<MaterialPropertyLibrary>>",
                    const std::string& end = "<<EndMaterialPropertyLibrary>>") {
    return start + "\n<Version> " + version +
           "\n<Header>\nFormat 1\nPut header here\n<EndHeader>\n<Comment>\nA note\n<EndComment>\n"
           "<MaterialProperties>\n" +
           items + "<EndMaterialProperties>\n" + end + "\n";
}

TEST(MaterialLibraryFile, AWrittenLibraryReadsBack) {
    FakeUi ui;
    MaterialList list(kLibraryCapacity);
    list.Alloc();
    // Names with blanks are the hard case, because the reader works with tokens. The third has two
    // blanks in a row, and both must survive.
    const char* names[] = {"Water", "Steel 304", "Al  6061 T6"};
    // The values differ from item to item, so swapped records show up. Item 0 has zero mu, eta and
    // gray level, and item 2 alone is orthotropic.
    for (int i = 0; i < 3; ++i) {
        CMaterialProperty& m = list[i];
        m.m_strName = names[i];
        m.m_fDensity = 1000.0f * (i + 1);
        m.m_fLambda = 2.0e9f + i;
        m.m_fMu = 0.5e9f * i;
        m.m_fEta = 0.25f * i;
        m.m_nDamping = i % 2;
        m.m_nGrayLevel = static_cast<std::uint8_t>(10 * i);
        m.m_nOrthotropic = i == 2;
        // Set on all three items and expected back from all three, whether the orthotropic flag is
        // set or not.
        m.m_fStiffness[8] = 3.5e9f;
    }
    list.m_nCount = 3;
    const std::string comment = "First line\nSecond line";
    // Deliberately not 2.3: the writer has to update the caller's variable to the version it
    // wrote.
    float version = 1.15f;

    File f(std::tmpfile());
    ASSERT_EQ(WriteMaterialLibrary(f.get(), list, comment, version), 1);
    EXPECT_FLOAT_EQ(version, 2.3f);
    std::rewind(f.get());
    std::string text(4096, '\0');
    // Shrinks the buffer to the bytes actually read. A written file longer than 4096 bytes would
    // be cut here and lose its closing keyword.
    text.resize(std::fread(text.data(), 1, text.size(), f.get()));
    // The first tilde starts the first item, so this compares everything ahead of the materials
    // exactly.
    EXPECT_EQ(text.substr(0, text.find("~")),
              "<<MaterialPropertyLibrary>>\n<Version> 2.30\n<Header>\nFormat 1\nPut header "
              "here\n<EndHeader>\n<Comment>\nFirst line\nSecond line\n<EndComment>\n"
              "<MaterialProperties>\n");
    // A blank inside a name is stored as byte 0xFE. The literal is split because 3, 0 and 4 are
    // hex digits and would otherwise be taken into the escape.
    EXPECT_NE(text.find("~Steel\xFE"
                        "304\n"),
              std::string::npos);

    MaterialList back(kLibraryCapacity);
    // Starts from version 1.0, so the 2.3 checked below can only come from the file. Under the
    // rules for 1.0 the tildes would also stay in the names.
    const Read r = ReadText(text, back, 1.0f);
    EXPECT_EQ(r.result, LibraryRead::Read) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.comment, comment);
    EXPECT_FLOAT_EQ(r.version, 2.3f);
    EXPECT_TRUE(ui.messages.empty()) << "2.30 is no newer version";
    ASSERT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].m_strName, names[i]);
        EXPECT_FLOAT_EQ(back[i].m_fDensity, list[i].m_fDensity);
        EXPECT_FLOAT_EQ(back[i].m_fMu, list[i].m_fMu);
        EXPECT_FLOAT_EQ(back[i].m_fEta, list[i].m_fEta);
        EXPECT_EQ(back[i].m_nDamping, list[i].m_nDamping);
        EXPECT_EQ(back[i].m_nGrayLevel, list[i].m_nGrayLevel);
        EXPECT_EQ(back[i].m_nOrthotropic, list[i].m_nOrthotropic);
        EXPECT_FLOAT_EQ(back[i].m_fStiffness[8], 3.5e9f);
    }
}

// The version line decides how the reader finds the start of an item and whether a record ends
// with ItemEnd. The versions chosen lie on both sides of each limit, and stray tokens are added
// where the reader has to skip them.
TEST(MaterialLibraryFile, ItemStartsFollowTheFileVersion) {
    FakeUi ui;
    const struct {
        const char* version;
        std::string items;
        std::vector<std::string> names;
    } cases[] = {
        // Below 1.1 every token is a name.
        {"1.0", "Water\n" + Format1(1000, 1) + "Oil\n" + Format1(900, 2), {"Water", "Oil"}},
        // 1.1 to 1.2: 0xFD starts an item; other tokens are skipped.
        {"1.15",
         "\xFDWater\n" + Format1(1000, 1) + "stray\n\xFDOil\n" + Format1(900, 2),
         {"Water", "Oil"}},
        // 1.2 to 2.3: every token, its first character dropped; from 2.0
        // records end with ItemEnd.
        {"2.0",
         "#Water\n" + Format1(1000, 1) + "extra 1 2\nItemEnd\n*Oil\n" + Format1(900, 2) +
             "ItemEnd\n",
         {"Water", "Oil"}},
        // 2.29 is below 2.3: still every token.
        {"2.29", "xWater\n" + Format1(1000, 1) + "ItemEnd\n", {"Water"}},
        // 2.3 on: '~' starts an item.
        {"2.30", "stray\n~Water\n" + Format1(1000, 1) + "ItemEnd\n", {"Water"}},
    };
    for (const auto& c : cases) {
        MaterialList list(kLibraryCapacity);
        // The version in effect beforehand is 2.3 for each case, so a version line that was
        // ignored would apply the tilde rule to the older files.
        const Read r = ReadText(Library(c.version, c.items), list);
        EXPECT_EQ(r.result, LibraryRead::Read) << c.version << ": " << r.message;
        ASSERT_EQ(list.Count(), static_cast<int>(c.names.size())) << c.version;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(list[i].m_strName, c.names[i]) << c.version;
        // Density comes early in the record and gray level late, so both being right shows that
        // the fields were read in step after the name.
        EXPECT_FLOAT_EQ(list[0].m_fDensity, 1000.0f) << c.version;
        EXPECT_EQ(list[0].m_nGrayLevel, 1) << c.version;
        EXPECT_EQ(r.comment, "A note");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(MaterialLibraryFile, EarlierFramesCrLfAndMissingSectionsAreRead) {
    FakeUi ui;
    MaterialList pellsar(kLibraryCapacity);
    // Here the closing keyword is all in lower case, and it is still accepted.
    EXPECT_EQ(ReadText(Library("2.30", "~Water\n" + Format1(1000, 1) + "ItemEnd\n",
                               "<<PellsarMaterialProperty>>", "<<endpellsarmaterialproperty>>"),
                       pellsar)
                  .result,
              LibraryRead::Read);
    EXPECT_EQ(pellsar.Count(), 1);

    // A carriage return goes before each newline. One left on a token or line would show in the
    // name or the comment compared below.
    std::string crlf;
    for (char c : Library("2.30", "~Water\n" + Format1(1000, 7) + "ItemEnd\n")) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    MaterialList fromCrlf(kLibraryCapacity);
    const Read r = ReadText(crlf, fromCrlf);
    EXPECT_EQ(r.result, LibraryRead::Read);
    EXPECT_EQ(r.comment, "A note");
    ASSERT_EQ(fromCrlf.Count(), 1);
    EXPECT_EQ(fromCrlf[0].m_strName, "Water");
    EXPECT_EQ(fromCrlf[0].m_nGrayLevel, 7);

    MaterialList none(kLibraryCapacity);
    // Version, header and materials are all absent and the comment is empty, yet the file counts
    // as read. The incoming 1.15 differs from ReadText's default, so its return is a real check.
    const Read bare = ReadText("<<MaterialPropertyLibrary>>\n<Comment>\n<EndComment>\n"
                               "<<EndMaterialPropertyLibrary>>\n",
                               none, 1.15f);
    EXPECT_EQ(bare.result, LibraryRead::Read);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(bare.comment, "");
    EXPECT_FLOAT_EQ(bare.version, 1.15f) << "no version line keeps the version in effect";
}

// Version 2.31 is one step of the last digit above 2.3, enough to raise the question. A No refuses
// the file without an error text and leaves the version at 2.3; a Yes loads it and takes over
// 2.31.
TEST(MaterialLibraryFile, ANewerVersionAsksFirst) {
    for (int answer : {platform::AnswerNo, platform::AnswerYes}) {
        FakeUi ui;
        ui.answers = {answer};
        MaterialList list(kLibraryCapacity);
        const Read r = ReadText(Library("2.31", "~Water\n" + Format1(1000, 1) + "ItemEnd\n"), list);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "The file was created by a newer version of this program. It may not be loaded "
                  "correctly. Do you want to load the file anyway?");
        EXPECT_EQ(ui.messages[0].type, platform::MsgYesNo | platform::MsgIconQuestion);
        if (answer == platform::AnswerNo) {
            EXPECT_EQ(r.result, LibraryRead::Refused);
            EXPECT_EQ(r.message, "");
            EXPECT_FLOAT_EQ(r.version, 2.3f);
        } else {
            EXPECT_EQ(r.result, LibraryRead::Read);
            EXPECT_EQ(list.Count(), 1);
            EXPECT_FLOAT_EQ(r.version, 2.31f);
        }
    }
}

TEST(MaterialLibraryFile, MoreThanFiveHundredItemsKeepTheFirstFiveHundred) {
    std::string items;
    // Writes M0 to M500, one more than the list takes, so M499 is the last one kept and M500 is
    // dropped.
    for (int i = 0; i < 501; ++i)
        items += "~M" + std::to_string(i) + "\n" + Format1(1000, i % 255) + "ItemEnd\n";
    MaterialList list(kLibraryCapacity);
    const Read r = ReadText(Library("2.30", items), list);
    // Read and not Broken: the closing keywords after the surplus item were still found. The limit
    // is reported through the message alone.
    EXPECT_EQ(r.result, LibraryRead::Read);
    EXPECT_EQ(r.message, "Only 500 items can be loaded");
    ASSERT_EQ(list.Count(), 500);
    EXPECT_EQ(list[499].m_strName, "M499");
    EXPECT_EQ(r.comment, "A note") << "the end of the file is still read";
}

TEST(MaterialLibraryFile, BrokenAndWrongFilesSayWhichKeywordIsMissing) {
    const std::string good = Library("2.30", "~Water\n" + Format1(1000, 1) + "ItemEnd\n~Oil\n" +
                                                 Format1(900, 2) + "ItemEnd\n");
    // Keeps the text ahead of the first place where the keyword occurs, like a file that was cut
    // off there.
    auto cut = [&](const char* before) { return good.substr(0, good.find(before)); };
    const struct {
        std::string text;
        // Refused means that the opening keyword was not the first thing found; Broken means that
        // reading began and a later keyword was missing.
        LibraryRead result;
        const char* message;
        // Materials read completely before the break stay in the list. A file that stops inside
        // Oil leaves a count of 1, for Water.
        int count;
    } cases[] = {
        {"<<KelvaneModel>>\n" + good, LibraryRead::Refused,
         "No keyword <<MaterialPropertyLibrary>> in 'lib.mpd'", 0},
        {"", LibraryRead::Refused, "No keyword <<MaterialPropertyLibrary>> in 'lib.mpd'", 0},
        {cut("<<EndMaterialPropertyLibrary>>"), LibraryRead::Broken,
         "No keyword <<EndMaterialPropertyLibrary>> in 'lib.mpd'", 2},
        {cut("<EndHeader>"), LibraryRead::Broken, "No keyword <EndHeader> in 'lib.mpd'", 0},
        {cut("<EndComment>"), LibraryRead::Broken, "No keyword <EndComment> in 'lib.mpd'", 0},
        {cut("<EndMaterialProperties>"), LibraryRead::Broken,
         "No keyword <EndMaterialProperties> in 'lib.mpd'", 2},
        {cut("~Oil"), LibraryRead::Broken, "No keyword <EndMaterialProperties> in 'lib.mpd'", 1},
        {cut("~Oil") + "~Oil\n1\n900\n", LibraryRead::Broken,
         "The file ends inside material 'Oil'. No keyword <EndMaterialProperties> in 'lib.mpd'", 1},
    };
    for (const auto& c : cases) {
        MaterialList list(kLibraryCapacity);
        const Read r = ReadText(c.text, list);
        EXPECT_EQ(r.result, c.result) << c.message;
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(list.Count(), c.count) << c.message;
    }
}

TEST(MaterialLibraryFile, AFailedWriteIsReported) {
    MaterialList list(kLibraryCapacity);
    list.Alloc();
    list.m_nCount = 1;
    // Linux provides this device: it opens normally, but writes to it fail as on a full disk.
    File full(std::fopen("/dev/full", "w"));
    ASSERT_TRUE(full);
    // Without a buffer the failure reaches the write call itself. With one, a short text could
    // wait in memory and fail no earlier than the flush. It must be set before the first output.
    std::setvbuf(full.get(), nullptr, _IONBF, 0);
    float version = 2.3f;
    EXPECT_EQ(WriteMaterialLibrary(full.get(), list, "", version), 0);
}

TEST(MaterialLibraryFile, TheStandardLibraryHoldsWaterAluminiumAndSteel) {
    File f(std::fopen(KELVANE_STANDARD_LIBRARY, "r"));
    ASSERT_TRUE(f) << KELVANE_STANDARD_LIBRARY;
    MaterialList list(kLibraryCapacity);
    list.Alloc();
    std::string comment, message;
    float version = 1.0f;
    EXPECT_EQ(ReadMaterialLibrary(f.get(), "Standard.mpd", list, comment, version, message),
              LibraryRead::Read);
    ASSERT_EQ(list.Count(), 3);
    const struct {
        const char* name;
        float density, vl;
    } expected[] = {{"Water", 1000, 1480}, {"Aluminium", 2700, 6320}, {"Steel", 7850, 5900}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].m_strName, expected[i].name);
        EXPECT_FLOAT_EQ(list[i].m_fDensity, expected[i].density);
        // The longitudinal velocity is the root of (lambda + 2 mu) / density. For water at 1000
        // and 1480 m/s that modulus is 2.1904e9 Pa. The tolerance of 1 m/s leaves room for rounded
        // constants in the file.
        const float M = list[i].m_fLambda + 2 * list[i].m_fMu;
        EXPECT_NEAR(std::sqrt(M / list[i].m_fDensity), expected[i].vl, 1.0f);
    }
}

} // namespace
