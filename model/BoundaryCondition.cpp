/*
 * Keeps the corners, signal settings and covered grid nodes of one quadrilateral, and moves them
 * between defaults, copies and a text stream. Normal and orientation are derived from the first
 * three corners, so ResetDefaults, CopyFrom and ReadItem all call ComputeNormal; code that sets
 * corners directly must do the same. The text lines carry no labels, so WriteItem and ReadItem
 * have to keep the same field order. The footprint is owned by the record and is not written to
 * the stream.
 */
#include "model/BoundaryCondition.h"

#include "model/ItemTextIo.h"
#include "model/NodeFootprint.h"
#include "model/TextIo.h"
#include "platform/CLocale.h"

#include <algorithm>
#include <cmath>

CBoundaryCondition::CBoundaryCondition() {
    ResetDefaults();
}

CBoundaryCondition::~CBoundaryCondition() {
    ResetDefaults();
}

void CBoundaryCondition::ResetDefaults() {
    m_nFormatWritten = 1;
    m_nFormatRead = 1;
    for (auto& corner : m_fCorners) std::fill(std::begin(corner), std::end(corner), 0.0f);
    m_fLDuration = 1.0f;
    m_fSDuration = 1.0f;
    m_fDelay = 0.0f;
    m_nLModeFixed = 1;
    m_nSModeFixed = 0;
    m_bDurationOnly = 0;
    m_bActive = 1;
    m_strName.clear();
    m_strLTimeFunction = "None";
    m_strSTimeFunction = "None";
    m_strLWindow = "Uniform";
    m_strSWindow = "Uniform";
    // The constructor comes through here as well; the member initialisers have by then set the
    // count to 0 and the arrays to null.
    FreeFootprint();
    ComputeNormal();
}

void CBoundaryCondition::FreeFootprint() {
    FreeNodeFootprint(m_nNodeCount, m_pNodeX, m_pNodeY, m_pNodeZ);
}

void CBoundaryCondition::ComputeNormal() {
    const float* p1 = m_fCorners[0];
    const float* p2 = m_fCorners[1];
    const float* p3 = m_fCorners[2];
    const float a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    // The second edge starts at P2, not P1. Corners (0,0,0), (1,0,0), (1,1,0) give a = (1,0,0), b
    // = (0,1,0) and n = (0,0,1), hence orientation 3.
    const float b[3] = {p3[0] - p2[0], p3[1] - p2[1], p3[2] - p2[2]};
    const float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                        a[0] * b[1] - a[1] * b[0]};
    const float r = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Coincident or collinear corners give length 0, and the division below must not happen.
    // Written as a negation, the test also catches NaN. Such a record gets the x axis as its
    // normal.
    if (!(r > 0.0f)) {
        m_nOrientation = 1;
        m_fNormal[0] = 1.0f;
        m_fNormal[1] = 0.0f;
        m_fNormal[2] = 0.0f;
        return;
    }
    for (int i = 0; i < 3; ++i) m_fNormal[i] = n[i] / r;
    // Stays 0 unless the normal lies within about 0.8 degrees of an axis. The sign is ignored, so
    // a normal along -z also gives 3.
    m_nOrientation = 0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(m_fNormal[i]) >= 0.9999f) m_nOrientation = static_cast<std::int16_t>(i + 1);
}

float CBoundaryCondition::MinOf(int axis) const {
    float v = m_fCorners[0][axis];
    for (int i = 1; i < 4; ++i) v = std::min(v, m_fCorners[i][axis]);
    return v;
}

float CBoundaryCondition::MaxOf(int axis) const {
    float v = m_fCorners[0][axis];
    for (int i = 1; i < 4; ++i) v = std::max(v, m_fCorners[i][axis]);
    return v;
}

void CBoundaryCondition::CopyFrom(const CBoundaryCondition& other) {
    // A self-copy would hand CopyNodeFootprint the same arrays as source and target.
    if (&other == this) return;
    m_strName = other.m_strName;
    m_nFormatWritten = other.m_nFormatWritten;
    m_nFormatRead = other.m_nFormatRead;
    for (int i = 0; i < 4; ++i)
        std::copy(std::begin(other.m_fCorners[i]), std::end(other.m_fCorners[i]), m_fCorners[i]);
    m_fLDuration = other.m_fLDuration;
    m_fSDuration = other.m_fSDuration;
    m_fDelay = other.m_fDelay;
    m_nLModeFixed = other.m_nLModeFixed;
    m_nSModeFixed = other.m_nSModeFixed;
    m_bDurationOnly = other.m_bDurationOnly;
    m_bActive = other.m_bActive;
    m_strLTimeFunction = other.m_strLTimeFunction;
    m_strSTimeFunction = other.m_strSTimeFunction;
    m_strLWindow = other.m_strLWindow;
    m_strSWindow = other.m_strSWindow;

    CopyNodeFootprint(other.m_nNodeCount, other.m_pNodeX, other.m_pNodeY, other.m_pNodeZ,
                      m_nNodeCount, m_pNodeX, m_pNodeY, m_pNodeZ);
    ComputeNormal();
}

int CBoundaryCondition::WriteItem(std::FILE* stream, float fileVersion) const {
    if (!stream) return 0;
    // The decimal separator of %e follows the locale, so the C locale is held until return.
    platform::ScopedCLocale locale;
    std::fprintf(stream, "%s\n", m_strName.c_str());
    std::fprintf(stream, "%d\n", m_nFormatWritten);
    if (m_nFormatWritten > 0) {
        for (const auto& corner : m_fCorners)
            for (float v : corner) std::fprintf(stream, "%e\n", static_cast<double>(v));
        for (float v : {m_fLDuration, m_fSDuration, m_fDelay})
            std::fprintf(stream, "%e\n", static_cast<double>(v));
        std::fprintf(stream, "%d\n%d\n%d\n", m_nLModeFixed, m_nSModeFixed, m_bDurationOnly);
        for (const std::string* s :
             {&m_strLTimeFunction, &m_strSTimeFunction, &m_strLWindow, &m_strSWindow})
            std::fprintf(stream, "%s\n", ItemTextOrNone(*s));
    }
    if (fileVersion >= 2.0f) std::fprintf(stream, "ItemEnd\n");
    // The stream's error flag is sticky, so one test covers all the writes above.
    return std::ferror(stream) ? 0 : 1;
}

int CBoundaryCondition::ReadItem(std::FILE* stream, const std::string& name, std::string* message) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    m_strName = name;
    ReplaceFEWithBlank(m_strName);

    ItemTextReader in(stream);
    in.Int16(m_nFormatRead);
    // For a format below 1 WriteItem puts out no field lines, so after such a format line the
    // fields keep their values.
    if (!in.AtEnd() && m_nFormatWritten >= 1 && m_nFormatRead >= 1) {
        for (auto& corner : m_fCorners)
            for (float& v : corner) in.Float(v);
        in.Float(m_fLDuration);
        in.Float(m_fSDuration);
        in.Float(m_fDelay);
        in.Int(m_nLModeFixed);
        in.Int(m_nSModeFixed);
        in.Int(m_bDurationOnly);
        in.Line(m_strLTimeFunction);
        in.Line(m_strSTimeFunction);
        in.Line(m_strLWindow);
        in.Line(m_strSWindow);
    }
    // Done before the failure checks, so the normal matches the corners even after a partial read.
    ComputeNormal();
    if (in.Refused()) {
        if (message) *message = in.RefusedText("boundary condition '" + m_strName + "'");
        return 0;
    }
    if (in.AtEnd()) {
        if (message) *message = "The file ends inside boundary condition '" + m_strName + "'.";
        return 0;
    }
    return 1;
}
