// CReceiver: a disc-shaped transducer on the voxel object that records the
// wave field, optionally a phased array whose elements are delayed by a delay
// law. The record knows its defaults, copies itself, writes and reads its text
// form inside the model file, and computes its delays and its node range; the
// disc, the law and the aperture geometry come from CTransducer. Run
// preparation fills its footprint; every footprint node is one recording
// channel with its own pair of delay lines.
#pragma once

#include "model/RunArray.h"
#include "model/Transducer.h"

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

class CReceiver : public CTransducer {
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

    std::string m_strOutputFile; // empty: no output file
    int m_nChannelCount = 0;     // run time: footprint nodes (recording channels)

    // -- Run-time footprint, m_nChannelCount entries per array (with those of
    // CTransducer)
    RunArray<std::uint8_t> m_pInside; // 1 within the radius
    RunArray<std::uint8_t> m_pCellMaterial;
    RunArray<float> m_pSampleL, m_pSampleS; // the node's samples of a step
    RunArray<float> m_pWork[2];
    // Delay lines of all channels end to end: channel c's lines occupy
    // [m_pDelayLineStart[c], m_pDelayLineStart[c + 1]).
    RunArray<int> m_pDelayLineStart;
    RunArray<float> m_pDelayLineL, m_pDelayLineS;

    int m_nLEnabled = 1;
    int m_nSEnabled = 1;
    int m_nReservedFlag = 1;
    float m_fGain = 1.0f;
    float m_fBlankingTime = 0;
    float m_fRecordDuration = 0;
    float m_fDamping = 0;
    std::uint8_t m_nDataType = 0;  // ReceiverDataType
    std::uint8_t m_nPhaseType = 0; // ReceiverPhaseType

private:
    // Field-by-field copy; the run-time arrays copy deeply (CopyFrom checks them).
    CReceiver& operator=(const CReceiver& other) = default;
    int ChannelArraysMatch(const CReceiver& other) const;
    int HasDelayLines() const;
    std::int16_t DelaySteps(float x, float y, float z, int square, float speed,
                            const char* errorText, CDornoDoc* doc) const;
};
