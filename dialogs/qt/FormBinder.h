// Moves a form's values between the form and the Qt controls of its dialog,
// through the form's FieldTable: what each control shows (edit texts, check
// states, choice indices, label texts), which controls are shown and
// enabled (the form's IsShown and IsEnabled), and where the focus goes.
//
// A dialog binds each control of the form's table to a widget, and each
// button to a push button; then Push shows the form, Pull takes what the
// user typed. A user's edit goes into its member at once and the form hears
// of it (OnEdited), after which the other controls show the form again (a
// form may derive texts from what is typed). Controls that act when clicked
// (PressWhenClicked) are pressed instead. Buttons are pressed through
// `onPress`, which the dialog sets (QtDialogLauncher's FormDialog does).
//
// Widgets a control may be bound to:
//   Text:   QLineEdit, QPlainTextEdit, QComboBox (editable: its edit text)
//   Label:  QLabel, QLineEdit (read-only)
//   Check:  QCheckBox
//   Choice: QButtonGroup (the checked button's id), QComboBox (not
//           editable: its current index), QListWidget (its current row),
//           QSpinBox (its value)
#pragma once

#include "dialogs/DialogLauncher.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QWidget;

namespace dialogs_qt {

class FormBinder : public QObject {
    Q_OBJECT
public:
    // Reads the form's FieldTable (its members must outlive the binder).
    explicit FormBinder(dialogs::Form& form, QObject* parent = nullptr);
    ~FormBinder() override;

    dialogs::Form& Form() const { return m_form; }
    const dialogs::FieldTable& Table() const { return m_table; }

    // Binds a control of the form's table to a widget. Companions (its
    // caption, its unit) are shown, hidden, enabled and disabled with it.
    void Bind(int control, QWidget* widget, std::vector<QWidget*> companions = {});
    // Widgets shown, hidden, enabled and disabled with a bound control.
    void Companions(int control, std::vector<QWidget*> companions);
    // A radio group: the button with id i is choice i.
    void Bind(int control, QButtonGroup* group, std::vector<QWidget*> companions = {});
    // A button: a click presses the control; the form's IsShown and
    // IsEnabled apply to it as to the fields.
    void BindButton(int control, QAbstractButton* button);
    // A check box or radio group that acts when clicked: its new state goes
    // into its member, then the control is pressed (instead of OnEdited).
    void PressWhenClicked(int control);

    // The form into the controls: every bound value, then shown and enabled.
    void Push();
    // The controls into the form's members.
    void Pull();
    // The focus on a control (an edit's text selected); false when it is
    // not bound, hidden or disabled.
    bool Focus(int control);
    // The widget bound to a control (a radio group's checked or first
    // button), or null.
    QWidget* Widget(int control) const;
    // Tab order: the table's order, then the buttons in the order bound.
    void ApplyTabOrder();
    // The first control of the table that can take the focus, or 0.
    int FirstFocusable() const;

    // Presses a control (a button, or a control pressed when clicked).
    std::function<void(int control)> onPress;

private:
    struct Bound;
    Bound* Find(int control);
    const Bound* Find(int control) const;
    Bound& Add(int control);
    void BindField(int control, QWidget* widget, QButtonGroup* group,
                   std::vector<QWidget*> companions);
    void Connect(Bound& bound);
    void PushValue(const Bound& bound);
    void PushState(const Bound& bound);
    void PullValue(const Bound& bound);
    void UserChanged(int control);
    void PushExcept(int control);

    dialogs::Form& m_form;
    dialogs::FieldTable m_table;
    std::vector<std::unique_ptr<Bound>> m_bound; // fields and buttons, in the order bound
    bool m_pushing = false;
};

} // namespace dialogs_qt
