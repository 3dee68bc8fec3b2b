/*
 * Checks the texts that DeriveMaterialTexts builds from a CMaterialProperty and a frequency,
 * together with the rounding and the shared display frequency. Material fills in the elastic
 * constants and density, and each test then adds damping or stiffness before deriving. Simple
 * inputs are compared as whole strings. Damped and orthotropic ones are scanned back into numbers
 * and compared with values worked out here in double precision, because the tested code yields
 * single-precision results.
 */
#include "dialogs/MaterialQuantities.h"

#include "model/MaterialProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace dialogs;

CMaterialProperty Material(float lambda, float mu, float density) {
    CMaterialProperty m;
    m.m_fLambda = lambda;
    m.m_fMu = mu;
    m.m_fDensity = density;
    return m;
}

// The sign is dropped: -0.123456 gives 0.1235. From 1000 upwards one decimal is still kept, so
// 1234.56 becomes 1234.6, where four digits alone would give 1235.
TEST(MaterialQuantities, RoundSignificantKeepsFourDigitsOrOneDecimal) {
    const struct {
        float x, rounded;
    } cases[] = {
        {0.123456f, 0.1235f},  {5000.0f, 5000.0f},        {1234.56f, 1234.6f}, {0.0f, 0.0f},
        {-0.123456f, 0.1235f}, {0.00012345f, 0.0001235f}, {999.95f, 1000.0f},  {7.0f, 7.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundSignificant(c.x, 4), c.rounded) << c.x;
}

TEST(MaterialQuantities, AnUndampedMaterialShowsItsVelocitiesImpedancesAndWavelengths) {
    // The inputs give round answers: VL = sqrt((2e9 + 2 * 1e9) / 1000) = 2000 and VT = sqrt(1e9 /
    // 1000) = 1000. Impedance is density times velocity, 1000 * 2000 = 2 MRayl, and 2000 m/s at 1
    // MHz is a 2 mm wavelength.
    const MaterialTexts t = DeriveMaterialTexts(Material(2000e6f, 1000e6f, 1000), 1e6f);
    const char* expected[kMaterialTextCount] = {
        "VL = 2000 (m/s)",
        "VT = 1000 (m/s)",
        "AlphaL = 0 (dB/cm)",
        "AlphaT = 0 (dB/cm)",
        "d(AlphaL)/df = 0 (dB/cm/MHz)",
        "d(AlphaT)/df = 0 (dB/cm/MHz)",
        "ZL = 2 (MRayl)",
        "ZT = 1 (MRayl)",
        "L. Wave Length = 2 (mm)",
        "T. Wave Length = 1 (mm)",
    };
    for (int i = 0; i < kMaterialTextCount; ++i) EXPECT_EQ(t.text[i], expected[i]);
}

// The Kelvin-Voigt formulas in double precision, for comparison.
struct Wave {
    double velocity, attenuationDbPerM;
};
// M is the elastic modulus and W the viscous part at this frequency, so r is the magnitude of the
// complex modulus. With viscosity 0, r equals M, the velocity reduces to sqrt(M / rho) and the
// attenuation to 0. The factor 8.685889 is 20 / ln 10, from nepers to decibels.
Wave KelvinVoigt(double M, double viscosity, double f, double rho) {
    const double w = 2 * M_PI * f, W = w * viscosity;
    const double r = std::sqrt(M * M + W * W);
    return {std::sqrt(2.0) * std::sqrt(r * r / rho) / std::sqrt(M + r),
            w / std::sqrt(2.0) * W * std::sqrt(rho / (r * r)) / std::sqrt(M + r) * 8.685889};
}

double Number(const std::string& text, const char* format) {
    // Starting from NAN makes the later EXPECT_NEAR fail as well when nothing could be scanned.
    double v = NAN;
    EXPECT_EQ(std::sscanf(text.c_str(), format, &v), 1) << text;
    return v;
}

TEST(MaterialQuantities, ADampedMaterialShowsItsAttenuationAndSlope) {
    CMaterialProperty m = Material(2.0e9f, 1.0e9f, 1000);
    m.m_nDamping = 1;
    m.m_fEta = 2.0f;
    m.m_fPhi = 1.0f;
    const double f = 2e6;
    const MaterialTexts t = DeriveMaterialTexts(m, static_cast<float>(f));
    // The longitudinal wave uses lambda + 2 mu = 4e9 with viscosity phi + 2 eta = 1 + 2 * 2 = 5.
    // The transverse wave uses mu = 1e9 with eta = 2.
    const Wave L = KelvinVoigt(4.0e9, 1.0 + 2 * 2.0, f, 1000);
    const Wave T = KelvinVoigt(1.0e9, 2.0, f, 1000);
    // The slope is a forward difference over 0.1 % of f, here 2000 Hz. In the table 0.01 turns per
    // metre into per centimetre and 1e6 turns per hertz into per megahertz.
    const Wave L1 = KelvinVoigt(4.0e9, 5.0, 1.001 * f, 1000);
    const Wave T1 = KelvinVoigt(1.0e9, 2.0, 1.001 * f, 1000);
    const struct {
        int text;
        const char* format;
        double value;
    } cases[] = {
        {kTextVL, "VL = %lg (m/s)", L.velocity},
        {kTextVT, "VT = %lg (m/s)", T.velocity},
        {kTextAlphaL, "AlphaL = %lg (dB/cm)", L.attenuationDbPerM * 0.01},
        {kTextAlphaT, "AlphaT = %lg (dB/cm)", T.attenuationDbPerM * 0.01},
        {kTextSlopeL, "d(AlphaL)/df = %lg (dB/cm/MHz)",
         (L1.attenuationDbPerM - L.attenuationDbPerM) / (0.001 * f) * 0.01 * 1e6},
        {kTextSlopeT, "d(AlphaT)/df = %lg (dB/cm/MHz)",
         (T1.attenuationDbPerM - T.attenuationDbPerM) / (0.001 * f) * 0.01 * 1e6},
        {kTextZL, "ZL = %lg (MRayl)", L.velocity * 1000 * 1e-6},
        {kTextZT, "ZT = %lg (MRayl)", T.velocity * 1000 * 1e-6},
        {kTextWaveLengthL, "L. Wave Length = %lg (mm)", L.velocity / f * 1000},
        {kTextWaveLengthT, "T. Wave Length = %lg (mm)", T.velocity / f * 1000},
    };
    for (const auto& c : cases) {
        // The tolerance is relative, so an expected value of zero would leave no margin at all.
        EXPECT_GT(c.value, 0) << c.format;
        // The slopes difference two close single-precision values.
        const double tolerance = c.text == kTextSlopeL || c.text == kTextSlopeT ? 2e-2 : 2e-5;
        EXPECT_NEAR(Number(t.text[c.text], c.format), c.value, tolerance * c.value)
            << t.text[c.text];
    }
}

TEST(MaterialQuantities, AnOrthotropicMaterialAddsItsDirectionsInBrackets) {
    // Lambda and mu of 1 Pa would give velocities far below 1 m/s, so the expected values can only
    // come from the stiffness array.
    CMaterialProperty m = Material(1, 1, 1000);
    m.m_nOrthotropic = 1;
    // C11 C12 C13 C22 C23 C33 C44 C55 C66: directions distinct so the order shows.
    const float C[9] = {4.0e9f, 0, 0, 6.25e9f, 0, 9.0e9f, 1.0e9f, 1.44e9f, 0.64e9f};
    std::copy(C, C + 9, m.m_fStiffness);
    const MaterialTexts t = DeriveMaterialTexts(m, 1e6f);
    // mu* = (1 + 1.44 + 0.64) / 3 GPa; lambda* + 2 mu* = (4 + 6.25 + 9) / 3 GPa.
    const double mainL = std::sqrt((4.0e9 + 6.25e9 + 9.0e9) / 3 / 1000);
    const double mainT = std::sqrt((1.0e9 + 1.44e9 + 0.64e9) / 3 / 1000);
    // The brackets list x, y, z. Longitudinal values follow C11, C22, C33, but the transverse ones
    // follow C66, C44, C55, giving 800, 1000, 1200. At 1000 kg/m3 and 1 MHz, MRayl and mm are both
    // the velocity times 1e-3.
    const struct {
        int text;
        const char* format;
        double main, x, y, z;
    } cases[] = {
        {kTextVL, "VL = %lg (%lg, %lg, %lg)(m/s)", mainL, 2000, 2500, 3000},
        {kTextVT, "VT = %lg (%lg, %lg, %lg)(m/s)", mainT, 800, 1000, 1200},
        {kTextZL, "ZL = %lg (%lg, %lg, %lg)(MRayl)", mainL * 1e-3, 2, 2.5, 3},
        {kTextZT, "ZT = %lg (%lg, %lg, %lg)(MRayl)", mainT * 1e-3, 0.8, 1, 1.2},
        {kTextWaveLengthL, "L. Wave Length = %lg (%lg, %lg, %lg)(mm)", mainL * 1e-3, 2, 2.5, 3},
        {kTextWaveLengthT, "T. Wave Length = %lg (%lg, %lg, %lg)(mm)", mainT * 1e-3, 0.8, 1, 1.2},
    };
    for (const auto& c : cases) {
        double v[4] = {};
        ASSERT_EQ(std::sscanf(t.text[c.text].c_str(), c.format, &v[0], &v[1], &v[2], &v[3]), 4)
            << t.text[c.text];
        const double want[4] = {c.main, c.x, c.y, c.z};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], want[i], 1e-5 * want[i]) << t.text[c.text];
    }
    // The attenuation text has no bracketed directions, even for an orthotropic material.
    EXPECT_EQ(t.text[kTextAlphaL], "AlphaL = 0 (dB/cm)");
}

TEST(MaterialQuantities, EqualOrthotropicDirectionsEqualTheMainValue) {
    CMaterialProperty m = Material(1, 1, 7800);
    m.m_nOrthotropic = 1;
    const float C[9] = {2.7e11f, 1.1e11f, 1.1e11f, 2.7e11f, 1.1e11f, 2.7e11f, 8e10f, 8e10f, 8e10f};
    std::copy(C, C + 9, m.m_fStiffness);
    const MaterialTexts t = DeriveMaterialTexts(m, 1e6f);
    for (int text : {kTextVL, kTextVT, kTextZL, kTextZT, kTextWaveLengthL, kTextWaveLengthT}) {
        const std::string& s = t.text[text];
        // Cuts out the text between "= " and " (". In "VL = 2000 (2000, ..." these are found at 3
        // and 9, so 9 - 3 - 2 = 4 characters are taken. Comparing text requires the mean and the
        // directions to round alike.
        const std::string main = s.substr(s.find("= ") + 2, s.find(" (") - s.find("= ") - 2);
        EXPECT_NE(s.find("(" + main + ", " + main + ", " + main + ")"), std::string::npos) << s;
    }
}

TEST(MaterialQuantities, TheDisplayFrequencyIsKeptForTheProgram) {
    EXPECT_FLOAT_EQ(DisplayFrequency(), 1e6f);
    SetDisplayFrequency(2e6f);
    EXPECT_FLOAT_EQ(DisplayFrequency(), 2e6f);
    // The frequency outlives the test, and the first expectation above relies on 1 MHz, so it is
    // put back.
    SetDisplayFrequency(1e6f);
}

} // namespace
