/*
 * Draws a whole plot from a curve store: it scales the layout for a printed page, then puts down
 * axes, titles, ticks, grid, legend and lastly the curves. Ticks, labels and curves share one set
 * of widened bounds, so a curve point lines up with the numbers beside it. The pen and font set
 * last apply to whatever is drawn next, so the order of the canvas calls matters.
 */
#include "app/Plot.h"

#include "app/ItemColors.h"
#include "model/PlotData.h"
#include "platform/CLocale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace app {

namespace {

using platform::Canvas;
using platform::Pen;
using platform::PenStyle;
using platform::Point;
using platform::Rect;

constexpr platform::Rgb kBlack{0, 0, 0};

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// The text is joined outside snprintf, so a title may be longer than the buffer and a percent sign
// in it is not read as a format.
std::string FormatG(const char* format, const std::string& text, double value) {
    platform::ScopedCLocale cLocale;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return text + buffer;
}

platform::Font PlotFont(int tenths) {
    platform::Font font;
    font.pixelSize = PlotFontPixels(tenths);
    return font;
}

// A bound pair that leaves no range to map gets max = min + 1.
void Widen(float lo, float& hi) {
    // Equal bounds of 5 and 5 become 5 and 6, and reversed ones also get a new upper bound;
    // DrawCurve draws nothing without a rising range.
    if (!(lo < hi)) hi = lo + 1.0f;
}

// The layout values of one drawing, scaled for the device.
struct Layout {
    int left, right, top, bottom;
    int tickFont, titleFont, legendFont;
    int legendLine, legendSpacing, tickLength, titleGap, labelGap;
    double s;
};

Layout ScaledLayout(const CPlotData& p, double s) {
    auto k = [s](int v) { return Round(v * s); };
    return {k(p.m_nLeftMargin),
            k(p.m_nRightMargin),
            k(p.m_nTopMargin),
            k(p.m_nBottomMargin),
            k(p.m_nTickFont),
            k(p.m_nTitleFont),
            k(p.m_nLegendFont),
            k(p.m_nLegendLine),
            k(p.m_nLegendSpacing),
            k(p.m_nTickLength),
            k(p.m_nTitleGap),
            k(p.m_nLabelGap),
            s};
}

// Odd curves get a base width of 2, even ones 1. The legend sample and the curve both take their
// pen from here, which keeps them matched.
Pen CurvePen(int curve, double s) {
    return Pen{ItemColor(curve), Round((curve % 2 ? 2 : 1) * s), PenStyle::Solid};
}

} // namespace

double PlotTextWidth(const std::string& text, int fontTenths) {
    // Characters, not bytes: UTF-8 continuation bytes do not count.
    int chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars * fontTenths * 0.08;
}

int PlotFontPixels(int fontTenths) {
    // An inch is 720 tenths of a point, so 90 tenths give 12 pixels.
    return std::max(1, Round(fontTenths * 96.0 / 720.0));
}

std::string FormatAxisNumber(float value, int digits) {
    digits = std::clamp(digits, 0, 18);
    const double v = value;
    // The digits are produced as one integer and the point is put in afterwards, so no locale
    // takes part: 0.05 with 2 digits scales to 5, is padded to 005 and becomes 0.05. A value of
    // -0.001 rounds to 0 and loses its minus.
    const double scaled = std::round(std::fabs(v) * std::pow(10.0, digits));
    if (!std::isfinite(v) || !(scaled < 9.0e18)) return FormatG("%g", "", v);
    const auto n = static_cast<std::uint64_t>(scaled);
    std::string text = std::to_string(n);
    const auto width = static_cast<std::size_t>(digits) + 1;
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    if (digits > 0) text.insert(text.size() - static_cast<std::size_t>(digits), ".");
    if (v < 0 && n != 0) text.insert(0, "-");
    return text;
}

void DrawCurve(const Rect& box, float xMin, float yMin, float xMax, float yMax, float xLimit,
               const float* x, const float* y, int count, Canvas& canvas) {
    if (!x || !y || count < 2) return;
    const double dx = static_cast<double>(xMax) - xMin;
    const double dy = static_cast<double>(yMax) - yMin;
    if (!(dx > 0 && dy > 0 && std::isfinite(dx) && std::isfinite(dy))) return;
    const double sx = (box.right - box.left) / dx;
    const double sy = (box.bottom - box.top) / dy;

    // Runs of drawable points go out in batches; a full batch is drawn and
    // its last point starts the next one, so the line has no gap.
    std::array<Point, 1024> batch;
    int n = 0;
    auto flush = [&] {
        // A single point makes no line. This also drops the one point left over when a run ends
        // exactly on a full batch.
        if (n >= 2) canvas.Polyline(batch.data(), n);
        n = 0;
    };
    for (int i = 0; i < count; ++i) {
        const float xi = x[i];
        const float yi = y[i];
        // A point outside the bounds is dropped, not clipped to the edge, so the line breaks
        // there; a NaN coordinate fails the comparisons and breaks it too.
        const bool drawable = xi < xLimit && xi >= xMin && xi <= xMax && yi >= yMin && yi <= yMax;
        if (!drawable) {
            flush();
            continue;
        }
        // y is taken from the bottom because device rows grow downwards. With a box from 50 to 450
        // and x from 0 to 10, x = 2.5 lands at 50 + 2.5 x 40 = 150.
        batch[static_cast<std::size_t>(n++)] = {Round(box.left + (xi - xMin) * sx),
                                                Round(box.bottom - (yi - yMin) * sy)};
        if (n == static_cast<int>(batch.size())) {
            // A run of 2000 points goes out as 1024, then 977 that begin with the last of the
            // first batch.
            canvas.Polyline(batch.data(), n);
            batch[0] = batch[static_cast<std::size_t>(n - 1)];
            n = 1;
        }
    }
    flush();
}

int DrawPlot(const Rect& rectIn, const CPlotData& p, Canvas& canvas) {
    if (p.m_nCount <= 0 || !p.m_pHidden || rectIn.IsEmpty()) return 0;

    double s = 1.0;
    Rect rect = rectIn;
    if (canvas.IsPrinting()) {
        const Rect page = canvas.DeviceRect();
        // One ratio for both sides keeps the plot's proportions: 800 x 600 on a page of 4800 x
        // 6600 gives ratios 6 and 11, so the plot becomes 4800 x 3600.
        s = std::min(static_cast<double>(page.Width()) / rect.Width(),
                     static_cast<double>(page.Height()) / rect.Height());
        if (!(s > 0)) return 0;
        rect.right = rect.left + Round(rect.Width() * s);
        rect.bottom = rect.top + Round(rect.Height() * s);
    }
    const Layout L = ScaledLayout(p, s);

    const int x0 = rect.left + L.left;
    const int y0 = rect.top + L.top;
    const int x1 = rect.right - L.right;
    const int y1 = rect.bottom - L.bottom;

    float xMin = p.m_fXMin, xMax = p.m_fXMax, yMin = p.m_fYMin, yMax = p.m_fYMax;
    Widen(xMin, xMax);
    Widen(yMin, yMax);
    // Positions and values are divided by the tick count less one, so a count of one would divide
    // by zero.
    const int xTicks = std::max(2, p.m_nXTicks);
    const int yTicks = std::max(2, p.m_nYTicks);

    platform::CanvasStateSaver saved(canvas);
    const unsigned oldAlign = canvas.SetTextAlign(platform::AlignLeft | platform::AlignTop);
    const bool oldOpaque = canvas.SetBackgroundOpaque(false);
    const platform::Rgb oldText = canvas.SetTextColor(kBlack);

    const Pen axisPen{kBlack, Round(2 * s), PenStyle::Solid};
    const Pen tickPen{kBlack, Round(s), PenStyle::Solid};
    const Pen gridPen{kBlack, Round(s), PenStyle::Dot};

    canvas.SetPen(axisPen);
    canvas.Line(x0, y1, x1, y1);
    canvas.Line(x0, y1, x0, y0);

    // Texts are placed by their estimated width, so that a plot lays out
    // alike whatever fonts the machine has.
    auto centred = [&](double centre, int top, const std::string& text, int tenths) {
        canvas.TextOut(Round(centre - PlotTextWidth(text, tenths) / 2), top, text);
    };

    canvas.SetFont(PlotFont(L.titleFont));
    const double middle = (x0 + x1) / 2.0;
    centred(middle, y0 - 4 * L.titleGap, p.m_strMainTitle, L.titleFont);
    centred(middle, y1 + 4 * L.titleGap, FormatG(" (x %g)", p.m_strXTitle, p.m_fXScale),
            L.titleFont);
    centred(x0, y0 - 4 * L.titleGap, FormatG(" (x %g)", p.m_strYTitle, p.m_fYScale), L.titleFont);

    auto xAt = [&](int j) { return Round(x0 + j * static_cast<double>(x1 - x0) / (xTicks - 1)); };
    auto yAt = [&](int j) { return Round(y1 - j * static_cast<double>(y1 - y0) / (yTicks - 1)); };

    canvas.SetFont(PlotFont(L.tickFont));
    canvas.SetPen(tickPen);
    for (int j = 0; j < xTicks; ++j) {
        const double value = xMin + j * (static_cast<double>(xMax) - xMin) / (xTicks - 1);
        const int px = xAt(j);
        // Labels show the value divided by the scale named in the axis title: 2e-8 with a scale of
        // 1e-9 reads 20.00.
        centred(px, y1 + L.titleGap, FormatAxisNumber(static_cast<float>(value / p.m_fXScale), 2),
                L.tickFont);
        canvas.Line(px, y1, px, y1 - L.tickLength);
    }
    for (int j = 0; j < yTicks; ++j) {
        const double value = yMin + j * (static_cast<double>(yMax) - yMin) / (yTicks - 1);
        const int py = yAt(j);
        const std::string label = FormatAxisNumber(static_cast<float>(value / p.m_fYScale), 2);
        canvas.TextOut(Round(x0 - L.labelGap - PlotTextWidth(label, L.tickFont)),
                       Round(py - 1.2 * 0.08 * L.tickFont), label);
        canvas.Line(x0, py, x0 + L.tickLength, py);
    }

    canvas.SetPen(gridPen);
    if (p.m_bXGrid == 1)
        for (int j = 1; j < xTicks; ++j) canvas.Line(xAt(j), y1, xAt(j), y0);
    if (p.m_bYGrid == 1)
        for (int j = 1; j < yTicks; ++j) canvas.Line(x0, yAt(j), x1, yAt(j));

    auto shown = [&p](int i) { return p.m_pHidden[i] != 1; };

    canvas.SetFont(PlotFont(L.legendFont));
    // Only shown curves advance the row, so hidden ones leave no gap, while the pen still follows
    // the store index and a curve keeps its colour when others are hidden.
    int row = y0;
    for (int i = 0; i < p.m_nCount; ++i) {
        if (!shown(i)) continue;
        canvas.SetPen(CurvePen(i, s));
        canvas.Line(x1, row, x1 + L.legendLine, row);
        canvas.TextOut(x1 + L.legendLine, Round(row - L.legendSpacing / 2.0),
                       p.m_pLegend[i] ? *p.m_pLegend[i] : std::string());
        row += L.legendSpacing;
    }

    const Rect box{x0, y0, x1, y1};
    // Curves come last and lie over the grid. DrawCurve itself passes over a null array or a curve
    // of fewer than two points.
    for (int i = 0; i < p.m_nCount; ++i) {
        if (!shown(i)) continue;
        canvas.SetPen(CurvePen(i, s));
        DrawCurve(box, xMin, yMin, xMax, yMax, p.m_fXLimit, p.m_pX[i], p.m_pY[i],
                  p.m_pPointCount[i], canvas);
    }

    canvas.SetTextColor(oldText);
    canvas.SetBackgroundOpaque(oldOpaque);
    canvas.SetTextAlign(oldAlign);
    return 1;
}

} // namespace app
