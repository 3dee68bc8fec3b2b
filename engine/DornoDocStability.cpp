// The largest stable time step of a model's update, from the stiffness of
// single cells of the materials in use (see engine/Stability.h).
#include "engine/Stability.h"

#include "engine/Coefficients.h"
#include "model/DornoDoc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Offsets (da, db, dc) along the component's axes of the 25 terms of an
// interface set, and the component (0 = A, 1 = B, 2 = C) each term reads.
struct Term {
    int role, da, db, dc;
};
constexpr Term kTerms[25] = {
    {0, 0, 0, 0},   {0, 1, 0, 0},  {0, -1, 0, 0}, {0, 0, 1, 0},  {0, 0, -1, 0},
    {0, 0, 0, 1},   {0, 0, 0, -1}, {1, 0, 0, 0},  {1, 0, 1, 0},  {1, 0, -1, 0},
    {1, 1, 0, 0},   {1, -1, 0, 0}, {1, 1, 1, 0},  {1, -1, 1, 0}, {1, 1, -1, 0},
    {1, -1, -1, 0}, {2, 0, 0, 0},  {2, 0, 0, 1},  {2, 0, 0, -1}, {2, 1, 0, 0},
    {2, -1, 0, 0},  {2, 1, 0, 1},  {2, -1, 0, 1}, {2, 1, 0, -1}, {2, -1, 0, -1}};

constexpr int kAxes[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};

// Position in CellConstants of the cell on the signs (sx, sy, sz) of a node.
int CellPosition(int sx, int sy, int sz) {
    static constexpr int sign[8][3] = {{+1, +1, +1}, {-1, +1, +1}, {-1, -1, +1}, {+1, -1, +1},
                                       {+1, +1, -1}, {-1, +1, -1}, {-1, -1, -1}, {+1, -1, -1}};
    for (int n = 0; n < 8; ++n)
        if (sign[n][0] == sx && sign[n][1] == sy && sign[n][2] == sz) return n;
    return 0;
}

} // namespace

void CellStiffnessMatrix(double m[24][24], double st, double sh) {
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) m[i][j] = 0.0;
    static const float zeroPiezo[18] = {};
    // With density 8, dt = 1 and h = 1 the mean density and K are 1, so the
    // set of a corner node holds 2 - (its diagonal) and minus its couplings.
    for (int corner = 0; corner < 8; ++corner) {
        const int o[3] = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
        CellConstants cells = {};
        for (int n = 0; n < 8; ++n) cells.piezo[n] = zeroPiezo;
        const int pos = CellPosition(1 - 2 * o[0], 1 - 2 * o[1], 1 - 2 * o[2]);
        cells.density[pos] = 8.0f;
        cells.lambda[pos] = float(st);
        cells.mu[pos] = float(sh);
        for (int comp = 0; comp < 3; ++comp) {
            float set[25];
            if (comp == 0) CDornoDoc::ComputeInterfaceCoefficientsU(set, 1, 1, 1, 1, cells, 0);
            if (comp == 1) CDornoDoc::ComputeInterfaceCoefficientsV(set, 1, 1, 1, 1, cells, 0);
            if (comp == 2) CDornoDoc::ComputeInterfaceCoefficientsW(set, 1, 1, 1, 1, cells, 0);
            for (int i = 0; i < 25; ++i) {
                const double c = i == 0 ? 2.0 - set[0] : -double(set[i]);
                if (c == 0.0) continue;
                int d[3];
                d[kAxes[comp][0]] = kTerms[i].da;
                d[kAxes[comp][1]] = kTerms[i].db;
                d[kAxes[comp][2]] = kTerms[i].dc;
                int other = 0;
                bool inside = true;
                for (int k = 0; k < 3; ++k) {
                    const int q = o[k] + d[k];
                    if (q < 0 || q > 1) inside = false;
                    other |= (q & 1) << k;
                }
                if (!inside) continue; // no coupling beyond the cell (its value is 0)
                const int col = kAxes[comp][kTerms[i].role];
                m[corner * 3 + comp][other * 3 + col] += c;
            }
        }
    }
}

double LargestEigenvalue24(const double in[24][24]) {
    // Cyclic Jacobi rotations until the off-diagonal part vanishes.
    double a[24][24];
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) a[i][j] = 0.5 * (in[i][j] + in[j][i]);
    for (int sweep = 0; sweep < 50; ++sweep) {
        double off = 0.0, diag = 0.0;
        for (int i = 0; i < 24; ++i) {
            diag += a[i][i] * a[i][i];
            for (int j = i + 1; j < 24; ++j) off += a[i][j] * a[i][j];
        }
        if (off <= 1e-30 * diag || off == 0.0) break;
        for (int p = 0; p < 24; ++p) {
            for (int q = p + 1; q < 24; ++q) {
                if (a[p][q] == 0.0) continue;
                const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
                const double t =
                    (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int k = 0; k < 24; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 24; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
            }
        }
    }
    double largest = a[0][0];
    for (int i = 1; i < 24; ++i) largest = std::max(largest, a[i][i]);
    return largest;
}

double CellStableTimeStep(double h, double density, double lambda, double mu, double phi,
                          double eta) {
    if (!(density > 0.0) || !(h > 0.0)) return 0.0;
    // Largest eigenvalue of dt^2 A + 2 dt B for one cell: its stiffness with
    // the constants dt^2 lambda + 2 dt phi and dt^2 mu + 2 dt eta, over its
    // node masses density / 8.
    auto growth = [&](double dt) {
        double m[24][24];
        CellStiffnessMatrix(m, dt * dt * lambda + 2.0 * dt * phi, dt * dt * mu + 2.0 * dt * eta);
        return 8.0 * LargestEigenvalue24(m) / (density * h * h);
    };
    // Elastic limit: growth scales with dt^2.
    double dtElastic = std::numeric_limits<double>::infinity();
    {
        double m[24][24];
        CellStiffnessMatrix(m, lambda, mu);
        const double e = 8.0 * LargestEigenvalue24(m) / (density * h * h);
        if (e > 0.0) dtElastic = 2.0 / std::sqrt(e);
    }
    if (phi == 0.0 && eta == 0.0) return dtElastic;
    // With viscosity the growth is no longer a power of dt: bisect.
    double lo = 0.0, hi = std::isfinite(dtElastic) ? dtElastic : 1.0;
    while (!std::isfinite(dtElastic) && growth(hi) <= 4.0 && hi < 1e30) hi *= 2.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (growth(mid) <= 4.0)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

float CDornoDoc::LimitTimeStepForStability(float dt) {
    if (!m_pObject || m_Materials.Count() <= 0 || !(m_hx > 0.0f) || !(dt > 0.0f)) return dt;
    // Materials in use: the first material of each gray level found in the object.
    bool grayInUse[256] = {};
    for (int z = 0; z < m_nz; ++z)
        for (int y = 0; y < m_ny; ++y) {
            const std::uint8_t* row = m_pObject[z][y];
            for (int x = 0; x < m_nx; ++x) grayInUse[row[x]] = true;
        }
    bool inUse[256] = {};
    bool anyDamped = false;
    for (int g = 0; g < 255; ++g) {
        if (!grayInUse[g]) continue;
        for (int i = 0; i < m_Materials.Count(); ++i) {
            if (m_Materials[i].m_nGrayLevel != g) continue;
            inUse[i] = true;
            if (m_Materials[i].m_nDamping == 1) anyDamped = true;
            break;
        }
    }
    // A node next to a damped cell takes the viscosities of all its cells,
    // so with any damped material the viscosities of every material count.
    double limit = std::numeric_limits<double>::infinity();
    for (int i = 0; i < m_Materials.Count() && i < 256; ++i) {
        if (!inUse[i]) continue;
        const CMaterialProperty& m = m_Materials[i];
        double lambda = m.m_fLambda, mu = m.m_fMu;
        if (m.m_nOrthotropic == 1) {
            const float* c = m.m_fStiffness;
            mu = (double(c[6]) + c[7] + c[8]) / 3.0;
            lambda = (double(c[0]) + c[3] + c[5]) / 3.0 - 2.0 * mu;
        }
        const double phi = anyDamped ? m.m_fPhi : 0.0, eta = anyDamped ? m.m_fEta : 0.0;
        const double cellDt = CellStableTimeStep(m_hx, m.m_fDensity, lambda, mu, phi, eta);
        if (cellDt > 0.0) limit = std::min(limit, cellDt);
    }
    const double capped = 0.95 * limit;
    return capped < double(dt) ? float(capped) : dt;
}
