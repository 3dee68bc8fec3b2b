// A plot drawn through the Qt canvas: on an image, compared with a
// reference picture, and printed from its window, read back from its PDF.
//
// The reference is tests/desktop/golden/plot.png; KELVANE_UPDATE_GOLDEN=1
// writes it anew. Outside the texts every pixel must match; a text's glyphs
// depend on the machine's font rasteriser, so inside its box the picture
// only has to show ink, as the reference does.
#include "app/Plot.h"
#include "model/PlotData.h"
#include "platform/qt/QtCanvas.h"
#include "support/PlotStores.h"
#include "support/TempDir.h"

#include "PrintTestSupport.h"
#include "ShellFixture.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using desktop_test::ShellFixture;
using testing_support::FillStore;
using testing_support::SampledCurve;

namespace {

// The Qt canvas, keeping the box of every text it draws.
class TextBoxCanvas : public platform::QtCanvas {
public:
    using QtCanvas::QtCanvas;
    void TextOut(int x, int y, std::string_view text) override {
        const platform::Size size = TextExtent(text);
        boxes.emplace_back(x, y, size.width, size.height);
        QtCanvas::TextOut(x, y, text);
    }
    std::vector<QRect> boxes;
};

// Three curves (the middle one hidden), a grid, bounds of their own.
void FillDemoStore(CPlotData& p) {
    constexpr double kPi = 3.14159265358979;
    FillStore(
        p, {SampledCurve(
                300, 0.0f, 1e-8f, [](int k) { return std::sin(2 * kPi * k / 100.0); }, "L - Probe"),
            SampledCurve(
                300, 0.0f, 1e-8f, [](int) { return 0.5; }, "T - Probe"),
            SampledCurve(
                300, 0.0f, 1e-8f,
                [](int k) { return std::exp(-k / 120.0) * std::cos(2 * kPi * k / 60.0); },
                "L - Bottom")});
    p.m_pHidden[1] = 1;
    p.m_strMainTitle = "Receivers";
    p.m_bXGrid = 1;
    p.m_bYGrid = 1;
    p.m_nXTicks = 4;
    p.m_nYTicks = 5;
    p.m_bXMinAuto = p.m_bXMaxAuto = p.m_bYMinAuto = p.m_bYMaxAuto = 0;
    p.m_fXMin = 0.0f;
    p.m_fXMax = 3e-6f;
    p.m_fYMin = -1.0f;
    p.m_fYMax = 1.0f;
    p.m_fXLimit = 2.5e-6f; // the last sixth is not drawn
}

bool Inked(const QImage& image, const QRect& box) {
    const QRect r = box.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

} // namespace

TEST(PlotRender, QtCanvasDrawsTheReferencePicture) {
    CPlotData p;
    FillDemoStore(p);
    QImage image(560, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<QRect> texts;
    {
        QPainter painter(&image);
        TextBoxCanvas canvas(painter);
        ASSERT_EQ(app::DrawPlot({0, 0, 560, 360}, p, canvas), 1);
        texts = canvas.boxes;
    }
    const QString golden = QStringLiteral(KELVANE_SOURCE_DIR "/tests/desktop/golden/plot.png");
    if (std::getenv("KELVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(golden));
    }
    const QImage reference = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << golden.toStdString();
    ASSERT_EQ(reference.size(), image.size());

    auto inText = [&](int x, int y) {
        for (const QRect& r : texts)
            if (r.adjusted(-1, -1, 1, 1).contains(x, y)) return true;
        return false;
    };
    int differing = 0;
    QPoint first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inText(x, y) && image.pixel(x, y) != reference.pixel(x, y) && differing++ == 0)
                first = {x, y};
    if (differing) image.save(QStringLiteral(KELVANE_BUILD_DIR "/plot-render.png"));
    EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y()
                            << "); the picture is in " KELVANE_BUILD_DIR "/plot-render.png";
    // Title, two axis titles, 4 + 5 tick labels and two legends.
    EXPECT_EQ(texts.size(), 14u);
    for (const QRect& r : texts) {
        EXPECT_TRUE(Inked(image, r)) << r.x() << ", " << r.y();
        EXPECT_TRUE(Inked(reference, r)) << r.x() << ", " << r.y();
    }
}

// The receiver plot's window printed from its view (File > Print's road)
// into a PDF: one page with the plot's texts.
namespace {

class PlotWindow : public ShellFixture {};

} // namespace

TEST_F(PlotWindow, PrintsOnePageWithThePlotsTexts) {
    using print_test::HavePdfToText;
    using print_test::PdfText;
    Start();
    CDornoDoc& doc = *Model();
    FillDemoStore(doc.m_PlotReceiver);
    doc.OpenViewOfKind('r');
    app_qt::DornoView* plot = nullptr;
    for (app_qt::DornoView* v : Main().ViewsOf(&doc))
        if (v->GetViewKind() == 'r') plot = v;
    ASSERT_NE(plot, nullptr);
    desktop_test::Spin();
    const QString pdf = QString::fromStdString(dir.File("plot.pdf"));
    print_test::AnswerNextPrintDialog(pdf);
    Main().PrintView(plot, app::CommandHost::PrintMode::Dialog);
    if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::string text = PdfText(pdf);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "one page";
    for (const char* t : {"Receivers", "Time [sec] (x 1e-06)", "Amp. (x 1)", "L - Probe",
                          "L - Bottom", "0.00", "1.00", "3.00", "-1.00", "0.50"})
        EXPECT_NE(text.find(t), std::string::npos) << t << " not in:\n" << text;
    EXPECT_EQ(text.find("T - Probe"), std::string::npos) << "a hidden curve has no legend";
}
