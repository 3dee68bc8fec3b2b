// The list-editor dialogs: one item of a list on screen at a time, with the
// buttons Previous, Next, Add, Copy, Delete, Apply, Show, OK, Cancel and
// Help. Boundary conditions, sources, receivers, electrodes, electrode pairs
// and materials all follow this one pattern; an item dialog adds only its
// fields, how they convert to and from a record, its new item and its texts.
//
// The editor keeps a working record, a copy of the current item. Its fields
// hold what the controls show, in dialog units (mm, us, MHz). A save reads
// the fields into a candidate record (a copy of the working record with the
// fields converted to SI units), so values the dialog carries unseen pass
// through unchanged however often a save is refused or repeated; the
// candidate goes to the list operation, and the working record takes it
// only when that operation succeeded. A refused Add, Copy, Apply or Delete
// leaves the fields and the working record as they were.
//
// A list port is what the editor edits: a document list or a material
// array. It provides
//   using Record = ...;                   the record type (CopyFrom, m_strName)
//   int Count() const;                    items in use
//   int Current() const;                  index of the current item
//   int Add(Record&), Modify(Record&), Delete(const std::string& name),
//       Next(), Previous();               1, or 0 with Message()
//   int GetCurrent(Record& out);          0, clearing out's name, when empty
//   const std::string& Message() const;   the last failure's text
//   void SetMessage(const std::string&);
//   void Changed();                       after a change: redraw, tell the owner
//   CDornoDoc* Document() const;          null without a document (no Show)
#pragma once

#include "dialogs/DialogLauncher.h"
#include "dialogs/FormFields.h"
#include "model/DornoDoc.h"
#include "model/ItemListOps.h"
#include "platform/Ui.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace dialogs {

// Controls every list editor has; item dialogs number theirs from 1100.
enum ListEditorControl : int {
    kListNumber = 1000, // "... No.: %d"
    kListName = 1001,
    kListPrevious = 1010,
    kListNext,
    kListAdd,
    kListCopy,
    kListDelete,
    kListApply,
    kListShow,
};

// The texts that differ from list to list.
struct ListTexts {
    const char* number;         // "Boundary Condition No.: %d"
    const char* deleteQuestion; // "Are you sure you want to delete Boundary Condition '%s'?"
    const char* applyEmpty;     // Apply with an empty list
    const char* category;       // the DisplayKind that Show switches on
};

constexpr const char* kCopyEmptyText = "Unable to copy an empty item.";

std::string FormatWithInt(const char* format, int value);
std::string FormatWithText(const char* format, const std::string& text);

// ---- Ports over the document's lists ---------------------------------------

// How each document list is reached; one specialisation per record type.
template <class T> struct DocumentListTraits;

#define KELVANE_DOCUMENT_LIST(Type, member, Name)                                                  \
    template <> struct DocumentListTraits<Type> {                                                  \
        static ItemList<Type>& List(CDornoDoc& d) { return d.member; }                             \
        static int Alloc(CDornoDoc& d) { return d.Alloc##Name##List(); }                           \
        static int Add(CDornoDoc& d, Type& r) { return d.Add##Name(r); }                           \
        static int Modify(CDornoDoc& d, Type& r) { return d.Modify##Name(r); }                     \
        static int Delete(CDornoDoc& d, const std::string& n) { return d.Delete##Name(n); }        \
        static int Next(CDornoDoc& d) { return d.Next##Name(); }                                   \
        static int Previous(CDornoDoc& d) { return d.Previous##Name(); }                           \
        static int GetCurrent(CDornoDoc& d, Type& r) { return d.GetCurrent##Name(r); }             \
    };
KELVANE_DOCUMENT_LIST(CBoundaryCondition, m_BoundaryConditions, BoundaryCondition)
KELVANE_DOCUMENT_LIST(CSource, m_Sources, Source)
KELVANE_DOCUMENT_LIST(CReceiver, m_Receivers, Receiver)
KELVANE_DOCUMENT_LIST(CElectrode, m_Electrodes, Electrode)
KELVANE_DOCUMENT_LIST(CElectrodePair, m_ElectrodePairs, ElectrodePair)
#undef KELVANE_DOCUMENT_LIST

// A document list through the document's list operations, which leave their
// texts in m_strMessage and mark the document modified.
template <class T> class DocumentListPort {
public:
    using Record = T;
    using Traits = DocumentListTraits<T>;
    explicit DocumentListPort(CDornoDoc& doc) : m_doc(doc) {}

    int Count() const { return Traits::List(m_doc).Count(); }
    int Current() const { return Traits::List(m_doc).m_nCurrent; }
    int Add(T& r) { return Clear(), Traits::Add(m_doc, r); }
    int Modify(T& r) { return Clear(), Traits::Modify(m_doc, r); }
    int Delete(const std::string& name) { return Clear(), Traits::Delete(m_doc, name); }
    int Next() { return Clear(), Traits::Next(m_doc); }
    int Previous() { return Clear(), Traits::Previous(m_doc); }
    int GetCurrent(T& out) { return Traits::GetCurrent(m_doc, out); }
    const std::string& Message() const { return m_doc.m_strMessage; }
    void SetMessage(const std::string& text) { m_doc.m_strMessage = text; }
    void Changed() {
        m_doc.UpdateDib();
        m_doc.UpdateAllViews(nullptr, 'a');
    }
    CDornoDoc* Document() const { return &m_doc; }

private:
    void Clear() { m_doc.m_strMessage.clear(); }
    CDornoDoc& m_doc;
};

// ---- The editor ---------------------------------------------------------------

template <class Port> class ListEditor : public Form {
public:
    using Record = typename Port::Record;

    ListEditor(Port port, const ListTexts& texts) : m_port(std::move(port)), m_texts(texts) {}

    void BindFields(FieldTable& t) override {
        t.Label(kListNumber, m_strNumber);
        t.Text(kListName, m_strName);
        BindItemFields(t);
    }

    // The current item into the working record, and onto the controls.
    void OnInit() override {
        m_port.GetCurrent(m_record);
        LoadExchange();
    }

    // Apply, then close; a refused Apply keeps the dialog open with the
    // edits, except with an empty list, which has nothing to apply to.
    FormResult OnOk() override {
        Record candidate;
        FormResult refusal;
        if (!Save(candidate, refusal)) return refusal;
        if (IsListEmpty()) {
            ShowApplyEmpty();
            return FormResult::Accept();
        }
        return ApplyCandidate(candidate);
    }

    FormResult OnButton(int control, DialogLauncher& launcher) override {
        switch (control) {
        case kListPrevious:
            return Step(m_port.Previous());
        case kListNext:
            return Step(m_port.Next());
        case kListAdd:
            return Add();
        case kListCopy:
            return Copy();
        case kListDelete:
            return Delete();
        case kListApply:
            return Apply();
        case kListShow:
            Show();
            return FormResult::Accept();
        default:
            return ItemButton(control, launcher);
        }
    }

    bool IsShown(int control) const override {
        return control != kListShow || m_port.Document() != nullptr;
    }

    // ---- The buttons -------------------------------------------------------

    // The edited item as a new one (the item dialog's new item).
    FormResult Add() {
        Record candidate;
        FormResult refusal;
        if (!Save(candidate, refusal)) return refusal;
        MakeNewItem(candidate);
        return AddCandidate(candidate);
    }

    // The edited item under the name "copy of " and its name.
    FormResult Copy() {
        if (IsListEmpty()) return Refuse(kCopyEmptyText, 0, platform::MsgIconInformation);
        Record candidate;
        FormResult refusal;
        if (!Save(candidate, refusal)) return refusal;
        candidate.m_strName = "copy of " + candidate.m_strName;
        return AddCandidate(candidate);
    }

    // Deletes the item whose name the name box holds, after asking about
    // that same name.
    FormResult Delete() {
        const std::string name = m_strName;
        const int answer =
            platform::Ui().MessageBox(FormatWithText(m_texts.deleteQuestion, name),
                                      platform::MsgYesNo | platform::MsgIconQuestion, 0);
        if (answer != platform::AnswerYes) return FormResult::Accept();
        Record candidate;
        FormResult refusal;
        if (!Save(candidate, refusal)) return refusal;
        if (!ConfirmDelete(candidate, name)) return FormResult::Accept();
        if (!m_port.Delete(name))
            return Refuse(m_port.Message(), kListName, platform::MsgIconInformation);
        ItemDeleted(name);
        m_port.GetCurrent(m_record);
        m_port.Changed();
        LoadExchange();
        return FormResult::Accept();
    }

    FormResult Apply() {
        Record candidate;
        FormResult refusal;
        if (!Save(candidate, refusal)) return refusal;
        if (IsListEmpty()) {
            m_port.SetMessage(m_texts.applyEmpty);
            return Refuse(m_texts.applyEmpty, 0, platform::MsgIconInformation);
        }
        return ApplyCandidate(candidate);
    }

    // Switches the list's overlay off, or on again.
    void Show() {
        CDornoDoc* doc = m_port.Document();
        if (!doc) return;
        doc->m_strDisplayKind = m_nShow ? "" : m_texts.category;
        m_nShow = m_nShow ? 0 : 1;
        doc->UpdateDib();
        doc->UpdateAllViews(nullptr, 'a');
    }

    // ---- The exchange ------------------------------------------------------

    // The working record onto the controls. An empty list shows the number
    // 0 and leaves the controls as they are.
    void LoadExchange() {
        if (IsListEmpty()) {
            m_strNumber = FormatWithInt(m_texts.number, 0);
            ResetForEmptyList(m_record);
            return;
        }
        m_strNumber = FormatWithInt(m_texts.number, m_port.Current() + 1);
        m_strName = m_record.m_strName;
        LoadFields(m_record);
    }

    // The controls into a candidate: the working record with the fields in
    // SI units. With an empty list the controls are not read. On a refusal
    // nothing but the refusal is written.
    bool Save(Record& candidate, FormResult& refusal) {
        candidate.CopyFrom(m_record);
        if (IsListEmpty()) {
            m_strNumber = FormatWithInt(m_texts.number, 0);
            ResetForEmptyList(m_record);
            ResetForEmptyList(candidate);
            return true;
        }
        m_strNumber = FormatWithInt(m_texts.number, m_port.Current() + 1);
        FieldReader reader;
        std::string name;
        reader.Text(kListName, m_strName, -1, name);
        SaveFields(candidate, reader);
        if (!reader.ok()) {
            refusal = reader.result();
            return false;
        }
        candidate.m_strName = name;
        return true;
    }

    bool IsListEmpty() const { return m_port.Count() < 1; }
    const Record& WorkingRecord() const { return m_record; }
    int ShowState() const { return m_nShow; }
    Port& ListPort() { return m_port; }
    const Port& ListPort() const { return m_port; }

    std::string m_strNumber;
    std::string m_strName;

protected:
    // The item dialog's controls after the number and the name.
    virtual void BindItemFields(FieldTable& table) = 0;
    // A record's values onto the item dialog's fields (the name is done).
    virtual void LoadFields(const Record& record) = 0;
    // The item dialog's fields into the candidate; refusals through reader.
    virtual void SaveFields(Record& candidate, FieldReader& reader) = 0;
    // Add: the candidate becomes the new item.
    virtual void MakeNewItem(Record& candidate) = 0;
    // What an empty list does to the working record in an exchange.
    virtual void ResetForEmptyList(Record& record) {}
    // Buttons of the item dialog's own.
    virtual FormResult ItemButton(int control, DialogLauncher& launcher) {
        return FormResult::Accept();
    }
    // Delete, after the save: whatever else must go with the item may be
    // asked about here; false abandons the deletion, with nothing deleted.
    virtual bool ConfirmDelete(const Record& candidate, const std::string& name) { return true; }
    // The item is gone from the list; the new current item is shown next.
    virtual void ItemDeleted(const std::string& name) {}
    // Apply was refused by the list: the candidate as the list operation
    // left it (it may clear a value that another item holds).
    virtual void ApplyRefused(const Record& candidate) {}

    // A nested dialog (advanced settings, a time function) changed the
    // candidate of a save: it becomes the working record, shown at once,
    // and reaches the list at the next Apply or OK.
    void TakeWorkingRecord(const Record& candidate) {
        m_record.CopyFrom(candidate);
        LoadExchange();
    }

    // The candidate to the list as a new item; on success it is the working
    // record and on screen.
    FormResult AddCandidate(Record& candidate) {
        if (!m_port.Add(candidate))
            return Refuse(m_port.Message(), kListName, platform::MsgIconInformation);
        m_record.CopyFrom(candidate);
        m_port.Changed();
        LoadExchange();
        return FormResult::Accept();
    }

    FormResult ApplyCandidate(Record& candidate) {
        if (!m_port.Modify(candidate)) {
            ApplyRefused(candidate);
            return Refuse(m_port.Message(), kListName, platform::MsgIconExclamation);
        }
        m_record.CopyFrom(candidate);
        m_port.Changed();
        LoadExchange();
        return FormResult::Accept();
    }

    void ShowApplyEmpty() {
        m_port.SetMessage(m_texts.applyEmpty);
        platform::Ui().MessageBox(m_texts.applyEmpty, platform::MsgIconInformation, 0);
    }

    // Previous or Next: the new current item on screen; unapplied edits go.
    FormResult Step(int moved) {
        if (!moved) return Refuse(m_port.Message(), 0, platform::MsgIconInformation);
        m_port.GetCurrent(m_record);
        LoadExchange();
        return FormResult::Accept();
    }

    // A refusal shown by the launcher; an empty text refuses quietly.
    static FormResult Refuse(const std::string& text, int control, unsigned type) {
        return FormResult::Refuse(text, control, type);
    }

    Port m_port;
    Record m_record;
    const ListTexts& m_texts;
    int m_nShow = 1;
};

// The opening of an item dialog from the Wave menu: nothing while a run is
// active, a long operation holds the document or it has no object (false);
// otherwise the overlay of the list's category on the current slice.
inline bool PrepareItemDialog(CDornoDoc& doc, const char* category) {
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty()) return false;
    doc.m_strDisplayKind = category;
    doc.ShowCurrentSlice();
    return true;
}

inline std::string FormatWithInt(const char* format, int value) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

inline std::string FormatWithText(const char* format, const std::string& text) {
    std::vector<char> buf(std::char_traits<char>::length(format) + text.size() + 1);
    std::snprintf(buf.data(), buf.size(), format, text.c_str());
    return buf.data();
}

} // namespace dialogs
