/*
 * Follows an image from a volume to the screen and to a file. A slice of the object or of the wave
 * fields is cut into the document's display image; UpdateDib packs that image into a bitmap with a
 * palette, which PaintDIB draws, while the PCX export writes the image to disk. The document holds
 * the image, bitmap and palette between these steps, so a slice must be shown before UpdateDib can
 * succeed. The object's voxel values encode their position, which lets a swapped axis or a wrong
 * row show up as a wrong number.
 */
#include "app/Dib.h"
#include "app/ItemColors.h"
#include "app/Pcx.h"
#include "model/DornoDoc.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/RecordingCanvas.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using testing_support::CanvasOp;
using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::RecordingCanvas;
using testing_support::TempDir;

namespace {

// The 2 x 3 x 4 object whose voxel (x, y, z) holds 50 z + 10 y + x, at a
// resolution of its own on each axis.
void SmallObject(CDornoDoc& d) {
    // The largest value is 50 * 3 + 10 * 2 + 1 = 171, so the cast to a byte loses nothing and
    // every voxel has a value of its own.
    test_models::GiveObject(d, 2, 3, 4, [](int x, int y, int z) {
        return static_cast<std::uint8_t>(50 * z + 10 * y + x);
    });
    d.m_fResX = 100;
    d.m_fResY = 200;
    d.m_fResZ = 300;
}

// Puts the number together byte by byte, lowest first, so the result does not depend on the host's
// byte order or on alignment.
int Le32(const std::uint8_t* at) {
    return at[0] | at[1] << 8 | at[2] << 16 | at[3] << 24;
}

} // namespace

TEST(DisplayImage, ObjectSlicesAlongEachAxis) {
    struct Case {
        int dir, index;
        int storedDir, cols, rows;
        float resX, resY;
        int (*voxel)(int column, int row, int index); // the expected pixel
        int usedIndex;
    };
    // Across an x slice the columns run along y and the rows along z; a y slice has z across and x
    // down, a z slice x across and y down. For x slice 1, column 2 and row 3 give 150 + 20 + 1 =
    // 171, the voxel (1, 2, 3).
    auto xSlice = [](int c, int r, int i) { return 50 * r + 10 * c + i; };
    auto ySlice = [](int c, int r, int i) { return 50 * c + 10 * i + r; };
    auto zSlice = [](int c, int r, int i) { return 50 * i + 10 * r + c; };
    // Indexes outside the object are clamped for reading: -5 reads plane 0, and 1000 reads plane 3
    // along z but plane 1 along x. Directions 0 and 4 are taken as 3 and stored that way.
    const Case cases[] = {
        {1, 1, 1, 3, 4, 200, 300, xSlice, 1},    {2, 2, 2, 4, 2, 300, 100, ySlice, 2},
        {3, 3, 3, 2, 3, 100, 200, zSlice, 3},    {3, -5, 3, 2, 3, 100, 200, zSlice, 0},
        {3, 1000, 3, 2, 3, 100, 200, zSlice, 3}, {1, 1000, 1, 3, 4, 200, 300, xSlice, 1},
        {0, 2, 3, 2, 3, 100, 200, zSlice, 2},    {4, 2, 3, 2, 3, 100, 200, zSlice, 2},
    };
    for (const Case& c : cases) {
        CDornoDoc d;
        SmallObject(d);
        // Both flags are set first so that the checks below can see the object slice clear them.
        d.m_bWaveSlice = 1;
        d.m_b3DRendering = 1;
        ASSERT_EQ(d.ShowObjectSlice(c.index, c.dir), 1) << c.dir << " " << c.index;
        EXPECT_EQ(d.m_nSliceDir, c.storedDir);
        EXPECT_EQ(d.m_nSliceIndex, c.index); // as requested
        EXPECT_EQ(d.m_bWaveSlice, 0);
        EXPECT_EQ(d.m_b3DRendering, 0);
        ASSERT_EQ(d.m_nImageCols, c.cols);
        ASSERT_EQ(d.m_nImageRows, c.rows);
        EXPECT_EQ(d.m_fImageResX, c.resX);
        EXPECT_EQ(d.m_fImageResY, c.resY);
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col)
                ASSERT_EQ(d.GetDisplayPixel(col, r), c.voxel(col, r, c.usedIndex))
                    << "dir " << c.dir << " index " << c.index << " at " << col << "," << r;
        // A position outside the image gives -1, which no byte pixel can be.
        EXPECT_EQ(d.GetDisplayPixel(-1, 0), -1);
        EXPECT_EQ(d.GetDisplayPixel(c.cols, 0), -1);
        EXPECT_EQ(d.GetDisplayPixel(0, c.rows), -1);
    }
}

TEST(DisplayImage, ObjectSliceKeepsTheImageWithoutAVolumeOrWithAnEmptyAxis) {
    CDornoDoc d;
    SmallObject(d);
    ASSERT_EQ(d.ShowObjectSlice(0, 3), 1);
    std::uint8_t** image = d.m_pDisplayImage;
    // The same size again reuses the image.
    ASSERT_EQ(d.ShowObjectSlice(1, 3), 1);
    // The same pointer shows that a slice of equal size is written into the existing rows instead
    // of newly allocated ones.
    EXPECT_EQ(d.m_pDisplayImage, image);
    EXPECT_EQ(d.ExtractObjectSlice(nullptr, 2, 3, 4, 0, 3), 0);
    // Each turn makes a different axis empty. The extraction must give up before it touches the
    // old image.
    for (int dir = 1; dir <= 3; ++dir) {
        EXPECT_EQ(d.ExtractObjectSlice(d.m_pObject, dir == 1 ? 0 : 2, dir == 2 ? 0 : 3,
                                       dir == 3 ? 0 : 4, 0, dir),
                  0)
            << dir;
        EXPECT_EQ(d.m_pDisplayImage, image);
    }
    d.FreeObject();
    EXPECT_EQ(d.ShowObjectSlice(0, 3), 0);
    // The image belongs to the document and not to the object, so it outlives FreeObject.
    EXPECT_EQ(d.m_pDisplayImage, image);
}

TEST(DisplayImage, WaveSlicesAlongEachAxis) {
    // Nodes 2 x 3 x 4; one node moves (U = 1 -> gray 200 at scale 1), the
    // rest stay at rest (black).
    CDornoDoc d;
    const int nx = 2, ny = 3, nz = 4;
    // AllocNodeField takes the number of cells, one less than the nodes on each axis: 2 x 3 x 4
    // nodes are asked for as 1, 2, 3. The test sets a single node and counts on all others being
    // zero.
    NodeField U = CDornoDoc::AllocNodeField(nx - 1, ny - 1, nz - 1);
    NodeField V = CDornoDoc::AllocNodeField(nx - 1, ny - 1, nz - 1);
    NodeField W = CDornoDoc::AllocNodeField(nx - 1, ny - 1, nz - 1);
    U[2][1][1] = 1.0f; // z = 2, y = 1, x = 1
    d.m_strDispType = "U only";
    d.m_fDispScale = 1.0f;
    d.m_bContrastEnhance = 0;
    // With spacings in metres, 0.0254 / 0.0001 gives the 254 dots per inch expected below.
    d.m_hx = d.m_hy = d.m_hz = 0.0001f;
    struct Case {
        int dir, index, cols, rows, markColumn, markRow;
    };
    // The moving node at x = 1, y = 1, z = 2 appears at column y, row z in direction 1, at column
    // z, row x in direction 2, and at column x, row y in direction 3. A mark of -1 matches no
    // pixel, so the whole slice must be black. Index 99 is clamped to the last plane and -5 to the
    // first.
    const Case cases[] = {
        {1, 1, 3, 4, 1, 2},    {2, 1, 4, 2, 2, 1},
        {3, 2, 2, 3, 1, 1},    {3, 99, 2, 3, -1, -1}, // the last plane, z = 3, holds no moving node
        {1, -5, 3, 4, -1, -1},                        // x = 0
    };
    for (const Case& c : cases) {
        ASSERT_EQ(d.ExtractWaveSlice(U, V, W, nx, ny, nz, c.index, c.dir), 1);
        EXPECT_EQ(d.m_bWaveSlice, 1);
        EXPECT_EQ(d.m_nSliceIndex, c.index);
        ASSERT_EQ(d.m_nImageCols, c.cols);
        ASSERT_EQ(d.m_nImageRows, c.rows);
        EXPECT_FLOAT_EQ(d.m_fImageResX, 254.0f);
        EXPECT_FLOAT_EQ(d.m_fImageResY, 254.0f);
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col)
                ASSERT_EQ(d.GetDisplayPixel(col, r),
                          col == c.markColumn && r == c.markRow ? 200 : 0)
                    << "dir " << c.dir << " at " << col << "," << r;
    }
    // Its physical size counts spacings between nodes.
    EXPECT_FLOAT_EQ(d.GetDisplayWidth(), 0.0002f);
    EXPECT_FLOAT_EQ(d.GetDisplayHeight(), 0.0003f);
    // Directions 0 and 4 leave the pixels as they were.
    d.m_pDisplayImage[0][0] = 77;
    // The call still reports success for these directions; 77 is a value the fields would not
    // produce, so finding it again proves the pixels were left alone.
    EXPECT_EQ(d.ExtractWaveSlice(U, V, W, nx, ny, nz, 0, 0), 1);
    EXPECT_EQ(d.ExtractWaveSlice(U, V, W, nx, ny, nz, 0, 4), 1);
    EXPECT_EQ(d.GetDisplayPixel(0, 0), 77);
    // The three fields were allocated by this test and are not handed over to the document, so
    // they are freed here.
    CDornoDoc::FreeNodeField(U);
    CDornoDoc::FreeNodeField(V);
    CDornoDoc::FreeNodeField(W);
}

TEST(DisplayImage, MaterialColoursFollowTheListAndWrapAfterSixteen) {
    CDornoDoc d;
    // Material i starts with gray 10 + i, so the grays run from 10 to 29 and the list is four
    // longer than the sixteen colours.
    for (int i = 0; i < 20; ++i)
        test_models::AddMaterial(d, "m" + std::to_string(i), static_cast<std::uint8_t>(10 + i),
                                 1000, 1e9f, 1e9f);
    d.m_Materials[2].m_nGrayLevel = 255; // uses up colour 2 without showing it
    d.m_Materials[5].m_nGrayLevel = 40;  // shares gray 40 with material 19 (a later one)
    d.m_Materials[19].m_nGrayLevel = 40;
    ASSERT_EQ(d.BuildMaterialColorTable(), 1);
    // The colour table is three planes indexed by gray level: red, green, blue.
    auto color = [&](int gray) {
        return platform::Rgb{d.m_pColorTable[0][gray], d.m_pColorTable[1][gray],
                             d.m_pColorTable[2][gray]};
    };
    EXPECT_EQ(color(10), app::ItemColor(0));
    EXPECT_EQ(color(11), app::ItemColor(1));
    EXPECT_EQ(color(12), (platform::Rgb{12, 12, 12})); // material 2 moved to 255
    EXPECT_EQ(color(15), (platform::Rgb{15, 15, 15})); // material 5 moved to 40
    // Sixteen colours repeat: material 16 has gray 26 and gets colour 16 - 16 = 0.
    EXPECT_EQ(color(26), app::ItemColor(0));           // material 16
    EXPECT_EQ(color(28), app::ItemColor(2));           // material 18
    // Material 19 has colour 19 - 16 = 3. It comes later in the list and replaces the colour that
    // material 5 gave the same gray.
    EXPECT_EQ(color(40), app::ItemColor(3));           // material 19 wins over 5
    // Gray 255 stays white although material 2 has that level, just as 0 stays black.
    EXPECT_EQ(color(255), (platform::Rgb{255, 255, 255}));
    EXPECT_EQ(color(0), (platform::Rgb{0, 0, 0}));
    EXPECT_EQ(app::ItemColor(15), (platform::Rgb{255, 127, 127}));
    EXPECT_EQ(app::ItemColor(9), (platform::Rgb{127, 127, 0}));
}

TEST(DisplayImage, PackedBitmapLayout) {
    // 1 x 1: one pixel and 3 pad bytes; 3 x 2: rows bottom-up, 4 bytes each.
    std::uint8_t one[1] = {9};
    std::uint8_t* oneRows[] = {one};
    // Null colour planes ask for the gray ramp, in which entry n has n for red, green and blue.
    std::uint8_t* dib = app::CreateDib(1, 1, oneRows, nullptr, nullptr, nullptr);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(Le32(dib), 40);
    EXPECT_EQ(Le32(dib + 4), 1);
    EXPECT_EQ(Le32(dib + 8), 1);
    EXPECT_EQ(dib[12] | dib[13] << 8, 1);
    EXPECT_EQ(dib[14] | dib[15] << 8, 8);
    EXPECT_EQ(Le32(dib + 20), 1);
    EXPECT_EQ(Le32(dib + 32), 256);
    EXPECT_EQ(Le32(dib + 36), 256);
    EXPECT_EQ(app::DibBytes(1, 1), 1078 + 4);
    // The bits start after the 40-byte header and 256 palette entries of 4 bytes: 40 + 1024 =
    // 1064.
    EXPECT_EQ(app::FindDibBits(dib), dib + 1064);
    EXPECT_EQ(std::memcmp(dib + 1064, "\x09\0\0\0", 4), 0);
    // Gray ramp: entry 200 is blue 200, green 200, red 200, 0.
    EXPECT_EQ(std::memcmp(dib + 40 + 4 * 200, "\xc8\xc8\xc8\0", 4), 0);
    // CreateDib returns an array made with new[], which the caller must release with delete[].
    delete[] dib;

    std::uint8_t top[3] = {1, 2, 3}, bottom[3] = {4, 5, 6};
    std::uint8_t* rows[] = {top, bottom};
    std::uint8_t red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i) {
        red[i] = static_cast<std::uint8_t>(i);
        green[i] = 7;
        blue[i] = static_cast<std::uint8_t>(255 - i);
    }
    dib = app::CreateDib(3, 2, rows, red, green, blue);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(app::DibWidth(dib), 3);
    EXPECT_EQ(app::DibHeight(dib), 2);
    EXPECT_EQ(app::DibNumColors(dib), 256);
    EXPECT_EQ(app::DibPaletteSize(dib), 1024);
    // The bottom row 4, 5, 6 is stored first, and each row of 3 pixels gets one zero byte to reach
    // a multiple of 4.
    EXPECT_EQ(std::memcmp(dib + 1064, "\x04\x05\x06\0\x01\x02\x03\0", 8), 0);
    // Palette entries are stored blue, green, red, 0. For entry 3 that is 255 - 3 = 252 (0xfc),
    // then 7, then 3; CreateDibPalette puts them back into red, green, blue order.
    EXPECT_EQ(std::memcmp(dib + 40 + 4 * 3, "\xfc\x07\x03\0", 4), 0);
    platform::Rgb* palette = app::CreateDibPalette(dib);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette[3], (platform::Rgb{3, 7, 252}));
    delete[] palette;
    delete[] dib;

    // An old-style header: 12 bytes, 16-bit sizes, three bytes a colour.
    std::uint8_t core[12] = {12, 0, 0, 0, 5, 0, 7, 0, 1, 0, 4, 0};
    EXPECT_EQ(app::DibWidth(core), 5);
    EXPECT_EQ(app::DibHeight(core), 7);
    // Four bits a pixel give 16 colours, and at three bytes each the palette takes 48 bytes.
    EXPECT_EQ(app::DibNumColors(core), 16);
    EXPECT_EQ(app::DibPaletteSize(core), 48);

    // Sizes whose block would not fit 32 bits are refused.
    EXPECT_EQ(app::DibBytes(70000, 40000), -1);
    EXPECT_EQ(app::DibBytes(0, 1), -1);
    EXPECT_GT(app::DibBytes(40000, 40000), 0);
}

TEST(DisplayImage, UpdateDibColoursByMaterialOnlyWhileMaterialsShow) {
    FakeUi ui;
    CDornoDoc d;
    SmallObject(d);
    // Gray 61 is the voxel x = 1, y = 1, z = 1 (50 + 10 + 1), so this material occurs in the slice
    // at z = 1 that is shown next.
    test_models::AddMaterial(d, "steel", 61, 7800, 1e11f, 8e10f);
    EXPECT_EQ(d.UpdateDib(), 0); // no image yet
    ASSERT_EQ(d.ShowObjectSlice(1, 3), 1);
    ASSERT_EQ(d.UpdateDib(), 1);
    EXPECT_EQ(d.m_bMaterialColors, 0);
    EXPECT_EQ(d.m_nDibWidth, 2);
    EXPECT_EQ(d.m_nDibHeight, 3);
    ASSERT_NE(d.m_pPalette, nullptr);
    EXPECT_EQ(d.m_pPalette[61], (platform::Rgb{61, 61, 61}));
    // The display kind alone switches the palette to material colours; the image is not cut again,
    // but UpdateDib has to run once more.
    d.m_strDisplayKind = "MaterialProperties";
    ASSERT_EQ(d.UpdateDib(), 1);
    EXPECT_EQ(d.m_bMaterialColors, 1);
    EXPECT_EQ(d.m_pPalette[61], app::ItemColor(0));
    // No material has gray 60, so that entry keeps its gray.
    EXPECT_EQ(d.m_pPalette[60], (platform::Rgb{60, 60, 60}));

    // Painted unscaled at zoom 1: the whole bitmap, top row first, with the palette.
    RecordingCanvas canvas;
    const platform::Rect source{0, 0, 2, 3};
    // The return value is the number of rows painted, and 0 for a null bitmap as checked at the
    // end.
    EXPECT_EQ(app::PaintDIB(canvas, {150, 25, 152, 28}, d.m_pDib, source, d.m_pPalette), 3);
    const auto images = canvas.Of(CanvasOp::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].rect, (platform::Rect{150, 25, 152, 28}));
    EXPECT_EQ(images[0].source, source);
    const platform::IndexedImage& image = images[0].image;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 3);
    // The bitmap is stored bottom row first, so `pixels` points at the top row and the stride is
    // negative. Two pixels are padded to 4 bytes, which makes it -4.
    EXPECT_EQ(image.stride, -4);
    // The palette is passed on by pointer, so the document must keep it while the image is being
    // drawn.
    EXPECT_EQ(image.palette, d.m_pPalette);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(image.pixels[r * image.stride + c], 50 + 10 * r + c);
    EXPECT_EQ(app::PaintDIB(canvas, {0, 0, 1, 1}, nullptr, source, nullptr), 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DisplayImage, AnImageTooLargeForABitmapIsRefusedBeforeAllocating) {
    FakeUi ui;
    CDornoDoc d;
    SmallObject(d);
    ASSERT_EQ(d.ShowObjectSlice(0, 3), 1);
    ASSERT_EQ(d.UpdateDib(), 1);
    // Pretend the image is 70000 x 40000 (2.8 GB): no row is read.
    d.m_nImageCols = 70000;
    d.m_nImageRows = 40000;
    EXPECT_EQ(d.UpdateDib(), 0);
    // The true size is put back so that the document is cleaned up with the row count its image
    // really has.
    d.m_nImageCols = 2;
    d.m_nImageRows = 3;
    // The bitmap and palette of the earlier successful call are dropped too, so no outdated
    // picture remains.
    EXPECT_EQ(d.m_pDib, nullptr);
    EXPECT_EQ(d.m_pPalette, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "DIB is too large");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
}

TEST(DisplayImage, PcxExportWritesTheImageAtItsResolution) {
    FakeUi ui;
    TempDir dir;
    CDornoDoc d;
    SmallObject(d);
    ASSERT_EQ(d.ShowObjectSlice(0, 1), 1); // 3 x 4 at 200 x 300 dpi
    // Replaces the slice's own resolution to test rounding: 254.4 is written as 254.
    d.m_fImageResX = 254.4f;
    d.m_fImageResY = 0.3f; // rounds to 0, written as 1
    const std::string path = dir.File("slice.pcx");
    ui.chosenFiles = {path};
    d.OnToolsPcxExport();
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests[0].save);
    EXPECT_TRUE(ui.fileRequests[0].overwritePrompt);
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "pcx");
    EXPECT_EQ(ui.fileRequests[0].filter, "PCX Files (*.pcx)|*.pcx|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.waitBegun, 1);
    // A depth of 0 after one begin shows that the wait state was ended again.
    EXPECT_EQ(ui.waitDepth, 0);
    const std::string f = ReadFileBytes(path);
    ASSERT_GT(f.size(), 16u);
    // The PCX header holds the horizontal resolution in bytes 12 and 13 and the vertical one in 14
    // and 15, low byte first. The casts keep a signed char from spreading its sign bit into the
    // result.
    EXPECT_EQ(static_cast<std::uint8_t>(f[12]) | static_cast<std::uint8_t>(f[13]) << 8, 254);
    EXPECT_EQ(static_cast<std::uint8_t>(f[14]) | static_cast<std::uint8_t>(f[15]) << 8, 1);
    int w, h;
    std::uint8_t** rows = ReadPcxGray(w, h, path);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 4);
    // In an x slice at index 0 row 3 is z = 3 and column 2 is y = 2, so the last pixel is 170.
    EXPECT_EQ(rows[3][2], 50 * 3 + 10 * 2);
    CDornoDoc::Free2DByteArray(h, rows);
    EXPECT_TRUE(ui.messages.empty());

    // Cancel writes nothing; a file that cannot be written is reported.
    d.OnToolsPcxExport();
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const std::string bad = dir.File("missing/slice.pcx");
    ui.chosenFiles = {bad};
    d.OnToolsPcxExport();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Unable to save file '" + bad + "'.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
    EXPECT_EQ(d.OnUpdateToolsPcxExport(), 1);
    // Emptying the document takes its image away, and with it the export command.
    d.DeleteContents();
    EXPECT_EQ(d.OnUpdateToolsPcxExport(), 0);
}
