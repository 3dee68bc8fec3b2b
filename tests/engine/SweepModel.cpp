/*
 * Sorts the nodes of a block by the eight cells around each one, computes the coefficient sets
 * they need and steps the U, V and W fields in time. The constructor does all the sorting, so a
 * step only looks up a node's set number and damping mark to pick a kernel. Both count nodes with
 * x fastest, then y, then z, and that running count is what ties a node to its entries. The fields
 * start at zero; Perturb gives the current and previous levels a pattern to step from, and MaxAbs
 * measures the current level afterwards.
 */
#include "SweepModel.h"

#include "engine/Coefficients.h"
#include "engine/Kernels.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine_test {

namespace {
const float kZeroPiezo[18] = {};
}

// Cells beyond the block read as 255, so nodes on the outer faces need no special case: they
// simply see vacuum on one side. The cast to size_t comes first so that the products are not
// formed in int.
std::uint8_t SweepModel::Cell(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= I || y >= J || z >= K) return 255;
    return cells[(std::size_t(z) * J + y) * I + x];
}

SweepModel::SweepModel(int I_, int J_, int K_, std::vector<std::uint8_t> cells_,
                       std::vector<Material> materials_, float h, float dt)
    : I(I_), J(J_), K(K_), cells(std::move(cells_)), materials(std::move(materials_)) {
    NodeField* f[9] = {&U, &V, &W, &Um, &Vm, &Wm, &Up, &Vp, &Wp};
    for (NodeField* p : f) *p = AllocNodeFloats(I, J, K, 0.0f);
    for (std::size_t m = 0; m < materials.size(); ++m) {
        const Material& mat = materials[m];
        std::vector<float> s[3];
        // The spacing is h along each axis for all three components, so the three sets of a
        // material come out equal.
        const float hh[3][3] = {{h, h, h}, {h, h, h}, {h, h, h}};
        for (int c = 0; c < 3; ++c) {
            s[c].resize(12);
            if (mat.damping)
                ComputeViscoCoefficients(s[c].data(), hh[c][0], hh[c][1], hh[c][2], dt, mat.density,
                                         mat.mu, mat.lambda, mat.eta, mat.phi);
            else
                ComputeElasticCoefficients(s[c].data(), hh[c][0], hh[c][1], hh[c][2], dt,
                                           mat.density, mat.mu, mat.lambda);
        }
        // Material sets go in first, so set m belongs to material m and a cell value can serve
        // directly as a set number.
        setU.push_back(s[0]);
        setV.push_back(s[1]);
        setW.push_back(s[2]);
    }
    const int n = int(NodeCount(I, J, K));
    index.assign(n, -1);
    damped.assign(n, 0);
    // Cell offsets of the eight key positions.
    const int off[8][3] = {{0, 0, 0},  {-1, 0, 0},  {-1, -1, 0},  {0, -1, 0},
                           {0, 0, -1}, {-1, 0, -1}, {-1, -1, -1}, {0, -1, -1}};
    int node = 0;
    for (int z = 0; z <= K; ++z)
        for (int y = 0; y <= J; ++y)
            for (int x = 0; x <= I; ++x, ++node) {
                // The materials around the node, one per offset. In a 2 x 2 x 2 block of one
                // material only node (1, 1, 1) has eight equal entries; the other 26 nodes also
                // touch vacuum.
                std::uint8_t key[8];
                bool allVoid = true, allSame = true, anyDamped = false;
                for (int p = 0; p < 8; ++p) {
                    key[p] = Cell(x + off[p][0], y + off[p][1], z + off[p][2]);
                    if (key[p] != 255) {
                        allVoid = false;
                        if (materials[key[p]].damping) anyDamped = true;
                    }
                    if (key[p] != key[0]) allSame = false;
                }
                // One damped cell is enough to make the whole node use the damped routines, here
                // and in Step, so coefficients and kernel match.
                damped[node] = anyDamped;
                if (allVoid) continue;
                // All-vacuum nodes have already left the loop with index -1, so key[0] is a real
                // material here.
                if (allSame) {
                    index[node] = key[0];
                    continue;
                }
                // Vacuum positions keep these zeros for density and stiffness; only their piezo
                // pointer is set.
                CellConstants cc = {};
                for (int p = 0; p < 8; ++p) {
                    cc.piezo[p] = kZeroPiezo;
                    if (key[p] == 255) continue;
                    const Material& m = materials[key[p]];
                    cc.density[p] = m.density;
                    cc.lambda[p] = m.lambda;
                    cc.mu[p] = m.mu;
                    cc.phi[p] = m.phi;
                    cc.eta[p] = m.eta;
                }
                std::vector<float> s[3];
                for (auto& v : s) v.resize(50);
                if (anyDamped) {
                    CDornoDoc::ComputeViscoInterfaceCoefficientsU(s[0].data(), h, h, h, dt, cc, 0);
                    CDornoDoc::ComputeViscoInterfaceCoefficientsV(s[1].data(), h, h, h, dt, cc, 0);
                    CDornoDoc::ComputeViscoInterfaceCoefficientsW(s[2].data(), h, h, h, dt, cc, 0);
                } else {
                    CDornoDoc::ComputeInterfaceCoefficientsU(s[0].data(), h, h, h, dt, cc, 0);
                    CDornoDoc::ComputeInterfaceCoefficientsV(s[1].data(), h, h, h, dt, cc, 0);
                    CDornoDoc::ComputeInterfaceCoefficientsW(s[2].data(), h, h, h, dt, cc, 0);
                }
                // The number is taken before the push, so it is the position the new set will get.
                // With two materials the first interface node gets 256 + 2 = 258, and Step turns
                // that back into set 2.
                index[node] = 256 + int(setU.size());
                setU.push_back(s[0]);
                setV.push_back(s[1]);
                setW.push_back(s[2]);
            }
}

// Rotation only exchanges pointers among the names, so the nine names still hold the nine
// allocated blocks, each freed once.
SweepModel::~SweepModel() {
    NodeField* f[9] = {&U, &V, &W, &Um, &Vm, &Wm, &Up, &Vp, &Wp};
    for (NodeField* p : f) *p = FreeNodeFloats(*p);
}

void SweepModel::Step() {
    int node = 0;
    for (int z = 0; z <= K; ++z)
        for (int y = 0; y <= J; ++y)
            for (int x = 0; x <= I; ++x, ++node) {
                const int k = index[node];
                if (k < 0) continue;
                const bool visco = damped[node] != 0;
                if (k < 256) {
                    const float* cu = setU[k].data();
                    const float* cv = setV[k].data();
                    const float* cw = setW[k].data();
                    if (visco) {
                        UpdateUVisco(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cu, x, y, z);
                        UpdateVVisco(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cv, x, y, z);
                        UpdateWVisco(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cw, x, y, z);
                    } else {
                        UpdateU(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cu, x, y, z);
                        UpdateV(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cv, x, y, z);
                        UpdateW(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cw, x, y, z);
                    }
                } else {
                    const int s = k - 256;
                    const float* cu = setU[s].data();
                    const float* cv = setV[s].data();
                    const float* cw = setW[s].data();
                    const std::uint8_t face = NodeFaceMask(x, y, z, I, J, K);
                    if (visco) {
                        UpdateUViscoInterface(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cu, x, y, z, face);
                        UpdateVViscoInterface(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cv, x, y, z, face);
                        UpdateWViscoInterface(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cw, x, y, z, face);
                    } else {
                        UpdateUInterface(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cu, x, y, z, face);
                        UpdateVInterface(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cv, x, y, z, face);
                        UpdateWInterface(U, Um, Up, V, Vm, Vp, W, Wm, Wp, cw, x, y, z, face);
                    }
                }
            }
    // previous <- current <- next <- previous
    NodeField t;
    // Rotating only after the full sweep keeps the levels fixed while nodes are updated. The old
    // previous level becomes the buffer that the next step writes.
    t = Um, Um = U, U = Up, Up = t;
    t = Vm, Vm = V, V = Vp, Vp = t;
    t = Wm, Wm = W, W = Wp, Wp = t;
}

double SweepModel::MaxAbs() const {
    double m = 0.0;
    const std::int64_t n = NodeCount(I, J, K);
    for (NodeField f : {U, V, W}) {
        const float* p = &f[0][0][0];
        for (std::int64_t i = 0; i < n; ++i) {
            // Tested explicitly because std::max(m, NaN) returns m, which would hide a NaN.
            if (!std::isfinite(p[i])) return std::numeric_limits<double>::infinity();
            m = std::max(m, double(std::fabs(p[i])));
        }
    }
    return m;
}

void SweepModel::Perturb(float amplitude) {
    std::uint32_t state = 12345u;
    const std::int64_t n = NodeCount(I, J, K);
    // Both levels alike: no initial velocity, so the rigid-body and other
    // zero-stiffness motions of a free body stay where they are.
    NodeField cur[3] = {U, V, W}, prev[3] = {Um, Vm, Wm};
    for (int c = 0; c < 3; ++c) {
        float* p = &cur[c][0][0][0];
        float* q = &prev[c][0][0][0];
        for (std::int64_t i = 0; i < n; ++i) {
            // The unsigned product wraps modulo 2^32. The upper 24 bits fit a float exactly, so
            // the quotient lies in [0, 1) and the value between -amplitude / 2 and just under
            // amplitude / 2. The state runs on across components, so each gets different values,
            // while every call repeats the same pattern.
            state = state * 1664525u + 1013904223u;
            p[i] = q[i] = amplitude * (float(state >> 8) / float(1u << 24) - 0.5f);
        }
    }
}

// The caller owns the returned model and must delete it.
SweepModel* MakeBlock(int I, int J, int K, const Material& m, float h, float dt) {
    return new SweepModel(I, J, K, std::vector<std::uint8_t>(std::size_t(I) * J * K, 0), {m}, h,
                          dt);
}

} // namespace engine_test
