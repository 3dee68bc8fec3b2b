/*
 * Copies a material record and converts it to and from its text lines. WriteItem and ReadItem walk
 * the fields in the same order, and the format number after the name decides which groups follow:
 * format 1 has the basic values, formats 2 and 3 add the piezoelectric and stiffness tables. A
 * change of order or count has to be made in both methods. ReadItem fills the object as it goes,
 * so a failed read can leave it partly changed.
 */
#include "model/MaterialProperty.h"

#include "model/ItemTextIo.h"
#include "model/TextIo.h"
#include "platform/CLocale.h"

#include <algorithm>

// The list operations store and shift items through this method, so a field left out here would
// keep the value of the slot's former item.
void CMaterialProperty::CopyFrom(const CMaterialProperty& other) {
    if (&other == this) return;
    m_strName = other.m_strName;
    m_nFormatWritten = other.m_nFormatWritten;
    m_nFormatRead = other.m_nFormatRead;
    m_fMu = other.m_fMu;
    m_fLambda = other.m_fLambda;
    m_fEta = other.m_fEta;
    m_fPhi = other.m_fPhi;
    m_fDensity = other.m_fDensity;
    m_nDamping = other.m_nDamping;
    m_nGrayLevel = other.m_nGrayLevel;
    m_nLibraryMark = other.m_nLibraryMark;
    m_nPiezoelectric = other.m_nPiezoelectric;
    std::copy(std::begin(other.m_fPiezo), std::end(other.m_fPiezo), m_fPiezo);
    std::copy(std::begin(other.m_fDielectric), std::end(other.m_fDielectric), m_fDielectric);
    m_nOrthotropic = other.m_nOrthotropic;
    std::copy(std::begin(other.m_fStiffness), std::end(other.m_fStiffness), m_fStiffness);
}

namespace {
void WriteRow(std::FILE* stream, const float* values, int count) {
    for (int i = 0; i < count; ++i) std::fprintf(stream, "%e ", static_cast<double>(values[i]));
    std::fprintf(stream, "\n");
}
} // namespace

int CMaterialProperty::WriteItem(std::FILE* stream, float fileVersion) const {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    std::fprintf(stream, "%s\n", m_strName.c_str());
    std::fprintf(stream, "%d\n", m_nFormatWritten);
    // Another format number leaves only the name, that number and, from version 2.0 on, the end
    // line.
    if (m_nFormatWritten >= 1 && m_nFormatWritten <= 3) {
        for (float v : {m_fDensity, m_fLambda, m_fMu, m_fPhi, m_fEta})
            std::fprintf(stream, "%e\n", static_cast<double>(v));
        std::fprintf(stream, "%d\n", m_nGrayLevel);
        std::fprintf(stream, "%d\n", m_nDamping);
    }
    if (m_nFormatWritten == 2 || m_nFormatWritten == 3) {
        std::fprintf(stream, "%d\n", m_nPiezoelectric);
        WriteRow(stream, m_fPiezo, kPiezoCount);
        WriteRow(stream, m_fDielectric, kDielectricCount);
        std::fprintf(stream, "%d\n", m_nOrthotropic);
        float stiffness[kStiffnessCount];
        // The reordering works on a copy, so the member table keeps its own order. With C44 = 1,
        // C55 = 2 and C66 = 3, format 2 ends the row with 3 1 2 and format 3 with 1 2 3.
        std::copy(std::begin(m_fStiffness), std::end(m_fStiffness), stiffness);
        if (m_nFormatWritten == 2) {
            // Format 2 keeps the shear stiffnesses in the order C66, C44, C55.
            stiffness[6] = m_fStiffness[kC66];
            stiffness[7] = m_fStiffness[kC44];
            stiffness[8] = m_fStiffness[kC55];
        }
        WriteRow(stream, stiffness, kStiffnessCount);
    }
    if (fileVersion >= 2.0f) std::fprintf(stream, "ItemEnd\n");
    // The stream's error flag stays set once raised, so one test here covers the writes above.
    return std::ferror(stream) ? 0 : 1;
}

int CMaterialProperty::ReadItem(std::FILE* stream, const std::string& name, float fileVersion,
                                std::string* message) {
    if (!stream) return 0;
    platform::ScopedCLocale locale;
    m_strName = name;
    ReplaceFEWithBlank(m_strName);

    ItemTextReader in(stream);
    // The number read does not change m_nFormatWritten, which alone decides how WriteItem stores
    // the record.
    in.Int16(m_nFormatRead);
    if (!in.AtEnd() && m_nFormatRead >= 1 && m_nFormatRead <= 3) {
        in.Float(m_fDensity);
        in.Float(m_fLambda);
        in.Float(m_fMu);
        in.Float(m_fPhi);
        in.Float(m_fEta);
        in.Byte(m_nGrayLevel);
        in.Int(m_nDamping);
    }
    if (!in.AtEnd() && (m_nFormatRead == 2 || m_nFormatRead == 3)) {
        in.Int(m_nPiezoelectric);
        for (float& v : m_fPiezo) in.Float(v);
        for (float& v : m_fDielectric) in.Float(v);
        in.Int(m_nOrthotropic);
        for (int i = 0; i < 6; ++i) in.Float(m_fStiffness[i]);
        if (m_nFormatRead == 2) {
            // Stored as C66, C44, C55.
            in.Float(m_fStiffness[kC66]);
            in.Float(m_fStiffness[kC44]);
            in.Float(m_fStiffness[kC55]);
        } else {
            for (int i = 6; i < kStiffnessCount; ++i) in.Float(m_fStiffness[i]);
        }
    }
    // This test comes before the one for a cut record: after a refusal SkipToItemEnd returns 0,
    // which would be reported as the file ending.
    if (in.Refused()) {
        if (message) *message = in.RefusedText("material '" + m_strName + "'");
        return 0;
    }
    // Later formats may add fields before the end line; they are skipped.
    const bool cut = in.AtEnd() || (fileVersion >= 2.0f && !in.SkipToItemEnd());
    // Records before version 2.0 have no end line, so no skip is made for them; it would swallow
    // the lines that follow.
    if (cut) {
        if (message) *message = "The file ends inside material '" + m_strName + "'.";
        return 0;
    }
    return 1;
}
