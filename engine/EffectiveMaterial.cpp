/*
 * Reduces a material to one lambda and mu and derives both wave speeds from that pair, so an
 * orthotropic material's speeds follow its averaged stiffness.
 */
#include "engine/EffectiveMaterial.h"

#include "model/MaterialProperty.h"
#include "model/WaveSpeed.h"

void EffectiveLameConstants(const CMaterialProperty& material, float& lambda, float& mu) {
    if (material.m_nOrthotropic != 0) {
        const float* c = material.m_fStiffness;
        mu =
            (c[CMaterialProperty::kC44] + c[CMaterialProperty::kC55] + c[CMaterialProperty::kC66]) /
            3.0f;
        // Makes lambda + 2 mu equal the mean of C11, C22 and C33, so mu must be set first: a mean
        // of 12 with mu 3 gives lambda 6.
        lambda = (c[0] + c[3] + c[5]) / 3.0f - 2.0f * mu;
        return;
    }
    lambda = material.m_fLambda;
    mu = material.m_fMu;
}

void EffectiveWaveSpeeds(const CMaterialProperty& material, float frequency, float& longitudinal,
                         float& shear) {
    float lambda = 0, mu = 0;
    EffectiveLameConstants(material, lambda, mu);
    longitudinal = CalcPWaveVelocity(lambda, mu, material.m_fPhi, material.m_fEta, frequency,
                                     material.m_fDensity, material.m_nDamping);
    shear =
        CalcSWaveVelocity(mu, material.m_fEta, frequency, material.m_fDensity, material.m_nDamping);
}

int RunsWithIsotropicConstants(const CMaterialProperty& material) {
    // A piezoelectric material that is not orthotropic counts too, although EffectiveLameConstants
    // then returns its stored lambda and mu.
    return (material.m_nOrthotropic != 0 || material.m_nPiezoelectric != 0) ? 1 : 0;
}
