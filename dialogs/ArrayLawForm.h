// The array dialogs of sources and receivers ("Source Array Configuration",
// "Receiver Array Configuration"): the delay law of a phased array. In the
// automatic mode the law is a focal length and a deflection angle (stored
// as a0 = focal length / aperture and a1 = tan(angle)); in the manual mode
// the five coefficients a0 to a4 of the polynomial. Also the focal type and
// the gray level of the material the delays are computed for.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>
#include <vector>

class CTransducer;

namespace dialogs {

enum ArrayLawControl : int {
    kArrayMode = 1100,   // radio group: 0 "Automatic", 1 "Manual"; pressed when clicked
    kArrayFocalLength,   // "Focal Length (mm)\n( 0 means unfocussed)"
    kArrayDeflection,    // "Deflection Angle (Deg.)"
    kArrayRegionGray,    // "Region Gray Level"
    kArrayFocalType,     // sorted drop-down of the focal types
    kArrayLabel0 = 1110, // labels "a0" to "a4" (kArrayLabel0 + i)
    kArrayCoef0 = 1120,  // a0 to a4 (kArrayCoef0 + i)
    kArrayUpdate = 1130, // button "&Update"
};

class ArrayLawForm : public Form {
public:
    // The law of the record (a source's or a receiver's), whose aperture is
    // twice its radius; OK writes the focal type, delay mode, region gray
    // level and a0 to a4 back into it.
    ArrayLawForm(CTransducer& record, bool receiver);

    int DialogId() const override { return m_bReceiver ? 175 : 174; }
    std::string Title() const override {
        return m_bReceiver ? "Receiver Array Configuration" : "Source Array Configuration";
    }
    unsigned HelpId() const override { return 0x20000 + DialogId(); }
    void BindFields(FieldTable& table) override;
    void OnInit() override;
    // A refused number keeps the dialog open; an automatic law needs an
    // aperture (a radius of 0 would make a0 infinite).
    FormResult OnOk() override;
    // kArrayMode (after the binder set the choice): the chosen mode and its
    // enabling; kArrayUpdate: the enabling of the current mode.
    FormResult OnButton(int control, DialogLauncher& launcher) override;
    // Automatic (mode 1) enables the focal length and the angle and greys
    // a0 to a4, manual (0) the reverse; another mode changes no enabling.
    bool IsEnabled(int control) const override;

    static const std::vector<std::string>& FocalTypeEntries();

    double Aperture() const { return m_dAperture; } // mm
    int DelayMode() const { return m_nMode; }

    int m_nModeChoice = 0; // 0 Automatic, 1 Manual
    std::string m_strFocalLength, m_strDeflection, m_strRegionGray, m_strFocalType;
    std::string m_strLabel[5];
    std::string m_strCoef[5];

private:
    void EnableRule();

    CTransducer& m_record;
    bool m_bReceiver;
    double m_dAperture;
    int m_nMode = 1;
    bool m_bLawEnabled = true, m_bCoefEnabled = true;
    // The texts as loaded: an unchanged text keeps the stored value exactly.
    std::string m_strLoadedFocal, m_strLoadedDeflection, m_strLoadedCoef[5];
};

} // namespace dialogs
