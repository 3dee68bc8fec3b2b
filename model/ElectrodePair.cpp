/*
 * Holds the values of a two-signal electrode pair and owns its node footprint and work arrays.
 * Reset, destruction and copying share one freeing step, so old arrays are gone before new ones
 * are attached. A copy duplicates the footprint, drops the work arrays and leaves the four indices
 * of the destination alone.
 */
#include "model/ElectrodePair.h"

#include "model/NodeFootprint.h"

CElectrodePair::CElectrodePair() {
    ResetDefaults();
}

CElectrodePair::~CElectrodePair() {
    // The reset is used here for its freeing; the default values it also writes vanish with the
    // object.
    ResetDefaults();
}

void CElectrodePair::ResetDefaults() {
    SetZNormal();
    m_nFormatWritten = 2;
    m_nFormatRead = 1;
    m_fX0 = m_fY0 = m_fZ = m_fX1 = m_fY1 = 0.0f;
    m_fGap = 0.0f;
    m_fDurationA = 3e-6f;
    m_fDurationB = 3e-6f;
    m_fDelay = 0.0f;
    FreeWorkArrays();
    for (int& index : m_nIndex) index = -1;
    m_bGivenPotentialA = 1;
    m_bGivenPotentialB = 1;
    m_bDurationOnlyA = 0;
    m_bDurationOnlyB = 0;
    m_nReserved = 1;
    m_strName.clear();
    // The default is the word itself, so a test with empty() does not recognise an unset time
    // function.
    m_strTimeFunctionA = "None";
    m_strTimeFunctionB = "None";
    m_fReserved[0] = 0.0f;
    m_fReserved[1] = 0.0f;
}

void CElectrodePair::FreeWorkArrays() {
    FreeNodeFootprint(m_nNodeCount, m_pNodeX, m_pNodeY, m_pNodeZ);
    FreeWorkArrayList(m_pWork);
}

void CElectrodePair::SetZNormal() {
    m_nOrientation = 3;
    m_fNormal[0] = 0.0f;
    m_fNormal[1] = 0.0f;
    m_fNormal[2] = 1.0f;
}

void CElectrodePair::CopyFrom(const CElectrodePair& other) {
    if (&other == this) return;
    m_strName = other.m_strName;
    m_nFormatWritten = other.m_nFormatWritten;
    m_nFormatRead = other.m_nFormatRead;
    m_fX0 = other.m_fX0;
    m_fY0 = other.m_fY0;
    m_fZ = other.m_fZ;
    m_fX1 = other.m_fX1;
    m_fY1 = other.m_fY1;
    m_fGap = other.m_fGap;
    m_fDurationA = other.m_fDurationA;
    m_fDurationB = other.m_fDurationB;
    m_fDelay = other.m_fDelay;
    m_bGivenPotentialA = other.m_bGivenPotentialA;
    m_bGivenPotentialB = other.m_bGivenPotentialB;
    m_bDurationOnlyA = other.m_bDurationOnlyA;
    m_bDurationOnlyB = other.m_bDurationOnlyB;
    m_nReserved = other.m_nReserved;
    m_strTimeFunctionA = other.m_strTimeFunctionA;
    m_strTimeFunctionB = other.m_strTimeFunctionB;
    m_fReserved[0] = other.m_fReserved[0];
    m_fReserved[1] = other.m_fReserved[1];
    // CopyNodeFootprint would free the old footprint anyway, but the old work arrays are released
    // only here.
    FreeWorkArrays();
    CopyNodeFootprint(other.m_nNodeCount, other.m_pNodeX, other.m_pNodeY, other.m_pNodeZ,
                      m_nNodeCount, m_pNodeX, m_pNodeY, m_pNodeZ);
    SetZNormal();
}
