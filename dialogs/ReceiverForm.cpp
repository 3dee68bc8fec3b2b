/*
 * Edits the document's receivers one at a time through the hooks that ListEditor declares. The
 * record holds lengths in metres and a disc as a centre with directions; the form shows millimetre
 * texts, a face name and two offsets, and LoadFields and SaveFields convert between the two. Both
 * work from the object extents that OnInit takes. The button handlers save the fields into a local
 * record, change that copy and hand it back with TakeWorkingRecord.
 */
#include "dialogs/ReceiverForm.h"

#include "dialogs/TransducerAdvancedForm.h"

namespace dialogs {

namespace {

const ListTexts kReceiverTexts = {
    "Receiver No.: %d",
    "Are you sure you want to delete Receiver '%s'?",
    "This model has no receiver\nTo add a receiver, press \"add\" button",
    "Receivers",
};

constexpr const char* kAddReceiverFirst = "Please add receiver before check this option.";

// The product is narrowed to float before formatting, the precision of the record's own lengths:
// 0.005 m is formatted from 5.
std::string Millimetres(double metres) {
    return FormatG(static_cast<float>(metres * 1000.0));
}

// The entry's index as the byte, or the byte as it was for a text that is
// no entry.
std::uint8_t IndexOf(const std::vector<std::string>& entries, const std::string& text,
                     std::uint8_t old) {
    // The match is exact and case-sensitive: "Velocity" gives 1, while "velocity" typed into the
    // editable combo keeps the old byte.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == text) return static_cast<std::uint8_t>(i);
    return old;
}

// A byte past the end of the list shows a blank. IndexOf finds no entry for that blank and returns
// the old byte, so an unknown value survives a load and a save.
std::string EntryOf(const std::vector<std::string>& entries, std::uint8_t index) {
    return index < entries.size() ? entries[index] : std::string();
}

} // namespace

ReceiverForm::ReceiverForm(CDornoDoc& doc, std::string outputFolder)
    : ListEditor(DocumentListPort<CReceiver>(doc), kReceiverTexts), m_strRadius("0"),
      m_strHOffset("0"), m_strVOffset("0"), m_doc(doc), m_strOutputFolder(std::move(outputFolder)) {
}

void ReceiverForm::OnInit() {
    // The extents and the tolerance come before the base initialisation because LoadFields and
    // MakeNewItem compute with them.
    m_extents = ObjectExtentsOf(m_doc);
    m_fTolerance = FaceTolerance(m_doc);
    ListEditor::OnInit();
}

const std::vector<std::string>& ReceiverForm::DataTypeEntries() {
    // The position of a text is the value stored in m_nDataType, "Pressure" being 3, so reordering
    // or inserting entries would change the meaning of stored records.
    static const std::vector<std::string> entries = {"Displacement", "Velocity", "Acceleration",
                                                     "Pressure"};
    return entries;
}

const std::vector<std::string>& ReceiverForm::PhaseTypeEntries() {
    static const std::vector<std::string> entries = {"Actual", "Absolute", "Squared"};
    return entries;
}

void ReceiverForm::BindItemFields(FieldTable& t) {
    t.Text(kRcvLocation, m_strLocation);
    t.Text(kRcvRadius, m_strRadius);
    t.Text(kRcvHOffset, m_strHOffset);
    t.Text(kRcvVOffset, m_strVOffset);
    t.Text(kRcvDataType, m_strDataType);
    t.Text(kRcvPhaseType, m_strPhaseType);
    t.Check(kRcvLongitudinal, m_nLongitudinal);
    t.Check(kRcvShear, m_nShear);
    t.Check(kRcvSaveToFile, m_nSaveToFile);
    t.Text(kRcvOutputFile, m_strOutputFile);
}

void ReceiverForm::LoadFields(const CReceiver& r) {
    const char* location = RecognizeDiscFace(r.m_fCenter, m_extents, m_fTolerance);
    double h = 0, v = 0; // "Advanced" shows offsets 0
    DiscOffsetsFromCentre(FaceOfLocation(location), r.m_fCenter, m_extents, h, v);
    m_strLocation = location;
    m_strRadius = Millimetres(r.m_fRadius);
    m_strHOffset = Millimetres(h);
    m_strVOffset = Millimetres(v);
    m_strDataType = EntryOf(DataTypeEntries(), r.m_nDataType);
    m_strPhaseType = EntryOf(PhaseTypeEntries(), r.m_nPhaseType);
    m_nLongitudinal = r.m_nLEnabled ? 1 : 0;
    m_nShear = r.m_nSEnabled ? 1 : 0;
    m_strOutputFile = r.m_strOutputFile;
    // The record has no flag for this box; a non-empty path is what ticks it.
    m_nSaveToFile = r.m_strOutputFile.empty() ? 0 : 1;
}

// The candidate is written only after all three numbers are accepted, so a refused field leaves it
// unchanged. The radius must lie in 0 to 1e9 mm.
void ReceiverForm::SaveFields(CReceiver& c, FieldReader& reader) {
    float radius = 0, h = 0, v = 0;
    reader.Number(kRcvRadius, m_strRadius, 0, 1e9, radius);
    reader.Number(kRcvHOffset, m_strHOffset, h);
    reader.Number(kRcvVOffset, m_strVOffset, v);
    if (!reader.ok()) return;
    c.m_fRadius = static_cast<float>(radius / 1000.0);
    // The normal and shear directions follow from the chosen face together with the centre, so the
    // three are set in one call.
    PlaceDiscOnFace(FaceOfLocation(m_strLocation), m_extents, h / 1000.0, v / 1000.0, c.m_fCenter,
                    c.m_fNormal, c.m_fShear);
    c.m_strOutputFile = m_strOutputFile;
    c.m_nLEnabled = m_nLongitudinal ? 1 : 0;
    c.m_nSEnabled = m_nShear ? 1 : 0;
    c.m_nDataType = IndexOf(DataTypeEntries(), m_strDataType, c.m_nDataType);
    c.m_nPhaseType = IndexOf(PhaseTypeEntries(), m_strPhaseType, c.m_nPhaseType);
}

void ReceiverForm::MakeNewItem(CReceiver& c) {
    // The middle of the Min X face, with its directions stored at once.
    c.ResetDefaults();
    c.m_strName = "New";
    c.m_strOutputFile.clear();
    PlaceDiscOnFace(kFaceMinX, m_extents, 0, 0, c.m_fCenter, c.m_fNormal, c.m_fShear);
}

// Only the path and its box are copied back; the other fields stay as the user typed them.
void ReceiverForm::ApplyRefused(const CReceiver& candidate) {
    m_strOutputFile = candidate.m_strOutputFile;
    m_nSaveToFile = m_strOutputFile.empty() ? 0 : 1;
}

FormResult ReceiverForm::ItemButton(int control, DialogLauncher& launcher) {
    if (control == kRcvAdvanced) return Advanced(launcher);
    if (control == kRcvSaveToFile) return SaveToFile();
    return FormResult::Accept();
}

// The nested dialog works on the local record, and only OK makes that record the working one; any
// other answer drops it.
FormResult ReceiverForm::Advanced(DialogLauncher& launcher) {
    if (IsListEmpty()) return Refuse(kAddReceiverFirst, 0, platform::MsgIconInformation);
    CReceiver c;
    FormResult refusal;
    if (!Save(c, refusal)) return refusal;
    ReceiverAdvancedForm advanced(c);
    if (launcher.Run(advanced) == ButtonOk) TakeWorkingRecord(c);
    return FormResult::Accept();
}

// The box already holds its state after the click when this runs: 1 asks for a file, 0 clears the
// path.
FormResult ReceiverForm::SaveToFile() {
    CReceiver c;
    FormResult refusal;
    if (!Save(c, refusal)) return refusal;
    if (IsListEmpty()) {
        m_nSaveToFile = m_nSaveToFile ? 0 : 1; // the click is undone
        return Refuse(kAddReceiverFirst, 0, platform::MsgIconInformation);
    }
    if (!m_nSaveToFile)
        c.m_strOutputFile.clear();
    else
        // Cancel leaves the path; the box then shows whether one is set.
        ChooseOutputFile(m_strOutputFolder, c.m_strOutputFile);
    // This is also reached after a cancelled file dialog, when the box may still read 1 beside an
    // empty path.
    TakeWorkingRecord(c);
    return FormResult::Accept();
}

void RunReceiverDialog(CDornoDoc& doc, DialogLauncher& launcher, const std::string& outputFolder) {
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty()) return;
    // The order matters: the list is allocated first, and a failure there skips PrepareItemDialog.
    if (!doc.AllocReceiverList() || !PrepareItemDialog(doc, "Receivers")) return;
    ReceiverForm form(doc, outputFolder);
    launcher.Run(form);
}

bool ChooseOutputFile(const std::string& folder, std::string& path) {
    platform::FileDialogRequest request;
    request.save = true;
    request.defaultExt = "txt";
    request.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    request.initialFolder = folder;
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    // An accepted dialog that returns no name counts as cancelled. The path is assigned only past
    // this point, so callers keep their old one on false.
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return false;
    path = chosen.front();
    return true;
}

} // namespace dialogs
