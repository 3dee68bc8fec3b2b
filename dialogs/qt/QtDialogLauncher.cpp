/*
 * Runs a form as a modal Qt dialog. Session creates a FormDialog, BuildDialog fills it from a
 * registered builder or else generates a plain layout from the binding table, and Prepare loads
 * the values before the event loop starts. The FormBinder links widgets to control numbers and
 * moves values both ways; presses come back through it to FormDialog::Press, which passes them to
 * the launcher. InstallProgramLauncher makes such a launcher the program's own for as long as its
 * owner lives.
 */
#include "dialogs/qt/QtDialogLauncher.h"

#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include <map>
#include <optional>

using dialogs::ButtonCancel;
using dialogs::ButtonHelp;
using dialogs::ButtonOk;
using dialogs::FieldBinding;
using dialogs::FieldKind;

namespace dialogs_qt {

namespace {

// A static inside the function is built on first use, so builders can be registered from
// constructors of globals in whatever order those run.
std::multimap<int, DialogBuilder>& Registry() {
    static std::multimap<int, DialogBuilder> builders;
    return builders;
}

} // namespace

// ---- The dialog -------------------------------------------------------------

FormDialog::FormDialog(dialogs::Form& form, dialogs::DialogLauncher& launcher, QWidget* parent)
    : QDialog(parent), m_form(form), m_launcher(launcher), m_binder(new FormBinder(form, this)) {
    setWindowTitle(QString::fromStdString(form.Title()));
    setObjectName(QStringLiteral("FormDialog%1").arg(form.DialogId()));
    m_binder->onPress = [this](int control) { Press(control); };
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 takes the same path as the Help button and does nothing for a form without a help topic.
    connect(f1, &QShortcut::activated, this, [this] {
        if (m_form.HelpId() != 0) Press(ButtonHelp);
    });
}

QLineEdit* FormDialog::Edit(int control, int chars) {
    auto* edit = new QLineEdit(this);
    // As wide as `chars` digits, with the frame and margins of the style.
    const QFontMetrics fm = edit->fontMetrics();
    // The size hint less 17 letter widths is what counts as frame and margins. With a hint of 130
    // and letters 7 wide that leaves 130 - 119 = 11; ten digits of 8 then give a box of 91.
    const int frame = edit->sizeHint().width() - fm.horizontalAdvance(QLatin1Char('x')) * 17;
    edit->setFixedWidth(frame + fm.horizontalAdvance(QString(chars, QLatin1Char('0'))));
    m_binder->Bind(control, edit);
    return edit;
}

QLabel* FormDialog::Label(int control) {
    auto* label = new QLabel(this);
    // Shows the form's text literally; the automatic format could take text with tags in it for
    // rich text.
    label->setTextFormat(Qt::PlainText);
    m_binder->Bind(control, label);
    return label;
}

QCheckBox* FormDialog::Check(int control, const QString& text) {
    auto* check = new QCheckBox(text, this);
    m_binder->Bind(control, check);
    return check;
}

QComboBox* FormDialog::Combo(int control, const std::vector<std::string>& entries, bool editable) {
    auto* combo = new QComboBox(this);
    combo->setEditable(editable);
    // Otherwise Enter in the edit box would add the typed text to the entries.
    if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& e : entries) combo->addItem(QString::fromStdString(e));
    m_binder->Bind(control, combo);
    return combo;
}

QButtonGroup* FormDialog::Radios(int control, const QStringList& texts) {
    auto* group = new QButtonGroup(this);
    // Each button's id is its index in `texts`, so three texts give the ids 0, 1 and 2.
    for (int i = 0; i < texts.size(); ++i) group->addButton(new QRadioButton(texts[i], this), i);
    m_binder->Bind(control, group);
    return group;
}

QPushButton* FormDialog::Button(int control, const QString& text) {
    auto* button = new QPushButton(text, this);
    // Push buttons in a QDialog are auto-default and would take Enter when focused; callers mark
    // the one default button themselves.
    button->setAutoDefault(false);
    m_binder->BindButton(control, button);
    return button;
}

QDialogButtonBox* FormDialog::StandardButtons() {
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    // The box's accepted and rejected signals stay unconnected; each button is bound by its
    // control number, like those from Button().
    m_binder->BindButton(ButtonOk, ok);
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setAutoDefault(false);
    m_binder->BindButton(ButtonCancel, cancel);
    if (m_form.HelpId() != 0) {
        QPushButton* help = box->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
        help->setAutoDefault(false);
        m_binder->BindButton(ButtonHelp, help);
    }
    return box;
}

void FormDialog::Press(int control) {
    // Cancel skips the form altogether: what is in the widgets is not pulled. Values pulled by
    // earlier presses are already in the form.
    if (control == ButtonCancel) {
        reject();
        return;
    }
    // Pull must come before the press, so that the form acts on what is on screen, and Push after
    // it, so that its changes show, even when it refuses. The press may open a further dialog,
    // which then runs to its end inside this call.
    m_binder->Pull();
    const dialogs::FormResult result = m_launcher.Press(m_form, control);
    m_binder->Push();
    if (result.refused) {
        // A refusal keeps the dialog open; control 0 names no field and leaves the focus alone.
        if (result.control != 0) m_binder->Focus(result.control);
        return;
    }
    if (control == ButtonOk) {
        m_accepted = true;
        // Calls done() and not accept(), because accept() is overridden to call Press(ButtonOk)
        // and would recurse.
        done(QDialog::Accepted);
    }
}

// Closing by Qt's own accept path goes through the form as well, so the form can still refuse.
void FormDialog::accept() {
    Press(ButtonOk);
}

// Runs after the layout is built, when all widgets are bound. FirstFocusable() gives 0 when there
// is nothing to focus.
void FormDialog::Prepare() {
    m_binder->ApplyTabOrder();
    m_binder->Push();
    if (const int first = m_binder->FirstFocusable()) m_binder->Focus(first);
}

// ---- Building ---------------------------------------------------------------

void RegisterDialogBinder(int dialogId, DialogBuilder build) {
    // Adds and never replaces: builders under the same number are kept in the order of their
    // registration.
    Registry().emplace(dialogId, std::move(build));
}

void BuildDialog(FormDialog& dialog) {
    const auto [first, last] = Registry().equal_range(dialog.Form().DialogId());
    // Each builder may decline by returning false, and the first to return true ends the search.
    // The next one gets the same dialog, so a builder that declines must not have added anything
    // to it.
    for (auto it = first; it != last; ++it)
        if (it->second(dialog, dialog.Form())) return;
    BuildGeneratedDialog(dialog);
}

void BuildGeneratedDialog(FormDialog& dialog) {
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout;
    layout->addLayout(fields);
    FormBinder& binder = dialog.Binder();
    // One row per binding, captioned with the control number, since no other caption is at hand
    // here.
    for (const FieldBinding& f : binder.Table().Bindings()) {
        QWidget* widget = nullptr;
        switch (f.kind) {
        case FieldKind::Text:
            widget = dialog.Edit(f.control, 16);
            break;
        case FieldKind::Label:
            widget = dialog.Label(f.control);
            break;
        case FieldKind::Check:
            widget = dialog.Check(f.control, QString());
            break;
        case FieldKind::Choice: {
            // Combo() and Radios() need texts for the choices; a spin box can show the bare number
            // without them.
            auto* spin = new QSpinBox(&dialog);
            spin->setRange(-1, 9999);
            binder.Bind(f.control, spin);
            widget = spin;
            break;
        }
        }
        auto* caption = new QLabel(QString::number(f.control), &dialog);
        caption->setBuddy(widget);
        fields->addRow(caption, widget);
        binder.Companions(f.control, {caption});
    }
    layout->addWidget(dialog.StandardButtons());
}

// ---- The launcher -------------------------------------------------------------

QtDialogLauncher::QtDialogLauncher(std::function<QWidget*()> parent)
    : m_parent(std::move(parent)) {}

int QtDialogLauncher::Session(dialogs::Form& form) {
    platform::QtUi* ui = platform::CurrentQtUi();
    QWidget* parent = m_parent ? m_parent() : nullptr;
    // The launcher's own parent comes first, then the one the Qt user interface names; without
    // such an interface it is the active modal window, so that a nested dialog stays above its
    // opener.
    if (!parent) parent = ui ? ui->DialogParent() : QApplication::activeModalWidget();
    // The wait cursor of a command that opens the dialog is lifted meanwhile.
    std::optional<platform::QtUi::DialogScope> scope;
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    if (ui) scope.emplace(*ui);
    FormDialog dialog(form, *this, parent);
    BuildDialog(dialog);
    dialog.Prepare();
    dialog.exec();
    // Only a press of OK that the form did not refuse counts; every other way of closing reports
    // Cancel.
    return dialog.Accepted() ? ButtonOk : ButtonCancel;
}

namespace {

// Ties the program launcher to a QObject's lifetime: registered on construction, withdrawn on
// destruction.
class InstalledLauncher : public QObject {
public:
    explicit InstalledLauncher(QObject* owner) : QObject(owner) {
        dialogs::SetProgramLauncher(&m_launcher);
    }
    ~InstalledLauncher() override {
        // If another launcher has been installed meanwhile, it is left in place.
        if (&dialogs::ProgramLauncher() == &m_launcher) dialogs::SetProgramLauncher(nullptr);
    }

private:
    QtDialogLauncher m_launcher;
};

} // namespace

void InstallProgramLauncher(QObject* owner) {
    // The owner, as Qt parent, deletes the object; no pointer needs to be kept.
    new InstalledLauncher(owner);
}

} // namespace dialogs_qt
