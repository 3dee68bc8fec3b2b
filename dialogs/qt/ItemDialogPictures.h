// Pictures of the source, receiver, time function and electrode dialogs for
// kelvane-screenshots: each dialog built by its binder on the document's
// current items and shown without a modal loop, so that nothing is asked
// and nothing in the document changes (an electrode and a pair are lent to
// an empty list for their pictures and taken away again).
#pragma once

#include <QString>

#include <functional>

class CDornoDoc;
class QWidget;

namespace dialogs_qt {

using PictureSaver = std::function<void(QWidget* window, const QString& name)>;

// Saves one picture a dialog, named "dialog-source", "dialog-source-advanced",
// ... (ItemDialogPictureNames).
void PictureItemDialogs(CDornoDoc& doc, QWidget* parent, const PictureSaver& save);

// The names of the pictures, in the order taken.
const char* const* ItemDialogPictureNames(int& count);

} // namespace dialogs_qt
