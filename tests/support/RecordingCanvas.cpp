/*
 * Stores drawing calls as a list of primitives instead of painting, so tests can inspect what was
 * drawn. The setters change the current state and return the previous value, which lets drawing
 * code restore it. Each drawing call takes a snapshot of that state through Start, adds its
 * geometry converted by Device and appends the result. Of and Texts then pick from the list in
 * drawing order.
 */
#include "support/RecordingCanvas.h"

#include <cmath>

namespace testing_support {

using platform::Point;
using platform::Rect;
using platform::Rgb;

// Copies the state by value, so a later SetPen or SetFont does not alter primitives already
// recorded. The color starts as the text color, and the background color is not part of the
// snapshot.
RecordedPrimitive RecordingCanvas::Start(CanvasOp op) const {
    RecordedPrimitive p{};
    p.op = op;
    p.pen = m_pen;
    p.brush = m_brush;
    p.font = m_font;
    p.color = m_textColor;
    p.opaque = m_opaque;
    p.align = m_align;
    return p;
}

platform::Pen RecordingCanvas::SetPen(const platform::Pen& pen) {
    platform::Pen old = m_pen;
    m_pen = pen;
    return old;
}

platform::Brush RecordingCanvas::SetBrush(const platform::Brush& brush) {
    platform::Brush old = m_brush;
    m_brush = brush;
    return old;
}

platform::Font RecordingCanvas::SetFont(const platform::Font& font) {
    platform::Font old = m_font;
    m_font = font;
    return old;
}

Rgb RecordingCanvas::SetTextColor(Rgb color) {
    Rgb old = m_textColor;
    m_textColor = color;
    return old;
}

Rgb RecordingCanvas::SetBackgroundColor(Rgb color) {
    Rgb old = m_background;
    m_background = color;
    return old;
}

bool RecordingCanvas::SetBackgroundOpaque(bool opaque) {
    bool old = m_opaque;
    m_opaque = opaque;
    return old;
}

unsigned RecordingCanvas::SetTextAlign(unsigned align) {
    unsigned old = m_align;
    m_align = align;
    return old;
}

// Records nothing by itself. The position is kept after conversion, so an origin change before
// LineTo does not shift the line's start.
void RecordingCanvas::MoveTo(int x, int y) { m_position = Device(x, y); }

void RecordingCanvas::LineTo(int x, int y) {
    RecordedPrimitive p = Start(CanvasOp::Line);
    Point to = Device(x, y);
    p.points = {m_position, to};
    primitives.push_back(std::move(p));
    // Moves on to the end point so that successive calls chain into connected segments.
    m_position = to;
}

// Neither reads nor moves the current position, so a LineTo afterwards still starts from the last
// MoveTo or LineTo.
void RecordingCanvas::Polyline(const Point* points, int count) {
    RecordedPrimitive p = Start(CanvasOp::Polyline);
    for (int i = 0; i < count; ++i) p.points.push_back(Device(points[i].x, points[i].y));
    primitives.push_back(std::move(p));
}

// Points are kept as given; the closing edge is implied by the op and no first point is repeated
// at the end.
void RecordingCanvas::Polygon(const Point* points, int count) {
    RecordedPrimitive p = Start(CanvasOp::Polygon);
    for (int i = 0; i < count; ++i) p.points.push_back(Device(points[i].x, points[i].y));
    primitives.push_back(std::move(p));
}

void RecordingCanvas::Rectangle(const Rect& rect) {
    RecordedPrimitive p = Start(CanvasOp::Rectangle);
    p.rect = Device(rect);
    primitives.push_back(std::move(p));
}

void RecordingCanvas::Ellipse(const Rect& rect) {
    RecordedPrimitive p = Start(CanvasOp::Ellipse);
    p.rect = Device(rect);
    primitives.push_back(std::move(p));
}

void RecordingCanvas::FillRect(const Rect& rect, Rgb color) {
    RecordedPrimitive p = Start(CanvasOp::FillRect);
    p.rect = Device(rect);
    // Overrides the text color set by Start, since this fill takes its color from the argument and
    // not from the brush.
    p.color = color;
    primitives.push_back(std::move(p));
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
    RecordedPrimitive p = Start(CanvasOp::Text);
    p.points = {Device(x, y)};
    p.text = std::string(text);
    primitives.push_back(std::move(p));
}

// Uses a nominal width of 0.6 of the pixel size per byte, so layouts do not depend on installed
// fonts: 5 characters at size 10 measure 30 x 10. Multi-byte characters count once per byte.
platform::Size RecordingCanvas::TextExtent(std::string_view text) const {
    return {static_cast<int>(std::lround(0.6 * m_font.pixelSize * static_cast<double>(text.size()))),
            m_font.pixelSize};
}

// The clip is recorded as an entry in the sequence but not applied: later primitives outside it
// are still stored in full.
void RecordingCanvas::SetClipRect(const Rect& rect) {
    RecordedPrimitive p = Start(CanvasOp::Clip);
    p.rect = Device(rect);
    primitives.push_back(std::move(p));
}

void RecordingCanvas::ResetClip() {
    RecordedPrimitive p = Start(CanvasOp::Clip);
    // Already in device coordinates, so it is not converted again.
    p.rect = m_device;
    primitives.push_back(std::move(p));
}

void RecordingCanvas::DrawImage(const platform::IndexedImage& image, const Rect& destination,
                                const Rect& source) {
    RecordedPrimitive p = Start(CanvasOp::Image);
    p.rect = Device(destination);
    // Selects a part of the image itself, so unlike the destination it is stored unconverted.
    p.source = source;
    p.image = image;
    primitives.push_back(std::move(p));
}

Point RecordingCanvas::SetOrigin(Point origin) {
    Point old = m_origin;
    m_origin = origin;
    return old;
}

// Returns copies, which stay valid when further drawing makes the list grow.
std::vector<RecordedPrimitive> RecordingCanvas::Of(CanvasOp op) const {
    std::vector<RecordedPrimitive> out;
    for (const RecordedPrimitive& p : primitives)
        if (p.op == op) out.push_back(p);
    return out;
}

std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> out;
    for (const RecordedPrimitive& p : primitives)
        if (p.op == CanvasOp::Text) out.push_back(p.text);
    return out;
}

} // namespace testing_support
