/*
 * Ties a small window to a form object that holds the values and acts on them. A click, a typed
 * number or a step goes through Forward to one of the form's handlers; ShowValues copies the
 * form's fields into the widgets and TakeValues copies the check and the slice text back. The spin
 * box leaves its text free and only steps the number found in it. The form is held by reference
 * and used by the callbacks, so it must outlive the window.
 */
#include "app/qt/SliceViewerDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace app_qt {

namespace {

// The number in a spin box's text; false when it holds none.
bool NumberIn(const QString& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

SliceSpinBox::SliceSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setObjectName(QStringLiteral("slice"));
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(true);
    lineEdit()->setObjectName(QStringLiteral("sliceEdit"));
}

// A negative maximum becomes 0, which keeps the bounds in stepBy in order as std::clamp needs. A
// number already in the edit stays, even if it is now too high; the repaint lets the arrows follow
// the new limit.
void SliceSpinBox::SetMaximum(int maximum) {
    m_maximum = std::max(maximum, 0);
    update();
}

// Text that is no number counts as 0. With maximum 63, "60" stepped by 10 gives 70 and is clamped
// to 63. setText raises no textEdited, so Stepped is what tells the dialog; it is emitted even
// when the number stays the same.
void SliceSpinBox::stepBy(int steps) {
    int value = 0;
    if (!NumberIn(text(), value)) value = 0;
    // Added in 64 bits, since a large typed number plus the steps could overflow an int before the
    // clamp.
    const long long next = static_cast<long long>(value) + steps;
    const int stepped = static_cast<int>(std::clamp<long long>(next, 0, m_maximum));
    lineEdit()->setText(QString::number(stepped));
    emit Stepped();
}

QAbstractSpinBox::StepEnabled SliceSpinBox::stepEnabled() const {
    int value = 0;
    // Without a number both arrows stay on, so that a step can put a valid one back. A typed 80
    // over a maximum of 63 leaves only down enabled, and one step down lands on 63.
    if (!NumberIn(text(), value)) return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (value < m_maximum) enabled |= StepUpEnabled;
    if (value > 0) enabled |= StepDownEnabled;
    return enabled;
}

QSize SliceSpinBox::sizeHint() const {
    QSize size = QAbstractSpinBox::sizeHint();
    size.setWidth(
        std::max(size.width(), fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 30));
    return size;
}

SliceViewerDialog::SliceViewerDialog(QWidget* owner, app::SliceViewerForm& form)
    : ModelessDialog(owner, QStringLiteral("SliceViewer"), QStringLiteral("Slice Viewer")),
      m_form(form) {
    using Form = app::SliceViewerForm;
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"));
    auto* axes = new QVBoxLayout(orientation);
    static constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};
    static constexpr int kAxisControls[3] = {Form::kAxisX, Form::kAxisY, Form::kAxisZ};
    for (int a = 0; a < 3; ++a) {
        m_axes[a] = new QRadioButton(QString::fromUtf8(kAxisNames[a]));
        m_axes[a]->setObjectName(QStringLiteral("axis%1").arg(QString::fromUtf8(kAxisNames[a])));
        axes->addWidget(m_axes[a]);
        Register(kAxisControls[a], m_axes[a]);
        // A copy for the lambda, as the loop variable is gone by the time of the click. The form
        // counts axes from 1, the array from 0.
        const int axis = a + 1;
        connect(m_axes[a], &QRadioButton::clicked, this,
                [this, axis] { Forward([this, axis] { m_form.OnAxis(axis); }); });
    }
    m_object = new QCheckBox(QStringLiteral("3D Object"));
    m_object->setObjectName(QStringLiteral("object"));
    Register(Form::kObjectCheck, m_object);
    // clicked, unlike toggled, is not emitted by setChecked, so ShowValues can set the box without
    // calling the form again.
    connect(m_object, &QCheckBox::clicked, this,
            [this] { Forward([this] { m_form.OnObjectCheck(); }); });

    m_slice = new SliceSpinBox;
    // One widget serves two control numbers: the text field inside it and the spin box around it.
    Register(Form::kSliceEdit, m_slice->Edit());
    Register(Form::kSliceSpin, m_slice);
    // A typed number shows at once; a text that is no number yet (the
    // user is still typing) waits for Enter, where the form says why.
    connect(m_slice->Edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        int value = 0;
        if (NumberIn(text, value)) Forward([this] { m_form.OnSliceChanged(); });
    });
    connect(m_slice->Edit(), &QLineEdit::returnPressed, this,
            [this] { Forward([this] { m_form.OnSliceChanged(); }); });
    connect(m_slice, &SliceSpinBox::Stepped, this,
            [this] { Forward([this] { m_form.OnSliceChanged(); }); });
    auto* sliceLabel = new QLabel(QStringLiteral("&Slice:"));
    sliceLabel->setBuddy(m_slice);
    m_range = new QLabel;
    m_range->setObjectName(QStringLiteral("range"));
    m_range->setMinimumWidth(
        m_range->fontMetrics().horizontalAdvance(QStringLiteral("Max. Slice: 000000")));
    Register(Form::kRangeText, m_range);

    m_symbol = new SymbolWindow(nullptr, [this](platform::Canvas& canvas, int w, int h) {
        m_form.DrawOrientation(canvas, w, h);
    });
    Register(Form::kPreview, m_symbol);

    m_exit = new QPushButton(QStringLiteral("E&xit"));
    m_exit->setObjectName(QStringLiteral("exit"));
    auto* help = new QPushButton(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("help"));
    // Push buttons in a dialog are auto-default, so Enter in the slice edit would also press one
    // of them.
    for (QPushButton* b : {m_exit, help}) b->setAutoDefault(false);
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });
    AddHelp(Form::kHelpTopic, help);

    auto* top = new QHBoxLayout;
    top->addWidget(orientation);
    top->addWidget(m_symbol, 0, Qt::AlignTop);
    auto* sliceRow = new QHBoxLayout;
    sliceRow->addWidget(sliceLabel);
    sliceRow->addWidget(m_slice);
    sliceRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_exit);
    buttons->addWidget(help);
    // Installing the layout on the dialog makes it the parent, and so the owner, of the widgets
    // created above without one.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_object);
    layout->addLayout(sliceRow);
    layout->addWidget(m_range);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetTabOrder({m_axes[0], m_axes[1], m_axes[2], m_object, m_slice, m_exit, help});

    onClose = [this] { m_form.OnClose(); };
    onTimer = [this] { m_form.OnTimer(); };
    // Comes last because it writes to the widgets, whose pointers have no value until they are
    // created above.
    ShowValues();
}

void SliceViewerDialog::ShowValues() {
    const int axis = m_form.m_nAxis;
    for (int a = 0; a < 3; ++a) {
        // Radio buttons in one group keep one checked; the form may check none.
        m_axes[a]->setAutoExclusive(false);
        // Axis 2 checks only Y (a = 1); a value outside 1 to 3, such as 0, leaves all three
        // unchecked.
        m_axes[a]->setChecked(a + 1 == axis);
        m_axes[a]->setAutoExclusive(true);
    }
    m_object->setChecked(m_form.m_bObject != 0);
    m_slice->SetMaximum(m_form.m_nSliceMax);
    ShowText(m_slice->Edit(), m_form.m_strSlice);
    m_range->setText(QString::fromStdString(m_form.m_strRange));
}

// The axis is not read back here: it reaches the form as the argument of OnAxis. The slice text
// goes over as typed, unparsed.
void SliceViewerDialog::TakeValues() {
    m_form.m_bObject = m_object->isChecked() ? 1 : 0;
    m_form.m_strSlice = m_slice->Edit()->text().toStdString();
}

void SliceViewerDialog::RepaintPreview() {
    m_symbol->update();
}

} // namespace app_qt
