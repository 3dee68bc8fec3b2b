// The commands that open the program's modeless windows on the active
// document: View > Slice Viewer, View > 3D Viewer and Tools > Wave Playback
// (app/ModelessWindows.h; their windows are bound by the desktop).
#include "app/CommandTable.h"
#include "app/ModelessWindows.h"

namespace app {

namespace {

const CommandAttachment kSliceViewer(32776, Route::View, [](CommandContext& c) {
    ProgramWindows().OpenSliceViewer(*c.doc);
});
const CommandAttachment k3DViewer(32777, Route::View,
                                  [](CommandContext& c) { ProgramWindows().Open3DViewer(*c.doc); });
// The view becomes the document's run view: the frames show in it.
const CommandAttachment kWavePlayback(32811, Route::View, [](CommandContext& c) {
    ProgramWindows().OpenWavePlayback(*c.doc, c.view);
});

} // namespace

} // namespace app
