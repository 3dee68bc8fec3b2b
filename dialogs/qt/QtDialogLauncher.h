// The desktop's dialog launcher: runs a form (dialogs/DialogLauncher.h) as a
// modal QDialog. The dialog's widgets come from the binder registered for
// the form's DialogId, from any layer's qt/ folder:
//
//     static const dialogs_qt::DialogBinding<tools::CopyBlockForm> copyBlock(
//         171, [](dialogs_qt::FormDialog& d, tools::CopyBlockForm& form) { ... });
//
// (the programs link the whole desktop library, so no registrar is dropped).
// A form without a binder gets a plain dialog generated from its FieldTable,
// so that every form can be used. Buttons press through the launcher's
// Press (a refusal's message box, then the focus on its control); OK closes
// once the form accepted it; Cancel, Escape and the close box cancel; Help
// and F1 show the form's help topic through platform::Ui().ShowHelp.
#pragma once

#include "dialogs/DialogLauncher.h"
#include "dialogs/qt/FormBinder.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs_qt {

// The modal dialog of one form. A binder lays out its widgets (Qt layouts,
// so that it scales with fonts) with the helpers below, which bind each to
// the form's control; the dialog then shows the form, presses its buttons
// and closes as the form decides.
class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(dialogs::Form& form, dialogs::DialogLauncher& launcher, QWidget* parent);

    dialogs::Form& Form() const { return m_form; }
    FormBinder& Binder() { return *m_binder; }

    // Widgets bound to the form's controls (parented to the dialog; a
    // layout places them). An edit box `chars` digits wide.
    QLineEdit* Edit(int control, int chars = 10);
    // A text the form sets (a Label field).
    QLabel* Label(int control);
    QCheckBox* Check(int control, const QString& text);
    // A list of entries: editable binds its text (a Text field), else its
    // index (a Choice).
    QComboBox* Combo(int control, const std::vector<std::string>& entries, bool editable);
    // Radio buttons, button i being choice i; the binder lays out
    // group->buttons().
    QButtonGroup* Radios(int control, const QStringList& texts);
    // A push button that presses the form's control.
    QPushButton* Button(int control, const QString& text);
    // OK, Cancel and, when the form has a help topic, Help.
    QDialogButtonBox* StandardButtons();

    // A press as a click gives it: the controls into the form, the
    // launcher's Press, the form into the controls. A refusal puts the
    // focus on its control; an accepted OK closes the dialog with OK;
    // Cancel closes it.
    void Press(int control);
    bool Accepted() const { return m_accepted; }
    // Once built: the tab order, the form's values and the first focus.
    void Prepare();

    // OK and Enter go through the form.
    void accept() override;

private:
    dialogs::Form& m_form;
    dialogs::DialogLauncher& m_launcher;
    FormBinder* m_binder;
    bool m_accepted = false;
};

// Builds the widgets of a form's dialog; false when the form is not of the
// binder's kind (another form with the same DialogId).
using DialogBuilder = std::function<bool(FormDialog& dialog, dialogs::Form& form)>;
void RegisterDialogBinder(int dialogId, DialogBuilder build);

// A registrar: binds the dialogs of forms of class F with that DialogId.
template <class F> struct DialogBinding {
    DialogBinding(int dialogId, std::function<void(FormDialog&, F&)> build) {
        RegisterDialogBinder(dialogId, [build](FormDialog& dialog, dialogs::Form& form) {
            F* typed = dynamic_cast<F*>(&form);
            if (!typed) return false;
            build(dialog, *typed);
            return true;
        });
    }
};

// The registered binder's widgets, else the generated ones.
void BuildDialog(FormDialog& dialog);
// The plain dialog: each field of the table in its order, with its control
// number as caption, then OK, Cancel and Help.
void BuildGeneratedDialog(FormDialog& dialog);

class QtDialogLauncher : public dialogs::DialogLauncher {
public:
    // `parent` gives the window a dialog belongs to; without it, QtUi's
    // dialog parent (the modal window on top, else the main window).
    explicit QtDialogLauncher(std::function<QWidget*()> parent = {});

protected:
    int Session(dialogs::Form& form) override;

private:
    std::function<QWidget*()> m_parent;
};

// Installs a QtDialogLauncher as the program's launcher
// (dialogs::SetProgramLauncher) for the life of `owner`.
void InstallProgramLauncher(QObject* owner);

} // namespace dialogs_qt
