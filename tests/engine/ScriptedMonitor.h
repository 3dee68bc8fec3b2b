// A scripted run monitor for tests of whole runs.
#pragma once

#include "platform/RunMonitor.h"

#include <functional>
#include <string>
#include <vector>

namespace run_loop_tests {

// Records every step it is shown and runs an action at chosen steps; stops
// the run at stopAt.
class ScriptedMonitor : public platform::RunMonitor {
public:
    ScriptedMonitor() { platform::SetRunMonitor(this); }
    ~ScriptedMonitor() override { platform::SetRunMonitor(nullptr); }

    bool Begin(const std::string& title, const std::string& status, int total) override {
        begun.push_back(title + "|" + status + "|" + std::to_string(total));
        if (onBegin) onBegin();
        return canBegin;
    }
    bool ShowProgress(int step, int total, float timeUs) override {
        steps.push_back(step);
        texts.push_back(platform::FormatProgressText(step, total, timeUs));
        if (onStep) onStep(step);
        return step != stopAt;
    }
    bool StopRequested() const override { return false; }
    void End() override { ++ended; }

    bool canBegin = true;
    int stopAt = -1;
    std::function<void()> onBegin;
    std::function<void(int)> onStep;
    std::vector<std::string> begun;
    std::vector<int> steps;
    std::vector<std::string> texts;
    int ended = 0;
};

} // namespace run_loop_tests
