// The pictures of kelvane-screenshots (app/qt/main_screenshots.cpp) that show
// the Slice Viewer, the 3D Viewer with its renderings, the wave playback
// panel with a frame, and the renderer's reference pictures
// (tests/app/golden/*.pgm) as PNG, eight times enlarged (each pixel an 8 x 8
// block of its value). Included by that program only.
#pragma once

#include "app/ModelessWindows.h"
#include "app/qt/DornoView.h"
#include "app/qt/ModelessDialog.h"
#include "app/qt/PlaybackDialog.h"
#include "app/qt/SliceViewerDialog.h"
#include "app/qt/Viewer3DDialog.h"
#include "model/DornoDoc.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace app_qt::screenshots {

using SavePicture = std::function<void(QWidget* window, const QString& name)>;

// The names of the windows' pictures below, for the test that checks them.
inline QStringList ModelessPictureNames() {
    return {"viewer-slice",          "viewer-3d",      "render-3d-default",
            "render-3d-oblique-box", "playback-panel", "playback-frame"};
}

// The renderer's reference pictures: their folder, the name of a picture's
// PNG copy ("golden-" and the PGM's name), and the copy's pixels.
inline QDir GoldenFolder() {
    return QDir(QStringLiteral(KELVANE_SOURCE_DIR "/tests/app/golden"));
}
inline QStringList GoldenPictures() {
    return GoldenFolder().entryList({QStringLiteral("*.pgm")}, QDir::Files, QDir::Name);
}
inline QString GoldenCopyName(const QString& pgm) {
    return QStringLiteral("golden-") + QFileInfo(pgm).completeBaseName();
}
inline QImage GoldenCopy(const QString& pgm) {
    const QImage image(GoldenFolder().filePath(pgm));
    return image.isNull()
               ? image
               : image.scaled(image.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The renderer's reference pictures, enlarged, into the folder.
inline void WriteGoldenPictures(const QString& folder, int& written, int& failed) {
    for (const QString& g : GoldenPictures()) {
        const QImage copy = GoldenCopy(g);
        const QString path = folder + QLatin1Char('/') + GoldenCopyName(g) + ".png";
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

// The Slice Viewer on a y slice, then the 3D Viewer (which closes it) with
// its rendering at the default angles, then turned, cropped and with the
// box; the view shows the object's slice again afterwards.
inline void PhotographViewers(CDornoDoc& doc, DornoView* view, QWidget* mainWindow,
                              const SavePicture& save) {
    app::ModelessWindows& windows = app::ProgramWindows();
    ModelessDialogs* dialogs = ModelessDialogs::Of(mainWindow);
    if (!dialogs) return;
    windows.OpenSliceViewer(doc);
    if (SliceViewerDialog* slice = dialogs->SliceViewer()) {
        slice->Axis(2)->click();
        slice->Slice()->Edit()->setText(QString::number(doc.m_ny / 2));
        slice->Slice()->stepBy(1);
        save(slice, QStringLiteral("viewer-slice"));
    }
    windows.Open3DViewer(doc);
    const float zoom = doc.m_fZoom;
    doc.m_fZoom = 2.0f;
    if (Viewer3DDialog* viewer = dialogs->ThreeDViewer()) {
        viewer->Button(app::Viewer3DForm::kApply)->click();
        save(viewer, QStringLiteral("viewer-3d"));
        save(view, QStringLiteral("render-3d-default"));
        viewer->Edit(app::Viewer3DForm::kIncrement)->setText(QStringLiteral("25"));
        viewer->Edit(app::Viewer3DForm::kCropMinX)->setText(QString::number(doc.m_nx / 4));
        viewer->BoxCheck()->setChecked(true);
        viewer->Button(app::Viewer3DForm::kTurnHPlus)->click();
        viewer->Button(app::Viewer3DForm::kTurnVPlus)->click();
        save(view, QStringLiteral("render-3d-oblique-box"));
        viewer->Button(app::Viewer3DForm::kReset)->click();
    }
    windows.ThreeDViewer().OnClose();
    QApplication::processEvents();
    doc.m_fZoom = zoom;
    doc.m_strDisplayKind.clear();
    doc.ShowObjectSlice(doc.m_ny / 2, 2);
    doc.UpdateDib();
    doc.UpdateAllViews(nullptr, 'a');
}

// After a run that saved frames: the panel steps to the saved frame after
// step 100 and the view shows it (zoomed); Exit gives the object back. The
// frames are removed afterwards (the model may lie in the source tree).
inline void PhotographPlayback(CDornoDoc& doc, DornoView* view, QWidget* mainWindow,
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
        panel->ExitButton()->click();
    }
    QApplication::processEvents();
    doc.m_fZoom = zoom;
    doc.UpdateAllViews(nullptr, 'a');
    if (doc.m_nSaveFreq > 0)
        for (int step = 0; step < doc.m_nTotalSteps; step += doc.m_nSaveFreq) {
            std::error_code ignored;
            std::filesystem::remove(doc.PlaybackFrameName(step), ignored);
        }
}

} // namespace app_qt::screenshots
