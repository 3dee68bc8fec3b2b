// The elastic constants a material runs with. The solver is isotropic: an
// orthotropic material takes mu and lambda averaged from its stiffness table,
// and a piezoelectric one runs as an elastic solid without its coupling.
#pragma once

class CMaterialProperty;

// mu = (C44 + C55 + C66) / 3 and lambda = (C11 + C22 + C33) / 3 - 2 mu for an
// orthotropic material; otherwise the material's own lambda and mu.
void EffectiveLameConstants(const CMaterialProperty& material, float& lambda, float& mu);

// Longitudinal and shear phase velocity at a frequency, from the effective
// constants.
void EffectiveWaveSpeeds(const CMaterialProperty& material, float frequency, float& longitudinal,
                         float& shear);

// 1 when the material's own data (orthotropic stiffness, piezoelectric
// coupling) is replaced by isotropic constants in a run.
int RunsWithIsotropicConstants(const CMaterialProperty& material);
