/*
 * Drives a document view without a real window, calling its handlers directly and checking what
 * they leave behind. A test fills a document, sets the kind and zoom for the next view, attaches a
 * view and runs OnInitialUpdate before it sends mouse, draw or print calls. That order matters
 * because the view takes its kind at the first update and keeps it. Results come back through the
 * document's text fields, through recorded hints and sizes, or through a canvas that records
 * drawing. The expected coordinates and sizes rest on a picture whose top left corner lies at
 * pixel 150, 25 of the scrolled area.
 */
#include "app/DornoView.h"

#include "model/DornoDoc.h"
#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/PlotStores.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::CanvasOp;
using testing_support::FakeLauncher;
using testing_support::FakeUi;
using testing_support::RecordingCanvas;

namespace {

// A view that counts what it asks of its window.
struct CountingView : app::CDornoView {
    using app::CDornoView::CDornoView;
    void Invalidate() override { ++repaints; }
    void SetScrollSizes(platform::Size total) override { sizes.push_back(total); }
    // Passes the hint on after recording it, because the base update does the work under test,
    // such as taking over the document's zoom.
    void OnUpdate(platform::View* sender, char hint) override {
        hints.push_back(hint);
        app::CDornoView::OnUpdate(sender, hint);
    }
    int repaints = 0;
    std::vector<platform::Size> sizes;
    std::vector<char> hints;
};

// 8 x 6 x 4 voxels, 0.1 mm along x, 0.2 mm along y, 0.05 mm along z; the
// gray level names its voxel: 48 z + 8 y + x.
void MakeLabelledObject(CDornoDoc& d) {
    // The largest label is 48 * 3 + 8 * 5 + 7 = 191, so every voxel gets its own value and none
    // wraps in eight bits.
    test_models::GiveObject(d, 8, 6, 4, [](int x, int y, int z) {
        return static_cast<std::uint8_t>(48 * z + 8 * y + x);
    });
    // Resolutions are in dots per inch, so 25.4 mm / 254 gives the 0.1 mm step along x.
    d.m_fResX = 254;
    d.m_fResY = 127;
    d.m_fResZ = 508;
    // Gray 131 is voxel (3, 4, 2), as 48 * 2 + 8 * 4 + 3. It alone has a material, so the other
    // labels read as "Undefined".
    test_models::AddMaterial(d, "Steel", 131, 7800, 1e11f, 8e10f);
}

} // namespace

TEST(View, TheKindIsFixedAtTheFirstUpdateAndEveryHintRepaints) {
    CDornoDoc d;
    d.m_chNextViewKind = 'r';
    d.m_fZoom = 2.0f;
    CountingView view(d);
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetViewKind(), 'r');
    // Changing the kind after the first update must not turn the existing view into a model view,
    // while the new zoom must reach it.
    d.m_chNextViewKind = 'm';
    d.m_fZoom = 0.5f;
    for (char hint : {'\0', 'a', 'm', 'r', 't'}) d.UpdateAllViews(nullptr, hint);
    EXPECT_EQ(view.GetViewKind(), 'r');
    // Five hints give five repaints, so the initial update asks for none, although it does set the
    // scroll size once and makes that count six.
    EXPECT_EQ(view.repaints, 5);
    EXPECT_EQ(view.State().zoom, 0.5f);
    // The scrolled area: the 1 x 1 bitmap of a document without an image.
    ASSERT_EQ(view.sizes.size(), 6u);
    // Origin, one pixel and a margin of 5 add up to 150 + 1 + 5 by 25 + 1 + 5.
    EXPECT_EQ(view.sizes.back(), (platform::Size{156, 31}));
}

TEST(View, AViewThatGoesIsNoLongerTheRunsViewNorTheDocuments) {
    CDornoDoc d;
    {
        app::CDornoView view(d);
        d.m_pRunView = &view;
        // Construction alone registers the view; no update has run yet.
        EXPECT_EQ(d.GetViews().size(), 1u);
    }
    EXPECT_EQ(d.m_pRunView, nullptr);
    EXPECT_TRUE(d.GetViews().empty());
    // A document that closes lets its views go; they no longer touch it.
    auto doc = std::make_unique<CDornoDoc>();
    auto view = std::make_unique<app::CDornoView>(*doc);
    // Closing must detach the view while both objects still exist, since the document is then
    // destroyed first, the reverse of the block above.
    ASSERT_EQ(doc->OnCloseDocument(), 1);
    EXPECT_TRUE(view->IsDetached());
    EXPECT_TRUE(doc->GetViews().empty());
    doc.reset();
    view.reset(); // would reach the freed document otherwise
}

TEST(View, MouseTextsNameThePixelItsPlaceAndItsMaterial) {
    struct Case {
        const char* what;
        char kind;
        int dir, index;
        float zoom;
        int x, y; // in the scrolled area
        const char* status;
        const char* progress;
    };
    // Extent of the whole object: 8 * 0.1, 6 * 0.2 and 4 * 0.05 mm. It replaces the material name
    // when the pointer is off the picture.
    const char* size = "X=0.80,Y=1.20,Z=0.20(mm)";
    // The pointer's offset from the origin is divided by the zoom; the pixel is the truncated
    // result, the place keeps the fraction. At zoom 2.5, x = 159 gives 9 / 2.5 = 3.6, hence column
    // 3 at 0.36 mm. An x slice runs over y and z and a y slice over z and x, so (2,1) in x slice 5
    // is gray 48 + 16 + 5 = 69.
    const Case cases[] = {
        {"z slice", 'm', 3, 2, 1.0f, 153, 29, "131 (3,4)(X=0.30,Y=0.80(mm))", "Steel"},
        {"z slice zoomed", 'm', 3, 2, 2.5f, 159, 36, "131 (3,4)(X=0.36,Y=0.88(mm))", "Steel"},
        {"x slice", 'm', 1, 5, 1.0f, 152, 26, "69 (2,1)(Y=0.40,Z=0.05(mm))", "Undefined"},
        {"x slice zoomed", 'm', 1, 5, 2.5f, 156, 28, "69 (2,1)(Y=0.48,Z=0.06(mm))", "Undefined"},
        {"y slice", 'm', 2, 3, 1.0f, 153, 32, "175 (3,7)(Z=0.15,X=0.70(mm))", "Undefined"},
        {"y slice zoomed", 'm', 2, 3, 2.5f, 158, 43, "175 (3,7)(Z=0.16,X=0.72(mm))", "Undefined"},
        // Left of and above the picture at zoom 2.5: column -0.4 is outside
        // (truncation made it column 0).
        {"left of the picture", 'm', 3, 2, 2.5f, 149, 30, "", size},
        {"above the picture", 'm', 3, 2, 2.5f, 160, 24, "", size},
        {"right of the picture", 'm', 3, 2, 2.5f, 170, 30, "", size},
        {"a plot view", 'r', 3, 2, 1.0f, 153, 29, "", ""},
    };
    for (const Case& c : cases) {
        FakeUi ui;
        CDornoDoc d;
        MakeLabelledObject(d);
        // The call takes the index before the direction, the other way round from the fields of
        // Case.
        ASSERT_EQ(d.ShowObjectSlice(c.index, c.dir), 1);
        d.UpdateDib();
        d.m_fZoom = c.zoom;
        d.m_chNextViewKind = c.kind;
        app::CDornoView view(d);
        view.OnInitialUpdate();
        // A leftover text tells a handler that clears the fields, as the plot view does, from one
        // that leaves them alone.
        d.m_strStatusText = d.m_strProgressText = "old";
        view.OnMouseMove({c.x, c.y});
        EXPECT_EQ(d.m_strStatusText, c.status) << c.what;
        EXPECT_EQ(d.m_strProgressText, c.progress) << c.what;
    }
}

TEST(View, MouseTextsOverAWaveFieldARenderingAndNoPicture) {
    FakeUi ui;
    CDornoDoc d;
    MakeLabelledObject(d);
    app::CDornoView view(d);
    view.OnInitialUpdate();
    // No picture yet (a 1 x 1 bitmap): the texts stay.
    d.m_strStatusText = d.m_strProgressText = "old";
    // The same position names pixel (3,4) once a slice is shown, so only the missing picture keeps
    // the texts unchanged here.
    view.OnMouseMove({153, 29});
    EXPECT_EQ(d.m_strStatusText, "old");
    EXPECT_EQ(d.m_strProgressText, "old");
    // A wave-field slice: pane 102 keeps the object size.
    ASSERT_EQ(d.ShowObjectSlice(2, 3), 1);
    d.UpdateDib();
    d.m_bWaveSlice = 1;
    view.OnMouseMove({153, 29});
    EXPECT_EQ(d.m_strStatusText, "131 (3,4)(X=0.30,Y=0.80(mm))");
    EXPECT_EQ(d.m_strProgressText, "X=0.80,Y=1.20,Z=0.20(mm)");
    // A rendering names nothing.
    d.m_b3DRendering = 1;
    // The wave flag is still set, so the rendering takes precedence. Both texts are emptied,
    // unlike the case without a picture, where they stay.
    view.OnMouseMove({153, 29});
    EXPECT_EQ(d.m_strStatusText, "");
    EXPECT_EQ(d.m_strProgressText, "");
}

TEST(View, ContextMenusAndDoubleClicksByKind) {
    const struct {
        char kind;
        int submenu;
    } kinds[] = {{'m', 0}, {'r', 1}, {'f', -1}, {'t', -1}, {'p', -1}};
    for (const auto& k : kinds) {
        CDornoDoc d;
        d.m_chNextViewKind = k.kind;
        app::CDornoView view(d);
        view.OnInitialUpdate();
        EXPECT_EQ(view.ContextSubmenu(), k.submenu) << k.kind;
    }
    // A double click on the receiver plot opens its options; OK repaints
    // every view of the document. A model view ignores it.
    FakeUi ui;
    FakeLauncher launcher;
    CDornoDoc d;
    testing_support::FillStore(d.m_PlotReceiver,
                               {testing_support::SampledCurve(4, 0, 1, [](int j) { return j; })});
    CountingView model(d);
    model.OnInitialUpdate();
    EXPECT_EQ(model.OnLButtonDblClk(launcher), 0);
    EXPECT_TRUE(launcher.opened.empty());
    d.m_chNextViewKind = 'r';
    app::CDornoView plot(d);
    plot.OnInitialUpdate();
    // The answer is queued before the double click because the dialog consumes it while the
    // handler runs.
    launcher.Answer({});
    EXPECT_EQ(plot.OnLButtonDblClk(launcher), dialogs::ButtonOk);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0].dialogId, 146);
    // Exactly one hint also shows that OnInitialUpdate sent none through OnUpdate.
    EXPECT_EQ(model.hints, (std::vector<char>{'a'}));
}

TEST(View, PlotKindsDrawTheirStoresOnWhite) {
    FakeUi ui;
    CDornoDoc d;
    const char kinds[] = {'r', 'f', 't', 'p'};
    // Must stay in the same order as kinds, since one index picks both.
    CPlotData* stores[] = {&d.m_PlotReceiver, &d.m_PlotSpectrum, &d.m_PlotAttenuation, &d.m_PlotP};
    for (int i = 0; i < 4; ++i) {
        d.m_chNextViewKind = kinds[i];
        app::CDornoView view(d);
        view.OnInitialUpdate();
        RecordingCanvas empty;
        view.OnEraseBkgnd(empty, {0, 0, 400, 300});
        view.OnDraw(empty, {0, 0, 400, 300});
        ASSERT_EQ(empty.primitives.size(), 1u) << kinds[i];
        EXPECT_EQ(empty.primitives[0].color, (platform::Rgb{255, 255, 255}));
        // The store is filled after the view was set up, so the curves have to be read at drawing
        // time.
        testing_support::FillStore(
            *stores[i], {testing_support::SampledCurve(8, 0, 1, [](int j) { return j % 3; })});
        RecordingCanvas filled;
        view.OnDraw(filled, {0, 0, 400, 300});
        EXPECT_FALSE(filled.Of(CanvasOp::Polyline).empty()) << kinds[i];
    }
}

TEST(View, APrintedModelShrinksBothFactorsAlikeWhenItWouldNotFit) {
    CDornoDoc d;
    test_models::MakeObject(d, 60, 40, 2, 0);
    d.ShowObjectSlice(0, 3);
    d.UpdateDib();
    app::CDornoView view(d);
    view.OnInitialUpdate();
    // A page wide enough: one screen pixel is 1/60 inch on each axis.
    RecordingCanvas page({0, 0, 5000, 6000}, 600, 300, true);
    // The canvas has 600 by 300 dots per inch, so the factors are 600 / 60 = 10 and 300 / 60 = 5.
    const app::PrintFactors wide = view.GetPrintFactors(page);
    EXPECT_DOUBLE_EQ(wide.x, 10.0);
    EXPECT_DOUBLE_EQ(wide.y, 5.0);
    // 150 + 60 + 20 pixels across do not fit 1150 device pixels at 10 each.
    RecordingCanvas narrow({0, 0, 1150, 6000}, 600, 300, true);
    // At factor 10 the 230 pixels need 2300 device pixels, twice the 1150 there are. Both factors
    // are halved, which keeps the picture's proportions.
    const app::PrintFactors shrunk = view.GetPrintFactors(narrow);
    EXPECT_DOUBLE_EQ(shrunk.x, 5.0);
    EXPECT_DOUBLE_EQ(shrunk.y, 2.5);
    view.OnPrint(narrow, {0, 0, 400, 300});
    // Left and right are 150 * 5 and 210 * 5; top and bottom are 25 * 2.5 = 62.5 and 65 * 2.5 =
    // 162.5, both rounded up.
    EXPECT_EQ(narrow.Of(CanvasOp::Image)[0].rect, (platform::Rect{750, 63, 1050, 163}));
}
