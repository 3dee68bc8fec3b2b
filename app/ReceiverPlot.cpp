/*
 * Fills the document's receiver store from the receivers' output files when it is empty, then
 * opens the plot window and the options dialog on it.
 */
#include "app/ReceiverPlot.h"

#include "app/PlotOptionsForm.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

namespace app {

int LoadReceiverOutputFiles(CDornoDoc& doc) {
    CPlotData& store = doc.m_PlotReceiver;
    for (int i = 0; i < doc.m_Receivers.Count(); ++i) {
        const CReceiver& r = doc.m_Receivers[i];
        if (r.m_strOutputFile.empty()) continue;
        store.LoadReceiverFile(r.m_fCenter[0], r.m_fCenter[1], r.m_fCenter[2], r.m_strOutputFile,
                               r.m_strName);
    }
    // Tests the store, not the single loads, so curves present beforehand count too.
    return store.m_nCount > 0 ? 1 : 0;
}

int EnsureReceiverCurves(CDornoDoc& doc, bool& loaded) {
    loaded = false;
    if (doc.m_PlotReceiver.m_nCount > 0) return 1;
    // Set before loading, so it is true even when no curve results.
    loaded = true;
    if (LoadReceiverOutputFiles(doc)) return 1;
    doc.ReportMessage(kNoReceiverData, platform::MsgIconInformation);
    return 0;
}

void OnReceiverPlot(CDornoDoc& doc, dialogs::DialogLauncher& launcher) {
    if (doc.m_bBusy) return;
    bool loaded = false;
    if (!EnsureReceiverCurves(doc, loaded)) return;
    // An already filled store keeps its title.
    if (loaded) doc.m_PlotReceiver.m_strMainTitle = doc.GetTitle();
    doc.OpenViewOfKind('r');
    PlotOptionsForm form(doc.m_PlotReceiver, doc, 'r', 32801);
    if (launcher.Run(form) == dialogs::ButtonOk) doc.UpdateAllViews(nullptr, 'a');
}

} // namespace app
