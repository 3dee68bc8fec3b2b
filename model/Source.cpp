/*
 * Manages a source's settings, their text form, its work arrays and the firing delays of its
 * elements. AllocWorkArrays fixes the element count together with the arrays it describes, and
 * FreeWorkArrays takes both back. WriteItem and ReadItem must agree on the order of the lines and
 * on the format and version tests around them. The two public delay methods check their wave mode
 * and share DelaySteps, which differs from the receiver's in that results can be negative.
 */
#include "model/Source.h"

#include "model/ItemTextIo.h"
#include "model/TransducerGeometry.h"
#include "platform/CLocale.h"

CSource::CSource() {
    ResetDefaults();
}

CSource::~CSource() {
    ResetDefaults();
}

// The longitudinal mode starts on and the shear mode off, so ShearDelaySteps gives 0 until
// m_nSMode is set.
void CSource::ResetDefaults() {
    ResetTransducerDefaults(0.001f);
    m_fLDuration = 3.0e-6f;
    m_fSDuration = 3.0e-6f;
    m_fDelay = 0;
    m_nActiveChannel = -1;
    m_nLMode = 1;
    m_nSMode = 0;
    m_nPulseEcho = 0;
    m_nActive = 1;
    m_strLTimeFunction = "Sine Pulse";
    m_strSTimeFunction = "Sine Pulse";
    m_fPreZeroTime = 0;
    m_fPostZeroTime = 0;
    m_nSignalType = SignalDisplacement;
    m_nVoidBacking = 0;
    m_nPointSource = 0;
    FreeWorkArrays();
}

void CSource::FreeWorkArrays() {
    FreeFootprint();
    m_pChannelAux.Free();
    for (auto& m : m_pCellMaterial) m.Free();
    m_pTractionOffset.Free();
    m_pTractionFactor.Free();
    m_nElementCount = 0;
}

// The material and traction arrays exist only when withPressureData is set; otherwise they stay
// empty and must not be indexed. The count is stored last, after every requested allocation has
// succeeded.
int CSource::AllocWorkArrays(int n, int withDelays, int withPressureData) {
    FreeWorkArrays();
    if (n <= 0) return 1;
    const auto un = static_cast<std::size_t>(n);
    int ok = AllocFootprint(un, 3, withDelays) && m_pChannelAux.Alloc(un);
    if (ok && withPressureData) {
        // Once ok is 0 the && skips the remaining allocations, and the block below frees what was
        // obtained.
        for (auto& m : m_pCellMaterial) ok = ok && m.Alloc(un);
        ok = ok && m_pTractionOffset.Alloc(un) && m_pTractionFactor.Alloc(un);
    }
    if (!ok) {
        FreeWorkArrays();
        return 0;
    }
    m_nElementCount = n;
    return 1;
}

// A size that differs after an assignment means that a copy ran out of memory. Optional arrays
// that are empty in both sources count as equal.
int CSource::WorkArraysMatch(const CSource& other) const {
    int same = FootprintMatches(other) && m_pChannelAux.Size() == other.m_pChannelAux.Size() &&
               m_pTractionOffset.Size() == other.m_pTractionOffset.Size() &&
               m_pTractionFactor.Size() == other.m_pTractionFactor.Size();
    for (int i = 0; i < 8; ++i)
        same = same && m_pCellMaterial[i].Size() == other.m_pCellMaterial[i].Size();
    return same;
}

void CSource::CopyFrom(const CSource& other) {
    if (this != &other) {
        // Also sets the count to 0; the assignment then brings in the other's count along with its
        // arrays.
        FreeWorkArrays();
        *this = other;
        // Short memory leaves some arrays empty: then keep none, so the
        // element count never describes arrays that are not there.
        if (!WorkArraysMatch(other)) FreeWorkArrays();
    }
    NormalizeDirections();
}

int CSource::WriteItem(std::FILE* stream, float fileVersion) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    WriteItemHead(stream);
    // With a format number of 0 or less the item consists of its head alone, without an end line,
    // and this counts as success.
    if (m_nFormatWritten <= 0) return 1;
    WriteDisc(stream);
    std::fprintf(stream, "%e\n%e\n%e\n%e\n%e\n", m_fLDuration, m_fSDuration, m_fDelay,
                 m_fPreZeroTime, m_fPostZeroTime);
    std::fprintf(stream, "%d\n%d\n%d\n", m_nLMode, m_nSMode, m_nPulseEcho);
    std::fprintf(stream, "%s\n", ItemTextOrNone(m_strLTimeFunction));
    std::fprintf(stream, "%s\n", ItemTextOrNone(m_strSTimeFunction));
    std::fprintf(stream, "%s\n", ItemTextOrNone(m_strLWindow));
    std::fprintf(stream, "%s\n", ItemTextOrNone(m_strSWindow));
    if (m_nFormatWritten > 1) {
        std::fprintf(stream, "%d\n", m_nActiveChannel);
        WriteChannelDivision(stream);
        WriteArrayLaw(stream);
        std::fprintf(stream, "%d\n", m_nVoidBacking);
    }
    WriteReservedTail(stream);
    // This line comes before the signal type, where ReadItem expects it. The suffix in 2.01f
    // matters: the float nearest 2.01 lies slightly below the double 2.01, so a comparison with
    // the double would fail for a version of exactly 2.01f.
    if (fileVersion >= 2.01f) std::fprintf(stream, "%d\n", m_nPointSource);
    if (fileVersion >= 2.0f) std::fprintf(stream, "SignalType %d\nItemEnd\n", m_nSignalType);
    return 1;
}

int CSource::ReadItem(std::FILE* stream, const std::string& name, float fileVersion,
                      std::string* message) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    ItemTextReader in(stream);
    ReadItemHead(in, name);
    if (m_nFormatRead > 0) {
        ReadDisc(in);
        in.Float(m_fLDuration);
        in.Float(m_fSDuration);
        in.Float(m_fDelay);
        in.Float(m_fPreZeroTime);
        in.Float(m_fPostZeroTime);
        in.Int(m_nLMode);
        in.Int(m_nSMode);
        in.Int(m_nPulseEcho);
        in.Line(m_strLTimeFunction);
        in.Line(m_strSTimeFunction);
        in.Line(m_strLWindow);
        in.Line(m_strSWindow);
        // Format 1 items have none of these lines; reading them anyway would consume the reserved
        // tail and shift every later field.
        if (m_nFormatRead > 1) {
            in.Int16(m_nActiveChannel);
            ReadChannelDivision(in);
            ReadArrayLaw(in);
            in.Int(m_nVoidBacking);
        }
        ReadReservedTail(in);
        // A version 2.0 item has no such line, and an unconditional read would take the signal
        // type line in its place.
        if (fileVersion >= 2.01f) in.Int(m_nPointSource);
        // Later formats may add fields before the end line; the signal type
        // line is passed over with them.
        if (fileVersion >= 2.0f) in.SkipToItemEnd();
    }
    // Done before the error checks, so the directions are normalised even when the item turns out
    // to be incomplete.
    NormalizeDirections();
    if (in.Refused()) {
        if (message) *message = in.RefusedText("source '" + m_strName + "'");
        return 0;
    }
    if (in.AtEnd()) {
        if (message) *message = "The model file ends inside source '" + m_strName + "'.";
        return 0;
    }
    return 1;
}

// Automatic mode centres the delays on the middle of the aperture's range, so some elements get
// negative steps. With smallest -5 and largest 9 the middle is 2: a base of 7 gives 5 and a base
// of -5 gives -7.
std::int16_t CSource::DelaySteps(float x, float y, float z, int square, float speed,
                                 const char* errorText, CDornoDoc* doc) const {
    ApertureDelaySteps d;
    if (!ApertureDelay(x, y, z, square, speed, errorText, doc, d)) return 0;
    if (m_nDelayMode == DelayManual) return static_cast<std::int16_t>(d.base);
    // The integer division drops a half step towards zero: -4 and 1 add up to -3, which gives -1.
    const int centred = d.base - (d.smallest + d.largest) / 2;
    return SaturateSteps(centred);
}

std::int16_t CSource::LongitudinalDelaySteps(float x, float y, float z, int square,
                                             CDornoDoc* doc) const {
    // With the mode off the speed is not looked at, so an unset speed raises no error for an
    // unused wave type.
    if (m_nLMode == 0) return 0;
    return DelaySteps(x, y, z, square, m_fLSpeed,
                      "Internal Error: Source longitudinal time delay can't be defined.", doc);
}

std::int16_t CSource::ShearDelaySteps(float x, float y, float z, int square, CDornoDoc* doc) const {
    if (m_nSMode == 0) return 0;
    return DelaySteps(x, y, z, square, m_fSSpeed,
                      "Internal Error: Source shear time delay can't be defined.", doc);
}
