/*
 * Translates the Canvas drawing calls into QPainter calls while keeping its own pen, brush,
 * colours, text alignment and current position. The setters mostly just store a value and return
 * the old one, so a caller can put it back later; the drawing methods hand pen and brush to the
 * painter right before use. Line shapes go through StrokeSegment, which leaves out the end pixel,
 * so that joined segments paint each joint once. The constructor saves the painter's state and the
 * destructor restores it, so the painter must outlive the canvas.
 */
#include "platform/qt/QtCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QFont ToQFont(const Font& f) {
    QFont font(QString::fromStdString(f.family));
    // Qt rejects a pixel size of zero or less, so 1 is the smallest size passed on.
    font.setPixelSize(f.pixelSize > 0 ? f.pixelSize : 1);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

QString ToQString(std::string_view text) {
    // The length is passed along because a string_view need not end with a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int Sign(int v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

} // namespace

// The transform found here becomes the base to which SetOrigin adds its offset. The font is set at
// once because the text methods measure with the painter's font, not with m_font.
QtCanvas::QtCanvas(QPainter& painter, bool printing)
    : m_painter(painter), m_base(painter.transform()), m_printing(printing) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setFont(ToQFont(m_font));
}

QtCanvas::~QtCanvas() {
    m_painter.restore();
}

Pen QtCanvas::SetPen(const Pen& pen) {
    Pen old = m_pen;
    m_pen = pen;
    return old;
}

Brush QtCanvas::SetBrush(const Brush& brush) {
    Brush old = m_brush;
    m_brush = brush;
    return old;
}

Font QtCanvas::SetFont(const Font& font) {
    Font old = m_font;
    m_font = font;
    m_painter.setFont(ToQFont(font));
    return old;
}

Rgb QtCanvas::SetTextColor(Rgb color) {
    Rgb old = m_textColor;
    m_textColor = color;
    return old;
}

Rgb QtCanvas::SetBackgroundColor(Rgb color) {
    Rgb old = m_background;
    m_background = color;
    return old;
}

bool QtCanvas::SetBackgroundOpaque(bool opaque) {
    bool old = m_opaque;
    m_opaque = opaque;
    return old;
}

unsigned QtCanvas::SetTextAlign(unsigned align) {
    unsigned old = m_align;
    m_align = align;
    return old;
}

// Called before each stroke, since text output and polygon fills set other pens on the same
// painter. The dot pattern is not part of the Qt pen: StrokeSegment chooses those pixels itself.
void QtCanvas::ApplyPen() {
    if (m_pen.style == PenStyle::Null) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(m_pen.color));
    const int width = m_pen.width < 1 ? 1 : m_pen.width;
    pen.setWidth(width == 1 ? 0 : width); // 0: the one-pixel cosmetic pen
    pen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
}

void QtCanvas::ApplyBrush() {
    if (m_brush.style == BrushStyle::Null)
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(ToQColor(m_brush.color));
}

void QtCanvas::MoveTo(int x, int y) {
    m_position = {x, y};
}

void QtCanvas::StrokeSegment(Point a, Point b) {
    if (a == b) return;
    // Qt's one-pixel cosmetic pen with flat caps leaves out a line's last
    // pixel, as the canvas wants; wider pens cover their ends.
    if (m_pen.style == PenStyle::Solid || m_pen.width > 1) {
        m_painter.drawLine(a.x, a.y, b.x, b.y);
        return;
    }
    // Dotted: every other pixel of the line from a, b left out.
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int adx = std::abs(dx), ady = std::abs(dy);
    // The longer axis gives the number of pixels, as the walk below moves one pixel along it in
    // every pass.
    const int steps = adx > ady ? adx : ady;
    std::vector<QPoint> points;
    points.reserve(static_cast<std::size_t>(steps / 2 + 1));
    int x = a.x, y = a.y;
    const int sx = Sign(dx), sy = Sign(dy);
    // Bresenham's error term decides when the shorter axis moves too. From (0,0) to (4,2) the walk
    // visits (0,0), (1,0), (2,1) and (3,1); the even passes keep (0,0) and (2,1), and the end
    // (4,2) is not reached.
    int err = (adx > ady ? adx : -ady) / 2;
    for (int i = 0; i < steps; ++i) {
        if (i % 2 == 0) points.emplace_back(x, y);
        const int e = err;
        if (e > -adx) {
            err -= ady;
            x += sx;
        }
        if (e < ady) {
            err += adx;
            y += sy;
        }
    }
    m_painter.drawPoints(points.data(), static_cast<int>(points.size()));
}

void QtCanvas::LineTo(int x, int y) {
    if (m_pen.style != PenStyle::Null) {
        ApplyPen();
        StrokeSegment(m_position, {x, y});
    }
    // The position moves even with a null pen, so that the next LineTo starts from the right
    // point.
    m_position = {x, y};
}

void QtCanvas::Polyline(const Point* points, int count) {
    if (count < 2 || m_pen.style == PenStyle::Null) return;
    ApplyPen();
    for (int i = 1; i < count; ++i) StrokeSegment(points[i - 1], points[i]);
}

// Fills first and strokes afterwards, so the outline stays on top of the fill. The fill runs
// without a pen because Qt would otherwise draw its own outline, with different end pixels.
void QtCanvas::Polygon(const Point* points, int count) {
    if (count < 2) return;
    QPolygon polygon;
    for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
    if (m_brush.style != BrushStyle::Null) {
        m_painter.setPen(Qt::NoPen);
        ApplyBrush();
        m_painter.drawPolygon(polygon);
    }
    if (m_pen.style != PenStyle::Null) {
        ApplyPen();
        // The modulo closes the outline: with 3 points the last segment runs from point 2 back to
        // point 0.
        for (int i = 0; i < count; ++i) StrokeSegment(points[i], points[(i + 1) % count]);
    }
}

void QtCanvas::Rectangle(const Rect& r) {
    if (r.IsEmpty()) return;
    // The fill covers the full rectangle, and the outline is then painted over its border.
    if (m_brush.style != BrushStyle::Null)
        m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(m_brush.color));
    if (m_pen.style == PenStyle::Null) return;
    if (m_pen.style == PenStyle::Solid) {
        // The outline lies inside the rectangle, the pen's width thick.
        const int w = std::min({m_pen.width < 1 ? 1 : m_pen.width, r.Width(), r.Height()});
        const QColor c = ToQColor(m_pen.color);
        // Four filled bands instead of a stroked path keep a thick pen from spilling over the
        // edge. For a rectangle from (10,10) to (30,20) and a pen of 3, the top band starts at y =
        // 10 and the bottom band at y = 17. A pen thicker than the rectangle is cut to its smaller
        // side, so the bands stay within it.
        m_painter.fillRect(QRect(r.left, r.top, r.Width(), w), c);
        m_painter.fillRect(QRect(r.left, r.bottom - w, r.Width(), w), c);
        m_painter.fillRect(QRect(r.left, r.top, w, r.Height()), c);
        m_painter.fillRect(QRect(r.right - w, r.top, w, r.Height()), c);
        return;
    }
    // Right and bottom are exclusive, so the last pixels lie at right - 1 and bottom - 1.
    const Point corners[4] = {
        {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
    ApplyPen();
    for (int i = 0; i < 4; ++i) StrokeSegment(corners[i], corners[(i + 1) % 4]);
}

void QtCanvas::Ellipse(const Rect& r) {
    if (r.IsEmpty()) return;
    ApplyPen();
    ApplyBrush();
    // The outline's pixels run from left to right - 1.
    m_painter.drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void QtCanvas::FillRect(const Rect& r, Rgb color) {
    if (r.IsEmpty()) return;
    m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color));
}

// Reduces each alignment to the top left corner of the text box, which serves both the background
// and the text. With a height of 15, an ascent of 12 and y = 100, bottom alignment gives top = 85
// and baseline alignment gives top = 88.
void QtCanvas::TextOut(int x, int y, std::string_view text) {
    const QString s = ToQString(text);
    const QFontMetrics metrics(m_painter.font(), m_painter.device());
    const int width = metrics.horizontalAdvance(s);
    const int height = metrics.height();
    int left = x;
    switch (m_align & AlignHorizontalMask) {
    case AlignRight:
        left = x - width;
        break;
    case AlignCenter:
        left = x - width / 2;
        break;
    default:
        break;
    }
    int top = y;
    switch (m_align & AlignVerticalMask) {
    case AlignBottom:
        top = y - height;
        break;
    case AlignBaseline:
        top = y - metrics.ascent();
        break;
    default:
        break;
    }
    if (m_opaque) m_painter.fillRect(QRect(left, top, width, height), ToQColor(m_background));
    m_painter.setPen(ToQColor(m_textColor));
    // drawText takes the baseline, not the top, hence the added ascent.
    m_painter.drawText(left, top + metrics.ascent(), s);
}

// Uses the same metrics as TextOut, so the size matches the background box painted there.
Size QtCanvas::TextExtent(std::string_view text) const {
    const QFontMetrics metrics(m_painter.font(), m_painter.device());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtCanvas::SetClipRect(const Rect& r) {
    m_painter.setClipRect(QRect(r.left, r.top, r.Width(), r.Height()));
}

void QtCanvas::ResetClip() {
    m_painter.setClipping(false);
}

// Copies the pixels, so the result does not depend on the caller's buffer afterwards. Without a
// palette, index i becomes the grey level i.
QImage QtCanvas::ToQImage(const IndexedImage& image) {
    QImage out(image.width, image.height, QImage::Format_Indexed8);
    if (out.isNull() || !image.pixels) return out;
    QList<QRgb> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = image.palette ? qRgb(image.palette[i].r, image.palette[i].g, image.palette[i].b)
                                 : qRgb(i, i, i);
    out.setColorTable(table);
    // Rows are copied one by one because the strides may differ: Qt pads each scan line to a
    // multiple of four bytes, so a row of 5 pixels takes 8.
    for (int r = 0; r < image.height; ++r)
        std::copy(image.pixels + r * image.stride, image.pixels + r * image.stride + image.width,
                  out.scanLine(r));
    return out;
}

void QtCanvas::DrawImage(const IndexedImage& image, const Rect& destination, const Rect& source) {
    if (destination.IsEmpty() || source.IsEmpty() || image.width < 1 || image.height < 1) return;
    const QImage q = ToQImage(image);
    if (q.isNull()) return;
    m_painter.drawImage(
        QRect(destination.left, destination.top, destination.Width(), destination.Height()), q,
        QRect(source.left, source.top, source.Width(), source.Height()));
}

Point QtCanvas::SetOrigin(Point origin) {
    Point old = m_origin;
    m_origin = origin;
    // Starting from the base makes origins replace each other instead of adding up: an x of 10
    // followed by an x of 5 shifts by 5, not by 15.
    QTransform t = m_base;
    t.translate(origin.x, origin.y);
    m_painter.setTransform(t);
    return old;
}

int QtCanvas::DotsPerInchX() const {
    return m_painter.device() ? m_painter.device()->logicalDpiX() : 96;
}

int QtCanvas::DotsPerInchY() const {
    return m_painter.device() ? m_painter.device()->logicalDpiY() : 96;
}

// The size of the whole paint device, regardless of the origin, the base transform and the clip.
Rect QtCanvas::DeviceRect() const {
    const QPaintDevice* d = m_painter.device();
    return d ? Rect{0, 0, d->width(), d->height()} : Rect{};
}

} // namespace platform
