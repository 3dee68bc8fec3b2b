// The document's electrode and electrode-pair lists: allocation, add,
// modify, delete, navigation and fetching the current record. Both lists
// live only in memory, but changing them marks the document modified.
#include "model/DornoDoc.h"

namespace {

// The words that differ between the two lists' messages.
struct ListTexts {
    const char* full;
    const char* blankName;
    const char* nameTaken;       // Add
    const char* nameTakenModify; // Modify
    const char* notDeleted;
    const char* last;
    const char* first;
};

constexpr ListTexts kElectrodeTexts = {
    "No more Electrode can be added!",    "Electrode must have a non blank name!",
    "Electrode must have a unique name!", "Electrode must have a unique name!",
    "No Electrode is deleted!",           "This is the last electrode!",
    "This is the first electrode!"};

constexpr ListTexts kElectrodePairTexts = {
    "No more Electrode Pair can be added!",    "Electrode Pair must have a non blank name!",
    "Electrode Pair must have a unique name!", "Electrode pair must have a unique name!",
    "No Electrode Pair is deleted!",           "This is the last electrode pair!",
    "This is the first electrode pair!"};

constexpr const char* kNoMemory = "Not enough memory for the list!";

// Index of the first item (other than skip) named exactly name, or -1.
template <class T> int FindName(ItemList<T>& list, const std::string& name, int skip = -1) {
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        if (i != skip && list[i].m_strName == name) return i;
    return -1;
}

template <class T> bool HasCurrent(ItemList<T>& list) {
    return list.m_nCurrent >= 0 && list.m_nCurrent < list.Count();
}

template <class T>
int AddItem(CDornoDoc& doc, ItemList<T>& list, const T& item, const ListTexts& texts) {
    if (!list.Alloc()) {
        doc.m_strMessage = kNoMemory;
        return 0;
    }
    if (list.m_nCount >= list.m_nCapacity) {
        doc.m_strMessage = texts.full;
        return 0;
    }
    if (item.m_strName.empty()) {
        doc.m_strMessage = texts.blankName;
        return 0;
    }
    if (FindName(list, item.m_strName) >= 0) {
        doc.m_strMessage = texts.nameTaken;
        return 0;
    }
    const int slot = list.m_nCount;
    list[slot].CopyFrom(item);
    list.m_nCurrent = static_cast<std::int16_t>(slot);
    list.m_nCount = static_cast<std::int16_t>(slot + 1);
    doc.SetModifiedFlag();
    return 1;
}

template <class T>
int ModifyItem(CDornoDoc& doc, ItemList<T>& list, const T& item, const ListTexts& texts) {
    if (!HasCurrent(list)) return 0;
    if (FindName(list, item.m_strName, list.m_nCurrent) >= 0) {
        doc.m_strMessage = texts.nameTakenModify;
        return 0;
    }
    list[list.m_nCurrent].CopyFrom(item);
    doc.SetModifiedFlag();
    return 1;
}

template <class T>
int DeleteItem(CDornoDoc& doc, ItemList<T>& list, const std::string& name, const ListTexts& texts) {
    const int found = FindName(list, name);
    if (found < 0) {
        doc.m_strMessage = texts.notDeleted;
        return 0;
    }
    const int count = list.Count();
    for (int i = found; i + 1 < count; ++i) list[i].CopyFrom(list[i + 1]);
    list.m_nCount = static_cast<std::int16_t>(count - 1);
    if (list.m_nCurrent >= list.m_nCount)
        list.m_nCurrent = static_cast<std::int16_t>(list.m_nCount - 1);
    doc.SetModifiedFlag();
    return 1;
}

template <class T> int NextItem(CDornoDoc& doc, ItemList<T>& list, const ListTexts& texts) {
    if (list.m_nCurrent >= list.Count() - 1) {
        doc.m_strMessage = texts.last;
        return 0;
    }
    ++list.m_nCurrent;
    return 1;
}

template <class T> int PreviousItem(CDornoDoc& doc, ItemList<T>& list, const ListTexts& texts) {
    if (list.m_nCurrent <= 0 || list.Count() == 0) {
        doc.m_strMessage = texts.first;
        return 0;
    }
    --list.m_nCurrent;
    return 1;
}

template <class T> int GetCurrentItem(ItemList<T>& list, T& out) {
    if (HasCurrent(list)) {
        out.CopyFrom(list[list.m_nCurrent]);
        return 1;
    }
    if (list.IsEmpty()) out.m_strName.clear();
    return 0;
}

} // namespace

int CDornoDoc::AllocElectrodeList() {
    return m_Electrodes.Alloc();
}
int CDornoDoc::AllocElectrodePairList() {
    return m_ElectrodePairs.Alloc();
}

int CDornoDoc::AddElectrode(const CElectrode& electrode) {
    return AddItem(*this, m_Electrodes, electrode, kElectrodeTexts);
}
int CDornoDoc::AddElectrodePair(const CElectrodePair& pair) {
    return AddItem(*this, m_ElectrodePairs, pair, kElectrodePairTexts);
}

int CDornoDoc::ModifyElectrode(const CElectrode& electrode) {
    return ModifyItem(*this, m_Electrodes, electrode, kElectrodeTexts);
}
int CDornoDoc::ModifyElectrodePair(const CElectrodePair& pair) {
    return ModifyItem(*this, m_ElectrodePairs, pair, kElectrodePairTexts);
}

int CDornoDoc::DeleteElectrode(const std::string& name) {
    return DeleteItem(*this, m_Electrodes, name, kElectrodeTexts);
}
int CDornoDoc::DeleteElectrodePair(const std::string& name) {
    return DeleteItem(*this, m_ElectrodePairs, name, kElectrodePairTexts);
}

int CDornoDoc::NextElectrode() {
    return NextItem(*this, m_Electrodes, kElectrodeTexts);
}
int CDornoDoc::NextElectrodePair() {
    return NextItem(*this, m_ElectrodePairs, kElectrodePairTexts);
}

int CDornoDoc::PreviousElectrode() {
    return PreviousItem(*this, m_Electrodes, kElectrodeTexts);
}
int CDornoDoc::PreviousElectrodePair() {
    return PreviousItem(*this, m_ElectrodePairs, kElectrodePairTexts);
}

int CDornoDoc::GetCurrentElectrode(CElectrode& out) {
    return GetCurrentItem(m_Electrodes, out);
}
int CDornoDoc::GetCurrentElectrodePair(CElectrodePair& out) {
    return GetCurrentItem(m_ElectrodePairs, out);
}
