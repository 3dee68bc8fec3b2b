/*
 * Puts a run's state into a modeless window and forwards its buttons to the run_dialogs monitor,
 * which decides what happens. DesktopRunMonitor creates, updates and destroys that window, and
 * hands control to Qt's event loop in PumpMessages and WaitForMessage, so clicks are handled
 * inside those calls. The window holds only a reference to the monitor and must go before it. Two
 * further dialogs run on their own: one asks for a step number, the other shows model texts and
 * passes object file edits to run_dialogs.
 */
#include "engine/qt/RunWindows.h"

#include "platform/Ui.h"
#include "platform/qt/HelpButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace engine_qt {

namespace {

constexpr unsigned kRunHelpTopic = 0x10000 + 32774;

} // namespace

// ---- Process Monitor ------------------------------------------------------------

ProcessMonitorWindow::ProcessMonitorWindow(QWidget* owner, run_dialogs::ProcessMonitor& monitor)
    : QDialog(owner), m_monitor(monitor) {
    setObjectName(QStringLiteral("ProcessMonitor"));
    setWindowTitle(QStringLiteral("Process Monitor"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("title"));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    // Reserves the width of a long sample text, so the label does not grow with each extra digit
    // while the run counts up.
    m_status->setMinimumWidth(m_status->fontMetrics().horizontalAdvance(
        QStringLiteral("Step = 000000, Time = 00000.000 us, (100%)  ")));
    layout->addWidget(m_title);
    layout->addWidget(m_status);
    auto* row = new QHBoxLayout;
    m_pause = new QPushButton(QStringLiteral("&Pause"));
    m_pause->setObjectName(QStringLiteral("pause"));
    auto* next = new QPushButton(QStringLiteral("&Next"));
    next->setObjectName(QStringLiteral("next"));
    auto* stop = new QPushButton(QStringLiteral("&Stop"));
    stop->setObjectName(QStringLiteral("stop"));
    for (QPushButton* b : {m_pause, next, stop}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // one of them.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    connect(m_pause, &QPushButton::clicked, this, [this] { m_monitor.OnPause(); });
    connect(next, &QPushButton::clicked, this, [this] { m_monitor.OnNext(); });
    connect(stop, &QPushButton::clicked, this, [this] { m_monitor.OnStop(); });
}

void ProcessMonitorWindow::ShowState(const run_dialogs::ProcessMonitor& monitor) {
    m_title->setText(QString::fromStdString(monitor.Title()));
    m_status->setText(QString::fromStdString(monitor.Status()));
    // The caption comes from the monitor too, so it changes together with the state shown beside
    // it.
    m_pause->setText(QString::fromUtf8(monitor.PauseLabel()));
}

// Escape arrives here. QDialog::reject, which would hide the window, is deliberately not called:
// DestroyWindow takes the window away.
void ProcessMonitorWindow::reject() {
    m_monitor.OnCancel();
}

void ProcessMonitorWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window, whatever the monitor then decides.
    event->ignore();
    m_monitor.OnCancel();
}

DesktopRunMonitor::DesktopRunMonitor(QWidget* owner, std::function<QWidget*()> anchor)
    : m_owner(owner), m_anchor(std::move(anchor)), m_run(*this) {}

DesktopRunMonitor::~DesktopRunMonitor() {
    // The window refers to m_run's monitor, so it goes here, before the members are destroyed. If
    // the owner has already deleted it, the QPointer is null and the delete does nothing.
    delete m_window;
}

bool DesktopRunMonitor::CreateWindow() {
    delete m_window;
    m_window = new ProcessMonitorWindow(m_owner, m_run.Monitor());
    // The size has to be settled before show(), because the centring below uses width() and
    // height().
    m_window->adjustSize();
    QWidget* over = m_anchor ? m_anchor() : nullptr;
    if (!over) over = m_owner;
    if (over) {
        // The dialog is a top-level window and moves in screen coordinates. A 300 x 120 window is
        // placed 150 left of and 60 above the anchor's centre.
        const QPoint centre = over->mapToGlobal(over->rect().center());
        m_window->move(centre - QPoint(m_window->width() / 2, m_window->height() / 2));
    }
    m_window->show();
    return true;
}

void DesktopRunMonitor::DestroyWindow() {
    // The call may come from a click handler of this very window, so deletion waits for the event
    // loop. Clearing the pointer at once makes later ShowState calls do nothing.
    if (m_window) m_window->deleteLater();
    m_window = nullptr;
}

void DesktopRunMonitor::ShowState(const run_dialogs::ProcessMonitor& monitor) {
    if (m_window) m_window->ShowState(monitor);
}

void DesktopRunMonitor::PumpMessages() {
    QCoreApplication::processEvents();
}

void DesktopRunMonitor::WaitForMessage() {
    // Sleeps until an event arrives instead of returning at once as PumpMessages does, so a loop
    // around it does not spin.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool DesktopRunMonitor::AskYesNo(const std::string& text) {
    return platform::Ui().MessageBox(text, platform::MsgYesNo | platform::MsgIconQuestion, 0) ==
           platform::AnswerYes;
}

bool DesktopRunMonitor::AskRunToStep(int& step) {
    RunOptionDialog dialog(m_window ? static_cast<QWidget*>(m_window) : m_owner, step);
    if (dialog.exec() != QDialog::Accepted) return false;
    // step is written only after OK; on cancel the caller's value stays as it was.
    step = dialog.Step();
    return true;
}

// ---- Run Option --------------------------------------------------------------------

RunOptionDialog::RunOptionDialog(QWidget* parent, int step) : QDialog(parent) {
    setObjectName(QStringLiteral("RunOption"));
    setWindowTitle(QStringLiteral("Run Option"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_field = new QLineEdit(QString::number(step));
    m_field->setObjectName(QStringLiteral("runToStep"));
    // Whole numbers only: a text that is not one cannot be confirmed.
    m_field->setValidator(new QIntValidator(0, 2147483647, m_field));
    form->addRow(QStringLiteral("Run To Step"), m_field);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    platform::AddHelpButton(this, buttons, kRunHelpTopic);
    layout->addWidget(buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // An empty field is intermediate to the validator, not acceptable, so clearing it disables OK.
    connect(m_field, &QLineEdit::textChanged, ok,
            [this, ok] { ok->setEnabled(m_field->hasAcceptableInput()); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The handler above runs only when the text changes, so the starting text is first tested
        // here.
        if (m_field->hasAcceptableInput()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int RunOptionDialog::Step() const {
    // After OK the validator has kept the text within 0 to 2147483647, which fits an int.
    return m_field->text().toInt();
}

// ---- Model Data ----------------------------------------------------------------------

ModelDataDialog::ModelDataDialog(QWidget* parent, const run_dialogs::ModelDataValues& values)
    : QDialog(parent), m_values(values) {
    setObjectName(QStringLiteral("ModelData"));
    setWindowTitle(QStringLiteral("Model Data"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_objectFile = new QLineEdit;
    m_objectFile->setObjectName(QStringLiteral("objectFile"));
    m_objectFile->setMinimumWidth(320);
    form->addRow(QStringLiteral("Object File"), m_objectFile);
    const char* labels[9] = {"Hx:",    "Hy:",    "Hz",          "dt:",        "X Size",
                             "Y Size", "Z Size", "Total Step:", "Grid/Voxel:"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        m_texts[i] = new QLabel;
        m_texts[i]->setObjectName(QString::fromUtf8(labels[i]));
        // Fills five rows downwards, then starts a second pair of columns: i = 4 lands in row 4,
        // columns 0 and 1, and i = 7 in row 2, columns 2 and 3.
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i])), i % 5, (i / 5) * 2);
        grid->addWidget(m_texts[i], i % 5, (i / 5) * 2 + 1);
    }
    layout->addLayout(form);
    layout->addLayout(grid);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_summary->setFrameShape(QFrame::StyledPanel);
    m_summary->setMinimumHeight(60);
    m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_summary);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    platform::AddHelpButton(this, buttons, run_dialogs::kModelDataHelpTopic);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowValues(values);
    // Only the user's edits count, not the dialog putting the name back.
    connect(m_objectFile, &QLineEdit::textEdited, this,
            [this] { run_dialogs::OnModelDataObjectFileEdited(m_values, *this); });
}

void ModelDataDialog::ShowValues(const run_dialogs::ModelDataValues& v) {
    m_objectFile->setText(QString::fromStdString(v.objectFile));
    // The order must match the labels in the constructor: index 7, for instance, is the text
    // beside "Total Step:".
    const std::string* texts[9] = {&v.hx,    &v.hy,    &v.hz,         &v.dt,          &v.xSize,
                                   &v.ySize, &v.zSize, &v.totalSteps, &v.gridPerVoxel};
    for (int i = 0; i < 9; ++i) m_texts[i]->setText(QString::fromStdString(*texts[i]));
    m_summary->setText(QString::fromStdString(v.summary));
}

void ModelDataDialog::ShowInfo(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("InfoBox"));
    box.exec();
}

} // namespace engine_qt
