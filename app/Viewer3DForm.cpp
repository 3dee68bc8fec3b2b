/*
 * Holds the crop, gray window, step and angles of the 3-D rendering as an editable copy, and
 * passes them to the bound document when applied. The host stands for the window: values are taken
 * from it before each action and shown to it afterwards. Bind must come before Open, and closing
 * drops the document, so a later opening needs a new Bind. Turning and resetting only change the
 * angles and then go through the same apply step, while the timer redraws the axes when those
 * angles have changed.
 */
#include "app/Viewer3DForm.h"

#include "app/FieldText.h"
#include "model/DornoDoc.h"
#include "model/Rotate.h"
#include "platform/Ui.h"

namespace app {

namespace {

constexpr float kPi = 3.14159265358979f;

} // namespace

Viewer3DForm::TurnCall Viewer3DForm::CallOf(Turn turn) {
    switch (turn) {
    case Turn::HPlus:
        return {-1.0f, 2};
    case Turn::HMinus:
        return {1.0f, 2};
    case Turn::VPlus:
        return {1.0f, 3};
    case Turn::VMinus:
        return {-1.0f, 3};
    case Turn::CPlus:
        return {1.0f, 1};
    case Turn::CMinus:
        return {-1.0f, 1};
    }
    // Reached only by a value outside the enumeration; sign 0 makes the turn angle zero.
    return {0.0f, 1};
}

Viewer3DForm::Viewer3DForm(ModelessWindowHost* host)
    : m_pHost(host ? host : &ModelessWindowHost::None()) {
    FormatValues();
}

void Viewer3DForm::SetHost(ModelessWindowHost* host) {
    m_pHost = host ? host : &ModelessWindowHost::None();
}

void Viewer3DForm::Bind(CDornoDoc& doc) {
    m_pDoc = &doc;
    const float degrees = kPi / 180.0f;
    // The document keeps tilt, first turn and last turn in this order, in radians: -1.5708 there
    // becomes about -90 here.
    m_fTilt = doc.m_fViewAngle[0] / degrees;
    m_fFirstTurn = doc.m_fViewAngle[1] / degrees;
    m_fLastTurn = doc.m_fViewAngle[2] / degrees;
    for (int a = 0; a < 3; ++a) {
        m_nCropMin[a] = doc.m_nCropMin[a];
        m_nCropMax[a] = doc.m_nCropMax[a];
    }
    m_nGrayLow = doc.m_nGrayLow;
    m_nGrayHigh = doc.m_nGrayHigh;
    m_bBox = doc.m_bShowBox;
    m_nStep = doc.m_n3DStep;
    FormatValues();
}

int Viewer3DForm::Open() {
    // A second call while open leaves the window and the form's values as they are.
    if (m_bOpen) return 1;
    if (!m_pDoc) return 0;
    if (!m_pHost->CreateWindow()) {
        // Nothing stays bound to a window that does not exist.
        m_pDoc = nullptr;
        return 0;
    }
    // During a run the box keeps its earlier value instead of being ticked.
    if (!m_pDoc->m_bRunning) m_bObject = 1;
    m_bOpen = 1;
    // Each opening draws the axes at its first tick.
    m_bAxesDrawn = false;
    LoadCropFromDocument();
    ShowControls();
    return 1;
}

void Viewer3DForm::OnClose() {
    if (!m_bOpen) return;
    // The open flag and the document are cleared before the window is destroyed, so a close event
    // raised by the destruction returns at the first test.
    m_bOpen = 0;
    m_pDoc = nullptr;
    m_pHost->DestroyWindow();
}

void Viewer3DForm::RefreshItself() {
    if (!m_bOpen || !m_pDoc) return;
    LoadCropFromDocument();
    ShowControls();
    m_pHost->RepaintPreview();
}

// Fills only a crop that is unset on all three axes; one axis with other limits keeps the whole
// crop. It updates the text fields but not the window, so callers follow it with ShowControls.
void Viewer3DForm::LoadCropFromDocument() {
    if (!m_pDoc) return;
    for (int a = 0; a < 3; ++a)
        if (m_nCropMin[a] != 0 || m_nCropMax[a] != -1) return;
    CDornoDoc& d = *m_pDoc;
    const int last[3] = {d.m_nx - 1, d.m_ny - 1, d.m_nz - 1};
    // This writes to the document as well: with m_nx = 100, an x maximum of -1 becomes 99 before
    // GetCropX reads it.
    for (int a = 0; a < 3; ++a)
        if (d.m_nCropMax[a] == -1) d.m_nCropMax[a] = last[a];
    d.GetCropX(m_nCropMin[0], m_nCropMax[0]);
    d.GetCropY(m_nCropMin[1], m_nCropMax[1]);
    d.GetCropZ(m_nCropMin[2], m_nCropMax[2]);
    FormatValues();
}

// Reads the controls first, so a refused value leaves the document untouched. After that the
// settings are stored even when the rendering returns 0; a message left by it is shown once and
// cleared.
void Viewer3DForm::OnApply() {
    if (!m_pDoc || !ReadControls()) return;
    CDornoDoc& d = *m_pDoc;
    const float tilt = m_fTilt * kRadiansPerDegree;
    const float first = m_fFirstTurn * kRadiansPerDegree;
    const float last = m_fLastTurn * kRadiansPerDegree;
    d.SetCropX(m_nCropMin[0], m_nCropMax[0], m_bObject);
    d.SetCropY(m_nCropMin[1], m_nCropMax[1], m_bObject);
    d.SetCropZ(m_nCropMin[2], m_nCropMax[2], m_bObject);
    d.SetGrayWindow(m_nGrayLow, m_nGrayHigh);
    if (!d.RenderView3D(tilt, first, last, m_bObject, m_bBox, m_nStep) && !d.m_strMessage.empty()) {
        d.ReportMessage(d.m_strMessage, platform::MsgIconExclamation);
        d.m_strMessage.clear();
    }
    d.m_fViewAngle[0] = tilt;
    d.m_fViewAngle[1] = first;
    d.m_fViewAngle[2] = last;
    d.m_bShowBox = m_bBox;
    d.m_n3DStep = m_nStep;
    // No overlay over a rendering.
    d.m_strDisplayKind.clear();
    m_pHost->RepaintPreview();
    d.UpdateAllViews(nullptr, 0);
    ShowControls();
}

void Viewer3DForm::OnTurn(Turn turn) {
    if (!m_pDoc || !ReadControls()) return;
    float theta = m_fTilt * kRadiansPerDegree;
    float phi = m_fFirstTurn * kRadiansPerDegree;
    float psi = m_fLastTurn * kRadiansPerDegree;
    const TurnCall call = CallOf(turn);
    // The angles go in and come back through the pointers, with the last turn (psi) ahead of the
    // first (phi), unlike the order in the document. HPlus with an increment of 10 turns by -10
    // degrees, about -0.1745 radians, about axis 2.
    m_pDoc->m_Rotate.RotateAboutAxis(&theta, &psi, &phi,
                                     call.sign * m_fIncrement * kRadiansPerDegree, call.axis);
    m_fTilt = theta / kRadiansPerDegree;
    m_fFirstTurn = phi / kRadiansPerDegree;
    m_fLastTurn = psi / kRadiansPerDegree;
    // OnApply takes the controls again, so the new angles have to be shown before it is called.
    ShowControls();
    OnApply();
}

void Viewer3DForm::OnReset() {
    // What was typed stays: refilling the controls would drop it.
    if (!m_pDoc || !ReadControls()) return;
    m_fTilt = -90.0f;
    m_fFirstTurn = 0.0f;
    m_fLastTurn = 90.0f;
    ShowControls();
    OnApply();
}

// Outside a run the box cannot be unticked: whatever was taken from the control, the value goes
// back to 1 and is shown. During a run the user's choice stands.
void Viewer3DForm::OnObjectCheck() {
    if (!m_pDoc || !ReadControls()) return;
    if (!m_pDoc->m_bRunning) {
        m_bObject = 1;
        ShowControls();
    }
}

void Viewer3DForm::OnHelp() const {
    platform::Ui().ShowHelp(kHelpTopic);
}

void Viewer3DForm::OnTimer() {
    if (!m_bOpen) return;
    const float angles[3] = {m_fTilt, m_fFirstTurn, m_fLastTurn};
    // Exact comparison is enough because the drawn angles are plain copies. OnApply repaints
    // without recording its angles, so the first tick after a turn repaints once more.
    if (m_bAxesDrawn && angles[0] == m_fDrawnAngles[0] && angles[1] == m_fDrawnAngles[1] &&
        angles[2] == m_fDrawnAngles[2])
        return;
    m_pHost->RepaintPreview();
    m_bAxesDrawn = true;
    for (int i = 0; i < 3; ++i) m_fDrawnAngles[i] = angles[i];
}

// Draws each axis as a line from the centre, up to 30 pixels long. For axis e, matrix elements 3 +
// e and 6 + e give the horizontal and vertical parts; elements 0 to 2 are not used, so an axis
// along the viewing direction shrinks to a point.
void Viewer3DForm::DrawAxes(platform::Canvas& canvas, int width, int height) const {
    canvas.FillRect({0, 0, width, height}, {255, 255, 255});
    platform::CanvasStateSaver saved(canvas);
    const bool opaque = canvas.SetBackgroundOpaque(false);
    canvas.SetPen({{255, 0, 0}, 1, platform::PenStyle::Solid});
    CRotate rotate;
    rotate.SetAngles(m_fTilt * kRadiansPerDegree, m_fLastTurn * kRadiansPerDegree,
                     m_fFirstTurn * kRadiansPerDegree);
    rotate.BuildMatrix(1.0f);
    const float* m = rotate.m_fMatrix;
    const int cx = width / 2, cy = height / 2;
    static constexpr const char* kLetters[3] = {"X", "Y", "Z"};
    for (int e = 0; e < 3; ++e) {
        // Adding 0.5 before the cast rounds a positive coordinate to the nearest pixel: centre 50
        // with element -1 gives 20.5, hence 20.
        const int x = static_cast<int>(static_cast<float>(cx) + 30.0f * m[3 + e] + 0.5f);
        const int y = static_cast<int>(static_cast<float>(cy) + 30.0f * m[6 + e] + 0.5f);
        canvas.Line(cx, cy, x, y);
        const int dx = x - cx, dy = y - cy;
        // Letters of axes pointing left or up are moved further out, by a quarter of dx or half of
        // dy: with dx = -30 and x = 20 the letter starts at 13.
        canvas.TextOut(dx < 0 ? x + dx / 4 : x, dy < 0 ? y + dy / 2 : y, kLetters[e]);
    }
    canvas.SetBackgroundOpaque(opaque);
}

// Parses into local variables and copies them to the members only when every field passes, so a
// refusal leaves the earlier numbers whole.
int Viewer3DForm::ReadControls() {
    m_pHost->TakeValues();
    using namespace field_text;
    int cropMin[3] = {}, cropMax[3] = {}, low = 0, high = 0, step = 1;
    float increment = 0.0f;
    std::string error;
    int control = 0;
    static constexpr int kMinControls[3] = {kCropMinX, kCropMinY, kCropMinZ};
    static constexpr int kMaxControls[3] = {kCropMaxX, kCropMaxY, kCropMaxZ};
    // Keeps the first problem only; the order of the calls below therefore decides which message
    // appears and which field gets the focus.
    auto check = [&](const std::string& problem, int id) {
        if (error.empty() && !problem.empty()) {
            error = problem;
            control = id;
        }
    };
    for (int a = 0; a < 3; ++a) check(ReadInt(m_strCropMin[a], cropMin[a]), kMinControls[a]);
    for (int a = 0; a < 3; ++a) check(ReadInt(m_strCropMax[a], cropMax[a]), kMaxControls[a]);
    check(ReadInt(m_strGrayLow, 0, 255, low), kGrayLow);
    check(ReadInt(m_strGrayHigh, 0, 255, high), kGrayHigh);
    check(ReadInt(m_strStep, 1, 10, step), kStep);
    check(ReadFloat(m_strIncrement, 0.0f, 360.0f, increment), kIncrement);
    if (!error.empty()) {
        platform::Ui().MessageBox(error, platform::MsgOk | platform::MsgIconExclamation, 0);
        m_pHost->FocusControl(control);
        return 0;
    }
    for (int a = 0; a < 3; ++a) {
        m_nCropMin[a] = cropMin[a];
        m_nCropMax[a] = cropMax[a];
    }
    // The limits 0 to 255 given above make this narrowing lossless; 256 would otherwise wrap to 0.
    m_nGrayLow = static_cast<std::uint8_t>(low);
    m_nGrayHigh = static_cast<std::uint8_t>(high);
    m_nStep = step;
    m_fIncrement = increment;
    return 1;
}

void Viewer3DForm::FormatValues() {
    using namespace field_text;
    for (int a = 0; a < 3; ++a) {
        m_strCropMin[a] = FromInt(m_nCropMin[a]);
        m_strCropMax[a] = FromInt(m_nCropMax[a]);
    }
    m_strGrayLow = FromInt(m_nGrayLow);
    m_strGrayHigh = FromInt(m_nGrayHigh);
    m_strStep = FromInt(m_nStep);
    m_strIncrement = FromFloat(m_fIncrement);
}

// The texts are rebuilt from the numbers first, so typed text that ReadControls has not yet taken
// is replaced.
void Viewer3DForm::ShowControls() {
    FormatValues();
    m_pHost->ShowValues();
}

} // namespace app
