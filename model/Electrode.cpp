/*
 * Keeps an electrode's plain values together with the heap arrays it owns, the node footprint and
 * the work arrays. Construction, destruction and copying all pass through the same freeing step,
 * which leaves the array pointers null. A copy then gets a footprint of its own and starts without
 * work arrays.
 */
#include "model/Electrode.h"

#include "model/NodeFootprint.h"

#include <algorithm>

CElectrode::CElectrode() {
    // The in-class initialisers have already made the array pointers null, so the freeing inside
    // does no harm here.
    ResetDefaults();
}

CElectrode::~CElectrode() {
    ResetDefaults();
}

void CElectrode::ResetDefaults() {
    SetZNormal();
    m_nFormatWritten = 1;
    m_nFormatRead = 1;
    m_fX0 = m_fY0 = m_fZ = m_fX1 = m_fY1 = 0.0f;
    m_nReserved = 0;
    FreeWorkArrays();
    m_nFlags[0] = 1;
    m_nFlags[1] = 0;
    m_nFlags[2] = 1;
    m_strName.clear();
    m_fGain = 1.0f;
    m_nDataType = 0;
}

void CElectrode::FreeWorkArrays() {
    FreeNodeFootprint(m_nNodeCount, m_pNodeX, m_pNodeY, m_pNodeZ);
    FreeWorkArrayList(m_pWork);
}

void CElectrode::SetZNormal() {
    m_nOrientation = 3;
    m_fNormal[0] = 0.0f;
    m_fNormal[1] = 0.0f;
    m_fNormal[2] = 1.0f;
}

void CElectrode::CopyFrom(const CElectrode& other) {
    // Without this test FreeWorkArrays would free the very footprint that is to be copied.
    if (&other == this) return;
    m_strName = other.m_strName;
    m_nFormatWritten = other.m_nFormatWritten;
    m_nFormatRead = other.m_nFormatRead;
    m_fX0 = other.m_fX0;
    m_fY0 = other.m_fY0;
    m_fZ = other.m_fZ;
    m_fX1 = other.m_fX1;
    m_fY1 = other.m_fY1;
    m_nReserved = other.m_nReserved;
    std::copy(std::begin(other.m_nFlags), std::end(other.m_nFlags), m_nFlags);
    m_strOutputFile = other.m_strOutputFile;
    m_fGain = other.m_fGain;
    m_nDataType = other.m_nDataType;
    FreeWorkArrays();
    CopyNodeFootprint(other.m_nNodeCount, other.m_pNodeX, other.m_pNodeY, other.m_pNodeZ,
                      m_nNodeCount, m_pNodeX, m_pNodeY, m_pNodeZ);
    SetZNormal();
}
