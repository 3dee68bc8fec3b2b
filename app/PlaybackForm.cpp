/*
 * Moves a document through its saved frames on behalf of a set of buttons and a timer. The play,
 * first and last buttons only record a mode that a later timer tick carries out, while the
 * single-step buttons search at once. Both ways end in one search that loads frames, keeps the
 * step shown and refreshes the fields. A flag noting that a frame took the object's place decides
 * whether closing reloads it. A document must be bound before the window can open.
 */
#include "app/PlaybackForm.h"

#include "app/FieldText.h"
#include "model/DornoDoc.h"
#include "model/WidHeader.h"
#include "platform/Ui.h"

#include <climits>
#include <cmath>

namespace app {

PlaybackForm::PlaybackForm(ModelessWindowHost* host)
    : m_pHost(host ? host : &ModelessWindowHost::None()) {
    m_strStep = field_text::FromInt(m_nStep);
    m_strTime = field_text::FromInt(m_nTime);
    m_strLastStep = field_text::FromInt(m_nLastStep);
}

void PlaybackForm::SetHost(ModelessWindowHost* host) {
    m_pHost = host ? host : &ModelessWindowHost::None();
}

void PlaybackForm::Bind(CDornoDoc& doc, float timeStep, int lastStep) {
    // Binding the same document again only refreshes the time step and last step; the shown step
    // and the replaced flag still hold. For another document both are reset, as they describe
    // frames of the old one.
    if (m_pDoc != &doc) {
        if (m_bActive && m_pDoc && m_bObjectReplaced) ReloadObject(*m_pDoc);
        m_bObjectReplaced = 0;
        m_nShownStep = -1;
    }
    m_pDoc = &doc;
    m_fTimeStep = timeStep;
    m_nLastStep = lastStep;
    UpdateTime();
    ShowControls();
}

int PlaybackForm::Open() {
    if (m_bActive) return 1;
    if (!m_pDoc) return 0;
    if (!m_pHost->CreateWindow()) {
        // Nothing stays bound to a window that does not exist.
        m_pDoc = nullptr;
        return 0;
    }
    m_bActive = 1;
    ShowControls();
    return 1;
}

void PlaybackForm::OnClose() {
    if (!m_bActive) return;
    // The pointer and the flag are copied first because CloseForClosingDocument clears both; the
    // reload then runs with the panel already inactive.
    CDornoDoc* doc = m_pDoc;
    const int replaced = m_bObjectReplaced;
    CloseForClosingDocument();
    if (doc && replaced) ReloadObject(*doc);
}

void PlaybackForm::CloseForClosingDocument() {
    if (!m_bActive) return;
    m_bActive = 0;
    // A panel opened again starts stopped.
    m_nMode = kStopped;
    m_pDoc = nullptr;
    m_bObjectReplaced = 0;
    m_nShownStep = -1;
    m_pHost->DestroyWindow();
}

void PlaybackForm::OnPlayBackward() {
    if (ReadControls()) m_nMode = kPlayingBackward;
}

void PlaybackForm::OnStop() {
    if (ReadControls()) m_nMode = kStopped;
}

void PlaybackForm::OnPlayForward() {
    if (ReadControls()) m_nMode = kPlayingForward;
}

void PlaybackForm::OnFirst() {
    if (ReadControls()) m_nMode = kGoToFirst;
}

void PlaybackForm::OnLast() {
    if (ReadControls()) m_nMode = kGoToLast;
}

void PlaybackForm::OnStepBack() {
    if (!ReadControls()) return;
    m_nMode = kStopped;
    StepBackward();
}

void PlaybackForm::OnStepForward() {
    if (!ReadControls()) return;
    m_nMode = kStopped;
    StepForward();
}

void PlaybackForm::OnTimer() {
    if (!m_bActive) return;
    switch (m_nMode) {
    case kPlayingForward:
        if (!StepForward()) m_nMode = kStopped;
        break;
    case kPlayingBackward:
        if (!StepBackward()) m_nMode = kStopped;
        break;
    case kGoToFirst:
        m_nStep = 0;
        StepBackward();
        m_nMode = kStopped;
        break;
    // Starts one above the last step because the search moves before it loads: with a last step of
    // 1000 it starts at 1001 and tries 1000, 999 and so on.
    case kGoToLast:
        // The last frame that exists, searched downwards from the last step.
        m_nStep = m_nLastStep < INT_MAX ? m_nLastStep + 1 : INT_MAX;
        StepBackward();
        m_nMode = kStopped;
        break;
    default:
        break;
    }
}

int PlaybackForm::StepForward() {
    return Search(1);
}

int PlaybackForm::StepBackward() {
    return Search(-1);
}

// Moves before each load and passes over steps without a frame: from 20, with frames at 20 and 40
// and a last step of 50, forward tries 21 to 40 and loads 40. The next search tries 41 to 50,
// finds none and returns to 40.
int PlaybackForm::Search(int direction) {
    if (!m_pDoc) return 0;
    const int from = m_nStep;
    int loaded = 0;
    for (;;) {
        if (direction > 0)
            m_nStep = m_nStep < m_nLastStep ? m_nStep + 1 : m_nLastStep;
        else
            m_nStep = m_nStep > 0 ? m_nStep - 1 : 0;
        loaded = LoadFrame(m_nStep);
        // Reaching either end stops playing even when that step loaded, and it is what ends the
        // loop when no frame is found.
        if (direction > 0 ? m_nStep >= m_nLastStep : m_nStep <= 0) {
            m_nMode = kStopped;
            break;
        }
        if (loaded) break;
    }
    if (loaded)
        m_nShownStep = m_nStep;
    else
        m_nStep = m_nShownStep >= 0 ? m_nShownStep : from;
    UpdateTime();
    ShowControls();
    if (loaded && m_bFirstFramePending) {
        m_pDoc->UpdateAllViews(nullptr, 'a');
        m_bFirstFramePending = 0;
    }
    return loaded;
}

int PlaybackForm::LoadFrame(int step) {
    // A negative step names no frame (and -1 would load the object file).
    if (step < 0) return 0;
    const int loaded =
        m_fnLoadFrame ? m_fnLoadFrame(*m_pDoc, step) : m_pDoc->LoadPlaybackFrame(step);
    if (loaded) m_bObjectReplaced = 1;
    return loaded;
}

void PlaybackForm::UpdateTime() {
    const double ns = std::round(static_cast<double>(m_nStep) * 1e9 * m_fTimeStep);
    // The negated tests send a NaN to INT_MIN and hold the rest within int, since casting a double
    // outside that range is undefined. Step 200 at 5e-11 s gives 10 ns.
    m_nTime = !(ns > INT_MIN) ? INT_MIN : !(ns < INT_MAX) ? INT_MAX : static_cast<int>(ns);
}

void PlaybackForm::ReloadObject(CDornoDoc& doc) {
    if (m_fnLoadFrame ? m_fnLoadFrame(doc, -1) : doc.LoadPlaybackFrame(-1)) return;
    // The reader's reason: the load keeps the frame, which must not pass
    // for the model's object (Save Geometry would write it under its name).
    const std::string& path = doc.m_strObjectFileName;
    WidHeader header;
    std::string reason;
    // This second read serves only to fill in the reason; a volume it does return is freed at
    // once.
    if (VoxelVolume volume = ReadWIDFile(header, path.c_str(), &reason))
        Free3DByteArray(header.m_nx, header.m_ny, header.m_nz, volume);
    doc.FreeObject();
    doc.FreeDisplayBitmap();
    doc.m_pDisplayImage = CDornoDoc::Free2DByteArray(doc.m_nImageRows, doc.m_pDisplayImage);
    std::string text = "Unable to reload the 3D object from file " + path + ".";
    if (!reason.empty()) text += " " + reason;
    text += " Please use 'Load Geometry' command under Wave -> Geometry menu to load a 3D object.";
    doc.ReportMessage(text, platform::MsgIconExclamation);
    doc.UpdateAllViews(nullptr, 'a');
}

// Both numbers are parsed into locals before either is stored, so a bad Last Step leaves the old
// Step in force too. On 0 the button handlers return without touching the mode.
int PlaybackForm::ReadControls() {
    m_pHost->TakeValues();
    int step = 0, last = 0;
    std::string error = field_text::ReadInt(m_strStep, step);
    int control = kStep;
    if (error.empty()) {
        error = field_text::ReadInt(m_strLastStep, last);
        control = kLastStep;
    }
    if (!error.empty()) {
        platform::Ui().MessageBox(error, platform::MsgOk | platform::MsgIconExclamation, 0);
        m_pHost->FocusControl(control);
        return 0;
    }
    m_nStep = step;
    m_nLastStep = last;
    return 1;
}

void PlaybackForm::ShowControls() {
    m_strStep = field_text::FromInt(m_nStep);
    m_strTime = field_text::FromInt(m_nTime);
    m_strLastStep = field_text::FromInt(m_nLastStep);
    m_pHost->ShowValues();
}

} // namespace app
