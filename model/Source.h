// CSource: a disc-shaped transducer on the voxel object that excites the
// model, optionally a phased array whose elements are delayed by a delay law.
// The record knows its defaults, copies itself, writes and reads its text form
// inside the model file, and computes its aperture geometry and delays. Run
// preparation fills its footprint (the run-time arrays below).
#pragma once

#include "model/RunArray.h"

#include <cstdint>
#include <cstdio>
#include <string>

class CDornoDoc;

// What a source prescribes on its footprint.
enum SourceSignalType : std::uint8_t { SignalDisplacement = 0, SignalPressure = 1 };

class CSource {
public:
    CSource();
    virtual ~CSource();
    CSource(const CSource& other) = delete;

    // Defaults of every field except the normal and shear direction (and
    // their axis codes); frees the run-time arrays.
    void ResetDefaults();
    // Frees every run-time array and sets the element count to 0.
    void FreeWorkArrays();
    // Allocates the footprint arrays for n nodes (zeroed): always the node
    // indices, channel indices and weights; the delays for an array source;
    // the cell materials and traction arrays for a pressure source. Returns 0
    // (with no arrays) when memory is short.
    int AllocWorkArrays(int n, int withDelays, int withPressureData);

    // Copies every field and the other's run-time arrays, then normalises the
    // directions. When memory for the arrays is short, the copy has none.
    void CopyFrom(const CSource& other);

    // Text form inside the model file; 0 only for a null stream.
    int WriteItem(std::FILE* stream, float fileVersion);
    // Reads the lines after the item's name line. Returns 0 for a null stream
    // and when the file ends before the record is complete; message (when
    // given) then receives the reason.
    int ReadItem(std::FILE* stream, const std::string& name, float fileVersion,
                 std::string* message = nullptr);

    void NormalizeDirections();
    // Wave speeds of the material under the source (its elastic constants
    // passed in; stiffness only read when orthotropic is 1). Returns 1.
    int ComputeWaveSpeeds(float lambda, float mu, float phi, float eta, float density, int damping,
                          int orthotropic, const float* stiffness, float frequency);
    void GetApertureCoordinates(float x, float y, float z, float& lateral, float& distance) const;
    float ArrayDelay(float u, float v, float radius) const;
    void GetChannelPitch(float& x, float& y, float& z, float hx, float hy, float hz) const;
    // Delay of the element at (x, y, z) relative to the centre, in time
    // steps, centred on the midpoint of the aperture's range in automatic
    // mode. A zero speed reports an internal error (through doc when given)
    // and gives 0.
    std::int16_t LongitudinalDelaySteps(float x, float y, float z, int square,
                                        CDornoDoc* doc = nullptr) const;
    std::int16_t ShearDelaySteps(float x, float y, float z, int square,
                                 CDornoDoc* doc = nullptr) const;

    // -- Disc header
    std::int16_t m_nNormalAxis = 0; // AxisCode of the normal
    std::int16_t m_nShearAxis = 0;  // AxisCode of the shear direction
    float m_fNormal[3] = {0, 0, 0};
    float m_fShear[3] = {0, 0, 0};
    std::int16_t m_nFormatWritten = 2;
    std::int16_t m_nFormatRead = 2;
    float m_fCenter[3] = {0, 0, 0}; // metres
    float m_fRadius = 0;

    float m_fLDuration = 3.0e-6f;
    float m_fSDuration = 3.0e-6f;
    float m_fDelay = 0;
    int m_nElementCount = 0; // run time: nodes of the footprint
    float m_fChannelDivision[3] = {0, 0, 0};
    std::int16_t m_nActiveChannel = -1; // -1: all channels fire
    std::int16_t m_nGroupCount = 0;     // run time: channels of the channel grid

    // -- Run-time footprint, m_nElementCount entries per node
    RunArray<std::int16_t> m_pChannelIndex;
    RunArray<std::int16_t> m_pChannelAux; // for the excitation
    RunArray<int> m_pX, m_pY, m_pZ;
    RunArray<float> m_pWeightL;                  // 3 per node: window value times normal
    RunArray<float> m_pWeightS;                  // 3 per node: window value times shear direction
    RunArray<std::int16_t> m_pDelayL, m_pDelayS; // array sources: steps
    RunArray<std::uint8_t> m_pCellMaterial[8];   // pressure sources
    RunArray<float> m_pTractionOffset;           // pressure sources
    RunArray<float> m_pTractionFactor;           // pressure sources

    int m_nLMode = 1;
    int m_nSMode = 0;
    int m_nPulseEcho = 0;
    int m_nActive = 1;
    std::string m_strName;
    std::string m_strLTimeFunction = "Sine Pulse";
    std::string m_strSTimeFunction = "Sine Pulse";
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
    float m_fPreZeroTime = 0;
    float m_fPostZeroTime = 0;
    float m_fLSpeed = 1.0f;
    float m_fSSpeed = 1.0f;
    float m_fTimeStep = 1.0f;
    std::uint8_t m_nSignalType = 0; // SourceSignalType
    int m_nVoidBacking = 0;
    int m_nPointSource = 0;

    // -- Reserved values, written and read back unchanged
    float m_fReserved[3] = {0, 0.001f, 30.0f};
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    std::uint8_t m_nReservedByte = 64;
    std::string m_strReserved;

private:
    // Field-by-field copy; the run-time arrays copy deeply (CopyFrom checks them).
    CSource& operator=(const CSource& other) = default;
    int WorkArraysMatch(const CSource& other) const;
    std::int16_t DelaySteps(float x, float y, float z, int square, float speed,
                            const char* errorText, CDornoDoc* doc) const;
};
