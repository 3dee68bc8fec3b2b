// Canvas: the drawing surface that the slice overlay, the plots, the viewers
// and the renderer's output draw on, so that one drawing serves the screen,
// the printer and the tests. The desktop implements it on QPainter
// (platform/qt/QtCanvas); tests use a recording canvas that keeps every
// primitive (tests/support/RecordingCanvas.h).
//
// Coordinates are integer device pixels after the canvas's origin offset
// (SetOrigin). The defaults are those of a fresh device context: a solid
// black pen one pixel wide, a solid white brush, black text on an opaque
// white background, text aligned at its top-left corner, no clipping.
//
// Conventions the callers rely on:
// - LineTo draws from the current position to the point and excludes the
//   end point; the point becomes the current position.
// - Rectangle and Ellipse take a rectangle whose right and bottom edges are
//   exclusive; the pen outlines the shape inside it and the brush fills it.
// - Polygon outlines with the pen and fills with the brush; Polyline only
//   strokes.
// - A Null pen draws no outline and a Null brush fills nothing.
// - Every Set... returns the previous value, so that a caller can restore it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { Solid, Dot, Null };

struct Pen {
    Rgb color{};
    int width = 1; // device pixels; 0 is one pixel, as 1
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
    Rgb color{255, 255, 255};
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
    std::string family = "DejaVu Sans";
    int pixelSize = 13; // character height in device pixels
    bool bold = false;
    bool italic = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// Text alignment: one horizontal and one vertical flag, or-ed.
enum TextAlign : unsigned {
    AlignLeft = 0x0,
    AlignRight = 0x2,
    AlignCenter = 0x6,
    AlignHorizontalMask = 0x6,
    AlignTop = 0x0,
    AlignBottom = 0x8,
    AlignBaseline = 0x18,
    AlignVerticalMask = 0x18,
};

// An 8-bit indexed image: rows of `width` palette indices, `stride` bytes
// from one row to the next (negative for an image stored bottom-up, with
// `pixels` at its top row), and 256 palette entries.
struct IndexedImage {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    const Rgb* palette = nullptr; // 256 entries
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual Pen SetPen(const Pen& pen) = 0;
    virtual Brush SetBrush(const Brush& brush) = 0;
    virtual Font SetFont(const Font& font) = 0;
    virtual Rgb SetTextColor(Rgb color) = 0;
    // The background behind text: opaque fills a text's box with the
    // colour, transparent leaves what is there.
    virtual Rgb SetBackgroundColor(Rgb color) = 0;
    virtual bool SetBackgroundOpaque(bool opaque) = 0;
    virtual unsigned SetTextAlign(unsigned align) = 0;

    virtual Pen GetPen() const = 0;
    virtual Brush GetBrush() const = 0;
    virtual Font GetFont() const = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const Point* points, int count) = 0;
    virtual void Polygon(const Point* points, int count) = 0;
    virtual void Rectangle(const Rect& rect) = 0;
    virtual void Ellipse(const Rect& rect) = 0;
    // Fills with the colour, no outline, whatever the pen and brush.
    virtual void FillRect(const Rect& rect, Rgb color) = 0;

    // Draws the text at (x, y) by the current alignment.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Width and height of the text in the current font.
    virtual Size TextExtent(std::string_view text) const = 0;

    // Drawing outside the rectangle is dropped until ResetClip.
    virtual void SetClipRect(const Rect& rect) = 0;
    virtual void ResetClip() = 0;

    // Copies the source part of the image onto the destination rectangle,
    // nearest pixel (no smoothing), whatever the two sizes.
    virtual void DrawImage(const IndexedImage& image, const Rect& destination,
                           const Rect& source) = 0;

    // Logical-to-device mapping: drawing coordinates are offset by the
    // origin (a logical point p lands on device pixel p + origin).
    virtual Point SetOrigin(Point origin) = 0;
    // Device resolution (96 on screen, the printer's dots per inch on paper).
    virtual int DotsPerInchX() const = 0;
    virtual int DotsPerInchY() const = 0;
    // True when the canvas is a printed page.
    virtual bool IsPrinting() const = 0;
    // The drawable area in device pixels (a window's client area, a page).
    virtual Rect DeviceRect() const = 0;

    // Convenience: a line from a to b, end point excluded.
    void Line(int x1, int y1, int x2, int y2) {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
};

// Restores a canvas's pen, brush and font when it goes out of scope.
class CanvasStateSaver {
public:
    explicit CanvasStateSaver(Canvas& canvas)
        : m_canvas(canvas), m_pen(canvas.GetPen()), m_brush(canvas.GetBrush()),
          m_font(canvas.GetFont()) {}
    ~CanvasStateSaver() {
        m_canvas.SetPen(m_pen);
        m_canvas.SetBrush(m_brush);
        m_canvas.SetFont(m_font);
    }
    CanvasStateSaver(const CanvasStateSaver&) = delete;
    CanvasStateSaver& operator=(const CanvasStateSaver&) = delete;

private:
    Canvas& m_canvas;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
};

} // namespace platform
