/*
 * Answers message boxes and file choosers from queues filled by the test, recording each request
 * before answering it.
 */
#include "support/FakeUi.h"

namespace testing_support {

int FakeUi::MessageBox(const std::string& text, unsigned type, unsigned helpId,
                       const std::string& title) {
    messages.push_back({text, type, helpId, title});
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // The mask removes the icon bits, which would otherwise defeat the comparisons. OK/Cancel
    // boxes fall through to OK.
    const unsigned buttons = type & platform::MsgButtonMask;
    return buttons == platform::MsgYesNo || buttons == platform::MsgYesNoCancel
               ? platform::AnswerYes
               : platform::AnswerOk;
}

void FakeUi::SetStatusPane(int pane, const std::string& text) {
    (pane == platform::PaneProgress ? progressText : statusText) = text;
}

bool FakeUi::ChooseFile(const platform::FileDialogRequest& request,
                        std::vector<std::string>& chosen) {
    fileRequests.push_back(request);
    // Cleared before either early return, so a cancelled chooser leaves no old paths.
    chosen.clear();
    if (chosenFiles.empty()) return false;
    std::string path = chosenFiles.front();
    chosenFiles.pop_front();
    // The empty entry has already been taken, so it cancels this one call and the next call gets
    // the following path.
    if (path.empty()) return false;
    chosen.push_back(path);
    return true;
}

} // namespace testing_support
