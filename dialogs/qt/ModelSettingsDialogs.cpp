// The dialogs of the model-wide settings: Job Parameters, Infinite Boundary
// Condition and Comment. They only lay out the forms' controls.
#include "dialogs/CommentForm.h"
#include "dialogs/InfiniteBoundaryForm.h"
#include "dialogs/JobParametersForm.h"
#include "dialogs/qt/ListEditorLayout.h"
#include "dialogs/qt/QtDialogLauncher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs_qt {

namespace {

using namespace dialogs;

// Two columns of settings stand above a row of buttons. The right column holds the display group,
// further rows and the dump group, with a stretch below them so that they stay at the top.
const DialogBinding<JobParametersForm> kJobParameters(140, [](FormDialog& d, JobParametersForm&) {
    auto* layout = new QVBoxLayout(&d);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    QFormLayout* run = FieldRows();
    // Rows given no width use AddFieldRow's default of 10 digits.
    AddFieldRow(run, d, QStringLiteral("Time Step Scale"), kJobTimeStepScale);
    AddFieldRow(run, d, QStringLiteral("Max. Frequency (MHz)"), kJobMaxFreq);
    AddFieldRow(run, d, QStringLiteral("Resolving Wavelength (mm)"), kJobMinWaveLength);
    AddFieldRow(run, d, QStringLiteral("Simulation Time (us)"), kJobDuration);
    AddFieldRow(run, d, QStringLiteral("Display Frequency"), kJobDispFreq);
    AddFieldRow(run, d, QStringLiteral("Point/Cycle"), kJobPointPerCycle);
    columns->addLayout(run);
    columns->addSpacing(16);

    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    // The doubled ampersand shows as a single one; alone it would be taken as a mnemonic mark.
    auto* display = new QGroupBox(QStringLiteral("Display Type && Scale"), &d);
    auto* displayRow = new QHBoxLayout(display);
    // Editable, so a value outside the entries can be typed; Combo() sees to it that typed text is
    // not added to the list.
    QComboBox* type = d.Combo(kJobDispType, JobParametersForm::DisplayTypeEntries(), true);
    type->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    displayRow->addWidget(type);
    displayRow->addWidget(d.Edit(kJobDispScale, 8));
    displayRow->addStretch(1);
    right->addWidget(display);

    QFormLayout* other = FieldRows();
    AddFieldRow(other, d, QStringLiteral("Interface Brightness"), kJobInterfaceBright, 6);
    AddFieldRow(other, d, QStringLiteral("Save Image Frequency"), kJobSaveFreq, 6);
    AddFieldRow(other, d, QStringLiteral("Total Threads"), kJobThreadTotal, 6);
    AddFieldRow(other, d, QStringLiteral("Max. Grid Index (K)"), kJobCMax, 8);
    right->addLayout(other);

    auto* dump = new QGroupBox(QStringLiteral("Dump Displacement"), &d);
    auto* dumpGrid = new QGridLayout(dump);
    // The range has two boxes under one caption, which a form row cannot align with the Frequency
    // row below, hence the grid. The caption's buddy is the first box.
    auto* range = new QLabel(QStringLiteral("Step Range"), &d);
    QLineEdit* first = d.Edit(kJobDumpFirst, 7);
    range->setBuddy(first);
    dumpGrid->addWidget(range, 0, 0);
    dumpGrid->addWidget(first, 0, 1);
    dumpGrid->addWidget(new QLabel(QStringLiteral("-"), &d), 0, 2);
    dumpGrid->addWidget(d.Edit(kJobDumpLast, 7), 0, 3);
    auto* frequency = new QLabel(QStringLiteral("Frequency"), &d);
    QLineEdit* interval = d.Edit(kJobDumpInterval, 7);
    frequency->setBuddy(interval);
    dumpGrid->addWidget(frequency, 1, 0);
    dumpGrid->addWidget(interval, 1, 1);
    // Columns 0 to 3 hold the widgets; the empty column 4 takes the spare width, so the boxes stay
    // next to their captions.
    dumpGrid->setColumnStretch(4, 1);
    right->addWidget(dump);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(d.Button(kJobWaveLength, QStringLiteral("&WaveLength")));
    // Pushes the standard buttons to the right edge and leaves WaveLength at the left.
    buttons->addStretch(1);
    buttons->addWidget(d.StandardButtons());
});

// The note comes first, then the six faces, the factor and the standard buttons.
const DialogBinding<InfiniteBoundaryForm> kInfiniteBoundary(155, [](FormDialog& d,
                                                                    InfiniteBoundaryForm&) {
    // The order must match the controls counted from kInfiniteFace. Face f = 3 is "Max. Y", bound
    // to kInfiniteFace + 3 and placed in row 1, column 1.
    static const char* const kFaces[6] = {"Min. X", "Max. X", "Min. Y",
                                          "Max. Y", "Min. Z", "Max. Z"};
    auto* layout = new QVBoxLayout(&d);
    QLabel* note = d.Label(kInfiniteNote);
    note->setWordWrap(true);
    // A wrapping label can be squeezed very narrow and grow tall; a minimum of 40 letters,
    // measured in its own font, prevents that.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('x'))));
    layout->addWidget(note);
    auto* faces = new QGridLayout;
    // Min faces on the left, Max faces on the right, one axis a row.
    for (int f = 0; f < 6; ++f)
        faces->addWidget(d.Check(kInfiniteFace + f, QString::fromUtf8(kFaces[f])), f / 2, f % 2);
    layout->addLayout(faces);
    QFormLayout* factor = FieldRows();
    AddFieldRow(factor, d, QStringLiteral("Infinite BC Factor"), kInfiniteFactor);
    layout->addLayout(factor);
    layout->addStretch(1);
    layout->addWidget(d.StandardButtons());
});

// The text box is made here and bound by hand through Binder(), as no factory used in these
// layouts makes a multi-line editor.
const DialogBinding<CommentForm> kComment(144, [](FormDialog& d, CommentForm&) {
    auto* layout = new QVBoxLayout(&d);
    auto* text = new QPlainTextEdit(&d);
    // Long lines scroll sideways, so the line breaks on screen are those in the text.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the buttons instead of typing a tab character, so the keyboard can leave the
    // box.
    text->setTabChangesFocus(true);
    const QFontMetrics fm = text->fontMetrics();
    // Measured from the font and so right for any text size: with a line spacing of 16 pixels the
    // minimum height is 14 * 16 = 224.
    text->setMinimumSize(fm.horizontalAdvance(QString(84, QLatin1Char('x'))),
                         fm.lineSpacing() * 14);
    // Binding has to happen while the dialog is being built, since Prepare() then pushes the
    // form's values into the bound widgets.
    d.Binder().Bind(kCommentText, text);
    layout->addWidget(text, 1);
    layout->addWidget(d.StandardButtons());
});

} // namespace

} // namespace dialogs_qt
