// The model view's painting on a QImage through QtCanvas (the slice and the
// overlay of every kind of item, text included), compared pixel by pixel
// with a committed picture. KELVANE_UPDATE_GOLDEN=1 writes it anew.
#include "app/DornoView.h"
#include "platform/qt/QtCanvas.h"
#include "support/OverlayFixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ModelMapGolden, TheOverlayOfAllOnItsSliceAsCommitted) {
    CDornoDoc d;
    test_models::MakeOverlayFixture(d);
    // Gray levels that show the picture's pixels under the markers.
    for (int z = 0; z < d.m_nz; ++z)
        for (int y = 0; y < d.m_ny; ++y)
            for (int x = 0; x < d.m_nx; ++x)
                d.m_pObject[z][y][x] = static_cast<std::uint8_t>(100 + 10 * ((x + y) % 2));
    ASSERT_EQ(d.ShowObjectSlice(2, 3), 1);
    d.m_strDisplayKind = "All";
    ASSERT_EQ(d.UpdateDib(), 1);
    d.m_fZoom = 2.0f;
    app::CDornoView view(d);
    view.OnInitialUpdate();
    QImage image(220, 220, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        platform::QtCanvas canvas(painter);
        view.OnEraseBkgnd(canvas, {0, 0, 220, 220});
        view.OnDraw(canvas, {0, 0, 220, 220});
    }
    const QString golden =
        QStringLiteral(KELVANE_SOURCE_DIR "/tests/desktop/golden/model-map-all.png");
    if (std::getenv("KELVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(golden));
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    ASSERT_EQ(expected.size(), image.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != expected.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}
