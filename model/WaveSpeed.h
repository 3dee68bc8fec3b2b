// Phase velocities and attenuations of a Kelvin-Voigt material. Every
// intermediate is rounded to a 32-bit float, so results are reproducible.
#pragma once

// Longitudinal phase velocity, m/s.
float CalcPWaveVelocity(float lambda, float mu, float phi, float eta, float frequency,
                        float density, int damping);
// Shear phase velocity, m/s.
float CalcSWaveVelocity(float mu, float eta, float frequency, float density, int damping);
// Longitudinal attenuation, dB per metre.
float CalcPWaveAttenuation(float lambda, float mu, float phi, float eta, float frequency,
                           float density, int damping);
// Shear attenuation, dB per metre (lambda and phi are not used).
float CalcSWaveAttenuation(float lambda, float mu, float phi, float eta, float frequency,
                           float density, int damping);
