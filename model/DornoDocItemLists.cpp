// The document's item-list operations: allocation, add, modify, delete and
// navigation of materials, boundary conditions, sources and receivers.
#include "model/DornoDoc.h"

#include <new>

int CDornoDoc::AllocMaterialList() {
    if (m_Materials.IsAllocated()) return 1;
    float* courantS = new (std::nothrow) float[m_Materials.m_nCapacity]();
    float* courantL = new (std::nothrow) float[m_Materials.m_nCapacity]();
    if (!courantS || !courantL || !m_Materials.Alloc()) {
        delete[] courantS;
        delete[] courantL;
        return 0;
    }
    delete[] m_pCourantS;
    delete[] m_pCourantL;
    m_pCourantS = courantS;
    m_pCourantL = courantL;
    return 1;
}

int CDornoDoc::AllocBoundaryConditionList() { return m_BoundaryConditions.Alloc(); }
int CDornoDoc::AllocSourceList() { return m_Sources.Alloc(); }
int CDornoDoc::AllocReceiverList() { return m_Receivers.Alloc(); }
