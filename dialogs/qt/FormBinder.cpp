#include "dialogs/qt/FormBinder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QWidget>
#include <QtGlobal>

using dialogs::FieldBinding;
using dialogs::FieldKind;

namespace dialogs_qt {

struct FormBinder::Bound {
    int control = 0;
    const FieldBinding* field = nullptr; // null for a button
    QPointer<QWidget> widget;
    QPointer<QButtonGroup> group;
    std::vector<QPointer<QWidget>> companions;
    bool pressWhenClicked = false;

    // The widgets that take the focus (a group's buttons).
    std::vector<QWidget*> FocusWidgets() const {
        std::vector<QWidget*> all;
        if (group)
            for (QAbstractButton* b : group->buttons()) all.push_back(b);
        else if (widget)
            all.push_back(widget);
        return all;
    }
};

namespace {

QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

FormBinder::FormBinder(dialogs::Form& form, QObject* parent) : QObject(parent), m_form(form) {
    m_form.BindFields(m_table);
}

FormBinder::~FormBinder() = default;

FormBinder::Bound* FormBinder::Find(int control) {
    for (auto& b : m_bound)
        if (b->control == control) return b.get();
    return nullptr;
}

const FormBinder::Bound* FormBinder::Find(int control) const {
    for (const auto& b : m_bound)
        if (b->control == control) return b.get();
    return nullptr;
}

FormBinder::Bound& FormBinder::Add(int control) {
    if (Bound* b = Find(control)) return *b;
    m_bound.push_back(std::make_unique<Bound>());
    m_bound.back()->control = control;
    return *m_bound.back();
}

void FormBinder::Bind(int control, QWidget* widget, std::vector<QWidget*> companions) {
    BindField(control, widget, nullptr, std::move(companions));
}

void FormBinder::Bind(int control, QButtonGroup* group, std::vector<QWidget*> companions) {
    BindField(control, nullptr, group, std::move(companions));
}

void FormBinder::BindField(int control, QWidget* widget, QButtonGroup* group,
                           std::vector<QWidget*> companions) {
    const FieldBinding* field = m_table.Find(control);
    if (!field || !(widget || group) || (group && field->kind != FieldKind::Choice)) {
        qWarning("FormBinder: the form has no field %d of that kind to bind", control);
        return;
    }
    Bound& b = Add(control);
    b.field = field;
    b.widget = widget;
    b.group = group;
    Connect(b);
    Companions(control, std::move(companions));
}

void FormBinder::BindButton(int control, QAbstractButton* button) {
    Bound& b = Add(control);
    b.widget = button;
    connect(button, &QAbstractButton::clicked, this, [this, control] {
        if (onPress) onPress(control);
    });
}

void FormBinder::Companions(int control, std::vector<QWidget*> companions) {
    Bound* b = Find(control);
    if (!b) return;
    for (QWidget* w : companions) b->companions.emplace_back(w);
}

void FormBinder::PressWhenClicked(int control) {
    Add(control).pressWhenClicked = true;
}

// Only what the user does reaches the form: the signals below are the ones
// a user's action sends, or are ignored while the binder pushes.
void FormBinder::Connect(Bound& b) {
    const int c = b.control;
    auto changed = [this, c] {
        if (!m_pushing) UserChanged(c);
    };
    if (b.group) {
        connect(b.group, &QButtonGroup::idClicked, this, changed);
        return;
    }
    QWidget* w = b.widget;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        connect(edit, &QLineEdit::textEdited, this, changed);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        connect(text, &QPlainTextEdit::textChanged, this, changed);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, this, changed);
        else
            connect(combo, &QComboBox::activated, this, changed);
    } else if (auto* check = qobject_cast<QCheckBox*>(w))
        connect(check, &QCheckBox::clicked, this, changed);
    else if (auto* list = qobject_cast<QListWidget*>(w))
        connect(list, &QListWidget::currentRowChanged, this, changed);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        connect(spin, &QSpinBox::valueChanged, this, changed);
}

void FormBinder::PushValue(const Bound& b) {
    const FieldBinding& f = *b.field;
    if (f.kind == FieldKind::Text || f.kind == FieldKind::Label) {
        const QString text = ToQ(*f.text);
        // Unchanged texts stay untouched, so the cursor stays where it was.
        if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
            if (edit->text() != text) edit->setText(text);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(b.widget)) {
            if (plain->toPlainText() != text) plain->setPlainText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
            if (combo->isEditable()) {
                if (combo->currentText() != text) combo->setEditText(text);
            } else {
                combo->setCurrentIndex(combo->findText(text));
            }
        } else if (auto* label = qobject_cast<QLabel*>(b.widget)) {
            label->setText(text);
        }
        return;
    }
    const int value = *f.value;
    if (b.group) {
        if (QAbstractButton* on = b.group->button(value)) {
            on->setChecked(true);
        } else if (QAbstractButton* off = b.group->checkedButton()) {
            // No button for the index: none is checked.
            const bool exclusive = b.group->exclusive();
            b.group->setExclusive(false);
            off->setChecked(false);
            b.group->setExclusive(exclusive);
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(b.widget)) {
        if (check->isTristate())
            check->setCheckState(value == 0   ? Qt::Unchecked
                                 : value == 1 ? Qt::Checked
                                              : Qt::PartiallyChecked);
        else
            check->setChecked(value != 0);
    } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
        combo->setCurrentIndex(value);
    } else if (auto* list = qobject_cast<QListWidget*>(b.widget)) {
        list->setCurrentRow(value);
    } else if (auto* spin = qobject_cast<QSpinBox*>(b.widget)) {
        spin->setValue(value);
    }
}

void FormBinder::PullValue(const Bound& b) {
    const FieldBinding& f = *b.field;
    if (f.kind == FieldKind::Label) return;
    if (f.kind == FieldKind::Text) {
        if (auto* edit = qobject_cast<QLineEdit*>(b.widget))
            *f.text = edit->text().toStdString();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(b.widget))
            *f.text = plain->toPlainText().toStdString();
        else if (auto* combo = qobject_cast<QComboBox*>(b.widget))
            *f.text = combo->currentText().toStdString();
        return;
    }
    if (b.group) {
        *f.value = b.group->checkedId();
    } else if (auto* check = qobject_cast<QCheckBox*>(b.widget)) {
        const Qt::CheckState s = check->checkState();
        *f.value = s == Qt::Unchecked ? 0 : s == Qt::Checked ? 1 : 2;
    } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
        *f.value = combo->currentIndex();
    } else if (auto* list = qobject_cast<QListWidget*>(b.widget)) {
        *f.value = list->currentRow();
    } else if (auto* spin = qobject_cast<QSpinBox*>(b.widget)) {
        *f.value = spin->value();
    }
}

void FormBinder::PushState(const Bound& b) {
    const bool shown = m_form.IsShown(b.control);
    const bool enabled = m_form.IsEnabled(b.control);
    std::vector<QWidget*> widgets = b.FocusWidgets();
    for (const QPointer<QWidget>& w : b.companions)
        if (w) widgets.push_back(w);
    for (QWidget* w : widgets) {
        w->setVisible(shown);
        w->setEnabled(enabled);
    }
}

void FormBinder::PushExcept(int control) {
    m_pushing = true;
    for (const auto& b : m_bound) {
        if (b->field && b->control != control) PushValue(*b);
        PushState(*b);
    }
    m_pushing = false;
}

void FormBinder::Push() {
    PushExcept(0);
}

void FormBinder::Pull() {
    for (const auto& b : m_bound)
        if (b->field) PullValue(*b);
}

void FormBinder::UserChanged(int control) {
    Bound* b = Find(control);
    if (!b || !b->field) return;
    PullValue(*b);
    if (b->pressWhenClicked) {
        if (onPress) onPress(control);
        return;
    }
    m_form.OnEdited(control);
    PushExcept(control);
}

bool FormBinder::Focus(int control) {
    const Bound* b = Find(control);
    if (!b || !m_form.IsShown(control) || !m_form.IsEnabled(control)) return false;
    QWidget* w = Widget(control);
    if (!w) return false;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    return true;
}

QWidget* FormBinder::Widget(int control) const {
    const Bound* b = Find(control);
    if (!b) return nullptr;
    if (b->group) {
        if (QAbstractButton* on = b->group->checkedButton()) return on;
        const auto buttons = b->group->buttons();
        return buttons.isEmpty() ? nullptr : buttons.front();
    }
    return b->widget;
}

void FormBinder::ApplyTabOrder() {
    std::vector<QWidget*> order;
    for (const FieldBinding& f : m_table.Bindings()) {
        if (f.kind == FieldKind::Label) continue;
        if (const Bound* b = Find(f.control))
            for (QWidget* w : b->FocusWidgets()) order.push_back(w);
    }
    for (const auto& b : m_bound)
        if (!b->field && b->widget) order.push_back(b->widget);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

int FormBinder::FirstFocusable() const {
    for (const FieldBinding& f : m_table.Bindings())
        if (f.kind != FieldKind::Label && Find(f.control) && m_form.IsShown(f.control) &&
            m_form.IsEnabled(f.control))
            return f.control;
    return 0;
}

} // namespace dialogs_qt
