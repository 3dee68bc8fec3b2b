// A dialog launcher for tests: each dialog that opens takes the next script
// (a dialog without one is cancelled). A script is a list of steps, each a
// few texts typed into controls and a button pressed; a refused OK leaves
// the dialog open for the next step, and a script that ends with the dialog
// still open cancels it. Records what every dialog showed when it opened
// and every refusal.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct Typed {
    int control;
    std::string text; // for a check box or a choice, its state or index
};

struct Step {
    std::vector<Typed> typed;
    int button = dialogs::ButtonOk;
};

using Script = std::vector<Step>;

struct OpenedDialog {
    int dialogId = 0;
    std::string title;
    std::map<int, std::string> shown; // control -> what it showed on opening
};

class FakeLauncher : public dialogs::DialogLauncher {
public:
    std::deque<Script> scripts;
    std::vector<OpenedDialog> opened;
    std::vector<dialogs::FormResult> refusals;

    // Shorthand: one dialog, some texts typed, then OK (or another button).
    void Answer(std::vector<Typed> typed, int button = dialogs::ButtonOk) {
        scripts.push_back({Step{std::move(typed), button}});
    }

protected:
    int Session(dialogs::Form& form) override {
        dialogs::FieldTable table;
        form.BindFields(table);
        OpenedDialog record{form.DialogId(), form.Title(), {}};
        for (const dialogs::FieldBinding& b : table.Bindings())
            record.shown[b.control] = dialogs::FieldTable::Shown(b);
        opened.push_back(record);
        if (scripts.empty()) return dialogs::ButtonCancel;
        const Script script = scripts.front();
        scripts.pop_front();
        for (const Step& step : script) {
            for (const Typed& t : step.typed) Type(form, table, t);
            if (step.button == dialogs::ButtonCancel) return dialogs::ButtonCancel;
            const dialogs::FormResult result = Press(form, step.button);
            if (result.refused)
                refusals.push_back(result);
            else if (step.button == dialogs::ButtonOk)
                return dialogs::ButtonOk;
        }
        return dialogs::ButtonCancel;
    }

private:
    static void Type(dialogs::Form& form, const dialogs::FieldTable& table, const Typed& t) {
        const dialogs::FieldBinding* b = table.Find(t.control);
        if (!b) {
            ADD_FAILURE() << "the dialog has no control " << t.control;
            return;
        }
        if (b->kind == dialogs::FieldKind::Label || !form.IsShown(t.control) ||
            !form.IsEnabled(t.control)) {
            ADD_FAILURE() << "control " << t.control << " cannot be typed into";
            return;
        }
        if (b->text)
            *b->text = t.text;
        else
            *b->value = std::stoi(t.text);
        form.OnEdited(t.control);
    }
};

} // namespace testing_support
