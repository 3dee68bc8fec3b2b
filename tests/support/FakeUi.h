// A scriptable user interface for tests: records every call and answers
// message boxes and file choosers from scripted queues.
#pragma once

#include "platform/Ui.h"

#include <deque>
#include <string>
#include <vector>

namespace testing_support {

struct RecordedMessage {
    std::string text;
    unsigned type;
    unsigned helpId;
    std::string title = std::string();
};

class FakeUi : public platform::UserInterface {
public:
    // Installs itself as the process-wide interface for its lifetime.
    FakeUi() { platform::SetUi(this); }
    ~FakeUi() override { platform::SetUi(nullptr); }

    int MessageBox(const std::string& text, unsigned type, unsigned helpId,
                   const std::string& title = std::string()) override;
    void SetStatusPane(int pane, const std::string& text) override;
    void PumpMessages() override { ++pumps; }
    void BeginWaitCursor() override {
        ++waitDepth;
        ++waitBegun;
    }
    void EndWaitCursor() override { --waitDepth; }
    void RestoreWaitCursor() override {}
    bool ChooseFile(const platform::FileDialogRequest& request,
                    std::vector<std::string>& chosen) override;
    void ShowHelp(unsigned topic) override { helpTopics.push_back(topic); }
    bool OpenInEditor(const std::string& path) override {
        editorPaths.push_back(path);
        return true;
    }
    bool OpenNewView(platform::DocumentBase& doc) override {
        ++viewsOpened;
        return true;
    }

    // Answers given in order; when empty, OK boxes answer 1 and questions Yes.
    std::deque<int> answers;
    // Paths returned by file choosers in order; an empty string cancels.
    std::deque<std::string> chosenFiles;

    std::vector<RecordedMessage> messages;
    std::vector<platform::FileDialogRequest> fileRequests;
    std::vector<unsigned> helpTopics;
    std::vector<std::string> editorPaths;
    std::string statusText;
    std::string progressText;
    int pumps = 0;
    int waitDepth = 0;
    int waitBegun = 0;
    int viewsOpened = 0;
};

} // namespace testing_support
