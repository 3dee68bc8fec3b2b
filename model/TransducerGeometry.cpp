/*
 * These functions turn disc geometry, focusing coefficients and material constants into the
 * numbers a transducer needs on the voxel grid: node ranges, channel pitches, element delays and
 * wave speeds. They keep no state and work purely on their arguments. ComputeApertureDelaySteps is
 * the centre of the delay part: it takes a lateral position and distance of the kind
 * ApertureCoordinates yields, evaluates ArrayDelayLaw there and over a sample grid, and has
 * DelayToSteps round each result to 16 bits.
 */
#include "model/TransducerGeometry.h"

#include "model/WaveSpeed.h"

#include <cmath>
#include <limits>

void NormalizeAxisVector(float v[3], std::int16_t& axis) {
    const float r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // The negated test also catches a NaN length, so the divisions below never see zero or NaN.
    if (!(r > 0.0f)) {
        v[0] = 1.0f;
        v[1] = 0.0f;
        v[2] = 0.0f;
        axis = 1;
        return;
    }
    v[0] /= r;
    v[1] /= r;
    v[2] /= r;
    axis = 0;
    if (std::fabs(v[0]) >= 0.9999f) axis = 1;
    if (std::fabs(v[1]) >= 0.9999f) axis = 2;
    if (std::fabs(v[2]) >= 0.9999f) axis = 3;
}

void ApertureCoordinates(const float normal[3], const float shear[3], int array,
                         std::int16_t focalType, float px, float py, float pz, float& lateral,
                         float& distance) {
    float d[3] = {shear[0], shear[1], shear[2]};
    if (array == 1 && focalType >= 1 && focalType <= 3) {
        d[0] = focalType == 1 ? 1.0f : 0.0f;
        d[1] = focalType == 2 ? 1.0f : 0.0f;
        d[2] = focalType == 3 ? 1.0f : 0.0f;
    }
    float l[3] = {normal[1] * d[2] - normal[2] * d[1], normal[2] * d[0] - normal[0] * d[2],
                  normal[0] * d[1] - normal[1] * d[0]};
    const float len = std::sqrt(l[0] * l[0] + l[1] * l[1] + l[2] * l[2]);
    // For unit inputs this length is the sine of the angle between normal and d. When they are
    // nearly parallel the product stays short instead of being scaled up from rounding noise, so
    // lateral comes out near 0.
    if (len > 0.1f) {
        l[0] /= len;
        l[1] /= len;
        l[2] /= len;
    }
    lateral = l[0] * px + l[1] * py + l[2] * pz;
    distance = focalType != 0 ? std::fabs(lateral) : std::sqrt(px * px + py * py + pz * pz);
}

float ArrayDelayLaw(std::int16_t delayMode, const float coef[5], float u, float v, float radius) {
    const float x = u * radius;
    const float r = v * radius;
    if (delayMode == DelayManual)
        return -radius * (coef[0] + coef[1] * x + coef[2] * x * x + coef[3] * x * x * x +
                          coef[4] * x * x * x * x);
    // The second coefficient is the tangent of the deflection angle; with no positive first
    // coefficient the law only steers, linearly in x.
    const float sinAngle = std::sin(std::atan(coef[1]));
    if (!(coef[0] > 0.0f)) return -x * sinAngle;
    // The focal length f is the first coefficient times the diameter. With coefficient 1, no
    // deflection and radius 0.01, f is 0.02; at the rim (v = 1) the result is 0.02 - sqrt(0.0005),
    // about -0.0024, and at the centre it is 0.
    const float f = 2.0f * coef[0] * radius;
    const float radicand = f * f - 2.0f * x * f * sinAngle + r * r;
    // Strong steering with a short focus gets here: coefficients 0.25 and 1 at u = 1, v = 0 give
    // 0.25 - 0.707 in units of radius squared.
    if (radicand < 0.0f) return std::numeric_limits<float>::quiet_NaN();
    return f - std::sqrt(radicand);
}

void ChannelPitch(const float normal[3], float radius, const float division[3], float& pitchX,
                  float& pitchY, float& pitchZ, float hx, float hy, float hz) {
    const float h[3] = {hx, hy, hz};
    float pitch[3];
    for (int k = 0; k < 3; ++k) {
        pitch[k] = 1e25f;
        if (!(division[k] > 0.0f)) continue;
        // A component a rounding step above 1 must not give the root of a
        // negative number.
        const float across = std::fmax(0.0f, 1.0f - normal[k] * normal[k]);
        // The extent is in cells. With normal z, radius 0.01, spacing 0.001 and division 4, x
        // spans 20 cells and gets pitch 5, while z has extent 0 and keeps 1e25.
        const float extent = 2.0f * radius * std::sqrt(across) / h[k];
        const float p = extent / division[k];
        if (p > 1.0f) pitch[k] = p;
    }
    pitchX = pitch[0];
    pitchY = pitch[1];
    pitchZ = pitch[2];
}

// The bounds are tested before the cast because converting a NaN or out-of-range float to int is
// undefined. The result may equal cells, the far boundary node.
static int ClampedNode(float value, int cells) {
    if (!(value >= 0.0f)) return 0; // negative or NaN
    if (value >= static_cast<float>(cells)) return cells;
    return static_cast<int>(value);
}

void DiscGridRange(const float centre[3], const float normal[3], float radius, int low[3],
                   int high[3], float hx, float hy, float hz, int cellsX, int cellsY, int cellsZ) {
    const float h[3] = {hx, hy, hz};
    const int cells[3] = {cellsX, cellsY, cellsZ};
    for (int k = 0; k < 3; ++k) {
        const float ext = radius * std::sqrt(std::fmax(0.0f, 1.0f - normal[k] * normal[k]));
        // Adding 0.5 before truncation picks the nearest node: centre 0.010, extent 0.0032 and
        // spacing 0.001 give 7 to 13.
        low[k] = ClampedNode((centre[k] - ext) / h[k] + 0.5f, cells[k]);
        high[k] = ClampedNode((centre[k] + ext) / h[k] + 0.5f, cells[k]);
    }
}

std::int16_t DelayToSteps(float stepsBeforeRounding) {
    const float v = stepsBeforeRounding + 0.5f;
    // NaN fails both comparisons below and would reach the cast, so it must be handled first.
    // Truncation makes negatives asymmetric: 1.6 gives 2, but -1.6 gives -1.
    if (std::isnan(v)) return 0;
    if (v >= 32767.0f) return 32767;
    if (v <= -32768.0f) return -32768;
    return static_cast<std::int16_t>(v);
}

std::int16_t SaturateSteps(int steps) {
    if (steps > 32767) return 32767;
    if (steps < -32768) return -32768;
    return static_cast<std::int16_t>(steps);
}

ApertureDelaySteps ComputeApertureDelaySteps(std::int16_t delayMode, std::int16_t focalType,
                                             const float coef[5], float lateral, float distance,
                                             float radius, float speed, float timeStep,
                                             int squareFlag) {
    ApertureDelaySteps out;
    if (!(radius > 0.0f)) return out;
    // A NaN from the law becomes a base of 0 here, whereas the loop below leaves such samples out.
    // Speed and time step are divisors and must not be zero.
    out.base =
        DelayToSteps(ArrayDelayLaw(delayMode, coef, lateral / radius, distance / radius, radius) /
                     speed / timeStep);

    // 1.4143 is just above the square root of 2, so the samples reach the corners of a square
    // whose half side is the radius.
    const float extent = (squareFlag != 0 && focalType == 0) ? 1.4143f : 1.0f;
    const float vs[3] = {0.0f, extent / 2.0f, extent};
    int smallest = 32760;
    int largest = -32760;
    int counted = 0;
    for (int i = 0; i < 9; ++i) {
        const float u = -1.0f + 0.25f * static_cast<float>(i);
        for (float v : vs) {
            const float steps = ArrayDelayLaw(delayMode, coef, u, v, radius) / speed / timeStep;
            if (std::isnan(steps)) continue;
            const int n = DelayToSteps(steps);
            if (n < smallest) smallest = n;
            if (n > largest) largest = n;
            ++counted;
        }
    }
    // With no usable sample both limits stay 0 instead of exposing the starting values of the
    // search.
    if (counted > 0) {
        out.smallest = smallest;
        out.largest = largest;
    }
    return out;
}

void MaterialWaveSpeeds(float lambda, float mu, float phi, float eta, float density, int damping,
                        int orthotropic, const float* stiffness, float frequency,
                        float& longitudinalSpeed, float& shearSpeed) {
    if (orthotropic && stiffness) {
        // The averages keep lambda + 2 mu equal to the mean of C11, C22 and C33: means of 10 and 3
        // give mu 3 and lambda 4. Without a stiffness array the passed lambda and mu are used.
        mu = (stiffness[6] + stiffness[7] + stiffness[8]) / 3.0f;
        lambda = (stiffness[0] + stiffness[3] + stiffness[5]) / 3.0f - 2.0f * mu;
    }
    longitudinalSpeed = CalcPWaveVelocity(lambda, mu, phi, eta, frequency, density, damping);
    shearSpeed = CalcSWaveVelocity(mu, eta, frequency, density, damping);
}
