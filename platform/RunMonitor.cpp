/*
 * Keeps one process-wide pointer to the monitor in use, with a static silent monitor behind it,
 * and formats the progress line.
 */
#include "platform/RunMonitor.h"

#include <cstdio>

namespace platform {

namespace {

class SilentMonitor : public RunMonitor {
public:
    bool ShowProgress(int, int, float) override { return true; }
    bool StopRequested() const override { return false; }
};

SilentMonitor g_silent;
RunMonitor* g_monitor = nullptr;

} // namespace

std::string FormatProgressText(int step, int total, float timeUs) {
    // Steps count from 0: step 10 of 11 gives 100%. A total of 1 would divide by zero.
    const double percent =
        total > 1 ? static_cast<double>(step) / static_cast<double>(total - 1) * 100.0 : 100.0;
    char text[96];
    std::snprintf(text, sizeof text, "Step = %d, Time = %.3f us, (%.0f%%)", step,
                  static_cast<double>(timeUs), percent);
    return text;
}

RunMonitor& CurrentRunMonitor() {
    return g_monitor ? *g_monitor : g_silent;
}

void SetRunMonitor(RunMonitor* monitor) {
    g_monitor = monitor;
}

} // namespace platform
