/*
 * Turns a copy of the document's spectrum curves into decibels against one reference curve.
 * OnAttenuation fills the store, lets RefCurveForm pick the index by legend, then has
 * ComputeAttenuation rewrite the copy in place, so the spectrum store keeps its amplitudes. Views
 * are refreshed last, once the values are final.
 */
#include "tools/Attenuation.h"

#include "model/DornoDoc.h"
#include "platform/Ui.h"
#include "tools/ReceiverSpectrum.h"

#include <cmath>

namespace tools {

int DefaultReferenceCurve(int curves, int receivers) {
    // With 3 receivers, 8 curves give 6, the first after the pairs; 6 curves give 4, the last
    // pair's first curve.
    int r = 2 * receivers;
    if (r >= curves) r = curves - 2;
    return r < 0 ? 0 : r;
}

void ComputeAttenuation(CPlotData& store, int reference) {
    if (reference < 0 || reference >= store.m_nCount) return;
    // Interpolate takes no curve argument, so the reference is made current before the loop.
    store.m_nCurrent = reference;
    for (int c = 0; c < store.m_nCount; ++c) {
        if (c == reference) continue;
        float* x = store.m_pX[c];
        float* y = store.m_pY[c];
        for (int j = 0; j < store.m_pPointCount[c]; ++j) {
            const float a = store.Interpolate(x[j]);
            // A reference amplitude of 0 has no quotient: 0 dB, as outside
            // the reference's range.
            y[j] = a > 0.0f ? static_cast<float>(-20.0 * std::log10(static_cast<double>(y[j]) / a))
                            : 0.0f;
        }
        // The remainder is -1 for curves of other parity below the reference, hence the test
        // against 0 instead of 1.
        if ((c - reference) % 2 != 0) store.m_pHidden[c] = 1;
    }
    // Zeroed last, because the loop above still interpolates the reference's amplitudes.
    for (int j = 0; j < store.m_pPointCount[reference]; ++j) store.m_pY[reference][j] = 0.0f;
}

void RefCurveForm::ShowName() {
    const bool valid = m_nIndex >= 0 && m_nIndex < m_store.m_nCount && m_store.m_pLegend[m_nIndex];
    m_strName =
        "Reference Curve Name: '" + (valid ? *m_store.m_pLegend[m_nIndex] : std::string()) + "'.";
}

void RefCurveForm::OnPrevious() {
    if (m_nIndex > 0) --m_nIndex;
    ShowName();
}

void RefCurveForm::OnNext() {
    if (m_nIndex < m_store.m_nCount - 1) ++m_nIndex;
    ShowName();
}

dialogs::FormResult RefCurveForm::OnButton(int control, dialogs::DialogLauncher&) {
    if (control == kRefCurvePrevious) OnPrevious();
    if (control == kRefCurveNext) OnNext();
    return dialogs::FormResult::Accept();
}

int OnAttenuation(CDornoDoc& doc, dialogs::DialogLauncher& launcher) {
    if (doc.m_bRunning || doc.m_bBusy) return 0;
    if (doc.m_PlotSpectrum.m_nCount <= 0) OnSpectrumPlot(doc);
    // The spectrum run may leave the store empty.
    if (doc.m_PlotSpectrum.m_nCount <= 0) return 0;

    CPlotData& att = doc.m_PlotAttenuation;
    if (!att.CopyFrom(doc.m_PlotSpectrum)) {
        doc.ReportMessage("Not enough memory for the attenuation plot.",
                          platform::MsgIconExclamation);
        return 0;
    }
    att.m_strMainTitle = doc.GetTitle() + ", Attenuation";
    att.m_fXLimit = 1.0e9f;
    att.m_fXScale = 1.0f;
    att.m_strXTitle = "Frequency (MHz)";
    att.m_strYTitle = "dB";

    int reference = DefaultReferenceCurve(att.m_nCount, doc.m_Receivers.Count());
    RefCurveForm form(att, reference);
    if (launcher.Run(form) == dialogs::ButtonOk) {
        doc.OpenViewOfKind('t');
        reference = form.Index();
    }
    ComputeAttenuation(att, reference);
    doc.UpdateAllViews(nullptr, 't');
    return 1;
}

} // namespace tools
