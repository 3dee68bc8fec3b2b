// A prepared model, swept with the update kernels, conserves the discrete
// energy of the scheme: in a closed block with free faces and no
// excitation, an initial displacement bump rings on without gaining or
// losing energy beyond rounding.
#include "support/ModelBuilders.h"

#include "engine/Kernels.h"
#include "engine/NodeFlags.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

// One sweep of every non-void node of the document's prepared arrays.
void Sweep(CDornoDoc& d) {
    for (int z = 0; z <= d.m_nK; ++z)
        for (int y = 0; y <= d.m_nJ; ++y)
            for (int x = 0; x <= d.m_nI; ++x) {
                const std::int32_t c = d.m_pCoefIndex[z][y][x];
                if (c == kVoidCoefIndex) continue;
                const std::uint8_t face = NodeFaceMask(x, y, z, d.m_nI, d.m_nJ, d.m_nK);
                if (c < d.m_Materials.m_nCapacity) {
                    UpdateU(d.m_U, d.m_Um, d.m_Up, d.m_V, d.m_Vm, d.m_Vp, d.m_W, d.m_Wm, d.m_Wp,
                            d.m_pCoefU[c], x, y, z);
                    UpdateV(d.m_U, d.m_Um, d.m_Up, d.m_V, d.m_Vm, d.m_Vp, d.m_W, d.m_Wm, d.m_Wp,
                            d.m_pCoefV[c], x, y, z);
                    UpdateW(d.m_U, d.m_Um, d.m_Up, d.m_V, d.m_Vm, d.m_Vp, d.m_W, d.m_Wm, d.m_Wp,
                            d.m_pCoefW[c], x, y, z);
                } else {
                    UpdateUInterface(d.m_U, d.m_Um, d.m_Up, d.m_V, d.m_Vm, d.m_Vp, d.m_W, d.m_Wm,
                                     d.m_Wp, d.m_pCoefU[c], x, y, z, face);
                    UpdateVInterface(d.m_U, d.m_Um, d.m_Up, d.m_V, d.m_Vm, d.m_Vp, d.m_W, d.m_Wm,
                                     d.m_Wp, d.m_pCoefV[c], x, y, z, face);
                    UpdateWInterface(d.m_U, d.m_Um, d.m_Up, d.m_V, d.m_Vm, d.m_Vp, d.m_W, d.m_Wm,
                                     d.m_Wp, d.m_pCoefW[c], x, y, z, face);
                }
            }
}

// E = sum m |u+ - u|^2 + m u+ . (2u - u- - u+), conserved by the leapfrog
// update u+ = 2u - u- - dt^2 A u when M A is symmetric; m is the node's mean
// cell density (cells outside the block weigh 0).
double Energy(const CDornoDoc& d, double density) {
    double e = 0;
    for (int z = 0; z <= d.m_nK; ++z)
        for (int y = 0; y <= d.m_nJ; ++y)
            for (int x = 0; x <= d.m_nI; ++x) {
                int cells = 0;
                for (int dz = -1; dz <= 0; ++dz)
                    for (int dy = -1; dy <= 0; ++dy)
                        for (int dx = -1; dx <= 0; ++dx) {
                            const int cx = x + dx, cy = y + dy, cz = z + dz;
                            if (cx >= 0 && cy >= 0 && cz >= 0 && cx < d.m_nI && cy < d.m_nJ &&
                                cz < d.m_nK)
                                ++cells;
                        }
                const double m = density * cells / 8.0;
                const NodeField now[3] = {d.m_U, d.m_V, d.m_W};
                const NodeField before[3] = {d.m_Um, d.m_Vm, d.m_Wm};
                const NodeField next[3] = {d.m_Up, d.m_Vp, d.m_Wp};
                for (int k = 0; k < 3; ++k) {
                    const double up = next[k][z][y][x], u = now[k][z][y][x],
                                 um = before[k][z][y][x];
                    e += m * ((up - u) * (up - u) + up * (2 * u - um - up));
                }
            }
    return e;
}

TEST(SweepEnergy, ClosedFreeBlockConservesEnergy) {
    testing_support::FakeUi ui;
    CDornoDoc d;
    constexpr int n = 8;
    test_models::GiveObject(d, n, n, n, [](int, int, int) { return std::uint8_t(0); });
    CMaterialProperty& m = test_models::AddMaterial(d, {0});
    test_models::SetGrid(d, 1.0f);
    ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;

    // A smooth bump, at rest: both levels hold it.
    for (int z = 0; z <= n; ++z)
        for (int y = 0; y <= n; ++y)
            for (int x = 0; x <= n; ++x) {
                const double r2 =
                    (x - 3.0) * (x - 3.0) + (y - 4.0) * (y - 4.0) + (z - 5.0) * (z - 5.0);
                const float b = static_cast<float>(1e-6 * std::exp(-r2 / 4.0));
                d.m_U[z][y][x] = d.m_Um[z][y][x] = b;
                d.m_W[z][y][x] = d.m_Wm[z][y][x] = 0.5f * b;
            }

    double first = 0, lowest = 1e300, highest = 0;
    for (int step = 0; step < 4000; ++step) {
        Sweep(d);
        const double e = Energy(d, m.m_fDensity);
        if (step == 0) first = e;
        lowest = std::min(lowest, e);
        highest = std::max(highest, e);
        // Rotate the levels: current becomes previous, next becomes current.
        NodeField* levels[3][3] = {
            {&d.m_U, &d.m_Um, &d.m_Up}, {&d.m_V, &d.m_Vm, &d.m_Vp}, {&d.m_W, &d.m_Wm, &d.m_Wp}};
        for (auto& l : levels) {
            NodeField old = *l[1];
            *l[1] = *l[0];
            *l[0] = *l[2];
            *l[2] = old;
        }
    }
    ASSERT_GT(first, 0);
    EXPECT_LT((highest - lowest) / first, 1e-4) << first << " " << lowest << " " << highest;
}

} // namespace
