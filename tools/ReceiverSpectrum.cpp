/*
 * Turns the receiver curves into amplitude spectra. OnSpectrumPlot copies the receiver plot, and
 * AmplitudeSpectrum then overwrites the copy's x and y arrays curve by curve, leaving the time
 * curves intact.
 */
#include "tools/ReceiverSpectrum.h"

#include "app/ReceiverPlot.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"
#include "tools/SignalAnalysis.h"

#include <cmath>
#include <new>

namespace tools {

int AmplitudeSpectrum(CPlotData& store, int curve) {
    if (curve < 0 || curve >= store.m_nCount) return 1;
    const int n = store.m_pPointCount[curve];
    float* x = store.m_pX[curve];
    float* y = store.m_pY[curve];
    // The factor turns seconds into microseconds, which makes 1 / dt a frequency in MHz.
    const double dt = n >= 2 ? (static_cast<double>(x[1]) - x[0]) * 1.0e6 : 0.0;
    // Written as a negation so that NaN fails too. Such a curve is emptied but returns 1, since 0
    // is kept for lack of memory.
    if (!(dt > 0 && std::isfinite(dt))) {
        store.m_pPointCount[curve] = 0;
        return 1;
    }
    const int N = PowerOfTwoAtLeast(n);
    // The trailing () zeroes the buffer, which supplies the imaginary parts and the padding from n
    // to N.
    double* buffer = N ? new (std::nothrow) double[2 * static_cast<std::size_t>(N)]() : nullptr;
    if (!buffer) {
        store.m_pPointCount[curve] = 0;
        return 0;
    }
    for (int j = 0; j < n; ++j) buffer[2 * j] = y[j];
    FFT(buffer, N, +1);
    const double df = 1.0 / (N * dt);
    const int half = N / 2;
    for (int k = 0; k < n; ++k) {
        // The curve keeps its n points, but only the lower half of the bins is used. With n = 1000
        // and N = 1024, points 512 to 999 repeat bin 511.
        const int bin = k < half ? k : half - 1;
        x[k] = static_cast<float>(bin * df);
        y[k] = static_cast<float>(std::hypot(buffer[2 * bin], buffer[2 * bin + 1]) * dt);
    }
    delete[] buffer;
    return 1;
}

int OnSpectrumPlot(CDornoDoc& doc) {
    if (doc.m_bRunning || doc.m_bBusy) return 0;
    bool loaded = false;
    if (!app::EnsureReceiverCurves(doc, loaded)) return 0;
    if (loaded) doc.m_PlotReceiver.m_strError = app::kRecordedDataLoaded;

    doc.OpenViewOfKind('f');
    CPlotData& spectrum = doc.m_PlotSpectrum;
    if (!spectrum.CopyFrom(doc.m_PlotReceiver)) {
        doc.ReportMessage("Not enough memory for the spectrum plot.", platform::MsgIconExclamation);
        return 0;
    }
    spectrum.m_strMainTitle = doc.GetTitle() + ", Amplitude vs Frequency";
    spectrum.m_fXLimit = 1.0e9f;
    spectrum.m_fXScale = 1.0f;
    spectrum.m_strXTitle = "Frequency (MHz)";
    // The call stands before && in the loop so that one failed curve does not stop the rest.
    bool complete = true;
    for (int c = 0; c < spectrum.m_nCount; ++c)
        complete = AmplitudeSpectrum(spectrum, c) && complete;
    if (!complete)
        doc.ReportMessage("Not enough memory for the spectrum of every curve.",
                          platform::MsgIconExclamation);
    doc.UpdateAllViews(nullptr, 'f');
    return 1;
}

} // namespace tools
