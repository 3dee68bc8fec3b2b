// Layout helpers of the import and measurement dialogs: captioned rows of
// edit boxes, alone or in a titled group.
#pragma once

#include "dialogs/qt/Captions.h"
#include "dialogs/qt/QtDialogLauncher.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace analysis_qt {

// An edit box of `chars` digits bound to `control`, under its caption.
struct EditRow {
    QString caption;
    int control;
    int chars;
};

// A row whose edit box is followed by other widgets (a unit, a button).
inline void AddRowWith(dialogs_qt::FormDialog& d, QFormLayout* form, const EditRow& row,
                       std::initializer_list<QWidget*> after) {
    auto* line = new QHBoxLayout;
    QLineEdit* edit = d.Edit(row.control, row.chars);
    line->addWidget(edit);
    for (QWidget* w : after) line->addWidget(w);
    line->addStretch(1);
    form->addRow(dialogs_qt::Caption(d, row.caption, row.control, edit), line);
}

// Edit rows into a form layout.
inline QFormLayout* AddRows(dialogs_qt::FormDialog& d, QFormLayout* form,
                            std::initializer_list<EditRow> rows) {
    for (const EditRow& r : rows)
        dialogs_qt::AddRow(d, form, r.caption, r.control, d.Edit(r.control, r.chars));
    return form;
}

// A titled group of edit rows.
inline QGroupBox* RowsGroup(dialogs_qt::FormDialog& d, const QString& title,
                            std::initializer_list<EditRow> rows) {
    auto* group = new QGroupBox(title, &d);
    AddRows(d, new QFormLayout(group), rows);
    return group;
}

// A fixed note, wrapped at about `chars` characters.
inline QLabel* Note(QLabel* label, int chars) {
    label->setWordWrap(true);
    label->setMinimumWidth(
        label->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('x'))));
    return label;
}

} // namespace analysis_qt
