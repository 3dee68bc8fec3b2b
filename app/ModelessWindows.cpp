#include "app/ModelessWindows.h"

#include "app/UpdateRules.h"

#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>

namespace app {

namespace {

ModelessWindows* g_pHookOwner = nullptr;

} // namespace

ModelessWindows::ModelessWindows() : m_pPreviousHookOwner(g_pHookOwner) {
    g_pHookOwner = this;
    CDornoDoc::s_pfnCloseWindows = &CloseHook;
}

ModelessWindows::~ModelessWindows() {
    if (g_pHookOwner != this) return;
    g_pHookOwner = m_pPreviousHookOwner;
    if (!g_pHookOwner) CDornoDoc::s_pfnCloseWindows = nullptr;
}

void ModelessWindows::CloseHook(CDornoDoc& doc) {
    if (g_pHookOwner) g_pHookOwner->CloseWindowsOf(doc);
}

ModelessWindows& ProgramWindows() {
    static ModelessWindows windows;
    return windows;
}

bool ModelessWindows::CanPlayBack(const CDornoDoc& doc) {
    return PlaybackRule(doc);
}

int ModelessWindows::LastRunStep(const CDornoDoc& doc) {
    // A run's steps are 0 .. total - 1.
    return std::max(doc.m_nTotalSteps - 1, 0);
}

void ModelessWindows::OpenSliceViewer(CDornoDoc& doc) {
    if (doc.IsObjectEmpty()) return;
    if (m_viewer3D.IsOpen()) m_viewer3D.OnClose();
    if (m_slice.IsOpen()) {
        m_slice.ShowDocumentSlice(doc);
        return;
    }
    m_slice.Bind(doc);
    m_slice.Open();
}

void ModelessWindows::Open3DViewer(CDornoDoc& doc) {
    if (doc.IsObjectEmpty()) return;
    if (m_slice.IsOpen()) m_slice.OnClose();
    m_viewer3D.Bind(doc);
    if (m_viewer3D.IsOpen()) {
        m_viewer3D.RefreshItself();
        return;
    }
    m_viewer3D.Open();
}

bool ModelessWindows::SaveObjectBeforePlayback(CDornoDoc& doc) {
    const std::string question = "Current geometry modification has not been saved to file '" +
                                 doc.m_strObjectFileName +
                                 "'. The playback replaces the object by the saved frames and "
                                 "reloads it from that file when it ends.\n"
                                 "Do you want to save the geometry now?";
    if (doc.ReportMessage(question, platform::MsgYesNo | platform::MsgIconQuestion) !=
        platform::AnswerYes)
        return false;
    return doc.SaveObject() == 1; // a failed save has said so
}

void ModelessWindows::OpenWavePlayback(CDornoDoc& doc, platform::View* view) {
    if (!CanPlayBack(doc)) return;
    // The object is a frame while the panel plays this document: the check
    // would read the frame as the model's object.
    if (m_playback.IsActive() && m_playback.Document() == &doc) return;
    if (doc.m_bObjectModified && !SaveObjectBeforePlayback(doc)) return;
    if (!doc.CheckModel(0)) {
        doc.ReportMessage(doc.m_strMessage, platform::MsgIconExclamation);
        doc.m_strMessage.clear();
        return;
    }
    doc.m_pRunView = view;
    if (doc.m_strDisplayKind == "MaterialProperties") doc.m_strDisplayKind.clear();
    m_playback.Bind(doc, doc.m_dt, LastRunStep(doc));
    m_playback.Open();
}

void ModelessWindows::OnViewFocus(CDornoDoc& doc) {
    if (m_slice.IsOpen()) {
        if (m_viewer3D.IsOpen()) m_viewer3D.OnClose();
        m_slice.ShowDocumentSlice(doc);
    } else if (m_viewer3D.IsOpen()) {
        m_viewer3D.Bind(doc);
        m_viewer3D.RefreshItself();
    }
    if (m_playback.IsActive() && m_playback.Document() != &doc) {
        // Only a document that Wave Playback would accept, without asking.
        if (CanPlayBack(doc) && !doc.m_bObjectModified && doc.CheckModel(0))
            m_playback.Bind(doc, doc.m_dt, LastRunStep(doc));
        else
            m_playback.OnClose();
    }
}

void ModelessWindows::CloseWindowsOf(CDornoDoc& doc) {
    if (m_viewer3D.IsOpen() && m_viewer3D.Document() == &doc) m_viewer3D.OnClose();
    if (m_slice.IsOpen() && m_slice.Document() == &doc) m_slice.OnClose();
    // The document is emptied next: its object need not be reloaded.
    if (m_playback.IsActive() && m_playback.Document() == &doc)
        m_playback.CloseForClosingDocument();
}

} // namespace app
