/*
 * Drives a run's pause, single-step and stop controls and formats a checked model's figures as
 * text. The run loop calls ShowProgress, which stores the step and enters Update; Update may then
 * block there, dispatching messages until a button handler clears the pause flag. Handlers and
 * loop share only the monitor's counters and flags, so Create must reset them before the first
 * step.
 */
#include "engine/RunDialogs.h"

#include "model/DornoDoc.h"
#include "platform/CLocale.h"

#include <cstdio>

namespace run_dialogs {

// ---- Process Monitor ---------------------------------------------------------

bool ProcessMonitor::Create(const std::string& title, const std::string& status, int totalSteps) {
    m_strTitle = title.substr(0, kTitleCapacity);
    m_strStatus = status;
    m_nTotalSteps = totalSteps;
    m_nRunToStep = totalSteps - 1;
    m_nCurrentStep = 0;
    m_nStop = 0;
    m_nPaused = 0;
    if (!m_host.CreateWindow()) return false;
    m_bExists = true;
    m_host.ShowState(*this);
    return true;
}

void ProcessMonitor::Destroy() {
    if (!m_bExists) return;
    // Cleared before the window goes, so a repeated call returns early and the wait loop in Update
    // can end.
    m_bExists = false;
    m_host.DestroyWindow();
}

void ProcessMonitor::PauseAtRunToStep() {
    // A stopped run may take one more step before it ends: it does not hold.
    if (m_nStop) return;
    // With 100 steps the default run-to step is 99, which fails the second test, so an undisturbed
    // run never pauses.
    if (m_nCurrentStep >= m_nRunToStep && m_nRunToStep < m_nTotalSteps - 1) m_nPaused = 1;
}

void ProcessMonitor::Update(const std::string& status) {
    m_strStatus = status;
    PauseAtRunToStep();
    m_host.ShowState(*this);
    m_host.PumpMessages();
    while (m_nPaused && m_bExists) m_host.WaitForMessage();
}

void ProcessMonitor::OnNext() {
    // Pressed at step 10, this sets 11, and the Update for step 11 pauses again.
    m_nRunToStep = m_nCurrentStep + 1;
    m_nPaused = 0;
    m_host.ShowState(*this);
}

void ProcessMonitor::OnPause() {
    if (!m_nPaused) {
        // Hold after the next step.
        OnNext();
        return;
    }
    m_nPaused = 0;
    // Cancelling the question leaves this default, so the run goes on to its end.
    m_nRunToStep = m_nTotalSteps - 1;
    m_host.ShowState(*this);
    int step = m_nRunToStep;
    if (m_host.AskRunToStep(step)) m_nRunToStep = step;
    // An entered step at or below the current one pauses again at once.
    PauseAtRunToStep();
    m_host.ShowState(*this);
}

void ProcessMonitor::OnStop() {
    if (!m_host.AskYesNo("Do you want to stop the process?")) return;
    m_nStop = 1;
    // Without this, a stop requested while paused would leave Update waiting.
    m_nPaused = 0;
    m_host.ShowState(*this);
}

bool ProcessRunMonitor::ShowProgress(int step, int total, float timeUs) {
    m_monitor.SetCurrentStep(step);
    m_monitor.Update(platform::FormatProgressText(step, total, timeUs));
    return !m_monitor.StopRequested();
}

// ---- Model Data ------------------------------------------------------------------

ModelDataValues FillModelData(const CDornoDoc& doc, const std::string& memoryText,
                              const std::string& rigidBodyText) {
    // Must precede the formatting below, because snprintf takes its decimal separator from the
    // locale.
    platform::ScopedCLocale cLocale;
    ModelDataValues v;
    char text[128];
    auto millimetres = [&](float h) {
        std::snprintf(text, sizeof text, "%.4fmm", static_cast<double>(h * 1000.0f));
        return std::string(text);
    };
    auto size = [&](int n, float res) {
        // For n = 200 and res = 100 this gives 50.80 mm; a resolution of zero or less gives 0
        // instead of dividing.
        const double mm = res > 0.0f ? n * 0.0254 / res * 1000.0 : 0.0;
        std::snprintf(text, sizeof text, "%d (%.2fmm)", n, mm);
        return std::string(text);
    };
    v.objectFile = doc.m_strObjectFileName;
    v.hx = millimetres(doc.m_hx);
    v.hy = millimetres(doc.m_hy);
    v.hz = millimetres(doc.m_hz);
    std::snprintf(text, sizeof text, "%.4fus", static_cast<double>(doc.m_dt * 1e6f));
    v.dt = text;
    v.xSize = size(doc.m_nx, doc.m_fResX);
    v.ySize = size(doc.m_ny, doc.m_fResY);
    v.zSize = size(doc.m_nz, doc.m_fResZ);
    std::snprintf(text, sizeof text, "%d (%.2fus)", doc.m_nTotalSteps,
                  static_cast<double>(doc.m_fDuration * 1e6f));
    v.totalSteps = text;
    const float cell = doc.m_hx * doc.m_fResX;
    std::snprintf(text, sizeof text, "%.4f", cell > 0.0f ? 0.0254 / cell : 0.0);
    v.gridPerVoxel = text;
    v.summary = memoryText;
    if (!rigidBodyText.empty()) v.summary += "Warning: " + rigidBodyText;
    return v;
}

void OnModelDataObjectFileEdited(const ModelDataValues& values, ModelDataHost& host) {
    host.ShowValues(values);
    host.ShowInfo("Please use 'Load Geometry' to change object file.", "Info.");
}

} // namespace run_dialogs
