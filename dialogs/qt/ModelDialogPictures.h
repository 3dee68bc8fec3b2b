// Pictures of the model dialogs of boundary conditions, materials, the job
// parameters, the comment and the material library, for kelvane-screenshots:
// each dialog is opened on the document as its command opens it (through
// the program's launcher), photographed with `save` (the window and the
// picture's name) and closed, and the nested dialogs are opened from their
// buttons. The document keeps what the pictures needed: a boundary
// condition "New" added to show one. False when a dialog did not show.
#pragma once

#include <QString>

#include <functional>

class CDornoDoc;
class QWidget;

namespace dialogs_qt {

bool PictureModelDialogs(CDornoDoc& doc, const std::function<void(QWidget*, const QString&)>& save);

} // namespace dialogs_qt
