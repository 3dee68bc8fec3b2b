// Canvas on a QPainter: the drawing of the overlay, plots and views lands on
// widgets, images and printed pages with the conventions of platform/Canvas.h
// (end points of lines excluded, right and bottom edges exclusive, images
// scaled to the nearest pixel, no smoothing).
#pragma once

#include "platform/Canvas.h"

#include <QTransform>

class QPainter;
class QImage;

namespace platform {

class QtCanvas : public Canvas {
public:
    // Draws through the painter from its current transform on; printing
    // marks a printed page.
    explicit QtCanvas(QPainter& painter, bool printing = false);
    ~QtCanvas() override;

    Pen SetPen(const Pen& pen) override;
    Brush SetBrush(const Brush& brush) override;
    Font SetFont(const Font& font) override;
    Rgb SetTextColor(Rgb color) override;
    Rgb SetBackgroundColor(Rgb color) override;
    bool SetBackgroundOpaque(bool opaque) override;
    unsigned SetTextAlign(unsigned align) override;
    Pen GetPen() const override { return m_pen; }
    Brush GetBrush() const override { return m_brush; }
    Font GetFont() const override { return m_font; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const Point* points, int count) override;
    void Polygon(const Point* points, int count) override;
    void Rectangle(const Rect& rect) override;
    void Ellipse(const Rect& rect) override;
    void FillRect(const Rect& rect, Rgb color) override;
    void TextOut(int x, int y, std::string_view text) override;
    Size TextExtent(std::string_view text) const override;
    void SetClipRect(const Rect& rect) override;
    void ResetClip() override;
    void DrawImage(const IndexedImage& image, const Rect& destination, const Rect& source) override;
    Point SetOrigin(Point origin) override;
    int DotsPerInchX() const override;
    int DotsPerInchY() const override;
    bool IsPrinting() const override { return m_printing; }
    Rect DeviceRect() const override;

    // The image as a QImage of 8-bit indices with its colour table.
    static QImage ToQImage(const IndexedImage& image);

private:
    void ApplyPen();
    void ApplyBrush();
    // Strokes from a to b without the pixel at b, with the current pen.
    void StrokeSegment(Point a, Point b);

    QPainter& m_painter;
    QTransform m_base;
    bool m_printing;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    Rgb m_textColor{0, 0, 0};
    Rgb m_background{255, 255, 255};
    bool m_opaque = true;
    unsigned m_align = AlignLeft | AlignTop;
    Point m_position;
    Point m_origin;
};

} // namespace platform
