// A Help button in a dialog's button box, and F1, both showing the dialog's
// help topic (for the desktop's own small dialogs; forms get theirs from the
// dialog launcher).
#pragma once

#include "platform/Ui.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace platform {

inline void AddHelpButton(QDialog* dialog, QDialogButtonBox* buttons, unsigned topic) {
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setAutoDefault(false);
    auto show = [topic] { Ui().ShowHelp(topic); };
    QObject::connect(help, &QPushButton::clicked, dialog, show);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    QObject::connect(f1, &QShortcut::activated, dialog, show);
}

} // namespace platform
