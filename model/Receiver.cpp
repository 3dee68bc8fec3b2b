#include "model/Receiver.h"

#include "model/DornoDoc.h"
#include "model/ItemTokenReader.h"
#include "model/TextIo.h"
#include "model/TransducerGeometry.h"
#include "platform/CLocale.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

#include <algorithm>

CReceiver::CReceiver() {
    ResetDefaults();
}

CReceiver::~CReceiver() {
    ResetDefaults();
}

void CReceiver::ResetDefaults() {
    m_nFormatWritten = 2;
    m_nFormatRead = 2;
    for (float& c : m_fCenter) c = 0;
    m_fRadius = 0;
    m_strName.clear();
    m_strOutputFile.clear();
    for (float& d : m_fChannelDivision) d = 0;
    m_nGroupCount = 0;
    m_nLEnabled = 1;
    m_nSEnabled = 1;
    m_nReservedFlag = 1;
    m_strLWindow = "Uniform";
    m_strSWindow = "Uniform";
    m_fGain = 1.0f;
    m_fBlankingTime = 0;
    m_fRecordDuration = 0;
    m_fDamping = 0;
    m_nDataType = ReceiverDisplacement;
    m_nPhaseType = PhaseActual;
    m_nArray = 0;
    m_nArray2 = 0;
    m_nSquareRegion = 0;
    m_nFocalType = 0;
    m_nDelayMode = 1;
    m_nRegionGray = 0;
    for (float& a : m_fLawCoef) a = 0;
    m_fReservedCoef[0] = m_fReservedCoef[1] = 0;
    m_fLSpeed = 1.0f;
    m_fSSpeed = 1.0f;
    m_fTimeStep = 1.0f;
    m_fReserved[0] = 0;
    m_fReserved[1] = 1.0f;
    m_fReserved[2] = 30.0f;
    m_nReserved1 = 0;
    m_nReserved2 = 0;
    m_nReservedByte = 64;
    m_strReserved.clear();
    FreeChannels();
}

void CReceiver::FreeChannels() {
    m_pChannelIndex.Free();
    m_pInside.Free();
    m_pX.Free();
    m_pY.Free();
    m_pZ.Free();
    m_pWeightL.Free();
    m_pWeightS.Free();
    m_pCellMaterial.Free();
    m_pSampleL.Free();
    m_pSampleS.Free();
    m_pWork[0].Free();
    m_pWork[1].Free();
    m_pDelayL.Free();
    m_pDelayS.Free();
    m_pDelayLineStart.Free();
    m_pDelayLineL.Free();
    m_pDelayLineS.Free();
    m_nChannelCount = 0;
}

int CReceiver::AllocChannels(int n, int withDelays) {
    FreeChannels();
    if (n <= 0) return 1;
    const auto un = static_cast<std::size_t>(n);
    int ok = m_pChannelIndex.Alloc(un) && m_pInside.Alloc(un) && m_pX.Alloc(un) && m_pY.Alloc(un) &&
             m_pZ.Alloc(un) && m_pWeightL.Alloc(un) && m_pWeightS.Alloc(un) &&
             m_pCellMaterial.Alloc(un) && m_pSampleL.Alloc(un) && m_pSampleS.Alloc(un) &&
             m_pWork[0].Alloc(un) && m_pWork[1].Alloc(un);
    if (ok && withDelays) ok = m_pDelayL.Alloc(un) && m_pDelayS.Alloc(un);
    if (!ok) {
        FreeChannels();
        return 0;
    }
    m_nChannelCount = n;
    return 1;
}

int CReceiver::AllocDelayLines() {
    m_pDelayLineStart.Free();
    m_pDelayLineL.Free();
    m_pDelayLineS.Free();
    const auto n = static_cast<std::size_t>(m_nChannelCount > 0 ? m_nChannelCount : 0);
    if (n == 0 || m_pDelayL.Size() < n || m_pDelayS.Size() < n) return 0;
    if (!m_pDelayLineStart.Alloc(n + 1)) return 0;
    std::size_t total = 0;
    for (std::size_t c = 0; c < n; ++c) {
        m_pDelayLineStart[c] = static_cast<int>(total);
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

int CReceiver::ChannelArraysMatch(const CReceiver& other) const {
    return m_pChannelIndex.Size() == other.m_pChannelIndex.Size() &&
           m_pInside.Size() == other.m_pInside.Size() && m_pX.Size() == other.m_pX.Size() &&
           m_pY.Size() == other.m_pY.Size() && m_pZ.Size() == other.m_pZ.Size() &&
           m_pWeightL.Size() == other.m_pWeightL.Size() &&
           m_pWeightS.Size() == other.m_pWeightS.Size() &&
           m_pCellMaterial.Size() == other.m_pCellMaterial.Size() &&
           m_pSampleL.Size() == other.m_pSampleL.Size() &&
           m_pSampleS.Size() == other.m_pSampleS.Size() &&
           m_pWork[0].Size() == other.m_pWork[0].Size() &&
           m_pWork[1].Size() == other.m_pWork[1].Size() &&
           m_pDelayL.Size() == other.m_pDelayL.Size() &&
           m_pDelayS.Size() == other.m_pDelayS.Size() &&
           m_pDelayLineStart.Size() == other.m_pDelayLineStart.Size() &&
           m_pDelayLineL.Size() == other.m_pDelayLineL.Size() &&
           m_pDelayLineS.Size() == other.m_pDelayLineS.Size();
}

void CReceiver::CopyFrom(const CReceiver& other) {
    if (this != &other) {
        FreeChannels();
        *this = other;
        // Short memory leaves some arrays empty: then keep none, so the
        // channel count never describes arrays that are not there.
        if (!ChannelArraysMatch(other)) FreeChannels();
    }
    NormalizeDirections();
}

static const char* OrNone(const std::string& text) {
    return text.empty() ? "None" : text.c_str();
}

int CReceiver::WriteItem(std::FILE* stream, float fileVersion) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    std::fprintf(stream, "%s\n", m_strName.c_str());
    m_nFormatWritten = 2;
    m_nFormatRead = m_nFormatWritten;
    std::fprintf(stream, "%d\n", m_nFormatWritten);
    if (m_nFormatWritten <= 0) return 1;
    std::fprintf(stream, "%s\n", OrNone(m_strOutputFile));
    for (float c : m_fCenter) std::fprintf(stream, "%e\n", c);
    std::fprintf(stream, "%e\n", m_fRadius);
    for (float n : m_fNormal) std::fprintf(stream, "%e\n", n);
    for (float s : m_fShear) std::fprintf(stream, "%e\n", s);
    std::fprintf(stream, "%d\n%d\n%d\n", m_nLEnabled, m_nSEnabled, m_nReservedFlag);
    std::fprintf(stream, "%s\n", OrNone(m_strLWindow));
    std::fprintf(stream, "%s\n", OrNone(m_strSWindow));
    for (float d : m_fChannelDivision) std::fprintf(stream, "%e\n", d);
    if (m_nFormatWritten > 1) {
        std::fprintf(stream, "%e\n%e\n%e\n%e\n", m_fGain, m_fBlankingTime, m_fRecordDuration,
                     m_fDamping);
        std::fprintf(stream, "%d\n%d\n%d\n%d\n%d\n%d\n%d\n%d\n", m_nDataType, m_nPhaseType,
                     m_nArray, m_nArray2, m_nSquareRegion, m_nFocalType, m_nDelayMode,
                     m_nRegionGray);
        std::fprintf(stream, "%e %f %f %f %f %f %f\n", m_fLawCoef[0], m_fLawCoef[1], m_fLawCoef[2],
                     m_fLawCoef[3], m_fLawCoef[4], m_fReservedCoef[0], m_fReservedCoef[1]);
    }
    std::fprintf(stream, "%d\n", m_nReserved1);
    for (float r : m_fReserved) std::fprintf(stream, "%e\n", r);
    std::fprintf(stream, "%d\n%d\n", m_nReserved2, m_nReservedByte);
    std::fprintf(stream, "%s\n", OrNone(m_strReserved));
    if (fileVersion >= 2.0f) std::fprintf(stream, "ItemEnd\n");
    return 1;
}

int CReceiver::ReadItem(std::FILE* stream, const std::string& name, float fileVersion,
                        std::string* message) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    m_strName = name;
    ReplaceFEWithBlank(m_strName);
    ItemTokenReader in(stream);
    in.Int16(m_nFormatRead);
    if (m_nFormatWritten > 0 && m_nFormatRead > 0) {
        in.Line(m_strOutputFile);
        if (m_strOutputFile == "None") m_strOutputFile.clear();
        m_strOutputFile = platform::NormalizeStoredPath(m_strOutputFile);
        for (float& c : m_fCenter) in.Float(c);
        in.Float(m_fRadius);
        for (float& n : m_fNormal) in.Float(n);
        for (float& s : m_fShear) in.Float(s);
        in.Int(m_nLEnabled);
        in.Int(m_nSEnabled);
        in.Int(m_nReservedFlag);
        in.Line(m_strLWindow);
        in.Line(m_strSWindow);
        for (float& d : m_fChannelDivision) {
            in.Float(d);
            if (d >= 1e19f) d = 0;
        }
        if (m_nFormatRead > 1) {
            in.Float(m_fGain);
            in.Float(m_fBlankingTime);
            in.Float(m_fRecordDuration);
            in.Float(m_fDamping);
            in.Byte(m_nDataType);
            in.Byte(m_nPhaseType);
            in.Int(m_nArray);
            in.Int(m_nArray2);
            in.Int(m_nSquareRegion);
            in.Int16(m_nFocalType);
            in.Int16(m_nDelayMode);
            in.Byte(m_nRegionGray);
            for (float& a : m_fLawCoef) in.Float(a);
            in.Float(m_fReservedCoef[0]);
            in.Float(m_fReservedCoef[1]);
        }
        in.Int(m_nReserved1);
        for (float& r : m_fReserved) in.Float(r);
        in.Int(m_nReserved2);
        in.Byte(m_nReservedByte);
        in.Line(m_strReserved);
    }
    NormalizeDirections();
    if (in.Ended()) {
        if (message) *message = "The model file ends inside receiver '" + m_strName + "'.";
        return 0;
    }
    return 1;
}

void CReceiver::NormalizeDirections() {
    NormalizeAxisVector(m_fNormal, m_nNormalAxis);
    NormalizeAxisVector(m_fShear, m_nShearAxis);
}

int CReceiver::ComputeWaveSpeeds(float lambda, float mu, float phi, float eta, float density,
                                 int damping, int orthotropic, const float* stiffness,
                                 float frequency) {
    MaterialWaveSpeeds(lambda, mu, phi, eta, density, damping, orthotropic, stiffness, frequency,
                       m_fLSpeed, m_fSSpeed);
    return 1;
}

void CReceiver::GetApertureCoordinates(float x, float y, float z, float& lateral,
                                       float& distance) const {
    ApertureCoordinates(m_fNormal, m_fShear, m_nArray, m_nFocalType, x, y, z, lateral, distance);
}

float CReceiver::ArrayDelay(float u, float v, float radius) const {
    return ArrayDelayLaw(m_nDelayMode, m_fLawCoef, u, v, radius);
}

void CReceiver::GetChannelPitch(float& x, float& y, float& z, float hx, float hy, float hz) const {
    ChannelPitch(m_fNormal, m_fRadius, m_fChannelDivision, x, y, z, hx, hy, hz);
}

void CReceiver::GetGridRange(int low[3], int high[3], float hx, float hy, float hz, int cellsX,
                             int cellsY, int cellsZ) const {
    DiscGridRange(m_fCenter, m_fNormal, m_fRadius, low, high, hx, hy, hz, cellsX, cellsY, cellsZ);
}

std::int16_t CReceiver::DelaySteps(float x, float y, float z, int square, float speed,
                                   const char* errorText, CDornoDoc* doc) const {
    if (speed == 0.0f) {
        if (doc)
            doc->ReportMessage(errorText, platform::MsgOk);
        else
            platform::Ui().MessageBox(errorText, platform::MsgOk, 0);
        return 0;
    }
    float lateral = 0, distance = 0;
    GetApertureCoordinates(x, y, z, lateral, distance);
    const ApertureDelaySteps d =
        ComputeApertureDelaySteps(m_nDelayMode, m_nFocalType, m_fLawCoef, lateral, distance,
                                  m_fRadius, speed, m_fTimeStep, square);
    const int steps = m_nDelayMode == DelayManual ? d.base : d.base - d.smallest;
    return steps < 0 ? static_cast<std::int16_t>(0) : SaturateSteps(steps);
}

std::int16_t CReceiver::LongitudinalDelaySteps(float x, float y, float z, int square,
                                               CDornoDoc* doc) const {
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

int CReceiver::StoreSamples(const float* longitudinal, const float* shear) {
    if (!HasDelayLines() || !m_pDelayL.IsAllocated() || !m_pDelayS.IsAllocated()) return 0;
    const bool useShear = m_nLEnabled == 0 && m_nSEnabled != 0;
    for (int c = 0; c < m_nChannelCount; ++c) {
        const auto uc = static_cast<std::size_t>(c);
        const int p = useShear ? m_pDelayS[uc] : m_pDelayL[uc];
        if (p < 0 || p >= DelayLineLength(c)) continue;
        const auto at = static_cast<std::size_t>(m_pDelayLineStart[uc] + p);
        m_pDelayLineL[at] = longitudinal[c];
        m_pDelayLineS[at] = shear[c];
    }
    return 1;
}

int CReceiver::GetDelayedSamples(int channel, float& longitudinal, float& shear) const {
    if (!HasDelayLines() || channel < 0 || channel >= m_nChannelCount) return 0;
    const auto at = static_cast<std::size_t>(m_pDelayLineStart[static_cast<std::size_t>(channel)]);
    longitudinal = m_pDelayLineL[at];
    shear = m_pDelayLineS[at];
    return 1;
}

int CReceiver::ShiftDelayLines() {
    if (!HasDelayLines()) return 0;
    for (int c = 0; c < m_nChannelCount; ++c) {
        const auto first = static_cast<std::size_t>(m_pDelayLineStart[static_cast<std::size_t>(c)]);
        const auto last = first + static_cast<std::size_t>(DelayLineLength(c)) - 1;
        for (std::size_t i = first; i < last; ++i) {
            m_pDelayLineL[i] = m_pDelayLineL[i + 1];
            m_pDelayLineS[i] = m_pDelayLineS[i + 1];
        }
    }
    return 1;
}
