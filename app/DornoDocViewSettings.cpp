// The crop box and the gray window of the 3-D view, as the 3-D viewer sets
// them.
#include "model/DornoDoc.h"

#include <algorithm>

// The corrected limits go back through the references, so the caller sees what was stored.
// Swapping comes before limiting: 60 and -5 on 50 cells become 0 and 50.
void CDornoDoc::SetCropAxis(int axis, int& low, int& high, int object) {
    if (high < low) std::swap(low, high);
    const int sizes[3] = {m_nx, m_ny, m_nz};
    const int cells[3] = {m_nI, m_nJ, m_nK};
    low = std::max(low, 0);
    // Cells need no minus one, because 50 cells have nodes 0 to 50.
    high = std::min(high, object ? sizes[axis] - 1 : cells[axis]);
    m_nCropMin[axis] = low;
    m_nCropMax[axis] = high;
}

void CDornoDoc::SetCropX(int& low, int& high, int object) {
    SetCropAxis(0, low, high, object);
}

void CDornoDoc::SetCropY(int& low, int& high, int object) {
    SetCropAxis(1, low, high, object);
}

void CDornoDoc::SetCropZ(int& low, int& high, int object) {
    SetCropAxis(2, low, high, object);
}

void CDornoDoc::GetCropX(int& low, int& high) const {
    low = m_nCropMin[0];
    high = m_nCropMax[0];
}

void CDornoDoc::GetCropY(int& low, int& high) const {
    low = m_nCropMin[1];
    high = m_nCropMax[1];
}

void CDornoDoc::GetCropZ(int& low, int& high) const {
    low = m_nCropMin[2];
    high = m_nCropMax[2];
}

// Both limits are inclusive in ProjectVoxels. Nothing is redrawn here; the next RenderView3D picks
// them up.
void CDornoDoc::SetGrayWindow(std::uint8_t low, std::uint8_t high) {
    m_nGrayLow = low;
    m_nGrayHigh = high;
}
