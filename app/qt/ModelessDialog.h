// What the three modeless windows of the program (the Slice Viewer, the 3D
// Viewer and the wave playback panel) share on the desktop: a tool window
// of the main window with a 500 ms timer, the symbol window that a form
// draws through the Canvas, and the host that makes and destroys the
// window for its form (app/ModelessWindowHost.h). The forms decide
// everything; the windows copy values and forward clicks.
#pragma once

#include "app/ModelessWindowHost.h"
#include "platform/Canvas.h"

#include <QDialog>
#include <QFrame>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QTimer;

namespace app_qt {

// The framed child window that the form's symbol (orientation or axes) is
// drawn in; `draw` gets a canvas on its client area and the area's size.
class SymbolWindow : public QFrame {
    Q_OBJECT
public:
    using Draw = std::function<void(platform::Canvas& canvas, int width, int height)>;
    SymbolWindow(QWidget* parent, Draw draw);
    QSize sizeHint() const override { return QSize(104, 104); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Draw m_draw;
};

// A modeless tool window of the main window. Escape, E&xit and the close
// box go to the form's closing (which destroys the window through its
// host); the timer calls the form's OnTimer every 500 ms, except while a
// call into the form is under way (a message box it shows runs an event
// loop of its own).
class ModelessDialog : public QDialog {
    Q_OBJECT
public:
    ModelessDialog(QWidget* owner, const QString& name, const QString& title);

    // Calls into the form; nothing once the window is going.
    void Forward(const std::function<void()>& call);
    // The window is going: the timer stops and nothing more is forwarded.
    void Detach();
    bool Detached() const { return m_detached; }

    // Puts a form's text into an edit; an edit that shows it already is left
    // alone (its cursor stays where the user has it).
    static void ShowText(QLineEdit* edit, const std::string& text);
    // Focuses a control by its number.
    void FocusControl(int control);
    // Controls by their numbers (the forms' Control enums).
    QWidget* Control(int control) const;
    QLineEdit* Edit(int control) const;
    QPushButton* Button(int control) const;
    QTimer* Timer() const { return m_timer; }

    void reject() override; // Escape
    // The form's E&xit; set by the window that binds it.
    std::function<void()> onClose;
    std::function<void()> onTimer;

protected:
    void closeEvent(QCloseEvent* event) override;
    // F1 is the window's own (the main window's F1 would be active in a tool
    // window of it too, and two shortcuts on one key trigger neither).
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Registers a control under its number (for FocusControl).
    void Register(int control, QWidget* widget) { m_controls[control] = widget; }
    // The order of the Tab key.
    void SetTabOrder(const std::vector<QWidget*>& order);
    // F1 and the "&Help" button show the window's topic.
    void AddHelp(unsigned topic, QWidget* button);

private:
    QTimer* m_timer;
    std::map<int, QWidget*> m_controls;
    unsigned m_helpTopic = 0;
    int m_calls = 0;
    bool m_detached = false;
};

// The host of one form: CreateWindow makes a new window of type Dialog
// (constructed from the owner and the form), DestroyWindow hides it at once
// and deletes it from the event loop (the call may come from one of its own
// buttons). A window opened again stands where the last one was left.
template <class Dialog, class Form> class ModelessDialogHost : public app::ModelessWindowHost {
public:
    ModelessDialogHost(QWidget* owner, Form& form) : m_owner(owner), m_form(form) {}
    ~ModelessDialogHost() override { delete m_dialog; }
    ModelessDialogHost(const ModelessDialogHost&) = delete;
    ModelessDialogHost& operator=(const ModelessDialogHost&) = delete;

    Dialog* Window() const { return m_dialog; }

    bool CreateWindow() override {
        DestroyWindow();
        m_dialog = new Dialog(m_owner, m_form);
        m_dialog->adjustSize();
        if (m_placed)
            m_dialog->move(m_position);
        else if (m_owner)
            m_dialog->move(m_owner->mapToGlobal(
                QPoint(std::max(0, m_owner->width() - m_dialog->width() - 40), 90)));
        m_dialog->show();
        m_dialog->raise();
        return true;
    }
    void DestroyWindow() override {
        if (!m_dialog) return;
        m_position = m_dialog->pos();
        m_placed = true;
        m_dialog->Detach();
        m_dialog->hide();
        m_dialog->deleteLater();
        m_dialog = nullptr;
    }
    void ShowValues() override {
        if (m_dialog) m_dialog->ShowValues();
    }
    void TakeValues() override {
        if (m_dialog) m_dialog->TakeValues();
    }
    void FocusControl(int control) override {
        if (m_dialog) m_dialog->FocusControl(control);
    }
    void RepaintPreview() override {
        if (m_dialog) m_dialog->RepaintPreview();
    }

private:
    QWidget* m_owner;
    Form& m_form;
    QPointer<Dialog> m_dialog;
    QPoint m_position;
    bool m_placed = false;
};

class SliceViewerDialog;
class Viewer3DDialog;
class PlaybackDialog;

// The program's three modeless windows on the desktop: while it lives, the
// forms of app::ProgramWindows() have its hosts, and the commands' update
// rules learn from it whether the playback panel is open. The main window
// owns it (windows and hosts go with it; forms still open then have no
// window until their documents close them).
class ModelessDialogs : public QObject {
    Q_OBJECT
public:
    explicit ModelessDialogs(QWidget* mainWindow);
    ~ModelessDialogs() override;

    SliceViewerDialog* SliceViewer() const;
    Viewer3DDialog* ThreeDViewer() const;
    PlaybackDialog* Playback() const;

    // The instance of the main window (null when none).
    static ModelessDialogs* Of(const QWidget* mainWindow);

private:
    struct Hosts;
    Hosts* m_hosts;
};

} // namespace app_qt
