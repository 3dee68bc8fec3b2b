// Freeing the arrays that a run allocates.
#include "engine/PotentialField.h"
#include "model/DornoDoc.h"

#include <cstddef>
#include <cstdlib>
#include <new>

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

NodeField AllocZeroNodeField(int I, int J, int K) {
    if (I < 0 || J < 0 || K < 0) return nullptr;
    const std::size_t nx = std::size_t(I) + 1, ny = std::size_t(J) + 1, nz = std::size_t(K) + 1;
    float* block = static_cast<float*>(std::calloc(nx * ny * nz, sizeof(float)));
    float** rows = new (std::nothrow) float*[ny * nz];
    NodeField slices = new (std::nothrow) float**[nz];
    if (!block || !rows || !slices) {
        std::free(block);
        delete[] rows;
        delete[] slices;
        return nullptr;
    }
    for (std::size_t z = 0; z < nz; ++z) {
        slices[z] = rows + z * ny;
        for (std::size_t y = 0; y < ny; ++y) rows[z * ny + y] = block + (z * ny + y) * nx;
    }
    return slices;
}

NodeField FreeZeroNodeField(NodeField field) {
    if (!field) return nullptr;
    std::free(field[0][0]);
    delete[] field[0];
    delete[] field;
    return nullptr;
}

void CDornoDoc::FreeSolverArrays() {
    m_pNodeFlags = FreeNodeBytes(m_pNodeFlags);
    m_pCoefIndex = FreeNodeInts(m_pCoefIndex);
    FreeCoefficientTable(m_pCoefU, m_nCoefTableLength);
    FreeCoefficientTable(m_pCoefV, m_nCoefTableLength);
    FreeCoefficientTable(m_pCoefW, m_nCoefTableLength);
    m_nCoefTableLength = 0;
    m_nCoefSets = 0;
    FreeFaceMaps();
    for (NodeField* f : {&m_U, &m_V, &m_W, &m_Um, &m_Vm, &m_Wm, &m_Up, &m_Vp, &m_Wp})
        *f = FreeNodeField(*f);
    m_bNextOverPrevious = 0;
    m_pPotential = FreeZeroNodeField(m_pPotential);
    // The point-source shells belong to the run: the next run, fresh or
    // restarted, builds them again at its first step.
    FreeSourceNodeArrays();
}

void CDornoDoc::FreeFaceMaps() {
    // Max Z, Min Z, Min Y, Max Y, Min X, Max X, then the work arrays.
    for (int f : {5, 4, 2, 3, 0, 1}) {
        std::int16_t**& face = m_pFaceMap[f];
        if (face) delete[] face[0]; // one block of values behind the row table
        FreeArray(face);
    }
    for (float*& work : m_pFaceWork) FreeArray(work);
    DiscardFaceCourant();
}

void CDornoDoc::FreeSourceNodeArrays() {
    const int slots = m_nSourceSlots;
    for (int**& work : m_pSourceWork) {
        if (work)
            for (int k = 0; k < slots; ++k) delete[] work[k];
        FreeArray(work);
    }
    FreeArray(m_pSourceShellCount);
}
