// CTransducer: what sources and receivers have in common. Both are discs on
// the voxel object (centre, radius, unit normal, shear direction) that may be
// phased arrays whose elements are delayed by a delay law; both carry the
// same window, law and reserved fields and the same kind of run-time
// footprint. The shared parts of their text forms are written and read here,
// in the order each record's own WriteItem and ReadItem put them.
#pragma once

#include "model/RunArray.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CDornoDoc;
class ItemTextReader;
struct ApertureDelaySteps;

class CTransducer {
public:
    virtual ~CTransducer() = default;
    CTransducer(const CTransducer& other) = delete;

    // Makes the normal and the shear direction unit vectors and sets their
    // axis codes.
    void NormalizeDirections();
    // Wave speeds of the material under the disc (its elastic constants
    // passed in; stiffness only read when orthotropic is 1). Returns 1.
    int ComputeWaveSpeeds(float lambda, float mu, float phi, float eta, float density, int damping,
                          int orthotropic, const float* stiffness, float frequency);
    void GetApertureCoordinates(float x, float y, float z, float& lateral, float& distance) const;
    float ArrayDelay(float u, float v, float radius) const;
    void GetChannelPitch(float& x, float& y, float& z, float hx, float hy, float hz) const;

    // -- Disc header
    std::int16_t m_nNormalAxis = 0; // AxisCode of the normal
    std::int16_t m_nShearAxis = 0;  // AxisCode of the shear direction
    float m_fNormal[3] = {0, 0, 0};
    float m_fShear[3] = {0, 0, 0};
    std::int16_t m_nFormatWritten = 2;
    std::int16_t m_nFormatRead = 2;
    float m_fCenter[3] = {0, 0, 0}; // metres
    float m_fRadius = 0;

    std::string m_strName;
    float m_fChannelDivision[3] = {0, 0, 0};
    std::int16_t m_nGroupCount = 0; // run time: channels of the channel grid

    // -- Run-time footprint, one entry per node (the weights of a source
    // hold 3 per node: the window value times the normal or shear direction)
    RunArray<std::int16_t> m_pChannelIndex; // channel-grid channel of each node
    RunArray<int> m_pX, m_pY, m_pZ;
    RunArray<float> m_pWeightL, m_pWeightS;
    RunArray<std::int16_t> m_pDelayL, m_pDelayS; // arrays: steps

    std::string m_strLWindow = "Uniform";
    std::string m_strSWindow = "Uniform";
    int m_nArray = 0;
    int m_nArray2 = 0;
    int m_nSquareRegion = 0;
    std::int16_t m_nFocalType = 0;
    std::int16_t m_nDelayMode = 1;
    std::uint8_t m_nRegionGray = 0;
    float m_fLawCoef[5] = {0, 0, 0, 0, 0};
    float m_fReservedCoef[2] = {0, 0};
    float m_fLSpeed = 1.0f;
    float m_fSSpeed = 1.0f;
    float m_fTimeStep = 1.0f;

    // -- Reserved values, written and read back unchanged
    float m_fReserved[3] = {0, 0, 30.0f}; // the middle default differs by record
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    std::uint8_t m_nReservedByte = 64;
    std::string m_strReserved;

protected:
    CTransducer() = default;
    // Field-by-field copy; the run-time arrays copy deeply.
    CTransducer& operator=(const CTransducer& other) = default;

    // Defaults of the shared fields except the normal and shear direction
    // (and their axis codes), with reserved1 as m_fReserved[1]. The run-time
    // arrays are left alone.
    void ResetTransducerDefaults(float reserved1);
    // Frees the shared footprint arrays.
    void FreeFootprint();
    // Allocates the shared footprint arrays for n nodes (zeroed), with
    // weightsPerNode weights each and the two delay arrays when withDelays.
    // Returns 0 when memory is short; the caller then frees what was made.
    int AllocFootprint(std::size_t n, std::size_t weightsPerNode, int withDelays);
    // 1 when every shared footprint array has the size of the other's.
    int FootprintMatches(const CTransducer& other) const;

    // Text form pieces. The head is the name line and the format line (the
    // format written is always 2, and so becomes the format read).
    void WriteItemHead(std::FILE* stream);
    void ReadItemHead(ItemTextReader& in, const std::string& name);
    // Centre, radius, normal, shear direction.
    void WriteDisc(std::FILE* stream) const;
    void ReadDisc(ItemTextReader& in);
    // The three divisions of the channel grid; a stored 1e19 or more reads
    // as 0.
    void WriteChannelDivision(std::FILE* stream) const;
    void ReadChannelDivision(ItemTextReader& in);
    // Array flags, square region, focal type, delay mode, region gray, then
    // the law coefficients on one line.
    void WriteArrayLaw(std::FILE* stream) const;
    void ReadArrayLaw(ItemTextReader& in);
    // The reserved values that close the record's fields.
    void WriteReservedTail(std::FILE* stream) const;
    void ReadReservedTail(ItemTextReader& in);

    // Delay of the element at (x, y, z) under the law at the given speed. A
    // zero speed reports errorText (through doc when given) and returns 0.
    int ApertureDelay(float x, float y, float z, int square, float speed, const char* errorText,
                      CDornoDoc* doc, ApertureDelaySteps& steps) const;
};
