// The frame every list-editor dialog shares (dialogs/ListEditor.h): the
// number text and the name box above the item's fields, and beside them the
// column of the editor's buttons (Previous, Next, Add, Copy, Delete, Apply,
// Show, then the item dialog's own, then OK, Cancel and Help), each bound
// to its control. An item dialog lays out its fields in `fields` and its
// own buttons in `itemButtons`:
//
//     dialogs_qt::ListEditorFrame frame = dialogs_qt::LayOutListEditor(d);
//     frame.fields->addWidget(...);
//     frame.itemButtons->addWidget(d.Button(kBcAdvanced, "Advanced"));
#pragma once

#include <QString>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dialogs_qt {

class FormDialog;

// The buttons' texts, which differ a little from list to list.
struct ListEditorButtonTexts {
    QString previous = QStringLiteral("Previous");
    QString next = QStringLiteral("Next");
    QString add = QStringLiteral("Add");
    QString copy = QStringLiteral("Copy");
    QString remove = QStringLiteral("Delete");
    QString apply = QStringLiteral("&Apply");
    QString show = QStringLiteral("&Show");
    QString ok = QStringLiteral("&OK");
    QString cancel = QStringLiteral("&Cancel");
    QString help = QStringLiteral("&Help");
};

struct ListEditorFrame {
    QLabel* number = nullptr;
    QLineEdit* name = nullptr;
    QVBoxLayout* fields = nullptr;      // below the name
    QVBoxLayout* itemButtons = nullptr; // in the column, after Show
    QPushButton* ok = nullptr;          // the default button
};

// Lays out the dialog's top-level layout; Help only when the form has a
// help topic. `nameCaption` labels the name box.
ListEditorFrame LayOutListEditor(FormDialog& dialog,
                                 const QString& nameCaption = QStringLiteral("Name"),
                                 const ListEditorButtonTexts& texts = {});

// Captioned edit boxes of the model dialogs: a form layout whose fields keep
// their width, and a row of it, the caption shown, hidden and disabled with
// its box (`chars` digits wide).
QFormLayout* FieldRows();
void AddFieldRow(QFormLayout* rows, FormDialog& dialog, const QString& caption, int control,
                 int chars = 10);

} // namespace dialogs_qt
