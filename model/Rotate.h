// Orientation as three Euler angles and a rotation matrix.
#pragma once

class CRotate {
public:
    CRotate();
    virtual ~CRotate() = default;

    float m_fTheta = 0.0f;
    float m_fPhi = 0.0f;
    float m_fPsi = 0.0f;
    float m_fMatrix[9] = {};
};
