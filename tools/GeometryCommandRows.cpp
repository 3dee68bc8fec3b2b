// The geometry commands of Wave > Geometry (and their pop-up on the wave
// toolbar), Tools > Set Resolution and "..." > Export Object to PCX,
// attached to the view's command rows. Each runs its handler of
// tools/GeometryCommands.h on the active document with the program's
// launcher, the kept dialogs, the playback state and the working folders.
#include "app/CommandTable.h"
#include "app/WorkingFolders.h"
#include "tools/GeometryCommands.h"

namespace tools {

namespace {

const app::ViewCommandRows<void (*)(const GeometryCommand&)> kRows(
    {
        {kCmdCreate3DObject, OnCreate3DObject},
        {kCmdResize3DObject, OnResize3DObject},
        {kCmdResample3DObject, OnResample3DObject},
        {kCmdAddBlock, OnAddBlock},
        {kCmdAddEllipsoid, OnAddEllipsoid},
        {kCmdAddCylinder, OnAddCylinder},
        {kCmdCopyBlock, OnCopyBlock},
        {kCmdReverseZ, OnReverseZ},
        {kCmdRotate3DObject, OnRotate3DObject},
        {kCmdReplaceVoxelValue, OnReplaceVoxelValue},
        {kCmdRemoveIsolatedDebris, OnRemoveIsolatedDebris},
        {kCmdDilationErosion, OnDilationErosion},
        {kCmdUndo, OnUndo},
        {kCmdSaveGeometry, OnSaveGeometry},
        {kCmdLoadGeometry, OnLoadGeometry},
        {kCmdExportGeometry, OnExportGeometry},
        {kCmdSetResolution, OnSetResolution},
        {kCmdExportObjectToPcx, OnExportObjectToPcx},
    },
    [](app::CommandContext& c, void (*handler)(const GeometryCommand&)) {
        handler(GeometryCommand{*c.doc, dialogs::ProgramLauncher(), KeptGeometryForms(),
                                c.app && c.app->playbackActive, app::WorkingFolders().ObjectDir,
                                app::WorkingFolders().PcxDir});
    });

} // namespace

} // namespace tools
