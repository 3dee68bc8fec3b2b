/*
 * Keeps one view in step with its document and turns window events into painting and status texts.
 * The view joins the document on construction, takes its kind at the first update and rereads the
 * zoom at every later one. Kind, zoom and origin live in m_state, which painting, printing and
 * mouse handling all read, so the first update has to come before them. Kind 'm' paints the
 * document's picture with the map over it, while the other kinds look up a plot store. The
 * document is held by reference, so a view that outlives it must be marked detached before it is
 * destroyed.
 */
#include "app/DornoView.h"

#include "app/Dib.h"
#include "app/ModelessWindows.h"
#include "app/Plot.h"
#include "app/PlotOptionsForm.h"
#include "app/ViewPaint.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// The image column or row under a position in image pixels; -1 for any
// position outside the range of int.
int PixelIndex(double position) {
    // Floor turns -0.3 into -1, where a plain cast would give 0. The negated test also sends NaN
    // to -1, and the upper limit keeps the cast within int.
    const double f = std::floor(position);
    if (!(f >= 0) || f > INT_MAX) return -1;
    return static_cast<int>(f);
}

} // namespace

const std::string& SaveNewObjectPrompt() {
    static const std::string text =
        "It is required to save the new object before further settings."
        "\nDo you want to save it now?"
        "\n\n(Otherwise use 'Wave->Geometry->Save Geometry' to do so later.)";
    return text;
}

CDornoView::CDornoView(CDornoDoc& doc) : m_doc(doc) {
    m_state.zoom = doc.m_fZoom;
    doc.AddView(this);
}

CDornoView::~CDornoView() {
    // After detaching, the reference may no longer lead to a living document, so nothing behind it
    // is touched.
    if (m_bDetached) return;
    m_doc.RemoveView(this);
    // A restart or a playback must not find a closed view as its parent.
    if (m_doc.m_pRunView == this) m_doc.m_pRunView = nullptr;
}

void CDornoView::OnInitialUpdate() {
    // The kind is read only here, so the document's next view kind must be set before this call;
    // OnUpdate leaves it alone.
    m_state.kind = m_doc.m_chNextViewKind;
    m_state.zoom = m_doc.m_fZoom;
    SetScrollSizes(GetTotalSize());
}

void CDornoView::OnUpdate(platform::View*, char) {
    m_state.zoom = m_doc.m_fZoom;
    SetScrollSizes(GetTotalSize());
    Invalidate();
}

platform::Size CDornoView::GetTotalSize() const {
    return ViewScrollSize(m_doc, m_state);
}

void CDornoView::OnEraseBkgnd(platform::Canvas& canvas, const platform::Rect& clip) const {
    canvas.FillRect(clip, ViewBackground(m_state.kind));
}

void CDornoView::DrawModel(platform::Canvas& canvas, PrintFactors f) {
    if (!m_doc.m_pDib) return;
    const platform::Rect picture = ModelPictureRect(m_doc, m_state, f.x, f.y);
    PaintDIB(canvas, picture, m_doc.m_pDib, {0, 0, DibWidth(m_doc.m_pDib), DibHeight(m_doc.m_pDib)},
             m_doc.m_pPalette);
    // The map takes the picture's corner, zoom and print factors, so that it stays aligned with
    // the picture on screen and on paper.
    m_doc.DrawModelMap(canvas, picture.left, picture.top, m_state.zoom, static_cast<float>(f.x),
                       static_cast<float>(f.y));
}

void CDornoView::OnDraw(platform::Canvas& canvas, const platform::Rect& client) {
    if (m_state.kind == 'm') {
        DrawModel(canvas, canvas.IsPrinting() ? GetPrintFactors(canvas) : PrintFactors{});
        return;
    }
    CPlotData* store = PlotStoreOfKind(m_doc, m_state.kind);
    // Without a store, or when AutoRange returns anything but 1, only the erased background
    // remains.
    if (store && store->AutoRange() == 1) DrawPlot(client, *store, canvas);
}

void CDornoView::OnPrint(platform::Canvas& page, const platform::Rect& client) {
    OnDraw(page, client);
}

PrintFactors CDornoView::GetPrintFactors(const platform::Canvas& page) const {
    // A printer with 300 dots per inch gives a factor of 5.
    PrintFactors f{page.DotsPerInchX() / 60.0, page.DotsPerInchY() / 60.0};
    // The picture with its origin and the room of the face bands right of
    // and below it.
    const double width = m_state.originX + m_doc.m_nDibWidth * m_state.zoom + 20;
    const double height = m_state.originY + m_doc.m_nDibHeight * m_state.zoom + 20;
    const platform::Rect r = page.DeviceRect();
    double shrink = 1.0;
    if (r.Width() > 0 && width * f.x > r.Width()) shrink = r.Width() / (width * f.x);
    // The smaller ratio applies to both axes, so the fit does not distort the picture. A width of
    // 625 at factor 5 needs 3125 dots; on a page of 2500 the shrink is 0.8 and the factor becomes
    // 4.
    if (r.Height() > 0 && height * f.y > r.Height())
        shrink = std::min(shrink, r.Height() / (height * f.y));
    f.x *= shrink;
    f.y *= shrink;
    return f;
}

void CDornoView::OnMouseMove(platform::Point p) {
    CDornoDoc& d = m_doc;
    if (m_state.kind != 'm' || d.m_b3DRendering) {
        d.m_strStatusText.clear();
        d.m_strProgressText.clear();
        return;
    }
    if (d.m_nDibWidth == 1 && d.m_nDibHeight == 1) return;
    d.FormatObjectSize();
    d.m_strStatusText.clear();
    const double zoom = m_state.zoom;
    const double x = (p.x - m_state.originX) / zoom;
    const double y = (p.y - m_state.originY) / zoom;
    // Floor, not truncation: left of or above the picture is outside it.
    const int column = PixelIndex(x);
    const int row = PixelIndex(y);
    const int value = d.GetDisplayPixel(column, row);
    // The status text was cleared above, so it stays empty when there is no pixel under the mouse.
    if (value < 0) return;
    // Uses the unrounded position, not the column: x = 100 at 254 pixels per inch gives 10 mm.
    const double mmX = x * 0.0254 / d.m_fImageResX * 1000;
    const double mmY = y * 0.0254 / d.m_fImageResY * 1000;
    // The slice direction decides which two axes the picture's columns and rows run along.
    const char* format = d.m_nSliceDir == 1   ? "%d (%d,%d)(Y=%.2f,Z=%.2f(mm))"
                         : d.m_nSliceDir == 2 ? "%d (%d,%d)(Z=%.2f,X=%.2f(mm))"
                                              : "%d (%d,%d)(X=%.2f,Y=%.2f(mm))";
    char text[160];
    std::snprintf(text, sizeof text, format, value, column, row, mmX, mmY);
    d.m_strStatusText = text;
    if (!d.m_bWaveSlice)
        d.m_strProgressText = d.GetMaterialNameOfGray(static_cast<std::uint8_t>(value));
}

int CDornoView::ContextSubmenu() const {
    return m_state.kind == 'm' ? 0 : m_state.kind == 'r' ? 1 : -1;
}

int CDornoView::OnLButtonDblClk(dialogs::DialogLauncher& launcher) {
    if (m_state.kind == 'm') return 0;
    return OpenPlotOptions(m_doc, m_state.kind, launcher);
}

void CDornoView::OnSetFocus() {
    ProgramWindows().OnViewFocus(m_doc);
}

} // namespace app
