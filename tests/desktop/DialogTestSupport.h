// Helpers of the tests of the desktop's dialogs: acting on a form's dialog
// once it shows, reaching its widgets by the form's controls, typing and
// clicking as a user does, and answering the message boxes and file
// choosers that open over it.
#pragma once

#include "dialogs/qt/QtDialogLauncher.h"

#include "DesktopTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dialog_test {

using dialogs_qt::FormDialog;

// Calls act with the form dialog that opens next (it must be the modal
// window on top); a dialog still open afterwards is cancelled, so that a
// failed step ends the session.
inline void WhenDialog(std::function<void(FormDialog&)> act) {
    desktop_test::WhenModal([act](QWidget* w) {
        auto* dialog = qobject_cast<FormDialog*>(w);
        ASSERT_NE(dialog, nullptr) << "the window on top is no form's dialog";
        act(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

inline QAbstractButton* ButtonOf(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

inline void Click(QWidget* w, const QString& text) {
    QAbstractButton* b = ButtonOf(w, text);
    ASSERT_NE(b, nullptr) << "no button " << text.toStdString();
    b->click();
}

// What a bound widget shows, as its form member holds it (a text, a check
// state, a choice's index).
inline std::string Shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText().toStdString();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    if (auto* s = qobject_cast<QSpinBox*>(w)) return std::to_string(s->value());
    if (auto* r = qobject_cast<QRadioButton*>(w)) return std::to_string(r->group()->checkedId());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() ? c->currentText().toStdString() : std::to_string(c->currentIndex());
    return "?";
}

// The controls whose widget does not show what the form's member holds.
inline std::vector<int> Mismatches(FormDialog& d) {
    std::vector<int> wrong;
    for (const dialogs::FieldBinding& b : d.Binder().Table().Bindings()) {
        QWidget* w = d.Binder().Widget(b.control);
        std::string shown = w ? Shown(w) : "";
        // A text shown by a list that takes no typing: the entry chosen.
        if (auto* c = qobject_cast<QComboBox*>(w); c && b.kind == dialogs::FieldKind::Text)
            shown = c->currentText().toStdString();
        if (!w || shown != dialogs::FieldTable::Shown(b)) wrong.push_back(b.control);
    }
    return wrong;
}

// Types into a control's edit box (or editable combo box) as a user does:
// the old text selected and replaced.
inline void Retype(FormDialog& d, int control, const QString& text) {
    QWidget* w = d.Binder().Widget(control);
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << "control " << control << " is no edit box";
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Clicks a check box.
inline void Tick(FormDialog& d, int control) {
    auto* check = qobject_cast<QCheckBox*>(d.Binder().Widget(control));
    ASSERT_NE(check, nullptr) << "control " << control << " is no check box";
    check->click();
}

// Sets a choice as a user does: a click on its radio button, a new value in
// its spin box.
inline void Choose(FormDialog& d, int control, int index) {
    QWidget* w = d.Binder().Widget(control);
    if (auto* r = qobject_cast<QRadioButton*>(w))
        r->group()->button(index)->click();
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        s->setValue(index);
    else
        ADD_FAILURE() << "control " << control << " is no choice";
}

// Answers every message box that shows while it lives with one button, and
// keeps their texts and titles. Given a script, it answers the boxes in order with its
// buttons; a box beyond the script fails the test and is closed.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QString button = QStringLiteral("OK"))
        : m_button(std::move(button)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    explicit MessageBoxAnswerer(const QStringList& script) : MessageBoxAnswerer() {
        m_script = script;
        m_scripted = true;
    }
    QStringList said, titles;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_handled ||
            modal->objectName() != QStringLiteral("KelvaneMessageBox"))
            return;
        m_handled = modal;
        auto* text = modal->findChild<QLabel*>(QStringLiteral("text"));
        said << (text ? text->text() : QString());
        titles << modal->windowTitle();
        QString press = m_button;
        if (m_scripted) {
            if (m_script.isEmpty()) {
                ADD_FAILURE() << "unexpected message: " << said.back().toStdString();
                QTimer::singleShot(0, modal, [modal] { qobject_cast<QDialog*>(modal)->done(0); });
                return;
            }
            press = m_script.takeFirst();
        }
        if (QAbstractButton* b = ButtonOf(modal, press))
            QTimer::singleShot(0, b, [b] { b->click(); });
    }

    QString m_button;
    QStringList m_script;
    bool m_scripted = false;
    QTimer m_timer;
    QPointer<QWidget> m_handled;
};

// Accepts the next file chooser with a path (cancels it when empty).
inline void AnswerNextFileDialog(const QString& path) {
    QTimer* timer = desktop_test::HelperTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        if (path.isEmpty())
            chooser->reject();
        else
            desktop_test::AcceptFileDialog(chooser, path);
    });
    timer->start(5);
}

} // namespace dialog_test
