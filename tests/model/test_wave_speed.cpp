/*
 * Checks P and S wave velocity and attenuation in two ways: against round numbers without damping,
 * and against a double precision reference with damping. The reference works on one modulus and
 * one viscosity, so a single function serves both wave types: P waves pass lambda + 2 mu and phi +
 * 2 eta, S waves pass mu and eta. The damping flag switches the viscous part on only when it is 1.
 */
#include "model/WaveSpeed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The Kelvin-Voigt formulas evaluated in double, independently of the
// float implementation.
struct Reference {
    double velocity;
    double attenuationDb;
};

// Without damping omega is 0, so w vanishes and the velocity reduces to sqrt(m / density).
Reference KelvinVoigt(double m, double viscosity, double frequency, double density, int damping) {
    const double omega = damping == 1 ? 2.0 * 3.1415925 * frequency : 0.0;
    const double w = omega * viscosity;
    const double sum = m * m + w * w;
    Reference r{0.0, 0.0};
    // With modulus and viscous part both zero the quotient would be 0/0, so the velocity stays at
    // its initial 0. The attenuation needs w alone to be positive.
    if (m > 0.0 || w > 0.0)
        r.velocity = std::sqrt(2.0) * std::sqrt(sum / density) / std::sqrt(m + std::sqrt(sum));
    if (w > 0.0)
        r.attenuationDb = (omega / std::sqrt(2.0)) * w * std::sqrt(density / sum) /
                          std::sqrt(m + std::sqrt(sum)) * 8.685889;
    return r;
}

// The tolerance scales with the expected value because velocities and attenuations differ by
// orders of magnitude. The tiny constant keeps it above zero when the expected value is 0.
void ExpectNearRelative(double expected, float actual) {
    EXPECT_NEAR(actual, expected, 1e-5 * std::fabs(expected) + 1e-30);
}

TEST(WaveSpeed, UndampedVelocitiesOfASimpleSolid) {
    // M = 2e9 + 2 * 1e9 = 4e9, and sqrt(4e9 / 1000) = 2000. For the S wave sqrt(1e9 / 1000) =
    // 1000.
    EXPECT_FLOAT_EQ(CalcPWaveVelocity(2e9f, 1e9f, 0.0f, 0.0f, 1e6f, 1000.0f, 0), 2000.0f);
    EXPECT_FLOAT_EQ(CalcSWaveVelocity(1e9f, 0.0f, 1e6f, 1000.0f, 0), 1000.0f);
    // Viscosities count only when damping is on.
    EXPECT_FLOAT_EQ(CalcPWaveVelocity(2e9f, 1e9f, 5.0f, 3.0f, 1e6f, 1000.0f, 0), 2000.0f);
}

TEST(WaveSpeed, ZeroShearModulusAndNoDampingGiveZero) {
    EXPECT_EQ(CalcSWaveVelocity(0.0f, 0.0f, 1e6f, 1000.0f, 0), 0.0f);
    EXPECT_EQ(CalcSWaveVelocity(0.0f, 2.0f, 1e6f, 1000.0f, 0), 0.0f);
    EXPECT_EQ(CalcPWaveAttenuation(2e9f, 1e9f, 1.0f, 1.0f, 1e6f, 1000.0f, 0), 0.0f);
    EXPECT_EQ(CalcSWaveAttenuation(2e9f, 1e9f, 1.0f, 1.0f, 1e6f, 1000.0f, 0), 0.0f);
    // Damping is on only for the value 1.
    EXPECT_EQ(CalcSWaveAttenuation(2e9f, 1e9f, 1.0f, 1.0f, 1e6f, 1000.0f, 2), 0.0f);
}

TEST(WaveSpeed, DampedValuesMatchTheFormulas) {
    struct Case {
        float lambda, mu, phi, eta, frequency, density;
    };
    // The rows with mu = 0 still have an S velocity, carried by eta alone, so they take the path
    // where m is 0 and w is not.
    const Case cases[] = {
        {2e9f, 1e9f, 2.0f, 1.0f, 1e6f, 1000.0f},    // weak damping
        {2.25e9f, 0.0f, 1.5f, 0.8f, 5e6f, 1000.0f}, // fluid with viscosity
        {1e6f, 2e5f, 10.0f, 50.0f, 1e5f, 1200.0f},  // strong damping (W comparable to M)
        {0.0f, 0.0f, 0.0f, 3.0f, 2e6f, 900.0f},     // viscous only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lambda " << c.lambda << " mu " << c.mu);
        const Reference p =
            KelvinVoigt(double(c.lambda) + 2.0 * double(c.mu), double(c.phi) + 2.0 * double(c.eta),
                        c.frequency, c.density, 1);
        const Reference s = KelvinVoigt(c.mu, c.eta, c.frequency, c.density, 1);
        ExpectNearRelative(
            p.velocity, CalcPWaveVelocity(c.lambda, c.mu, c.phi, c.eta, c.frequency, c.density, 1));
        ExpectNearRelative(s.velocity, CalcSWaveVelocity(c.mu, c.eta, c.frequency, c.density, 1));
        ExpectNearRelative(p.attenuationDb, CalcPWaveAttenuation(c.lambda, c.mu, c.phi, c.eta,
                                                                 c.frequency, c.density, 1));
        ExpectNearRelative(s.attenuationDb, CalcSWaveAttenuation(c.lambda, c.mu, c.phi, c.eta,
                                                                 c.frequency, c.density, 1));
        // Without this check an attenuation of zero in both the reference and the function would
        // pass unnoticed.
        EXPECT_GT(p.attenuationDb, 0.0);
    }
}

} // namespace
