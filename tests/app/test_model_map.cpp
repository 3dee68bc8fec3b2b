// The slice overlay against hand-worked primitives, on the fixture of
// support/OverlayFixture.h drawn at zoom 2 with the picture at (150, 25):
// one voxel is 2 device pixels and the slice plane lies at z = 0.25 mm.
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"
#include "support/OverlayFixture.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using testing_support::CanvasOp;
using testing_support::RecordedPrimitive;
using testing_support::RecordingCanvas;

namespace {

using namespace test_models;

std::string Color(platform::Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Turns one recorded primitive into the text the expectations compare. A pen reads r,g,b/width. A
// text gives its place and words but not its font or colour, so the test of kind "All" reads those
// from the primitives themselves. A changed format here breaks the expected strings of that kind
// in the whole file.
std::string Describe(const RecordedPrimitive& p) {
    char s[256];
    const std::string pen = Color(p.pen.color) + "/" + std::to_string(p.pen.width);
    const platform::Rect& r = p.rect;
    switch (p.op) {
    case CanvasOp::Line:
        std::snprintf(s, sizeof s, "Line %d,%d-%d,%d pen %s", p.points[0].x, p.points[0].y,
                      p.points[1].x, p.points[1].y, pen.c_str());
        return s;
    // The number of points varies, so the text grows in a std::string instead of the fixed buffer.
    // The braces give that local its own scope; without them the later case labels would jump past
    // its initialisation, which does not compile.
    case CanvasOp::Polygon: {
        std::string text = "Polygon";
        for (const platform::Point& q : p.points)
            text += " " + std::to_string(q.x) + "," + std::to_string(q.y);
        return text + " pen " + pen + " brush " + Color(p.brush.color);
    }
    case CanvasOp::Ellipse:
        // The string returned by Color is a temporary that lives until the end of the full
        // expression, so its c_str() is still valid while snprintf reads it.
        std::snprintf(s, sizeof s, "Ellipse %d,%d,%d,%d pen %s brush %s", r.left, r.top, r.right,
                      r.bottom, pen.c_str(), Color(p.brush.color).c_str());
        return s;
    case CanvasOp::FillRect:
        std::snprintf(s, sizeof s, "Fill %d,%d,%d,%d %s", r.left, r.top, r.right, r.bottom,
                      Color(p.color).c_str());
        return s;
    case CanvasOp::Text:
        std::snprintf(s, sizeof s, "Text %d,%d '%s'", p.points[0].x, p.points[0].y, p.text.c_str());
        return s;
    // An op without a text of its own still takes a place in the list, so an exact comparison
    // fails on it instead of missing it.
    default:
        return "other";
    }
}

// Draws the overlay of one kind and returns the primitives as text in drawing order. The list
// holds whatever the canvas has recorded, so a canvas passed in should be new. Pass one when the
// test needs fonts or the canvas state afterwards.
std::vector<std::string> Draw(CDornoDoc& d, const std::string& kind, float zoom = 2.0f,
                              float sx = 1.0f, float sy = 1.0f, RecordingCanvas* out = nullptr) {
    RecordingCanvas local;
    RecordingCanvas& canvas = out ? *out : local;
    d.m_strDisplayKind = kind;
    d.DrawModelMap(canvas, 150, 25, zoom, sx, sy);
    std::vector<std::string> drawn;
    for (const RecordedPrimitive& p : canvas.primitives) drawn.push_back(Describe(p));
    return drawn;
}

// The seven primitives of the axis symbol: two circles with the label of the slice's normal, then
// a horizontal and a vertical line, each followed by its label. Its coordinates depend on neither
// zoom nor print factors. OnPaperEverythingButTheSymbolScales counts on there being seven.
std::vector<std::string> Symbol(const char* n, const char* h, const char* v) {
    return {"Ellipse 5,155,15,165 pen 0,0,0/1 brush 255,255,255",
            "Ellipse 8,158,12,162 pen 0,0,0/1 brush 255,255,255",
            std::string("Text 16,160 '") + n + "'",
            "Line 10,160-50,160 pen 0,0,0/1",
            std::string("Text 50,160 '") + h + "'",
            "Line 10,160-10,200 pen 0,0,0/1",
            std::string("Text 10,200 '") + v + "'"};
}

// The first list is taken by value, so appending to it leaves the caller's list as it was;
// EdgeCases needs that, as it joins the same symbol more than once.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Whether any primitive's description starts with the text.
bool Has(const std::vector<std::string>& drawn, const std::string& start) {
    // rfind with position 0 can match at the start only. A shortened text therefore leaves the
    // tail open: "Fill 130,25,150," matches a band of any height and colour, while a full
    // description also fixes those.
    for (const std::string& s : drawn)
        if (s.rfind(start, 0) == 0) return true;
    return false;
}

} // namespace

// Positions follow from 20 pixels per mm, added to the picture's corner. The floor's x of 0.1 to
// 0.4 mm gives 150 + 2 = 152 to 150 + 8 = 158. The wall at x = 0.6 mm gives 162, and its y runs
// from 0.8 mm (25 + 16 = 41) up to 0 (25), drawn on to 24.
TEST(ModelMap, BoundaryConditionsTheirLegendAndTheFaceBands) {
    CDornoDoc d;
    MakeOverlayFixture(d);
    // Orientations number the normal axis as ShowObjectSlice does: 3 is z, so this one lies
    // parallel to the slice shown, and 1 is x, so the next one cuts across it.
    EXPECT_EQ(d.m_BoundaryConditions[0].m_nOrientation, 3);
    EXPECT_EQ(d.m_BoundaryConditions[1].m_nOrientation, 1);
    // Compares the whole list, so the drawing order counts as well. The Infinite BC row takes the
    // colour after the last boundary condition, here the third, and the bands of the faces use
    // that same colour.
    EXPECT_EQ(Draw(d, "BoundaryConditions"),
              Join(Symbol("z", "X", "Y"),
                   {"Text 5,5 'Boundary Condition(s)'", "Fill 5,25,15,45 255,0,0",
                    "Text 15,25 'Floor'", "Fill 5,45,15,65 0,255,0", "Text 15,45 'Wall'",
                    "Fill 5,65,15,85 0,0,255", "Text 15,65 'Infinite BC'",
                    // In the slice plane: the quadrilateral, filled.
                    "Polygon 152,27 158,27 158,31 152,31 pen 255,0,0/1 brush 255,0,0",
                    // Across it: the segment, its end pushed one pixel on.
                    "Line 162,41-162,24 pen 0,255,0/1",
                    // Max Y below the picture, Min X left of it.
                    "Fill 150,41,170,61 0,0,255", "Fill 130,25,150,41 0,0,255"}));
}

TEST(ModelMap, SourcesWithTheirChannelGridAndCrossingReceivers) {
    CDornoDoc d;
    MakeOverlayFixture(d);
    EXPECT_EQ(Draw(d, "Sources"),
              Join(Symbol("z", "X", "Y"),
                   {"Text 5,5 'Source(s)'", "Fill 5,25,15,45 255,0,0", "Text 15,25 'Probe'",
                    // Not the first slice: the current (white) brush.
                    "Ellipse 156,29,165,38 pen 255,0,0/1 brush 255,255,255",
                    "Line 156,29-164,29 pen 128,128,128/1", "Line 156,33-164,33 pen 128,128,128/1",
                    "Line 156,37-164,37 pen 128,128,128/1", "Line 156,29-156,37 pen 128,128,128/1",
                    "Line 160,29-160,37 pen 128,128,128/1", "Line 164,29-164,37 pen 128,128,128/1",
                    "Text 156,29 '0'", "Text 160,29 '1'", "Text 156,33 '2'", "Text 160,33 '3'"}));
    // In pixels the chord runs from 25 + 4.1, drawn at 29, to 25 + 11.9, drawn at 37 and then
    // moved one pixel on to 38.
    EXPECT_EQ(Draw(d, "Receivers"),
              Join(Symbol("z", "X", "Y"),
                   {"Text 5,5 'Receiver(s)'", "Fill 5,25,15,45 255,0,0", "Text 15,25 'Side'",
                    // The chord at x = 0, y 0.2064 .. 0.5936 mm.
                    "Line 150,29-150,38 pen 255,0,0/1"}));
}

TEST(ModelMap, AllShowsTheCountsEveryMarkerAndTheBodies) {
    CDornoDoc d;
    MakeOverlayFixture(d);
    RecordingCanvas canvas;
    // Here a colour stands for a kind and not for a single item: both boundary conditions are red,
    // both infinite faces green, the source blue and the receiver 127,0,0. Channel lines and
    // numbers are not drawn for this kind.
    EXPECT_EQ(
        Draw(d, "All", 2.0f, 1.0f, 1.0f, &canvas),
        Join(Symbol("z", "X", "Y"),
             {"Fill 5,5,15,25 255,0,0", "Text 15,5 ' 2 BC(s)'", "Fill 5,25,15,45 0,255,0",
              "Text 15,25 ' 2 Infinite BC(s)'", "Fill 5,45,15,65 0,0,255",
              "Text 15,45 ' 1 Source(s)'", "Fill 5,65,15,85 127,0,0", "Text 15,65 ' 1 Receiver(s)'",
              "Polygon 152,27 158,27 158,31 152,31 pen 255,0,0/1 brush 255,0,0",
              "Line 162,41-162,24 pen 255,0,0/1", "Fill 150,41,170,61 0,255,0",
              "Fill 130,25,150,41 0,255,0", "Ellipse 156,29,165,38 pen 0,0,255/1 brush 255,255,255",
              // The receiver's body: 15 pixels behind its face, outside.
              "Fill 135,29,150,38 96,96,96", "Line 150,29-150,38 pen 127,0,0/1"}));
    // Texts in DejaVu Sans 8 points, black on opaque white; the canvas
    // keeps its pen, brush and font.
    for (const RecordedPrimitive& p : canvas.Of(CanvasOp::Text)) {
        EXPECT_EQ(p.font.family, "DejaVu Sans");
        // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11.
        EXPECT_EQ(p.font.pixelSize, 11);
        // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas of the initialiser would split it into several macro arguments.
        EXPECT_EQ(p.color, (platform::Rgb{0, 0, 0}));
        EXPECT_TRUE(p.opaque);
    }
    EXPECT_EQ(canvas.GetPen(), platform::Pen{});
    EXPECT_EQ(canvas.GetBrush(), platform::Brush{});
    EXPECT_EQ(canvas.GetFont(), platform::Font{});
}

TEST(ModelMap, EdgeCases) {
    const auto symbol = Symbol("z", "X", "Y");
    // One row of the table: prepare changes a fresh fixture, kind is then drawn at zoom 2, and
    // check judges the resulting texts.
    struct Case {
        const char* what;
        std::function<void(CDornoDoc&)> prepare;
        const char* kind;
        std::function<void(const std::vector<std::string>&)> check;
    };
    const Case cases[] = {
        {"no kind draws nothing", [](CDornoDoc&) {}, "",
         [](const auto& drawn) { EXPECT_TRUE(drawn.empty()); }},
        {"Electrodes draw only the symbol", [](CDornoDoc&) {}, "Electrodes",
         [&](const auto& drawn) { EXPECT_EQ(drawn, symbol); }},
        {"no materials: only the symbol", [](CDornoDoc&) {}, "MaterialProperties",
         [&](const auto& drawn) { EXPECT_EQ(drawn, symbol); }},
        {"no sources: only the symbol", [](CDornoDoc& d) { d.m_Sources.m_nCount = 0; }, "Sources",
         [&](const auto& drawn) { EXPECT_EQ(drawn, symbol); }},
        {"no boundary conditions: the title and the Infinite BC row",
         [](CDornoDoc& d) { d.m_BoundaryConditions.m_nCount = 0; }, "BoundaryConditions",
         [&](const auto& drawn) {
             // With no boundary condition in the list the Infinite BC row moves up to the first
             // place and takes colour 0, so the bands turn red instead of blue.
             EXPECT_EQ(drawn,
                       Join(symbol, {"Text 5,5 'Boundary Condition(s)'", "Fill 5,25,15,45 255,0,0",
                                     "Text 15,25 'Infinite BC'", "Fill 150,41,170,61 255,0,0",
                                     "Fill 130,25,150,41 255,0,0"}));
         }},
        {"the 17th material is colour 0 again",
         [](CDornoDoc& d) {
             // The fixture has no materials, so M0 is row 0. A row lies 20 pixels below the one
             // before, starting at 25 under the title: row 16 is at 25 + 16 * 20 = 345, and its
             // colour index 16 wraps to 0.
             for (int i = 0; i < 17; ++i)
                 test_models::AddMaterial(d, "M" + std::to_string(i), static_cast<std::uint8_t>(i),
                                          1000, 1e9f, 1e9f);
         },
         "MaterialProperties",
         [](const auto& drawn) {
             EXPECT_TRUE(Has(drawn, "Text 5,5 'Material Propertie(s)'"));
             EXPECT_TRUE(Has(drawn, "Fill 5,325,15,345 255,127,127")); // row 15
             EXPECT_TRUE(Has(drawn, "Fill 5,345,15,365 255,0,0"));     // row 16
             EXPECT_TRUE(Has(drawn, "Text 15,345 'M16'"));
         }},
        {"a count above the capacity is lowered", [](CDornoDoc& d) { d.m_Receivers.m_nCount = 40; },
         "All", [](const auto& drawn) { EXPECT_TRUE(Has(drawn, "Text 15,65 ' 32 Receiver(s)'")); }},
        {"the vertical axis in its own scale",
         [](CDornoDoc& d) {
             // The resolution must be set before the slice is shown again, so that the new picture
             // has the new rows. The disc's y of 0.2 to 0.6 mm then falls on 25 + 2 = 27 to 25 + 6
             // = 31, while its x pixels stay as they were.
             d.m_fResY = 127; // 0.2 mm rows: 1 pixel per 0.1 mm down the picture
             d.ShowObjectSlice(2, 3);
         },
         "Sources",
         [](const auto& drawn) {
             EXPECT_TRUE(Has(drawn, "Ellipse 156,27,165,32 pen 255,0,0/1"));
             EXPECT_TRUE(Has(drawn, "Line 156,27-164,27 pen 128,128,128/1"));
             EXPECT_TRUE(Has(drawn, "Line 156,29-164,29 pen 128,128,128/1"));
             EXPECT_TRUE(Has(drawn, "Line 156,31-164,31 pen 128,128,128/1"));
         }},
        {"three face bits count three",
         [](CDornoDoc& d) { d.m_nInfiniteBCIndex = FaceMinX | FaceMaxX | FaceMinZ; }, "All",
         [](const auto& drawn) {
             EXPECT_TRUE(Has(drawn, "Text 15,25 ' 3 Infinite BC(s)'"));
             // Min Z is normal to a z slice: no band for it.
             EXPECT_TRUE(Has(drawn, "Fill 130,25,150,41 0,255,0"));
             EXPECT_TRUE(Has(drawn, "Fill 170,25,190,41 0,255,0"));
             // This is where a band above the picture would be, 20 pixels high and as wide as the
             // picture.
             EXPECT_FALSE(Has(drawn, "Fill 150,5,170,25"));
         }},
        {"an x slice shows no Min X band", [](CDornoDoc& d) { d.ShowObjectSlice(3, 1); },
         "BoundaryConditions",
         [](const auto& drawn) {
             EXPECT_FALSE(Has(drawn, "Fill 130,25,150,"));
             // On an x slice y runs to the right and z down: 8 voxels of y make the picture 16
             // pixels wide (150 to 166) and 6 of z make it 12 high (25 to 37). Max Y therefore
             // lies on the right.
             EXPECT_TRUE(Has(drawn, "Fill 166,25,186,37 0,0,255")); // Max Y right of an x slice
         }},
        {"a rectangle on the far face shows on the last slice",
         [](CDornoDoc& d) {
             SetCorners(d.m_BoundaryConditions[0], kFarFace);
             d.ShowObjectSlice(5, 3);
         },
         "BoundaryConditions",
         [](const auto& drawn) {
             EXPECT_TRUE(Has(drawn, "Polygon 150,25 154,25 154,29 150,29 pen 255,0,0/1"));
         }},
        {"the same rectangle is not on slice 4",
         [](CDornoDoc& d) {
             SetCorners(d.m_BoundaryConditions[0], kFarFace);
             d.ShowObjectSlice(4, 3);
         },
         "BoundaryConditions", [](const auto& drawn) { EXPECT_FALSE(Has(drawn, "Polygon")); }},
        {"a parallel disc on slice 0 is filled in its colour",
         [](CDornoDoc& d) {
             // Moves the disc onto the z = 0 face and shows the first slice. Only there does the
             // parallel disc get a brush of its own; on slice 2 it keeps the canvas's white one.
             d.m_Sources[0].m_fCenter[2] = 0;
             d.ShowObjectSlice(0, 3);
         },
         "Sources",
         [](const auto& drawn) {
             EXPECT_TRUE(Has(drawn, "Ellipse 156,29,165,38 pen 255,0,0/1 brush 255,0,0"));
         }},
        {"a disc that misses the slice leaves no mark; the next keeps its colour",
         [](CDornoDoc& d) {
             // The first disc covers z 0.4 to 0.6 mm and misses the plane at 0.25 mm. The second,
             // of radius 0.2 mm, is cut 0.05 mm from its centre, which leaves half a chord of
             // sqrt(0.04 - 0.0025) = 0.194 mm.
             SetDisc(d.m_Sources[0], "Away", 0, 0.4f, 0.5f, 0.1f, 1, 0, 0);
             SetDisc(d.m_Sources[1], "Near", 0, 0.4f, 0.3f, 0.2f, 1, 0, 0);
             d.m_Sources.m_nCount = 2;
         },
         "Sources",
         [](const auto& drawn) {
             EXPECT_TRUE(Has(drawn, "Text 15,45 'Near'"));
             // Colour 1 goes with the disc's place in the list, so a disc that is skipped must
             // still use up its colour, or the marks would no longer match the legend.
             EXPECT_TRUE(Has(drawn, "Line 150,29-150,38 pen 0,255,0/1"));
             EXPECT_FALSE(Has(drawn, "Line 150,29-150,38 pen 255,0,0/1"));
         }},
        {"on a wave-field image only what crosses the slice is drawn",
         [](CDornoDoc& d) {
             // The image's pixels taken as the nodes of a 9 x 7 x 5 grid of
             // 0.1 mm.
             d.m_bWaveSlice = 1;
             d.m_nI = 9;
             d.m_nJ = 7;
             d.m_nK = 5;
         },
         "All",
         [](const auto& drawn) {
             EXPECT_FALSE(Has(drawn, "Polygon"));
             EXPECT_FALSE(Has(drawn, "Ellipse 156"));
             EXPECT_TRUE(Has(drawn, "Line 162,41-162,24 pen 255,0,0/1"));
             EXPECT_TRUE(Has(drawn, "Line 150,29-150,38 pen 127,0,0/1"));
             // The bands end at the last node: 7 spacings of 8 rows.
             EXPECT_TRUE(Has(drawn, "Fill 130,25,150,39 0,255,0"));
         }},
    };
    for (const Case& c : cases) {
        // The checks run inside lambdas shared by no other code, so a failure there would not tell
        // which row of the table it belongs to without this trace.
        SCOPED_TRACE(c.what);
        CDornoDoc d;
        MakeOverlayFixture(d);
        c.prepare(d);
        c.check(Draw(d, c.kind));
    }
}

TEST(ModelMap, TheSlicePlaneIsTheSliceShownAlongItsOwnAxis) {
    // z voxels of 0.05 mm (x and y 0.1 mm): slice 2 is z 0.10 .. 0.15 mm; a
    // boundary condition across z 0 .. 0.15 mm crosses its middle. The
    // image's x resolution would put the plane at 0.25 mm, past its end.
    CDornoDoc d;
    MakeOverlayFixture(d);
    d.m_fResZ = 508;
    // The plane is at (2 + 0.5) * 0.05 = 0.125 mm, inside this wall. The expected line is the
    // usual one, since z is not an axis of the picture and its resolution moves no pixel.
    const float low[4][3] = {{0.6f, 0, 0}, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0.15f}, {0.6f, 0, 0.15f}};
    SetCorners(d.m_BoundaryConditions[1], low);
    ASSERT_EQ(d.ShowObjectSlice(2, 3), 1);
    EXPECT_TRUE(Has(Draw(d, "BoundaryConditions"), "Line 162,41-162,24 pen 0,255,0/1"));
    // An index beyond the object shows its last slice, and so do the markers:
    // the wall across z 0.25 .. 0.3 mm crosses slice 5, not slice 40.
    const float last[4][3] = {
        {0.6f, 0, 0.25f}, {0.6f, 0.8f, 0.25f}, {0.6f, 0.8f, 0.3f}, {0.6f, 0, 0.3f}};
    SetCorners(d.m_BoundaryConditions[1], last);
    // An index that is too large still returns 1. With slice 5 shown, the plane is at 5.5 * 0.05 =
    // 0.275 mm, in the middle of the wall's 0.25 to 0.3 mm.
    ASSERT_EQ(d.ShowObjectSlice(40, 3), 1);
    EXPECT_EQ(d.ShownSliceIndex(), 5);
    EXPECT_TRUE(Has(Draw(d, "BoundaryConditions"), "Line 162,41-162,24 pen 0,255,0/1"));
}

TEST(ModelMap, OnPaperEverythingButTheSymbolScales) {
    CDornoDoc d;
    MakeOverlayFixture(d);
    // Print factors 3 at zoom 1: one voxel is 3 device pixels.
    RecordingCanvas canvas;
    const auto drawn = Draw(d, "Sources", 1.0f, 3.0f, 3.0f, &canvas);
    const auto symbol = Symbol("z", "X", "Y");
    // Must be fatal: with a shorter list, begin() + 7 below would lie past the end.
    ASSERT_GE(drawn.size(), symbol.size());
    EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 7), symbol);
    // Title, legend and pen width grow by the factor 3, so the title at 5,5 moves to 15,15. The
    // picture's corner is passed in device pixels and does not scale: the disc's left edge is 150
    // + 0.3 * 30 = 159.
    EXPECT_TRUE(Has(drawn, "Text 15,15 'Source(s)'"));
    EXPECT_TRUE(Has(drawn, "Fill 15,75,45,135 255,0,0"));
    EXPECT_TRUE(Has(drawn, "Ellipse 159,31,172,44 pen 255,0,0/3"));
    // The first three texts are the symbol's labels, so index 3 is the title. Its size is 8 * 96 /
    // 72 * 3 = 32 and not 33, so the factor applies before the rounding.
    EXPECT_EQ(canvas.Of(CanvasOp::Text)[3].font.pixelSize, 32);
    // The channel grid is limited to the printed picture (x 0 .. 29 here,
    // not 0 .. 9): a disc near the right edge keeps its lines.
    d.m_Sources[0].m_fCenter[0] = 0.95f * mm;
    // The disc now starts at 0.75 mm, 22.5 pixels in, and reaches beyond the picture. Its top line
    // runs from 172 to 178, the last channel line still inside the picture.
    EXPECT_TRUE(Has(Draw(d, "Sources", 1.0f, 3.0f, 3.0f), "Line 172,31-178,31 pen 128,128,128/3"));
}
