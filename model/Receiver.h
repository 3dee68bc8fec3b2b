// CReceiver: a disc-shaped transducer on the voxel object that records the
// wave field, optionally a phased array whose elements are delayed by a delay
// law. The record knows its defaults, copies itself, writes and reads its text
// form inside the model file, and computes its aperture geometry, its delays
// and its node range. Run preparation fills its footprint; every footprint
// node is one recording channel with its own pair of delay lines.
#pragma once

#include "model/RunArray.h"

#include <cstdint>
#include <cstdio>
#include <string>

class CDornoDoc;

enum ReceiverDataType : std::uint8_t {
    ReceiverDisplacement = 0,
    ReceiverVelocity = 1,
    ReceiverAcceleration = 2,
    ReceiverPressure = 3
};
enum ReceiverPhaseType : std::uint8_t { PhaseActual = 0, PhaseAbsolute = 1, PhaseSquared = 2 };

class CReceiver {
public:
    CReceiver();
    virtual ~CReceiver();
    CReceiver(const CReceiver& other) = delete;

    // Defaults of every field except the normal and shear direction (and
    // their axis codes); frees the run-time arrays.
    void ResetDefaults();
    // Frees every run-time array (delay lines included); channel count 0.
    void FreeChannels();
    // Allocates the footprint arrays for n nodes (zeroed), with the two delay
    // arrays for an array receiver. Returns 0 (with no arrays) when memory is
    // short.
    int AllocChannels(int n, int withDelays);
    // Allocates two zeroed delay lines per channel, each of length m + 1 with
    // m the larger of the channel's two delays (negative delays count as 0).
    // Needs the delay arrays; returns 0 (with no delay lines) when memory is
    // short or there are no delays.
    int AllocDelayLines();
    // Length of channel c's delay lines; 0 without delay lines.
    int DelayLineLength(int c) const;

    // Copies every field and the other's run-time arrays, then normalises the
    // directions. When memory for the arrays is short, the copy has none.
    void CopyFrom(const CReceiver& other);

    // Text form inside the model file; 0 only for a null stream.
    int WriteItem(std::FILE* stream, float fileVersion);
    // Reads the lines after the item's name line. Returns 0 for a null stream
    // and when the file ends before the record is complete; message (when
    // given) then receives the reason.
    int ReadItem(std::FILE* stream, const std::string& name, float fileVersion,
                 std::string* message = nullptr);

    void NormalizeDirections();
    // Wave speeds of the material under the receiver (its elastic constants
    // passed in; stiffness only read when orthotropic is 1). Returns 1.
    int ComputeWaveSpeeds(float lambda, float mu, float phi, float eta, float density, int damping,
                          int orthotropic, const float* stiffness, float frequency);
    void GetApertureCoordinates(float x, float y, float z, float& lateral, float& distance) const;
    float ArrayDelay(float u, float v, float radius) const;
    void GetChannelPitch(float& x, float& y, float& z, float hx, float hy, float hz) const;
    // Delay of the element at (x, y, z) relative to the centre, in time
    // steps, counted from the aperture's smallest delay in automatic mode;
    // never negative. A zero speed reports an internal error (through doc
    // when given) and gives 0.
    std::int16_t LongitudinalDelaySteps(float x, float y, float z, int square,
                                        CDornoDoc* doc = nullptr) const;
    std::int16_t ShearDelaySteps(float x, float y, float z, int square,
                                 CDornoDoc* doc = nullptr) const;
    // Lowest and highest node index along x, y, z covered by the disc.
    void GetGridRange(int low[3], int high[3], float hx, float hy, float hz, int cellsX, int cellsY,
                      int cellsZ) const;

    // Delay lines: one longitudinal and one shear value per channel enter at
    // the channel's delay; the delayed samples leave at position 0. Each
    // returns 0 without delay lines.
    int StoreSamples(const float* longitudinal, const float* shear);
    int GetDelayedSamples(int channel, float& longitudinal, float& shear) const;
    int ShiftDelayLines();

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
    std::string m_strOutputFile; // empty: no output file
    int m_nChannelCount = 0;     // run time: footprint nodes (recording channels)
    float m_fChannelDivision[3] = {0, 0, 0};
    std::int16_t m_nGroupCount = 0; // run time: channels of the channel grid

    // -- Run-time footprint, m_nChannelCount entries per array
    RunArray<std::int16_t> m_pChannelIndex; // channel-grid channel of each node
    RunArray<std::uint8_t> m_pInside;       // 1 within the radius
    RunArray<int> m_pX, m_pY, m_pZ;
    RunArray<float> m_pWeightL, m_pWeightS;
    RunArray<std::uint8_t> m_pCellMaterial;
    RunArray<float> m_pSampleL, m_pSampleS; // the node's samples of a step
    RunArray<float> m_pWork[2];
    RunArray<std::int16_t> m_pDelayL, m_pDelayS; // array receivers: steps
    // Delay lines of all channels end to end: channel c's lines occupy
    // [m_pDelayLineStart[c], m_pDelayLineStart[c + 1]).
    RunArray<int> m_pDelayLineStart;
    RunArray<float> m_pDelayLineL, m_pDelayLineS;

    int m_nLEnabled = 1;
    int m_nSEnabled = 1;
    int m_nReservedFlag = 1;
    std::string m_strLWindow = "Uniform";
    std::string m_strSWindow = "Uniform";
    float m_fGain = 1.0f;
    float m_fBlankingTime = 0;
    float m_fRecordDuration = 0;
    float m_fDamping = 0;
    std::uint8_t m_nDataType = 0;  // ReceiverDataType
    std::uint8_t m_nPhaseType = 0; // ReceiverPhaseType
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
    float m_fReserved[3] = {0, 1.0f, 30.0f};
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    std::uint8_t m_nReservedByte = 64;
    std::string m_strReserved;

private:
    // Field-by-field copy; the run-time arrays copy deeply (CopyFrom checks them).
    CReceiver& operator=(const CReceiver& other) = default;
    int ChannelArraysMatch(const CReceiver& other) const;
    int HasDelayLines() const;
    std::int16_t DelaySteps(float x, float y, float z, int square, float speed,
                            const char* errorText, CDornoDoc* doc) const;
};
