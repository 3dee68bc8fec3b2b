// The document's electrode and electrode-pair lists: allocation, add,
// modify, delete, navigation and fetching the current record. Both lists
// live only in memory, but changing them marks the document modified.
#include "model/DornoDoc.h"
#include "model/ItemListOps.h"

namespace {

using namespace item_list;

// The texts fill ListMessages by position, so their order must follow that struct's members; two
// swapped strings would still compile and show the wrong message.
constexpr ListMessages kElectrodeTexts = {
    "No more Electrode can be added!",    "Electrode must have a non blank name!",
    "Electrode must have a unique name!", "Electrode must have a unique name!",
    "No Electrode is deleted!",           "This is the last electrode!",
    "This is the first electrode!"};

// The third and fourth texts differ only in the case of "pair"; they fill separate members, so
// neither can be dropped as a repeat.
constexpr ListMessages kElectrodePairTexts = {
    "No more Electrode Pair can be added!",    "Electrode Pair must have a non blank name!",
    "Electrode Pair must have a unique name!", "Electrode pair must have a unique name!",
    "No Electrode Pair is deleted!",           "This is the last electrode pair!",
    "This is the first electrode pair!"};

// A successful change marks the document modified.
int Changed(CDornoDoc& doc, int result) {
    // A zero result leaves the flag as it was: a refused change neither marks the document nor
    // clears the mark of an earlier one.
    if (result) doc.SetModifiedFlag();
    return result;
}

} // namespace

int CDornoDoc::AllocElectrodeList() {
    return m_Electrodes.Alloc();
}
int CDornoDoc::AllocElectrodePairList() {
    return m_ElectrodePairs.Alloc();
}

int CDornoDoc::AddElectrode(const CElectrode& electrode) {
    // Add runs first, as the argument, and its result decides whether the document gets marked.
    return Changed(*this, Add(m_strMessage, m_Electrodes, electrode, kElectrodeTexts));
}
int CDornoDoc::AddElectrodePair(const CElectrodePair& pair) {
    return Changed(*this, Add(m_strMessage, m_ElectrodePairs, pair, kElectrodePairTexts));
}

int CDornoDoc::ModifyElectrode(const CElectrode& electrode) {
    // No index or old name is passed, so the record to change depends on the list's own state:
    // position the list before calling.
    return Changed(*this, Modify(m_strMessage, m_Electrodes, electrode, kElectrodeTexts));
}
int CDornoDoc::ModifyElectrodePair(const CElectrodePair& pair) {
    return Changed(*this, Modify(m_strMessage, m_ElectrodePairs, pair, kElectrodePairTexts));
}

int CDornoDoc::DeleteElectrode(const std::string& name) {
    return Changed(*this, Delete(m_strMessage, m_Electrodes, name, kElectrodeTexts));
}
int CDornoDoc::DeleteElectrodePair(const std::string& name) {
    return Changed(*this, Delete(m_strMessage, m_ElectrodePairs, name, kElectrodePairTexts));
}

int CDornoDoc::NextElectrode() {
    // Navigation bypasses Changed, because moving through the list is no edit and must not mark
    // the document.
    return Next(m_strMessage, m_Electrodes, kElectrodeTexts);
}
int CDornoDoc::NextElectrodePair() {
    return Next(m_strMessage, m_ElectrodePairs, kElectrodePairTexts);
}

int CDornoDoc::PreviousElectrode() {
    return Previous(m_strMessage, m_Electrodes, kElectrodeTexts);
}
int CDornoDoc::PreviousElectrodePair() {
    return Previous(m_strMessage, m_ElectrodePairs, kElectrodePairTexts);
}

int CDornoDoc::GetCurrentElectrode(CElectrode& out) {
    // GetCurrent gets neither the message string nor the texts, so m_strMessage still holds
    // whatever an earlier call left there.
    return GetCurrent(m_Electrodes, out);
}
int CDornoDoc::GetCurrentElectrodePair(CElectrodePair& out) {
    return GetCurrent(m_ElectrodePairs, out);
}
