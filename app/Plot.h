// The plot of a curve store (receiver signals, spectrum, attenuation):
// axes with ticks and numeric labels, titles, an optional dotted grid, a
// colour legend and the curves, drawn through a Canvas so that the screen,
// the printed page and the tests share one drawing.
#pragma once

#include "platform/Canvas.h"

#include <string>

class CPlotData;

namespace app {

// Draws the store into the rectangle. On a printed page the rectangle, the
// margins, fonts, lengths, gaps and line widths grow by the smaller of the
// page-to-rectangle ratios (the plot starts at the rectangle's top-left).
// Returns 1, or 0 when nothing is drawn (no curves, an empty rectangle).
int DrawPlot(const platform::Rect& rect, const CPlotData& plot, platform::Canvas& canvas);

// Draws one curve with the current pen into the plot box (x0, y0, x1, y1 =
// left, top, right, bottom). A point is drawn when it lies within the bounds
// and its x is below xLimit; each run of such points of two or more is one
// line, sent in polylines of at most 1024 points that share their end
// points. Bounds that are not finite or not increasing draw nothing.
void DrawCurve(const platform::Rect& box, float xMin, float yMin, float xMax, float yMax,
               float xLimit, const float* x, const float* y, int count, platform::Canvas& canvas);

// The value with `digits` decimals (halves away from zero), at least one
// digit before the point, a minus only when the rounded value is not 0;
// "%g" when the value is not finite or too large for 64-bit digits.
std::string FormatAxisNumber(float value, int digits);

// Text width estimate used to place plot texts: characters x font size
// (tenths of a point) x 0.08 pixels.
double PlotTextWidth(const std::string& text, int fontTenths);

// Pixel size of a font of the given tenths of a point (96 pixels per inch).
int PlotFontPixels(int fontTenths);

} // namespace app
