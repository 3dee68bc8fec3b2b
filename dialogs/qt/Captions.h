// Captions of bound controls, shared by every dialog's binder: a label that
// names its control's widget (its buddy, so Alt and the caption's mnemonic
// reach the widget) and is shown, hidden, enabled and disabled with it.
#pragma once

#include "dialogs/qt/QtDialogLauncher.h"

#include <QFormLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace dialogs_qt {

inline QLabel* Caption(FormDialog& d, const QString& text, int control, QWidget* widget) {
    auto* caption = new QLabel(text, &d);
    caption->setBuddy(widget);
    d.Binder().Companions(control, {caption});
    return caption;
}

// The caption of a control already bound (its widget made by the dialog).
inline QLabel* Caption(FormDialog& d, const QString& text, int control) {
    return Caption(d, text, control, d.Binder().Widget(control));
}

// A captioned row of a form layout; returns the widget.
template <class W>
W* AddRow(FormDialog& d, QFormLayout* rows, const QString& text, int control, W* widget) {
    rows->addRow(Caption(d, text, control, widget), widget);
    return widget;
}

} // namespace dialogs_qt
