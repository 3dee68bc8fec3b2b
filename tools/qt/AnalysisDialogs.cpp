// The dialogs of the signal analysis: "Reference Curve"
// (tools/Attenuation.h) and "Receiver Timer" (tools/ReceiverTimer.h). They
// only lay out the forms' controls; the forms decide everything. The
// timer's Print shows the print dialog and prints the form's report.
#include "tools/Attenuation.h"
#include "tools/ReceiverTimer.h"

#include "dialogs/qt/QtDialogLauncher.h"
#include "platform/Ui.h"
#include "platform/qt/QtCanvas.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

using dialogs_qt::DialogBinding;
using dialogs_qt::FormDialog;

namespace tools_qt {

namespace {

// A label for texts the form sets, wide enough for a usual text, so that the
// dialog does not change its size while the user browses.
QLabel* TextLine(FormDialog& d, int control, int chars) {
    QLabel* label = d.Label(control);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) * chars);
    return label;
}

// ---- Reference Curve --------------------------------------------------------------

void BuildRefCurve(FormDialog& d, tools::RefCurveForm&) {
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(TextLine(d, tools::kRefCurveName, 40));
    auto* moves = new QHBoxLayout;
    moves->addWidget(d.Button(tools::kRefCurvePrevious, QStringLiteral("&Previous")));
    moves->addWidget(d.Button(tools::kRefCurveNext, QStringLiteral("&Next")));
    moves->addStretch();
    layout->addLayout(moves);
    layout->addWidget(d.StandardButtons());
}

// ---- Receiver Timer ---------------------------------------------------------------

// Prints the timer's report on the printer the user picks; a printer that
// cannot be drawn on gets the program's message.
void PrintTimerReport(FormDialog& d, const tools::ReceiverTimerForm& form) {
    QPrinter printer(QPrinter::HighResolution);
    // With no printer installed the dialog prints to a file: offer a name
    // in the working folder rather than the bare home folder.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(QDir::current().filePath(QStringLiteral("receiver-timer.pdf")));
    QPrintDialog dialog(&printer, &d);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::Ui().MessageBox("Unable to access the printer",
                                  platform::MsgOk | platform::MsgIconError, 0, "Error");
        return;
    }
    platform::QtCanvas canvas(painter, true);
    form.PrintReport(canvas);
}

void BuildReceiverTimer(FormDialog& d, tools::ReceiverTimerForm& form) {
    using namespace tools;
    auto* layout = new QVBoxLayout(&d);

    auto* curves = new QGroupBox(QStringLiteral("Curves"), &d);
    auto* grid = new QGridLayout(curves);
    const int names[2][3] = {{kTimerReferenceName, kTimerReferencePrevious, kTimerReferenceNext},
                             {kTimerSignalName, kTimerSignalPrevious, kTimerSignalNext}};
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(TextLine(d, names[row][0], 36), row, 0);
        grid->addWidget(d.Button(names[row][1], QStringLiteral("Previous")), row, 1);
        grid->addWidget(d.Button(names[row][2], QStringLiteral("Next")), row, 2);
    }
    grid->addWidget(d.Label(kTimerDistance), 2, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    layout->addWidget(curves);

    auto* times = new QGroupBox(QStringLiteral("Arrival Times"), &d);
    auto* results = new QGridLayout(times);
    auto* threshold = new QHBoxLayout;
    QLineEdit* percent = d.Edit(kTimerThreshold, 6);
    auto* caption = new QLabel(QString::fromLatin1(kTimerThresholdLabel), &d);
    caption->setBuddy(percent);
    threshold->addWidget(caption);
    threshold->addWidget(percent);
    threshold->addStretch();
    results->addLayout(threshold, 0, 0, 1, 2);
    const int lines[3][2] = {{kTimerThresholdDelay, kTimerThresholdVelocity},
                             {kTimerFirstPeakDelay, kTimerFirstPeakVelocity},
                             {kTimerMaxPeakDelay, kTimerMaxPeakVelocity}};
    for (int row = 0; row < 3; ++row) {
        results->addWidget(TextLine(d, lines[row][0], 44), row + 1, 0);
        results->addWidget(TextLine(d, lines[row][1], 26), row + 1, 1);
    }
    results->setHorizontalSpacing(24);
    layout->addWidget(times);

    QLabel* message = d.Label(kTimerMessage);
    message->setWordWrap(true);
    layout->addWidget(message);

    // Print on its own at the left, the dialog's buttons at the right.
    auto* bottom = new QHBoxLayout;
    QPushButton* print = d.Button(kTimerPrint, QStringLiteral("&Print"));
    // After the press has taken the controls into the form.
    QObject::connect(print, &QPushButton::clicked, &d, [&d, &form] { PrintTimerReport(d, form); });
    bottom->addWidget(print);
    QDialogButtonBox* box = d.StandardButtons();
    box->addButton(d.Button(kTimerApply, QStringLiteral("&Apply")), QDialogButtonBox::ApplyRole);
    bottom->addWidget(box, 1);
    layout->addLayout(bottom);
}

const DialogBinding<tools::RefCurveForm> kRefCurve(154, BuildRefCurve);
const DialogBinding<tools::ReceiverTimerForm> kReceiverTimer(153, BuildReceiverTimer);

} // namespace

} // namespace tools_qt
