#include "dialogs/InfiniteBoundaryForm.h"

#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

namespace dialogs {

namespace {
// The face bit of each box, in the order of the boxes.
const std::uint8_t kFaceBit[6] = {FaceMinX, FaceMaxX, FaceMinY, FaceMaxY, FaceMinZ, FaceMaxZ};
} // namespace

InfiniteBoundaryForm::InfiniteBoundaryForm(std::uint8_t faceBits, float factor)
    : m_nFaceBits(faceBits), m_fFactor(factor),
      m_strNote("Check the side to simulate infinite boundary condition. Note: Infinite BC "
                "override both BCs and Sources.") {}

void InfiniteBoundaryForm::BindFields(FieldTable& t) {
    t.Label(kInfiniteNote, m_strNote);
    for (int f = 0; f < 6; ++f) t.Check(kInfiniteFace + f, m_nFace[f]);
    t.Text(kInfiniteFactor, m_strFactor);
}

void InfiniteBoundaryForm::OnInit() {
    for (int f = 0; f < 6; ++f) m_nFace[f] = (m_nFaceBits & kFaceBit[f]) ? 1 : 0;
    m_strFactor = FormatNumber(m_fFactor);
}

FormResult InfiniteBoundaryForm::OnOk() {
    FieldReader reader;
    float factor = 0;
    reader.Number(kInfiniteFactor, m_strFactor, factor);
    if (!reader.ok()) return reader.result();
    std::uint8_t bits = 0;
    for (int f = 0; f < 6; ++f)
        if (m_nFace[f]) bits |= kFaceBit[f];
    m_nFaceBits = bits;
    m_fFactor = factor;
    return FormResult::Accept();
}

void RunInfiniteBoundaryDialog(CDornoDoc& doc, DialogLauncher& launcher) {
    if (doc.m_bRunning || doc.m_bBusy || doc.IsObjectEmpty() || doc.IsObjectUnsaved()) return;
    InfiniteBoundaryForm form(doc.m_nInfiniteBCIndex, doc.m_fInfiniteFactor);
    if (launcher.Run(form) != ButtonOk) return;
    doc.m_nInfiniteBCIndex = form.m_nFaceBits;
    doc.m_fInfiniteFactor = form.m_fFactor;
    doc.SetModifiedFlag();
    doc.m_strDisplayKind = "BoundaryConditions";
    doc.UpdateDib();
    doc.UpdateAllViews(nullptr, 'a');
}

} // namespace dialogs
