/*
 * Drives the modeless windows by setting their controls and clicking their buttons, and saves
 * pictures of them and of the view between the steps. The viewers are photographed as a registered
 * scene, while PhotographPlayback is called directly with a document whose run has saved frames.
 * Both change the document's zoom for their pictures and put it back before they update the views.
 * The remaining functions turn a folder of PGM files into enlarged PNG copies.
 */
#include "app/qt/ModelessScreenshots.h"

#include "app/ModelessWindows.h"
#include "app/qt/DornoView.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ModelessDialog.h"
#include "app/qt/PlaybackDialog.h"
#include "app/qt/ScreenshotScenes.h"
#include "app/qt/SliceViewerDialog.h"
#include "app/qt/Viewer3DDialog.h"
#include "model/DornoDoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <filesystem>

namespace app_qt::screenshots {

namespace {

// The Slice Viewer on a y slice, then the 3D Viewer (which closes it) with
// its rendering at the default angles, then turned, cropped and with the
// box; the view shows the object's slice again afterwards.
void PhotographViewers(ScreenshotContext& c) {
    CDornoDoc& doc = c.doc;
    app::ModelessWindows& windows = app::ProgramWindows();
    ModelessDialogs* dialogs = ModelessDialogs::Of(&c.main);
    if (!dialogs) return;
    windows.OpenSliceViewer(doc);
    if (SliceViewerDialog* slice = dialogs->SliceViewer()) {
        slice->Axis(2)->click();
        // The edit gets the slice below the middle and the step up brings it there: with m_ny = 50
        // the text is 24 and the step leads to 25. The restoring code at the end shows the same
        // slice, m_ny / 2 on axis 2.
        slice->Slice()->Edit()->setText(QString::number(doc.m_ny / 2 - 1));
        slice->Slice()->stepBy(1);
        c.save(slice, QStringLiteral("viewer-slice"));
    }
    windows.Open3DViewer(doc);
    const float zoom = doc.m_fZoom;
    // Set before Apply is pressed, so that both renderings are taken at this zoom.
    doc.m_fZoom = 2.0f;
    if (Viewer3DDialog* viewer = dialogs->ThreeDViewer()) {
        viewer->Button(app::Viewer3DForm::kApply)->click();
        c.save(viewer, QStringLiteral("viewer-3d"));
        c.save(c.view, QStringLiteral("render-3d-default"));
        // The increment must be in its edit before the turn buttons are pressed. The crop is a
        // whole number: m_nx = 50 gives 12.
        viewer->Edit(app::Viewer3DForm::kIncrement)->setText(QStringLiteral("25"));
        viewer->Edit(app::Viewer3DForm::kCropMinX)->setText(QString::number(doc.m_nx / 4));
        viewer->BoxCheck()->setChecked(true);
        viewer->Button(app::Viewer3DForm::kTurnHPlus)->click();
        viewer->Button(app::Viewer3DForm::kTurnVPlus)->click();
        c.save(c.view, QStringLiteral("render-3d-oblique-box"));
        // The document's 3-D settings as they were.
        viewer->Edit(app::Viewer3DForm::kCropMinX)->setText(QStringLiteral("0"));
        viewer->BoxCheck()->setChecked(false);
        viewer->Button(app::Viewer3DForm::kReset)->click();
    }
    // Called on the form itself, so the closing runs even when no window was found above.
    windows.ThreeDViewer().OnClose();
    QApplication::processEvents();
    doc.m_fZoom = zoom;
    doc.m_strDisplayKind.clear();
    doc.ShowObjectSlice(doc.m_ny / 2, 2);
    doc.UpdateDib();
    doc.UpdateAllViews(nullptr, 'a');
}

// The names listed here are the four that PhotographViewers passes to c.save; a picture added or
// renamed there has to change here too.
const ScreenshotSceneRegistration kViewers({
    "modeless-viewers",
    {"viewer-slice", "viewer-3d", "render-3d-default", "render-3d-oblique-box"},
    PhotographViewers,
});

} // namespace

void PhotographPlayback(CDornoDoc& doc, DornoView* view, QWidget* mainWindow,
                        const SavePicture& save) {
    ModelessDialogs* dialogs = ModelessDialogs::Of(mainWindow);
    if (!dialogs) return;
    app::ProgramWindows().OpenWavePlayback(doc, view);
    const float zoom = doc.m_fZoom;
    doc.m_fZoom = 3.0f;
    if (PlaybackDialog* panel = dialogs->Playback()) {
        panel->Edit(app::PlaybackForm::kStep)->setText(QStringLiteral("100"));
        panel->Button(app::PlaybackForm::kStepForward)->click();
        save(panel, QStringLiteral("playback-panel"));
        save(view, QStringLiteral("playback-frame"));
        // The click goes through reject() to the form's OnClose, the same path as Escape.
        panel->ExitButton()->click();
    }
    QApplication::processEvents();
    doc.m_fZoom = zoom;
    doc.UpdateAllViews(nullptr, 'a');
    // The model may lie in the source tree.
    if (doc.m_nSaveFreq > 0)
        for (int step = 0; step < doc.m_nTotalSteps; step += doc.m_nSaveFreq) {
            std::error_code ignored;
            std::filesystem::remove(doc.PlaybackFrameName(step), ignored);
        }
}

QStringList PlaybackPictureNames() {
    // Has to stay equal to the names saved in PhotographPlayback.
    return {QStringLiteral("playback-panel"), QStringLiteral("playback-frame")};
}

QStringList GoldenPictures(const QString& goldenFolder) {
    // Gives bare file names sorted by name, without the folder; a folder that does not exist gives
    // an empty list.
    return QDir(goldenFolder).entryList({QStringLiteral("*.pgm")}, QDir::Files, QDir::Name);
}

QString GoldenCopyName(const QString& pgm) {
    // Only the last suffix is cut off: "a.b.pgm" becomes "golden-a.b".
    return QStringLiteral("golden-") + QFileInfo(pgm).completeBaseName();
}

// A file that cannot be read comes back as a null image, which the caller counts as failed. The
// fast transformation repeats pixels instead of blending them, so a 40 x 30 picture becomes 320 x
// 240 with no new grey values.
QImage GoldenCopy(const QString& goldenFolder, const QString& pgm) {
    const QImage image(QDir(goldenFolder).filePath(pgm));
    return image.isNull()
               ? image
               : image.scaled(image.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Adds to the caller's counters without resetting them, and goes on after a failure. The target
// folder must exist, since saving an image does not create it.
void WriteGoldenPictures(const QString& goldenFolder, const QString& folder, int& written,
                         int& failed) {
    for (const QString& pgm : GoldenPictures(goldenFolder)) {
        const QImage copy = GoldenCopy(goldenFolder, pgm);
        const QString path = folder + QLatin1Char('/') + GoldenCopyName(pgm) + ".png";
        if (!copy.isNull() && copy.save(path)) {
            ++written;
            std::printf("%s\n", path.toLocal8Bit().constData());
        } else {
            ++failed;
            std::fprintf(stderr, "kelvane-screenshots: cannot write %s\n",
                         path.toLocal8Bit().constData());
        }
    }
}

} // namespace app_qt::screenshots
