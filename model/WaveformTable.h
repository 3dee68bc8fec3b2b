// Samples of one user waveform, the cache of waveform files that time
// functions name, the reader of waveform files (.wtf) and the look-up that
// spreads a waveform's samples over a signal's duration.
#pragma once

#include <memory>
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
    // Takes over samples allocated with new[]; the old ones are freed.
    void Replace(short count, float* samples, std::string description) {
        Free();
        m_nCount = count;
        m_pSamples = samples;
        m_strDescription = std::move(description);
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

    bool IsAllocated() const { return m_pTables != nullptr; }
    // Sets up the three arrays with empty entries unless they exist.
    // Returns 0 when memory is short, leaving the cache without arrays.
    int Alloc();
    // Frees every table and name up to the count, then the arrays.
    void Free();
    // Index of the entry with exactly this name, or -1.
    int Find(const std::string& name) const;
    // Stores an entry at index count (the caller made room); takes over the
    // samples (new[]). Returns 0, freeing the samples, when memory is short.
    int Add(const std::string& name, int count, float* samples);
};

// Value at u (0 <= u < 1: the fraction of the duration passed) of the
// waveform with the given samples spread evenly over the duration. The first
// interval rises from 0, not from the first sample, to the second sample.
// Fewer than two samples give 0.
float WaveformValue(const float* samples, int count, float u);

// Outcome of reading a waveform file.
enum WaveformReadStatus {
    WaveformReadOk,
    WaveformOpenFailed,
    WaveformWrongFormat,  // tag, '#' lines to the end, count not readable or out of range
    WaveformTooFewValues, // the file ends before the count's values
    WaveformBadValue,     // text that is not a number where a value is expected
    WaveformOutOfMemory,
};

// The samples of a waveform file as read.
struct WaveformData {
    int count = 0;
    std::unique_ptr<float[]> samples;
    std::string description; // the '#' lines
};

// Reads a waveform file: the tag "<<TimeFunction>>" or "<TimeFunction>" in
// any case, optional description lines beginning with '#', the number of
// samples (0 to maxCount), then the samples separated by white space. LF and
// CRLF line ends read alike. `out` is filled only on success.
WaveformReadStatus ReadWaveformFile(const std::string& path, int maxCount, WaveformData& out);
