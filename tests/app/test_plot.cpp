/*
 * Checks what app::DrawPlot draws for a CPlotData, and how app::FormatAxisNumber writes a number.
 * The drawing tests fill a store, draw it into a RecordingCanvas and compare the recorded
 * primitives with exact pixels. Primitives are looked up by index, so the drawing order is part of
 * what is expected: among the lines the axes, x ticks, y ticks and then the legend, among the
 * texts the titles, x labels, y labels and then the legend. The pixel numbers rest on an 800 by
 * 600 window, whose plot box is 600 wide and 500 high; another margin or tick length moves many of
 * them at once.
 */
#include "app/ItemColors.h"
#include "app/Plot.h"
#include "model/PlotData.h"

#include "support/PlotStores.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using platform::PenStyle;
using platform::Point;
using platform::Rect;
using testing_support::CanvasOp;
using testing_support::CurveSpec;
using testing_support::FillStore;
using testing_support::RecordedPrimitive;
using testing_support::RecordingCanvas;
using testing_support::SampledCurve;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Bounds of the test plots: 0 .. 10 us, -1 .. 1.
void SetBounds(CPlotData& p, float xMax = 10e-6f) {
    // Fixed bounds tie each sample to a known pixel. Over the 600 by 500 box 1 us is 60 pixels
    // wide and one unit of y is 250 high, so time 0 with value 0 falls on (100, 300).
    p.m_fXMin = 0;
    p.m_fXMax = xMax;
    p.m_fYMin = -1;
    p.m_fYMax = 1;
}

// The n samples have n - 1 gaps between them, which spreads them over the whole x range: 50
// samples are about 0.204 us apart. n must be at least 2, or the step is a division by zero. The
// amplitude of 0.5 keeps the wave inside -1 .. 1, so the y range does not split it.
CurveSpec Wave(int n, std::string legend = "L - R1") {
    return SampledCurve(
        n, 0.0f, 10e-6f / static_cast<float>(n - 1), [](int j) { return 0.5 * std::sin(0.01 * j); },
        std::move(legend));
}

struct PlacedText {
    std::string text;
    int x, y, pixels;
};

// Keeps the drawing order, which lets the tests address a text by its index, such as texts[3] for
// the first x label.
std::vector<PlacedText> TextsOf(const RecordingCanvas& c) {
    std::vector<PlacedText> out;
    for (const RecordedPrimitive& p : c.Of(CanvasOp::Text))
        out.push_back({p.text, p.points[0].x, p.points[0].y, p.font.pixelSize});
    return out;
}

// The pen style tells the dotted grid from the axes, ticks and legend lines, which are recorded as
// the same kind of primitive.
std::vector<RecordedPrimitive> LinesWith(const RecordingCanvas& c, PenStyle style) {
    std::vector<RecordedPrimitive> out;
    for (const RecordedPrimitive& p : c.Of(CanvasOp::Line))
        if (p.pen.style == style) out.push_back(p);
    return out;
}

} // namespace

// Uses the store's own titles, scales and tick counts. Six x ticks stand 600 / 5 = 120 pixels
// apart and five y ticks 500 / 4 = 125. A label is the value divided by the axis scale: 10e-6 over
// 1e-6 gives "10.00".
TEST(Plot, DefaultLayoutOn800By600) {
    CPlotData p;
    SetBounds(p);
    FillStore(p, {Wave(50)});
    RecordingCanvas c;
    ASSERT_EQ(app::DrawPlot({0, 0, 800, 600}, p, c), 1);

    // Axes, 2 wide, around the box (100, 50) - (700, 550).
    const auto lines = c.Of(CanvasOp::Line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{100, 550}, {700, 550}}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{100, 550}, {100, 50}}));
    EXPECT_EQ(lines[0].pen.width, 2);

    // Texts at their estimated widths: titles 11 px (8 pt), ticks and legend 8 px (6 pt).
    const std::vector<PlacedText> expected = {
        {"Main Title", 368, 18, 11}, {"Time [sec] (x 1e-06)", 336, 582, 11},
        {"Amp.  (x 1)", 65, 18, 11}, {"0.00", 90, 558, 8},
        {"2.00", 210, 558, 8},       {"4.00", 330, 558, 8},
        {"6.00", 450, 558, 8},       {"8.00", 570, 558, 8},
        {"10.00", 688, 558, 8},      {"-1.00", 66, 544, 8},
        {"-0.50", 66, 419, 8},       {"0.00", 71, 294, 8},
        {"0.50", 71, 169, 8},        {"1.00", 71, 44, 8},
        {"L - R1", 715, 43, 8},
    };
    const std::vector<PlacedText> texts = TextsOf(c);
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].x, expected[i].x) << expected[i].text;
        EXPECT_EQ(texts[i].y, expected[i].y) << expected[i].text;
        EXPECT_EQ(texts[i].pixels, expected[i].pixels) << expected[i].text;
    }
    for (const RecordedPrimitive& t : c.Of(CanvasOp::Text)) EXPECT_EQ(t.font.family, "DejaVu Sans");

    // Ticks: x up from the axis, y right from it, 1 wide.
    std::vector<std::vector<Point>> ticks;
    // An x tick runs 5 pixels from the axis into the box, and so does a y tick. The order of these
    // pushes must stay the drawing order.
    for (int x : {100, 220, 340, 460, 580, 700}) ticks.push_back({{x, 550}, {x, 545}});
    for (int y : {550, 425, 300, 175, 50}) ticks.push_back({{100, y}, {105, y}});
    ticks.push_back({{700, 50}, {715, 50}}); // the legend's line
    // The two axes, then 6 x ticks, 5 y ticks and 1 legend line: 14 lines.
    ASSERT_EQ(lines.size(), 2 + ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(lines[2 + i].points, ticks[i]) << i;
        EXPECT_EQ(lines[2 + i].pen.width, 1) << i;
    }
    EXPECT_EQ(lines.back().pen.color, app::ItemColors[0]);

    const auto curves = c.Of(CanvasOp::Polyline);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].points.size(), 50u);
    // The wave starts with sin(0) = 0 at time 0, the left edge at half height.
    EXPECT_EQ(curves[0].points.front(), (Point{100, 300}));
    EXPECT_EQ(curves[0].pen.color, app::ItemColors[0]);
}

// A curve is drawn as one or more polylines. Each case gives the number of points in each of them,
// in drawing order, so both a missing break and a lost point show up.
TEST(Plot, CurvePieces) {
    struct Case {
        std::string what;
        std::function<void(CPlotData&)> setUp;
        std::vector<std::size_t> polylines; // point counts, in order
    };
    // Builds a curve from its y values alone, with samples 1 us apart from time 0, so up to ten of
    // them fit between the default bounds.
    auto curve = [](std::vector<float> y) {
        CurveSpec c;
        for (std::size_t j = 0; j < y.size(); ++j) c.x.push_back(j * 1e-6f);
        c.y = std::move(y);
        return c;
    };
    const std::vector<Case> cases = {
        {"a curve leaving the y range in its middle is two pieces",
         [&](CPlotData& p) {
             // The third value, 2, is above the upper bound of 1. It is left out and not clamped
             // to the edge, which leaves samples 0 and 1 as one piece and 3 and 4 as the other.
             FillStore(p, {curve({0, 0.5f, 2, 0.5f, 0})});
         },
         {2, 2}},
        {"3000 points are three joined polylines",
         [](CPlotData& p) { FillStore(p, {Wave(3000)}); },
         {1024, 1024, 954}},
        {"points at or beyond the x limit are not drawn",
         [&](CPlotData& p) {
             FillStore(p, {curve({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f})});
             // The limit cuts inside the axis bounds, which still reach 10 us: of eight samples,
             // those at 0 to 4 us remain.
             p.m_fXLimit = 5e-6f;
         },
         {5}},
        {"non-finite points end a piece; single points are not drawn",
         [&](CPlotData& p) {
             // Samples 0 and 1 form a piece, then 3 and 4. The last sample stands alone after the
             // infinity and gives no polyline.
             FillStore(p, {curve({0, 0.1f, kNaN, 0.2f, 0.3f, kInf, 0.1f})});
         },
         {2, 2}},
        {"an all-zero curve is ranged and drawn along the x axis",
         [](CPlotData& p) {
             FillStore(p, {SampledCurve(20, 0.0f, 1e-6f, [](int) { return 0.0; })});
             // Replaces the bounds from SetBounds, which end at 10 us while this curve runs to 19
             // us. The macro returns from the function it stands in, which therefore has to return
             // void.
             ASSERT_EQ(p.AutoRange(), 1);
         },
         {20}},
    };
    for (const Case& k : cases) {
        CPlotData p;
        SetBounds(p);
        // Runs after SetBounds so that a case can override the bounds or set a limit.
        k.setUp(p);
        RecordingCanvas c;
        ASSERT_EQ(app::DrawPlot({0, 0, 800, 600}, p, c), 1) << k.what;
        const auto polylines = c.Of(CanvasOp::Polyline);
        ASSERT_EQ(polylines.size(), k.polylines.size()) << k.what;
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            EXPECT_EQ(polylines[i].points.size(), k.polylines[i]) << k.what << ", piece " << i;
            for (const Point& q : polylines[i].points) {
                EXPECT_TRUE(q.x >= 100 && q.x <= 700 && q.y >= 50 && q.y <= 550) << k.what;
                // SetBounds leaves the lower bound at -1, so this holds just where AutoRange chose
                // 0 .. 1. Zero is then the bottom of the box, y = 550.
                if (p.m_fYMin == 0 && p.m_fYMax == 1) {
                    EXPECT_EQ(q.y, 550) << k.what;
                }
            }
            // Consecutive full pieces repeat the joint point, or the curve would show a gap there.
            // With 3000 samples the pieces cover 0 to 1023, 1023 to 2046 and 2046 to 2999, which
            // is 3002 points in total, two of them drawn twice.
            if (polylines[i].points.size() == 1024 && i + 1 < polylines.size()) {
                EXPECT_EQ(polylines[i].points.back(), polylines[i + 1].points.front()) << k.what;
            }
        }
    }
}

TEST(Plot, TicksAndGrid) {
    CPlotData p;
    SetBounds(p);
    FillStore(p, {Wave(10)});
    // Two is the smallest count, one tick at each end: x ticks at 100 and 700. Three y ticks fall
    // on 550, 300 and 50.
    p.m_nXTicks = 2;
    p.m_nYTicks = 3;
    p.m_bXGrid = p.m_bYGrid = 1;
    RecordingCanvas c;
    ASSERT_EQ(app::DrawPlot({0, 0, 800, 600}, p, c), 1);

    std::vector<std::string> xLabels;
    // The x labels share the row y = 558; the titles and y labels are at other heights.
    for (const PlacedText& t : TextsOf(c))
        if (t.y == 558) xLabels.push_back(t.text);
    EXPECT_EQ(xLabels, (std::vector<std::string>{"0.00", "10.00"}));

    // Grid lines at the inner ticks, the last one included.
    const std::vector<std::vector<Point>> grid = {
        {{700, 550}, {700, 50}}, {{100, 300}, {700, 300}}, {{100, 50}, {700, 50}}};
    // The first tick of each direction lies on an axis and gets no grid line, so 2 x ticks and 3 y
    // ticks give 1 + 2 lines.
    const auto dotted = LinesWith(c, PenStyle::Dot);
    ASSERT_EQ(dotted.size(), grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_EQ(dotted[i].points, grid[i]);
        EXPECT_EQ(dotted[i].pen.width, 1);
    }

    // Without the flags, no grid.
    p.m_bXGrid = p.m_bYGrid = 0;
    RecordingCanvas plain;
    app::DrawPlot({0, 0, 800, 600}, p, plain);
    EXPECT_TRUE(LinesWith(plain, PenStyle::Dot).empty());
}

// Colour and width follow the index of a curve in the store, while the legend row follows its
// place among the visible curves. Hiding c1 moves c2 up to the second row, y = 50 + 15 = 65, but
// c2 keeps ItemColors[2] and width 1.
TEST(Plot, DisabledCurveKeepsTheColoursAndWidthsOfTheOthers) {
    CPlotData p;
    SetBounds(p);
    FillStore(p, {Wave(10, "c0"), Wave(10, "c1"), Wave(10, "c2"), Wave(10, "c3")});
    p.m_pHidden[1] = 1;
    RecordingCanvas c;
    ASSERT_EQ(app::DrawPlot({0, 0, 800, 600}, p, c), 1);

    struct Row {
        std::string legend;
        int y;
        int textY;
        int curve;
    };
    const std::vector<Row> rows = {{"c0", 50, 43, 0}, {"c2", 65, 58, 2}, {"c3", 80, 73, 3}};
    std::vector<RecordedPrimitive> legendLines;
    // The legend lines run from the right edge of the box to x = 715. No axis or tick has both of
    // these ends.
    for (const RecordedPrimitive& l : c.Of(CanvasOp::Line))
        if (l.points[0].x == 700 && l.points[1].x == 715) legendLines.push_back(l);
    const auto polylines = c.Of(CanvasOp::Polyline);
    ASSERT_EQ(legendLines.size(), rows.size());
    ASSERT_EQ(polylines.size(), rows.size());
    std::vector<std::string> legendTexts;
    for (const PlacedText& t : TextsOf(c))
        if (t.x == 715) legendTexts.push_back(t.text + "@" + std::to_string(t.y));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // Curves with an odd index are drawn 2 wide, the others 1 wide.
        const int width = r.curve % 2 ? 2 : 1;
        EXPECT_EQ(legendLines[i].points[0].y, r.y) << r.legend;
        EXPECT_EQ(legendLines[i].pen.color, app::ItemColors[r.curve]) << r.legend;
        EXPECT_EQ(legendLines[i].pen.width, width) << r.legend;
        EXPECT_EQ(polylines[i].pen.color, app::ItemColors[r.curve]) << r.legend;
        EXPECT_EQ(polylines[i].pen.width, width) << r.legend;
        // The number of legend texts is not asserted before, so at() turns a missing one into an
        // exception instead of a read past the end.
        EXPECT_EQ(legendTexts.at(i), r.legend + "@" + std::to_string(r.textY));
    }
}

TEST(Plot, PrintedPageScalesByTheSmallerRatio) {
    // Twice as wide and 2.5 times as high as the window: everything doubles.
    CPlotData p;
    SetBounds(p);
    FillStore(p, {Wave(10, "c0"), Wave(10, "c1")});
    // The ratios are 1600 / 800 = 2 and 1500 / 600 = 2.5. The smaller one applies to both
    // directions, which keeps the proportions and leaves the plot within the page.
    RecordingCanvas c({0, 0, 1600, 1500}, 600, 600, true);
    ASSERT_EQ(app::DrawPlot({0, 0, 800, 600}, p, c), 1);

    const auto lines = c.Of(CanvasOp::Line);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{200, 1100}, {1400, 1100}}));
    EXPECT_EQ(lines[0].pen.width, 4);
    EXPECT_EQ(lines[2].points, (std::vector<Point>{{200, 1100}, {200, 1090}})); // first x tick
    EXPECT_EQ(lines[2].pen.width, 2);
    const auto texts = TextsOf(c);
    EXPECT_EQ(texts[0].text, "Main Title");
    EXPECT_EQ(texts[0].x, 736);
    EXPECT_EQ(texts[0].y, 36);
    // The point size is scaled before it is rounded: 8 pt is 10.67 pixels, doubled 21.33, hence 21
    // and not twice the 11 of the window. The 6 pt labels are exactly 8 pixels and become 16.
    EXPECT_EQ(texts[0].pixels, 21);
    EXPECT_EQ(texts[3].text, "0.00");
    EXPECT_EQ(texts[3].pixels, 16);
    EXPECT_EQ(texts[3].y, 1116);
    const auto polylines = c.Of(CanvasOp::Polyline);
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0].pen.width, 2);
    EXPECT_EQ(polylines[1].pen.width, 4);
    EXPECT_EQ(polylines[0].points.front(), (Point{200, 600}));
}

// A return of 0 goes with an untouched canvas, for a store without curves as well as for a window
// without area. The printed page matters separately, as its scale is a ratio to the window size.
TEST(Plot, NothingToDraw) {
    CPlotData empty;
    RecordingCanvas c;
    EXPECT_EQ(app::DrawPlot({0, 0, 800, 600}, empty, c), 0);

    CPlotData p;
    SetBounds(p);
    FillStore(p, {Wave(10)});
    EXPECT_EQ(app::DrawPlot({0, 0, 0, 0}, p, c), 0);
    RecordingCanvas page({0, 0, 1000, 1000}, 600, 600, true);
    EXPECT_EQ(app::DrawPlot({0, 0, 0, 0}, p, page), 0);
    EXPECT_TRUE(c.primitives.empty());
    EXPECT_TRUE(page.primitives.empty());

    // Equal manual bounds are widened rather than divided by: a flat curve
    // at y min lies on the x axis.
    FillStore(p, {SampledCurve(10, 0.0f, 1e-6f, [](int) { return 0.25; })});
    p.m_fYMin = p.m_fYMax = 0.25f;
    ASSERT_EQ(app::DrawPlot({0, 0, 800, 600}, p, c), 1);
    const auto polylines = c.Of(CanvasOp::Polyline);
    ASSERT_EQ(polylines.size(), 1u);
    for (const Point& q : polylines[0].points) EXPECT_EQ(q.y, 550);
}

// Covers the edges of the format: a value that rounds to zero loses its minus sign, 3e7 is still
// written out while 1e21 takes an exponent, and non-finite values come out as words.
TEST(Plot, FormatAxisNumber) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.05f, "0.05"},    {0.0f, "0.00"},        {12.345f, "12.35"}, {-3.5f, "-3.50"},
        {100.0f, "100.00"}, {3e7f, "30000000.00"}, {-0.001f, "0.00"},  {1e21f, "1e+21"},
        {kNaN, "nan"},      {-kInf, "-inf"},
    };
    for (const auto& k : cases) EXPECT_EQ(app::FormatAxisNumber(k.value, 2), k.text) << k.text;
    EXPECT_EQ(app::FormatAxisNumber(7.5f, 0), "8");
    EXPECT_EQ(app::FormatAxisNumber(0.0f, 0), "0");
}
