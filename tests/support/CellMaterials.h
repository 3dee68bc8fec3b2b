// The eight cells around a node, filled from a material per cell, for tests
// of the interface coefficients and the kernels that use them.
#pragma once

#include "engine/Coefficients.h"

namespace test_models {

struct Mat {
    float density, lambda, mu, phi, eta;
};

// The constants of the eight cells; a null entry is a void cell. No cell is
// piezoelectric.
inline CellConstants Cells(const Mat* const m[8]) {
    static const float kNoPiezo[18] = {};
    CellConstants c = {};
    for (int n = 0; n < 8; ++n) {
        c.piezo[n] = kNoPiezo;
        if (!m[n]) continue;
        c.density[n] = m[n]->density;
        c.lambda[n] = m[n]->lambda;
        c.mu[n] = m[n]->mu;
        c.phi[n] = m[n]->phi;
        c.eta[n] = m[n]->eta;
    }
    return c;
}

} // namespace test_models
