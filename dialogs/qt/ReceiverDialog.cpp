// The receiver dialog on the desktop.
#include "dialogs/ReceiverForm.h"
#include "dialogs/qt/BinderRows.h"
#include "dialogs/qt/ListEditorLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs_qt {

namespace {

using namespace dialogs;

// Built only for a form with DialogId 150 that is also a ReceiverForm, as the cast in
// DialogBinding turns others away. The form parameter stays unnamed because every widget reaches
// the form through its control number.
const DialogBinding<ReceiverForm> kReceiver(150, [](FormDialog& d, ReceiverForm&) {
    const ListEditorFrame frame =
        LayOutListEditor(d, QStringLiteral("Name"), DiscListButtonTexts());
    QVBoxLayout* item = frame.fields;
    QFormLayout* rows = DiscRows(d, kRcvLocation, ReceiverForm::LocationEntries());
    // Editable, so the form gets the text itself, listed or typed. The phase type below binds the
    // index of its entry instead, so the order of those entries matters.
    AddRow(d, rows, QStringLiteral("Data Type"), kRcvDataType,
           d.Combo(kRcvDataType, ReceiverForm::DataTypeEntries(), true));
    AddRow(d, rows, QStringLiteral("Phase Type"), kRcvPhaseType,
           d.Combo(kRcvPhaseType, ReceiverForm::PhaseTypeEntries(), false));
    item->addLayout(rows);

    auto* modes = new QHBoxLayout;
    modes->addWidget(d.Check(kRcvLongitudinal, QStringLiteral("Longitudinal Mode")));
    modes->addWidget(d.Check(kRcvShear, QStringLiteral("Shear Mode")));
    modes->addStretch(1);
    item->addLayout(modes);

    auto* output = new QHBoxLayout;
    output->addWidget(d.Check(kRcvSaveToFile, QStringLiteral("Save to File")));
    // Makes a click a press of the form too, so the form can react at once instead of at OK.
    d.Binder().PressWhenClicked(kRcvSaveToFile);
    output->addWidget(d.Edit(kRcvOutputFile, 32), 1);
    item->addLayout(output);

    frame.itemButtons->addWidget(d.Button(kRcvAdvanced, QStringLiteral("Ad&vanced")));
});

} // namespace

} // namespace dialogs_qt
