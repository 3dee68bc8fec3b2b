// View > Zoom Custom's dialog (145): "Zoom %" in an edit field with its
// spin control, limited to the form's range; the form reads and checks it.
#include "app/ZoomForm.h"

#include "dialogs/qt/QtDialogLauncher.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace app_qt {

namespace {

const dialogs_qt::DialogBinding<app::ZoomForm> kZoom(145, [](dialogs_qt::FormDialog& d,
                                                             app::ZoomForm&) {
    auto* layout = new QVBoxLayout(&d);
    auto* row = new QHBoxLayout;
    auto* spin = new QSpinBox(&d);
    spin->setObjectName(QStringLiteral("zoomPercent"));
    spin->setRange(app::ZoomForm::kMinPercent, app::ZoomForm::kMaxPercent);
    // The spin's own edit field shows the form's text (and the arrows step
    // it); OK gives it to the form.
    auto* edit = spin->findChild<QLineEdit*>();
    auto* caption = new QLabel(QStringLiteral("&Zoom %"), &d);
    caption->setBuddy(spin);
    d.Binder().Bind(app::ZoomForm::kZoomPercent, edit, {caption, spin});
    row->addWidget(caption);
    row->addWidget(spin);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(d.StandardButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);
});

} // namespace

} // namespace app_qt
