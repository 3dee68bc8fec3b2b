// Model item record CElectrode: a rectangular electrode in a plane z = const
// with an output setting. Electrodes live only in memory; the model file
// does not store them.
#pragma once

#include <cstdint>
#include <string>

class CElectrode {
public:
    static constexpr int kWorkArrays = 8;

    CElectrode();
    virtual ~CElectrode();
    // The record owns its arrays: copy with CopyFrom.
    CElectrode(const CElectrode&) = delete;
    CElectrode& operator=(const CElectrode&) = delete;

    // Every field to its default except the output file path; the
    // footprint and the work arrays are freed.
    void ResetDefaults();
    // Node count 0; the footprint and every work array freed.
    void FreeWorkArrays();
    // Orientation 3, normal (0, 0, 1).
    void SetZNormal();
    // Every field but the work arrays, with a copy of the footprint (none
    // when memory is short); then SetZNormal.
    void CopyFrom(const CElectrode& other);

    std::int16_t m_nOrientation = 3;
    float m_fNormal[3] = {0.0f, 0.0f, 1.0f};
    std::int16_t m_nFormatWritten = 1;
    std::int16_t m_nFormatRead = 1;
    float m_fX0 = 0.0f, m_fY0 = 0.0f; // first corner, m
    float m_fZ = 0.0f;                // height of the plane, m
    float m_fX1 = 0.0f, m_fY1 = 0.0f; // opposite corner, m
    int m_nReserved = 0;
    int m_nNodeCount = 0;
    int* m_pNodeX = nullptr;
    int* m_pNodeY = nullptr;
    int* m_pNodeZ = nullptr;
    float* m_pWork[kWorkArrays] = {};
    int m_nFlags[3] = {1, 0, 1};
    std::string m_strName;
    std::string m_strOutputFile;  // empty = no output file
    float m_fGain = 1.0f;         // linear
    std::uint8_t m_nDataType = 0; // 0 "Potential", 1 "Current"
};
