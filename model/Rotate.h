// An orientation as three Euler angles and a scaled 3 x 3 rotation matrix.
// Working storage: every operation sets what it reads.
#pragma once

#include <cstdint>

class CRotate {
public:
    // theta = pi/2, phi = -pi/2, psi = pi/2: the rotation by +90 degrees about y.
    CRotate();
    virtual ~CRotate() = default;

    // Stores the angles (radians); the matrix is not touched.
    void SetAngles(float theta, float psi, float phi);
    // m_fMatrix = scale x Rz(psi) x Rx(theta) x Rz(phi) from the stored angles.
    void BuildMatrix(float scale);
    // m_fMatrix = scale x E(axes[count-1], angles[count-1]) x ... x E(axes[0], angles[0]),
    // or scale times its inverse when invert is 1. Axes are 'x', 'y' or 'z';
    // any other letter stands for no rotation. The angles are not touched.
    void Compose(float scale, const float* angles, const char* axes, int count, int invert);
    // The nine elements, row-major, scale included.
    void GetMatrix(float* m0, float* m1, float* m2, float* m3, float* m4, float* m5, float* m6,
                   float* m7, float* m8) const;
    // Turns the orientation given by the three angles by angle (radians)
    // about axis 1 = x, 2 = y or 3 = z of the frame the orientation maps
    // into, and returns Euler angles of the result, each in (-pi, pi], through
    // the pointers and in the members.
    void RotateAboutAxis(float* theta, float* psi, float* phi, float angle, std::uint8_t axis);

    float m_fTheta; // tilt about x, the middle rotation
    float m_fPhi;   // first rotation about z
    float m_fPsi;   // last rotation about z
    float m_fMatrix[9];
};

// Sum of the squared differences of two 3 x 3 matrices given by their rows.
float SquaredMatrixDistance(const float* a0, const float* a1, const float* a2, const float* b0,
                            const float* b1, const float* b2);
