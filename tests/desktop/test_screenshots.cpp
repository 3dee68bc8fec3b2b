// kelvane-screenshots writes a picture of every window and dialog of the
// desktop shell into build/screenshots, none blank.
#include "app/qt/ModelessScreenshots.h"
#include "app/qt/ScreenshotScenes.h"
#include "support/TempDir.h"

#include "DesktopTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

TEST(Screenshots, EveryWindowAndDialogIsPicturedAndNoneIsBlank) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    // A base folder of its own, so the run's outputs stay there.
    const fs::path base = dir.path() / "kelvane";
    fs::create_directories(base / "Data");
    fs::copy_file(fs::path(KELVANE_SOURCE_DIR) / "examples/pulse_echo/pulse_echo.kvl",
                  base / "Data/pulse_echo.kvl");
    // Taken from the build folder, so the build's Data has to be in place before this test runs.
    // copy_file throws when its source is missing, which gtest reports as a failure.
    fs::copy_file(fs::path(KELVANE_BUILD_DIR) / "Data/pulse_echo.wid",
                  base / "Data/pulse_echo.wid");
    // The standard material library, which the library dialog reads.
    fs::create_directories(base / "Library");
    fs::copy_file(fs::path(KELVANE_BUILD_DIR) / "Library/Standard.mpd",
                  base / "Library/Standard.mpd");
    // wave.ini keeps the research menu "...", so it is pictured too.
    testing_support::WriteFileBytes((base / "wave.ini").string(), "");
    const std::string out = std::string(KELVANE_BUILD_DIR) + "/screenshots";
    // Pictures of an earlier run would otherwise hide one that this run no longer writes. The
    // folder lies in the build tree, not in the temporary one, so the new pictures remain for
    // viewing.
    fs::remove_all(out);
    // The variables set in front apply to this child process alone, and the offscreen platform
    // lets it run without a display. The quotes keep paths with spaces whole, and 2>&1 after the
    // redirection sends errors into out.txt too.
    const std::string command = "QT_QPA_PLATFORM=offscreen KELVANE_BASE='" + base.string() + "' '" +
                                KELVANE_SCREENSHOTS + "' '" +
                                (base / "Data/pulse_echo.kvl").string() + "' '" + out + "' >'" +
                                dir.File("out.txt") + "' 2>&1";
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not the exit code; on Linux an exit code of 1 arrives as
    // 256. The macros unpack it, and the tool's own output is printed on failure.
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
        << testing_support::ReadFileBytes(dir.File("out.txt"));
    const char* names[] = {
        "main-window",
        "main-window-after-run",
        "slice-x-gray",
        "slice-x-materials",
        "slice-y-gray",
        "slice-y-materials",
        "slice-z-gray",
        "slice-z-materials",
        "slice-z-zoom3",
        "run-wave-slice",
        "dialog-process-monitor",
        "dialog-stop-question",
        "dialog-run-option",
        "dialog-model-data",
        "dialog-set-directories",
        "dialog-about",
        "dialog-print-setup",
        "dialog-open-file",
        "dialog-exit-question",
        "splash",
        "help-run",
        "menu-file",
        "menu-view",
        "menu-wave",
        "menu-tools",
        "menu-analysis",
        "menu-window",
        "menu-help",
        "menu-research",
    };
    // The fixed names are joined by those that the scenes and the playback pictures declare
    // themselves, so a newly registered scene is checked without an edit here.
    std::vector<std::string> all(std::begin(names), std::end(names));
    // The pictures that the layers' scenes name (registered from files that
    // nothing else calls: none may be lost at the link).
    EXPECT_FALSE(app_qt::ScreenshotScenes().empty());
    for (const app_qt::ScreenshotScene& scene : app_qt::ScreenshotScenes())
        all.insert(all.end(), scene.pictures.begin(), scene.pictures.end());
    for (const QString& name : app_qt::screenshots::PlaybackPictureNames())
        all.push_back(name.toStdString());
    for (const std::string& name : all) {
        const std::string path = out + "/" + name + ".png";
        QImage image(QString::fromStdString(path));
        // A missing file and an unreadable one both give a null image. This stops the test, while
        // the size and colour checks go on and report each bad picture in one run.
        ASSERT_FALSE(image.isNull()) << path;
        EXPECT_GT(image.width(), 20) << name;
        // A picture of one flat colour, or of a flat area with a single-coloured border, counts as
        // blank; three distinct colours are the least that passes.
        EXPECT_GT(desktop_test::DistinctColors(image), 2) << name << " looks blank";
    }
    // The renderer's reference pictures, enlarged, pixel for pixel.
    const QString goldenFolder = QStringLiteral(KELVANE_SOURCE_DIR "/tests/app/golden");
    const QStringList golden = app_qt::screenshots::GoldenPictures(goldenFolder);
    // With an empty list the loop below would pass without comparing anything.
    EXPECT_FALSE(golden.isEmpty());
    for (const QString& pgm : golden) {
        const QString path =
            QString::fromStdString(out) + "/" + app_qt::screenshots::GoldenCopyName(pgm) + ".png";
        const QImage copy(path);
        ASSERT_FALSE(copy.isNull()) << path.toStdString();
        // Both sides are brought to one format first, since a PNG may load in another format than
        // the one it was saved from, and the images would then differ with equal pixels.
        EXPECT_EQ(copy.convertToFormat(QImage::Format_Grayscale8),
                  app_qt::screenshots::GoldenCopy(goldenFolder, pgm)
                      .convertToFormat(QImage::Format_Grayscale8))
            << path.toStdString();
    }
}
