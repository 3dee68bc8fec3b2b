// The Slice Viewer (dialog 135, "Slice Viewer"): a modeless window that
// chooses the slice the model views show: the axis normal to it, its index,
// and whether it is a slice of the voxel object or, during a run, of the
// wave field on the grid nodes. One exists for the whole program
// (ModelessWindows); it is bound to one document while open.
#pragma once

#include "app/ModelessWindowHost.h"
#include "platform/Canvas.h"

#include <string>

class CDornoDoc;

namespace app {

class SliceViewerForm {
public:
    // Control numbers of the dialog.
    enum Control {
        kAxisX = 1006, // radio buttons of the group "Orientation"
        kAxisY = 1007,
        kAxisZ = 1009,
        kSliceSpin = 1013,
        kObjectCheck = 1021, // "3D Object"
        kSliceEdit = 1025,
        kRangeText = 1478,
        kPreview = 1191, // the frame the symbol window covers
    };
    static constexpr unsigned kHelpTopic = 0x18008; // View > Slice Viewer

    // ---- The controls as the user sees them -------------------------------
    // The radio button checked: 1 X, 2 Y, 3 Z. Set by the form; a click
    // calls OnAxis (TakeValues does not copy it).
    int m_nAxis = 3;
    int m_bObject = 0;      // "3D Object"
    std::string m_strSlice; // the slice edit (its spin buttons step it)
    std::string m_strRange; // "Max. Slice: %d"
    int m_nSliceMax = 0;    // the spin buttons' range is 0 .. this
    int m_nSlice = 0;       // the slice index last taken from the edit

    explicit SliceViewerForm(ModelessWindowHost* host = nullptr);
    void SetHost(ModelessWindowHost* host);

    // Binds the form to a document and takes its slice direction and index.
    void Bind(CDornoDoc& doc);
    // Creates the window and starts it: the object box ticked unless a run
    // is active, the range, the first timer tick's refresh. 1 when open.
    int Open();
    // E&xit, the close box, and closing by the document or by the opening of
    // the 3D Viewer: stores the axis and slice in the document.
    void OnClose();
    bool IsOpen() const { return m_bOpen != 0; }
    CDornoDoc* Document() const { return m_pDoc; }

    // ---- Control events --------------------------------------------------
    void OnAxis(int axis); // "X", "Y", "Z"
    void OnSliceChanged(); // the slice edit changed (typed or spun)
    void OnObjectCheck();  // "3D Object"
    void OnHelp() const;   // "&Help"
    // Every 500 ms: refreshes once after opening and after each axis change.
    void OnTimer();

    // The range of the slice index along the axis; the slice is kept in it.
    void UpdateRange();
    // Shows the slice in the document's views (object or wave field); a
    // slice that cannot be shown resets the index to 0.
    void Refresh();
    // Takes the document's slice direction and index into an open window
    // (another view got the focus).
    void ShowDocumentSlice(CDornoDoc& doc);

    // The orientation symbol in the symbol window's client area.
    void DrawOrientation(platform::Canvas& canvas, int width, int height) const;

private:
    // Takes the controls; 0 (with the message shown) when the slice edit
    // holds no integer.
    int ReadControls();
    void ShowControls();

    ModelessWindowHost* m_pHost;
    CDornoDoc* m_pDoc = nullptr;
    int m_bOpen = 0;
    int m_bInitialized = 0;
    int m_nTimerAxis = -1; // the axis the timer last refreshed for
};

} // namespace app
