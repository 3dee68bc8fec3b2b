// The monitor of a running simulation: the run loop tells it when the run
// begins, after every step and when the run ends, and asks it whether the
// user wants the run stopped. The desktop shows a Process Monitor window;
// headless runs print to standard error and stop on SIGINT or SIGTERM.
#pragma once

#include <string>

namespace platform {

class RunMonitor {
public:
    virtual ~RunMonitor() = default;

    // A run begins: the monitor's title ("Running:"), its first status text
    // ("Begin Process") and the number of steps. False when the monitor
    // cannot be shown; the run then does not start.
    virtual bool Begin(const std::string& title, const std::string& status, int totalSteps) {
        return true;
    }
    // Step `step` (0-based) of `total` is done; timeUs is step x dt in
    // microseconds. Shows the progress; false when the run is to stop.
    virtual bool ShowProgress(int step, int total, float timeUs) = 0;
    // True once the user asked to stop the run.
    virtual bool StopRequested() const = 0;
    // True while the workers are to wait between steps (the monitor is
    // paused or has reached the step it was told to run to).
    virtual bool HoldsWorkers(int step) const { return false; }
    // The run has ended (to its end, stopped or failed).
    virtual void End() {}
};

// The progress text of a step: "Step = %d, Time = %.3f us, (%.0f%%)" with the
// share step / (total - 1); a run of one step shows 100%.
std::string FormatProgressText(int step, int total, float timeUs);

// The process-wide monitor: the one installed by SetRunMonitor, or a silent
// one that never stops a run.
RunMonitor& CurrentRunMonitor();
// Installs a monitor (not owned); null restores the silent one.
void SetRunMonitor(RunMonitor* monitor);

} // namespace platform
