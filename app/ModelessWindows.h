// The program's modeless windows: one Slice Viewer, one 3D Viewer and one
// wave playback panel, each bound to one document while open, and the view
// commands that open them: View > Slice Viewer, View > 3D Viewer, Tools >
// Wave Playback, and the re-binding when another view gets the focus. At
// most one of the two viewers is open at a time; a document that closes
// closes the windows bound to it.
//
// The program has one instance (ProgramWindows()); tests make their own.
// The instance made last installs the document's close hook while it lives.
#pragma once

#include "app/PlaybackForm.h"
#include "app/SliceViewerForm.h"
#include "app/Viewer3DForm.h"

class CDornoDoc;

namespace platform {
class View;
}

namespace app {

class ModelessWindows {
public:
    ModelessWindows();
    ~ModelessWindows();
    ModelessWindows(const ModelessWindows&) = delete;
    ModelessWindows& operator=(const ModelessWindows&) = delete;

    SliceViewerForm& SliceViewer() { return m_slice; }
    Viewer3DForm& ThreeDViewer() { return m_viewer3D; }
    PlaybackForm& Playback() { return m_playback; }
    // The playback test of the commands' update rules and guards.
    bool PlaybackActive() const { return m_playback.IsActive(); }

    // View > Slice Viewer: the slice viewer takes the document's slice and
    // opens; an open 3D Viewer closes first.
    void OpenSliceViewer(CDornoDoc& doc);
    // View > 3D Viewer: the 3-D viewer takes the document's 3-D settings and
    // opens; an open Slice Viewer closes first (storing its slice).
    void Open3DViewer(CDornoDoc& doc);
    // Tools > Wave Playback from `view` (which becomes the run view): a
    // modified object is saved first or there is no playback; the model
    // check gives the time step and the last step of the run.
    void OpenWavePlayback(CDornoDoc& doc, platform::View* view);
    // A view of the document got the focus: the open windows follow it.
    void OnViewFocus(CDornoDoc& doc);
    // The document closes: the windows bound to it close.
    void CloseWindowsOf(CDornoDoc& doc);

    // Whether a document may show its frames: not running, an object loaded
    // and saved as a WID file.
    static bool CanPlayBack(const CDornoDoc& doc);
    // The last step a run of the checked model saves a frame for.
    static int LastRunStep(const CDornoDoc& doc);

private:
    // Asks to save a modified object; true when it is saved.
    static bool SaveObjectBeforePlayback(CDornoDoc& doc);
    static void CloseHook(CDornoDoc& doc);

    SliceViewerForm m_slice;
    Viewer3DForm m_viewer3D;
    PlaybackForm m_playback;
    ModelessWindows* m_pPreviousHookOwner = nullptr;
};

// The program's windows.
ModelessWindows& ProgramWindows();

} // namespace app
