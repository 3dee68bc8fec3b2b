#include "platform/qt/QtCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using platform::Brush;
using platform::BrushStyle;
using platform::Pen;
using platform::PenStyle;
using platform::QtCanvas;
using platform::Rect;
using platform::Rgb;

namespace {

const std::map<char, QRgb> kColors = {
    {'.', qRgb(255, 255, 255)}, {'#', qRgb(0, 0, 0)},   {'b', qRgb(0, 0, 255)},
    {'r', qRgb(255, 0, 0)},     {'g', qRgb(0, 255, 0)}, {'y', qRgb(255, 255, 0)},
};

QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The picture as rows of colour letters ('?' for any other colour).
std::vector<std::string> Letters(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            char letter = '?';
            for (const auto& [l, c] : kColors)
                if (c == image.pixel(x, y)) letter = l;
            row.push_back(letter);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(QtCanvas, PrimitivesLandOnThePixelsOfTheCanvasConventions) {
    QImage image = White(12, 10);
    {
        QPainter painter(&image);
        QtCanvas c(painter);
        c.Line(0, 0, 4, 0);             // end point excluded: x 0..3
        c.Line(0, 2, 0, 5);             // y 2..4
        c.Line(2, 2, 5, 5);             // (2,2) (3,3) (4,4)
        c.SetBrush(Brush{{0, 0, 255}}); // outline inside, right/bottom exclusive
        c.Rectangle(Rect{6, 0, 11, 4});
        c.FillRect(Rect{6, 5, 8, 7}, {255, 0, 0});
        // A 2 x 2 image stretched three times across and twice down, nearest pixel.
        const std::uint8_t pixels[4] = {0, 1, 1, 0};
        Rgb palette[256] = {};
        palette[0] = {0, 255, 0};
        palette[1] = {255, 0, 0};
        c.DrawImage({pixels, 2, 2, 2, palette}, Rect{0, 6, 6, 10}, Rect{0, 0, 2, 2});
        // The origin moves what follows.
        c.SetOrigin({9, 5});
        c.FillRect(Rect{0, 0, 2, 2}, {255, 255, 0});
        c.SetOrigin({0, 0});
        // Clipping keeps only x = 11 of this line.
        c.SetClipRect(Rect{11, 0, 12, 10});
        c.Line(8, 9, 12, 9);
        c.ResetClip();
        c.SetPen(Pen{{0, 0, 0}, 1, PenStyle::Null});
        c.Line(0, 9, 12, 9); // a null pen draws nothing
    }
    const std::vector<std::string> expected = {
        "####..#####.", //
        "......#bbb#.", //
        "#.#...#bbb#.", //
        "#..#..#####.", //
        "#...#.......", //
        "......rr.yy.", //
        "gggrrrrr.yy.", //
        "gggrrr......", //
        "rrrggg......", //
        "rrrggg.....#", //
    };
    EXPECT_EQ(Letters(image), expected);
}

TEST(QtCanvas, ImagesStayStoredBottomUpAndSharpWhenZoomed) {
    // A bottom-up image (negative stride, pixels at its top row), zoom 3.
    const std::uint8_t stored[8] = {3, 4, 0, 0, 1, 2, 0, 0}; // row 1 first, rows of 4 bytes
    Rgb palette[256] = {};
    palette[1] = {255, 0, 0};
    palette[2] = {0, 255, 0};
    palette[3] = {0, 0, 255};
    palette[4] = {0, 0, 0};
    QImage image = White(6, 6);
    {
        QPainter painter(&image);
        QtCanvas c(painter);
        c.DrawImage({stored + 4, 2, 2, -4, palette}, Rect{0, 0, 6, 6}, Rect{0, 0, 2, 2});
    }
    const std::vector<std::string> expected = {"rrrggg", "rrrggg", "rrrggg",
                                               "bbb###", "bbb###", "bbb###"};
    EXPECT_EQ(Letters(image), expected);
}

TEST(QtCanvas, PensOutlinesAndEllipses) {
    QImage image = White(12, 12);
    {
        QPainter painter(&image);
        QtCanvas c(painter);
        c.SetPen(Pen{{0, 0, 0}, 1, PenStyle::Dot});
        c.Line(0, 0, 7, 0); // every other pixel of 0..6
        c.SetPen(Pen{{255, 0, 0}, 2, PenStyle::Solid});
        c.SetBrush(Brush{{0, 0, 0}, BrushStyle::Null});
        c.Rectangle(Rect{0, 2, 6, 8}); // a two-pixel frame inside, nothing filled
        c.SetPen(Pen{{0, 0, 0}, 1, PenStyle::Solid});
        c.SetBrush(Brush{{0, 0, 255}});
        c.Ellipse(Rect{7, 2, 12, 7});
        const platform::Point triangle[3] = {{7, 9}, {11, 9}, {11, 11}};
        c.SetPen(Pen{{0, 255, 0}, 1, PenStyle::Solid});
        c.Polyline(triangle, 3); // (7..10, 9) and (11, 9..10): the last point excluded
    }
    const auto rows = Letters(image);
    EXPECT_EQ(rows[0].substr(0, 8), "#.#.#.#.");
    EXPECT_EQ(rows[2].substr(0, 7), "rrrrrr.");
    EXPECT_EQ(rows[3].substr(0, 7), "rrrrrr.");
    EXPECT_EQ(rows[4].substr(0, 7), "rr..rr.");
    EXPECT_EQ(rows[7].substr(0, 7), "rrrrrr.");
    EXPECT_EQ(rows[8].substr(0, 7), ".......");
    // The ellipse stays inside x 7..11, y 2..6, touches the middle of each
    // side and leaves the corners.
    EXPECT_EQ(rows[2][9], '#');
    EXPECT_EQ(rows[6][9], '#');
    EXPECT_EQ(rows[4][7], '#');
    EXPECT_EQ(rows[4][11], '#');
    EXPECT_EQ(rows[4][9], 'b');
    EXPECT_EQ(rows[2][7], '.');
    EXPECT_EQ(rows[6][11], '.');
    EXPECT_EQ(rows[7].substr(7), ".....");
    EXPECT_EQ(rows[9].substr(7), "ggggg");
    EXPECT_EQ(rows[10].substr(7), "....g");
    EXPECT_EQ(rows[11].substr(7), ".....");
}

TEST(QtCanvas, TextIsAlignedOnItsPointWithItsBackground) {
    struct Case {
        unsigned align;
        int dx, dy; // where the box's top-left lies from the point, in box units
    };
    const Case cases[] = {
        {platform::AlignLeft | platform::AlignTop, 0, 0},
        {platform::AlignRight | platform::AlignBottom, -2, -2},
        {platform::AlignCenter | platform::AlignTop, -1, 0},
    };
    for (const Case& k : cases) {
        QImage image = White(200, 100);
        platform::Size size;
        {
            QPainter painter(&image);
            QtCanvas c(painter);
            c.SetFont(platform::Font{"DejaVu Sans", 20});
            size = c.TextExtent("Kelvane");
            c.SetBackgroundColor({0, 0, 255});
            c.SetTextColor({255, 0, 0});
            c.SetTextAlign(k.align);
            c.TextOut(100, 50, "Kelvane");
        }
        ASSERT_GT(size.width, 20);
        ASSERT_GE(size.height, 20);
        const int left = 100 + k.dx * size.width / 2;
        const int top = 50 + k.dy * size.height / 2;
        // The corner of the box is background, just outside it is white.
        EXPECT_EQ(image.pixel(left + 1, top + 1), qRgb(0, 0, 255)) << k.align;
        EXPECT_EQ(image.pixel(left + size.width - 2, top + size.height - 2), qRgb(0, 0, 255));
        EXPECT_EQ(image.pixel(left - 2, top + 2), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(left + 2, top + size.height + 1), qRgb(255, 255, 255));
    }
    // Transparent text leaves the background alone.
    QImage image = White(100, 40);
    {
        QPainter painter(&image);
        QtCanvas c(painter);
        c.SetBackgroundOpaque(false);
        c.TextOut(2, 2, "W");
    }
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_LT(image.pixel(50, 20) & 0xFFFFFF, 0x1000000u);
}
