// Geometry and delay laws shared by sources and receivers: both are discs
// (centre, radius, unit normal, shear direction) that may be phased arrays
// whose elements are delayed by a focal or polynomial law.
#pragma once

#include <cstdint>

// Focal types of an array's law: a point focus, or a line focus whose
// lateral axis is x, y or z.
enum FocalType : std::int16_t { FocalPoint = 0, FocalXAxis = 1, FocalYAxis = 2, FocalZAxis = 3 };
// Delay modes: a polynomial entered by hand, or a focal law from focal length
// and deflection angle.
enum DelayMode : std::int16_t { DelayManual = 0, DelayAutomatic = 1 };

// Makes v a unit vector and sets its axis code: 1, 2, 3 when it lies along
// x, y, z (a component of magnitude at least 0.9999, the later axis winning),
// 0 when oblique. A zero vector becomes (1, 0, 0) with code 1.
void NormalizeAxisVector(float v[3], std::int16_t& axis);

// Lateral position and distance of the point p (relative to the centre) on
// the aperture. The lateral axis is normal x d, where d is the shear direction,
// or for an array with a line focus the x, y or z axis of the focal type.
void ApertureCoordinates(const float normal[3], const float shear[3], int array,
                         std::int16_t focalType, float px, float py, float pz, float& lateral,
                         float& distance);

// Path difference in metres of the element at lateral position u R and
// distance v R under the law (delay mode, a0..a4). A focused law that has no
// real value at that place gives NaN.
float ArrayDelayLaw(std::int16_t delayMode, const float coef[5], float u, float v, float radius);

// Channel pitch in cells along x, y, z: the aperture's extent along the axis
// divided by the channel grid division; 1e25 (no channel boundaries) when the
// division is not positive or the pitch is not greater than one cell.
void ChannelPitch(const float normal[3], float radius, const float division[3], float& pitchX,
                  float& pitchY, float& pitchZ, float hx, float hy, float hz);

// Lowest and highest grid node along each axis that the disc covers, clamped
// to 0 .. cells of that axis.
void DiscGridRange(const float centre[3], const float normal[3], float radius, int low[3],
                   int high[3], float hx, float hy, float hz, int cellsX, int cellsY, int cellsZ);

// A delay in time steps as a 16-bit value: value + 0.5 truncated toward zero,
// saturated to the 16-bit range; NaN gives 0.
std::int16_t DelayToSteps(float stepsBeforeRounding);
// An integer step count saturated to the 16-bit range.
std::int16_t SaturateSteps(int steps);

// The delay of one aperture point in time steps, and the smallest and largest
// delay over a grid of 27 aperture samples (u = -1 .. 1 in quarters, v = 0,
// s/2, s with s = 1.4143 for a square point-focus aperture, else 1).
struct ApertureDelaySteps {
    int base = 0;
    int smallest = 0;
    int largest = 0;
};
// Samples where the law has no real value are left out of the range. A radius
// that is not positive gives all zeros.
ApertureDelaySteps ComputeApertureDelaySteps(std::int16_t delayMode, std::int16_t focalType,
                                             const float coef[5], float lateral, float distance,
                                             float radius, float speed, float timeStep,
                                             int squareFlag);

// Longitudinal and shear speed of a Kelvin-Voigt material; an orthotropic
// material (stiffness C11, C12, C13, C22, C23, C33, C44, C55, C66) is treated
// as isotropic with mu and lambda averaged from its stiffness.
void MaterialWaveSpeeds(float lambda, float mu, float phi, float eta, float density, int damping,
                        int orthotropic, const float* stiffness, float frequency,
                        float& longitudinalSpeed, float& shearSpeed);
