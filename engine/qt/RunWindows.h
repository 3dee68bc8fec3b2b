// The windows of the run dialogs: the Process Monitor over the view that
// started the run, the Run Option dialog it opens, and the Model Data
// dialog of Check Model. Their logic is engine/RunDialogs.
#pragma once

#include "engine/RunDialogs.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace engine_qt {

// The Process Monitor's window (dialog 132, "Process Monitor"). Escape and
// the close box ask as Stop does, so the window stays while the run reads it.
class ProcessMonitorWindow : public QDialog {
    Q_OBJECT
public:
    ProcessMonitorWindow(QWidget* owner, run_dialogs::ProcessMonitor& monitor);
    void ShowState(const run_dialogs::ProcessMonitor& monitor);
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    run_dialogs::ProcessMonitor& m_monitor;
    QLabel* m_title;
    QLabel* m_status;
    QPushButton* m_pause;
};

// The desktop's run monitor: installed as the program's run monitor, it
// shows the Process Monitor for the length of each run. The owner is the
// main window; `anchor` gives the widget the window stands over (the run
// view), or null.
class DesktopRunMonitor : public run_dialogs::ProcessMonitorHost {
public:
    DesktopRunMonitor(QWidget* owner, std::function<QWidget*()> anchor);
    ~DesktopRunMonitor() override;

    run_dialogs::ProcessRunMonitor& RunMonitor() { return m_run; }
    ProcessMonitorWindow* Window() const { return m_window; }

    bool CreateWindow() override;
    void DestroyWindow() override;
    void ShowState(const run_dialogs::ProcessMonitor& monitor) override;
    void PumpMessages() override;
    void WaitForMessage() override;
    bool AskYesNo(const std::string& text) override;
    bool AskRunToStep(int& step) override;

private:
    QWidget* m_owner;
    std::function<QWidget*()> m_anchor;
    run_dialogs::ProcessRunMonitor m_run;
    QPointer<ProcessMonitorWindow> m_window;
};

// The Run Option dialog (157): "Run To Step", whole numbers only.
class RunOptionDialog : public QDialog {
    Q_OBJECT
public:
    RunOptionDialog(QWidget* parent, int step);
    int Step() const;
    QLineEdit* Field() const { return m_field; }

private:
    QLineEdit* m_field;
};

// The Model Data dialog (152): the eleven texts of a model check; editing
// the object file says how to change it and shows the name again.
class ModelDataDialog : public QDialog, public run_dialogs::ModelDataHost {
    Q_OBJECT
public:
    ModelDataDialog(QWidget* parent, const run_dialogs::ModelDataValues& values);
    void ShowValues(const run_dialogs::ModelDataValues& values) override;
    void ShowInfo(const std::string& text, const std::string& title) override;
    QLineEdit* ObjectFileField() const { return m_objectFile; }

private:
    run_dialogs::ModelDataValues m_values;
    QLineEdit* m_objectFile;
    QLabel* m_texts[9];
    QLabel* m_summary;
};

} // namespace engine_qt
