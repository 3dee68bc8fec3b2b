// Helpers of the tests of printing: a print dialog answered with a PDF file,
// and the text of a PDF as pdftotext (poppler-utils) reads it.
#pragma once

#include "DesktopTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTimer>

#include <string>

namespace print_test {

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

inline bool HavePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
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

} // namespace print_test
