// The desktop's user interface: message boxes, the status panes, message
// pumping, the wait cursor, Qt's own file chooser, help, the external
// editor and new views. What the main window provides (its panes, its
// views, its help window) reaches this class through hooks, so that the
// platform layer knows nothing of the application.
#pragma once

#include "platform/Ui.h"

#include <functional>
#include <string>

class QWidget;

namespace platform {

class QtUi : public UserInterface {
public:
    struct Hooks {
        std::function<void(int pane, const std::string& text)> setStatusPane;
        std::function<bool(DocumentBase& doc)> openNewView;
        std::function<void(unsigned topic)> showHelp;
        // The window that dialogs belong to (the main window, the splash
        // while it shows); null: the active window.
        std::function<QWidget*()> dialogParent;
    };

    QtUi() = default;
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    int MessageBox(const std::string& text, unsigned type, unsigned helpId,
                   const std::string& title = std::string()) override;
    void SetStatusPane(int pane, const std::string& text) override;
    void PumpMessages() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void RestoreWaitCursor() override;
    bool ChooseFile(const FileDialogRequest& request, std::vector<std::string>& chosen) override;
    void ShowHelp(unsigned topic) override;
    bool OpenInEditor(const std::string& path) override;
    bool OpenNewView(DocumentBase& doc) override;

    int WaitDepth() const { return m_waitDepth; }
    // The parent for a dialog now: the modal window on top, else the hook's.
    QWidget* DialogParent() const;

    // Lifts the wait cursor while a dialog of the program's own shows (any
    // modal window opened during a wait), and puts it back afterwards.
    class DialogScope {
    public:
        explicit DialogScope(QtUi& ui);
        ~DialogScope();
        DialogScope(const DialogScope&) = delete;
        DialogScope& operator=(const DialogScope&) = delete;

    private:
        QtUi& m_ui;
        bool m_lifted;
    };

private:
    Hooks m_hooks;
    int m_waitDepth = 0;
};

// The QtUi installed as the process-wide interface, or null.
QtUi* CurrentQtUi();

} // namespace platform
