// The Material Property dialog and the Material Library dialog. They only
// lay out the forms' controls.
#include "dialogs/MaterialLibraryForm.h"
#include "dialogs/MaterialPropertyForm.h"
#include "dialogs/qt/ListEditorLayout.h"
#include "dialogs/qt/QtDialogLauncher.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs_qt {

namespace {

using namespace dialogs;

// The shared list-editor frame comes first, because the rest goes into the layouts it returns: the
// values and the wave quantities into `fields`, the Library button into `itemButtons`.
const DialogBinding<MaterialPropertyForm> kMaterialProperty(131, [](FormDialog& d,
                                                                    MaterialPropertyForm&) {
    // Only the texts set here differ; the others keep the defaults of ListEditorButtonTexts, so
    // Copy has no mnemonic while Apply and Show keep theirs.
    ListEditorButtonTexts texts;
    texts.previous = QStringLiteral("&Previous");
    texts.next = QStringLiteral("&Next");
    texts.add = QStringLiteral("&Add");
    texts.remove = QStringLiteral("&Delete");
    ListEditorFrame frame = LayOutListEditor(d, QStringLiteral("Name"), texts);

    // The record's rows and the damping group stand side by side in this row; the wave frame is
    // added to `fields` afterwards and so comes below both.
    auto* values = new QHBoxLayout;
    frame.fields->addLayout(values);
    QFormLayout* record = FieldRows();
    AddFieldRow(record, d, QStringLiteral("Density (kg/m^3)"), kMatDensity, 12);
    AddFieldRow(record, d, QStringLiteral("lambda (MPa)"), kMatLambda, 12);
    AddFieldRow(record, d, QStringLiteral("mu (MPa)"), kMatMu, 12);
    AddFieldRow(record, d, QStringLiteral("Gray Level"), kMatGray, 5);
    values->addLayout(record);

    auto* damping = new QGroupBox(QStringLiteral("Damping Parameters"), &d);
    auto* dampingLayout = new QVBoxLayout(damping);
    dampingLayout->addWidget(d.Check(kMatDamping, QStringLiteral("Damping")));
    // The check box is bound as a field by Check(); this also makes a click on it count as a
    // press, which FormDialog::Press handles as Pull, the form's own handling, then Push.
    d.Binder().PressWhenClicked(kMatDamping);
    QFormLayout* viscous = FieldRows();
    AddFieldRow(viscous, d, QStringLiteral("eta (Pa*s)"), kMatEta, 12);
    AddFieldRow(viscous, d, QStringLiteral("phi(Pa*s)"), kMatPhi, 12);
    dampingLayout->addLayout(viscous);
    dampingLayout->addStretch(1);
    values->addWidget(damping);

    // The wave quantities at the frequency: longitudinal on the left,
    // shear on the right.
    auto* waves = new QFrame(&d);
    waves->setFrameShape(QFrame::StyledPanel);
    auto* wavesLayout = new QVBoxLayout(waves);
    QFormLayout* frequency = FieldRows();
    AddFieldRow(frequency, d, QStringLiteral("Frequency (MHz)"), kMatFrequency, 12);
    wavesLayout->addLayout(frequency);
    auto* quantities = new QGridLayout;
    quantities->setHorizontalSpacing(24);
    // Two texts a row: i = 0 goes to row 0, column 0, i = 1 to row 0, column 1, and i = 5 to row
    // 2, column 1. MaterialTextControl must therefore alternate longitudinal and shear, or the
    // columns mix the two.
    for (int i = 0; i < kMaterialTextCount; ++i) {
        QLabel* text = d.Label(MaterialTextControl(i));
        // Lets the user select a computed value with the mouse and copy it, which a plain label
        // does not allow.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        quantities->addWidget(text, i / 2, i % 2);
    }
    // Equal stretch shares extra width evenly, so neither column drifts when the dialog is
    // widened.
    quantities->setColumnStretch(0, 1);
    quantities->setColumnStretch(1, 1);
    wavesLayout->addLayout(quantities);
    frame.fields->addWidget(waves);

    frame.itemButtons->addWidget(d.Button(kMatLibrary, QStringLiteral("&Library")));
});

// This dialog edits a page of library rows and not one item at a time, so it sets its own
// top-level layout and does without LayOutListEditor.
const DialogBinding<MaterialLibraryForm> kMaterialLibrary(143, [](FormDialog& d,
                                                                  MaterialLibraryForm&) {
    auto* top = new QHBoxLayout(&d);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);

    auto* fileRow = new QHBoxLayout;
    auto* fileCaption = new QLabel(QStringLiteral("Library File"), &d);
    QLineEdit* file = d.Edit(kLibFileName, 40);
    // Edit() fixes the width by setting minimum and maximum alike; lifting the maximum alone keeps
    // the minimum.
    file->setMaximumWidth(QWIDGETSIZE_MAX); // at least 40 digits wide, growing with the dialog
    fileCaption->setBuddy(file);
    fileRow->addWidget(fileCaption);
    fileRow->addWidget(file, 1);
    left->addLayout(fileRow);
    left->addWidget(d.Label(kLibPage));

    auto* rows = new QGridLayout;
    // Row j uses the controls kLibSelect + j and kLibName + j, so each of the two ranges must stay
    // consecutive for kLibraryRows numbers. Row 2, for instance, binds kLibSelect + 2 and kLibName
    // + 2.
    for (int j = 0; j < kLibraryRows; ++j) {
        rows->addWidget(d.Check(kLibSelect + j, QStringLiteral("Select")), j, 0);
        QLineEdit* name = d.Edit(kLibName + j, 32);
        name->setMaximumWidth(QWIDGETSIZE_MAX);
        rows->addWidget(name, j, 1);
    }
    rows->setColumnStretch(1, 1);
    left->addLayout(rows);
    left->addStretch(1);

    auto* column = new QVBoxLayout;
    top->addLayout(column);
    // The order of this table is the order of the buttons from top to bottom.
    const struct {
        int control;
        const char* text;
    } buttons[] = {
        {kLibUp, "&Up"},           {kLibDown, "&Down"},
        {kLibModify, "&Modify"},   {kLibAddToModel, "&Add to Model"},
        {kLibComment, "&Comment"}, {kLibLoad, "&Load"},
        {kLibSave, "&Save"},
    };
    for (const auto& b : buttons) column->addWidget(d.Button(b.control, QString::fromUtf8(b.text)));
    column->addStretch(1);
    QPushButton* ok = d.Button(ButtonOk, QStringLiteral("OK"));
    ok->setDefault(true);
    column->addWidget(ok);
    // Hidden: Escape closes the dialog without taking the page.
    column->addWidget(d.Button(ButtonCancel, QStringLiteral("Cancel")));
    column->addWidget(d.Button(ButtonHelp, QStringLiteral("&Help")));
});

} // namespace

} // namespace dialogs_qt
