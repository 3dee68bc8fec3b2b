// Model item record CBoundaryCondition: a plane quadrilateral on whose grid
// nodes displacement components are held at zero while it is active. Its
// time functions and windows are stored and edited with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CBoundaryCondition {
public:
    CBoundaryCondition();
    virtual ~CBoundaryCondition();
    // The record owns its footprint arrays: copy with CopyFrom.
    CBoundaryCondition(const CBoundaryCondition&) = delete;
    CBoundaryCondition& operator=(const CBoundaryCondition&) = delete;

    // Every field to its default, the footprint freed, the normal from the
    // (zero) corners.
    void ResetDefaults();
    // Node count 0, the three index arrays freed.
    void FreeFootprint();
    // Orientation (1, 2, 3 along x, y, z; 0 oblique) and unit normal of the
    // plane through P1, P2, P3.
    void ComputeNormal();

    float GetMinX() const { return MinOf(0); }
    float GetMinY() const { return MinOf(1); }
    float GetMinZ() const { return MinOf(2); }
    float GetMaxX() const { return MaxOf(0); }
    float GetMaxY() const { return MaxOf(1); }
    float GetMaxZ() const { return MaxOf(2); }

    // Every stored field, the active flag and a copy of the footprint; the
    // normal is then computed from the copied corners. When memory for the
    // footprint copy is short, the copy has no footprint.
    void CopyFrom(const CBoundaryCondition& other);

    // Writes the record's lines (empty strings as "None"), ending with
    // "ItemEnd" from file version 2.0 on. Returns 1, 0 for a null stream or
    // a failed write.
    int WriteItem(std::FILE* stream, float fileVersion) const;
    // Reads the lines that follow the name line (already read by the
    // caller), then computes the normal. The active flag and the footprint
    // stay. Returns 1, or 0 for a null stream or when the file ends inside
    // the record; then *message (when given) says so.
    int ReadItem(std::FILE* stream, const std::string& name, std::string* message = nullptr);

    std::int16_t m_nOrientation = 1;
    float m_fNormal[3] = {1.0f, 0.0f, 0.0f};
    std::int16_t m_nFormatWritten = 1;
    std::int16_t m_nFormatRead = 1;
    float m_fCorners[4][3] = {}; // P1 .. P4, x y z, m
    float m_fLDuration = 1.0f;   // s
    float m_fSDuration = 1.0f;   // s
    float m_fDelay = 0.0f;       // s
    int m_nLModeFixed = 1;
    int m_nSModeFixed = 0;
    int m_bDurationOnly = 0;
    int m_bActive = 1;
    // Footprint: the grid nodes covered, filled by run preparation.
    int m_nNodeCount = 0;
    int* m_pNodeX = nullptr;
    int* m_pNodeY = nullptr;
    int* m_pNodeZ = nullptr;
    std::string m_strName;
    std::string m_strLTimeFunction = "None";
    std::string m_strSTimeFunction = "None";
    std::string m_strLWindow = "Uniform";
    std::string m_strSWindow = "Uniform";

private:
    float MinOf(int axis) const;
    float MaxOf(int axis) const;
};
