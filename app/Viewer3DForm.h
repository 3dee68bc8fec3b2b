// The 3D Viewer (dialog 134, "3D Viewer"): a modeless window that sets the
// crop box, the gray window, the box, the step and the viewing angles of
// the shaded 3-D rendering of the voxel object, renders it, and turns the
// view with six rotate buttons. Angles are in degrees here and in radians
// in the document. One exists for the whole program (ModelessWindows).
#pragma once

#include "app/ModelessWindowHost.h"
#include "platform/Canvas.h"

#include <cstdint>
#include <string>

class CDornoDoc;

namespace app {

class Viewer3DForm {
public:
    enum Control {
        kCropMinX = 1062, // group "Visible Voxel Range", rows "X", "Y", "Z"
        kCropMinY = 1047,
        kCropMinZ = 1053,
        kCropMaxX = 1044,
        kCropMaxY = 1063,
        kCropMaxZ = 1057,
        kObjectCheck = 1064, // "3D Object"
        kGrayLow = 1066,     // group "Visible Intensity Range"
        kGrayHigh = 1067,
        kBoxCheck = 1314,  // "With Box"
        kStep = 1309,      // "Resolution"
        kIncrement = 1357, // "Inc", group "Viewing Angle"
        kTurnHPlus = 1351,
        kTurnHMinus = 1352,
        kTurnVPlus = 1353,
        kTurnVMinus = 1354,
        kTurnCMinus = 1355,
        kTurnCPlus = 1356,
        kReset = 1358,
        kApply = 1065,
        kHelp = 1315,
        kPreview = 1191,
    };
    static constexpr unsigned kHelpTopic = 0x18009; // View > 3D Viewer
    static constexpr float kRadiansPerDegree = 0.017453292f;

    // The six rotate buttons: the signed increment's sign and the axis of
    // the rendering's view space it turns about (1 the viewing direction, 2
    // the image's horizontal axis, 3 its vertical axis).
    enum class Turn { HPlus, HMinus, VPlus, VMinus, CPlus, CMinus };
    struct TurnCall {
        float sign;
        std::uint8_t axis;
    };
    static TurnCall CallOf(Turn turn);

    // ---- The controls as the user sees them -------------------------------
    std::string m_strCropMin[3]; // x, y, z
    std::string m_strCropMax[3];
    std::string m_strGrayLow, m_strGrayHigh;
    std::string m_strStep;
    std::string m_strIncrement;
    int m_bObject = 0; // "3D Object"
    int m_bBox = 0;    // "With Box"
    // The hidden angle fields, degrees: tilt (about x), first and last turn
    // (about z).
    float m_fTilt = 0.0f, m_fFirstTurn = 0.0f, m_fLastTurn = 0.0f;

    // ---- The values last taken from the controls ----------------------------
    int m_nCropMin[3] = {0, 0, 0};
    int m_nCropMax[3] = {0, 0, 0};
    std::uint8_t m_nGrayLow = 0, m_nGrayHigh = 0;
    int m_nStep = 1;
    float m_fIncrement = 10.0f;

    explicit Viewer3DForm(ModelessWindowHost* host = nullptr);
    void SetHost(ModelessWindowHost* host);

    // Binds the form to a document and takes its angles, crop box, gray
    // window, box and step.
    void Bind(CDornoDoc& doc);
    // Creates the window and starts it (the object box ticked unless a run
    // is active, the crop from the document). 1 when open.
    int Open();
    // E&xit, the close box, and closing by the document or by the opening of
    // the Slice Viewer. Stores nothing (Apply has).
    void OnClose();
    bool IsOpen() const { return m_bOpen != 0; }
    CDornoDoc* Document() const { return m_pDoc; }
    // Shows the bound document's settings again and redraws the axes,
    // without rendering.
    void RefreshItself();

    // A crop still unset (minima 0, maxima -1) takes the document's, whose
    // -1 maxima first become the object's last voxel.
    void LoadCropFromDocument();

    // ---- Control events --------------------------------------------------
    // "&Apply": stores the settings in the document and renders. Nothing
    // when a value is refused.
    void OnApply();
    void OnTurn(Turn turn);
    void OnReset(); // tilt -90, first turn 0, last turn 90, then Apply
    void OnObjectCheck();
    void OnHelp() const;
    // Every 500 ms: redraws the axes once after opening and after each
    // change of the angles.
    void OnTimer();

    // The model axes as the current angles turn them, in the symbol window.
    void DrawAxes(platform::Canvas& canvas, int width, int height) const;

private:
    // Takes and checks the controls; 0 (message shown, focus on the field,
    // nothing taken) when a value is refused.
    int ReadControls();
    void FormatValues();
    void ShowControls();

    ModelessWindowHost* m_pHost;
    CDornoDoc* m_pDoc = nullptr;
    int m_bOpen = 0;
    bool m_bAxesDrawn = false;    // the timer has drawn since the opening
    float m_fDrawnAngles[3] = {}; // the angles it drew
};

} // namespace app
