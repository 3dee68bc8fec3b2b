/*
 * Keeps the process-wide user interface and its console fallback. Callers go through Ui(), which
 * gives the object set by SetUi or else the console one, so code that shows messages runs the same
 * with or without a desktop. The console one prints a message and answers at once.
 */
#include "platform/ConsoleUi.h"

namespace platform {

namespace {
ConsoleUi g_console;
UserInterface* g_ui = nullptr;

const char* Kind(unsigned type) {
    switch (type & MsgIconMask) {
    case MsgIconError:
        return "Error";
    case MsgIconQuestion:
        return "Question";
    case MsgIconExclamation:
        return "Warning";
    case MsgIconInformation:
        return "Information";
    default:
        return "Message";
    }
}
} // namespace

unsigned MessageBoxHelpId = 0;

UserInterface& Ui() {
    return g_ui ? *g_ui : g_console;
}
// The object is not owned and must outlive its use through Ui(); null brings the console back.
void SetUi(UserInterface* ui) {
    g_ui = ui;
}

int ConsoleUi::MessageBox(const std::string& text, unsigned type, unsigned,
                          const std::string& title) {
    const unsigned buttons = type & MsgButtonMask;
    // An OK/Cancel box is not counted as a question: it gets AnswerOk and no answer note.
    const bool question = buttons == MsgYesNo || buttons == MsgYesNoCancel;
    const std::string titled = title.empty() ? std::string() : "(" + title + ") ";
    std::fprintf(m_out, "kelvane: %s: %s%s%s\n", Kind(type), titled.c_str(), text.c_str(),
                 question ? " [answered Yes]" : "");
    std::fflush(m_out);
    if (question) return AnswerYes;
    return AnswerOk;
}

void ConsoleUi::SetStatusPane(int pane, const std::string& text) {
    (pane == PaneProgress ? m_progress : m_status) = text;
}

const std::string& ConsoleUi::StatusText(int pane) const {
    return pane == PaneProgress ? m_progress : m_status;
}

bool ConsoleUi::ChooseFile(const FileDialogRequest&, std::vector<std::string>& chosen) {
    chosen.clear();
    return false; // no one to choose: every file dialog counts as cancelled
}

} // namespace platform
