/*
 * Keeps a modeless window's axis, slice index and object box in step with the document bound to
 * it. Bind must come before Open, which creates the window through the host. Control events end in
 * Refresh, which reads the edit, has the document show the slice, updates its views and then
 * recomputes the range. OnClose writes axis and index back and unbinds the document.
 */
#include "app/SliceViewerForm.h"

#include "app/FieldText.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace app {

namespace {

int ValidAxis(int axis) {
    // Any number outside 1 to 3 falls back to 3, the Z axis.
    return axis >= 1 && axis <= 3 ? axis : 3;
}

// A slice index from a real number, kept within the int range.
int ToIndex(double value) {
    // The negated comparison also catches NaN, which lands on INT_MIN. Casting a double outside
    // the int range would be undefined.
    if (!(value > INT_MIN)) return INT_MIN;
    if (!(value < INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

} // namespace

SliceViewerForm::SliceViewerForm(ModelessWindowHost* host)
    : m_strSlice(field_text::FromInt(0)), m_pHost(host ? host : &ModelessWindowHost::None()) {}

void SliceViewerForm::SetHost(ModelessWindowHost* host) {
    m_pHost = host ? host : &ModelessWindowHost::None();
}

void SliceViewerForm::Bind(CDornoDoc& doc) {
    m_pDoc = &doc;
    m_nAxis = ValidAxis(doc.m_nSliceDir);
    m_nSlice = doc.m_nSliceIndex;
    m_strSlice = field_text::FromInt(m_nSlice);
}

int SliceViewerForm::Open() {
    if (m_bOpen) return 1;
    if (!m_pDoc) return 0;
    if (!m_pHost->CreateWindow()) {
        // Nothing stays bound to a window that does not exist.
        m_pDoc = nullptr;
        return 0;
    }
    m_bInitialized = 1;
    if (!m_pDoc->m_bRunning) m_bObject = 1;
    // Each opening refreshes at its first tick.
    m_nTimerAxis = -1;
    UpdateRange();
    m_bOpen = 1;
    ShowControls();
    return 1;
}

void SliceViewerForm::OnClose() {
    if (!m_bOpen) return;
    // Flags and document are cleared before the window is destroyed, so a second call arriving
    // meanwhile returns at the first test.
    m_bOpen = 0;
    m_bInitialized = 0;
    if (m_pDoc) {
        m_pDoc->m_nSliceDir = m_nAxis;
        m_pDoc->m_nSliceIndex = m_nSlice;
    }
    m_pDoc = nullptr;
    m_pHost->DestroyWindow();
}

void SliceViewerForm::OnAxis(int axis) {
    m_nAxis = ValidAxis(axis);
    Refresh();
}

void SliceViewerForm::OnSliceChanged() {
    Refresh();
}

void SliceViewerForm::OnObjectCheck() {
    if (!m_pDoc || !ReadControls()) return;
    if (!m_pDoc->m_bRunning) {
        m_bObject = 1;
    } else {
        // The index moves between voxel slices and node slices.
        const double v = m_pDoc->GetVoxelsPerCell();
        // Adding 0.5 before the cast rounds to the nearest slice. With 2 voxels per cell, node
        // slice 5 becomes voxel slice 10 (10.5 cut), and voxel slice 9 becomes node slice 5 (10 /
        // 2 + 0.5 = 5.5 cut). A zero or non-finite ratio leaves the index as it is.
        if (v > 0.0 && std::isfinite(v))
            m_nSlice = m_bObject ? ToIndex(v * m_nSlice + 0.5)
                                 : ToIndex((static_cast<double>(m_nSlice) + 1.0) / v + 0.5);
    }
    // Must precede Refresh, which reads the edit back and would otherwise replace the converted
    // index with the old text.
    ShowControls();
    Refresh();
}

void SliceViewerForm::OnHelp() const {
    platform::Ui().ShowHelp(kHelpTopic);
}

void SliceViewerForm::OnTimer() {
    if (!m_bOpen || m_nAxis == m_nTimerAxis) return;
    m_nTimerAxis = m_nAxis;
    Refresh();
}

void SliceViewerForm::UpdateRange() {
    if (!m_pDoc) return;
    const CDornoDoc& d = *m_pDoc;
    const int axis = ValidAxis(m_nAxis);
    int largest = 0;
    if (m_bObject)
        largest = (axis == 1 ? d.m_nx : axis == 2 ? d.m_ny : d.m_nz) - 1;
    else
        largest = axis == 1 ? d.m_nI : axis == 2 ? d.m_nJ : d.m_nK;
    // An object of size 0 gives -1 above; clamp needs an upper bound that is not below 0.
    largest = std::max(largest, 0);
    m_nSliceMax = largest;
    m_strRange = "Max. Slice: " + field_text::FromInt(largest);
    m_nSlice = std::clamp(m_nSlice, 0, largest);
    ShowControls();
}

void SliceViewerForm::Refresh() {
    if (!m_bInitialized || !m_pDoc || !ReadControls()) return;
    CDornoDoc& d = *m_pDoc;
    // Wave slices are shown during a run only; otherwise the box is forced back on.
    if (!d.m_bRunning) m_bObject = 1;
    const int shown =
        m_bObject ? d.ShowObjectSlice(m_nSlice, m_nAxis) : d.ShowWaveSlice(m_nSlice, m_nAxis);
    if (shown) {
        d.UpdateDib();
        d.UpdateAllViews(nullptr, 'm');
    } else {
        m_nSlice = 0;
        ShowControls();
    }
    UpdateRange();
    m_pHost->RepaintPreview();
}

// Updates the form and its preview but does not redraw the document's views, unlike Refresh.
void SliceViewerForm::ShowDocumentSlice(CDornoDoc& doc) {
    Bind(doc);
    if (!m_bOpen) return;
    if (!doc.m_bRunning) m_bObject = 1;
    UpdateRange();
    m_pHost->RepaintPreview();
}

void SliceViewerForm::DrawOrientation(platform::Canvas& canvas, int width, int height) const {
    canvas.FillRect({0, 0, width, height}, {255, 255, 255});
    static constexpr const char* kLetters[3][3] = {
        {"x", "Y", "Z"}, {"y", "Z", "X"}, {"z", "X", "Y"}};
    if (m_nAxis < 1 || m_nAxis > 3) return;
    // A row holds the letters for the centre, the right arm and the lower arm: axis 1 puts "x" at
    // the centre, "Y" to the right and "Z" below.
    const char* const* letters = kLetters[m_nAxis - 1];
    platform::CanvasStateSaver saved(canvas);
    canvas.SetPen({{255, 0, 0}, 1, platform::PenStyle::Solid});
    const int cx = static_cast<int>(0.2 * width + 0.5);
    const int cy = static_cast<int>(0.2 * height + 0.5);
    canvas.Ellipse({cx - 5, cy - 5, cx + 5, cy + 5});
    canvas.Ellipse({cx - 2, cy - 2, cx + 2, cy + 2});
    canvas.TextOut(cx + 6, cy, letters[0]);
    canvas.Line(cx, cy, cx + 40, cy);
    canvas.TextOut(cx + 40, cy, letters[1]);
    canvas.Line(cx, cy, cx, cy + 40);
    canvas.TextOut(cx, cy + 40, letters[2]);
}

int SliceViewerForm::ReadControls() {
    m_pHost->TakeValues();
    // An empty error text means success.
    const std::string error = field_text::ReadInt(m_strSlice, m_nSlice);
    if (error.empty()) return 1;
    platform::Ui().MessageBox(error, platform::MsgOk | platform::MsgIconExclamation, 0);
    m_pHost->FocusControl(kSliceEdit);
    return 0;
}

void SliceViewerForm::ShowControls() {
    m_strSlice = field_text::FromInt(m_nSlice);
    m_pHost->ShowValues();
}

} // namespace app
