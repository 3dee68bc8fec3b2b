// The advanced and array dialogs that sources and receivers share, on the
// desktop.
#include "dialogs/ArrayLawForm.h"
#include "dialogs/TransducerAdvancedForm.h"
#include "dialogs/qt/BinderRows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs_qt {

namespace {

using namespace dialogs;

// The position in this list is also the offset from a control number: 0 is X, 1 is Y and 2 is Z,
// for the disc's columns and the grid divisions alike.
const QStringList kAxes = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};

// The advanced dialog of a source or a receiver: the disc's centre and
// directions, the apodization windows, what differs between the two, the
// channel grid, the square region and the array.
void LayOutAdvanced(FormDialog& d, bool receiver) {
    auto* layout = new QVBoxLayout(&d);
    // Column 0 holds the row captions and columns 1 to 3 the boxes for X, Y and Z; column 4 stays
    // empty and takes the spare width.
    QGridLayout* disc = HeadedGrid(d, kAxes);
    AddEditsRow(d, disc, QStringLiteral("Center (mm)"),
                {kAdvCenter, kAdvCenter + 1, kAdvCenter + 2});
    AddEditsRow(d, disc, QStringLiteral("Normal"), {kAdvNormal, kAdvNormal + 1, kAdvNormal + 2});
    AddEditsRow(d, disc, QStringLiteral("Shear"), {kAdvShear, kAdvShear + 1, kAdvShear + 2});
    disc->setColumnStretch(4, 1); // the boxes stay by their captions
    layout->addLayout(disc);

    auto* windows = new QGroupBox(QStringLiteral("Apodization Factor"), &d);
    auto* windowRows = new QFormLayout(windows);
    // Both window boxes are editable, so the form receives a window's name as text, not its place
    // in the list.
    AddRow(d, windowRows, QStringLiteral("Longitudinal Mode"), kAdvLWindow,
           d.Combo(kAdvLWindow, ApodizationWindowEntries(), true));
    AddRow(d, windowRows, QStringLiteral("Shear Mode"), kAdvSWindow,
           d.Combo(kAdvSWindow, ApodizationWindowEntries(), true));
    layout->addWidget(windows);

    // From here on the flag decides which controls exist. A source gets only the time delay, a
    // receiver gain, blanking, duration and damping; a control of the other kind is not bound at
    // all.
    QFormLayout* times = FieldRows();
    if (receiver) {
        AddFieldRow(times, d, QStringLiteral("Gain (dB)"), kAdvGain);
        AddFieldRow(times, d, QStringLiteral("Blanking (us)"), kAdvBlanking);
        AddFieldRow(times, d, QStringLiteral("Duration (us)"), kAdvDuration);
        // Carried unseen: the form hides the damping.
        AddFieldRow(times, d, QStringLiteral("Damping"), kAdvDamping);
    } else {
        AddFieldRow(times, d, QStringLiteral("Time Delay (us)"), kAdvDelay);
    }
    layout->addLayout(times);

    auto* grid =
        new QGroupBox(receiver ? QStringLiteral("Channel Grid Division")
                               : QStringLiteral("Channel Grid Division and Active Channel"),
                      &d);
    auto* gridRows = new QVBoxLayout(grid);
    auto* divisions = new QHBoxLayout;
    for (int a = 0; a < 3; ++a) {
        // The box is made before its caption because Caption takes it as an argument, but the
        // caption is placed first and so stands to its left. For a = 1 this gives the caption Y
        // and control kAdvDivision + 1.
        QLineEdit* edit = d.Edit(kAdvDivision + a, 8);
        divisions->addWidget(Caption(d, kAxes[a], kAdvDivision + a, edit));
        divisions->addWidget(edit);
    }
    // Only a source has this box, which is why the group's title above mentions the active channel
    // for a source alone.
    if (!receiver) {
        QLineEdit* active = d.Edit(kAdvActiveChannel, 6);
        divisions->addSpacing(12);
        divisions->addWidget(
            Caption(d, QStringLiteral("Active Channel"), kAdvActiveChannel, active));
        divisions->addWidget(active);
    }
    divisions->addStretch(1);
    gridRows->addLayout(divisions);
    layout->addWidget(grid);

    auto* flags = new QHBoxLayout;
    flags->addWidget(d.Check(kAdvSquare, QStringLiteral("Square Region")));
    flags->addSpacing(12);
    flags->addWidget(d.Check(kAdvArray, receiver ? QStringLiteral("Receiver Array")
                                                 : QStringLiteral("Source Array")));
    // A click presses the form, which can then update controls that depend on the array, before OK
    // is pressed.
    d.Binder().PressWhenClicked(kAdvArray);
    flags->addWidget(d.Button(kAdvDetail, QStringLiteral("&Detail")));
    flags->addStretch(1);
    layout->addLayout(flags);
    layout->addWidget(d.StandardButtons());
}

// The flag passed here, not the form, selects the layout, so it must agree with the form class in
// the binding: false for the source, true for the receiver below.
const DialogBinding<SourceAdvancedForm>
    kSourceAdvanced(148, [](FormDialog& d, SourceAdvancedForm&) { LayOutAdvanced(d, false); });

const DialogBinding<ReceiverAdvancedForm>
    kReceiverAdvanced(149, [](FormDialog& d, ReceiverAdvancedForm&) { LayOutAdvanced(d, true); });

// The delay law of an array: the mode, the automatic law (focal length and
// deflection angle), the region's gray level and the focal type, and the
// manual law's coefficients a0 to a4.
void LayOutArrayLaw(FormDialog& d) {
    auto* layout = new QVBoxLayout(&d);
    // The order of the texts is part of the binding: button 0, Automatic, is choice 0 of the form
    // and button 1, Manual, is choice 1.
    QButtonGroup* mode =
        d.Radios(kArrayMode, {QStringLiteral("Automatic"), QStringLiteral("Manual")});
    // Switching the mode presses the form at once, so that the other controls can follow the new
    // mode.
    d.Binder().PressWhenClicked(kArrayMode);
    auto* modes = new QHBoxLayout;
    // Radios creates the buttons but places none; without this loop they would lie on top of each
    // other in the dialog's corner.
    for (QAbstractButton* b : mode->buttons()) modes->addWidget(b);
    modes->addStretch(1);
    layout->addLayout(modes);

    QFormLayout* rows = FieldRows();
    AddFieldRow(rows, d, QStringLiteral("Focal Length (mm)\n( 0 means unfocussed)"),
                kArrayFocalLength);
    AddFieldRow(rows, d, QStringLiteral("Deflection Angle (Deg.)"), kArrayDeflection);
    AddFieldRow(rows, d, QStringLiteral("Region Gray Level"), kArrayRegionGray, 4);
    AddRow(d, rows, QStringLiteral("Focal Type"), kArrayFocalType,
           d.Combo(kArrayFocalType, ArrayLawForm::FocalTypeEntries(), true));
    layout->addLayout(rows);

    auto* coefficients = new QGridLayout;
    // Five columns, with the label in row 0 and its box in row 1. The numbers must run in step: i
    // = 4 pairs kArrayLabel0 + 4 with kArrayCoef0 + 4. The label texts come from the form.
    for (int i = 0; i < 5; ++i) {
        QLabel* label = d.Label(kArrayLabel0 + i);
        QLineEdit* edit = d.Edit(kArrayCoef0 + i, 8);
        label->setBuddy(edit);
        coefficients->addWidget(label, 0, i, Qt::AlignHCenter);
        coefficients->addWidget(edit, 1, i);
    }
    layout->addLayout(coefficients);

    auto* update = new QHBoxLayout;
    // A press here passes the boxes to the form and shows the form's values again, while the
    // dialog stays open.
    update->addWidget(d.Button(kArrayUpdate, QStringLiteral("&Update")));
    update->addStretch(1);
    layout->addLayout(update);
    layout->addWidget(d.StandardButtons());
}

// Source and receiver arrays share one form class, so the cast in DialogBinding cannot tell them
// apart; the DialogId alone does, and both numbers lead to the same layout.
const DialogBinding<ArrayLawForm> kSourceArray(174, [](FormDialog& d, ArrayLawForm&) {
    LayOutArrayLaw(d);
});

const DialogBinding<ArrayLawForm> kReceiverArray(175, [](FormDialog& d, ArrayLawForm&) {
    LayOutArrayLaw(d);
});

} // namespace

} // namespace dialogs_qt
