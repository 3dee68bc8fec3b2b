/*
 * Computes the wave quantities shown for a material and prints them as ten texts.
 * DeriveMaterialTexts takes the material in SI units and a frequency in Hz, gets velocities and
 * attenuations from the wave speed functions, and derives slopes, impedances and wavelengths from
 * them. An orthotropic material is first reduced to averaged constants, then also worked out per
 * axis. The display frequency kept here is shared by the dialogs that read and set it.
 */
#include "dialogs/MaterialQuantities.h"

#include "model/MaterialProperty.h"
#include "model/WaveSpeed.h"
#include "platform/CLocale.h"

#include <cmath>
#include <cstdio>

namespace dialogs {

namespace {

// In Hz, starting at 1 MHz. It outlives the dialogs, so a newly opened one starts with the
// frequency last set.
float g_fDisplayFrequency = 1.0e6f;

std::string Print(const char* format, float a) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(a));
    return buf;
}

std::string Print(const char* format, float a, const float b[3]) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(a), static_cast<double>(b[0]),
                  static_cast<double>(b[1]), static_cast<double>(b[2]));
    return buf;
}

// Wavelength in mm of a velocity at f Hz; below 1e-6 mm it shows as 0.
float WaveLengthMm(float velocity, float f) {
    // 1500 m/s at 1e6 Hz gives 0.0015 m, so 1.5 mm. A frequency of 0 or less gives 0 and avoids
    // the division.
    const float metres = f > 0 ? velocity / f : 0.0f;
    const float mm = metres * 1000.0f;
    return mm < 1e-6f ? 0.0f : mm;
}

} // namespace

float DisplayFrequency() {
    return g_fDisplayFrequency;
}

void SetDisplayFrequency(float hz) {
    g_fDisplayFrequency = hz;
}

float RoundSignificant(float x, int n) {
    // Zero would never reach the limit below, and the loop would not end.
    if (x == 0) return 0;
    float a = std::fabs(x);
    const float limit = std::pow(10.0f, static_cast<float>(n - 1));
    int k = 0;
    // For 0.123456 and n = 4 the limit is 1000: four steps give 1234.56, which rounds to 1235 and
    // is divided by 10^4.
    do {
        a *= 10.0f;
        ++k;
    } while (a < limit);
    a = std::floor(a + 0.5f);
    // One division by 10^k rather than k multiplications by 0.1, whose
    // float errors add up: the result is the float nearest the rounded
    // decimal, so 0.123456 gives 0.1235 and not 0.123500004.
    double scale = 1;
    for (int i = 0; i < k; ++i) scale *= 10;
    return static_cast<float>(a / scale);
}

MaterialTexts DeriveMaterialTexts(const CMaterialProperty& m, float f) {
    const bool ortho = m.m_nOrthotropic == 1;
    const float* C = m.m_fStiffness;
    float lambda = m.m_fLambda, mu = m.m_fMu;
    if (ortho) {
        // Averages stand in for the single lambda and mu: shear values 2, 3, 4 and axial values
        // 10, 11, 12 give mu = 3 and lambda = 11 - 6 = 5.
        mu = (C[6] + C[7] + C[8]) / 3.0f;
        lambda = (C[0] + C[3] + C[5]) / 3.0f - 2.0f * mu;
    }
    const float phi = m.m_fPhi, eta = m.m_fEta, rho = m.m_fDensity;
    const int damping = m.m_nDamping;

    const float vl = CalcPWaveVelocity(lambda, mu, phi, eta, f, rho, damping);
    const float vt = CalcSWaveVelocity(mu, eta, f, rho, damping);
    const float al = CalcPWaveAttenuation(lambda, mu, phi, eta, f, rho, damping);
    const float at = CalcSWaveAttenuation(lambda, mu, phi, eta, f, rho, damping);
    // The slopes are forward differences: attenuation is computed again 0.1 % higher and the
    // change divided by that step, 1000 Hz at 1 MHz.
    const float f1 = 1.001f * f;
    const float al1 = CalcPWaveAttenuation(lambda, mu, phi, eta, f1, rho, damping);
    const float at1 = CalcSWaveAttenuation(lambda, mu, phi, eta, f1, rho, damping);
    const float df = 0.001f * f;
    const float slopeL = (al1 - al) / df, slopeT = (at1 - at) / df;
    // The factor 1e-6 turns Rayl into MRayl: 1500 m/s at 1000 kg/m^3 gives 1.5.
    const float zl = vl * rho * 1e-6f, zt = vt * rho * 1e-6f;
    const float wl = WaveLengthMm(vl, f), wt = WaveLengthMm(vt, f);

    // snprintf takes its decimal separator from the locale; the guard lives to the end of the
    // function and so covers both returns.
    platform::ScopedCLocale locale;
    MaterialTexts t;
    t.text[kTextAlphaL] = Print("AlphaL = %g (dB/cm)", al * 0.01f);
    t.text[kTextAlphaT] = Print("AlphaT = %g (dB/cm)", at * 0.01f);
    // The factor 0.01 goes from per metre to per centimetre and 1e6 from per Hz to per MHz: 5e-6
    // becomes 0.05.
    t.text[kTextSlopeL] = Print("d(AlphaL)/df = %g (dB/cm/MHz)", slopeL * 0.01f * 1e6f);
    t.text[kTextSlopeT] = Print("d(AlphaT)/df = %g (dB/cm/MHz)", slopeT * 0.01f * 1e6f);
    if (!ortho) {
        t.text[kTextVL] = Print("VL = %g (m/s)", vl);
        t.text[kTextVT] = Print("VT = %g (m/s)", vt);
        t.text[kTextZL] = Print("ZL = %g (MRayl)", zl);
        t.text[kTextZT] = Print("ZT = %g (MRayl)", zt);
        t.text[kTextWaveLengthL] = Print("L. Wave Length = %g (mm)", wl);
        t.text[kTextWaveLengthT] = Print("T. Wave Length = %g (mm)", wt);
        return t;
    }

    // Along x, y, z for the longitudinal waves; C66, C44, C55 for the shear.
    const float lambdas[3] = {C[0] - 2.0f * mu, C[3] - 2.0f * mu, C[5] - 2.0f * mu};
    const float shears[3] = {C[8], C[6], C[7]};
    float vls[3], vts[3], zls[3], zts[3], wls[3], wts[3];
    for (int i = 0; i < 3; ++i) {
        vls[i] = CalcPWaveVelocity(lambdas[i], mu, phi, eta, f, rho, damping);
        vts[i] = CalcSWaveVelocity(shears[i], eta, f, rho, damping);
        zls[i] = vls[i] * rho * 1e-6f;
        zts[i] = vts[i] * rho * 1e-6f;
        wls[i] = WaveLengthMm(vls[i], f);
        wts[i] = WaveLengthMm(vts[i], f);
    }
    // The averaged value comes first, with the three per-axis values in brackets.
    t.text[kTextVL] = Print("VL = %g (%g, %g, %g)(m/s)", vl, vls);
    t.text[kTextVT] = Print("VT = %g (%g, %g, %g)(m/s)", vt, vts);
    t.text[kTextZL] = Print("ZL = %g (%g, %g, %g)(MRayl)", zl, zls);
    t.text[kTextZT] = Print("ZT = %g (%g, %g, %g)(MRayl)", zt, zts);
    t.text[kTextWaveLengthL] = Print("L. Wave Length = %g (%g, %g, %g)(mm)", wl, wls);
    t.text[kTextWaveLengthT] = Print("T. Wave Length = %g (%g, %g, %g)(mm)", wt, wts);
    return t;
}

} // namespace dialogs
