// The frame every list-editor dialog shares (boundary conditions, sources,
// receivers, electrodes, electrode pairs, materials): the item's number and
// its name above the item's own controls, and beside them a column with the
// list's buttons (Previous, Next, Add, Copy, Delete, Apply, Show) over OK,
// Cancel and Help. An item dialog lays out only its own controls:
//
//     dialogs_qt::LayOutListEditor(d, [&](QVBoxLayout* item) {
//         item->addWidget(group); // under the name, in the dialog's order
//     });
//
// The item's own buttons (made in buildItem) come before the list's in the
// tab order.
#pragma once

#include <QString>

#include <functional>

class QVBoxLayout;

namespace dialogs_qt {

class FormDialog;

// The buttons' texts with their mnemonics, which differ a little between
// the dialogs (an item dialog's own buttons take some of the letters).
struct ListButtonTexts {
    QString previous = QStringLiteral("&Previous");
    QString next = QStringLiteral("&Next");
    QString add = QStringLiteral("&Add");
    QString copy = QStringLiteral("&Copy");
    QString remove = QStringLiteral("&Delete");
    QString apply = QStringLiteral("A&pply");
    QString show = QStringLiteral("&Show");
};

// The texts of the source and receiver dialogs (their Advanced button
// takes the "v").
inline ListButtonTexts DiscListButtonTexts() {
    ListButtonTexts texts;
    texts.add = QStringLiteral("A&dd");
    texts.remove = QStringLiteral("D&elete");
    texts.apply = QStringLiteral("&Apply");
    return texts;
}

// Lays the dialog out and binds the number text, the name box and the
// buttons; buildItem fills the column under the name with the item's
// controls.
void LayOutListEditor(FormDialog& dialog, const std::function<void(QVBoxLayout* item)>& buildItem,
                      const ListButtonTexts& texts = {});

} // namespace dialogs_qt
