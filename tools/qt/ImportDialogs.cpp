// The dialogs of the imports: Create 3D Object from Slices, VFF Import
// Option and XDR Import Options. They only lay out the forms' controls
// (tools/SliceImportForm.h, tools/VolumeImportForms.h); the forms decide.
#include "tools/SliceImportForm.h"
#include "tools/VolumeImportForms.h"
#include "tools/qt/AnalysisDialogLayout.h"

#include "dialogs/qt/QtDialogLauncher.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using analysis_qt::AddRows;
using analysis_qt::AddRowWith;
using analysis_qt::Note;
using analysis_qt::RowsGroup;
using dialogs_qt::FormDialog;

namespace {

using S = tools::SliceImportForm;

// The message field: the file's size, its DICOM header, the previewed
// range; four lines at least, more when the text needs them.
QLabel* MessageField(FormDialog& d) {
    QLabel* info = d.Label(S::kInfo);
    info->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->setMargin(3);
    const QFontMetrics fm = info->fontMetrics();
    info->setMinimumWidth(fm.horizontalAdvance(QString(34, QLatin1Char('0'))));
    info->setMinimumHeight(fm.lineSpacing() * 4 + 2 * (info->frameWidth() + 3));
    info->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return info;
}

// The file name with Select and the note; the range, the thickness and the
// image layout beside the intensity window and the message field; the
// buttons that act on the named file in a column on the right. The dialog
// grows with its file name and message.
const dialogs_qt::DialogBinding<S> kSliceImport(168, [](FormDialog& d, S&) {
    auto* layout = new QVBoxLayout(&d);

    auto* file = new QGroupBox(QStringLiteral("File name"), &d);
    auto* fileLayout = new QGridLayout(file);
    QLineEdit* name = d.Edit(S::kFileName, 40);
    name->setMinimumWidth(name->width());
    name->setMaximumWidth(QWIDGETSIZE_MAX);
    fileLayout->addWidget(name, 0, 0);
    fileLayout->addWidget(d.Button(S::kSelect, QStringLiteral("Select...")), 0, 1);
    fileLayout->addWidget(Note(d.Label(S::kNote), 40), 1, 0, 1, 2);
    layout->addWidget(file);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* range = new QGroupBox(QStringLiteral("Slices Range"), &d);
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->addWidget(d.Edit(S::kFirst, 6));
    rangeLayout->addWidget(new QLabel(QStringLiteral("to"), &d));
    rangeLayout->addWidget(d.Edit(S::kLast, 6));
    rangeLayout->addStretch(1);
    left->addWidget(range);
    auto* image = RowsGroup(d, QStringLiteral("Image"),
                            {{QStringLiteral("Slice Thickness (pixel)"), S::kSliceThickness, 6},
                             {QStringLiteral("Width (pixel)"), S::kWidth, 6},
                             {QStringLiteral("Height (pixel)"), S::kHeight, 6},
                             {QStringLiteral("Header size"), S::kHeaderSize, 10},
                             {QStringLiteral("Bytes per pixel"), S::kBytesPerPixel, 2}});
    static_cast<QFormLayout*>(image->layout())
        ->addRow(d.Check(S::kBigEndian, QStringLiteral("Unix or Mac (not IBM PC)")));
    left->addWidget(image);
    left->addStretch(1);
    middle->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(
        RowsGroup(d, QStringLiteral("Intensity range"),
                  {{QStringLiteral("High"), S::kHigh, 6}, {QStringLiteral("Low"), S::kLow, 6}}));
    right->addWidget(MessageField(d), 1);
    middle->addLayout(right, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(d.Button(S::kViewHeader, QStringLiteral("View header")));
    buttons->addWidget(d.Button(S::kPreview, QStringLiteral("Preview")));
    buttons->addWidget(d.Button(S::kSavePreview, QStringLiteral("Save Preview...")));
    buttons->addWidget(d.Button(S::kAutoSet, QStringLiteral("Auto set")));
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    layout->addWidget(d.StandardButtons());
});

// The note above the intensity window that maps 16-bit samples to 8 bits.
const dialogs_qt::DialogBinding<tools::VffImportForm> kVffImport(170, [](FormDialog& d,
                                                                         tools::VffImportForm&) {
    using V = tools::VffImportForm;
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(Note(d.Label(V::kNote), 36));
    layout->addLayout(AddRows(d, new QFormLayout,
                              {{QStringLiteral("Low threshold"), V::kLow, 6},
                               {QStringLiteral("Upper threshold"), V::kHigh, 6}}));
    layout->addWidget(d.StandardButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
});

// The resolution, the object size, the value of the ones of two-valued
// data and the header offset, with View Header beside the offset.
const dialogs_qt::DialogBinding<tools::XdrImportForm> kXdrImport(166, [](FormDialog& d,
                                                                         tools::XdrImportForm&) {
    using X = tools::XdrImportForm;
    auto* layout = new QVBoxLayout(&d);
    layout->addLayout(AddRows(d, new QFormLayout,
                              {{QStringLiteral("Resolution (voxel/mm)"), X::kResolution, 8}}));
    layout->addWidget(RowsGroup(d, QStringLiteral("Object size"),
                                {{QStringLiteral("X size (voxels)"), X::kSizeX, 8},
                                 {QStringLiteral("Y size (voxels)"), X::kSizeY, 8},
                                 {QStringLiteral("Z size (voxels)"), X::kSizeZ, 8}}));
    auto* bottom = AddRows(d, new QFormLayout,
                           {{QStringLiteral("High value, if max. value=1"), X::kHighValue, 4}});
    AddRowWith(d, bottom, {QStringLiteral("Header offset (bytes)"), X::kHeaderOffset, 10},
               {d.Button(X::kViewHeader, QStringLiteral("View Header"))});
    layout->addLayout(bottom);
    layout->addWidget(d.StandardButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
});

} // namespace
