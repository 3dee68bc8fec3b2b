// The document's item-list operations: allocation, add, modify, delete and
// navigation of materials, boundary conditions, sources and receivers. The
// three lists of transducers and holds share one set of rules; only their
// messages differ.
#include "model/DornoDoc.h"
#include "model/ItemListOps.h"

#include <new>

namespace {

using namespace item_list;

constexpr ListMessages kBoundaryMessages{
    "No more Boundary condition can be added!",    "Boundary Condition must have a non blank name!",
    "Boundary Condition must have a unique name!", "Boundary Condition must have a unique name!",
    "No Boundary Condition is deleted!",           "This is the last boundary condition!",
    "This is the first boundary condition!"};
constexpr ListMessages kSourceMessages{
    "No more Source can be added!",    "Source must have a non blank name!",
    "Source must have a unique name!", "Source must have a unique name!",
    "No Source is deleted!",           "This is the last source!",
    "This is the first source!"};
// ModifyReceiver also reads the nameTaken member of this table directly, for the name check it
// makes itself.
constexpr ListMessages kReceiverMessages{
    "No more Receiver can be added!",    "Receiver must have a non blank name!",
    "Receiver must have a unique name!", "Receiver must have a unique name!",
    "No Receiver is deleted!",           "This is the last receiver!",
    "This is the first receiver!"};
// Kept outside ListMessages because only receivers have an output file that must be unique.
constexpr const char* kReceiverFileTaken =
    "Receiver output file must have a unique file name or blank!";

// Whether another receiver than `skip` writes to that (non-empty) file.
bool OutputFileTaken(const ItemList<CReceiver>& list, const std::string& file, int skip) {
    // A blank name means no file. Without this exit, two receivers with blank names would compare
    // equal and count as a clash.
    if (file.empty()) return false;
    const int count = list.Count();
    // The comparison is exact, including case. With four receivers and skip 2, indexes 0, 1 and 3
    // are compared; a skip of -1 matches no index, so all of them are.
    for (int i = 0; i < count; ++i)
        if (i != skip && list[i].m_strOutputFile == file) return true;
    return false;
}

// A successful change marks the document modified.
int Changed(CDornoDoc& doc, int result) {
    if (result) doc.SetModifiedFlag();
    return result;
}

} // namespace

// The material slots and the two Courant arrays share one capacity and are set up together: either
// all three exist afterwards or the call returns 0 with the old arrays still in place.
int CDornoDoc::AllocMaterialList() {
    // A repeated call succeeds without touching the arrays, so Courant numbers already stored
    // survive it.
    if (m_Materials.IsAllocated()) return 1;
    // The trailing parentheses zero the elements, and nothrow yields null instead of an exception,
    // so a shortage of memory reaches the caller as 0.
    float* courantS = new (std::nothrow) float[m_Materials.m_nCapacity]();
    float* courantL = new (std::nothrow) float[m_Materials.m_nCapacity]();
    // Alloc comes last in the condition, so the list is not allocated unless both arrays were
    // obtained.
    if (!courantS || !courantL || !m_Materials.Alloc()) {
        // Either pointer may be null here, which delete[] accepts.
        delete[] courantS;
        delete[] courantL;
        return 0;
    }
    // The old arrays are released only now that nothing can fail any more, so the members never
    // point to freed memory after a failure.
    delete[] m_pCourantS;
    delete[] m_pCourantL;
    m_pCourantS = courantS;
    m_pCourantL = courantL;
    return 1;
}

int CDornoDoc::AllocBoundaryConditionList() {
    return m_BoundaryConditions.Alloc();
}
int CDornoDoc::AllocSourceList() {
    return m_Sources.Alloc();
}
int CDornoDoc::AllocReceiverList() {
    return m_Receivers.Alloc();
}

int CDornoDoc::AddBoundaryCondition(const CBoundaryCondition& item) {
    return Changed(*this, Add(m_strMessage, m_BoundaryConditions, item, kBoundaryMessages));
}

int CDornoDoc::AddSource(const CSource& item) {
    return Changed(*this, Add(m_strMessage, m_Sources, item, kSourceMessages));
}

// The output file is checked here only if there is room and the name is neither blank nor taken;
// otherwise the item goes on to Add. A receiver with both a blank name and a taken file is
// therefore not refused for its file.
int CDornoDoc::AddReceiver(const CReceiver& item) {
    // Two receivers writing one output file would overwrite each other's
    // signals, so an added receiver must not take a file already in use.
    if (m_Receivers.Count() < m_Receivers.m_nCapacity && !item.m_strName.empty() &&
        FindName(m_Receivers, item.m_strName, -1) < 0 &&
        OutputFileTaken(m_Receivers, item.m_strOutputFile, -1)) {
        m_strMessage = kReceiverFileTaken;
        return 0;
    }
    return Changed(*this, Add(m_strMessage, m_Receivers, item, kReceiverMessages));
}

int CDornoDoc::ModifyBoundaryCondition(const CBoundaryCondition& item) {
    return Changed(*this, Modify(m_strMessage, m_BoundaryConditions, item, kBoundaryMessages));
}

int CDornoDoc::ModifySource(const CSource& item) {
    return Changed(*this, Modify(m_strMessage, m_Sources, item, kSourceMessages));
}

// The item is not const because a rejected output file is blanked in the caller's record.
int CDornoDoc::ModifyReceiver(CReceiver& item) {
    // Without a current receiver this returns 0 and sets no message, so m_strMessage may still
    // hold an older text.
    if (!HasCurrent(m_Receivers)) return 0;
    // The current receiver is skipped, so keeping its own name is no clash. This check precedes
    // the file check, so a name clash leaves the item's output file as entered.
    if (FindName(m_Receivers, item.m_strName, m_Receivers.m_nCurrent) >= 0) {
        m_strMessage = kReceiverMessages.nameTaken;
        return 0;
    }
    if (OutputFileTaken(m_Receivers, item.m_strOutputFile, m_Receivers.m_nCurrent)) {
        m_strMessage = kReceiverFileTaken;
        // With the file name blank, the same record passes the file check if the caller submits it
        // again.
        item.m_strOutputFile.clear();
        return 0;
    }
    return Changed(*this, Modify(m_strMessage, m_Receivers, item, kReceiverMessages));
}

int CDornoDoc::DeleteBoundaryCondition(const std::string& name) {
    // The record is chosen by name, not by the current position.
    return Changed(*this, Delete(m_strMessage, m_BoundaryConditions, name, kBoundaryMessages));
}
int CDornoDoc::DeleteSource(const std::string& name) {
    return Changed(*this, Delete(m_strMessage, m_Sources, name, kSourceMessages));
}
int CDornoDoc::DeleteReceiver(const std::string& name) {
    return Changed(*this, Delete(m_strMessage, m_Receivers, name, kReceiverMessages));
}

int CDornoDoc::NextBoundaryCondition() {
    // Called without Changed, since stepping through the records is not a modification.
    return Next(m_strMessage, m_BoundaryConditions, kBoundaryMessages);
}
int CDornoDoc::NextSource() {
    return Next(m_strMessage, m_Sources, kSourceMessages);
}
int CDornoDoc::NextReceiver() {
    return Next(m_strMessage, m_Receivers, kReceiverMessages);
}

int CDornoDoc::PreviousBoundaryCondition() {
    return Previous(m_strMessage, m_BoundaryConditions, kBoundaryMessages);
}
int CDornoDoc::PreviousSource() {
    return Previous(m_strMessage, m_Sources, kSourceMessages);
}
int CDornoDoc::PreviousReceiver() {
    return Previous(m_strMessage, m_Receivers, kReceiverMessages);
}

int CDornoDoc::GetCurrentBoundaryCondition(CBoundaryCondition& out) {
    return GetCurrent(m_BoundaryConditions, out);
}
int CDornoDoc::GetCurrentSource(CSource& out) {
    return GetCurrent(m_Sources, out);
}
int CDornoDoc::GetCurrentReceiver(CReceiver& out) {
    return GetCurrent(m_Receivers, out);
}

// The result points into the list's own storage, or is null if no receiver has that name. Changes
// made through it skip the uniqueness checks and do not mark the document, and the pointer must
// not outlive that storage.
CReceiver* CDornoDoc::FindReceiver(const std::string& name) {
    const int at = FindName(m_Receivers, name, -1);
    return at < 0 ? nullptr : &m_Receivers[at];
}

// Reports the stored fields as they are and always returns 1, so success does not mean that the
// list is allocated.
int CDornoDoc::GetMaterialCounts(std::int16_t& capacity, std::int16_t& count,
                                 std::int16_t& current) const {
    capacity = m_Materials.m_nCapacity;
    count = m_Materials.m_nCount;
    current = m_Materials.m_nCurrent;
    return 1;
}

// On failure this returns before Adopt, so the list keeps its old items and the new ones remain
// with the caller.
int CDornoDoc::SetMaterialList(CMaterialProperty** items, std::int16_t capacity, std::int16_t count,
                               std::int16_t current) {
    // The Courant numbers are kept per slot: a list of another capacity gets
    // arrays of its own size.
    if (capacity != m_Materials.m_nCapacity || !m_pCourantS || !m_pCourantL) {
        // A capacity of zero or less still gets one element, so the requested size is never
        // negative and both pointers are non-null on success.
        float* courantS = new (std::nothrow) float[capacity > 0 ? capacity : 1]();
        float* courantL = new (std::nothrow) float[capacity > 0 ? capacity : 1]();
        if (!courantS || !courantL) {
            delete[] courantS;
            delete[] courantL;
            m_strMessage = "Not enough memory.";
            return 0;
        }
        delete[] m_pCourantS;
        delete[] m_pCourantL;
        m_pCourantS = courantS;
        m_pCourantL = courantL;
    }
    // Must follow the capacity comparison above, which needs the capacity of the previous list.
    m_Materials.Adopt(items, capacity, count, current);
    SetModifiedFlag();
    return 1;
}
