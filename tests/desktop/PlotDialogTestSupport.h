// Helpers of the tests of the plot, analysis and batch dialogs: acting on a
// form's dialog once it shows, reaching its widgets by the form's controls,
// typing and clicking as a user does, and answering the message boxes and
// file choosers that open over it.
#pragma once

#include "dialogs/qt/QtDialogLauncher.h"

#include "DesktopTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace plot_dialog_test {

using dialogs_qt::FormDialog;

// Calls act with the form dialog that opens next; a dialog still open
// afterwards is cancelled, so that a failed step ends the session.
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

// What a bound widget shows, as its form member holds it.
inline std::string Shown(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->isChecked() ? "1" : "0";
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() ? c->currentText().toStdString() : std::to_string(c->currentIndex());
    return "?";
}

// The controls whose widget does not show what the form's member holds.
inline std::vector<int> Mismatches(FormDialog& d) {
    std::vector<int> wrong;
    for (const dialogs::FieldBinding& b : d.Binder().Table().Bindings()) {
        QWidget* w = d.Binder().Widget(b.control);
        if (!w || Shown(w) != dialogs::FieldTable::Shown(b)) wrong.push_back(b.control);
    }
    return wrong;
}

// Types into a control's edit box (or editable combo box) as a user does:
// the old text selected and replaced.
inline void Retype(FormDialog& d, int control, const QString& text) {
    QWidget* w = d.Binder().Widget(control);
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << "control " << control << " takes no typing";
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Clicks a check box.
inline void Tick(FormDialog& d, int control) {
    auto* check = qobject_cast<QCheckBox*>(d.Binder().Widget(control));
    ASSERT_NE(check, nullptr) << "control " << control << " is no check box";
    check->click();
}

// Answers the program's message boxes that show while it lives, each with
// the next of the buttons (the last one again once they run out), and keeps
// their texts and titles.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QStringList buttons = {QStringLiteral("OK")})
        : m_buttons(std::move(buttons)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    explicit MessageBoxAnswerer(const QString& button) : MessageBoxAnswerer(QStringList{button}) {}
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
        const QString press = m_buttons.size() > 1 ? m_buttons.takeFirst() : m_buttons.value(0);
        if (QAbstractButton* b = ButtonOf(modal, press))
            QTimer::singleShot(0, b, [b] { b->click(); });
    }

    QStringList m_buttons;
    QTimer m_timer;
    QPointer<QWidget> m_handled;
};

// Accepts the next file chooser with a path.
inline void AnswerNextFileDialog(const QString& path) {
    QTimer* timer = desktop_test::HelperTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        desktop_test::AcceptFileDialog(chooser, path);
    });
    timer->start(5);
}

// Prints to a PDF file from the next print dialog (cancels it when the
// path is empty).
inline void AnswerNextPrintDialog(const QString& pdf) {
    QTimer* timer = desktop_test::HelperTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, pdf] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        if (pdf.isEmpty()) {
            dialog->reject();
            return;
        }
        // Qt's own dialog: its printer list ends with the PDF file printer.
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
            const int file = printers->findText(QStringLiteral("Print to File (PDF)"));
            printers->setCurrentIndex(file >= 0 ? file : printers->count() - 1);
        }
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            name->setText(pdf);
        QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
    });
    timer->start(5);
}

// The text of a PDF file as pdftotext reads it (its layout kept, the
// ligatures the fonts drew as their letters), or nothing when pdftotext
// cannot be run.
inline std::string PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    text.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
    return text.toStdString();
}

inline bool HavePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace plot_dialog_test
