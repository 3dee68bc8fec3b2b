/*
 * Turns stop signals into a flag that a run polls, and writes the run's progress and closing
 * figures to a stream. The signal handler and RequestStop set one process-wide flag; ShowProgress
 * returns false once it is set, so the caller learns of a stop only between steps. Begin clears
 * the counters and starts the clock, ShowProgress updates them whether or not it prints, and End
 * fixes the finish time that WallSeconds and Summary use.
 */
#include "app/ConsoleMonitor.h"

#include "platform/ReplacingFile.h"

#include <cstring>

namespace app {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signalNumber) {
    // Any non-zero flag counts as a first request, so SIGINT followed by SIGTERM, or RequestStop
    // followed by either, takes the path below.
    if (g_stopSignal == 0) {
        g_stopSignal = signalNumber;
        return;
    }
    // A second signal ends a program that does not stop soon enough, for
    // instance while it saves the restart file: the file being written goes
    // first, so that only complete files stay (an earlier one among them).
    platform::RemoveUnfinishedTemporaryFiles();
    // The handler is entered with this signal blocked, so the raised one stays pending until the
    // handler returns; the default action then ends the process with the signal as its cause.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

} // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    // Each signal is held back while the other is handled, so the test and the setting of the flag
    // are not interrupted by the second one.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal() {
    return g_stopSignal;
}

void ResetStopSignal() {
    g_stopSignal = 0;
}

void RequestStop(int signalNumber) {
    g_stopSignal = signalNumber;
}

ConsoleMonitor::ConsoleMonitor(std::FILE* out, bool terminal, double minInterval)
    : m_out(out), m_bTerminal(terminal), m_fMinInterval(minInterval) {}

void ConsoleMonitor::Reset() {
    BreakLine();
    m_bStarted = false;
    // This also makes the old m_lastShown harmless: the next run's first step prints without
    // looking at the interval.
    m_bShownOnce = false;
    m_nStepsDone = 0;
    m_nLastStep = -1;
    m_fLastTimeUs = 0;
}

bool ConsoleMonitor::Begin(const std::string& title, const std::string& status, int totalSteps) {
    Reset();
    m_start = m_last = Clock::now();
    m_bStarted = true;
    std::string text = title;
    if (!status.empty()) text += (text.empty() ? "" : " ") + status;
    if (!text.empty()) {
        BreakLine();
        std::fprintf(m_out, "%s (%d steps)\n", text.c_str(), totalSteps);
        std::fflush(m_out);
    }
    return true;
}

bool ConsoleMonitor::ShowProgress(int step, int total, float timeUs) {
    const Clock::time_point now = Clock::now();
    // Without a Begin, timing starts at the first reported step, whose own duration is then not
    // counted.
    if (!m_bStarted) {
        m_start = now;
        m_bStarted = true;
    }
    m_last = now;
    ++m_nStepsDone;
    m_nLastStep = step;
    m_fLastTimeUs = timeUs;
    // Steps count from zero: with a total of 100, step 99 is the last and is printed even inside
    // the interval.
    const bool lastStep = step >= total - 1;
    const double sinceShown = std::chrono::duration<double>(now - m_lastShown).count();
    if (!m_bShownOnce || lastStep || sinceShown >= m_fMinInterval) {
        Print(platform::FormatProgressText(step, total, timeUs));
        m_lastShown = now;
        m_bShownOnce = true;
    }
    return !StopRequested();
}

bool ConsoleMonitor::StopRequested() const {
    return StopSignal() != 0;
}

void ConsoleMonitor::End() {
    if (m_bStarted) m_last = Clock::now();
    BreakLine();
}

void ConsoleMonitor::BreakLine() {
    if (!m_bLineOpen) return;
    std::fputc('\n', m_out);
    std::fflush(m_out);
    m_bLineOpen = false;
    m_nShownLength = 0;
}

void ConsoleMonitor::Print(const std::string& text) {
    if (m_bTerminal) {
        std::string line = "\r" + text;
        // Blanks cover the rest of a longer predecessor: after 40 characters, a text of 37 gets 3
        // spaces.
        if (text.size() < m_nShownLength) line.append(m_nShownLength - text.size(), ' ');
        std::fputs(line.c_str(), m_out);
        m_nShownLength = text.size();
        m_bLineOpen = true;
    } else {
        std::fprintf(m_out, "%s\n", text.c_str());
    }
    std::fflush(m_out);
}

double ConsoleMonitor::WallSeconds() const {
    if (!m_bStarted) return 0.0;
    return std::chrono::duration<double>(m_last - m_start).count();
}

std::string ConsoleMonitor::Summary(long long nodes) const {
    const double wall = WallSeconds();
    // Multiplying as double keeps large grids from overflowing: 1000000 nodes over 200 steps in 4
    // s give 5e+07 updates/s.
    const double updates = static_cast<double>(nodes) * m_nStepsDone;
    char text[160];
    if (wall > 0.0)
        std::snprintf(text, sizeof text,
                      "%d steps, %.3f us simulated, %.2f s wall time, %.3g node updates/s",
                      m_nStepsDone, static_cast<double>(m_fLastTimeUs), wall, updates / wall);
    else
        std::snprintf(text, sizeof text,
                      "%d steps, %.3f us simulated, %.2f s wall time, - node updates/s",
                      m_nStepsDone, static_cast<double>(m_fLastTimeUs), wall);
    return text;
}

} // namespace app
