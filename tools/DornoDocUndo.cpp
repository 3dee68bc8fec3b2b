// The one-level undo copy of the voxel object.
#include "model/DornoDoc.h"
#include "platform/Ui.h"
#include "tools/VoxelGeometry.h"

namespace {

bool SameSizes(const CDornoDoc& d) {
    return d.m_nUndoNx == d.m_nx && d.m_nUndoNy == d.m_ny && d.m_nUndoNz == d.m_nz;
}

} // namespace

void CDornoDoc::FreeUndo() {
    m_pUndoObject = Free3DByteArray(m_nUndoNx, m_nUndoNy, m_nUndoNz, m_pUndoObject);
    m_nUndoNx = m_nUndoNy = m_nUndoNz = 0;
    m_nUndoState = -1;
}

int CDornoDoc::AllocUndo() {
    if (!m_pObject) return 0;
    if (m_pUndoObject && m_nUndoState >= 0 && SameSizes(*this)) return 1;
    FreeUndo();
    // The copy is as large as the object: refuse it rather than let an
    // overcommitted allocation fail when its pages are touched.
    const std::string message = m_strMessage;
    const int fits = CanAllocVolume(m_nx, m_ny, m_nz);
    m_strMessage = message;
    if (!fits) return 0;
    platform::WaitCursor wait;
    m_pUndoObject = Alloc3DByteArray(m_nx, m_ny, m_nz);
    if (!m_pUndoObject) return 0;
    m_nUndoNx = m_nx;
    m_nUndoNy = m_ny;
    m_nUndoNz = m_nz;
    m_nUndoState = 0;
    return 1;
}

int CDornoDoc::SaveUndo() {
    if (!m_pUndoObject || m_nUndoState < 0 || !m_pObject || !SameSizes(*this)) return 0;
    for (int z = 0; z < m_nz; ++z) tools::CopySlice(m_pUndoObject[z], m_pObject[z], m_nx, m_ny);
    m_nUndoState = 1;
    return 1;
}

int CDornoDoc::HasUndoCopy() const {
    return m_pUndoObject && m_pObject && m_nUndoState >= 1 && SameSizes(*this) ? 1 : 0;
}

int CDornoDoc::RestoreUndo() {
    if (!HasUndoCopy()) return 0;
    for (int z = 0; z < m_nz; ++z) tools::CopySlice(m_pObject[z], m_pUndoObject[z], m_nx, m_ny);
    m_nUndoState = 0;
    // The object differs from its file again (it may have been saved
    // after the edit).
    MarkObjectModified();
    return 1;
}

int CDornoDoc::TakeUndoCopy() {
    if (AllocUndo() == 1 && SaveUndo() == 1) return 1;
    ReportMessage("Unable to create backup for undo", platform::MsgOk);
    return 0;
}

void CDornoDoc::MarkObjectModified() {
    m_bObjectModified = 1;
    SetModifiedFlag(true);
}
