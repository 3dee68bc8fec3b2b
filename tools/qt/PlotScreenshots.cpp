// kelvane-screenshots' pictures of the plots, the signal analysis and the
// batch dialog: the example run to its end, its receiver, spectrum and
// attenuation plot windows, and the Plot Options, Reference Curve, Receiver
// Timer and Multi Jobs Control Panel dialogs. It also prints what the
// desktop measures on the example: the spectrum peak of each L curve and
// the timer's delays and velocities of "L - Bottom" against "L - Probe".
#include "app/CommandTable.h"
#include "app/MultiJobsForm.h"
#include "app/PlotOptionsForm.h"
#include "app/RunMultiJobs.h"
#include "app/qt/DornoView.h"
#include "app/qt/MainWindow.h"
#include "app/qt/ScreenshotScenes.h"
#include "dialogs/qt/QtDialogLauncher.h"
#include "model/DornoDoc.h"
#include "tools/Attenuation.h"
#include "tools/ReceiverTimer.h"
#include "tools/ReceiverSpectrum.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <fstream>

namespace tools_qt {

namespace {

using app_qt::DornoView;
using app_qt::MainWindow;
using dialogs_qt::FormDialog;
using Save = std::function<void(QWidget*, const QString&)>;

// Calls step with the modal window on top, from the event loop, while it
// lives. A step that opens another modal window posts its click, so that it
// returns before that window's loop runs.
class ModalSteps {
public:
    explicit ModalSteps(std::function<void(QWidget*)> step) : m_step(std::move(step)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || m_busy) return;
            m_busy = true;
            m_step(modal);
            m_busy = false;
        });
        m_timer.start(20);
    }

private:
    std::function<void(QWidget*)> m_step;
    QTimer m_timer;
    bool m_busy = false;
};

FormDialog* FormDialogOf(QWidget* modal, int dialogId) {
    auto* d = qobject_cast<FormDialog*>(modal);
    return d && d->Form().DialogId() == dialogId ? d : nullptr;
}

QAbstractButton* ButtonOf(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void Press(FormDialog& d, int control) {
    if (auto* b = qobject_cast<QAbstractButton*>(d.Binder().Widget(control))) b->click();
}

std::string TextOf(FormDialog& d, int control) {
    auto* label = qobject_cast<QLabel*>(d.Binder().Widget(control));
    return label ? label->text().toStdString() : std::string();
}

// Questions get Yes, notes OK.
void Answer(QWidget* modal) {
    QAbstractButton* b = ButtonOf(modal, QStringLiteral("&Yes"));
    if (!b) b = ButtonOf(modal, QStringLiteral("OK"));
    if (b)
        b->click();
    else if (auto* d = qobject_cast<QDialog*>(modal))
        d->reject();
}

DornoView* ViewOfKind(MainWindow& main, CDornoDoc& doc, char kind) {
    for (DornoView* v : main.ViewsOf(&doc))
        if (v->GetViewKind() == kind) return v;
    return nullptr;
}

void SaveView(MainWindow& main, CDornoDoc& doc, char kind, const QString& name, const Save& save) {
    DornoView* view = ViewOfKind(main, doc, kind);
    if (!view) {
        std::fprintf(stderr, "kelvane-screenshots: no plot window of kind '%c'\n", kind);
        return;
    }
    main.ActivateView(view);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget())) frame->showMaximized();
    QApplication::processEvents();
    save(view, name);
}

// The frequency of the largest bin of each L curve of the spectrum.
void PrintSpectrumPeaks(const CPlotData& spectrum) {
    for (int c = 0; c < spectrum.m_nCount; ++c) {
        const std::string legend = spectrum.m_pLegend[c] ? *spectrum.m_pLegend[c] : "";
        if (legend.rfind("L - ", 0) != 0 || spectrum.m_pPointCount[c] < 1) continue;
        int best = 0;
        for (int k = 1; k < spectrum.m_pPointCount[c]; ++k)
            if (spectrum.m_pY[c][k] > spectrum.m_pY[c][best]) best = k;
        std::printf("spectrum peak of %s: %.3f MHz (amplitude %.4g)\n", legend.c_str(),
                    spectrum.m_pX[c][best], spectrum.m_pY[c][best]);
    }
}

int CurveNamed(const CPlotData& store, const std::string& legend) {
    for (int c = 0; c < store.m_nCount; ++c)
        if (store.m_pLegend[c] && *store.m_pLegend[c] == legend) return c;
    return -1;
}

constexpr const char* kReceiverPlot = "plot-receiver";
constexpr const char* kSpectrumPlot = "plot-spectrum";
constexpr const char* kAttenuationPlot = "plot-attenuation";
constexpr const char* kPlotOptions = "dialog-plot-options";
constexpr const char* kReferenceCurve = "dialog-reference-curve";
constexpr const char* kReceiverTimer = "dialog-receiver-timer";
constexpr const char* kMultiJobs = "dialog-multi-jobs";

// The timer on "L - Bottom" against "L - Probe", pictured and its texts
// printed.
void PictureReceiverTimer(CDornoDoc& doc, const Save& save) {
    const int signal = CurveNamed(doc.m_PlotReceiver, "L - Bottom");
    const int reference = CurveNamed(doc.m_PlotReceiver, "L - Probe");
    bool taken = false;
    ModalSteps steps([&](QWidget* modal) {
        FormDialog* d = FormDialogOf(modal, 153);
        if (!d || taken) return Answer(modal);
        taken = true;
        auto& form = static_cast<tools::ReceiverTimerForm&>(d->Form());
        while (signal >= 0 && form.Signal() < signal) Press(*d, tools::kTimerSignalNext);
        while (reference >= 0 && form.Reference() > reference)
            Press(*d, tools::kTimerReferencePrevious);
        save(d, QString::fromUtf8(kReceiverTimer));
        for (int control :
             {tools::kTimerSignalName, tools::kTimerReferenceName, tools::kTimerDistance,
              tools::kTimerThresholdDelay, tools::kTimerThresholdVelocity,
              tools::kTimerFirstPeakDelay, tools::kTimerFirstPeakVelocity,
              tools::kTimerMaxPeakDelay, tools::kTimerMaxPeakVelocity})
            std::printf("receiver timer: %s\n", TextOf(*d, control).c_str());
        d->reject();
    });
    tools::OnReceiverTimer(doc, dialogs::ProgramLauncher());
}

// The batch dialog with a job list of the example loaded, then cancelled:
// nothing runs.
void PictureMultiJobs(CDornoDoc& doc, const Save& save) {
    const std::string list = QDir::temp()
                                 .filePath(QStringLiteral("kelvane-screenshot-jobs-%1.kvj")
                                               .arg(QCoreApplication::applicationPid()))
                                 .toStdString();
    std::ofstream(list) << "<<KelvaneBatchJobList>>\n"
                        << doc.GetPathName() << "\n<<EndKelvaneBatchJobList>>\n";
    int stage = 0;
    ModalSteps steps([&](QWidget* modal) {
        if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            // Typed as a person would, again until the chooser takes it.
            if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QString::fromStdString(list));
            QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
            return;
        }
        FormDialog* d = FormDialogOf(modal, 179);
        if (!d) return Answer(modal);
        if (stage == 0) {
            stage = 1;
            QTimer::singleShot(0, d, [d] { Press(*d, app::kJobsLoad); });
        } else if (stage == 1 && !TextOf(*d, app::kJobsStatus).empty()) {
            stage = 2;
            save(d, QString::fromUtf8(kMultiJobs));
            d->reject();
        }
    });
    const std::string folder = QDir::tempPath().toStdString();
    app::OnRunMultiJobs(dialogs::ProgramLauncher(), folder, folder);
    std::remove(list.c_str());
}

void TakePlots(app_qt::ScreenshotContext& c) {
    CDornoDoc& doc = c.doc;
    const bool modified = doc.IsModified();
    // A whole run, so that the plots show every echo.
    {
        ModalSteps answers(Answer);
        c.main.Dispatch(app::cmd::Run);
    }
    SaveView(c.main, doc, 'r', QString::fromUtf8(kReceiverPlot), c.save);

    tools::OnSpectrumPlot(doc);
    SaveView(c.main, doc, 'f', QString::fromUtf8(kSpectrumPlot), c.save);
    PrintSpectrumPeaks(doc.m_PlotSpectrum);

    c.photograph(
        QString::fromUtf8(kReferenceCurve),
        [&] { tools::OnAttenuation(doc, dialogs::ProgramLauncher()); }, QStringLiteral("OK"));
    SaveView(c.main, doc, 't', QString::fromUtf8(kAttenuationPlot), c.save);

    c.photograph(
        QString::fromUtf8(kPlotOptions),
        [&] { app::OpenPlotOptions(doc, 'r', dialogs::ProgramLauncher()); }, QString());
    PictureReceiverTimer(doc, c.save);
    PictureMultiJobs(doc, c.save);

    // The example as it was: its model window alone.
    for (char kind : {'r', 'f', 't'})
        if (DornoView* view = ViewOfKind(c.main, doc, kind)) view->parentWidget()->close();
    QApplication::processEvents();
    doc.SetModifiedFlag(modified);
}

const app_qt::ScreenshotSceneRegistration kPlots({"plots-and-analysis",
                                                  {kReceiverPlot, kSpectrumPlot, kAttenuationPlot,
                                                   kPlotOptions, kReferenceCurve, kReceiverTimer,
                                                   kMultiJobs},
                                                  TakePlots});

} // namespace

} // namespace tools_qt
