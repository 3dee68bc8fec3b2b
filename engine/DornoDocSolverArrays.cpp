// Freeing the arrays that a run allocates.
#include "model/DornoDoc.h"

namespace {
template <class T> void FreeArray(T*& p) {
    delete[] p;
    p = nullptr;
}
} // namespace

void CDornoDoc::FreeSolverArrays() {
    for (float** f : {&m_U, &m_V, &m_W, &m_Um, &m_Vm, &m_Wm, &m_Up, &m_Vp, &m_Wp}) FreeArray(*f);
    FreeArray(m_pNodeFlags);
    FreeArray(m_pCoefIndex);
    FreeArray(m_pCoefU);
    FreeArray(m_pCoefV);
    FreeArray(m_pCoefW);
    FreeArray(m_pPotential);
    m_nCoefSets = 0;
}

void CDornoDoc::FreeSourceNodeArrays() {
    for (int*& work : m_pSourceWork) FreeArray(work);
}
