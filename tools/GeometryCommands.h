// The geometry commands of the document menu as plain functions of the
// document: each tests its guard (returning silently when it fails), opens
// its dialog through the launcher, runs the document operation, shows the
// operation's messages and refreshes the slice. The view's command table
// binds them to the menu and uses the rules below to enable the items.
#pragma once

#include "app/DornoView.h"
#include "app/UpdateRules.h"
#include "app/WorkingFolders.h"
#include "dialogs/DialogLauncher.h"
#include "tools/GeometryForms.h"

#include <string>

class CDornoDoc;

namespace tools {

enum GeometryCommandId : int {
    kCmdCreate3DObject = 32780,
    kCmdAddCylinder = 32781,
    kCmdResize3DObject = 32784,
    kCmdSaveGeometry = 32796,
    kCmdLoadGeometry = 32802,
    kCmdSetResolution = 32812,
    kCmdResample3DObject = 32816,
    kCmdAddBlock = 32831,
    kCmdUndo = 32832,
    kCmdReplaceVoxelValue = 32833,
    kCmdCopyBlock = 32835,
    kCmdRemoveIsolatedDebris = 32838,
    kCmdDilationErosion = 32839,
    kCmdAddEllipsoid = 32841,
    kCmdRotate3DObject = 32842,
    kCmdReverseZ = 32848,
    kCmdExportGeometry = 32850,
    kCmdExportObjectToPcx = 32869
};

// What a geometry command works on.
struct GeometryCommand {
    CDornoDoc& doc;
    dialogs::DialogLauncher& launcher;
    GeometryForms& forms = KeptGeometryForms(); // the kept dialogs
    bool playback = false;                      // the playback control is open
    // Where the WID and PCX choosers start: the working folders.
    std::string objectDir = app::WorkingFolders().ObjectDir;
    std::string pcxDir = app::WorkingFolders().PcxDir;
};

// ---- Update rules (also the handlers' guards) -------------------------------
// The rules of app/UpdateRules.h: a document that runs or is busy (a long
// operation pumping messages over its object) takes no command that changes
// or replaces the object. Shapes, edits, resize, resample, rotate and set
// resolution take CommonRule, Undo UndoRule, Save and Export Geometry
// SaveRule; Create 3D Object, Load Geometry and the imports act only under
// ReplaceRule.
using app::CommonRule;
using app::ReplaceRule;
using app::SaveRule;
using app::UndoRule;

// ---- Handlers -----------------------------------------------------------------

void OnAddBlock(const GeometryCommand& command);
void OnAddEllipsoid(const GeometryCommand& command);
void OnAddCylinder(const GeometryCommand& command);

void OnCopyBlock(const GeometryCommand& command);
void OnReplaceVoxelValue(const GeometryCommand& command);
void OnReverseZ(const GeometryCommand& command);
void OnRemoveIsolatedDebris(const GeometryCommand& command);
void OnDilationErosion(const GeometryCommand& command);
void OnUndo(const GeometryCommand& command);

void OnCreate3DObject(const GeometryCommand& command);
void OnResize3DObject(const GeometryCommand& command);
void OnResample3DObject(const GeometryCommand& command);
void OnRotate3DObject(const GeometryCommand& command);
void OnSetResolution(const GeometryCommand& command);

void OnSaveGeometry(const GeometryCommand& command);
void OnLoadGeometry(const GeometryCommand& command);
void OnExportGeometry(const GeometryCommand& command);
// Enabled always; without an object it says so.
void OnExportObjectToPcx(const GeometryCommand& command);

// ---- Shared with the imports --------------------------------------------------

// "It is required to save the new object before further settings." ...
using app::SaveNewObjectPrompt;
// Asks the prompt after a command made a new object; Yes runs Save
// Geometry.
void OfferToSaveNewObject(const GeometryCommand& command);
// Shows the current slice again (when it can be shown: the bitmap and
// every view).
void RefreshSlice(CDornoDoc& doc);

} // namespace tools
