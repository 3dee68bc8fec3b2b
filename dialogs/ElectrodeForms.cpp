/*
 * Runs two list editors, for electrodes and for electrode pairs, which share one set of rectangle
 * boxes. Records hold metres, seconds and a linear gain, while the controls show mm, microseconds
 * and dB, so the load and save methods convert in opposite directions and must be changed
 * together. Saving gathers the numbers in locals and writes the record only when the reader has
 * accepted them all. The buttons that change an item first save the controls into a local record,
 * alter that and hand it back with TakeWorkingRecord.
 */
#include "dialogs/ElectrodeForms.h"

#include "dialogs/FaceGeometry.h"
#include "dialogs/ReceiverForm.h"
#include "dialogs/TimeFunctionForm.h"
#include "dialogs/TransducerAdvancedForm.h"
#include "dialogs/UserFilesForm.h"

namespace dialogs {

namespace {

const ListTexts kElectrodeTexts = {
    "Electrode No.: %d",
    "Are you sure you want to delete Electrode '%s'?",
    "This model has no defined Electrode\nTo add new Electrode, press \"add\" button",
    "Electrodes",
};

const ListTexts kElectrodePairTexts = {
    "Electrode Pair No.: %d",
    "Are you sure you want to delete Electrode Pair '%s'?",
    "This model has no defined Electrode Pair\nTo add new Electrode Pair, press \"add\" button",
    "ElectrodePairs",
};

// Narrowing to float before formatting drops the noise a float gains when it is scaled in double.
std::string Shown(double value) {
    return FormatG(static_cast<float>(value));
}

float Metres(float millimetres) {
    return static_cast<float>(millimetres / 1000.0);
}

} // namespace

// ---- Rectangle ------------------------------------------------------------------

void ElectrodeRectangle::Bind(FieldTable& t) {
    t.Text(kElecX, x);
    t.Text(kElecY, y);
    t.Text(kElecZ, z);
    t.Text(kElecXSize, xSize);
    t.Text(kElecYSize, ySize);
}

void ElectrodeRectangle::ShowWholeFace(double Lx, double Ly) {
    x = y = z = "0";
    xSize = Shown(Lx * 1000.0);
    ySize = Shown(Ly * 1000.0);
}

// The record holds two opposite corners, the boxes one corner and the sizes. With x0 = 0.01 and x1
// = 0.03 the boxes show 10 and 20. The subtraction is done in double so that it adds no rounding
// of its own.
void ElectrodeRectangle::Load(float x0, float y0, float z0, float x1, float y1) {
    x = Shown(x0 * 1000.0);
    y = Shown(y0 * 1000.0);
    z = Shown(z0 * 1000.0);
    xSize = Shown((static_cast<double>(x1) - x0) * 1000.0);
    ySize = Shown((static_cast<double>(y1) - y0) * 1000.0);
}

bool ElectrodeRectangle::Save(FieldReader& reader, float& x0, float& y0, float& z0, float& x1,
                              float& y1) const {
    float mm[5] = {};
    reader.Number(kElecX, x, mm[0]);
    reader.Number(kElecY, y, mm[1]);
    reader.Number(kElecZ, z, mm[2]);
    reader.Number(kElecXSize, xSize, mm[3]);
    reader.Number(kElecYSize, ySize, mm[4]);
    // The outputs are written only after this test, so on failure the caller's variables keep
    // their values.
    if (!reader.ok()) return false;
    x0 = Metres(mm[0]);
    y0 = Metres(mm[1]);
    z0 = Metres(mm[2]);
    // The size is added to the corner in mm before the conversion: 10 and 20 give 0.03. A negative
    // size is not refused here and puts x1 below x0.
    x1 = Metres(mm[0] + mm[3]);
    y1 = Metres(mm[1] + mm[4]);
    return true;
}

// ---- Electrodes ---------------------------------------------------------------------

ElectrodeForm::ElectrodeForm(CDornoDoc& doc, std::string outputFolder)
    : ListEditor(DocumentListPort<CElectrode>(doc), kElectrodeTexts), m_doc(doc),
      m_strOutputFolder(std::move(outputFolder)) {}

const std::vector<std::string>& ElectrodeForm::DataTypeEntries() {
    static const std::vector<std::string> entries = {"Current", "Potential"};
    return entries;
}

void ElectrodeForm::OnInit() {
    const ObjectExtents e = ObjectExtentsOf(m_doc);
    // Filled in before the base OnInit, because afterwards it would overwrite the rectangle of an
    // item loaded there.
    m_rect.ShowWholeFace(e.L[0], e.L[1]);
    ListEditor::OnInit();
}

void ElectrodeForm::BindItemFields(FieldTable& t) {
    m_rect.Bind(t);
    t.Text(kElecDataType, m_strDataType);
    t.Text(kElecGain, m_strGain);
    t.Check(kElecSaveToFile, m_nSaveToFile);
    t.Text(kElecOutputFile, m_strOutputFile);
}

void ElectrodeForm::LoadFields(const CElectrode& r) {
    m_rect.Load(r.m_fX0, r.m_fY0, r.m_fZ, r.m_fX1, r.m_fY1);
    // Any stored type other than 1 is shown as "Potential", and the next save then stores it as 0.
    m_strDataType = r.m_nDataType == 1 ? "Current" : "Potential";
    // The same text is kept as a baseline, by which SaveFields can tell whether the user changed
    // the gain.
    m_strGain = m_strLoadedGain = Shown(DecibelsFromGain(r.m_fGain));
    m_strOutputFile = r.m_strOutputFile;
    // The tick has no field of its own in the record; it follows from whether there is an output
    // path.
    m_nSaveToFile = r.m_strOutputFile.empty() ? 0 : 1;
}

void ElectrodeForm::SaveFields(CElectrode& c, FieldReader& reader) {
    float x0 = 0, y0 = 0, z = 0, x1 = 0, y1 = 0;
    // The result can be ignored because the reader remembers a refusal and is tested below, before
    // anything is stored.
    m_rect.Save(reader, x0, y0, z, x1, y1);
    // An unchanged gain keeps its linear value exactly.
    float gain = c.m_fGain, dB = 0;
    // The shown dB value is rounded, so converting it back on each save could shift the gain. The
    // candidate must therefore arrive with the stored gain already in it.
    if (m_strGain != m_strLoadedGain && reader.Number(kElecGain, m_strGain, dB))
        gain = static_cast<float>(GainFromDecibels(dB));
    if (!reader.ok()) return;
    c.m_fX0 = x0;
    c.m_fY0 = y0;
    c.m_fZ = z;
    c.m_fX1 = x1;
    c.m_fY1 = y1;
    // The box is editable and the match is exact. Any other text, such as "current", leaves the
    // candidate's type as it was.
    if (m_strDataType == "Potential") c.m_nDataType = 0;
    if (m_strDataType == "Current") c.m_nDataType = 1;
    c.m_strOutputFile = m_strOutputFile;
    c.m_fGain = gain;
}

void ElectrodeForm::MakeNewItem(CElectrode& c) {
    // Keeps the output file; the rectangle is all zero.
    c.ResetDefaults();
    c.m_strName = "New";
}

FormResult ElectrodeForm::ItemButton(int control, DialogLauncher&) {
    if (control == kElecSaveToFile) return SaveToFile();
    return FormResult::Accept();
}

FormResult ElectrodeForm::SaveToFile() {
    CElectrode c;
    FormResult refusal;
    if (!Save(c, refusal)) return refusal;
    if (IsListEmpty()) {
        m_nSaveToFile = m_nSaveToFile ? 0 : 1; // the click is undone
        return FormResult::Accept();
    }
    // The click has already flipped m_nSaveToFile, so 0 means it was just unticked. Clearing the
    // path is what records that, as LoadFields derives the tick from the path.
    if (!m_nSaveToFile)
        c.m_strOutputFile.clear();
    else
        ChooseOutputFile(m_strOutputFolder, c.m_strOutputFile);
    TakeWorkingRecord(c);
    return FormResult::Accept();
}

void RunElectrodeDialog(CDornoDoc& doc, DialogLauncher& launcher, const std::string& outputFolder) {
    // The form takes its first rectangle from the object's extents, so an object is needed.
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty()) return;
    if (!doc.AllocElectrodeList() || !PrepareItemDialog(doc, "Electrodes")) return;
    ElectrodeForm form(doc, outputFolder);
    launcher.Run(form);
}

// ---- Electrode pairs ------------------------------------------------------------------

ElectrodePairForm::ElectrodePairForm(CDornoDoc& doc)
    : ListEditor(DocumentListPort<CElectrodePair>(doc), kElectrodePairTexts), m_doc(doc) {}

void ElectrodePairForm::OnInit() {
    const ObjectExtents e = ObjectExtentsOf(m_doc);
    m_rect.ShowWholeFace(e.L[0], e.L[1]);
    m_strGap = m_strDelay = "0";
    ListEditor::OnInit();
}

bool ElectrodePairForm::IsShown(int control) const {
    if (control == kPairADurationOnly || control == kPairBDurationOnly) return false;
    return ListEditor::IsShown(control);
}

void ElectrodePairForm::BindItemFields(FieldTable& t) {
    m_rect.Bind(t);
    t.Text(kPairGap, m_strGap);
    t.Text(kPairATimeFunction, m_A.text);
    t.Check(kPairAGiven, m_nAGiven);
    t.Text(kPairBTimeFunction, m_B.text);
    t.Check(kPairBGiven, m_nBGiven);
    t.Text(kPairDelay, m_strDelay);
}

void ElectrodePairForm::LoadFields(const CElectrodePair& r) {
    m_rect.Load(r.m_fX0, r.m_fY0, r.m_fZ, r.m_fX1, r.m_fY1);
    m_strGap = Shown(r.m_fGap * 1000.0);
    // Seconds to microseconds: 0.000002 is shown as 2.
    m_strDelay = Shown(r.m_fDelay * 1e6);
    m_A.Load(r.m_strTimeFunctionA, r.m_fDurationA);
    m_B.Load(r.m_strTimeFunctionB, r.m_fDurationB);
    m_nAGiven = r.m_bGivenPotentialA ? 1 : 0;
    m_nBGiven = r.m_bGivenPotentialB ? 1 : 0;
}

void ElectrodePairForm::SaveFields(CElectrodePair& c, FieldReader& reader) {
    float x0 = 0, y0 = 0, z = 0, x1 = 0, y1 = 0, gap = 0, delay = 0;
    m_rect.Save(reader, x0, y0, z, x1, y1);
    reader.Number(kPairGap, m_strGap, gap);
    std::string a, b;
    // The new function texts wait in a and b, as the delay is read after them and may still be
    // refused. Storing them at once could change the signals and keep the old delay.
    m_A.Save(kPairATimeFunction, c.m_strTimeFunctionA, c.m_fDurationA, reader, a);
    m_B.Save(kPairBTimeFunction, c.m_strTimeFunctionB, c.m_fDurationB, reader, b);
    reader.Number(kPairDelay, m_strDelay, delay);
    if (!reader.ok()) return;
    c.m_fX0 = x0;
    c.m_fY0 = y0;
    c.m_fZ = z;
    c.m_fX1 = x1;
    c.m_fY1 = y1;
    c.m_fGap = Metres(gap);
    // Microseconds to seconds, the reverse of LoadFields: 2.5 is stored as 0.0000025.
    c.m_fDelay = static_cast<float>(delay / 1e6);
    c.m_strTimeFunctionA = a;
    c.m_strTimeFunctionB = b;
    c.m_bGivenPotentialA = m_nAGiven ? 1 : 0;
    c.m_bGivenPotentialB = m_nBGiven ? 1 : 0;
}

void ElectrodePairForm::MakeNewItem(CElectrodePair& c) {
    c.ResetDefaults();
    c.m_strName = "New";
}

FormResult ElectrodePairForm::ItemButton(int control, DialogLauncher& launcher) {
    switch (control) {
    case kPairADetail:
    case kPairBDetail:
        // One method serves both signals; the flag is true for B.
        return Detail(control == kPairBDetail, launcher);
    case kPairUserFiles:
        // This dialog is given the document and not the current item, so the controls are not
        // saved first.
        RunUserFilesDialog(m_doc, launcher);
        return FormResult::Accept();
    default:
        return FormResult::Accept();
    }
}

FormResult ElectrodePairForm::Detail(bool b, DialogLauncher& launcher) {
    CElectrodePair c;
    FormResult refusal;
    if (!Save(c, refusal)) return refusal;
    if (IsListEmpty())
        return Refuse("Please add electrode pair before check this option.", 0,
                      platform::MsgIconInformation);
    // Both references point into the local record, so what the time function dialog changes lands
    // there. Only OK passes the record on; after Cancel it is discarded with any change made to
    // it.
    std::string& spec = b ? c.m_strTimeFunctionB : c.m_strTimeFunctionA;
    float& duration = b ? c.m_fDurationB : c.m_fDurationA;
    if (RunTimeFunctionDialog(m_doc, launcher, spec, duration) == ButtonOk) TakeWorkingRecord(c);
    return FormResult::Accept();
}

void RunElectrodePairDialog(CDornoDoc& doc, DialogLauncher& launcher) {
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty()) return;
    // The test stops at the first failure, so the overlay is prepared only once the list exists.
    if (!doc.AllocElectrodePairList() || !PrepareItemDialog(doc, "ElectrodePairs")) return;
    ElectrodePairForm form(doc);
    launcher.Run(form);
}

} // namespace dialogs
