/*
 * Checks the comment dialog as opened by its command, its help button, and the viewer that a model
 * read calls for a comment marked <AutoDisplay>. The command and the viewer both edit the
 * document's comment, and an accepted change marks the document as modified. The viewer is a
 * static hook shared by all documents, so the test that sets it also clears it.
 */
#include "dialogs/CommentForm.h"

#include "model/DornoDoc.h"
#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogs;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::Step;

TEST(CommentForm, ToolsCommentStoresAChangedTextOnly) {
    // The box shows line ends as \n while the document may hold \r\n. In the first case nothing is
    // typed, so OK must not take that difference for an edit: the \r\n stays and the document is
    // unmodified.
    const struct {
        std::string comment;
        std::vector<testing_support::Typed> typed;
        int button;
        std::string shown, after;
        bool modified;
    } cases[] = {
        {"Pulse echo\r\nsteel block",
         {},
         ButtonOk,
         "Pulse echo\nsteel block",
         "Pulse echo\r\nsteel block",
         false},
        {"Old", {{kCommentText, "New\nlines"}}, ButtonOk, "Old", "New\nlines", true},
        {"Old", {{kCommentText, "New"}}, ButtonCancel, "Old", "Old", false},
        {"", {{kCommentText, "First"}}, ButtonOk, "", "First", true},
    };
    for (const auto& c : cases) {
        FakeUi ui;
        FakeLauncher launcher;
        CDornoDoc doc;
        doc.m_strComment = c.comment;
        launcher.Answer(c.typed, c.button);
        RunCommentDialog(doc, launcher);
        ASSERT_EQ(launcher.opened.size(), 1u);
        EXPECT_EQ(launcher.opened[0].title, "Comment");
        EXPECT_EQ(launcher.opened[0].shown.at(kCommentText), c.shown);
        EXPECT_EQ(doc.m_strComment, c.after);
        EXPECT_EQ(doc.IsModified(), c.modified) << c.after;
    }
}

TEST(CommentForm, HelpGoesToTheOpenersTopic) {
    FakeUi ui;
    FakeLauncher launcher;
    CommentForm model("", 32814), library("", 32855);
    launcher.scripts.push_back({Step{{}, ButtonHelp}});
    launcher.scripts.push_back({Step{{}, ButtonHelp}});
    launcher.Run(model);
    launcher.Run(library);
    EXPECT_EQ(ui.helpTopics, (std::vector<unsigned>{0x10000 + 32814, 0x10000 + 32855}));
}

TEST(CommentForm, AModelWhoseCommentAutoDisplaysShowsItAfterReading) {
    testing_support::TempDir dir;
    const std::string path = dir.File("note.kvl");
    testing_support::WriteFileBytes(path, "<<KelvaneModel>>\n<Version> 2.10\n<Comment>\n"
                                          "<AutoDisplay> Read me first\n<EndComment>\n"
                                          "<<EndKelvaneModel>>\n");
    FakeUi ui;
    FakeLauncher launcher;
    CDornoDoc::SetAutoDisplayCommentViewer(
        [&launcher](CDornoDoc& doc) { EditDocumentComment(doc, launcher); });

    CDornoDoc batch;
    std::FILE* log = std::tmpfile();
    // A log on the document marks a batch, which suppresses the viewer. The pointer is reset
    // before the file is closed, so the document does not keep a closed stream.
    batch.m_pBatchLog = log;
    ASSERT_EQ(batch.ReadModelFile(path), 1);
    EXPECT_TRUE(launcher.opened.empty()) << "not during a batch";
    batch.m_pBatchLog = nullptr;
    std::fclose(log);

    CDornoDoc doc;
    launcher.Answer({{kCommentText, "Read"}});
    ASSERT_EQ(doc.ReadModelFile(path), 1);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].shown.at(kCommentText), "<AutoDisplay> Read me first");
    EXPECT_EQ(doc.m_strComment, "Read");
    EXPECT_TRUE(doc.IsModified());
    // The hook outlives this test, but the launcher it captures by reference does not; a later
    // model read could call into a destroyed object.
    CDornoDoc::SetAutoDisplayCommentViewer(nullptr);
}

} // namespace
