// The dialogs of the geometry commands (tools/GeometryForms.h): their
// controls, groups and order. Each registers itself by its dialog id; the
// forms decide everything.
#include "tools/GeometryForms.h"

#include "dialogs/qt/Captions.h"
#include "dialogs/qt/QtDialogLauncher.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using dialogs_qt::Caption;
using dialogs_qt::DialogBinding;
using dialogs_qt::FormDialog;

namespace tools_qt {

using namespace tools;

namespace {

// Widths of the edit boxes, in digits.
constexpr int kNumber = 10; // lengths, angles, ratios
// A gray level is a byte, at most 255 and so three digits, which leaves one digit of room. The
// radius box of BuildRemoveIsolatedDebris borrows this width too.
constexpr int kByte = 4;    // gray levels
constexpr int kLetter = 2;  // rotation letters

// A captioned edit box in a form layout.
void AddEdit(FormDialog& d, QFormLayout* form, const QString& caption, int control,
             int chars = kNumber) {
    // The control number goes in twice, once for the box and once for the row, which ties the
    // caption to the same control as the box.
    dialogs_qt::AddRow(d, form, caption, control, d.Edit(control, chars));
}

// A group of three edit boxes X, Y and Z (controls first, first + 1, first + 2).
QGroupBox* Xyz(FormDialog& d, const QString& title, int first) {
    auto* box = new QGroupBox(title, &d);
    auto* form = new QFormLayout(box);
    const QString axes[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    // Callers name only the X control, so a form must number its X, Y and Z consecutively: first =
    // F::kCenterX fills the boxes kCenterX, kCenterX + 1 and kCenterX + 2. Renumbering one of them
    // in a form still compiles but puts another control into the group.
    for (int k = 0; k < 3; ++k) AddEdit(d, form, axes[k], first + k);
    return box;
}

// Two byte boxes side by side (a range).
QHBoxLayout* Range(FormDialog& d, int low, int high) {
    // The row starts without a parent; the caller has to put it into a form layout (AddPaint) or
    // set it on a group (IntensityRange), which then owns it.
    auto* row = new QHBoxLayout;
    row->addWidget(d.Edit(low, kByte));
    row->addWidget(d.Edit(high, kByte));
    // The stretch takes up spare width, so both boxes stay together at the left.
    row->addStretch();
    return row;
}

// "Gray Level" and "Target gray level range": what a shape paints, and over what.
void AddPaint(FormDialog& d, QFormLayout* form, int gray, int low, int high) {
    AddEdit(d, form, QStringLiteral("Gray Level"), gray, kByte);
    // The form layout makes this label itself from the plain text, so unlike the captions of
    // AddEdit it is tied to neither of the two boxes.
    form->addRow(QStringLiteral("Target gray level range"), Range(d, low, high));
}

// OK, Cancel and Help below; the dialog keeps the size of its contents.
void Finish(FormDialog& d, QVBoxLayout* layout) {
    // Builders call this last, because the buttons go to the current end of the layout and
    // anything added afterwards would appear below them.
    layout->addWidget(d.StandardButtons());
    // The layout now resizes the dialog whenever its size hint changes, for instance when a form
    // hides a control, and the user cannot drag it to another size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A row of groups side by side.
QHBoxLayout* Side(std::initializer_list<QWidget*> groups) {
    auto* row = new QHBoxLayout;
    // Without the top alignment a short group would be stretched to the height of the tallest one
    // in the row.
    for (QWidget* g : groups) row->addWidget(g, 0, Qt::AlignTop);
    return row;
}

// Appends an empty form layout at the current end of the given layout, which takes ownership. The
// moment of the call therefore fixes where the rows appear, even if they are added later.
QFormLayout* Fields(QVBoxLayout* layout) {
    auto* form = new QFormLayout;
    layout->addLayout(form);
    return form;
}

// ---- Shapes -------------------------------------------------------------------

void BuildShape(FormDialog& d, ShapeForm&) {
    using F = ShapeForm;
    auto* layout = new QVBoxLayout(&d);
    auto* rotation = new QGroupBox(QStringLiteral("Rotation (degrees)"), &d);
    auto* grid = new QGridLayout(rotation);
    for (int k = 0; k < 3; ++k) {
        // Letters and angles are numbered in pairs, hence the step of 2: the third row (k = 2)
        // uses kLetter1 + 4 and kAngle1 + 4. The form's numbering has to keep this step.
        const int letter = F::kLetter1 + 2 * k;
        const int angle = F::kAngle1 + 2 * k;
        grid->addWidget(new QLabel(QString::number(k + 1), rotation), k, 0);
        grid->addWidget(d.Edit(letter, kLetter), k, 1);
        grid->addWidget(d.Edit(angle, kNumber), k, 2);
    }
    layout->addLayout(Side({Xyz(d, QStringLiteral("Center (mm)"), F::kCenterX),
                            Xyz(d, QStringLiteral("Dimensions (mm)"), F::kSizeX), rotation}));
    AddPaint(d, Fields(layout), F::kGray, F::kLow, F::kHigh);
    Finish(d, layout);
}

// The two end points give the direction, so there are no rotation boxes as in BuildShape, and a
// radius for each end allows a taper.
void BuildCylinder(FormDialog& d, AddCylinderForm&) {
    using F = AddCylinderForm;
    auto* layout = new QVBoxLayout(&d);
    layout->addLayout(Side({Xyz(d, QStringLiteral("Start Point (mm)"), F::kStartX),
                            Xyz(d, QStringLiteral("End Point (mm)"), F::kEndX)}));
    // Radii and paint rows share this one form layout so that their captions line up; a second
    // call of Fields would align its rows separately.
    QFormLayout* form = Fields(layout);
    AddEdit(d, form, QStringLiteral("Radius at start point (mm)"), F::kStartRadius);
    AddEdit(d, form, QStringLiteral("Radius at end point (mm)"), F::kEndRadius);
    AddPaint(d, form, F::kGray, F::kLow, F::kHigh);
    Finish(d, layout);
}

// ---- Edits --------------------------------------------------------------------

void BuildCopyBlock(FormDialog& d, CopyBlockForm&) {
    using F = CopyBlockForm;
    auto* layout = new QVBoxLayout(&d);
    layout->addLayout(Side({Xyz(d, QStringLiteral("Upper corner (mm)"), F::kUpperX),
                            Xyz(d, QStringLiteral("Lower corner (mm)"), F::kLowerX),
                            Xyz(d, QStringLiteral("Translation (mm)"), F::kShiftX)}));
    Finish(d, layout);
}

void BuildReplaceVoxelValue(FormDialog& d, ReplaceVoxelValueForm&) {
    using F = ReplaceVoxelValueForm;
    auto* layout = new QVBoxLayout(&d);
    // The row is built by hand instead of with Range because a caption tied to the second box
    // stands between the two.
    QLineEdit* from = d.Edit(F::kFrom, kByte);
    QLineEdit* to = d.Edit(F::kTo, kByte);
    auto* range = new QHBoxLayout;
    range->addWidget(from);
    range->addWidget(Caption(d, QStringLiteral("To"), F::kTo));
    range->addWidget(to);
    range->addStretch();
    QFormLayout* form = Fields(layout);
    // The field is the whole row, but the caption belongs to the first box only.
    form->addRow(Caption(d, QStringLiteral("Old value from"), F::kFrom), range);
    AddEdit(d, form, QStringLiteral("New value"), F::kNew, kByte);
    Finish(d, layout);
}

// "Intensity range": the low and high boxes in a group.
QGroupBox* IntensityRange(FormDialog& d, int low, int high) {
    auto* box = new QGroupBox(QStringLiteral("Intensity range"), &d);
    // Setting the layout also moves the two boxes, created before the group had a layout, under
    // the group as their parent.
    box->setLayout(Range(d, low, high));
    return box;
}

void BuildRemoveIsolatedDebris(FormDialog& d, RemoveIsolatedDebrisForm&) {
    using F = RemoveIsolatedDebrisForm;
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(IntensityRange(d, F::kLow, F::kHigh));
    QFormLayout* form = Fields(layout);
    AddEdit(d, form, QStringLiteral("New value"), F::kNew, kByte);
    // The line break keeps the caption column narrow. The multiple of 4 is only told to the user
    // here; the builder sets no validator.
    AddEdit(d, form, QStringLiteral("Radius (voxel)\nmultiple of 4"), F::kRadius, kByte);
    Finish(d, layout);
}

void BuildRhombusFilter(FormDialog& d, RhombusFilterForm&) {
    using F = RhombusFilterForm;
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(IntensityRange(d, F::kLow, F::kHigh));
    QFormLayout* form = Fields(layout);
    AddEdit(d, form, QStringLiteral("New intensity value"), F::kNew, kByte);
    auto* directions = new QGroupBox(QStringLiteral("Filter Active Directions"), &d);
    auto* row = new QHBoxLayout(directions);
    // Three separate check boxes, so the axes can be combined freely, unlike the single choice in
    // BuildRotate3DObject.
    row->addWidget(d.Check(F::kX, QStringLiteral("X")));
    row->addWidget(d.Check(F::kY, QStringLiteral("Y")));
    row->addWidget(d.Check(F::kZ, QStringLiteral("Z")));
    layout->addWidget(directions);
    Finish(d, layout);
}

// ---- Size, rotation, resolution ----------------------------------------------

void BuildCreate3DObject(FormDialog& d, Create3DObjectForm&) {
    using F = Create3DObjectForm;
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(Xyz(d, QStringLiteral("Dimensions (mm)"), F::kSizeX));
    QFormLayout* form = Fields(layout);
    // One density serves all three axes: 10 x 10 x 6 mm at 10 voxels per mm make 100 x 100 x 60
    // voxels.
    AddEdit(d, form, QStringLiteral("Voxel/mm"), F::kVoxelsPerMm);
    AddEdit(d, form, QStringLiteral("Gray Level"), F::kGray, kByte);
    Finish(d, layout);
}

void BuildResize3DObject(FormDialog& d, Resize3DObjectForm&) {
    using F = Resize3DObjectForm;
    auto* layout = new QVBoxLayout(&d);
    layout->addLayout(Side({Xyz(d, QStringLiteral("New Size (mm)"), F::kSizeX),
                            Xyz(d, QStringLiteral("Offset (mm)"), F::kOffsetX)}));
    AddEdit(d, Fields(layout), QStringLiteral("Gray Level"), F::kGray, kByte);
    Finish(d, layout);
}

void BuildResample3DObject(FormDialog& d, Resample3DObjectForm&) {
    using F = Resample3DObjectForm;
    auto* layout = new QVBoxLayout(&d);
    // Each axis has its own ratio, and the title names no unit because a ratio has none.
    layout->addWidget(Xyz(d, QStringLiteral("Sampling ratio"), F::kRatioX));
    // The form hides the gray box; its caption goes with it.
    AddEdit(d, Fields(layout), QStringLiteral("Initial gray level"), F::kGray, kByte);
    Finish(d, layout);
}

void BuildRotate3DObject(FormDialog& d, Rotate3DObjectForm&) {
    using F = Rotate3DObjectForm;
    auto* layout = new QVBoxLayout(&d);
    auto* axis = new QGroupBox(QStringLiteral("Rotate Axis"), &d);
    auto* buttons = new QVBoxLayout(axis);
    // The three buttons share the control kAxis. A button group is not a widget and arranges
    // nothing, so each button is added to the layout here, in the group's order.
    for (QAbstractButton* b :
         d.Radios(F::kAxis,
                  {QStringLiteral("X Axis"), QStringLiteral("Y Axis"), QStringLiteral("Z Axis")})
             ->buttons())
        buttons->addWidget(b);
    layout->addLayout(Side({axis, Xyz(d, QStringLiteral("Rotate Point (mm)"), F::kPointX)}));
    QFormLayout* form = Fields(layout);
    AddEdit(d, form, QStringLiteral("Angle (deg.)"), F::kAngle);
    AddEdit(d, form, QStringLiteral("Gray Level (Fill)"), F::kGray, kByte);
    Finish(d, layout);
}

void BuildImageResolution(FormDialog& d, ImageResolutionForm&) {
    using F = ImageResolutionForm;
    auto* layout = new QVBoxLayout(&d);
    // 10 voxels per mm equal 254 dots per inch, since an inch is 25.4 mm.
    AddEdit(d, Fields(layout), QStringLiteral("Voxel/mm"), F::kVoxelsPerMm);
    Finish(d, layout);
}

// ---- Export Object to PCX -------------------------------------------------------

void BuildExportObjectToPcx(FormDialog& d, ExportObjectToPcxForm&) {
    using F = ExportObjectToPcxForm;
    auto* layout = new QVBoxLayout(&d);
    auto* name = new QHBoxLayout;
    QLineEdit* base = d.Edit(F::kBaseName, 36);
    // The stretch factor gives spare width to the name box rather than to Select.
    name->addWidget(base, 1);
    name->addWidget(d.Button(F::kSelect, QStringLiteral("&Select")));
    // The caption stands above the row instead of beside it, which leaves the full width to a long
    // file name.
    layout->addWidget(Caption(d, QStringLiteral("PCX File base name:"), F::kBaseName));
    layout->addLayout(name);
    QFormLayout* form = Fields(layout);
    AddEdit(d, form, QStringLiteral("First Slice"), F::kFirstSlice);
    AddEdit(d, form, QStringLiteral("Last Slice"), F::kLastSlice);
    AddEdit(d, form, QStringLiteral("First File Number"), F::kFirstNumber);
    // A plain label, since the note belongs to no control.
    layout->addWidget(new QLabel(QStringLiteral("Note: all slice in x-y plane"), &d));
    Finish(d, layout);
}

// BuildShape serves this form and the ellipsoid's, since it takes their common ShapeForm and uses
// only its control numbers. A dialog is found by its number, so a new binding needs one that is
// still free; ImportDialogs.cpp holds 166, 168 and 170.
const DialogBinding<AddBlockForm> kAddBlock(167, BuildShape);
const DialogBinding<AddEllipsoidForm> kAddEllipsoid(180, BuildShape);
const DialogBinding<AddCylinderForm> kAddCylinder(138, BuildCylinder);
const DialogBinding<CopyBlockForm> kCopyBlock(171, BuildCopyBlock);
const DialogBinding<ReplaceVoxelValueForm> kReplaceVoxelValue(169, BuildReplaceVoxelValue);
const DialogBinding<RemoveIsolatedDebrisForm> kRemoveIsolatedDebris(177, BuildRemoveIsolatedDebris);
const DialogBinding<RhombusFilterForm> kRhombusFilter(178, BuildRhombusFilter);
const DialogBinding<Create3DObjectForm> kCreate3DObject(137, BuildCreate3DObject);
const DialogBinding<Resize3DObjectForm> kResize3DObject(141, BuildResize3DObject);
const DialogBinding<Resample3DObjectForm> kResample3DObject(181, BuildResample3DObject);
const DialogBinding<Rotate3DObjectForm> kRotate3DObject(182, BuildRotate3DObject);
const DialogBinding<ImageResolutionForm> kImageResolution(164, BuildImageResolution);
// Nothing refers to these objects by name; their constructors do the work at program start. In a
// static library the linker would leave out this object file unless something else in it is
// referenced, and the dialogs would then not be registered.
const DialogBinding<ExportObjectToPcxForm> kExportObjectToPcx(197, BuildExportObjectToPcx);

} // namespace

} // namespace tools_qt
