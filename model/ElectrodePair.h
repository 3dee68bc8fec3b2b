// Model item record CElectrodePair: a rectangle in a plane z = const with
// two driving signals A and B and a gap. Electrode pairs live only in
// memory; the model file does not store them.
#pragma once

#include <cstdint>
#include <string>

class CElectrodePair {
public:
    static constexpr int kWorkArrays = 20;

    CElectrodePair();
    virtual ~CElectrodePair();
    // The record owns its arrays: copy with CopyFrom.
    CElectrodePair(const CElectrodePair&) = delete;
    CElectrodePair& operator=(const CElectrodePair&) = delete;

    // Every field to its default, both time functions "None"; the
    // footprint and the work arrays are freed.
    void ResetDefaults();
    // Node count 0; the footprint and every work array freed.
    void FreeWorkArrays();
    // Orientation 3, normal (0, 0, 1).
    void SetZNormal();
    // Every field but the work arrays and the four indices, with a copy of
    // the footprint (none when memory is short); then SetZNormal.
    void CopyFrom(const CElectrodePair& other);

    std::int16_t m_nOrientation = 3;
    float m_fNormal[3] = {0.0f, 0.0f, 1.0f};
    std::int16_t m_nFormatWritten = 2;
    std::int16_t m_nFormatRead = 1;
    float m_fX0 = 0.0f, m_fY0 = 0.0f; // first corner, m
    float m_fZ = 0.0f;                // height of the plane, m
    float m_fX1 = 0.0f, m_fY1 = 0.0f; // opposite corner, m
    float m_fGap = 0.0f;              // m
    float m_fDurationA = 3e-6f;       // s
    float m_fDurationB = 3e-6f;       // s
    float m_fDelay = 0.0f;            // s
    int m_nNodeCount = 0;
    int* m_pNodeX = nullptr;
    int* m_pNodeY = nullptr;
    int* m_pNodeZ = nullptr;
    int m_nIndex[4] = {-1, -1, -1, -1};
    float* m_pWork[kWorkArrays] = {};
    int m_bGivenPotentialA = 1;
    int m_bGivenPotentialB = 1;
    int m_bDurationOnlyA = 0;
    int m_bDurationOnlyB = 0;
    int m_nReserved = 1;
    std::string m_strName;
    std::string m_strTimeFunctionA = "None";
    std::string m_strTimeFunctionB = "None";
    float m_fReserved[2] = {0.0f, 0.0f};
};
