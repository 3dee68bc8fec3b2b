// User waveform files (.wtf) into m_User1 and m_User2, the user file paths,
// and the cache of waveform files that "File<path>" time functions name.
#include "model/DornoDoc.h"
#include "model/TimeFunction.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::FakeUi;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Follows the line break in the message for a user file that cannot be opened. Both the direct
// read and the load by name must produce it word for word.
const std::string kOpenHint =
    "Make sure the file exist or use 'Source Configuration' command under Wave menu to change "
    "user time function files by click 'Change User Files' button.";

// Copies the samples by count, so a table of 0 points compares equal to an empty vector.
std::vector<float> Samples(const WaveformTable& t) {
    return std::vector<float>(t.m_pSamples, t.m_pSamples + t.m_nCount);
}

struct GoodFile {
    std::string text;
    std::vector<float> samples;
    std::string description;
};

TEST(UserWaveformFile, ReadsTagDescriptionAndSamples) {
    // The rows fix what the reader tolerates: single or double brackets and any letter case in the
    // tag, blank lines, either line ending, and numbers parted by spaces or line breaks. Lines
    // starting with # before the count form the description, each kept with its # and ending in a
    // plain line feed. A count of 0 is a valid, empty waveform.
    const std::vector<GoodFile> cases = {
        {"<<TimeFunction>>\n3\n5 1 3\n", {5, 1, 3}, ""},
        {"<timefunction> 2 1.5\n2.5", {1.5f, 2.5f}, ""},
        {"<<TIMEFUNCTION>>\n# first line\n# second\n3\n5\n1\n3\n",
         {5, 1, 3},
         "# first line\n# second\n"},
        {"<<TIMEFUNCTION>>\r\n# first line\r\n# second\r\n3\r\n5\r\n1\r\n3\r\n",
         {5, 1, 3},
         "# first line\n# second\n"},
        {"<TimeFunction>\r\n\r\n#only one\r\n\r\n2\r\n-1e-3 4\r\n", {-1e-3f, 4}, "#only one\n"},
        {"<<timeFunction>>\n0\n", {}, ""},
    };
    FakeUi ui;
    TempDir dir;
    for (const GoodFile& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = dir.File("u.wtf");
        WriteFileBytes(path, c.text);
        CDornoDoc doc;
        // The first argument picks the table, here m_User2. The document is new for each row, so
        // nothing read earlier can satisfy the checks, and m_User1 must stay empty.
        ASSERT_EQ(doc.ReadUserTimeFunctionFile(2, path), 1) << doc.m_strMessage;
        EXPECT_EQ(Samples(doc.m_User2), c.samples);
        EXPECT_EQ(doc.m_User2.m_strDescription, c.description);
        EXPECT_EQ(doc.m_User1.m_nCount, 0);
    }
}

TEST(UserWaveformFile, MalformedFileIsRefusedAndKeepsThePreviousTable) {
    const std::vector<std::string> cases = {
        "",
        "<Wave>\n3\n5 1 3\n",
        "<<TimeFunction>>\n# description only\n# to the end\n",
        "<<TimeFunction>>\n# no line end",
        "<<TimeFunction>>\n-1\n5\n",
        "<<TimeFunction>>\n40000\n5 1 3\n",      // beyond the 16-bit count
        "<<TimeFunction>>\n2000000000\n5 1 3\n", // beyond the file
        "<<TimeFunction>>\n99999999999999999999\n1\n",
        "<<TimeFunction>>\n5\n5 1 3\n", // cut short
        "<<TimeFunction>>\r\n5\r\n5 1 3",
        "<<TimeFunction>>\n3\n5 x 3\n",
        "<<TimeFunction>>\nthree\n5 1 3\n",
        "<<TimeFunction>>\n",
    };
    FakeUi ui;
    TempDir dir;
    const std::string good = dir.File("good.wtf");
    WriteFileBytes(good, "<<TimeFunction>>\n# kept\n3\n5 1 3\n");
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const std::string path = dir.File("bad.wtf");
        WriteFileBytes(path, text);
        CDornoDoc doc;
        // A good table is loaded first so that the failed read has something to destroy. The
        // reader may replace samples and description only after the whole new file has proved
        // readable: "5" followed by three numbers fails only at the fourth sample.
        ASSERT_EQ(doc.ReadUserTimeFunctionFile(1, good), 1);
        EXPECT_EQ(doc.ReadUserTimeFunctionFile(1, path), 0);
        EXPECT_EQ(doc.m_strMessage, "'" + path + "' has wrong format.");
        EXPECT_EQ(Samples(doc.m_User1), (std::vector<float>{5, 1, 3}));
        EXPECT_EQ(doc.m_User1.m_strDescription, "# kept\n");
    }
    // The direct read leaves its error in m_strMessage and shows nothing. Showing it is left to
    // LoadUserTimeFunction.
    EXPECT_TRUE(ui.messages.empty());
}

TEST(UserWaveformFile, MissingFileAsksToChangeTheUserFiles) {
    TempDir dir;
    CDornoDoc doc;
    const std::string path = dir.File("none.wtf");
    EXPECT_EQ(doc.ReadUserTimeFunctionFile(1, path), 0);
    EXPECT_EQ(doc.m_strMessage, "Unable to open file '" + path + "'.\n" + kOpenHint);
}

class UserFilePaths : public ::testing::Test {
protected:
    // The waveform folder is set by a free function, not on a document, so it is shared state.
    // Each test points it at its own temporary folder.
    void SetUp() override { SetSrcWaveformDir(dir.path().string()); }
    // Without this the setting would outlive the test and point to its temporary folder.
    void TearDown() override { SetSrcWaveformDir(""); }
    FakeUi ui;
    TempDir dir;
    CDornoDoc doc;
};

TEST_F(UserFilePaths, DefaultNamesLieInTheWaveformFolder) {
    WriteFileBytes(dir.File("User1.wtf"), "<<TimeFunction>>\n2\n1 2\n");
    WriteFileBytes(dir.File("other.wtf"), "<<TimeFunction>>\n3\n7 8 9\n");
    short type = 0;
    std::string path;
    // Type and path are both outputs: type becomes the number of the user table, and path the file
    // that was chosen for it.
    ASSERT_EQ(doc.LoadUserTimeFunction(type, "User1", path), 1);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(path, dir.File("User1.wtf"));
    EXPECT_EQ(Samples(doc.m_User1), (std::vector<float>{1, 2}));

    // A path stored in the document takes precedence over the default User2.wtf in the waveform
    // folder, which does not exist here.
    doc.m_strUserFile2 = dir.File("other.wtf");
    ASSERT_EQ(doc.LoadUserTimeFunction(type, "User2", path), 1);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(path, doc.m_strUserFile2);
    EXPECT_EQ(Samples(doc.m_User2), (std::vector<float>{7, 8, 9}));

    // A name that is not a user waveform returns 0 as a failed load does, but without a message,
    // so the return value alone does not tell the two apart.
    EXPECT_EQ(doc.LoadUserTimeFunction(type, "Sine Pulse", path), 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(UserFilePaths, FailedLoadIsReportedWithTheExclamationIcon) {
    short type = 0;
    std::string path;
    EXPECT_EQ(doc.LoadUserTimeFunction(type, "User2", path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Unable to open file '" + dir.File("User2.wtf") + "'.\n" + kOpenHint);
    // The type also carries other message box flags, so only the icon bits are compared.
    EXPECT_EQ(ui.messages[0].type & platform::MsgIconMask, platform::MsgIconExclamation);
}

TEST_F(UserFilePaths, AnItemLoadsTheUserWaveformsItsSpecsName) {
    WriteFileBytes(dir.File("User2.wtf"), "<<TimeFunction>>\n2\n3 4\n");
    // Both specs are examined and the parameter list is ignored when matching the name. Only the
    // named table is filled; "Sine Pulse" needs no file.
    EXPECT_EQ(doc.LoadUserTimeFunctionsOfItem("Sine Pulse", "User2,1,0.5"), 1);
    EXPECT_EQ(doc.m_User1.m_nCount, 0);
    EXPECT_EQ(doc.m_User2.m_nCount, 2);
    // One missing file makes the whole call return 0 and shows one message, although the other
    // spec needs nothing.
    EXPECT_EQ(doc.LoadUserTimeFunctionsOfItem("User1", "None"), 0); // User1.wtf is missing
    EXPECT_EQ(ui.messages.size(), 1u);
}

// "File<path>" time functions.
class SignalFiles : public ::testing::Test {
protected:
    // The parameter list is needed: a bare "File<path>" is not a known signal type and would be
    // parsed as "None".
    std::string Spec(const std::string& path, double amplitude = 1) {
        return "File<" + path + ">,1," + std::to_string(amplitude);
    }
    FakeUi ui;
    TempDir dir;
    CDornoDoc doc;
    const float dt = 1e-8f;
};

TEST_F(SignalFiles, FileIsReadOnceAndKeptInTheCache) {
    const std::string path = dir.File("a.wtf");
    WriteFileBytes(path, "<TimeFunction>\r\n# pulse\r\n3\r\n5 1 3\r\n");
    // The cache has no memory until the first file signal is evaluated.
    EXPECT_FALSE(doc.m_SignalFiles.IsAllocated());
    // Step 100 is 1 us of 4 us, so x = 0.25 * 2 = 0.5. The first interval rises from 0 to 1,
    // giving 0.5, and the amplitude doubles it.
    EXPECT_NEAR(doc.TimeFunctionValue(100, dt, 0, 4e-6f, Spec(path, 2)), 1.0, 1e-5);
    EXPECT_EQ(doc.m_SignalFiles.m_nCount, 1);
    EXPECT_EQ(doc.m_SignalFiles.m_strDescription, "# pulse\n");
    // With the file gone, the next evaluation can succeed only from the cache. A second read would
    // fail, return 0 and leave a message.
    std::remove(path.c_str());
    EXPECT_NEAR(doc.TimeFunctionValue(300, dt, 0, 4e-6f, Spec(path, 2)), 4.0, 1e-5);
    EXPECT_EQ(doc.m_SignalFiles.m_nCount, 1);
    // Without a parameter list the name is "None".
    EXPECT_EQ(doc.TimeFunctionValue(300, dt, 0, 4e-6f, "File<" + path + ">"), 0.0f);
    EXPECT_TRUE(ui.messages.empty());

    // Emptying the document must release the cache as well, or samples from the old document would
    // serve the next one.
    doc.DeleteContents();
    EXPECT_FALSE(doc.m_SignalFiles.IsAllocated());
    EXPECT_EQ(doc.m_SignalFiles.m_nCount, 0);
}

// The message holds %s where the path goes, since the temporary folder is known only when the test
// runs.
struct BadSignalFile {
    std::string text; // empty: no file
    std::string message;
};

TEST_F(SignalFiles, FailureIsReportedOnceAtTheFirstStepAfterTheDelay) {
    const std::vector<BadSignalFile> cases = {
        {"", "Unable to open source signal file '%s'."},
        {"<Wave>\n2\n1 2\n", "Source signal file '%s' has wrong format."},
        {"<<TimeFunction>>\n# to the end\n", "Source signal file '%s' has wrong format."},
        {"<<TimeFunction>>\n-2\n1 2\n", "Source signal file '%s' has wrong format."},
        {"<<TimeFunction>>\n4\n1 2\n", "Not enough data points in source signal file '%s'."},
        {"<<TimeFunction>>\n2000000000\n1 2\n",
         "Not enough data points in source signal file '%s'."},
    };
    for (const BadSignalFile& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = dir.File("bad.wtf");
        // Each row uses the same path, so the file of the row before must go. Otherwise the row
        // with empty text would find a file.
        std::remove(path.c_str());
        if (!c.text.empty()) WriteFileBytes(path, c.text);
        ui.messages.clear();
        // Delay 1 us = step 100 with dt = 10 ns.
        for (int step = 0; step < 200; ++step)
            EXPECT_EQ(doc.TimeFunctionValue(step, dt, 1e-6f, 4e-6f, Spec(path)), 0.0f);
        // Steps 0 to 99 lie before the delay and must not touch the file. Steps 100 to 199 all
        // fail, yet only one message appears. As the rows share document and path, a reported
        // failure must not silence the next row.
        ASSERT_EQ(ui.messages.size(), 1u);
        std::string expected = c.message;
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(ui.messages[0].text, expected);
        EXPECT_EQ(ui.messages[0].type, platform::MsgOk);
        // A failed file takes no cache slot, so a repaired file could be read later under the same
        // path.
        EXPECT_EQ(doc.m_SignalFiles.m_nCount, 0);
    }
    // A name with nothing between the brackets cannot open.
    ui.messages.clear();
    // With no delay step 0 is already the first step of the signal, so one evaluation is enough to
    // bring the message.
    EXPECT_EQ(doc.TimeFunctionValue(0, dt, 0, 4e-6f, "File<>,1,1"), 0.0f);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Unable to open source signal file ''.");
}

TEST_F(SignalFiles, SixtyFifthFileEmptiesTheCache) {
    const int capacity = doc.m_SignalFiles.m_nCapacity;
    ASSERT_EQ(capacity, 64);
    // The loop runs one past the capacity: i = 64 is the 65th file and finds no free slot.
    for (int i = 0; i <= capacity; ++i) {
        const std::string path = dir.File("s" + std::to_string(i) + ".wtf");
        WriteFileBytes(path, "<<TimeFunction>>\n2\n0 " + std::to_string(i) + "\n");
        // Two samples, 0 and i, at half the duration give 0.5 * i. The value differs for each
        // file, so an answer from the wrong slot would be noticed.
        EXPECT_NEAR(doc.TimeFunctionValue(100, dt, 0, 2e-6f, Spec(path)), 0.5 * i, 1e-5);
        // The count climbs to 64 and then drops to 1: the full cache is emptied as a whole, not
        // one entry at a time, and the new file takes the first slot.
        EXPECT_EQ(doc.m_SignalFiles.m_nCount, i < capacity ? i + 1 : 1);
    }
    ASSERT_NE(doc.m_SignalFiles.m_pNames[0], nullptr);
    EXPECT_EQ(*doc.m_SignalFiles.m_pNames[0], dir.File("s64.wtf"));
    // The emptying must also clear the old name pointers. A leftover entry behind the count would
    // keep a name that no longer belongs to a cached file.
    EXPECT_EQ(doc.m_SignalFiles.m_pNames[1], nullptr);
    EXPECT_EQ(doc.m_SignalFiles.m_pPointCounts[0], 2);

    doc.FreeSignalFileCache();
    EXPECT_EQ(doc.m_SignalFiles.m_nCount, 0);
    EXPECT_FALSE(doc.m_SignalFiles.IsAllocated());
    // Freeing the cache is not final. The next evaluation allocates it again and rereads s3.wtf
    // from disk: 0.5 * 3 = 1.5.
    EXPECT_NEAR(doc.TimeFunctionValue(100, dt, 0, 2e-6f, Spec(dir.File("s3.wtf"))), 1.5, 1e-5);
    EXPECT_EQ(doc.m_SignalFiles.m_nCount, 1);
}

} // namespace
