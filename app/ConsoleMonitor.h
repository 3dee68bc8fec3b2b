// The Process Monitor of headless runs: progress goes to standard error as
// "Step = %d, Time = %.3f us, (%.0f%%)", rewritten in place on a terminal and
// written as a line at most once a second otherwise; SIGINT and SIGTERM stop
// the run as the monitor's Stop button does.
#pragma once

#include "platform/RunMonitor.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

namespace app {

// SIGINT and SIGTERM set the stop flag instead of ending the program. A
// second signal ends the program at once, after removing the temporary file
// of any output still being written.
void InstallStopSignals();
// The signal that asked to stop (0: none).
int StopSignal();
// Clears the flag (tests; the program never resets it).
void ResetStopSignal();
// Sets the flag as a signal would.
void RequestStop(int signalNumber);

class ConsoleMonitor : public platform::RunMonitor {
public:
    using Clock = std::chrono::steady_clock;

    // terminal: rewrite one line in place; otherwise write a line at most
    // every minInterval seconds (and always for the last step).
    ConsoleMonitor(std::FILE* out, bool terminal, double minInterval);

    bool Begin(const std::string& title, const std::string& status, int totalSteps) override;
    bool ShowProgress(int step, int total, float timeUs) override;
    bool StopRequested() const override;
    void End() override;

    // Forgets the last run's steps and times (before the next job).
    void Reset();
    // Ends a line being rewritten in place, so that other output starts on
    // a line of its own.
    void BreakLine();

    int StepsDone() const { return m_nStepsDone; }
    int LastStep() const { return m_nLastStep; }
    float LastTimeUs() const { return m_fLastTimeUs; }
    // Seconds from Begin (or the first step) to the last step or End.
    double WallSeconds() const;

    // "%d steps, %.3f us simulated, %.2f s wall time, %.3g node updates/s".
    std::string Summary(long long nodes) const;

private:
    void Print(const std::string& text);

    std::FILE* m_out;
    bool m_bTerminal;
    double m_fMinInterval;
    bool m_bStarted = false;
    bool m_bLineOpen = false;
    std::size_t m_nShownLength = 0;
    Clock::time_point m_start{};
    Clock::time_point m_last{};
    Clock::time_point m_lastShown{};
    bool m_bShownOnce = false;
    int m_nStepsDone = 0;
    int m_nLastStep = -1;
    float m_fLastTimeUs = 0;
};

} // namespace app
