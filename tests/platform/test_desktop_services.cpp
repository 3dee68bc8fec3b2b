/*
 * Compares return values with expected tables for three desktop helpers: chooser filter names, the
 * editor command and message box buttons. The editor settings come in as arguments, so no test has
 * to change the environment.
 */
#include "platform/DesktopServices.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

TEST(DesktopServices, FileFiltersBecomeTheChoosersNamesWithPatterns) {
    struct Case {
        const char* filter;
        Strings expected;
    };
    // Labels and patterns alternate between bars. The pattern list replaces one already in the
    // label, with semicolons turned to spaces and *.* shortened to *; "Plain" has none and gains
    // "(*.txt)". A label without a pattern, as in "Half|", yields no entry.
    const Case cases[] = {
        {"Kelvane Files (*.kvl)|*.kvl|All Files (*.*)|*.*||",
         {"Kelvane Files (*.kvl)", "All Files (*)"}},
        {"Images (*.pcx;*.dcm)|*.pcx;*.dcm||", {"Images (*.pcx *.dcm)"}},
        {"Plain|*.txt||", {"Plain (*.txt)"}},
        {"", {}},
        {"Half|", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::FileDialogFilters(c.filter), c.expected) << c.filter;
}

TEST(DesktopServices, EditorIsVisualThenEditorSplitIntoWordsThenXdgOpen) {
    struct Case {
        const char* visual;
        const char* editor;
        Strings expected;
    };
    const std::string file = "/home/u/my models/wave.log";
    // The variable's text splits at runs of spaces without leaving empty words, but the file name,
    // which holds a space itself, must stay one argument. An empty variable counts as unset.
    const Case cases[] = {
        {"code --wait", "vi", {"code", "--wait", file}},
        {nullptr, "  emacsclient  -c ", {"emacsclient", "-c", file}},
        {"", "", {"xdg-open", file}},
        {nullptr, nullptr, {"xdg-open", file}},
        // Shell syntax is not interpreted: it stays a word.
        {"ed;rm", nullptr, {"ed;rm", file}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::EditorCommand(c.visual, c.editor, file), c.expected);
}

TEST(DesktopServices, MessageBoxButtonsAndEscape) {
    using namespace platform;
    EXPECT_EQ(MessageBoxAnswers(MsgOk | MsgIconExclamation), (std::vector<int>{AnswerOk}));
    EXPECT_EQ(MessageBoxAnswers(MsgYesNo | MsgIconQuestion),
              (std::vector<int>{AnswerYes, AnswerNo}));
    EXPECT_EQ(MessageBoxAnswers(MsgYesNoCancel),
              (std::vector<int>{AnswerYes, AnswerNo, AnswerCancel}));
    EXPECT_EQ(MessageBoxAnswers(MsgOkCancel), (std::vector<int>{AnswerOk, AnswerCancel}));
    EXPECT_EQ(MessageBoxEscapeAnswer(MsgOk), AnswerOk);
    EXPECT_EQ(MessageBoxEscapeAnswer(MsgOkCancel), AnswerCancel);
    EXPECT_EQ(MessageBoxEscapeAnswer(MsgYesNoCancel), AnswerCancel);
    // Yes/No offers no way to cancel, so Escape maps to 0, which is none of its answers.
    EXPECT_EQ(MessageBoxEscapeAnswer(MsgYesNo), 0);
}
