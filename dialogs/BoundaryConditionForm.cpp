/*
 * Edits boundary conditions as rectangles on the faces of the object, converting between the
 * corners a record holds in metres and the sizes and centre offsets shown in mm. Loading
 * recognises the face from the corners and derives the sizes, then the offsets; saving reads the
 * four numbers and builds the corners again. Both directions depend on the extents taken when the
 * dialog opens. A location change or the advanced dialog works on a local record saved from the
 * controls and shows the result through LoadFields.
 */
#include "dialogs/BoundaryConditionForm.h"

#include "dialogs/InfiniteBoundaryForm.h"

#include <algorithm>

namespace dialogs {

namespace {

const ListTexts kBoundaryTexts = {
    "Boundary Condition No.: %d",
    "Are you sure you want to delete Boundary Condition '%s'?",
    "This model has no defined BC\nTo add new BC, press \"add\" button",
    "BoundaryConditions",
};

// A length in metres as the dialog shows it, in mm, to six significant
// digits: the corners are floats, and sizes and offsets taken from them are
// no more precise than that (a size typed as 4 comes back as 3.9999998 in
// full float precision).
std::string Millimetres(double metres) {
    return FormatG(static_cast<float>(metres * 1000.0));
}

// 250 gives 0.25. The result stays in double until the corners are stored as floats.
double Metres(float millimetres) {
    return millimetres / 1000.0;
}

} // namespace

BoundaryConditionForm::BoundaryConditionForm(CDornoDoc& doc)
    : ListEditor(DocumentListPort<CBoundaryCondition>(doc), kBoundaryTexts), m_strHSize("0"),
      m_strVSize("0"), m_strHOffset("0"), m_strVOffset("0"), m_doc(doc) {}

void BoundaryConditionForm::OnInit() {
    // Extents and tolerance come before the base OnInit, because LoadFields, SaveFields and
    // MakeNewItem all work from them.
    m_extents = ObjectExtentsOf(m_doc);
    m_fTolerance = FaceTolerance(m_doc);
    ListEditor::OnInit();
}

std::vector<std::string> BoundaryConditionForm::LocationEntries() {
    return SortedLocationTexts();
}

void BoundaryConditionForm::BindItemFields(FieldTable& t) {
    t.Text(kBcLocation, m_strLocation);
    t.Text(kBcHSize, m_strHSize);
    t.Text(kBcVSize, m_strVSize);
    t.Text(kBcHOffset, m_strHOffset);
    t.Text(kBcVOffset, m_strVOffset);
    t.Check(kBcLongitudinal, m_nLongitudinal);
    t.Check(kBcShear, m_nShear);
}

void BoundaryConditionForm::LoadFields(const CBoundaryCondition& r) {
    Placement p;
    // The order matters: the face decides how the corners are read as sizes, and the offsets are
    // computed from the sizes just found.
    const char* location = RecognizeFace(r.m_fCorners, m_extents, m_fTolerance);
    const Face face = FaceOfLocation(location);
    SizesFromCorners(face, r.m_fCorners, p.H, p.V);
    OffsetsFromCorners(face, r.m_fCorners, m_extents, p.H, p.V, p.h, p.v);
    m_strLocation = location;
    m_strHSize = Millimetres(p.H);
    m_strVSize = Millimetres(p.V);
    m_strHOffset = Millimetres(p.h);
    m_strVOffset = Millimetres(p.v);
    // Four corners of three floats, copied as one run of 12. SaveFields starts from this copy.
    std::copy(&r.m_fCorners[0][0], &r.m_fCorners[0][0] + 12, &m_fCorners[0][0]);
    m_nLongitudinal = r.m_nLModeFixed;
    m_nShear = r.m_nSModeFixed;
}

void BoundaryConditionForm::SaveFields(CBoundaryCondition& c, FieldReader& reader) {
    float H = 0, V = 0, h = 0, v = 0;
    reader.Number(kBcHSize, m_strHSize, H);
    reader.Number(kBcVSize, m_strVSize, V);
    reader.Number(kBcHOffset, m_strHOffset, h);
    reader.Number(kBcVOffset, m_strVOffset, v);
    // All four boxes are read before this test, so a refused number leaves both m_saved and the
    // candidate's corners and flags as they were.
    if (!reader.ok()) return;
    // Sizes typed as 20 and 10 with offsets 0 and 5 are kept as 0.02, 0.01, 0 and 0.005.
    // OnLocationCloseUp takes the rectangle from here.
    m_saved = {Metres(H), Metres(V), Metres(h), Metres(v)};
    // The loaded corners go in first and CornersFromSizes then replaces them for a real face. In
    // the opposite order the old corners would overwrite the new ones.
    std::copy(&m_fCorners[0][0], &m_fCorners[0][0] + 12, &c.m_fCorners[0][0]);
    CornersFromSizes(FaceOfLocation(m_strLocation), m_extents, m_saved.H, m_saved.V, m_saved.h,
                     m_saved.v, c.m_fCorners);
    c.m_nLModeFixed = m_nLongitudinal ? 1 : 0;
    c.m_nSModeFixed = m_nShear ? 1 : 0;
    // Runs once the corners are final, as a normal taken earlier would belong to the previous
    // rectangle.
    c.ComputeNormal();
}

void BoundaryConditionForm::MakeNewItem(CBoundaryCondition& c) {
    // The whole Min X face.
    c.ResetDefaults();
    // Set after the reset, so that the reset cannot replace the name.
    c.m_strName = "New";
    double H = 0, V = 0;
    FullFaceSizes(kFaceMinX, m_extents, H, V);
    CornersFromSizes(kFaceMinX, m_extents, H, V, 0, 0, c.m_fCorners);
    c.ComputeNormal();
}

FormResult BoundaryConditionForm::OnLocationCloseUp(const std::string& selected) {
    CBoundaryCondition c;
    FormResult refusal;
    // Saving first checks the typed numbers and fills m_saved while m_strLocation is still
    // unchanged. A refusal ends here, before the question is asked.
    if (!Save(c, refusal)) return refusal;
    const bool empty = IsListEmpty();
    Placement p = m_saved;
    m_strLocation = selected;
    const Face face = FaceOfLocation(selected);
    // Answering No keeps the sizes and offsets, so a 20 x 10 mm rectangle goes to the new face
    // with the same measures. Answering Yes centres it and takes the full sizes of that face.
    // "Advanced" stands for no single face, so there is nothing to cover.
    if (face != kFaceAdvanced &&
        platform::Ui().MessageBox("Do you want to cover the entire face with this BC?",
                                  platform::MsgYesNo | platform::MsgIconQuestion,
                                  0) == platform::AnswerYes) {
        p.h = p.v = 0;
        FullFaceSizes(face, m_extents, p.H, p.V);
    }
    // An empty list has no item to show: the controls stay.
    if (empty) return FormResult::Accept();
    // The record only carries the corners and mode flags to LoadFields, so its normal is not
    // computed here; SaveFields does that for the candidate it fills.
    CornersFromSizes(face, m_extents, p.H, p.V, p.h, p.v, c.m_fCorners);
    // LoadFields recognises the face again, so the location finally shown is the one the corners
    // match, whatever text was selected.
    LoadFields(c);
    return FormResult::Accept();
}

FormResult BoundaryConditionForm::ItemButton(int control, DialogLauncher& launcher) {
    if (control == kBcAdvanced) return Advanced(launcher);
    if (control == kBcInfinite) RunInfiniteBoundaryDialog(m_doc, launcher);
    return FormResult::Accept();
}

FormResult BoundaryConditionForm::Advanced(DialogLauncher& launcher) {
    if (IsListEmpty())
        return Refuse("Please add boundary contition before check this option.", 0,
                      platform::MsgIconInformation);
    CBoundaryCondition c;
    FormResult refusal;
    if (!Save(c, refusal)) return refusal;
    // The advanced form holds a reference to this local record, so its OK writes the corners into
    // it. After Cancel the record is dropped and the controls stay as they are.
    BoundaryConditionAdvancedForm advanced(c);
    // The corners it sets are recognised, sized and offset; the list takes
    // them at the next Apply or OK.
    if (launcher.Run(advanced) == ButtonOk) LoadFields(c);
    return FormResult::Accept();
}

// ---- Advanced ------------------------------------------------------------------

void BoundaryConditionAdvancedForm::BindFields(FieldTable& t) {
    // Point 1 and Point 4 in the upper row, Point 2 and Point 3 below.
    for (int p : {0, 3, 1, 2})
        for (int a = 0; a < 3; ++a) t.Text(kAdvancedPoint + 3 * p + a, m_strPoint[p][a]);
}

void BoundaryConditionAdvancedForm::OnInit() {
    for (int p = 0; p < 4; ++p)
        for (int a = 0; a < 3; ++a) m_strPoint[p][a] = Millimetres(m_record.m_fCorners[p][a]);
}

// Control numbers run by point, then axis: index 1 (Point 2) with axis 1 (Y) is 1200 + 3 + 1 =
// 1204. The values wait in mm until all twelve are accepted, so one bad number cannot leave the
// record with a mix of old and new corners.
FormResult BoundaryConditionAdvancedForm::OnOk() {
    FieldReader reader;
    float mm[4][3] = {};
    for (int p = 0; p < 4; ++p)
        for (int a = 0; a < 3; ++a)
            reader.Number(kAdvancedPoint + 3 * p + a, m_strPoint[p][a], mm[p][a]);
    if (!reader.ok()) return reader.result();
    for (int p = 0; p < 4; ++p)
        for (int a = 0; a < 3; ++a)
            m_record.m_fCorners[p][a] = static_cast<float>(Metres(mm[p][a]));
    m_record.ComputeNormal();
    return FormResult::Accept();
}

// ---- Opening ---------------------------------------------------------------------

void RunBoundaryConditionDialog(CDornoDoc& doc, DialogLauncher& launcher) {
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty()) return;
    // The list has to exist before the form's port works on it. If either step fails, no dialog
    // opens.
    if (!doc.AllocBoundaryConditionList()) return;
    if (!PrepareItemDialog(doc, "BoundaryConditions")) return;
    BoundaryConditionForm form(doc);
    launcher.Run(form);
}

} // namespace dialogs
