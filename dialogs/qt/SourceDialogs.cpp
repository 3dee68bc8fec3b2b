// The source dialog and the array time delay dialog on the desktop.
#include "dialogs/SourceForm.h"
#include "dialogs/TransducerAdvancedForm.h"
#include "dialogs/qt/BinderRows.h"
#include "dialogs/qt/ListEditorLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs_qt {

namespace {

using namespace dialogs;

// The frame supplies the list side, the column for the fields and the row for the item buttons;
// this builder only fills the last two. The order of the addLayout calls on item is the order of
// the groups from top to bottom.
const DialogBinding<SourceForm> kSource(147, [](FormDialog& d, SourceForm&) {
    const ListEditorFrame frame =
        LayOutListEditor(d, QStringLiteral("Name"), DiscListButtonTexts());
    QVBoxLayout* item = frame.fields;
    QFormLayout* rows = DiscRows(d, kSrcLocation, SourceForm::LocationEntries());
    item->addLayout(rows);

    auto* backing = new QHBoxLayout;
    backing->addWidget(d.Check(kSrcVoidBacking, QStringLiteral("Void Backing")));
    backing->addWidget(d.Check(kSrcPointSource, QStringLiteral("Point Source")));
    backing->addStretch(1);
    item->addLayout(backing);

    // Carried unseen: the form hides the signal type and its caption.
    QFormLayout* signal = FieldRows();
    // Created and bound even though it is not seen, so that the form's text for this control has a
    // widget to pass through on each press.
    QComboBox* type = d.Combo(kSrcSignalType, SourceForm::SignalTypeEntries(), true);
    QLabel* caption = Caption(d, QStringLiteral("Signal Type"), kSrcSignalType, type);
    // The caption belongs to a control of its own in the form. Tying the two together lets the
    // label's state in the form reach the caption, which would otherwise stay behind when the form
    // hides it.
    d.Binder().Companions(kSrcSignalTypeLabel, {caption});
    signal->addRow(caption, type);
    item->addLayout(signal);

    QGridLayout* modes = HeadedGrid(d, {QStringLiteral("Time Function")});
    // One entry per wave mode: the check box, its time function and its Detail button. The three
    // controls of an entry must belong to the same mode, since they end up on one row.
    const struct {
        int mode, function, detail;
        const char* text;
    } rowsOfModes[] = {
        {kSrcLongitudinal, kSrcLTimeFunction, kSrcLDetail, "Longitudinal Mode"},
        {kSrcShear, kSrcSTimeFunction, kSrcSDetail, "Shear Mode"},
    };
    for (const auto& m : rowsOfModes) {
        // Read once, before the first widget is added: adding one makes the grid a row longer, so
        // a fresh rowCount() for each widget would spread the three over a staircase of rows. With
        // the heading in row 0, the modes take rows 1 and 2.
        const int row = modes->rowCount();
        modes->addWidget(d.Check(m.mode, QString::fromUtf8(m.text)), row, 0);
        modes->addWidget(d.Combo(m.function, SourceTimeFunctionEntries(), true), row, 1);
        modes->addWidget(d.Button(m.detail, QStringLiteral("Detail")), row, 2);
    }
    modes->setColumnStretch(1, 1);
    item->addLayout(modes);

    auto* companions = new QHBoxLayout;
    companions->addWidget(d.Check(kSrcPulseEcho, QStringLiteral("Pulse Echo")));
    companions->addWidget(d.Check(kSrcThrough, QStringLiteral("Through Transmisson")));
    companions->addStretch(1);
    // Both boxes press the form when clicked, so the form can adjust the other controls straight
    // away.
    d.Binder().PressWhenClicked(kSrcPulseEcho);
    d.Binder().PressWhenClicked(kSrcThrough);
    item->addLayout(companions);

    frame.itemButtons->addWidget(d.Button(kSrcAdvanced, QStringLiteral("Ad&vanced")));
    frame.itemButtons->addWidget(d.Button(kSrcArrayTimeDelay, QStringLiteral("Array &Time Delay")));
    frame.itemButtons->addWidget(d.Button(kSrcUserFiles, QStringLiteral("Change &User Files")));
});

const DialogBinding<SourceArrayTimeDelayForm> kArrayTimeDelay(173, [](FormDialog& d,
                                                                      SourceArrayTimeDelayForm&) {
    // Giving the dialog as parent makes this its top-level layout; the nested rows below are
    // created without a parent and get theirs from addLayout.
    auto* layout = new QVBoxLayout(&d);
    QLabel* text = d.Label(kDelayText);
    text->setWordWrap(true);
    // Lets the user select and copy the text, which a plain label does not allow.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    QFormLayout* rows = FieldRows();
    AddFieldRow(rows, d, QStringLiteral("Pre. Zero Time (us)"), kDelayPreZero);
    AddFieldRow(rows, d, QStringLiteral("Post Zero Time (us)"), kDelayPostZero);
    layout->addLayout(rows);
    layout->addWidget(d.StandardButtons());
});

} // namespace

} // namespace dialogs_qt
