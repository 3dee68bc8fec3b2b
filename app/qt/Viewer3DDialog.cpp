/*
 * Lets a user edit a form's crop, intensity, step and angle settings as text and two checks. The
 * constructor builds the widgets, registers them under the form's control numbers and gathers the
 * tab order as it goes. Buttons and the object check call the form's handlers through Forward,
 * while the edits have no handler connected here and are read in TakeValues. ShowValues goes the
 * other way, from form to widgets. The form is kept by reference and must live longer than the
 * window.
 */
#include "app/qt/Viewer3DDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace app_qt {

namespace {

using Form = app::Viewer3DForm;

} // namespace

// The edit is created without a parent; the caller has to put it into a layout, which gives it its
// owner. The name becomes the object name, by which findChild can look the widget up.
QLineEdit* Viewer3DDialog::AddEdit(int control, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromUtf8(name));
    // Limits the width to about seven digits; longer text can still be typed and scrolls.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    Register(control, edit);
    return edit;
}

QPushButton* Viewer3DDialog::AddButton(int control, const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(text));
    button->setObjectName(QString::fromUtf8(name));
    // Keeps a focused button from taking over as the default, so Enter stays with the one button
    // made default explicitly, Apply.
    button->setAutoDefault(false);
    Register(control, button);
    return button;
}

Viewer3DDialog::Viewer3DDialog(QWidget* owner, app::Viewer3DForm& form)
    : ModelessDialog(owner, QStringLiteral("Viewer3D"), QStringLiteral("3D Viewer")), m_form(form) {
    static constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};
    static constexpr int kMinControls[3] = {Form::kCropMinX, Form::kCropMinY, Form::kCropMinZ};
    static constexpr int kMaxControls[3] = {Form::kCropMaxX, Form::kCropMaxY, Form::kCropMaxZ};
    // Tab order, filled in the order the fields are created. It ends with 22 widgets: 6 crop
    // edits, 2 intensity edits, 2 checks, the step, the increment, 6 turn buttons, Reset, and the
    // 3 buttons at the bottom.
    std::vector<QWidget*> order;

    auto* range = new QGroupBox(QStringLiteral("Visible Voxel Range"));
    auto* rangeGrid = new QGridLayout(range);
    rangeGrid->addWidget(new QLabel(QStringLiteral("Min.")), 0, 1);
    rangeGrid->addWidget(new QLabel(QStringLiteral("Max.")), 0, 2);
    for (int a = 0; a < 3; ++a) {
        const QString axis = QString::fromUtf8(kAxisNames[a]);
        // For a = 0 the name is "cropMinX". The temporary bytes behind constData live until the
        // end of this statement, which is long enough because AddEdit copies them into a QString.
        m_cropMin[a] = AddEdit(kMinControls[a], ("cropMin" + axis).toUtf8().constData());
        m_cropMax[a] = AddEdit(kMaxControls[a], ("cropMax" + axis).toUtf8().constData());
        // Row 0 holds the "Min." and "Max." headings, so axis a sits in row a + 1.
        rangeGrid->addWidget(new QLabel(axis), a + 1, 0);
        rangeGrid->addWidget(m_cropMin[a], a + 1, 1);
        rangeGrid->addWidget(m_cropMax[a], a + 1, 2);
        // Minimum then maximum of one axis, so Tab goes along a row before it moves down to the
        // next axis.
        order.push_back(m_cropMin[a]);
        order.push_back(m_cropMax[a]);
    }

    auto* intensity = new QGroupBox(QStringLiteral("Visible Intensity Range"));
    auto* intensityRow = new QHBoxLayout(intensity);
    m_grayLow = AddEdit(Form::kGrayLow, "grayLow");
    m_grayHigh = AddEdit(Form::kGrayHigh, "grayHigh");
    intensityRow->addWidget(m_grayLow);
    intensityRow->addWidget(new QLabel(QStringLiteral("to")));
    intensityRow->addWidget(m_grayHigh);
    intensityRow->addStretch();
    order.push_back(m_grayLow);
    order.push_back(m_grayHigh);

    m_object = new QCheckBox(QStringLiteral("3D Object"));
    m_object->setObjectName(QStringLiteral("object"));
    Register(Form::kObjectCheck, m_object);
    // The form hears of this check at once. The box check below has no handler connected here, so
    // its state goes over with TakeValues.
    connect(m_object, &QCheckBox::clicked, this,
            [this] { Forward([this] { m_form.OnObjectCheck(); }); });
    m_box = new QCheckBox(QStringLiteral("With Box"));
    m_box->setObjectName(QStringLiteral("box"));
    Register(Form::kBoxCheck, m_box);
    m_step = AddEdit(Form::kStep, "step");
    auto* stepLabel = new QLabel(QStringLiteral("&Resolution"));
    stepLabel->setBuddy(m_step);
    order.insert(order.end(), {m_object, m_box, m_step});
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_object);
    checks->addWidget(m_box);
    checks->addStretch();
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(stepLabel);
    stepRow->addWidget(m_step);
    stepRow->addStretch();

    auto* angle = new QGroupBox(QStringLiteral("Viewing Angle"));
    auto* angleGrid = new QGridLayout(angle);
    m_increment = AddEdit(Form::kIncrement, "increment");
    auto* incLabel = new QLabel(QStringLiteral("&Inc"));
    incLabel->setBuddy(m_increment);
    angleGrid->addWidget(incLabel, 0, 0);
    angleGrid->addWidget(m_increment, 0, 1);
    order.push_back(m_increment);
    // One row of the table below: the control number, caption, object name, the turn passed to the
    // form, and the cell in the angle grid. Row 0 of that grid is taken by the increment.
    struct TurnButton {
        int control;
        const char* text;
        const char* name;
        Form::Turn turn;
        int row, column;
    };
    static constexpr TurnButton kTurns[] = {
        {Form::kTurnHPlus, "H+", "turnHPlus", Form::Turn::HPlus, 1, 0},
        {Form::kTurnHMinus, "H-", "turnHMinus", Form::Turn::HMinus, 1, 1},
        {Form::kTurnVPlus, "V+", "turnVPlus", Form::Turn::VPlus, 2, 0},
        {Form::kTurnVMinus, "V-", "turnVMinus", Form::Turn::VMinus, 2, 1},
        {Form::kTurnCPlus, "C+", "turnCPlus", Form::Turn::CPlus, 3, 0},
        {Form::kTurnCMinus, "C-", "turnCMinus", Form::Turn::CMinus, 3, 1},
    };
    for (const TurnButton& t : kTurns) {
        QPushButton* button = AddButton(t.control, t.text, t.name);
        // Captured by value, so each button keeps its own turn after the loop has ended.
        const Form::Turn turn = t.turn;
        connect(button, &QPushButton::clicked, this,
                [this, turn] { Forward([this, turn] { m_form.OnTurn(turn); }); });
        angleGrid->addWidget(button, t.row, t.column);
        order.push_back(button);
    }
    QPushButton* reset = AddButton(Form::kReset, "Reset", "reset");
    connect(reset, &QPushButton::clicked, this, [this] { Forward([this] { m_form.OnReset(); }); });
    // Row 4, below the three rows of turn buttons, spanning both columns.
    angleGrid->addWidget(reset, 4, 0, 1, 2);
    order.push_back(reset);

    // The form does the drawing through this callback; the window only supplies the canvas and its
    // size.
    m_symbol = new SymbolWindow(
        nullptr, [this](platform::Canvas& canvas, int w, int h) { m_form.DrawAxes(canvas, w, h); });
    Register(Form::kPreview, m_symbol);

    // Enter applies what was typed.
    QPushButton* apply = AddButton(Form::kApply, "&Apply", "apply");
    apply->setDefault(true);
    connect(apply, &QPushButton::clicked, this, [this] { Forward([this] { m_form.OnApply(); }); });
    auto* exit = new QPushButton(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setAutoDefault(false);
    // Leaves without calling OnApply, so this handler does not itself hand over text typed since
    // the last Apply.
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });
    QPushButton* help = AddButton(Form::kHelp, "&Help", "help");
    AddHelp(Form::kHelpTopic, help);
    order.insert(order.end(), {apply, exit, help});

    auto* left = new QVBoxLayout;
    left->addWidget(range);
    left->addWidget(intensity);
    left->addLayout(checks);
    left->addLayout(stepRow);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_symbol, 0, Qt::AlignHCenter);
    right->addWidget(angle);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(exit);
    buttons->addWidget(help);
    // With this layout the dialog becomes parent and owner of the widgets placed in the nested
    // layouts.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // Holds the window at its layout's preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Done after the layout is in place, because Qt can chain only widgets that share a window.
    SetTabOrder(order);

    onClose = [this] { m_form.OnClose(); };
    onTimer = [this] { m_form.OnTimer(); };
    // Must follow the creation of all the fields: the member pointers start without a value, and
    // this call writes through them.
    ShowValues();
}

// Overwrites what stands in the widgets with the form's values. Setting the checks from code emits
// no clicked signal, so OnObjectCheck is not called in return.
void Viewer3DDialog::ShowValues() {
    for (int a = 0; a < 3; ++a) {
        ShowText(m_cropMin[a], m_form.m_strCropMin[a]);
        ShowText(m_cropMax[a], m_form.m_strCropMax[a]);
    }
    ShowText(m_grayLow, m_form.m_strGrayLow);
    ShowText(m_grayHigh, m_form.m_strGrayHigh);
    ShowText(m_step, m_form.m_strStep);
    ShowText(m_increment, m_form.m_strIncrement);
    m_object->setChecked(m_form.m_bObject != 0);
    m_box->setChecked(m_form.m_bBox != 0);
}

// The reverse of ShowValues, field by field; a new field has to be added to both or it is lost in
// one direction. Texts go over exactly as typed, even empty or not numeric, and checks become 1 or
// 0.
void Viewer3DDialog::TakeValues() {
    for (int a = 0; a < 3; ++a) {
        m_form.m_strCropMin[a] = m_cropMin[a]->text().toStdString();
        m_form.m_strCropMax[a] = m_cropMax[a]->text().toStdString();
    }
    m_form.m_strGrayLow = m_grayLow->text().toStdString();
    m_form.m_strGrayHigh = m_grayHigh->text().toStdString();
    m_form.m_strStep = m_step->text().toStdString();
    m_form.m_strIncrement = m_increment->text().toStdString();
    m_form.m_bObject = m_object->isChecked() ? 1 : 0;
    m_form.m_bBox = m_box->isChecked() ? 1 : 0;
}

// Only schedules a repaint; Qt merges several calls made before the next paint into one.
void Viewer3DDialog::RepaintPreview() {
    m_symbol->update();
}

} // namespace app_qt
