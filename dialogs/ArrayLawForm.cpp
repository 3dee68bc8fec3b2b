/*
 * Edits a record's array delay law as text and writes it back only once every field has been
 * accepted. OnInit turns the stored coefficients into a focal length and an angle and keeps a copy
 * of each text as loaded. OnButton switches the mode and EnableRule the greying. OnOk compares the
 * texts with those copies, so values the user left alone don't pass through rounding.
 */
#include "dialogs/ArrayLawForm.h"

#include "model/Transducer.h"

#include <cmath>
#include <numbers>

namespace dialogs {

namespace {

std::string Shown(double value) {
    return FormatG(static_cast<float>(value));
}

} // namespace

// The factor 1000 turns the radius into millimetres: a radius of 0.005 gives an aperture of 10,
// and a0 = 2 then shows as a focal length of 20.
ArrayLawForm::ArrayLawForm(CTransducer& record, bool receiver)
    : m_record(record), m_bReceiver(receiver), m_dAperture(2.0 * record.m_fRadius * 1000.0) {}

const std::vector<std::string>& ArrayLawForm::FocalTypeEntries() {
    static const std::vector<std::string> entries = {"Point", "X axis", "Y axis", "Z axis"};
    return entries;
}

void ArrayLawForm::BindFields(FieldTable& t) {
    t.Choice(kArrayMode, m_nModeChoice);
    t.Text(kArrayFocalLength, m_strFocalLength);
    t.Text(kArrayDeflection, m_strDeflection);
    t.Text(kArrayRegionGray, m_strRegionGray);
    t.Text(kArrayFocalType, m_strFocalType);
    for (int i = 0; i < 5; ++i) {
        t.Label(kArrayLabel0 + i, m_strLabel[i]);
        t.Text(kArrayCoef0 + i, m_strCoef[i]);
    }
}

void ArrayLawForm::OnInit() {
    m_nMode = m_record.m_nDelayMode;
    const float* a = m_record.m_fLawCoef;
    double focal = 0, angle = 0;
    // A manual law shows 0 for both, whatever a0 and a1 hold.
    if (m_nMode != 0) {
        focal = a[0] * m_dAperture;
        angle = std::atan(static_cast<double>(a[1])) * 180.0 / std::numbers::pi;
    }
    m_strFocalLength = m_strLoadedFocal = Shown(focal);
    m_strDeflection = m_strLoadedDeflection = Shown(angle);
    m_strRegionGray = FormatInteger(m_record.m_nRegionGray);
    const int type = m_record.m_nFocalType;
    // An out-of-range type shows as empty text, which matches no entry in OnOk, so the stored type
    // survives.
    m_strFocalType = type >= 0 && type < 4 ? FocalTypeEntries()[type] : "";
    for (int i = 0; i < 5; ++i) m_strCoef[i] = m_strLoadedCoef[i] = FormatNumber(a[i]);
    EnableRule();
}

void ArrayLawForm::EnableRule() {
    m_nModeChoice = m_nMode != 0 ? 0 : 1;
    for (int i = 0; i < 5; ++i) m_strLabel[i] = "a" + std::to_string(i);
    if (m_nMode == 1) {
        m_bLawEnabled = true;
        m_bCoefEnabled = false;
    } else if (m_nMode == 0) {
        m_bLawEnabled = false;
        m_bCoefEnabled = true;
    }
}

bool ArrayLawForm::IsEnabled(int control) const {
    if (control == kArrayFocalLength || control == kArrayDeflection) return m_bLawEnabled;
    if (control >= kArrayCoef0 && control < kArrayCoef0 + 5) return m_bCoefEnabled;
    return true;
}

FormResult ArrayLawForm::OnButton(int control, DialogLauncher&) {
    // A stored mode other than 0 or 1 lasts until this control is pressed; choosing Automatic then
    // makes it 1.
    if (control == kArrayMode) m_nMode = m_nModeChoice == 0 ? 1 : 0;
    if (control == kArrayMode || control == kArrayUpdate) EnableRule();
    return FormResult::Accept();
}

FormResult ArrayLawForm::OnOk() {
    FieldReader reader;
    // Parsing goes into locals, so a refused field returns with the record untouched.
    float coef[5];
    for (int i = 0; i < 5; ++i) {
        coef[i] = m_record.m_fLawCoef[i];
        // Greyed boxes count too: a value typed before the mode changed stays.
        if (m_strCoef[i] != m_strLoadedCoef[i])
            reader.Number(kArrayCoef0 + i, m_strCoef[i], coef[i]);
    }
    double focal = 0, angle = 0;
    const bool automatic = m_nMode != 0;
    if (automatic) {
        reader.Number(kArrayFocalLength, m_strFocalLength, -1e30, 1e30, focal);
        reader.Number(kArrayDeflection, m_strDeflection, -1e30, 1e30, angle);
    }
    std::uint8_t gray = 0;
    reader.Byte(kArrayRegionGray, m_strRegionGray, gray);
    // Written as a negation so that NaN is refused too; the division by the aperture below relies
    // on this.
    if (automatic && !(m_dAperture > 0))
        reader.Refuse(kArrayFocalLength,
                      "The array has no aperture: give it a radius before an automatic delay law.");
    if (!reader.ok()) return reader.result();

    if (automatic) {
        // Unchanged texts keep a stored automatic law exactly.
        const bool wasAutomatic = m_record.m_nDelayMode != 0;
        // After a switch from manual, the loaded "0" never described a0, so it must be converted
        // even when unchanged.
        if (!wasAutomatic || m_strFocalLength != m_strLoadedFocal)
            coef[0] = static_cast<float>(focal / m_dAperture);
        // An angle of 45 gives a1 = 1.
        if (!wasAutomatic || m_strDeflection != m_strLoadedDeflection)
            coef[1] = static_cast<float>(std::tan(angle * std::numbers::pi / 180.0));
    }
    // The position in this list is the stored value, so reordering the entries would change the
    // meaning of existing records.
    const auto& types = FocalTypeEntries();
    for (int i = 0; i < 4; ++i)
        if (m_strFocalType == types[i]) m_record.m_nFocalType = static_cast<std::int16_t>(i);
    m_record.m_nDelayMode = static_cast<std::int16_t>(m_nMode);
    m_record.m_nRegionGray = gray;
    for (int i = 0; i < 5; ++i) m_record.m_fLawCoef[i] = coef[i];
    return FormResult::Accept();
}

} // namespace dialogs
