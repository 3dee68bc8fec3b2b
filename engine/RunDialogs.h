// The logic of the three dialogs of a run, apart from any window system: the
// Process Monitor (pause, next, run to a step, stop), the Run Option dialog
// that asks for the step to run to, and the Model Data dialog that shows the
// results of a model check. The desktop puts windows in front of them
// through the host interfaces; tests script those.
#pragma once

#include "platform/RunMonitor.h"

#include <string>

class CDornoDoc;

namespace run_dialogs {

// ---- Process Monitor ---------------------------------------------------------

class ProcessMonitor;

// What the monitor needs of its window.
class ProcessMonitorHost {
public:
    virtual ~ProcessMonitorHost() = default;
    // Creates the window; false when it cannot be shown.
    virtual bool CreateWindow() { return true; }
    virtual void DestroyWindow() {}
    // Puts the monitor's members (title, status, the Pause button's label)
    // into the controls.
    virtual void ShowState(const ProcessMonitor& monitor) = 0;
    // Dispatches every pending window message; never blocks.
    virtual void PumpMessages() = 0;
    // Waits for one window message and dispatches it (the buttons call the
    // monitor's On... members).
    virtual void WaitForMessage() = 0;
    // A yes/no question with the question icon; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The Run Option dialog: shows step, which takes the entered value on
    // OK (returns true); Cancel returns false.
    virtual bool AskRunToStep(int& step) = 0;
};

class ProcessMonitor {
public:
    static constexpr int kTitleCapacity = 128;

    explicit ProcessMonitor(ProcessMonitorHost& host) : m_host(host) {}

    // Creates the window with its title, status and step count; the run-to
    // step becomes the last step. False when the window cannot be shown.
    bool Create(const std::string& title, const std::string& status, int totalSteps);
    // Sets the status, pauses when the current step has reached the run-to
    // step (never at the last step), dispatches messages and, while paused,
    // waits for them until a button goes on.
    void Update(const std::string& status);
    void Destroy();

    void SetCurrentStep(int step) { m_nCurrentStep = step; }

    // Buttons.
    void OnNext();
    void OnPause(); // the Pause button, labelled "&Run" while paused
    void OnStop();
    // Escape or the close box during a run: asks as Stop does, so the
    // window is never gone while the run still reads it.
    void OnCancel() { OnStop(); }

    bool StopRequested() const { return m_nStop != 0; }
    bool Paused() const { return m_nPaused != 0; }
    // The loop holds the workers while paused or once the run-to step is reached.
    bool HoldsWorkers(int step) const { return m_nPaused != 0 || step >= m_nRunToStep; }
    const char* PauseLabel() const { return m_nPaused ? "&Run" : "&Pause"; }

    const std::string& Title() const { return m_strTitle; }
    const std::string& Status() const { return m_strStatus; }
    int TotalSteps() const { return m_nTotalSteps; }
    int RunToStep() const { return m_nRunToStep; }
    int CurrentStep() const { return m_nCurrentStep; }
    bool Exists() const { return m_bExists; }

private:
    // Pauses when the run-to step is reached and lies before the last step,
    // unless a stop was asked for.
    void PauseAtRunToStep();

    ProcessMonitorHost& m_host;
    std::string m_strTitle;
    std::string m_strStatus;
    int m_nTotalSteps = 0;
    int m_nRunToStep = 0;
    int m_nCurrentStep = 0;
    int m_nStop = 0;
    int m_nPaused = 0;
    bool m_bExists = false;
};

// The Process Monitor as the run loop's monitor.
class ProcessRunMonitor : public platform::RunMonitor {
public:
    explicit ProcessRunMonitor(ProcessMonitorHost& host) : m_monitor(host) {}

    bool Begin(const std::string& title, const std::string& status, int totalSteps) override {
        return m_monitor.Create(title, status, totalSteps);
    }
    bool ShowProgress(int step, int total, float timeUs) override;
    bool StopRequested() const override { return m_monitor.StopRequested(); }
    bool HoldsWorkers(int step) const override { return m_monitor.HoldsWorkers(step); }
    void End() override { m_monitor.Destroy(); }

    ProcessMonitor& Monitor() { return m_monitor; }

private:
    ProcessMonitor m_monitor;
};

// ---- Run Option ------------------------------------------------------------------

// The one value of the Run Option dialog (edit box "Run To Step").
struct RunToStepValues {
    int runToStep = 0;
};

// ---- Model Data ------------------------------------------------------------------

// The eleven texts of the Model Data dialog, in the order of its controls.
struct ModelDataValues {
    std::string objectFile; // "Object File"
    std::string hx;         // "%.4fmm"
    std::string hy;
    std::string hz;
    std::string dt;    // "%.4fus"
    std::string xSize; // "%d (%.2fmm)"
    std::string ySize;
    std::string zSize;
    std::string totalSteps; // "%d (%.2fus)"
    std::string gridPerVoxel;
    std::string summary; // memory text, then "Warning: " and the rigid-body text
};

// The help topic of Wave > Check Model.
constexpr unsigned kModelDataHelpTopic = 0x10000 + 32783;

// Fills the texts from a checked document: memoryText is the memory check's
// text, rigidBodyText the rigid-body check's text when that check failed
// (empty otherwise).
ModelDataValues FillModelData(const CDornoDoc& doc, const std::string& memoryText,
                              const std::string& rigidBodyText);

class ModelDataHost {
public:
    virtual ~ModelDataHost() = default;
    virtual void ShowValues(const ModelDataValues& values) = 0;
    virtual void ShowInfo(const std::string& text, const std::string& title) = 0;
};

// The object file field changed: it shows the unchanged values again and
// says how the object is changed.
void OnModelDataObjectFileEdited(const ModelDataValues& values, ModelDataHost& host);

} // namespace run_dialogs
