/*
 * Turns a view's zoom and scroll origin into pixel rectangles and sizes for its picture, and
 * paints a stretched icon with a frame and shadow. Nothing here keeps state: the measures are
 * computed afresh from the document and view passed in.
 */
#include "app/ViewPaint.h"

#include "model/DornoDoc.h"

#include <cmath>

namespace app {

platform::Rgb ViewBackground(char kind) {
    return kind == 'm' ? platform::Rgb{64, 128, 128} : platform::Rgb{255, 255, 255};
}

platform::Rect ModelPictureRect(const CDornoDoc& doc, const ViewState& view, double printX,
                                double printY) {
    // Zoom scales the bitmap but not the origin, which takes only the print factor. With origin
    // 10, bitmap width 200, zoom 1.5 and print factor 2, left is 20, width 600 and right 620.
    const int left = static_cast<int>(std::lround(view.originX * printX));
    const int top = static_cast<int>(std::lround(view.originY * printY));
    const int width = static_cast<int>(std::lround(doc.m_nDibWidth * view.zoom * printX));
    const int height = static_cast<int>(std::lround(doc.m_nDibHeight * view.zoom * printY));
    return {left, top, left + width, top + height};
}

platform::Size ViewScrollSize(const CDornoDoc& doc, const ViewState& view) {
    return {static_cast<int>(std::lround(doc.m_nDibWidth * view.zoom + view.originX + 5)),
            static_cast<int>(std::lround(doc.m_nDibHeight * view.zoom + view.originY + 5))};
}

void DrawBigIcon(platform::Canvas& canvas, const platform::IndexedImage& icon,
                 const platform::Rect& client) {
    // An icon without a size would make the scale factors below divide by zero.
    if (!icon.pixels || icon.width < 1 || icon.height < 1) return;
    const int width = client.Width() - 8;
    const int height = client.Height() - 8;
    if (width < 8 || height < 8) return;
    // In the icon's own pixels: frame from (0, 0) to 4 short of its right and
    // bottom, shadows 4 pixels wide; stretched onto the control.
    const double sx = static_cast<double>(width) / icon.width;
    const double sy = static_cast<double>(height) / icon.height;
    // A 72-pixel control and a 32-pixel icon give a width of 64 and a scale of 2, so x(32) lies 66
    // pixels from the control's left edge.
    auto x = [&](int ix) { return client.left + 2 + static_cast<int>(std::lround(ix * sx)); };
    auto y = [&](int iy) { return client.top + 2 + static_cast<int>(std::lround(iy * sy)); };
    const int w = icon.width, h = icon.height;
    canvas.DrawImage(icon, {x(0), y(0), x(w), y(h)}, {0, 0, w, h});
    platform::CanvasStateSaver saver(canvas);
    canvas.SetPen(platform::Pen{{0, 0, 0}, static_cast<int>(std::lround(sx))});
    // The null brush keeps the frame from covering the icon drawn just before.
    canvas.SetBrush(platform::Brush{{}, platform::BrushStyle::Null});
    canvas.Rectangle({x(0), y(0), x(w - 4), y(h - 4)});
    const platform::Rgb shadow{64, 64, 64};
    canvas.FillRect({x(w - 4), y(4), x(w), y(h)}, shadow);
    canvas.FillRect({x(4), y(h - 4), x(w), y(h)}, shadow);
}

} // namespace app
