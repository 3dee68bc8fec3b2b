// kelvane-screenshots' pictures of the modeless windows. The Slice Viewer,
// the 3D Viewer and its renderings are a scene of the program's own
// (app/qt/ScreenshotScenes.h); the wave playback panel and a frame need the
// frames of a run, so the program calls PhotographPlayback after its run;
// the renderer's reference pictures (tests/app/golden/*.pgm) are written
// as PNG, eight times enlarged (each pixel an 8 x 8 block of its value).
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class CDornoDoc;
class QWidget;

namespace app_qt {

class DornoView;

namespace screenshots {

// Writes a picture of a widget under a name.
using SavePicture = std::function<void(QWidget* widget, const QString& name)>;

// After a run that saved frames: the panel shows the saved frame after step
// 100 in the view (zoomed); Exit gives the object back; the frames go.
void PhotographPlayback(CDornoDoc& doc, DornoView* view, QWidget* mainWindow,
                        const SavePicture& save);
// The pictures PhotographPlayback writes.
QStringList PlaybackPictureNames();

// The reference pictures in a folder, the name of a picture's PNG copy
// ("golden-" and the PGM's name) and the copy's pixels.
QStringList GoldenPictures(const QString& goldenFolder);
QString GoldenCopyName(const QString& pgm);
QImage GoldenCopy(const QString& goldenFolder, const QString& pgm);
// Writes the copies into a folder; counts what was written and what failed.
void WriteGoldenPictures(const QString& goldenFolder, const QString& folder, int& written,
                         int& failed);

} // namespace screenshots
} // namespace app_qt
