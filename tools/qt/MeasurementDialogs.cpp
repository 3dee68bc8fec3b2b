// The dialogs of the measurements and the X-ray projection: Create X-ray
// image, Measure Cylinder Volume and Measure Block Volume (which simBMD
// shares). They only lay out the forms' controls (tools/MeasurementForms.h).
#include "tools/MeasurementForms.h"
#include "tools/qt/AnalysisDialogLayout.h"

#include "dialogs/qt/QtDialogLauncher.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using analysis_qt::AddRows;
using analysis_qt::AddRowWith;
using analysis_qt::RowsGroup;
using dialogs_qt::FormDialog;

namespace {

// The axis, the slice range and the intensity window side by side, the
// reduction scale and Create Density below; a click on an axis sets End.
const dialogs_qt::DialogBinding<tools::XrayImageForm> kXrayImage(172, [](FormDialog& d,
                                                                         tools::XrayImageForm&) {
    using X = tools::XrayImageForm;
    auto* layout = new QVBoxLayout(&d);
    auto* groups = new QHBoxLayout;
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), &d);
    auto* radios = new QVBoxLayout(orientation);
    QButtonGroup* axis =
        d.Radios(X::kOrientation,
                 {QStringLiteral("Along X"), QStringLiteral("Along Y"), QStringLiteral("Along Z")});
    for (QAbstractButton* b : axis->buttons()) radios->addWidget(b);
    radios->addStretch(1);
    d.Binder().PressWhenClicked(X::kOrientation);
    groups->addWidget(orientation);
    groups->addWidget(
        RowsGroup(d, QStringLiteral("Slice range"),
                  {{QStringLiteral("Start"), X::kStart, 6}, {QStringLiteral("End"), X::kEnd, 6}}));
    groups->addWidget(
        RowsGroup(d, QStringLiteral("Intensity range"),
                  {{QStringLiteral("High"), X::kHigh, 4}, {QStringLiteral("Low"), X::kLow, 4}}));
    layout->addLayout(groups);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(
        AddRows(d, new QFormLayout, {{QStringLiteral("Reduction scale"), X::kScale, 3}}));
    bottom->addStretch(1);
    bottom->addWidget(d.Button(X::kCreateDensity, QStringLiteral("Create Density")));
    layout->addLayout(bottom);
    layout->addWidget(d.StandardButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
});

// One end of the cylinder: its point and the transducer that can set it.
QGroupBox* CylinderEnd(FormDialog& d, tools::CylinderVolumeForm& form, const QString& title,
                       int firstAxis, int item) {
    QGroupBox* group = RowsGroup(d, title,
                                 {{QStringLiteral("X"), firstAxis, 10},
                                  {QStringLiteral("Y"), firstAxis + 1, 10},
                                  {QStringLiteral("Z"), firstAxis + 2, 10}});
    auto* rows = static_cast<QFormLayout*>(group->layout());
    auto* caption = new QLabel(QStringLiteral("or select a transducer"), &d);
    rows->addRow(caption);
    // The entries are known once the form has opened, before the widgets
    // are made; choosing one sets the point and the radius.
    QComboBox* combo = d.Combo(item, form.Entries(), false);
    combo->setMinimumContentsLength(14);
    caption->setBuddy(combo);
    d.Binder().PressWhenClicked(item);
    rows->addRow(combo);
    return group;
}

// The two ends side by side (the start on the left: its combo box sets the
// start point), then the radius and the region beside the intensity window.
const dialogs_qt::DialogBinding<tools::CylinderVolumeForm>
    kCylinderVolume(176, [](FormDialog& d, tools::CylinderVolumeForm& form) {
        using C = tools::CylinderVolumeForm;
        auto* layout = new QVBoxLayout(&d);
        auto* ends = new QHBoxLayout;
        ends->addWidget(
            CylinderEnd(d, form, QStringLiteral("Start Point (mm)"), C::kStartX, C::kStartItem));
        ends->addWidget(
            CylinderEnd(d, form, QStringLiteral("End Point (mm)"), C::kEndX, C::kEndItem));
        layout->addLayout(ends);
        auto* bottom = new QHBoxLayout;
        bottom->addLayout(AddRows(d, new QFormLayout,
                                  {{QStringLiteral("Radius (mm)"), C::kRadius, 10},
                                   {QStringLiteral("Region Width (mm)"), C::kRegionWidth, 10}}));
        bottom->addWidget(RowsGroup(
            d, QStringLiteral("Intensity Range"),
            {{QStringLiteral("high"), C::kHigh, 4}, {QStringLiteral("low"), C::kLow, 4}}));
        layout->addLayout(bottom);
        layout->addWidget(d.StandardButtons());
        layout->setSizeConstraint(QLayout::SetFixedSize);
    });

// The intensity window, the region width (in metres, as the form holds it)
// and the direction; no Help button.
const dialogs_qt::DialogBinding<tools::BlockVolumeForm>
    kBlockVolume(192, [](FormDialog& d, tools::BlockVolumeForm&) {
        using B = tools::BlockVolumeForm;
        auto* layout = new QVBoxLayout(&d);
        layout->addWidget(RowsGroup(
            d, QStringLiteral("Intensity Range"),
            {{QStringLiteral("Low"), B::kLow, 4}, {QStringLiteral("High"), B::kHigh, 4}}));
        auto* fields = new QFormLayout;
        AddRowWith(d, fields, {QStringLiteral("Region Width"), B::kRegionWidth, 10},
                   {new QLabel(QStringLiteral("m"), &d)});
        AddRowWith(d, fields, {QStringLiteral("Direction"), B::kDirection, 2},
                   {new QLabel(QStringLiteral("(1 - x, 2 - y, 3 - z)"), &d)});
        layout->addLayout(fields);
        layout->addWidget(d.StandardButtons());
        layout->setSizeConstraint(QLayout::SetFixedSize);
    });

} // namespace
