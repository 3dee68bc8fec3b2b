/*
 * Manages a receiver's settings, their text form and the delay lines that hold back its recorded
 * samples. AllocChannels sets the channel count on which the other array methods depend;
 * AllocDelayLines then sizes the lines from the delay arrays, which must hold their values by that
 * time. StoreSamples writes at the channel's delay, GetDelayedSamples reads position 0, and
 * ShiftDelayLines moves the stored values one position towards it. WriteItem and ReadItem go
 * through the same fields in the same order, so a change to one needs the matching change in the
 * other.
 */
#include "model/Receiver.h"

#include "model/ItemTextIo.h"
#include "model/TransducerGeometry.h"
#include "platform/CLocale.h"
#include "platform/Paths.h"

#include <algorithm>

CReceiver::CReceiver() {
    ResetDefaults();
}

CReceiver::~CReceiver() {
    ResetDefaults();
}

void CReceiver::ResetDefaults() {
    ResetTransducerDefaults(1.0f);
    m_strOutputFile.clear();
    m_nLEnabled = 1;
    m_nSEnabled = 1;
    m_nReservedFlag = 1;
    m_fGain = 1.0f;
    m_fBlankingTime = 0;
    m_fRecordDuration = 0;
    m_fDamping = 0;
    m_nDataType = ReceiverDisplacement;
    m_nPhaseType = PhaseActual;
    FreeChannels();
}

void CReceiver::FreeChannels() {
    FreeFootprint();
    m_pInside.Free();
    m_pCellMaterial.Free();
    m_pSampleL.Free();
    m_pSampleS.Free();
    m_pWork[0].Free();
    m_pWork[1].Free();
    m_pDelayLineStart.Free();
    m_pDelayLineL.Free();
    m_pDelayLineS.Free();
    m_nChannelCount = 0;
}

// Old arrays go first, delay lines included, so AllocDelayLines has to be called again afterwards.
// An n of 0 or less counts as success with nothing held.
int CReceiver::AllocChannels(int n, int withDelays) {
    FreeChannels();
    if (n <= 0) return 1;
    const auto un = static_cast<std::size_t>(n);
    // The chain stops at the first allocation that fails, and FreeChannels then gives back those
    // already made, so the receiver ends with the full set or with none.
    const int ok = AllocFootprint(un, 1, withDelays) && m_pInside.Alloc(un) &&
                   m_pCellMaterial.Alloc(un) && m_pSampleL.Alloc(un) && m_pSampleS.Alloc(un) &&
                   m_pWork[0].Alloc(un) && m_pWork[1].Alloc(un);
    if (!ok) {
        FreeChannels();
        return 0;
    }
    m_nChannelCount = n;
    return 1;
}

// Lays the lines of all channels end to end and records where each begins. Two channels with
// delays (2, 4) and (0, 0) get lengths 5 and 1: the start table becomes 0, 5, 6 and both value
// arrays have 6 entries.
int CReceiver::AllocDelayLines() {
    m_pDelayLineStart.Free();
    m_pDelayLineL.Free();
    m_pDelayLineS.Free();
    const auto n = static_cast<std::size_t>(m_nChannelCount > 0 ? m_nChannelCount : 0);
    if (n == 0 || m_pDelayL.Size() < n || m_pDelayS.Size() < n) return 0;
    // The extra entry holds the total, so the last channel's length is also a difference of two
    // neighbouring starts.
    if (!m_pDelayLineStart.Alloc(n + 1)) return 0;
    std::size_t total = 0;
    for (std::size_t c = 0; c < n; ++c) {
        m_pDelayLineStart[c] = static_cast<int>(total);
        // A delay of d is stored at position d, so positions 0 to d must exist, hence the added 1.
        // Delays of -3 and -1 give a maximum of 0 and a line of length 1.
        total += static_cast<std::size_t>(std::max<int>({0, m_pDelayL[c], m_pDelayS[c]})) + 1;
    }
    m_pDelayLineStart[n] = static_cast<int>(total);
    if (!m_pDelayLineL.Alloc(total) || !m_pDelayLineS.Alloc(total)) {
        m_pDelayLineStart.Free();
        m_pDelayLineL.Free();
        m_pDelayLineS.Free();
        return 0;
    }
    return 1;
}

// Tests the start table against the current channel count, so a table built for another count is
// treated as no delay lines.
int CReceiver::HasDelayLines() const {
    return m_nChannelCount > 0 &&
           m_pDelayLineStart.Size() == static_cast<std::size_t>(m_nChannelCount) + 1 &&
           m_pDelayLineL.IsAllocated() && m_pDelayLineS.IsAllocated();
}

int CReceiver::DelayLineLength(int c) const {
    if (!HasDelayLines() || c < 0 || c >= m_nChannelCount) return 0;
    return m_pDelayLineStart[static_cast<std::size_t>(c) + 1] -
           m_pDelayLineStart[static_cast<std::size_t>(c)];
}

// Compares sizes, not contents: a failed RunArray copy has size 0, which differs from a filled
// original. A new run-time array must be added here, or its failed copy would go unnoticed.
int CReceiver::ChannelArraysMatch(const CReceiver& other) const {
    return FootprintMatches(other) && m_pInside.Size() == other.m_pInside.Size() &&
           m_pCellMaterial.Size() == other.m_pCellMaterial.Size() &&
           m_pSampleL.Size() == other.m_pSampleL.Size() &&
           m_pSampleS.Size() == other.m_pSampleS.Size() &&
           m_pWork[0].Size() == other.m_pWork[0].Size() &&
           m_pWork[1].Size() == other.m_pWork[1].Size() &&
           m_pDelayLineStart.Size() == other.m_pDelayLineStart.Size() &&
           m_pDelayLineL.Size() == other.m_pDelayLineL.Size() &&
           m_pDelayLineS.Size() == other.m_pDelayLineS.Size();
}

void CReceiver::CopyFrom(const CReceiver& other) {
    if (this != &other) {
        // Releases all old arrays before the first new one is allocated, which keeps the peak
        // memory use down.
        FreeChannels();
        *this = other;
        // Short memory leaves some arrays empty: then keep none, so the
        // channel count never describes arrays that are not there.
        if (!ChannelArraysMatch(other)) FreeChannels();
    }
    NormalizeDirections();
}

int CReceiver::WriteItem(std::FILE* stream, float fileVersion) {
    if (!stream) return 0;
    // The C locale makes fprintf write a decimal point whatever the user's regional settings are.
    platform::ScopedCLocale locale;
    WriteItemHead(stream);
    if (m_nFormatWritten <= 0) return 1;
    std::fprintf(stream, "%s\n", ItemTextOrNone(m_strOutputFile));
    WriteDisc(stream);
    std::fprintf(stream, "%d\n%d\n%d\n", m_nLEnabled, m_nSEnabled, m_nReservedFlag);
    std::fprintf(stream, "%s\n", ItemTextOrNone(m_strLWindow));
    std::fprintf(stream, "%s\n", ItemTextOrNone(m_strSWindow));
    WriteChannelDivision(stream);
    if (m_nFormatWritten > 1) {
        std::fprintf(stream, "%e\n%e\n%e\n%e\n", m_fGain, m_fBlankingTime, m_fRecordDuration,
                     m_fDamping);
        std::fprintf(stream, "%d\n%d\n", m_nDataType, m_nPhaseType);
        WriteArrayLaw(stream);
    }
    WriteReservedTail(stream);
    if (fileVersion >= 2.0f) std::fprintf(stream, "ItemEnd\n");
    return 1;
}

int CReceiver::ReadItem(std::FILE* stream, const std::string& name, float fileVersion,
                        std::string* message) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    ItemTextReader in(stream);
    ReadItemHead(in, name);
    // Unless both format numbers are above 0, the body lines are not read and the fields keep
    // their present values.
    if (m_nFormatWritten > 0 && m_nFormatRead > 0) {
        in.Line(m_strOutputFile);
        // "None" stands for no file and must be cleared before the path step, which would
        // otherwise treat the word as a file name.
        if (m_strOutputFile == "None") m_strOutputFile.clear();
        m_strOutputFile = platform::NormalizeStoredPath(m_strOutputFile);
        ReadDisc(in);
        in.Int(m_nLEnabled);
        in.Int(m_nSEnabled);
        in.Int(m_nReservedFlag);
        in.Line(m_strLWindow);
        in.Line(m_strSWindow);
        ReadChannelDivision(in);
        if (m_nFormatRead > 1) {
            in.Float(m_fGain);
            in.Float(m_fBlankingTime);
            in.Float(m_fRecordDuration);
            in.Float(m_fDamping);
            in.Byte(m_nDataType);
            in.Byte(m_nPhaseType);
            ReadArrayLaw(in);
        }
        ReadReservedTail(in);
    }
    NormalizeDirections();
    // Tested before the end of the file, so a refusal gives its own message when both apply. On
    // either failure the fields read so far stay in the record.
    if (in.Refused()) {
        if (message) *message = in.RefusedText("receiver '" + m_strName + "'");
        return 0;
    }
    if (in.AtEnd()) {
        if (message) *message = "The model file ends inside receiver '" + m_strName + "'.";
        return 0;
    }
    return 1;
}

void CReceiver::GetGridRange(int low[3], int high[3], float hx, float hy, float hz, int cellsX,
                             int cellsY, int cellsZ) const {
    DiscGridRange(m_fCenter, m_fNormal, m_fRadius, low, high, hx, hy, hz, cellsX, cellsY, cellsZ);
}

// Automatic mode counts from the smallest delay of the aperture: base 7 with smallest -5 gives 12
// steps. Manual mode takes the base as it is, and a negative result becomes 0, since a delay line
// has no position below 0.
std::int16_t CReceiver::DelaySteps(float x, float y, float z, int square, float speed,
                                   const char* errorText, CDornoDoc* doc) const {
    ApertureDelaySteps d;
    if (!ApertureDelay(x, y, z, square, speed, errorText, doc, d)) return 0;
    const int steps = m_nDelayMode == DelayManual ? d.base : d.base - d.smallest;
    return steps < 0 ? static_cast<std::int16_t>(0) : SaturateSteps(steps);
}

std::int16_t CReceiver::LongitudinalDelaySteps(float x, float y, float z, int square,
                                               CDornoDoc* doc) const {
    // A wave type that is switched off returns before the speed is used, so its speed may be zero
    // without an error report.
    if (m_nLEnabled == 0) return 0;
    return DelaySteps(x, y, z, square, m_fLSpeed,
                      "Internal Error: Receiver longitudial time delay can't be defined.", doc);
}

std::int16_t CReceiver::ShearDelaySteps(float x, float y, float z, int square,
                                        CDornoDoc* doc) const {
    if (m_nSEnabled == 0) return 0;
    return DelaySteps(x, y, z, square, m_fSSpeed,
                      "Internal Error: Receiver shear time delay can't be defined.", doc);
}

// Both values of a channel go in at one common position, so they leave together. The caller's
// arrays need an entry for every channel.
int CReceiver::StoreSamples(const float* longitudinal, const float* shear) {
    if (!HasDelayLines() || !m_pDelayL.IsAllocated() || !m_pDelayS.IsAllocated()) return 0;
    // The shear delay is used only when shear alone is enabled; with both types on, or both off,
    // the longitudinal delay decides.
    const bool useShear = m_nLEnabled == 0 && m_nSEnabled != 0;
    for (int c = 0; c < m_nChannelCount; ++c) {
        const auto uc = static_cast<std::size_t>(c);
        const int p = useShear ? m_pDelayS[uc] : m_pDelayL[uc];
        // A delay changed after AllocDelayLines may lie outside the channel's line; writing there
        // would hit a neighbouring channel, so the channel is skipped and the result is still 1.
        if (p < 0 || p >= DelayLineLength(c)) continue;
        const auto at = static_cast<std::size_t>(m_pDelayLineStart[uc] + p);
        m_pDelayLineL[at] = longitudinal[c];
        m_pDelayLineS[at] = shear[c];
    }
    return 1;
}

// Reads without removing, so repeated calls give the same values until the next shift or store. On
// a return of 0 both outputs are left untouched.
int CReceiver::GetDelayedSamples(int channel, float& longitudinal, float& shear) const {
    if (!HasDelayLines() || channel < 0 || channel >= m_nChannelCount) return 0;
    const auto at = static_cast<std::size_t>(m_pDelayLineStart[static_cast<std::size_t>(channel)]);
    longitudinal = m_pDelayLineL[at];
    shear = m_pDelayLineS[at];
    return 1;
}

// A sample stored with delay 2 reaches position 0 after two shifts. One with delay 0 is there at
// once and has to be read before the next shift overwrites it.
int CReceiver::ShiftDelayLines() {
    if (!HasDelayLines()) return 0;
    for (int c = 0; c < m_nChannelCount; ++c) {
        const auto first = static_cast<std::size_t>(m_pDelayLineStart[static_cast<std::size_t>(c)]);
        const auto last = first + static_cast<std::size_t>(DelayLineLength(c)) - 1;
        // Runs upwards so that each value is moved before its slot is overwritten. The last slot
        // keeps its value, and a line of length 1 is left unchanged.
        for (std::size_t i = first; i < last; ++i) {
            m_pDelayLineL[i] = m_pDelayLineL[i + 1];
            m_pDelayLineS[i] = m_pDelayLineS[i + 1];
        }
    }
    return 1;
}
