// The user-interface services that the document and the engine ask for:
// message boxes, status panes, message pumping, the wait cursor, file
// choosers, help, an external editor and new views. The desktop implements
// them on Qt; headless runs use ConsoleUi; tests use FakeUi.
#pragma once

#include <string>
#include <vector>

namespace platform {

class DocumentBase;

// Message-box type: buttons in the low four bits, icon in the next four,
// modality flags above. The values are the conventional ones, so stored
// constants and help ids keep their meaning.
enum MessageType : unsigned {
    MsgOk = 0x0,
    MsgOkCancel = 0x1,
    MsgYesNoCancel = 0x3,
    MsgYesNo = 0x4,
    MsgButtonMask = 0xF,
    MsgIconError = 0x10,
    MsgIconQuestion = 0x20,
    MsgIconExclamation = 0x30,
    MsgIconInformation = 0x40,
    MsgIconMask = 0xF0,
    MsgTaskModal = 0x2000,
    MsgTopMost = 0x40000,
};

// Answers of a message box.
enum Answer : int { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// Indicators of the two status-bar panes.
enum StatusPane : int { PaneStatus = 101, PaneProgress = 102 };

struct FileDialogRequest {
    bool save = false;         // save dialog, else open dialog
    std::string defaultExt;    // without the dot, e.g. "wid"
    std::string filter;        // "Name (*.ext)|*.ext|All Files (*.*)|*.*||"
    std::string initialFolder; // empty: the current folder
    std::string initialName;   // proposed file name
    std::string title;         // empty: the default title
    bool overwritePrompt = false;
    bool mustExist = false;
    bool multiSelect = false;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Shows a message or asks a question; returns an Answer. The title
    // names the box ("Information", "Error", "Info"); empty: the program's
    // name. Overrides repeat the default, so that direct calls on an
    // implementation may leave it out as well.
    virtual int MessageBox(const std::string& text, unsigned type, unsigned helpId,
                           const std::string& title = std::string()) = 0;
    virtual void SetStatusPane(int pane, const std::string& text) = 0;
    // Dispatches every pending window message (never blocks).
    virtual void PumpMessages() = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Shows the wait cursor again after a dialog replaced it.
    virtual void RestoreWaitCursor() = 0;
    // Returns false when cancelled; else the chosen paths (one unless multiSelect).
    virtual bool ChooseFile(const FileDialogRequest& request, std::vector<std::string>& chosen) = 0;
    virtual void ShowHelp(unsigned topic) = 0;
    // Starts the text editor on a file without waiting for it.
    virtual bool OpenInEditor(const std::string& path) = 0;
    // Opens a new child window showing the document; false when there is no
    // window system.
    virtual bool OpenNewView(DocumentBase& doc) = 0;
};

// The process-wide interface; a ConsoleUi until SetUi installs another.
UserInterface& Ui();
// Installs an interface (not owned); null restores the console one.
void SetUi(UserInterface* ui);

// Help context of the message box being shown, for its Help button.
extern unsigned MessageBoxHelpId;

// Opens and closes the wait cursor around a scope.
class WaitCursor {
public:
    WaitCursor() { Ui().BeginWaitCursor(); }
    ~WaitCursor() { Ui().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace platform
