// CSource: a disc-shaped transducer on the voxel object that excites the
// model, optionally a phased array whose elements are delayed by a delay law.
// The record knows its defaults, copies itself, writes and reads its text form
// inside the model file, and computes its delays; the disc, the law and the
// aperture geometry come from CTransducer. Run preparation fills its footprint
// (the run-time arrays below and those of CTransducer).
#pragma once

#include "model/RunArray.h"
#include "model/Transducer.h"

#include <cstdint>
#include <cstdio>
#include <string>

class CDornoDoc;

// What a source prescribes on its footprint.
enum SourceSignalType : std::uint8_t { SignalDisplacement = 0, SignalPressure = 1 };

class CSource : public CTransducer {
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

    // Delay of the element at (x, y, z) relative to the centre, in time
    // steps, centred on the midpoint of the aperture's range in automatic
    // mode. A zero speed reports an internal error (through doc when given)
    // and gives 0.
    std::int16_t LongitudinalDelaySteps(float x, float y, float z, int square,
                                        CDornoDoc* doc = nullptr) const;
    std::int16_t ShearDelaySteps(float x, float y, float z, int square,
                                 CDornoDoc* doc = nullptr) const;

    float m_fLDuration = 3.0e-6f;
    float m_fSDuration = 3.0e-6f;
    float m_fDelay = 0;
    int m_nElementCount = 0;            // run time: nodes of the footprint
    std::int16_t m_nActiveChannel = -1; // -1: all channels fire

    // -- Run-time footprint, m_nElementCount entries per node (with those of
    // CTransducer)
    RunArray<std::int16_t> m_pChannelAux;      // for the excitation
    RunArray<std::uint8_t> m_pCellMaterial[8]; // pressure sources
    RunArray<float> m_pTractionOffset;         // pressure sources
    RunArray<float> m_pTractionFactor;         // pressure sources

    int m_nLMode = 1;
    int m_nSMode = 0;
    int m_nPulseEcho = 0;
    int m_nActive = 1;
    std::string m_strLTimeFunction = "Sine Pulse";
    std::string m_strSTimeFunction = "Sine Pulse";
    float m_fPreZeroTime = 0;
    float m_fPostZeroTime = 0;
    std::uint8_t m_nSignalType = 0; // SourceSignalType
    int m_nVoidBacking = 0;
    int m_nPointSource = 0;

private:
    // Field-by-field copy; the run-time arrays copy deeply (CopyFrom checks them).
    CSource& operator=(const CSource& other) = default;
    int WorkArraysMatch(const CSource& other) const;
    std::int16_t DelaySteps(float x, float y, float z, int square, float speed,
                            const char* errorText, CDornoDoc* doc) const;
};
