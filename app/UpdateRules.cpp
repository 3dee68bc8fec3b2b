/*
 * Decides which document commands are available, from the document's state and the playback and
 * run facts passed in. The rules build on one another: SaveRule feeds CommonRule, which feeds
 * UndoRule and RunRule, so a change to one reaches those above it.
 */
#include "app/UpdateRules.h"

#include "model/DornoDoc.h"

namespace app {

bool IsIdle(const CDornoDoc& doc) {
    return !doc.m_bRunning && !doc.m_bBusy;
}

bool ObjectRule(const CDornoDoc& doc) {
    return !doc.IsObjectEmpty();
}

bool ShowRule(const CDornoDoc& doc, bool playback) {
    return ObjectRule(doc) && !playback;
}

bool ImportRule(const CDornoDoc&, bool playback) {
    return !playback;
}

bool CommonRule(const CDornoDoc& doc, bool playback) {
    return SaveRule(doc, playback) && !doc.IsObjectUnsaved();
}

bool SaveRule(const CDornoDoc& doc, bool playback) {
    return IsIdle(doc) && ObjectRule(doc) && !playback;
}

bool UndoRule(const CDornoDoc& doc, bool playback) {
    return CommonRule(doc, playback) && doc.HasUndoCopy();
}

bool PlaybackRule(const CDornoDoc& doc) {
    // Takes no playback flag, so an open playback control does not switch it off.
    return IsIdle(doc) && ObjectRule(doc) && !doc.IsObjectUnsaved();
}

bool PlotRule(const CDornoDoc& doc) {
    return doc.m_PlotReceiver.m_nCount >= 1;
}

bool ContrastRule(const CDornoDoc& doc) {
    return ObjectRule(doc);
}

bool ContrastChecked(const CDornoDoc& doc) {
    return doc.m_bContrastEnhance == 1;
}

bool DumpRule(const CDornoDoc& doc) {
    // Step 0 does not count as past the start.
    return doc.m_bRunning && doc.m_nStep != 0;
}

bool DisplayImageRule(const CDornoDoc& doc) {
    return doc.OnUpdateToolsPcxExport() == 1;
}

bool RunRule(const CDornoDoc& doc, bool playback, bool anyDocumentRunning) {
    return CommonRule(doc, playback) && !anyDocumentRunning;
}

bool ReplaceRule(const CDornoDoc& doc, bool playback) {
    // Needs no loaded object, since an empty document may receive its first one.
    return IsIdle(doc) && !playback;
}

} // namespace app
