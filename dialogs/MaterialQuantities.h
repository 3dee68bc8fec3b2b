// The wave quantities that the material dialog shows for the material on
// screen at the display frequency: phase velocities, attenuations and their
// slopes over frequency, impedances and wavelengths, as ten texts. Also the
// rounding of the shown phi and the program-wide display frequency.
#pragma once

#include <string>

class CMaterialProperty;

namespace dialogs {

// The frequency (Hz) at which every material dialog derives its quantities;
// 1 MHz at start, then the last frequency a material dialog stored.
float DisplayFrequency();
void SetDisplayFrequency(float hz);

// |x| with n significant digits when |x| < 10^(n-1), else |x| to one
// decimal place; 0 for 0. |x| is multiplied by 10 (in single precision)
// one or more times, k times, until it reaches 10^(n-1), rounded (halves
// up) and divided by 10^k: the float nearest that decimal.
float RoundSignificant(float x, int n);

// The ten derived texts, in the order of the dialog's statics.
enum MaterialText : int {
    kTextVL = 0,
    kTextVT,
    kTextAlphaL,
    kTextAlphaT,
    kTextSlopeL,
    kTextSlopeT,
    kTextZL,
    kTextZT,
    kTextWaveLengthL,
    kTextWaveLengthT,
    kMaterialTextCount
};

struct MaterialTexts {
    std::string text[kMaterialTextCount];
};

// The texts of a material at `frequency` Hz. An orthotropic material is
// derived from the means of its stiffness (mu* = (C44 + C55 + C66) / 3,
// lambda* = (C11 + C22 + C33) / 3 - 2 mu*), and its velocity, impedance and
// wavelength texts add the values along x, y, z (longitudinal) and for C66,
// C44, C55 (shear) in brackets.
MaterialTexts DeriveMaterialTexts(const CMaterialProperty& material, float frequency);

} // namespace dialogs
