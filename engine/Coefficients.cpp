/*
 * Turns material constants, grid spacing and time step into the weights that update one
 * displacement component at a node. Inside a uniform material one set of constants is enough; at
 * an interface the eight cells around the node are summed with signs that depend on which side of
 * the node they lie. The member functions at the end pick the component and pass on to the two
 * fill functions, which take the mechanical weights from InterfaceTerms and, on request, append
 * those of PotentialTerms. Sums are formed in double and narrowed to float when stored. Nothing is
 * shared between calls except the constant tables.
 */
#include "engine/Coefficients.h"

#include "model/DornoDoc.h"

#include <cmath>

// Callers must provide at least this many floats, since the fill functions do not check. A damped
// interface set with potential takes 50 + 7 = 57 values for W and 50 + 9 = 59 for U or V, matching
// what PotentialTerms appends.
int CoefficientSetLength(int component, bool interfaceSet, bool visco, bool potential) {
    if (!interfaceSet) {
        const int base = visco ? 12 : 6;
        if (!potential) return base;
        // ComputeElasticCoefficients and ComputeViscoCoefficients write just the 6 or 12 base
        // values and leave these extra slots untouched.
        return base + (component == ComponentW ? 4 : 1);
    }
    const int base = visco ? 50 : 25;
    if (!potential) return base;
    return base + (component == ComponentW ? 7 : 9);
}

void ComputeElasticCoefficients(float* set, float ha, float hb, float hc, float dt, float density,
                                float mu, float lambda) {
    // The grid spacing is the same along all axes; the component's own axis gives h.
    const double K = double(dt) * dt / (double(density) * ha * ha);
    // The centre weight balances the neighbours: with weights 1 to 3 counted for both sides, the
    // sum is 2. For K = 0.1, lambda = 2 and mu = 1 the values are 0.8, 0.4, 0.1 and 0.1, and 0.8 +
    // 2 x 0.6 = 2.
    set[0] = float(2.0 - 2.0 * K * (double(lambda) + 4.0 * mu));
    set[1] = float(K * (double(lambda) + 2.0 * mu));
    set[2] = float(K * mu);
    set[3] = float(K * mu);
    // The quarter comes from the mixed derivative, whose central difference divides four diagonal
    // neighbours by 4 h squared.
    set[4] = float(K * (double(lambda) + mu) / 4.0);
    set[5] = float(K * (double(lambda) + mu) / 4.0);
}

void ComputeViscoCoefficients(float* set, float ha, float hb, float hc, float dt, float density,
                              float mu, float lambda, float eta, float phi) {
    // K scales the elastic constants and Q the damping constants. Q has one factor dt less because
    // damping acts on the change between two time levels, divided by dt.
    const double K = double(dt) * dt / (double(density) * ha * ha);
    const double Q = double(dt) / (double(density) * ha * ha);
    set[0] =
        float(2.0 - 2.0 * K * (double(lambda) + 4.0 * mu) - 2.0 * Q * (double(phi) + 4.0 * eta));
    set[1] = float(K * (double(lambda) + 2.0 * mu) + Q * (double(phi) + 2.0 * eta));
    set[2] = float(K * mu + Q * eta);
    set[3] = float(K * mu + Q * eta);
    set[4] = float(K * (double(lambda) + mu) / 4.0 + Q * (double(phi) + eta) / 4.0);
    set[5] = float(K * (double(lambda) + mu) / 4.0 + Q * (double(phi) + eta) / 4.0);
    // Values 6 to 11 weight the previous time level and repeat the damping parts of 0 to 5 with
    // opposite sign, so a field at rest feels no damping. The -1 is the previous level's share of
    // the second time difference.
    set[6] = float(2.0 * Q * (double(phi) + 4.0 * eta) - 1.0);
    set[7] = float(-Q * (double(phi) + 2.0 * eta));
    set[8] = float(-Q * eta);
    set[9] = float(-Q * eta);
    set[10] = float(-Q * (double(phi) + eta) / 4.0);
    set[11] = float(-Q * (double(phi) + eta) / 4.0);
}

namespace {

// Signs of the eight cells along x, y, z, in the order of CellConstants.
constexpr int kCellSign[8][3] = {{+1, +1, +1}, {-1, +1, +1}, {-1, -1, +1}, {+1, -1, +1},
                                 {+1, +1, -1}, {-1, +1, -1}, {-1, -1, -1}, {+1, -1, -1}};

// Axes (0 = x, 1 = y, 2 = z) of a component's own axis a and the two others b, c.
constexpr int kAxes[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};

// Positions of the five piezoelectric constants in the stored E matrix.
constexpr int kE15 = 4, kE24 = 9, kE31 = 12, kE32 = 13, kE33 = 14;

// The 25 terms of one interface set for the cell constants st (first) and
// sh (second; lambda-like and mu-like), scaled by K. Term 0 is returned
// without the constant 2: -2K(mean st + 4 mean sh).
void InterfaceTerms(double* e, int component, double K, const double* st, const double* sh) {
    // The axes rotate with the component: for V, a is y, b is z and c is x. Terms 7 to 15
    // therefore belong to the y-z plane and 16 to 24 to the y-x plane, not to a fixed x, y, z
    // order.
    const int a = kAxes[component][0], b = kAxes[component][1], c = kAxes[component][2];
    double sumSt = 0.0, sumSh = 0.0;
    for (int n = 0; n < 8; ++n) {
        sumSt += st[n];
        sumSh += sh[n];
    }
    // With eight equal cells this gives the same centre value as the uniform set once the caller
    // has added 2.
    e[0] = -2.0 * K * (sumSt / 8.0 + 4.0 * (sumSh / 8.0));
    for (int i = 1; i <= 24; ++i) e[i] = 0.0;
    for (int n = 0; n < 8; ++n) {
        const int sa = kCellSign[n][a], sb = kCellSign[n][b], sc = kCellSign[n][c];
        const double p2 = st[n] + 2.0 * sh[n]; // lambda + 2 mu
        const double pm = st[n] + sh[n];       // lambda + mu
        const double mm = st[n] - sh[n];       // lambda - mu
        // A neighbours: a quarter of the sum over the four cells on that side.
        e[sa > 0 ? 1 : 2] += p2;
        // Shear terms take four cells per side too, so equal cells give 4 mu x K / 4 = K mu, as in
        // the uniform set.
        e[sb > 0 ? 3 : 4] += sh[n];
        e[sc > 0 ? 5 : 6] += sh[n];
        // B terms (axis b), then the C terms (axis c) at offset 9.
        for (int k = 0; k < 2; ++k) {
            const int s2 = k == 0 ? sb : sc;
            double* t = e + 7 + 9 * k;
            // In equal cells the signs cancel in t[0] to t[4], leaving just the diagonals. Each
            // block of nine sums to zero for any cell values, so shifting the whole field creates
            // no force; a changed sign here would break that.
            t[0] -= sa * s2 * pm; // node itself
            if (s2 > 0)
                t[1] += sa * mm; // neighbour along +b
            else
                t[2] -= sa * mm; // neighbour along -b
            if (sa > 0)
                t[3] -= s2 * mm; // neighbour along +a
            else
                t[4] += s2 * mm;              // neighbour along -a
            // Two cells touch each diagonal, so equal cells give 2 (lambda + mu) x K / 8, the
            // quarter weight of the uniform set.
            if (sa > 0 && s2 > 0) t[5] += pm; // diagonal (a+, b+)
            if (sa < 0 && s2 > 0) t[6] -= pm; // (a-, b+)
            if (sa > 0 && s2 < 0) t[7] -= pm; // (a+, b-)
            if (sa < 0 && s2 < 0) t[8] += pm; // (a-, b-)
        }
    }
    // Scaling must wait until all eight cells are added. Term 0 already contains K and is left
    // out.
    for (int i = 1; i <= 6; ++i) e[i] *= K / 4.0;
    for (int i = 7; i <= 24; ++i) e[i] *= K / 8.0;
}

// Callers divide by this mean, so at least one of the eight cells needs a density above zero.
double MeanDensity(const CellConstants& cells) {
    double sum = 0.0;
    for (int n = 0; n < 8; ++n) sum += cells.density[n];
    return sum / 8.0;
}

// Potential terms behind the 25 or 50 values (K of the set in every case).
void PotentialTerms(float* out, int component, double K, const CellConstants& cells) {
    // W uses one constant per axis: E15 along x, E24 along y and E33 along z, each summed over the
    // four cells on either side.
    if (component == ComponentW) {
        double t[6] = {};
        for (int n = 0; n < 8; ++n) {
            const float* e = cells.piezo[n];
            t[kCellSign[n][0] > 0 ? 0 : 1] += e[kE15];
            t[kCellSign[n][1] > 0 ? 2 : 3] += e[kE24];
            t[kCellSign[n][2] > 0 ? 4 : 5] += e[kE33];
        }
        float v[6];
        for (int i = 0; i < 6; ++i) v[i] = float(K / 4.0 * t[i]);
        // Makes the x pair and the y pair symmetric; the z pair keeps its two values. Both sides
        // take the value of smaller magnitude, sign included, so 3 and -5 become 3 and 3. If
        // either is practically zero, both become 1e-20.
        for (int pair = 0; pair < 4; pair += 2) {
            float& first = v[pair];
            float& second = v[pair + 1];
            if (std::fabs(first) <= 1e-20f || std::fabs(second) <= 1e-20f) {
                first = second = 1e-20f;
            } else if (std::fabs(first) < std::fabs(second)) {
                second = first;
            } else {
                first = second;
            }
        }
        double sum = 0.0;
        for (int i = 0; i < 6; ++i) {
            out[i] = v[i];
            sum += v[i];
        }
        // Taken after the pairs are evened out, so that the seven weights sum to zero and a
        // constant potential exerts no force.
        out[6] = float(-sum);
        return;
    }
    // U: the x-z plane with E31 + E15; V: the z-y plane with E32 + E24.
    const int p = component == ComponentU ? 0 : 2;
    // p and q are the axes of the plane. Slots 0 to 3 are its corners (p+,q+), (p+,q-), (p-,q-)
    // and (p-,q+), which get two cells each.
    const int q = component == ComponentU ? 2 : 1;
    double t[9] = {};
    for (int n = 0; n < 8; ++n) {
        const float* e = cells.piezo[n];
        const double g =
            component == ComponentU ? double(e[kE31]) + e[kE15] : double(e[kE32]) + e[kE24];
        const int sp = kCellSign[n][p], sq = kCellSign[n][q];
        if (sp > 0 && sq > 0) t[0] += g;
        if (sp > 0 && sq < 0) t[1] -= g;
        if (sp < 0 && sq < 0) t[2] += g;
        if (sp < 0 && sq > 0) t[3] -= g;
        if (sp > 0) t[4] -= sq * g;
        if (sq < 0) t[5] += sp * g;
        if (sp < 0) t[6] += sq * g;
        if (sq > 0) t[7] -= sp * g;
        t[8] += sp * sq * g;
    }
    // Slots 4 to 8 cancel when the eight cells are equal, so a remainder there reveals a change
    // within the plane. A change along the third axis alone cancels as well and keeps the
    // coupling.
    bool jump = false;
    for (int i = 0; i < 9; ++i) {
        out[i] = float(K / 8.0 * t[i]);
        if (i >= 4 && std::fabs(out[i]) > 1e-20f) jump = true;
    }
    // Where the constants jump around the node the coupling is dropped.
    if (jump)
        for (int i = 0; i < 9; ++i) out[i] = 1e-20f;
}

void FillInterfaceSet(float* set, int component, float ha, float dt, const CellConstants& cells,
                      int potential) {
    const double rho = MeanDensity(cells);
    const double K = double(dt) * dt / (rho * ha * ha);
    double lambda[8], mu[8], e[25];
    for (int n = 0; n < 8; ++n) {
        lambda[n] = cells.lambda[n];
        mu[n] = cells.mu[n];
    }
    InterfaceTerms(e, component, K, lambda, mu);
    // InterfaceTerms leaves out the 2 so that the damped variant can also call it for phi and eta,
    // where no such constant belongs.
    set[0] = float(2.0 + e[0]);
    for (int i = 1; i < 25; ++i) set[i] = float(e[i]);
    if (potential) PotentialTerms(set + 25, component, K, cells);
}

void FillViscoInterfaceSet(float* set, int component, float ha, float dt,
                           const CellConstants& cells, int potential) {
    const double rho = MeanDensity(cells);
    const double K = double(dt) * dt / (rho * ha * ha);
    // Both factors use the same mean density, so Q equals K / dt here as well.
    const double Q = double(dt) / (rho * ha * ha);
    double lambda[8], mu[8], phi[8], eta[8], e[25], ev[25];
    for (int n = 0; n < 8; ++n) {
        lambda[n] = cells.lambda[n];
        mu[n] = cells.mu[n];
        phi[n] = cells.phi[n];
        eta[n] = cells.eta[n];
    }
    InterfaceTerms(e, component, K, lambda, mu);
    InterfaceTerms(ev, component, Q, phi, eta);
    set[0] = float(2.0 + e[0] + ev[0]);
    // ev[0] already carries a minus sign, so negating it gives the positive damping part, as in
    // value 6 of the uniform damped set.
    set[25] = float(-ev[0] - 1.0);
    for (int i = 1; i < 25; ++i) {
        set[i] = float(e[i] + ev[i]);
        // The offset of 25 keeps each neighbour at the same position in the current and previous
        // halves.
        set[25 + i] = float(-ev[i]);
    }
    // The potential terms follow both halves and use K, not Q, because they carry no damping.
    if (potential) PotentialTerms(set + 50, component, K, cells);
}

} // namespace

// This and its five siblings differ in the component and the fill function. They always return 1,
// and hb and hc are not read, so ha must hold for all axes.
int CDornoDoc::ComputeInterfaceCoefficientsU(float* set, float ha, float hb, float hc, float dt,
                                             const CellConstants& cells, int potential) {
    FillInterfaceSet(set, ComponentU, ha, dt, cells, potential);
    return 1;
}
int CDornoDoc::ComputeInterfaceCoefficientsV(float* set, float ha, float hb, float hc, float dt,
                                             const CellConstants& cells, int potential) {
    FillInterfaceSet(set, ComponentV, ha, dt, cells, potential);
    return 1;
}
int CDornoDoc::ComputeInterfaceCoefficientsW(float* set, float ha, float hb, float hc, float dt,
                                             const CellConstants& cells, int potential) {
    FillInterfaceSet(set, ComponentW, ha, dt, cells, potential);
    return 1;
}
// The damped versions need room for 50 values before any potential terms, twice the elastic
// length.
int CDornoDoc::ComputeViscoInterfaceCoefficientsU(float* set, float ha, float hb, float hc,
                                                  float dt, const CellConstants& cells,
                                                  int potential) {
    FillViscoInterfaceSet(set, ComponentU, ha, dt, cells, potential);
    return 1;
}
int CDornoDoc::ComputeViscoInterfaceCoefficientsV(float* set, float ha, float hb, float hc,
                                                  float dt, const CellConstants& cells,
                                                  int potential) {
    FillViscoInterfaceSet(set, ComponentV, ha, dt, cells, potential);
    return 1;
}
int CDornoDoc::ComputeViscoInterfaceCoefficientsW(float* set, float ha, float hb, float hc,
                                                  float dt, const CellConstants& cells,
                                                  int potential) {
    FillViscoInterfaceSet(set, ComponentW, ha, dt, cells, potential);
    return 1;
}
