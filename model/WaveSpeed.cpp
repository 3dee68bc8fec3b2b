/*
 * Speeds and attenuations come from a complex modulus with elastic part M and viscous part W =
 * omega times viscosity. The public functions form M and W for the longitudinal or shear wave and
 * pass them to Velocity or Attenuation, which hold the shared formulas. Each step is stored in its
 * own float, so merging or reordering expressions can change the last digits.
 */
#include "model/WaveSpeed.h"

#include <cmath>

namespace {
// One unit in the last place below the single-precision pi, as the stored
// results of earlier versions were computed with it.
constexpr float kPi = 3.1415925f;
// This is 20 / ln 10, the decibels in one neper.
constexpr float kNeperToDb = 8.685889f;

float Omega(float frequency, int damping) {
    // Any flag other than 1 gives omega 0 and hence W = 0: speeds become independent of frequency
    // and attenuations vanish.
    if (damping != 1) return 0.0f;
    const float twoPi = 2.0f * kPi;
    return twoPi * frequency;
}

// v = sqrt(2) sqrt((M^2 + W^2) / rho) / sqrt(M + sqrt(M^2 + W^2))
float Velocity(float m, float w, float density) {
    // With both parts zero the formula would be 0 / 0. When W is 0 it reduces to sqrt(M / rho), so
    // M = 2.25e9 and density 1000 give 1500 m/s; W = M raises that by about 29 percent.
    if (!(m > 0.0f) && !(w > 0.0f)) return 0.0f;
    const float m2 = m * m;
    const float w2 = w * w;
    const float sum = m2 + w2;
    const float root = std::sqrt(sum);
    const float num = std::sqrt(sum / density);
    const float den = std::sqrt(m + root);
    const float s2 = std::sqrt(2.0f);
    const float a = s2 * num;
    return a / den;
}

// a = (omega / sqrt(2)) W sqrt(rho / (M^2 + W^2)) / sqrt(M + sqrt(M^2 + W^2)), in dB/m
float Attenuation(float m, float w, float omega, float density) {
    // A lossless material returns here; beyond this point sum is a divisor.
    if (!(w > 0.0f)) return 0.0f;
    const float m2 = m * m;
    const float w2 = w * w;
    const float sum = m2 + w2;
    const float root = std::sqrt(sum);
    const float s2 = std::sqrt(2.0f);
    const float f = omega / s2;
    const float g = f * w;
    const float h = std::sqrt(density / sum);
    const float gh = g * h;
    const float den = std::sqrt(m + root);
    const float nepers = gh / den;
    return nepers * kNeperToDb;
}
} // namespace

float CalcPWaveVelocity(float lambda, float mu, float phi, float eta, float frequency,
                        float density, int damping) {
    const float omega = Omega(frequency, damping);
    const float m = lambda + 2.0f * mu;
    const float visc = phi + 2.0f * eta;
    const float w = omega * visc;
    return Velocity(m, w, density);
}

float CalcSWaveVelocity(float mu, float eta, float frequency, float density, int damping) {
    const float omega = Omega(frequency, damping);
    const float w = omega * eta;
    return Velocity(mu, w, density);
}

float CalcPWaveAttenuation(float lambda, float mu, float phi, float eta, float frequency,
                           float density, int damping) {
    // M and W are formed exactly as in CalcPWaveVelocity, so both results describe the same wave;
    // keep the two in step.
    const float omega = Omega(frequency, damping);
    const float m = lambda + 2.0f * mu;
    const float visc = phi + 2.0f * eta;
    const float w = omega * visc;
    return Attenuation(m, w, omega, density);
}

float CalcSWaveAttenuation(float, float mu, float, float eta, float frequency, float density,
                           int damping) {
    const float omega = Omega(frequency, damping);
    const float w = omega * eta;
    return Attenuation(mu, w, omega, density);
}
