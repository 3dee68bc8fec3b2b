// A canvas that draws nothing and keeps every primitive with the pen, brush,
// font and text state it was drawn with, so that tests can compare a
// drawing with hand-worked primitives.
#pragma once

#include "platform/Canvas.h"

#include <string>
#include <vector>

namespace testing_support {

enum class CanvasOp { Line, Polyline, Polygon, Rectangle, Ellipse, FillRect, Text, Image, Clip };

struct RecordedPrimitive {
    CanvasOp op;
    std::vector<platform::Point> points; // Line: from, to; Polyline, Polygon: the points
    platform::Rect rect;                 // Rectangle, Ellipse, FillRect, Clip; Image: destination
    platform::Rect source;               // Image: source rectangle
    platform::Rgb color;                 // FillRect: its colour; Text: the text colour
    std::string text;                    // Text
    unsigned align = 0;                  // Text
    bool opaque = true;                  // Text: background opaque
    platform::Pen pen;
    platform::Brush brush;
    platform::Font font;
    platform::IndexedImage image; // Image (pointers as given)
};

class RecordingCanvas : public platform::Canvas {
public:
    // A screen of the given size at 96 dots per inch, or a printed page.
    explicit RecordingCanvas(platform::Rect device = {0, 0, 800, 600}, int dpiX = 96,
                             int dpiY = 96, bool printing = false)
        : m_device(device), m_dpiX(dpiX), m_dpiY(dpiY), m_printing(printing) {}

    platform::Pen SetPen(const platform::Pen& pen) override;
    platform::Brush SetBrush(const platform::Brush& brush) override;
    platform::Font SetFont(const platform::Font& font) override;
    platform::Rgb SetTextColor(platform::Rgb color) override;
    platform::Rgb SetBackgroundColor(platform::Rgb color) override;
    bool SetBackgroundOpaque(bool opaque) override;
    unsigned SetTextAlign(unsigned align) override;
    platform::Pen GetPen() const override { return m_pen; }
    platform::Brush GetBrush() const override { return m_brush; }
    platform::Font GetFont() const override { return m_font; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const platform::Point* points, int count) override;
    void Polygon(const platform::Point* points, int count) override;
    void Rectangle(const platform::Rect& rect) override;
    void Ellipse(const platform::Rect& rect) override;
    void FillRect(const platform::Rect& rect, platform::Rgb color) override;
    void TextOut(int x, int y, std::string_view text) override;
    // A fixed estimate, so that tests do not depend on fonts: each character
    // is 0.6 x the pixel size wide (rounded over the whole text), and the
    // text is one pixel size high.
    platform::Size TextExtent(std::string_view text) const override;
    void SetClipRect(const platform::Rect& rect) override;
    void ResetClip() override;
    void DrawImage(const platform::IndexedImage& image, const platform::Rect& destination,
                   const platform::Rect& source) override;
    platform::Point SetOrigin(platform::Point origin) override;
    int DotsPerInchX() const override { return m_dpiX; }
    int DotsPerInchY() const override { return m_dpiY; }
    bool IsPrinting() const override { return m_printing; }
    platform::Rect DeviceRect() const override { return m_device; }

    // Primitives in drawing order, in device coordinates (origin applied).
    std::vector<RecordedPrimitive> primitives;
    // Only the primitives of one kind.
    std::vector<RecordedPrimitive> Of(CanvasOp op) const;
    // Every text drawn, in order.
    std::vector<std::string> Texts() const;
    platform::Point CurrentPosition() const { return m_position; }

private:
    RecordedPrimitive Start(CanvasOp op) const;
    platform::Point Device(int x, int y) const { return {x + m_origin.x, y + m_origin.y}; }
    platform::Rect Device(const platform::Rect& r) const {
        return {r.left + m_origin.x, r.top + m_origin.y, r.right + m_origin.x,
                r.bottom + m_origin.y};
    }

    platform::Rect m_device;
    int m_dpiX, m_dpiY;
    bool m_printing;
    platform::Pen m_pen;
    platform::Brush m_brush;
    platform::Font m_font;
    platform::Rgb m_textColor{0, 0, 0};
    platform::Rgb m_background{255, 255, 255};
    bool m_opaque = true;
    unsigned m_align = platform::AlignLeft | platform::AlignTop;
    platform::Point m_position;
    platform::Point m_origin;
};

} // namespace testing_support
