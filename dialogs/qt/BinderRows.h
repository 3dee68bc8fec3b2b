// Layout helpers of the item dialogs' binders: rows of X, Y, Z boxes and the
// disc placement rows (captions come from dialogs/qt/Captions.h).
#pragma once

#include "dialogs/qt/Captions.h"
#include "dialogs/qt/ListEditorLayout.h"
#include "dialogs/qt/QtDialogLauncher.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <vector>

namespace dialogs_qt {

// A grid whose columns are headed by `headings` from column 1 on.
inline QGridLayout* HeadedGrid(FormDialog& d, const QStringList& headings) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < headings.size(); ++i)
        grid->addWidget(new QLabel(headings[i], &d), 0, i + 1, Qt::AlignHCenter);
    return grid;
}

// A captioned row of edit boxes for the controls given, in the next row of
// the grid.
inline void AddEditsRow(FormDialog& d, QGridLayout* grid, const QString& text,
                        std::initializer_list<int> controls, int chars = 8) {
    const int row = grid->rowCount();
    auto* caption = new QLabel(text, &d);
    grid->addWidget(caption, row, 0);
    int column = 1;
    for (const int control : controls) {
        QLineEdit* edit = d.Edit(control, chars);
        if (column == 1) caption->setBuddy(edit);
        grid->addWidget(edit, row, column++);
    }
}

// The placement of a disc on a face (sources and receivers): the location
// combo, the radius and the two centre offsets, four consecutive controls
// from `location` on.
inline QFormLayout* DiscRows(FormDialog& d, int location, const std::vector<std::string>& faces) {
    QFormLayout* rows = FieldRows();
    AddRow(d, rows, QStringLiteral("Location"), location, d.Combo(location, faces, true));
    AddFieldRow(rows, d, QStringLiteral("Radius (mm)"), location + 1);
    AddFieldRow(rows, d, QStringLiteral("H Center Offset (mm)"), location + 2);
    AddFieldRow(rows, d, QStringLiteral("V Center Offset (mm)"), location + 3);
    return rows;
}

// The list buttons' texts of the source and receiver dialogs (their
// Advanced button takes the "v").
inline ListEditorButtonTexts DiscListButtonTexts() {
    ListEditorButtonTexts texts;
    texts.previous = QStringLiteral("&Previous");
    texts.next = QStringLiteral("&Next");
    texts.add = QStringLiteral("A&dd");
    texts.remove = QStringLiteral("D&elete");
    return texts;
}

} // namespace dialogs_qt
