#include "dialogs/qt/ListEditorLayout.h"

#include "dialogs/ListEditor.h"
#include "dialogs/qt/QtDialogLauncher.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace dialogs_qt {

void LayOutListEditor(FormDialog& d, const std::function<void(QVBoxLayout*)>& buildItem,
                      const ListButtonTexts& texts) {
    auto* columns = new QHBoxLayout(&d);
    auto* item = new QVBoxLayout;
    columns->addLayout(item, 1);

    item->addWidget(d.Label(dialogs::kListNumber));
    auto* nameRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Name"), &d);
    QLineEdit* name = d.Edit(dialogs::kListName, 28);
    caption->setBuddy(name);
    nameRow->addWidget(caption);
    nameRow->addWidget(name, 1);
    item->addLayout(nameRow);
    buildItem(item);
    item->addStretch(1);

    auto* buttons = new QVBoxLayout;
    const std::pair<int, const QString*> list[] = {
        {dialogs::kListPrevious, &texts.previous}, {dialogs::kListNext, &texts.next},
        {dialogs::kListAdd, &texts.add},           {dialogs::kListCopy, &texts.copy},
        {dialogs::kListDelete, &texts.remove},     {dialogs::kListApply, &texts.apply},
        {dialogs::kListShow, &texts.show},
    };
    for (const auto& [control, text] : list) buttons->addWidget(d.Button(control, *text));
    buttons->addStretch(1);
    QDialogButtonBox* standard = d.StandardButtons();
    standard->setOrientation(Qt::Vertical);
    buttons->addWidget(standard);
    columns->addLayout(buttons);
}

} // namespace dialogs_qt
