// The Boundary Condition dialog and its Advanced Boundary Condition dialog.
// They only lay out the forms' controls; the location list tells the form
// when it closes.
#include "dialogs/BoundaryConditionForm.h"
#include "dialogs/qt/ListEditorLayout.h"
#include "dialogs/qt/QtDialogLauncher.h"
#include "platform/Ui.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace dialogs_qt {

namespace {

using namespace dialogs;

// The location list, which says when its drop-down closes. Qt closes the
// drop-down before the combo takes the entry chosen in it, so the close is
// reported from the event loop, once the combo shows that entry (an Escape
// leaves the text as it was).
class LocationCombo : public QComboBox {
public:
    LocationCombo(QWidget* parent, std::function<void(const QString&)> closed)
        : QComboBox(parent), m_closed(std::move(closed)) {}

    void hidePopup() override {
        const bool open = view() && view()->isVisible();
        QComboBox::hidePopup();
        if (!open) return;
        QTimer::singleShot(0, this, [this] { m_closed(currentText()); });
    }

private:
    std::function<void(const QString&)> m_closed;
};

// A form's step that is not a button, taken as a press is: the controls
// into the form, the step, a refusal's message, the form into the controls
// and the focus on a refused control.
void Act(FormDialog& d, const std::function<FormResult()>& step) {
    d.Binder().Pull();
    const FormResult result = step();
    if (result.refused && !result.message.empty())
        platform::Ui().MessageBox(result.message, result.type, 0);
    d.Binder().Push();
    if (result.refused && result.control != 0) d.Binder().Focus(result.control);
}

QLabel* Caption(FormDialog& d, const char* text, int control) {
    auto* label = new QLabel(QString::fromUtf8(text), &d);
    label->setBuddy(d.Binder().Widget(control));
    d.Binder().Companions(control, {label});
    return label;
}

const DialogBinding<BoundaryConditionForm> kBoundaryCondition(136, [](FormDialog& d,
                                                                      BoundaryConditionForm& form) {
    ListEditorFrame frame = LayOutListEditor(d);

    QPointer<FormDialog> dialog(&d);
    auto* location = new LocationCombo(&d, [dialog, &form](const QString& selected) {
        if (!dialog) return;
        Act(*dialog, [&form, selected] { return form.OnLocationCloseUp(selected.toStdString()); });
    });
    location->setEditable(true);
    location->setInsertPolicy(QComboBox::NoInsert);
    location->setMinimumContentsLength(10);
    for (const std::string& e : BoundaryConditionForm::LocationEntries())
        location->addItem(QString::fromStdString(e));
    d.Binder().Bind(kBcLocation, location);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(Caption(d, "Location", kBcLocation));
    locationRow->addWidget(location);
    locationRow->addStretch(1);
    frame.fields->addLayout(locationRow);

    auto* sizes = new QGridLayout;
    const struct {
        int control;
        const char* caption;
        int row, column;
    } boxes[] = {
        {kBcHSize, "H Size (mm)", 0, 0},
        {kBcVSize, "V Size (mm)", 0, 2},
        {kBcHOffset, "H Center Offset (mm)", 1, 0},
        {kBcVOffset, "V Center Offset (mm)", 1, 2},
    };
    for (const auto& b : boxes) {
        QLineEdit* edit = d.Edit(b.control, 10);
        sizes->addWidget(Caption(d, b.caption, b.control), b.row, b.column);
        sizes->addWidget(edit, b.row, b.column + 1);
    }
    sizes->setHorizontalSpacing(10);
    frame.fields->addLayout(sizes);

    frame.fields->addWidget(d.Check(kBcLongitudinal, QStringLiteral("Longitudinal Mode Fixed")));
    frame.fields->addWidget(d.Check(kBcShear, QStringLiteral("Shear Mode Fixed")));

    frame.itemButtons->addWidget(d.Button(kBcAdvanced, QStringLiteral("Advanced")));
    frame.itemButtons->addWidget(d.Button(kBcInfinite, QStringLiteral("Infinite BC")));
});

const DialogBinding<BoundaryConditionAdvancedForm>
    kAdvanced(142, [](FormDialog& d, BoundaryConditionAdvancedForm&) {
        auto* layout = new QVBoxLayout(&d);
        auto* points = new QGridLayout;
        layout->addLayout(points);
        // Points 1 and 4 in the upper row, 2 and 3 in the lower.
        const struct {
            int point, row, column;
        } groups[] = {{0, 0, 0}, {3, 0, 1}, {1, 1, 0}, {2, 1, 1}};
        for (const auto& g : groups) {
            auto* box = new QGroupBox(QStringLiteral("Point %1 (mm)").arg(g.point + 1), &d);
            auto* axes = new QFormLayout(box);
            static const char* const kAxes[3] = {"X", "Y", "Z"};
            for (int a = 0; a < 3; ++a) {
                const int control = kAdvancedPoint + 3 * g.point + a;
                QLineEdit* edit = d.Edit(control, 10);
                auto* caption = new QLabel(QString::fromUtf8(kAxes[a]), &d);
                caption->setBuddy(edit);
                axes->addRow(caption, edit);
            }
            points->addWidget(box, g.row, g.column);
        }
        layout->addWidget(d.StandardButtons());
    });

} // namespace

} // namespace dialogs_qt
