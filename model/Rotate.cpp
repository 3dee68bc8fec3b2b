/*
 * Converts Euler angles to rotation matrices, composes turns about the coordinate axes, and finds
 * the angles that match a turned orientation. BuildMatrix reads the stored angles, so SetAngles
 * must come before it; Compose fills the same m_fMatrix from its arguments alone. RotateAboutAxis
 * works backwards by search: it builds a target matrix, tries angle triples through SetAngles and
 * BuildMatrix, and keeps the triple with the smallest SquaredMatrixDistance. The members double as
 * scratch space meanwhile.
 */
#include "model/Rotate.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// The rotation by a about axis 1 = x, 2 = y or 3 = z; the identity for any
// other axis.
void Elementary(int axis, float a, float e[9]) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    for (int i = 0; i < 9; ++i) e[i] = (i % 4 == 0) ? 1.0f : 0.0f;
    switch (axis) {
    case 1:
        e[4] = c;
        e[5] = -s;
        e[7] = s;
        e[8] = c;
        break;
    case 2:
        e[0] = c;
        e[2] = s;
        e[6] = -s;
        e[8] = c;
        break;
    case 3:
        e[0] = c;
        e[1] = -s;
        e[3] = s;
        e[4] = c;
        break;
    default:
        break;
    }
}

// r = a x b for row-major 3 x 3 matrices (r may not alias a or b).
void Multiply(const float a[9], const float b[9], float r[9]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
}

int AxisOfLetter(char letter) {
    switch (letter) {
    case 'x':
        return 1;
    case 'y':
        return 2;
    case 'z':
        return 3;
    default:
        return 0;
    }
}

// Adds or removes at most one turn, so the result lies in (-pi, pi] only for inputs in (-3 pi, 3
// pi]. For example, 3.5 becomes about -2.783.
float Wrap(float a) {
    if (a > kPi) a -= 2.0f * kPi;
    if (a <= -kPi) a += 2.0f * kPi;
    return a;
}

} // namespace

CRotate::CRotate() : m_fTheta(kPi / 2.0f), m_fPhi(-kPi / 2.0f), m_fPsi(kPi / 2.0f), m_fMatrix{} {
    BuildMatrix(1.0f);
}

void CRotate::SetAngles(float theta, float psi, float phi) {
    m_fTheta = theta;
    m_fPsi = psi;
    m_fPhi = phi;
}

void CRotate::BuildMatrix(float scale) {
    const float ct = std::cos(m_fTheta), st = std::sin(m_fTheta);
    const float cf = std::cos(m_fPhi), sf = std::sin(m_fPhi);
    const float cp = std::cos(m_fPsi), sp = std::sin(m_fPsi);
    float* m = m_fMatrix;
    m[0] = cf * cp - sf * sp * ct;
    m[1] = -sf * cp - cf * sp * ct;
    m[2] = sp * st;
    m[3] = cf * sp + sf * cp * ct;
    m[4] = cf * cp * ct - sf * sp;
    m[5] = -cp * st;
    m[6] = sf * st;
    m[7] = cf * st;
    m[8] = ct;
    for (int i = 0; i < 9; ++i) m[i] *= scale;
}

void CRotate::Compose(float scale, const float* angles, const char* axes, int count, int invert) {
    float r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < count; ++i) {
        float e[9], t[9];
        Elementary(AxisOfLetter(axes[i]), angles[i], e);
        // The new rotation multiplies from the left, so axes[0] acts first on a vector. The
        // product goes through t because Multiply may not write over its inputs.
        Multiply(e, r, t);
        for (int k = 0; k < 9; ++k) r[k] = t[k];
    }
    if (invert == 1) {
        // Adjugate: the transposed matrix of cofactors (for a rotation, its
        // inverse).
        const float a[9] = {r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]};
        r[0] = a[4] * a[8] - a[5] * a[7];
        r[1] = a[2] * a[7] - a[1] * a[8];
        r[2] = a[1] * a[5] - a[2] * a[4];
        r[3] = a[5] * a[6] - a[3] * a[8];
        r[4] = a[0] * a[8] - a[2] * a[6];
        r[5] = a[2] * a[3] - a[0] * a[5];
        r[6] = a[3] * a[7] - a[4] * a[6];
        r[7] = a[1] * a[6] - a[0] * a[7];
        r[8] = a[0] * a[4] - a[1] * a[3];
    }
    // Scaling comes after the inversion, so invert with scale 2 gives twice the inverse rotation,
    // not the inverse of a doubled one. A count of 0 gives scale times the identity.
    for (int k = 0; k < 9; ++k) m_fMatrix[k] = scale * r[k];
}

void CRotate::GetMatrix(float* m0, float* m1, float* m2, float* m3, float* m4, float* m5, float* m6,
                        float* m7, float* m8) const {
    *m0 = m_fMatrix[0];
    *m1 = m_fMatrix[1];
    *m2 = m_fMatrix[2];
    *m3 = m_fMatrix[3];
    *m4 = m_fMatrix[4];
    *m5 = m_fMatrix[5];
    *m6 = m_fMatrix[6];
    *m7 = m_fMatrix[7];
    *m8 = m_fMatrix[8];
}

void CRotate::RotateAboutAxis(float* theta, float* psi, float* phi, float angle,
                              std::uint8_t axis) {
    SetAngles(*theta, *psi, *phi);
    BuildMatrix(1.0f);
    float e[9], target[9];
    Elementary(axis, angle, e);
    Multiply(e, m_fMatrix, target);

    // Refining grid search: nine values per angle around the best point so
    // far, the window narrowing by four each pass.
    float best = 1e20f;
    float bestTheta = *theta, bestPsi = *psi, bestPhi = *phi;
    float h = 1.570796f;
    for (int pass = 0; pass < 11; ++pass) {
        const float d = h * 0.25f;
        // The centre is copied because the best angles move while the pass runs, and the loop
        // bounds must stay fixed. The first pass steps by about 0.393 over 1.571 to either side,
        // at most 729 triples.
        const float theta0 = bestTheta, psi0 = bestPsi, phi0 = bestPhi;
        int nPhi = 0;
        // The count limit also ends the loop when d is too small to change f in float arithmetic;
        // the bound on f alone would then never be passed.
        for (float f = phi0 - h; f <= phi0 + h && nPhi < 9; f += d, ++nPhi) {
            int nPsi = 0;
            for (float p = psi0 - h; p <= psi0 + h && nPsi < 9; p += d, ++nPsi) {
                int nTheta = 0;
                for (float t = theta0 - h; t <= theta0 + h && nTheta < 9; t += d, ++nTheta) {
                    SetAngles(t, p, f);
                    BuildMatrix(1.0f);
                    const float dist = SquaredMatrixDistance(
                        m_fMatrix, m_fMatrix + 3, m_fMatrix + 6, target, target + 3, target + 6);
                    if (dist < best) {
                        best = dist;
                        bestTheta = t;
                        bestPsi = p;
                        bestPhi = f;
                    }
                }
            }
        }
        // The next window reaches one old step to either side of the best point, so the last of
        // the eleven passes steps by about 3.7e-7.
        h = d;
    }

    *theta = Wrap(bestTheta);
    *psi = Wrap(bestPsi);
    *phi = Wrap(bestPhi);
    // The search leaves the last triple tried in the members, so the result is stored again.
    // m_fMatrix still belongs to that last triple until BuildMatrix runs.
    m_fTheta = *theta;
    m_fPsi = *psi;
    m_fPhi = *phi;
}

float SquaredMatrixDistance(const float* a0, const float* a1, const float* a2, const float* b0,
                            const float* b1, const float* b2) {
    const float* a[3] = {a0, a1, a2};
    const float* b[3] = {b0, b1, b2};
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const float d = a[i][j] - b[i][j];
            sum += d * d;
        }
    return sum;
}
