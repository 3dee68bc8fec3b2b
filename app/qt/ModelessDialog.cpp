/*
 * Carries the user's actions and the timer's ticks from a tool window into its form through one
 * gate, Forward, which counts the calls under way and stays shut after Detach. Closing goes the
 * long way round: Escape or the close box runs onClose, the form answers through its host, and the
 * host detaches, hides and later deletes the window. ModelessDialogs lends the hosts to the forms
 * of app::ProgramWindows() and takes them back before it deletes them.
 */
#include "app/qt/ModelessDialog.h"

#include "app/Application.h"
#include "app/ModelessWindows.h"
#include "app/qt/PlaybackDialog.h"
#include "app/qt/SliceViewerDialog.h"
#include "app/qt/Viewer3DDialog.h"
#include "platform/Ui.h"
#include "platform/qt/QtCanvas.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace app_qt {

SymbolWindow::SymbolWindow(QWidget* parent, Draw draw) : QFrame(parent), m_draw(std::move(draw)) {
    setObjectName(QStringLiteral("symbol"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFixedSize(sizeHint());
}

void SymbolWindow::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect client = contentsRect();
    QPainter painter(this);
    // The clip is set before the origin moves, because client is in the widget's own coordinates.
    // With the 1-pixel frame the 104 x 104 window leaves a 102 x 102 area, whose top left corner
    // is (0, 0) for m_draw.
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    platform::QtCanvas canvas(painter);
    if (m_draw) m_draw(canvas, client.width(), client.height());
}

ModelessDialog::ModelessDialog(QWidget* owner, const QString& name, const QString& title)
    : QDialog(owner, Qt::Tool) {
    setObjectName(name);
    setWindowTitle(title);
    setModal(false);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timer"));
    connect(m_timer, &QTimer::timeout, this, [this] {
        // A tick that arrives during a call into the form is dropped, not queued; the next one
        // comes 500 ms later.
        if (m_calls == 0 && onTimer) Forward(onTimer);
    });
    m_timer->start(500);
}

// m_calls is a counter because calls can nest: a message box shown by one call runs an event loop
// in which another click may arrive. The decrement touches the window after the call, so a form's
// closing must not delete it on the spot; the host uses deleteLater for this.
void ModelessDialog::Forward(const std::function<void()>& call) {
    if (m_detached || !call) return;
    ++m_calls;
    call();
    --m_calls;
}

void ModelessDialog::Detach() {
    m_detached = true;
    m_timer->stop();
}

void ModelessDialog::ShowText(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown) edit->setText(shown);
}

QWidget* ModelessDialog::Control(int control) const {
    const auto it = m_controls.find(control);
    return it == m_controls.end() ? nullptr : it->second;
}

// Null when the number is not registered or belongs to a control of another type.
QLineEdit* ModelessDialog::Edit(int control) const {
    return qobject_cast<QLineEdit*>(Control(control));
}

QPushButton* ModelessDialog::Button(int control) const {
    return qobject_cast<QPushButton*>(Control(control));
}

// Links neighbours: {a, b, c} gives a to b, then b to c, and a list of one or none does nothing.
// Qt wants both widgets in the same window, so call this after the layouts are installed.
void ModelessDialog::SetTabOrder(const std::vector<QWidget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void ModelessDialog::FocusControl(int control) {
    QWidget* w = Control(control);
    if (!w) return;
    activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

// QDialog::reject is not called, so the window stays visible until the form has its host destroy
// it.
void ModelessDialog::reject() {
    if (onClose) Forward(onClose);
}

void ModelessDialog::closeEvent(QCloseEvent* event) {
    // The form closes the window through its host.
    event->ignore();
    if (onClose) Forward(onClose);
}

// A null button leaves F1 as the only way to the topic; topic 0 turns F1 off.
void ModelessDialog::AddHelp(unsigned topic, QWidget* button) {
    m_helpTopic = topic;
    if (auto* b = qobject_cast<QAbstractButton*>(button))
        connect(b, &QAbstractButton::clicked, this, [topic] { platform::Ui().ShowHelp(topic); });
}

bool ModelessDialog::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && m_helpTopic != 0 &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // Accepting the override keeps F1 from shortcuts, and Qt then delivers it as an ordinary
        // key press to keyPressEvent.
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void ModelessDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && m_helpTopic != 0) {
        platform::Ui().ShowHelp(m_helpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- The program's windows -----------------------------------------------------

struct ModelessDialogs::Hosts {
    Hosts(QWidget* owner, app::ModelessWindows& windows)
        : slice(owner, windows.SliceViewer()), viewer3D(owner, windows.ThreeDViewer()),
          playback(owner, windows.Playback()) {}
    ModelessDialogHost<SliceViewerDialog, app::SliceViewerForm> slice;
    ModelessDialogHost<Viewer3DDialog, app::Viewer3DForm> viewer3D;
    ModelessDialogHost<PlaybackDialog, app::PlaybackForm> playback;
};

ModelessDialogs::ModelessDialogs(QWidget* mainWindow)
    : QObject(mainWindow), m_hosts(new Hosts(mainWindow, app::ProgramWindows())) {
    setObjectName(QStringLiteral("ModelessDialogs"));
    app::ModelessWindows& windows = app::ProgramWindows();
    windows.SliceViewer().SetHost(&m_hosts->slice);
    windows.ThreeDViewer().SetHost(&m_hosts->viewer3D);
    windows.Playback().SetHost(&m_hosts->playback);
    // The query captures nothing and asks the program's windows afresh each time, so it does not
    // depend on this object's life.
    app::SetPlaybackActiveQuery([] { return app::ProgramWindows().PlaybackActive(); });
}

ModelessDialogs::~ModelessDialogs() {
    app::ModelessWindows& windows = app::ProgramWindows();
    // The forms let go of the hosts first, so none is left with a pointer to a deleted one.
    // Deleting the hosts then deletes windows still open; their QPointers are null if the main
    // window has already deleted them.
    windows.SliceViewer().SetHost(nullptr);
    windows.ThreeDViewer().SetHost(nullptr);
    windows.Playback().SetHost(nullptr);
    delete m_hosts;
}

SliceViewerDialog* ModelessDialogs::SliceViewer() const {
    return m_hosts->slice.Window();
}

Viewer3DDialog* ModelessDialogs::ThreeDViewer() const {
    return m_hosts->viewer3D.Window();
}

PlaybackDialog* ModelessDialogs::Playback() const {
    return m_hosts->playback.Window();
}

ModelessDialogs* ModelessDialogs::Of(const QWidget* mainWindow) {
    return mainWindow ? mainWindow->findChild<ModelessDialogs*>(QStringLiteral("ModelessDialogs"),
                                                                Qt::FindDirectChildrenOnly)
                      : nullptr;
}

} // namespace app_qt
