// kelvane-screenshots' pictures of the geometry tools: every dialog of the
// geometry commands, opened from its command over the example and
// cancelled, and a slice through a new object with the three shapes.
#include "app/qt/DesktopApp.h"
#include "app/qt/DornoView.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ScreenshotScenes.h"
#include "model/DornoDoc.h"
#include "tools/GeometryCommands.h"

#include <QString>

namespace tools_qt {

namespace {

using tools::GeometryCommand;

struct Pictured {
    const char* picture;
    void (*handler)(const GeometryCommand&);
};

const Pictured kDialogs[] = {
    {"dialog-add-block", tools::OnAddBlock},
    {"dialog-add-ellipsoid", tools::OnAddEllipsoid},
    {"dialog-add-cylinder", tools::OnAddCylinder},
    {"dialog-copy-block", tools::OnCopyBlock},
    {"dialog-replace-voxel-value", tools::OnReplaceVoxelValue},
    {"dialog-remove-isolated-debris", tools::OnRemoveIsolatedDebris},
    {"dialog-dilation-erosion-filter", tools::OnDilationErosion},
    {"dialog-create-3d-object", tools::OnCreate3DObject},
    {"dialog-resize-3d-object", tools::OnResize3DObject},
    {"dialog-resample-3d-object", tools::OnResample3DObject},
    {"dialog-rotate-3d-object", tools::OnRotate3DObject},
    {"dialog-object-resolution", tools::OnSetResolution},
    {"dialog-export-object-to-pcx", tools::OnExportObjectToPcx},
};

constexpr const char* kShapes = "slice-three-shapes";

std::vector<std::string> Pictures() {
    std::vector<std::string> names;
    for (const Pictured& p : kDialogs) names.push_back(p.picture);
    names.push_back(kShapes);
    return names;
}

float Mm(double millimetres) {
    return static_cast<float>(millimetres / 1000.0);
}

// A new 10 x 10 x 6 mm object of vacuum at 10 voxels per mm with a block, an
// ellipsoid and a cylinder through its middle slice, in a window of its own.
void ThreeShapes(app_qt::ScreenshotContext& c) {
    CDornoDoc* doc = c.app.NewDocument();
    if (!doc || !doc->CreateObject3D(100, 100, 60, 254, 254, 254, 255)) return;
    const char letters[3] = {'x', 'y', 'z'};
    const float turn[3] = {0, 0, static_cast<float>(30 * 3.14159265358979323846 / 180.0)};
    doc->AddBlock(Mm(3), Mm(3), Mm(3), Mm(4), Mm(2.5), Mm(4), letters, turn, 60, 0, 255);
    const float none[3] = {0, 0, 0};
    doc->AddEllipsoid(Mm(7), Mm(3.5), Mm(3), Mm(4), Mm(5), Mm(4), letters, none, 130, 255, 255);
    doc->AddCylinder(Mm(1.5), Mm(8), Mm(3), Mm(1.2), Mm(8.5), Mm(6.5), Mm(3), Mm(0.6), 200, 255,
                     255);
    doc->m_nSliceIndex = 30;
    doc->m_nSliceDir = 3;
    doc->m_fZoom = 4.0f;
    tools::RefreshSlice(*doc);
    const auto views = c.main.ViewsOf(doc);
    if (!views.empty()) {
        c.main.ActivateView(views.front());
        c.save(views.front(), QString::fromUtf8(kShapes));
    }
    doc->SetModifiedFlag(false);
    c.main.CloseDocument(doc);
}

void TakeGeometry(app_qt::ScreenshotContext& c) {
    const GeometryCommand command{c.doc, dialogs::ProgramLauncher()};
    for (const Pictured& p : kDialogs)
        c.photograph(
            QString::fromUtf8(p.picture), [&] { p.handler(command); }, QString());
    ThreeShapes(c);
}

const app_qt::ScreenshotSceneRegistration kGeometry({"tools-geometry", Pictures(), TakeGeometry});

} // namespace

} // namespace tools_qt
