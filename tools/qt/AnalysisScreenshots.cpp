// kelvane-screenshots' pictures of the imports and measurements: each
// dialog, the slice dialog after it read a DICOM file (a head phantom the
// scene writes) and the preview of that file, and over a bone-like object
// the X-ray projection, the result of Measure Block Volume and its z
// thickness map.
#include "app/qt/DesktopApp.h"
#include "app/qt/DornoView.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ScreenshotScenes.h"
#include "dialogs/qt/QtDialogLauncher.h"
#include "model/DornoDoc.h"
#include "tools/AnalysisCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tools_qt {

namespace {

using dialogs_qt::FormDialog;
using tools::AnalysisCommand;

const char* const kSliceDialog = "dialog-create-3d-object-from-slices";
const char* const kDicomPreview = "slice-dicom-preview";
const char* const kVffDialog = "dialog-vff-import";
const char* const kXdrDialog = "dialog-xdr-import";
const char* const kXrayDialog = "dialog-create-xray-image";
const char* const kXray = "slice-xray-image";
const char* const kCylinderDialog = "dialog-measure-cylinder-volume";
const char* const kBlockDialog = "dialog-measure-block-volume";
const char* const kBlockResult = "message-block-volume-result";
const char* const kThicknessMap = "slice-thickness-map";
const char* const kSimBmdDialog = "dialog-measure-simbmd";

std::vector<std::string> Pictures() {
    return {kSliceDialog,    kDicomPreview, kVffDialog,   kXdrDialog,    kXrayDialog,  kXray,
            kCylinderDialog, kBlockDialog,  kBlockResult, kThicknessMap, kSimBmdDialog};
}

// ---- A DICOM file (implicit VR, little endian) ---------------------------------------

std::string U16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string Element(unsigned group, unsigned element, const std::string& value) {
    const auto n = static_cast<unsigned>(value.size());
    return U16(group) + U16(element) + U16(n & 0xFFFF) + U16(n >> 16) + value;
}

// A 256 x 256 head phantom of 12-bit samples: skull, brain and a few
// structures of other densities, in air.
std::string HeadPhantom() {
    constexpr int kSide = 256;
    struct Ellipse {
        double cx, cy, rx, ry;
        int value;
    };
    const Ellipse parts[] = {{0, 0, 0.92, 0.69, 1000},       {0, -0.02, 0.87, 0.64, 300},
                             {0.22, 0, 0.31, 0.11, 150},     {-0.22, 0, 0.41, 0.16, 150},
                             {0, 0.35, 0.21, 0.25, 420},     {0, 0.1, 0.046, 0.046, 600},
                             {0, -0.1, 0.046, 0.046, 600},   {-0.08, -0.6, 0.046, 0.023, 700},
                             {0.06, -0.6, 0.023, 0.046, 700}};
    std::string pixels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double u = (x + 0.5) / kSide * 2 - 1, v = (y + 0.5) / kSide * 2 - 1;
            int value = 0;
            for (const Ellipse& e : parts) {
                const double a = (u - e.cx) / e.ry, b = (v - e.cy) / e.rx;
                if (a * a + b * b <= 1) value = e.value;
            }
            pixels += U16(static_cast<unsigned>(value));
        }
    return Element(0x0018, 0x0050, "1.0 ") + Element(0x0028, 0x0010, U16(kSide)) +
           Element(0x0028, 0x0011, U16(kSide)) + Element(0x0028, 0x0030, "0.5\\0.5 ") +
           Element(0x0028, 0x0100, U16(16)) + Element(0x0028, 0x0101, U16(12)) +
           Element(0x0028, 0x0102, U16(11)) + Element(0x7FE0, 0x0010, pixels);
}

// ---- Acting on the dialogs -------------------------------------------------------------

// Answers the file choosers (with `path`, typed into the name box and
// confirmed until the chooser has read its folder and closed) and the
// message boxes (the first button of `answer`, in order; then OK or Yes)
// that show while it lives.
class Answerer {
public:
    Answerer(QString path, QStringList answers)
        : m_path(std::move(path)), m_answers(std::move(answers)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(30);
    }
    // A message box is pictured under this name before it is answered.
    std::function<void(QWidget* box)> onMessage;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(m_path);
            QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
            return;
        }
        if (modal->objectName() != QStringLiteral("KelvaneMessageBox") || modal == m_answered)
            return;
        m_answered = modal;
        if (onMessage) onMessage(modal);
        const QString press = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->text() == press || (press.isEmpty() && (b->text() == QStringLiteral("OK") ||
                                                           b->text() == QStringLiteral("&Yes")))) {
                QTimer::singleShot(0, b, [b] { b->click(); });
                return;
            }
    }

    QString m_path;
    QStringList m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_answered;
};

// Runs `open`; `act` works on the form's dialog it opens (from the event
// loop, so that it may open further windows), which is then cancelled
// unless `act` closed it.
void WithDialog(const std::function<void()>& open, const std::function<void(FormDialog&)>& act) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, act] {
        auto* d = qobject_cast<FormDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        poll.stop();
        QPointer<FormDialog> dialog(d);
        QTimer::singleShot(0, d, [dialog, act] {
            act(*dialog);
            if (dialog && dialog->isVisible()) dialog->reject();
        });
    });
    poll.start(30);
    open();
}

// ---- The scene -------------------------------------------------------------------------

// A gyroid sheet of bone (gray 128) in marrow (0), thicker towards +x, in
// a 160 x 160 x 200 object at 254 dots per inch: a trabecular network.
void MakeBone(CDornoDoc& doc) {
    const int nx = 160, ny = 160, nz = 200;
    if (!doc.CreateObject3D(nx, ny, nz, 254, 254, 254, 0)) return;
    const double k = 2 * 3.14159265358979323846 / 40;
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                const double g = std::sin(k * x) * std::cos(k * y) +
                                 std::sin(k * y) * std::cos(k * z) +
                                 std::sin(k * z) * std::cos(k * x);
                if (std::fabs(g) < 0.3 + 0.6 * x / nx) doc.m_pObject[z][y][x] = 128;
            }
    doc.m_strObjectFileName = "bone.wid"; // as a saved object, which the measurements need
    doc.m_bObjectModified = 0;
}

void Picture(app_qt::ScreenshotContext& c, CDornoDoc& doc, const char* name) {
    const auto views = c.main.ViewsOf(&doc);
    if (views.empty()) return;
    c.main.ActivateView(views.front());
    c.save(views.front(), QString::fromUtf8(name));
}

void TakeAnalysis(app_qt::ScreenshotContext& c) {
    namespace fs = std::filesystem;
    char folder[] = "/tmp/kelvane-analysis-shots-XXXXXX";
    if (!mkdtemp(folder)) return;
    // The measurements append to files below the base folder: a scratch one.
    const char* base = std::getenv("KELVANE_BASE");
    const std::string oldBase = base ? base : "";
    setenv("KELVANE_BASE", folder, 1);
    const std::string dicom = std::string(folder) + "/head_001.dcm";
    std::ofstream(dicom, std::ios::binary) << HeadPhantom();

    tools::AnalysisForms& forms = tools::KeptAnalysisForms();
    const AnalysisCommand command{c.doc, dialogs::ProgramLauncher(), forms, false, folder, folder};
    const QString none;

    // Select reads the header (its layout taken over: Yes), then Preview,
    // Auto set (the previewed range) and Preview again.
    {
        Answerer answers(QString::fromStdString(dicom), {QStringLiteral("&Yes")});
        WithDialog([&] { tools::OnCreateObjectFromSlices(command); },
                   [&](FormDialog& d) {
                       d.Press(tools::SliceImportForm::kSelect);
                       c.save(&d, QString::fromUtf8(kSliceDialog));
                       d.Press(tools::SliceImportForm::kPreview);
                       d.Press(tools::SliceImportForm::kAutoSet);
                       d.Press(tools::SliceImportForm::kPreview);
                       if (c.view) c.save(c.view, QString::fromUtf8(kDicomPreview));
                   });
    }
    tools::RefreshSlice(c.doc);
    // The imports' options open after their file choosers: the forms alone.
    c.photograph(
        QString::fromUtf8(kVffDialog), [&] { dialogs::ProgramLauncher().Run(forms.vffImport); },
        none);
    c.photograph(
        QString::fromUtf8(kXdrDialog), [&] { dialogs::ProgramLauncher().Run(forms.xdrImport); },
        none);
    // The cylinder from the probe to the last receiver, both chosen.
    WithDialog([&] { tools::OnMeasureCylinderVolume(command); },
               [&](FormDialog& d) {
                   using C = tools::CylinderVolumeForm;
                   auto* start = qobject_cast<QComboBox*>(d.Binder().Widget(C::kStartItem));
                   auto* end = qobject_cast<QComboBox*>(d.Binder().Widget(C::kEndItem));
                   if (start && end && end->count() > 0) {
                       d.Press(C::kStartItem);
                       end->setCurrentIndex(end->count() - 1);
                       d.Press(C::kEndItem);
                   }
                   c.save(&d, QString::fromUtf8(kCylinderDialog));
               });
    c.photograph(
        QString::fromUtf8(kSimBmdDialog), [&] { dialogs::ProgramLauncher().Run(forms.simBmd); },
        none);

    // Over a bone-like object in a window of its own.
    CDornoDoc* bone = c.app.NewDocument();
    if (bone) {
        MakeBone(*bone);
        bone->m_nSliceIndex = 100;
        bone->m_nSliceDir = 3;
        bone->m_fZoom = 2.0f;
        tools::RefreshSlice(*bone);
        const AnalysisCommand onBone{*bone, dialogs::ProgramLauncher(), forms, false, folder,
                                     folder};
        WithDialog([&] { tools::OnCreateXrayImage(onBone); },
                   [&](FormDialog& d) {
                       for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
                           if (b->text() == QStringLiteral("Along Z")) b->click();
                       d.Press(tools::XrayImageForm::kCreateDensity);
                       c.save(&d, QString::fromUtf8(kXrayDialog));
                       Picture(c, *bone, kXray);
                   });
        // Along z with a region of 0.5 mm: the thickness map replaces the image.
        forms.blockVolume.m_nDirection = 3;
        forms.blockVolume.m_fRegionWidth = 0.0005f;
        Answerer answers(none, {QStringLiteral("&Yes"), QStringLiteral("OK")});
        answers.onMessage = [&](QWidget* box) {
            if (box->findChild<QLabel*>(QStringLiteral("text"))
                    ->text()
                    .startsWith(QStringLiteral("VF=")))
                c.save(box, QString::fromUtf8(kBlockResult));
        };
        WithDialog([&] { tools::OnMeasureBlockVolume(onBone); },
                   [&](FormDialog& d) {
                       c.save(&d, QString::fromUtf8(kBlockDialog));
                       d.Press(dialogs::ButtonOk);
                   });
        Picture(c, *bone, kThicknessMap);
        bone->SetModifiedFlag(false);
        c.main.CloseDocument(bone);
    }

    if (oldBase.empty())
        unsetenv("KELVANE_BASE");
    else
        setenv("KELVANE_BASE", oldBase.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

const app_qt::ScreenshotSceneRegistration kAnalysis({"tools-analysis", Pictures(), TakeAnalysis});

} // namespace

} // namespace tools_qt
