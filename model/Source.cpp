#include "model/Source.h"

#include "model/DornoDoc.h"
#include "model/ItemTokenReader.h"
#include "model/TextIo.h"
#include "model/TransducerGeometry.h"
#include "platform/CLocale.h"
#include "platform/Ui.h"

CSource::CSource() {
    ResetDefaults();
}

CSource::~CSource() {
    ResetDefaults();
}

void CSource::ResetDefaults() {
    m_nFormatWritten = 2;
    m_nFormatRead = 2;
    for (float& c : m_fCenter) c = 0;
    m_fRadius = 0;
    m_fLDuration = 3.0e-6f;
    m_fSDuration = 3.0e-6f;
    m_fDelay = 0;
    for (float& d : m_fChannelDivision) d = 0;
    m_nActiveChannel = -1;
    m_nGroupCount = 0;
    m_nLMode = 1;
    m_nSMode = 0;
    m_nPulseEcho = 0;
    m_nActive = 1;
    m_strName.clear();
    m_strLTimeFunction = "Sine Pulse";
    m_strSTimeFunction = "Sine Pulse";
    m_strLWindow = "Uniform";
    m_strSWindow = "Uniform";
    m_nArray = 0;
    m_nArray2 = 0;
    m_nSquareRegion = 0;
    m_nFocalType = 0;
    m_nDelayMode = 1;
    m_nRegionGray = 0;
    for (float& a : m_fLawCoef) a = 0;
    m_fReservedCoef[0] = m_fReservedCoef[1] = 0;
    m_fPreZeroTime = 0;
    m_fPostZeroTime = 0;
    m_fLSpeed = 1.0f;
    m_fSSpeed = 1.0f;
    m_fTimeStep = 1.0f;
    m_nSignalType = SignalDisplacement;
    m_nVoidBacking = 0;
    m_nPointSource = 0;
    m_fReserved[0] = 0;
    m_fReserved[1] = 0.001f;
    m_fReserved[2] = 30.0f;
    m_nReserved1 = 0;
    m_nReserved2 = 0;
    m_nReservedByte = 64;
    m_strReserved.clear();
    FreeWorkArrays();
}

void CSource::FreeWorkArrays() {
    m_pChannelIndex.Free();
    m_pChannelAux.Free();
    m_pX.Free();
    m_pY.Free();
    m_pZ.Free();
    m_pWeightL.Free();
    m_pWeightS.Free();
    m_pDelayL.Free();
    m_pDelayS.Free();
    for (auto& m : m_pCellMaterial) m.Free();
    m_pTractionOffset.Free();
    m_pTractionFactor.Free();
    m_nElementCount = 0;
}

int CSource::AllocWorkArrays(int n, int withDelays, int withPressureData) {
    FreeWorkArrays();
    if (n <= 0) return 1;
    const auto un = static_cast<std::size_t>(n);
    int ok = m_pChannelIndex.Alloc(un) && m_pChannelAux.Alloc(un) && m_pX.Alloc(un) &&
             m_pY.Alloc(un) && m_pZ.Alloc(un) && m_pWeightL.Alloc(3 * un) &&
             m_pWeightS.Alloc(3 * un);
    if (ok && withDelays) ok = m_pDelayL.Alloc(un) && m_pDelayS.Alloc(un);
    if (ok && withPressureData) {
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

int CSource::WorkArraysMatch(const CSource& other) const {
    int same = m_pChannelIndex.Size() == other.m_pChannelIndex.Size() &&
               m_pChannelAux.Size() == other.m_pChannelAux.Size() &&
               m_pX.Size() == other.m_pX.Size() && m_pY.Size() == other.m_pY.Size() &&
               m_pZ.Size() == other.m_pZ.Size() && m_pWeightL.Size() == other.m_pWeightL.Size() &&
               m_pWeightS.Size() == other.m_pWeightS.Size() &&
               m_pDelayL.Size() == other.m_pDelayL.Size() &&
               m_pDelayS.Size() == other.m_pDelayS.Size() &&
               m_pTractionOffset.Size() == other.m_pTractionOffset.Size() &&
               m_pTractionFactor.Size() == other.m_pTractionFactor.Size();
    for (int i = 0; i < 8; ++i)
        same = same && m_pCellMaterial[i].Size() == other.m_pCellMaterial[i].Size();
    return same;
}

void CSource::CopyFrom(const CSource& other) {
    if (this != &other) {
        FreeWorkArrays();
        *this = other;
        // Short memory leaves some arrays empty: then keep none, so the
        // element count never describes arrays that are not there.
        if (!WorkArraysMatch(other)) FreeWorkArrays();
    }
    NormalizeDirections();
}

static const char* OrNone(const std::string& text) {
    return text.empty() ? "None" : text.c_str();
}

int CSource::WriteItem(std::FILE* stream, float fileVersion) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    std::fprintf(stream, "%s\n", m_strName.c_str());
    m_nFormatWritten = 2;
    m_nFormatRead = m_nFormatWritten;
    std::fprintf(stream, "%d\n", m_nFormatWritten);
    if (m_nFormatWritten <= 0) return 1;
    for (float c : m_fCenter) std::fprintf(stream, "%e\n", c);
    std::fprintf(stream, "%e\n", m_fRadius);
    for (float n : m_fNormal) std::fprintf(stream, "%e\n", n);
    for (float s : m_fShear) std::fprintf(stream, "%e\n", s);
    std::fprintf(stream, "%e\n%e\n%e\n%e\n%e\n", m_fLDuration, m_fSDuration, m_fDelay,
                 m_fPreZeroTime, m_fPostZeroTime);
    std::fprintf(stream, "%d\n%d\n%d\n", m_nLMode, m_nSMode, m_nPulseEcho);
    std::fprintf(stream, "%s\n", OrNone(m_strLTimeFunction));
    std::fprintf(stream, "%s\n", OrNone(m_strSTimeFunction));
    std::fprintf(stream, "%s\n", OrNone(m_strLWindow));
    std::fprintf(stream, "%s\n", OrNone(m_strSWindow));
    if (m_nFormatWritten > 1) {
        std::fprintf(stream, "%d\n", m_nActiveChannel);
        for (float d : m_fChannelDivision) std::fprintf(stream, "%e\n", d);
        std::fprintf(stream, "%d\n%d\n%d\n%d\n%d\n%d\n", m_nArray, m_nArray2, m_nSquareRegion,
                     m_nFocalType, m_nDelayMode, m_nRegionGray);
        std::fprintf(stream, "%e %f %f %f %f %f %f\n", m_fLawCoef[0], m_fLawCoef[1], m_fLawCoef[2],
                     m_fLawCoef[3], m_fLawCoef[4], m_fReservedCoef[0], m_fReservedCoef[1]);
        std::fprintf(stream, "%d\n", m_nVoidBacking);
    }
    std::fprintf(stream, "%d\n", m_nReserved1);
    for (float r : m_fReserved) std::fprintf(stream, "%e\n", r);
    std::fprintf(stream, "%d\n%d\n", m_nReserved2, m_nReservedByte);
    std::fprintf(stream, "%s\n", OrNone(m_strReserved));
    if (fileVersion >= 2.01f) std::fprintf(stream, "%d\n", m_nPointSource);
    if (fileVersion >= 2.0f) std::fprintf(stream, "SignalType %d\nItemEnd\n", m_nSignalType);
    return 1;
}

int CSource::ReadItem(std::FILE* stream, const std::string& name, float fileVersion,
                      std::string* message) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    m_strName = name;
    ReplaceFEWithBlank(m_strName);
    ItemTokenReader in(stream);
    in.Int16(m_nFormatRead);
    if (m_nFormatRead > 0) {
        for (float& c : m_fCenter) in.Float(c);
        in.Float(m_fRadius);
        for (float& n : m_fNormal) in.Float(n);
        for (float& s : m_fShear) in.Float(s);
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
        if (m_nFormatRead > 1) {
            in.Int16(m_nActiveChannel);
            for (float& d : m_fChannelDivision) {
                in.Float(d);
                if (d >= 1e19f) d = 0;
            }
            in.Int(m_nArray);
            in.Int(m_nArray2);
            in.Int(m_nSquareRegion);
            in.Int16(m_nFocalType);
            in.Int16(m_nDelayMode);
            in.Byte(m_nRegionGray);
            for (float& a : m_fLawCoef) in.Float(a);
            in.Float(m_fReservedCoef[0]);
            in.Float(m_fReservedCoef[1]);
            in.Int(m_nVoidBacking);
        }
        in.Int(m_nReserved1);
        for (float& r : m_fReserved) in.Float(r);
        in.Int(m_nReserved2);
        in.Byte(m_nReservedByte);
        in.Line(m_strReserved);
        if (fileVersion >= 2.01f) in.Int(m_nPointSource);
        // Later formats may add fields before the end line; the signal type
        // line is passed over with them.
        if (fileVersion >= 2.0f) in.SkipToItemEnd();
    }
    NormalizeDirections();
    if (in.Ended()) {
        if (message) *message = "The model file ends inside source '" + m_strName + "'.";
        return 0;
    }
    return 1;
}

void CSource::NormalizeDirections() {
    NormalizeAxisVector(m_fNormal, m_nNormalAxis);
    NormalizeAxisVector(m_fShear, m_nShearAxis);
}

int CSource::ComputeWaveSpeeds(float lambda, float mu, float phi, float eta, float density,
                               int damping, int orthotropic, const float* stiffness,
                               float frequency) {
    MaterialWaveSpeeds(lambda, mu, phi, eta, density, damping, orthotropic, stiffness, frequency,
                       m_fLSpeed, m_fSSpeed);
    return 1;
}

void CSource::GetApertureCoordinates(float x, float y, float z, float& lateral,
                                     float& distance) const {
    ApertureCoordinates(m_fNormal, m_fShear, m_nArray, m_nFocalType, x, y, z, lateral, distance);
}

float CSource::ArrayDelay(float u, float v, float radius) const {
    return ArrayDelayLaw(m_nDelayMode, m_fLawCoef, u, v, radius);
}

void CSource::GetChannelPitch(float& x, float& y, float& z, float hx, float hy, float hz) const {
    ChannelPitch(m_fNormal, m_fRadius, m_fChannelDivision, x, y, z, hx, hy, hz);
}

std::int16_t CSource::DelaySteps(float x, float y, float z, int square, float speed,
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
    if (m_nDelayMode == DelayManual) return static_cast<std::int16_t>(d.base);
    const int centred = d.base - (d.smallest + d.largest) / 2;
    return SaturateSteps(centred);
}

std::int16_t CSource::LongitudinalDelaySteps(float x, float y, float z, int square,
                                             CDornoDoc* doc) const {
    if (m_nLMode == 0) return 0;
    return DelaySteps(x, y, z, square, m_fLSpeed,
                      "Internal Error: Source longitudinal time delay can't be defined.", doc);
}

std::int16_t CSource::ShearDelaySteps(float x, float y, float z, int square, CDornoDoc* doc) const {
    if (m_nSMode == 0) return 0;
    return DelaySteps(x, y, z, square, m_fSSpeed,
                      "Internal Error: Source shear time delay can't be defined.", doc);
}
