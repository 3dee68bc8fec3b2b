// Samples of one user waveform, and the cache of waveform files that time
// functions name.
#pragma once

#include <string>

struct WaveformTable {
    short m_nCount = 0;
    float* m_pSamples = nullptr; // owned
    std::string m_strDescription;

    WaveformTable() = default;
    ~WaveformTable() { Free(); }
    WaveformTable(const WaveformTable&) = delete;
    WaveformTable& operator=(const WaveformTable&) = delete;

    void Free() {
        delete[] m_pSamples;
        m_pSamples = nullptr;
        m_nCount = 0;
    }
};

struct SignalFileCache {
    int m_nCapacity = 64;
    int m_nCount = 0;
    int* m_pPointCounts = nullptr;    // capacity entries
    float** m_pTables = nullptr;      // capacity entries, each owned or null
    std::string** m_pNames = nullptr; // capacity entries, each owned or null
    std::string m_strDescription;

    SignalFileCache() = default;
    ~SignalFileCache() { Free(); }
    SignalFileCache(const SignalFileCache&) = delete;
    SignalFileCache& operator=(const SignalFileCache&) = delete;

    // Frees every table and name up to the count, then the arrays.
    void Free();
};
