// The measures of a view's painting (app/DornoView paints): the background
// of its kind, the place of the model picture and the scrolled area; and the
// splash window's big icon.
#pragma once

#include "app/CommandTable.h"
#include "platform/Canvas.h"

class CDornoDoc;

namespace app {

// (64, 128, 128) behind a model slice, white behind the plots.
platform::Rgb ViewBackground(char kind);
// The picture's rectangle: origin plus the bitmap's size, both times zoom
// (and the print factors), rounded.
platform::Rect ModelPictureRect(const CDornoDoc& doc, const ViewState& view, double printX = 1.0,
                                double printY = 1.0);
// The scrolled area: the bitmap times zoom plus the origin plus 5 pixels.
platform::Size ViewScrollSize(const CDornoDoc& doc, const ViewState& view);
// The splash window's double-size icon in a control of `client` size: the
// icon stretched to (2, 2) .. (client - 6), with a black frame and a
// dark-gray shadow on its right and bottom.
void DrawBigIcon(platform::Canvas& canvas, const platform::IndexedImage& icon,
                 const platform::Rect& client);

} // namespace app
