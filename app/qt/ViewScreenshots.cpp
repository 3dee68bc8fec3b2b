// kelvane-screenshots' pictures of the view: the example's slice in every
// display kind of the Show commands, the Zoom Dialog, the wave toolbar's
// Geometry pop-up and the print preview.
#include "app/CommandTable.h"
#include "app/qt/DornoView.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ScreenshotScenes.h"
#include "model/DornoDoc.h"

#include <QApplication>
#include <QMenu>
#include <QString>
#include <QTimer>

namespace app_qt {

namespace {

const struct {
    unsigned command;
    const char* picture;
} kKinds[] = {
    {32791, "view-show-model"},   {32790, "view-show-materials"}, {32789, "view-show-bcs"},
    {32799, "view-show-sources"}, {32807, "view-show-receivers"}, {32800, "view-show-all"},
};

constexpr const char* kZoom = "dialog-zoom";
constexpr const char* kPopup = "popup-geometry";
constexpr const char* kPreview = "dialog-print-preview";

std::vector<std::string> Pictures() {
    std::vector<std::string> names;
    for (const auto& k : kKinds) names.push_back(k.picture);
    names.insert(names.end(), {kZoom, kPopup, kPreview});
    return names;
}

void TakeView(ScreenshotContext& c) {
    const std::string kind = c.doc.m_strDisplayKind;
    // A middle y slice shows the probe's disc across and the receivers'.
    const int index = c.doc.m_nSliceIndex, dir = c.doc.m_nSliceDir;
    const float zoom = c.doc.m_fZoom;
    c.doc.m_nSliceIndex = c.doc.m_ny / 2;
    c.doc.m_nSliceDir = 2;
    c.doc.m_fZoom = 3.0f;
    c.main.ActivateView(c.view);
    for (const auto& k : kKinds) {
        c.main.Dispatch(k.command);
        c.save(c.view, QString::fromUtf8(k.picture));
    }
    c.photograph(
        QString::fromUtf8(kZoom), [&] { c.main.Dispatch(app::cmd::ZoomCustom); }, QString());
    // The pop-up runs its own loop: pictured from inside it, then closed.
    QTimer::singleShot(300, [&c] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            c.save(popup, QString::fromUtf8(kPopup));
            popup->close();
        }
    });
    c.main.Dispatch(app::cmd::GeometrySetup);
    c.photograph(
        QString::fromUtf8(kPreview), [&] { c.main.Dispatch(app::cmd::FilePrintPreview); },
        QString());
    c.doc.m_strDisplayKind = kind;
    c.doc.m_nSliceIndex = index;
    c.doc.m_nSliceDir = dir;
    c.doc.m_fZoom = zoom;
    c.doc.ShowCurrentSlice();
}

const ScreenshotSceneRegistration kView({"app-view", Pictures(), TakeView});

} // namespace

} // namespace app_qt
