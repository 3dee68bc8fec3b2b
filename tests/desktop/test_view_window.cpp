// The view's window on the offscreen platform: where the slice is painted,
// the panes under the mouse, the menus' rules, the context menus, the zoom
// dialog, printing to PDF and the preview, and a document that closes
// without its windows.
#include "ShellFixture.h"

#include "app/ZoomForm.h"
#include "engine/qt/RunWindows.h"
#include "support/ModelBuilders.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using desktop_test::ShellFixture;
using desktop_test::Spin;
using desktop_test::WhenModal;

namespace {

// The display image holds palette indices, row first, so the color takes two lookups. qRgb() sets
// the alpha to 255, as QImage::pixel() does for an RGB32 image, so the two compare equal.
QRgb PaletteColor(const CDornoDoc& d, int column, int row) {
    const platform::Rgb c = d.m_pPalette[d.m_pDisplayImage[row][column]];
    return qRgb(c.r, c.g, c.b);
}

// The texts of the items of the pop-up menu that a call opens.
QStringList PopupItems(const std::function<void()>& open) {
    QStringList items;
    // The timer is armed before open() because a menu that runs its own event loop keeps open()
    // from returning until it is closed. The timer fires inside that loop, reads the items and
    // closes the menu. With no pop-up the list stays empty.
    QTimer::singleShot(100, [&items] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            for (QAction* a : popup->actions())
                if (!a->isSeparator()) items << a->text();
            popup->close();
        }
    });
    open();
    return items;
}

// The title must match with its mnemonic, as in "Wav&e". The result is null when no title matches.
QMenu* TopMenu(app_qt::MainWindow& main, const QString& title) {
    for (QAction* a : main.menuBar()->actions())
        if (a->text() == title) return a->menu();
    return nullptr;
}

} // namespace

TEST_F(ShellFixture, TheSliceSitsAtItsOriginOnTheModelBackgroundNearestPixel) {
    Start();
    CDornoDoc& d = *Model();
    app_qt::DornoView& view = *ModelView();
    view.window()->resize(700, 600);
    d.m_strDisplayKind.clear();
    d.m_fZoom = 2.0f;
    // Direction 3 cuts across z, so the middle slice comes from m_nz, and the picture's columns
    // run along x and its rows along y.
    ASSERT_EQ(d.ShowObjectSlice(d.m_nz / 2, 3), 1);
    d.UpdateDib();
    d.UpdateAllViews(nullptr, 'a');
    Spin();
    const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = qRgb(64, 128, 128);
    // The three points lie off the picture: one well to the left and above, one a single pixel
    // left of x = 150, one a single pixel above y = 25. An origin that is off by one toward either
    // side shows up here.
    EXPECT_EQ(shown.pixel(100, 10), background);
    EXPECT_EQ(shown.pixel(149, 60), background);
    EXPECT_EQ(shown.pixel(200, 24), background);
    // Each voxel is 2 x 2 pixels from (150, 25) on.
    for (int row : {0, 3, 10})
        for (int column : {0, 5, 17})
            for (int dy : {0, 1})
                for (int dx : {0, 1})
                    EXPECT_EQ(shown.pixel(150 + 2 * column + dx, 25 + 2 * row + dy),
                              PaletteColor(d, column, row))
                        << column << "," << row;
    // The positions above are in viewport coordinates, which match the picture's own only while
    // the view is not scrolled.
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
}

TEST_F(ShellFixture, TheMouseFillsThePanesAtTheNextIdleUpdate) {
    app_qt::DesktopApp& app = Start();
    CDornoDoc& d = *Model();
    app_qt::DornoView& view = *ModelView();
    d.m_fZoom = 2.0f;
    ASSERT_EQ(d.ShowObjectSlice(d.m_nz / 2, 3), 1);
    d.UpdateDib();
    d.UpdateAllViews(nullptr, 'a');
    Spin();
    // This is pixel (157, 34), the lower right one of the four that show column 3, row 4: (157 -
    // 150) / 2 = 3 and (34 - 25) / 2 = 4 when rounded down. Rounding up would name a neighboring
    // voxel.
    QTest::mouseMove(view.viewport(), QPoint(150 + 2 * 3 + 1, 25 + 2 * 4 + 1));
    Spin();
    // Spin() delivers the mouse move first; the panes get their texts from this idle update.
    app.Idle();
    // The index is row 4, then column 3, while the pane prints the pair as (column,row).
    const int gray = d.m_pDisplayImage[4][3];
    const QString status = Main().Pane(platform::PaneStatus)->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("%1 (3,4)(X=").arg(gray))) << status.toStdString();
    EXPECT_EQ(Main().Pane(platform::PaneProgress)->text().toStdString(),
              d.GetMaterialNameOfGray(static_cast<std::uint8_t>(gray)));
    // Left of the picture: pane 101 is empty, pane 102 gives the object's size.
    QTest::mouseMove(view.viewport(), QPoint(149, 30));
    Spin();
    app.Idle();
    EXPECT_TRUE(Main().Pane(platform::PaneStatus)->text().isEmpty());
    EXPECT_TRUE(Main().Pane(platform::PaneProgress)->text().startsWith(QStringLiteral("X=")));
}

TEST_F(ShellFixture, MenusFollowTheRulesWhenTheyShowAndTheContextMenusByKind) {
    Start();
    CDornoDoc& d = *Model();
    auto& main = Main();
    QMenu* wave = TopMenu(main, QStringLiteral("Wav&e"));
    ASSERT_NE(wave, nullptr);
    d.m_bBusy = 1; // a long operation over the object
    // Emitting the signal by hand runs the rules as opening the menu would, but without a pop-up
    // to close. It has to be repeated after m_bBusy changes, since the actions keep the state they
    // got last time.
    emit wave->aboutToShow();
    EXPECT_FALSE(main.Action(32778)->isEnabled());
    EXPECT_FALSE(main.Action(32774)->isEnabled());
    EXPECT_TRUE(main.Action(32791)->isEnabled());
    d.m_bBusy = 0;
    emit wave->aboutToShow();
    EXPECT_TRUE(main.Action(32778)->isEnabled());
    EXPECT_TRUE(main.Action(32774)->isEnabled());

    // The model view's context menu is the Wave menu with the VFF import;
    // the receiver plot's holds Receiver Plot; the wave toolbar's button
    // shows the Geometry commands.
    app_qt::DornoView& view = *ModelView();
    const QStringList modelItems = PopupItems([&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                view.mapToGlobal(QPoint(20, 20)));
        // sendEvent() delivers at once, so the menu opens within this call, while the timer of
        // PopupItems is waiting for it.
        QApplication::sendEvent(view.viewport(), &event);
    });
    ASSERT_FALSE(modelItems.isEmpty());
    EXPECT_EQ(modelItems.front(), QStringLiteral("&Create 3D Object"));
    // indexOf() gives -1 for a missing text, which can't equal an index plus one here, so this
    // also proves that the VFF item is there.
    EXPECT_EQ(modelItems.indexOf(QStringLiteral("&VFF File Import")),
              modelItems.indexOf(QStringLiteral("&XDR File Import")) + 1);
    EXPECT_TRUE(modelItems.contains(QStringLiteral("R&un")));
    // CreateView() takes no kind; it is left in the document beforehand. Setting it back to 'm'
    // keeps a later view from becoming another receiver plot.
    d.m_chNextViewKind = 'r';
    app_qt::DornoView* plot = main.CreateView(d);
    d.m_chNextViewKind = 'm';
    const QStringList plotItems = PopupItems([&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                plot->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(plot->viewport(), &event);
    });
    EXPECT_EQ(plotItems, (QStringList{QStringLiteral("&Receiver Plot")}));
    const QStringList geometry = PopupItems([&] { main.Dispatch(app::cmd::GeometrySetup); });
    EXPECT_TRUE(geometry.contains(QStringLiteral("Replace &Pixel Value")));
    EXPECT_FALSE(geometry.contains(QStringLiteral("&VFF File Import")));
}

TEST_F(ShellFixture, TheZoomDialogZoomsEveryViewOfTheModel) {
    Start();
    CDornoDoc& d = *Model();
    app_qt::DornoView* second = Main().CreateView(d);
    Spin();
    bool help = false;
    // The handler is set up before Dispatch(), which doesn't return until the dialog has closed.
    WhenModal([&](QWidget* dialog) {
        auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("zoomPercent"));
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->value(), 100);
        EXPECT_EQ(spin->maximum(), app::ZoomForm::kMaxPercent);
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("&Help")) help = true;
        spin->setValue(250);
        // The click is queued, so the dialog closes after this handler has returned and not while
        // it is still going through the buttons.
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->text() == QStringLiteral("OK")) QTimer::singleShot(0, b, [b] { b->click(); });
    });
    Main().Dispatch(app::cmd::ZoomCustom);
    EXPECT_TRUE(help);
    EXPECT_FLOAT_EQ(d.m_fZoom, 2.5f);
    for (app_qt::DornoView* v : Main().ViewsOf(&d)) EXPECT_FLOAT_EQ(v->State().zoom, 2.5f);
    // The scaled width and the fixed 155 are added before rounding: a picture 61 pixels wide gives
    // 152.5 + 155 = 307.5, hence 308.
    EXPECT_EQ(second->GetTotalSize().width,
              static_cast<int>(std::lround(d.m_nDibWidth * 2.5 + 155)));
}

TEST_F(ShellFixture, APrintedSliceIsOneSixtiethOfAnInchAPixel) {
    app_qt::DesktopApp& app = Start(false);
    CDornoDoc* d = app.Documents().Documents().front();
    // At 60 pixels to the inch, 60 x 40 pixels make 1 x 2/3 inch. The object is one voxel thick,
    // so slice 0 in direction 3 is the only one.
    ASSERT_EQ(d->CreateObject3D(60, 40, 1, 254, 254, 254, 0), 1);
    d->m_strDisplayKind.clear();
    d->m_nSliceIndex = 0;
    d->m_nSliceDir = 3;
    ASSERT_EQ(d->ShowCurrentSlice(), 1);
    const std::string pdf = dir.File("slice.pdf");
    QPrinter& printer = app.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    // At this resolution one picture pixel covers 600 / 60 = 10 printer dots. The page is measured
    // at 300 dots per inch further down, so the check is on the physical size and not on a dot
    // count shared with the printer.
    printer.setResolution(600);
    Main().Dispatch(app::cmd::FilePrintDirect);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // Rendered at 300 dots per inch, the black picture is 300 x 200 dots
    // (within a dot, the rasteriser's rounding of the image's edges): 1 x 2/3
    // inch.
    const std::string prefix = dir.File("page");
    const std::string command = "pdftoppm -r 300 -gray '" + pdf + "' '" + prefix + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    // The shell exits with 127 when it can't find the command, and the test is then skipped. Any
    // other nonzero status is a failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) GTEST_SKIP() << "no pdftoppm";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::string page;
    // pdftoppm adds a page number and an extension to the prefix, so the file is looked up by how
    // its name begins; slice.pdf in the same directory doesn't match.
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        if (f.path().filename().string().rfind("page", 0) == 0) page = f.path().string();
    ASSERT_FALSE(page.empty());
    std::ifstream in(page, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // One whitespace byte stands between the header and the pixels, and >> leaves it unread.
    // Without this every pixel would be shifted by one.
    in.get();
    ASSERT_EQ(magic, "P5");
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    // The picture's darkness along the row and the column through its
    // middle, in dots (edge dots count by how much of them it covers).
    int darkest = 0;
    // The strict comparison keeps the first of equally dark pixels in row order, which is the
    // picture's top left corner, or the dot next to it where the edge is only partly covered.
    for (std::size_t i = 1; i < pixels.size(); ++i)
        if (pixels[i] < pixels[static_cast<std::size_t>(darkest)]) darkest = static_cast<int>(i);
    // Half of the expected 300 x 200 dots leads from that corner to the middle, well away from the
    // edges.
    const int midX = darkest % width + 150, midY = darkest / width + 100;
    // A black dot adds 1, a white one 0 and a half covered one about 0.5, so 299 black dots
    // between two half covered ones still add up to 300.
    double across = 0, down = 0;
    for (int x = 0; x < width; ++x)
        across +=
            (maxValue - pixels[static_cast<std::size_t>(midY) * width + x]) / double(maxValue);
    for (int y = 0; y < height; ++y)
        down += (maxValue - pixels[static_cast<std::size_t>(y) * width + midX]) / double(maxValue);
    EXPECT_NEAR(across, 300.0, 1.0);
    EXPECT_NEAR(down, 200.0, 1.0);
}

TEST_F(ShellFixture, ThePrintPreviewShowsOnePage) {
    Start();
    // The start value can't pass for a page count, so a dialog without a preview widget fails the
    // test.
    int pages = -1;
    WhenModal([&](QWidget* dialog) {
        // The event loop gets time to lay out the preview before its pages are counted.
        Spin(50);
        if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) pages = preview->pageCount();
        if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
    });
    Main().Dispatch(app::cmd::FilePrintPreview);
    EXPECT_EQ(pages, 1);
}

TEST_F(ShellFixture, ADocumentThatClosesWithoutItsWindowsTakesThemAlong) {
    Start();
    const std::size_t before = Main().Views().size();
    // As a batch run does: a document of its own, shown in a window.
    auto doc = std::make_unique<CDornoDoc>();
    test_models::MakeObject(*doc, 4, 4, 4, 0);
    ASSERT_EQ(doc->OpenViewOfKind('m'), 1);
    Spin();
    ASSERT_EQ(Main().Views().size(), before + 1);
    // The document is closed before it is destroyed. The Spin() after that lets pending events,
    // such as deferred deletions, run before the views are counted.
    ASSERT_EQ(doc->OnCloseDocument(), 1);
    doc.reset();
    Spin();
    EXPECT_EQ(Main().Views().size(), before);
    // Both calls come after the document is gone, to show that the main window still works without
    // it.
    Main().UpdateTitles();
    Main().UpdateCommandStates();
}

TEST_F(ShellFixture, DumpDisplacementsDuringARunWritesTheNextStep) {
    Start();
    auto& main = Main();
    CDornoDoc& d = *Model();
    auto& monitor = shell->Monitor().RunMonitor().Monitor();
    const std::string dump = dir.File("step.frm");
    auto text = [](QWidget* box) {
        auto* label = box->findChild<QLabel*>(QStringLiteral("text"));
        return label ? label->text() : QString();
    };
    auto press = [](QWidget* w, const QString& caption) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->text() == caption) QTimer::singleShot(0, b, [b] { b->click(); });
    };
    // The phases run in order: 0 waits for the run and starts the dump command, 1 and 2 answer its
    // two questions, 3 picks the file, 4 waits for the file and presses stop, 5 and 6 answer the
    // boxes that follow, and 7 is the end.
    int phase = 0, askedStep = -1;
    QStringList asked;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // This question doesn't belong to the sequence, so it is answered ahead of the switch in
        // whatever phase it appears, and the phase stays as it is.
        if (modal && text(modal).startsWith(QStringLiteral("There may be rigid body motion"))) {
            if (!modal->property("answered").toBool()) {
                // The click is queued, so the same box may still be open at the next tick. The
                // mark keeps it from being answered twice, which in the numbered phases would also
                // skip a phase.
                modal->setProperty("answered", true);
                press(modal, QStringLiteral("OK"));
            }
            return;
        }
        switch (phase) {
        case 0: // from the second step on the command is enabled
            if (!modal && monitor.CurrentStep() >= 2) {
                main.UpdateCommandStates();
                ASSERT_TRUE(main.Action(32844)->isEnabled());
                // The step is noted before the queued command runs. The run may go on in between,
                // so the step named in the question can be later than this one but not earlier.
                askedStep = d.m_nStep;
                phase = 1;
                // Called directly, trigger() would hold this handler inside the very questions
                // that the script has to answer.
                QTimer::singleShot(0, &main, [&main] { main.Action(32844)->trigger(); });
            }
            break;
        case 1:
        case 2:
            if (modal && !modal->property("answered").toBool()) {
                modal->setProperty("answered", true);
                asked << text(modal);
                ++phase;
                press(modal, QStringLiteral("&Yes"));
            }
            break;
        case 3:
            // The cast gives null both for no modal window and for one of another type, so the
            // script just waits for the chooser.
            if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
                phase = 4;
                desktop_test::AcceptFileDialog(chooser, QString::fromStdString(dump));
            }
            break;
        case 4: // the run writes the file after its next step
            // The file's existence alone is not enough: the script also waits until the document
            // no longer names a dump file, and only then stops the run.
            if (!modal && std::filesystem::exists(dump) && d.m_strDumpFile.empty()) {
                phase = 5;
                auto* window = shell->Monitor().Window();
                if (auto* stop = window->findChild<QPushButton*>(QStringLiteral("stop")))
                    QTimer::singleShot(0, stop, [stop] { stop->click(); });
            }
            break;
        case 5: // stop: Yes; the restart file: No
        case 6:
            if (modal && !modal->property("answered").toBool()) {
                modal->setProperty("answered", true);
                // The caption is chosen before the phase moves on, so the first box gets Yes and
                // the second No.
                press(modal, phase == 5 ? QStringLiteral("&Yes") : QStringLiteral("&No"));
                ++phase;
            }
            break;
        }
    });
    script.start(5);
    // The call returns only when the run is over; until then the script works from the timer,
    // inside the event loops that run meanwhile.
    main.Action(32774)->trigger();
    script.stop();
    ASSERT_EQ(phase, 7);
    ASSERT_EQ(asked.size(), 2);
    // The step the run had reached when the command ran.
    const QString prefix = QStringLiteral("Save displacements of step ");
    const QString suffix = QStringLiteral(" to a file, continue?");
    ASSERT_TRUE(asked[0].startsWith(prefix) && asked[0].endsWith(suffix));
    // The number is what remains between prefix and suffix: for step 5 the text has 27 + 1 + 21
    // characters, and mid(27, 1) gives "5".
    EXPECT_GE(asked[0].mid(prefix.size(), asked[0].size() - prefix.size() - suffix.size()).toInt(),
              askedStep);
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("Save displacements in binary format?")));
    // Binary: I, J and K, then U, V and W of every node.
    const std::uintmax_t nodes = static_cast<std::uintmax_t>(d.m_nI + 1) * (d.m_nJ + 1) *
                                 static_cast<std::uintmax_t>(d.m_nK + 1);
    // Each value takes 4 bytes, three at the start and three for each node. A model of 2 x 2 x 2
    // elements has 27 nodes, which makes 12 + 324 = 336 bytes.
    EXPECT_EQ(std::filesystem::file_size(dump), 12 + 12 * nodes);
    EXPECT_EQ(d.m_bDumpBinary, 1);
}
