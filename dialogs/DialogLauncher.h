// How a command opens a dialog. The dialog's logic is a Form: what its
// controls show (a FieldTable over the form's members), what opening,
// OK, Cancel and each other button do, which controls are hidden or
// disabled. A DialogLauncher runs a form as a modal dialog and answers OK or
// Cancel: the desktop's launcher builds the dialog's widgets and binds them
// to the form; the tests' launcher types scripted texts and presses scripted
// buttons. A form's button may open a further dialog through the launcher it
// is given.
//
// A form keeps its stored values (in the document's units) apart from the
// texts it shows: OnInit turns the stored values into texts, OnOk reads the
// texts into candidates and stores them only when all are accepted, so
// Cancel leaves the stored values as the dialog opened with them.
#pragma once

#include "dialogs/FormFields.h"
#include "platform/Ui.h"

#include <string>

namespace dialogs {

// Identifiers of the standard buttons (the conventional ones).
enum DialogButton : int { ButtonOk = 1, ButtonCancel = 2, ButtonHelp = 9 };

class DialogLauncher;

class Form {
public:
    virtual ~Form() = default;

    // The dialog's layout (its resource number) and title.
    virtual int DialogId() const = 0;
    virtual std::string Title() const = 0;
    // Help topic of the Help button; 0: the dialog has none.
    virtual unsigned HelpId() const { return 0; }
    // The controls and the members that hold what they show, in tab order.
    virtual void BindFields(FieldTable& table) = 0;

    // The dialog opens: stored values into the shown texts.
    virtual void OnInit() {}
    // OK: check and store; a refusal keeps the dialog open.
    virtual FormResult OnOk() = 0;
    // Cancel or Escape: the dialog closes; stored values stay as they were.
    virtual void OnCancel() {}
    // Any other button; nested dialogs open through the launcher.
    virtual FormResult OnButton(int control, DialogLauncher& launcher) {
        return FormResult::Accept();
    }
    // The user changed what a control shows (typed into it, ticked it); its
    // member already holds the new text or state.
    virtual void OnEdited(int control) {}

    virtual bool IsShown(int control) const { return true; }
    virtual bool IsEnabled(int control) const { return true; }
};

class DialogLauncher {
public:
    virtual ~DialogLauncher() = default;

    // Runs the form as a modal dialog: OnInit, the user's session, and
    // OnCancel unless it ended with an accepted OK. Returns ButtonOk or
    // ButtonCancel.
    int Run(Form& form) {
        form.OnInit();
        const int answer = Session(form);
        if (answer == ButtonOk) return ButtonOk;
        form.OnCancel();
        return ButtonCancel;
    }

    // A press of a button while the dialog is open: OK asks the form to
    // accept, Help shows the form's topic, any other goes to OnButton. A
    // refusal's text is shown in a message box; the session then puts the
    // focus on its control and the dialog stays open.
    FormResult Press(Form& form, int control) {
        FormResult result;
        if (control == ButtonOk)
            result = form.OnOk();
        else if (control == ButtonHelp)
            platform::Ui().ShowHelp(form.HelpId());
        else
            result = form.OnButton(control, *this);
        if (result.refused && !result.message.empty())
            platform::Ui().MessageBox(result.message, result.type, 0);
        return result;
    }

protected:
    // Shows the form's fields (FieldTable, IsShown, IsEnabled), takes the
    // user's edits (each into its member, then OnEdited) and presses (each
    // through Press, after which the fields are shown again, as a button
    // may change them), and returns ButtonOk
    // once Press accepted an OK, or ButtonCancel when the user cancels.
    virtual int Session(Form& form) = 0;
};

// The program's launcher, through which the commands of the desktop open
// their dialogs. Until the desktop installs its own, every dialog is
// cancelled (a headless program has no one to answer it).
DialogLauncher& ProgramLauncher();
// Installs a launcher (not owned); null restores the cancelling one.
void SetProgramLauncher(DialogLauncher* launcher);

} // namespace dialogs
