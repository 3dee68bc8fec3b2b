/*
 * Holds what transducer records have in common: defaults, footprint arrays, the pieces of the text
 * form and the aperture delay. The Write and Read methods form pairs that must keep the same
 * fields in the same order, and CSource strings them together around its own fields. For a delay,
 * ApertureDelay turns a position into aperture coordinates and passes them with the law, speed and
 * time step to ComputeApertureDelaySteps.
 */
#include "model/Transducer.h"

#include "model/DornoDoc.h"
#include "model/ItemTextIo.h"
#include "model/TextIo.h"
#include "model/TransducerGeometry.h"
#include "platform/Ui.h"

// The text form carries both vectors but not their axis codes. CSource calls this after reading a
// record as well as after a copy.
void CTransducer::NormalizeDirections() {
    NormalizeAxisVector(m_fNormal, m_nNormalAxis);
    NormalizeAxisVector(m_fShear, m_nShearAxis);
}

int CTransducer::ComputeWaveSpeeds(float lambda, float mu, float phi, float eta, float density,
                                   int damping, int orthotropic, const float* stiffness,
                                   float frequency) {
    MaterialWaveSpeeds(lambda, mu, phi, eta, density, damping, orthotropic, stiffness, frequency,
                       m_fLSpeed, m_fSSpeed);
    return 1;
}

void CTransducer::GetApertureCoordinates(float x, float y, float z, float& lateral,
                                         float& distance) const {
    ApertureCoordinates(m_fNormal, m_fShear, m_nArray, m_nFocalType, x, y, z, lateral, distance);
}

float CTransducer::ArrayDelay(float u, float v, float radius) const {
    return ArrayDelayLaw(m_nDelayMode, m_fLawCoef, u, v, radius);
}

void CTransducer::GetChannelPitch(float& x, float& y, float& z, float hx, float hy,
                                  float hz) const {
    ChannelPitch(m_fNormal, m_fRadius, m_fChannelDivision, x, y, z, hx, hy, hz);
}

// The normal, the shear direction and their axis codes are left as they are, and so are the
// footprint arrays, which CSource frees separately.
void CTransducer::ResetTransducerDefaults(float reserved1) {
    m_nFormatWritten = 2;
    m_nFormatRead = 2;
    for (float& c : m_fCenter) c = 0;
    m_fRadius = 0;
    m_strName.clear();
    for (float& d : m_fChannelDivision) d = 0;
    m_nGroupCount = 0;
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
    // The speeds start at 1 rather than 0, since ApertureDelay refuses a speed of 0.
    m_fLSpeed = 1.0f;
    m_fSSpeed = 1.0f;
    m_fTimeStep = 1.0f;
    m_fReserved[0] = 0;
    m_fReserved[1] = reserved1;
    m_fReserved[2] = 30.0f;
    m_nReserved1 = 0;
    m_nReserved2 = 0;
    m_nReservedByte = 64;
    m_strReserved.clear();
}

void CTransducer::FreeFootprint() {
    m_pChannelIndex.Free();
    m_pX.Free();
    m_pY.Free();
    m_pZ.Free();
    m_pWeightL.Free();
    m_pWeightS.Free();
    m_pDelayL.Free();
    m_pDelayS.Free();
}

// The chain stops at the first array that fails and leaves the earlier ones allocated, so the
// caller must free them when this returns 0. Without withDelays the delay arrays are not touched:
// old ones stay unless they were freed before.
int CTransducer::AllocFootprint(std::size_t n, std::size_t weightsPerNode, int withDelays) {
    int ok = m_pChannelIndex.Alloc(n) && m_pX.Alloc(n) && m_pY.Alloc(n) && m_pZ.Alloc(n) &&
             m_pWeightL.Alloc(weightsPerNode * n) && m_pWeightS.Alloc(weightsPerNode * n);
    if (ok && withDelays) ok = m_pDelayL.Alloc(n) && m_pDelayS.Alloc(n);
    return ok;
}

// An array whose copy failed has size 0, so a difference in size from the copied record reveals
// it; the contents are not compared.
int CTransducer::FootprintMatches(const CTransducer& other) const {
    return m_pChannelIndex.Size() == other.m_pChannelIndex.Size() &&
           m_pX.Size() == other.m_pX.Size() && m_pY.Size() == other.m_pY.Size() &&
           m_pZ.Size() == other.m_pZ.Size() && m_pWeightL.Size() == other.m_pWeightL.Size() &&
           m_pWeightS.Size() == other.m_pWeightS.Size() &&
           m_pDelayL.Size() == other.m_pDelayL.Size() && m_pDelayS.Size() == other.m_pDelayS.Size();
}

void CTransducer::WriteItemHead(std::FILE* stream) {
    std::fprintf(stream, "%s\n", m_strName.c_str());
    m_nFormatWritten = 2;
    m_nFormatRead = m_nFormatWritten;
    std::fprintf(stream, "%d\n", m_nFormatWritten);
}

// The name comes from the caller, and only the format number is taken from the stream here. Blanks
// are restored in the member, not in the argument.
void CTransducer::ReadItemHead(ItemTextReader& in, const std::string& name) {
    m_strName = name;
    ReplaceFEWithBlank(m_strName);
    in.Int16(m_nFormatRead);
}

void CTransducer::WriteDisc(std::FILE* stream) const {
    for (float c : m_fCenter) std::fprintf(stream, "%e\n", c);
    std::fprintf(stream, "%e\n", m_fRadius);
    for (float n : m_fNormal) std::fprintf(stream, "%e\n", n);
    for (float s : m_fShear) std::fprintf(stream, "%e\n", s);
}

void CTransducer::ReadDisc(ItemTextReader& in) {
    for (float& c : m_fCenter) in.Float(c);
    in.Float(m_fRadius);
    for (float& n : m_fNormal) in.Float(n);
    for (float& s : m_fShear) in.Float(s);
}

void CTransducer::WriteChannelDivision(std::FILE* stream) const {
    for (float d : m_fChannelDivision) std::fprintf(stream, "%e\n", d);
}

void CTransducer::ReadChannelDivision(ItemTextReader& in) {
    for (float& d : m_fChannelDivision) {
        in.Float(d);
        // Huge entries are replaced by 0, the default: 1e20 becomes 0, while 0.002 stays.
        if (d >= 1e19f) d = 0;
    }
}

void CTransducer::WriteArrayLaw(std::FILE* stream) const {
    std::fprintf(stream, "%d\n%d\n%d\n%d\n%d\n%d\n", m_nArray, m_nArray2, m_nSquareRegion,
                 m_nFocalType, m_nDelayMode, m_nRegionGray);
    // These seven numbers share one line, whereas the six before them have a line each;
    // ReadArrayLaw takes them in this order.
    std::fprintf(stream, "%e %f %f %f %f %f %f\n", m_fLawCoef[0], m_fLawCoef[1], m_fLawCoef[2],
                 m_fLawCoef[3], m_fLawCoef[4], m_fReservedCoef[0], m_fReservedCoef[1]);
}

void CTransducer::ReadArrayLaw(ItemTextReader& in) {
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

void CTransducer::WriteReservedTail(std::FILE* stream) const {
    std::fprintf(stream, "%d\n", m_nReserved1);
    for (float r : m_fReserved) std::fprintf(stream, "%e\n", r);
    std::fprintf(stream, "%d\n%d\n", m_nReserved2, m_nReservedByte);
    std::fprintf(stream, "%s\n", ItemTextOrNone(m_strReserved));
}

void CTransducer::ReadReservedTail(ItemTextReader& in) {
    in.Int(m_nReserved1);
    for (float& r : m_fReserved) in.Float(r);
    in.Int(m_nReserved2);
    in.Byte(m_nReservedByte);
    in.Line(m_strReserved);
}

int CTransducer::ApertureDelay(float x, float y, float z, int square, float speed,
                               const char* errorText, CDornoDoc* doc,
                               ApertureDelaySteps& steps) const {
    // The test comes before any geometry, and steps is not written when the result is 0, so the
    // caller must check the result before using it. Without a document the message goes to the
    // user interface directly.
    if (speed == 0.0f) {
        if (doc)
            doc->ReportMessage(errorText, platform::MsgOk);
        else
            platform::Ui().MessageBox(errorText, platform::MsgOk, 0);
        return 0;
    }
    float lateral = 0, distance = 0;
    GetApertureCoordinates(x, y, z, lateral, distance);
    steps = ComputeApertureDelaySteps(m_nDelayMode, m_nFocalType, m_fLawCoef, lateral, distance,
                                      m_fRadius, speed, m_fTimeStep, square);
    return 1;
}
