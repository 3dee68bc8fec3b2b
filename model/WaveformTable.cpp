#include "model/WaveformTable.h"

void SignalFileCache::Free() {
    if (m_pTables)
        for (int i = 0; i < m_nCount && i < m_nCapacity; ++i) delete[] m_pTables[i];
    if (m_pNames)
        for (int i = 0; i < m_nCount && i < m_nCapacity; ++i) delete m_pNames[i];
    delete[] m_pPointCounts;
    delete[] m_pTables;
    delete[] m_pNames;
    m_pPointCounts = nullptr;
    m_pTables = nullptr;
    m_pNames = nullptr;
    m_nCount = 0;
}
