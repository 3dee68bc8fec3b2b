/*
 * Edits the document's sources through ListEditor's hooks and manages the receivers that accompany
 * them. A companion is tied to its source by name alone: source "A" owns "A Echo" and "A Through".
 * Companion adds or deletes such a receiver in the document as soon as its box is clicked, while
 * deleting a source takes two steps, ConfirmDelete gathering the names and ItemDeleted removing
 * them. The offsets m_dH and m_dV outlive a single load or save, so that a disc on no face still
 * has values to show.
 */
#include "dialogs/SourceForm.h"

#include "dialogs/TimeFunctionForm.h"
#include "dialogs/TransducerAdvancedForm.h"
#include "dialogs/UserFilesForm.h"

#include <algorithm>

namespace dialogs {

namespace {

const ListTexts kSourceTexts = {
    "Source No.: %d",
    "Are you sure you want to delete Source '%s'?",
    "This model has no source\nTo add a source, press \"add\" button",
    "Sources",
};

constexpr const char* kAddSourceFirst = "Please add source before check this option.";
constexpr const char* kCompanionQuestion = "Receiver \"%s\" will be deleted, continue?";

std::string Millimetres(double metres) {
    return FormatG(static_cast<float>(metres * 1000.0));
}

// Any answer other than Yes, including a closed box, counts as No.
bool AskToDeleteReceiver(const std::string& name) {
    return platform::Ui().MessageBox(FormatWithText(kCompanionQuestion, name),
                                     platform::MsgYesNo | platform::MsgIconQuestion,
                                     0) == platform::AnswerYes;
}

} // namespace

SourceForm::SourceForm(CDornoDoc& doc)
    : ListEditor(DocumentListPort<CSource>(doc), kSourceTexts), m_strRadius("0"), m_strHOffset("0"),
      m_strVOffset("0"), m_doc(doc) {}

void SourceForm::OnInit() {
    // LoadFields, SaveFields and MakeNewItem place discs with these extents, so they are taken
    // before the base class starts.
    m_extents = ObjectExtentsOf(m_doc);
    m_fTolerance = FaceTolerance(m_doc);
    ListEditor::OnInit();
}

std::vector<std::string> SourceForm::LocationEntries() {
    return SortedLocationTexts();
}

const std::vector<std::string>& SourceForm::SignalTypeEntries() {
    static const std::vector<std::string> entries = {"Displacement", "Pressure"};
    return entries;
}

// The signal type is hidden here but stays bound in BindItemFields, and SaveFields still writes it
// from its text.
bool SourceForm::IsShown(int control) const {
    if (control == kSrcSignalType || control == kSrcSignalTypeLabel) return false;
    return ListEditor::IsShown(control);
}

// LoadFields sets the flag from the record's m_nArray, so the button follows the source on screen.
bool SourceForm::IsEnabled(int control) const {
    return control != kSrcArrayTimeDelay || m_bArrayTimeDelay;
}

void SourceForm::BindItemFields(FieldTable& t) {
    t.Text(kSrcLocation, m_strLocation);
    t.Text(kSrcRadius, m_strRadius);
    t.Text(kSrcHOffset, m_strHOffset);
    t.Text(kSrcVOffset, m_strVOffset);
    t.Check(kSrcVoidBacking, m_nVoidBacking);
    t.Check(kSrcPointSource, m_nPointSource);
    t.Text(kSrcSignalType, m_strSignalType);
    t.Check(kSrcLongitudinal, m_nLongitudinal);
    t.Check(kSrcShear, m_nShear);
    t.Text(kSrcLTimeFunction, m_L.text);
    t.Text(kSrcSTimeFunction, m_S.text);
    t.Check(kSrcPulseEcho, m_nPulseEcho);
    t.Check(kSrcThrough, m_nThrough);
}

void SourceForm::LoadFields(const CSource& r) {
    const char* location = RecognizeDiscFace(r.m_fCenter, m_extents, m_fTolerance);
    // "Advanced" keeps the offsets of the last load or save.
    DiscOffsetsFromCentre(FaceOfLocation(location), r.m_fCenter, m_extents, m_dH, m_dV);
    m_strLocation = location;
    m_strRadius = Millimetres(r.m_fRadius);
    m_strHOffset = Millimetres(m_dH);
    m_strVOffset = Millimetres(m_dV);
    m_nVoidBacking = r.m_nVoidBacking ? 1 : 0;
    m_nPointSource = r.m_nPointSource ? 1 : 0;
    // Whatever is not SignalPressure is shown as "Displacement", and SaveFields then stores
    // SignalDisplacement for it.
    m_strSignalType = SignalTypeEntries()[r.m_nSignalType == SignalPressure ? 1 : 0];
    m_nLongitudinal = r.m_nLMode ? 1 : 0;
    m_nShear = r.m_nSMode ? 1 : 0;
    m_L.Load(r.m_strLTimeFunction, r.m_fLDuration);
    m_S.Load(r.m_strSTimeFunction, r.m_fSDuration);
    m_nPulseEcho = r.m_nPulseEcho ? 1 : 0;
    // The record keeps a flag for the echo but none for the through receiver, so this box is
    // ticked by looking the receiver up: for source "A" it is set when "A Through" exists in the
    // document.
    m_nThrough = m_doc.FindReceiver(r.m_strName + " Through") ? 1 : 0;
    m_bArrayTimeDelay = r.m_nArray != 0;
}

// Every input is checked before the candidate or the kept offsets change, so a refusal leaves both
// as they were.
void SourceForm::SaveFields(CSource& c, FieldReader& reader) {
    float radius = 0, h = 0, v = 0;
    reader.Number(kSrcRadius, m_strRadius, 0, 1e9, radius);
    reader.Number(kSrcHOffset, m_strHOffset, h);
    reader.Number(kSrcVOffset, m_strVOffset, v);
    std::string lSpec, sSpec;
    // The new specs go into locals because the candidate's own strings are still needed as the old
    // specs, from which the parameters are carried over.
    m_L.Save(kSrcLTimeFunction, c.m_strLTimeFunction, c.m_fLDuration, reader, lSpec);
    m_S.Save(kSrcSTimeFunction, c.m_strSTimeFunction, c.m_fSDuration, reader, sSpec);
    if (!reader.ok()) return;
    // The shown offsets are millimetres and the kept ones metres: 5 becomes 0.005.
    m_dH = h / 1000.0;
    m_dV = v / 1000.0;
    c.m_fRadius = static_cast<float>(radius / 1000.0);
    // A location that names no face ("Advanced") keeps the centre and the
    // directions.
    PlaceDiscOnFace(FaceOfLocation(m_strLocation), m_extents, m_dH, m_dV, c.m_fCenter, c.m_fNormal,
                    c.m_fShear);
    c.m_strLTimeFunction = lSpec;
    c.m_strSTimeFunction = sSpec;
    c.m_nLMode = m_nLongitudinal ? 1 : 0;
    c.m_nSMode = m_nShear ? 1 : 0;
    c.m_nPulseEcho = m_nPulseEcho ? 1 : 0;
    c.m_nVoidBacking = m_nVoidBacking ? 1 : 0;
    c.m_nPointSource = m_nPointSource ? 1 : 0;
    c.m_nSignalType = m_strSignalType == "Pressure" ? SignalPressure : SignalDisplacement;
    c.NormalizeDirections();
}

void SourceForm::MakeNewItem(CSource& c) {
    // The middle of the Min X face, with its directions stored at once.
    c.ResetDefaults();
    c.m_strName = "New";
    // The offsets left by the previously shown source are dropped, or they would not agree with
    // the centred disc.
    m_dH = m_dV = 0;
    PlaceDiscOnFace(kFaceMinX, m_extents, 0, 0, c.m_fCenter, c.m_fNormal, c.m_fShear);
    c.NormalizeDirections();
}

FormResult SourceForm::ItemButton(int control, DialogLauncher& launcher) {
    switch (control) {
    case kSrcAdvanced:
        return Advanced(launcher);
    case kSrcLDetail:
    case kSrcSDetail:
        return Detail(control == kSrcSDetail, launcher);
    case kSrcPulseEcho:
    case kSrcThrough:
        return Companion(control == kSrcPulseEcho);
    case kSrcArrayTimeDelay:
        return ArrayTimeDelay(launcher);
    case kSrcUserFiles:
        // The user files belong to the document rather than to the source, so the fields are not
        // saved first.
        RunUserFilesDialog(m_doc, launcher);
        return FormResult::Accept();
    default:
        return FormResult::Accept();
    }
}

// The fields are saved before the list is tested, so a refused field is reported ahead of the
// empty list. On false the refusal is filled in by whichever check failed.
bool SourceForm::SaveForNested(CSource& c, FormResult& refusal) {
    if (!Save(c, refusal)) return false;
    if (IsListEmpty()) {
        refusal = Refuse(kAddSourceFirst, 0, platform::MsgIconInformation);
        return false;
    }
    return true;
}

FormResult SourceForm::Advanced(DialogLauncher& launcher) {
    if (IsListEmpty()) return Refuse(kAddSourceFirst, 0, platform::MsgIconInformation);
    CSource c;
    FormResult refusal;
    if (!Save(c, refusal)) return refusal;
    SourceAdvancedForm advanced(c);
    // Directions changed in the nested dialog are normalised before the record is taken; any
    // answer but OK discards the copy.
    if (launcher.Run(advanced) == ButtonOk) {
        c.NormalizeDirections();
        TakeWorkingRecord(c);
    }
    return FormResult::Accept();
}

FormResult SourceForm::Detail(bool shear, DialogLauncher& launcher) {
    CSource c;
    FormResult refusal;
    if (!SaveForNested(c, refusal)) return refusal;
    // Both references point into the local record, so the nested dialog's result lands in the time
    // function that belongs to the clicked button.
    std::string& spec = shear ? c.m_strSTimeFunction : c.m_strLTimeFunction;
    float& duration = shear ? c.m_fSDuration : c.m_fLDuration;
    if (RunTimeFunctionDialog(m_doc, launcher, spec, duration) == ButtonOk) TakeWorkingRecord(c);
    return FormResult::Accept();
}

// The box already holds its state after the click. Ticked without a receiver creates one, cleared
// with a receiver asks and deletes it, and the two remaining cases only store the record.
FormResult SourceForm::Companion(bool echo) {
    int& box = echo ? m_nPulseEcho : m_nThrough;
    CSource c;
    FormResult refusal;
    if (!Save(c, refusal)) return refusal;
    if (IsListEmpty()) {
        box = box ? 0 : 1; // the click is undone
        return Refuse(kAddSourceFirst, 0, platform::MsgIconInformation);
    }
    const std::string name = c.m_strName + (echo ? " Echo" : " Through");
    const bool exists = m_doc.FindReceiver(name) != nullptr;
    if (exists && !box) {
        if (AskToDeleteReceiver(name)) {
            m_doc.DeleteReceiver(name);
        } else {
            // The deletion was declined, so the box is ticked again. Save has already copied the
            // cleared echo box into the record, so that flag must be restored too.
            box = 1;
            if (echo) c.m_nPulseEcho = 1;
        }
    } else if (!exists && box) {
        // A companion that exists already stays as it is.
        CReceiver r;
        // The new receiver takes the disc's geometry from the source: radius, channel division,
        // region shape, centre and directions. Its remaining fields keep the values CReceiver
        // starts with.
        r.m_strName = name;
        r.m_fRadius = c.m_fRadius;
        std::copy(c.m_fChannelDivision, c.m_fChannelDivision + 3, r.m_fChannelDivision);
        r.m_nSquareRegion = c.m_nSquareRegion;
        std::copy(c.m_fCenter, c.m_fCenter + 3, r.m_fCenter);
        std::copy(c.m_fNormal, c.m_fNormal + 3, r.m_fNormal);
        std::copy(c.m_fShear, c.m_fShear + 3, r.m_fShear);
        // An echo receiver stays on the source's own disc. A through receiver needs an opposite
        // face, so a source that lies on no face is refused before any receiver is added.
        if (!echo && !MirrorDiscToOppositeFace(FaceOfLocation(m_strLocation), m_extents,
                                               r.m_fCenter, r.m_fNormal, r.m_fShear)) {
            TakeWorkingRecord(c);
            return Refuse("Source must be on one of the six edges", 0,
                          platform::MsgIconInformation);
        }
        r.NormalizeDirections();
        if (!m_doc.AddReceiver(r)) {
            // The text is copied before the record is taken back, so the refusal shows what
            // AddReceiver reported even if m_strMessage changes in between.
            const std::string message = m_doc.m_strMessage;
            TakeWorkingRecord(c);
            return Refuse(message, 0, platform::MsgIconInformation);
        }
    }
    TakeWorkingRecord(c);
    return FormResult::Accept();
}

// Nothing is deleted here. The list is emptied first, so names gathered for a deletion that was
// then declined cannot reach a later one.
bool SourceForm::ConfirmDelete(const CSource& c, const std::string& name) {
    // Every question first: a No leaves the source and its receivers.
    m_companionsToDelete.clear();
    for (const char* suffix : {" Echo", " Through"}) {
        const std::string receiver = name + suffix;
        if (!m_doc.FindReceiver(receiver)) continue;
        if (!c.m_nPulseEcho && !AskToDeleteReceiver(receiver)) return false;
        m_companionsToDelete.push_back(receiver);
    }
    return true;
}

// The names gathered by ConfirmDelete are used, so the argument is not needed. Clearing them
// afterwards keeps the next deletion from repeating these.
void SourceForm::ItemDeleted(const std::string&) {
    for (const std::string& receiver : m_companionsToDelete) m_doc.DeleteReceiver(receiver);
    m_companionsToDelete.clear();
}

FormResult SourceForm::ArrayTimeDelay(DialogLauncher& launcher) {
    if (!m_bArrayTimeDelay) return FormResult::Accept();
    CSource c;
    FormResult refusal;
    if (!SaveForNested(c, refusal)) return refusal;
    float front = 0, back = 0;
    // m_strMessage serves both outcomes: the reason when the computation fails, and the text
    // handed to the delay dialog when it succeeds. The two computed times are not used further.
    if (!m_doc.ComputeArrayTimeDelay(c, front, back, 1))
        return Refuse(m_doc.m_strMessage, 0, platform::MsgIconExclamation);
    SourceArrayTimeDelayForm delays(m_doc.m_strMessage, c.m_fPreZeroTime, c.m_fPostZeroTime);
    if (launcher.Run(delays) == ButtonOk) {
        c.m_fPreZeroTime = delays.PreZero();
        c.m_fPostZeroTime = delays.PostZero();
        TakeWorkingRecord(c);
    }
    return FormResult::Accept();
}

void RunSourceDialog(CDornoDoc& doc, DialogLauncher& launcher) {
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty()) return;
    // The source list must exist before the dialog is prepared, and a failure of either step ends
    // without opening the form.
    if (!doc.AllocSourceList() || !PrepareItemDialog(doc, "Sources")) return;
    SourceForm form(doc);
    launcher.Run(form);
}

} // namespace dialogs
