/*
 * Builds the part of the window that list-editor dialogs have in common: the item at the left, the
 * button column at the right. LayOutListEditor sets the dialog's top-level layout, so it runs once
 * per dialog, and the caller then adds to the layouts in the returned frame. FieldRows and
 * AddFieldRow make the captioned rows that go into them.
 */
#include "dialogs/qt/ListEditorLayout.h"

#include "dialogs/ListEditor.h"
#include "dialogs/qt/Captions.h"
#include "dialogs/qt/QtDialogLauncher.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs_qt {

ListEditorFrame LayOutListEditor(FormDialog& d, const QString& nameCaption,
                                 const ListEditorButtonTexts& texts) {
    ListEditorFrame frame;
    auto* top = new QHBoxLayout(&d);

    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    frame.number = d.Label(dialogs::kListNumber);
    left->addWidget(frame.number);
    auto* nameRow = new QHBoxLayout;
    auto* caption = new QLabel(nameCaption, &d);
    frame.name = d.Edit(dialogs::kListName, 24);
    caption->setBuddy(frame.name);
    nameRow->addWidget(caption);
    nameRow->addWidget(frame.name);
    nameRow->addStretch(1);
    left->addLayout(nameRow);
    // Handed back empty; whatever the caller adds later still lands between the name row and the
    // stretch that takes the spare height.
    frame.fields = new QVBoxLayout;
    left->addLayout(frame.fields);
    left->addStretch(1);

    auto* separator = new QFrame(&d);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    top->addWidget(separator);

    auto* column = new QVBoxLayout;
    top->addLayout(column);
    column->addWidget(d.Button(dialogs::kListPrevious, texts.previous));
    column->addWidget(d.Button(dialogs::kListNext, texts.next));
    column->addSpacing(8);
    column->addWidget(d.Button(dialogs::kListAdd, texts.add));
    column->addWidget(d.Button(dialogs::kListCopy, texts.copy));
    column->addWidget(d.Button(dialogs::kListDelete, texts.remove));
    column->addWidget(d.Button(dialogs::kListApply, texts.apply));
    column->addWidget(d.Button(dialogs::kListShow, texts.show));
    frame.itemButtons = new QVBoxLayout;
    column->addLayout(frame.itemButtons);
    column->addStretch(1);
    frame.ok = d.Button(dialogs::ButtonOk, texts.ok);
    // Button() turns auto-default off, so Enter goes to OK even while another button made by it
    // has the focus.
    frame.ok->setDefault(true);
    column->addWidget(frame.ok);
    column->addWidget(d.Button(dialogs::ButtonCancel, texts.cancel));
    // A help topic of 0 means none; F1 in FormDialog obeys the same test.
    if (d.Form().HelpId() != 0) column->addWidget(d.Button(dialogs::ButtonHelp, texts.help));
    return frame;
}

QFormLayout* FieldRows() {
    auto* rows = new QFormLayout;
    // Keeps the boxes at the width that FormDialog::Edit fixed from their digit count.
    rows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return rows;
}

void AddFieldRow(QFormLayout* rows, FormDialog& d, const QString& caption, int control, int chars) {
    AddRow(d, rows, caption, control, d.Edit(control, chars));
}

} // namespace dialogs_qt
