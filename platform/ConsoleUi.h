// User interface of headless runs: messages go to standard error and
// questions are answered Yes, so nothing ever waits for a person.
#pragma once

#include "platform/Ui.h"

#include <cstdio>

namespace platform {

class ConsoleUi : public UserInterface {
public:
    explicit ConsoleUi(std::FILE* out = stderr) : m_out(out) {}

    int MessageBox(const std::string& text, unsigned type, unsigned helpId,
                   const std::string& title = std::string()) override;
    void SetStatusPane(int pane, const std::string& text) override;
    void PumpMessages() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void RestoreWaitCursor() override {}
    bool ChooseFile(const FileDialogRequest& request, std::vector<std::string>& chosen) override;
    void ShowHelp(unsigned topic) override {}
    bool OpenInEditor(const std::string& path) override { return false; }
    bool OpenNewView(DocumentBase& doc) override { return false; }

    const std::string& StatusText(int pane) const;

private:
    std::FILE* m_out;
    std::string m_status;
    std::string m_progress;
};

} // namespace platform
