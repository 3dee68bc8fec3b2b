// Freeing the arrays that a run allocates.
#include "model/DornoDoc.h"

namespace {
template <class T> void FreeArray(T*& p) {
    delete[] p;
    p = nullptr;
}

void FreeCoefficientTable(float**& table, int entries) {
    if (!table) return;
    for (int i = 0; i < entries; ++i) delete[] table[i];
    FreeArray(table);
}
} // namespace

void CDornoDoc::FreeSolverArrays() {
    for (NodeField* f : {&m_U, &m_V, &m_W, &m_Um, &m_Vm, &m_Wm, &m_Up, &m_Vp, &m_Wp, &m_pPotential})
        *f = FreeNodeFloats(*f);
    m_pNodeFlags = FreeNodeBytes(m_pNodeFlags);
    m_pCoefIndex = FreeNodeInts(m_pCoefIndex);
    FreeCoefficientTable(m_pCoefU, m_nCMax);
    FreeCoefficientTable(m_pCoefV, m_nCMax);
    FreeCoefficientTable(m_pCoefW, m_nCMax);
    m_nCoefSets = 0;
}

void CDornoDoc::FreeFaceMaps() {
    for (std::int16_t**& face : m_pFaceMap) {
        if (face) delete[] face[0]; // one block of values behind the row table
        FreeArray(face);
    }
    for (float*& work : m_pFaceWork) FreeArray(work);
}

void CDornoDoc::FreeSourceNodeArrays() {
    for (int*& work : m_pSourceWork) FreeArray(work);
}
