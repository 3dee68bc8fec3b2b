// Coefficient sets of the finite-difference update: the weights of one
// node's update of one displacement component.
#pragma once

#include <cstdint>

// Components, in the order of the coefficient tables.
enum Component : int { ComponentU = 0, ComponentV = 1, ComponentW = 2 };

// Constants of the eight cells around a node, in the order of the
// combination key: 1 x+y+z+, 2 x-y+z+, 3 x-y-z+, 4 x+y-z+, 5 x+y+z-,
// 6 x-y+z-, 7 x-y-z-, 8 x+y-z- (index 0..7 here). A vacuum cell or a cell
// outside the grid has every constant 0 and an all-zero E matrix.
struct CellConstants {
    float density[8];
    float mu[8];
    float lambda[8];
    float eta[8];
    float phi[8];
    const float* piezo[8]; // 18 values each (3 rows of 6), never null
};

// Length in floats of a set: homogeneous elastic 6, with potential 7/7/10,
// viscoelastic 12, with potential 13/13/16; interface 25, with potential
// 34/34/32; interface viscoelastic 50, with potential 59/59/57.
int CoefficientSetLength(int component, bool interfaceSet, bool visco, bool potential);

// Homogeneous sets; the spacings are taken in the order of the component's
// axes: (hx, hy, hz) for U, (hy, hz, hx) for V, (hz, hx, hy) for W.
void ComputeElasticCoefficients(float* set, float ha, float hb, float hc, float dt, float density,
                                float mu, float lambda);
void ComputeViscoCoefficients(float* set, float ha, float hb, float hc, float dt, float density,
                              float mu, float lambda, float eta, float phi);
