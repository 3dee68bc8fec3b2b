// Wave physics of whole runs: time of flight, reflection at a free end, at
// an interface and at an absorbing face, on thin bars; and the isotropy of
// the P wave from a point source in a block.
//
// The bars are 4 x 4 x 200 voxels of 0.1 mm with lambda = 0, so a plane
// wave along the bar is exact even with free sides (no lateral contraction).
// A displacement source covers the Min Z face; the signal is read at the
// centre node of cross-sections along the bar.
#include "model/DornoDoc.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr float kVoxel = 1e-4f; // 254 dpi

struct Solid {
    float density, lambda, mu;
    double Speed() const { return std::sqrt((lambda + 2.0 * mu) / density); }
    double Impedance() const { return density * Speed(); }
};

void AddSolid(CDornoDoc& d, const char* name, std::uint8_t gray, const Solid& s) {
    test_models::AddMaterial(d, name, gray, s.density, s.lambda, s.mu);
}

void GiveObject(CDornoDoc& d, int nx, int ny, int nz,
                const std::function<std::uint8_t(int, int, int)>& gray) {
    test_models::GiveObject(d, nx, ny, nz, gray);
    d.m_strObjectFileName = "object.wid"; // counts as saved
}

// A Gaussian pulse of the given length driving W on the nodes of the disc.
void AddSource(CDornoDoc& d, float cx, float cy, float cz, float radius, float duration,
               int pointSource = 0) {
    CSource s;
    s.m_strName = "drive";
    s.m_fCenter[0] = cx;
    s.m_fCenter[1] = cy;
    s.m_fCenter[2] = cz;
    s.m_fRadius = radius;
    s.m_fNormal[0] = 0;
    s.m_fNormal[1] = 0;
    s.m_fNormal[2] = 1;
    s.m_fShear[0] = 1;
    s.m_fShear[1] = 0;
    s.m_fShear[2] = 0;
    s.m_nSquareRegion = 1;
    s.m_nLMode = 1;
    s.m_nSMode = 0;
    s.m_nPointSource = pointSource;
    s.m_strLTimeFunction = "Gaussian Pulse";
    s.m_fLDuration = duration;
    s.m_fSDuration = duration;
    s.m_strLWindow = "Uniform";
    s.m_strSWindow = "Uniform";
    s.NormalizeDirections();
    ASSERT_EQ(d.AddSource(s), 1) << d.m_strMessage;
}

// Runs `steps` steps and gives, per probe, the W history at its node.
struct Probe {
    Probe(int px, int py, int pz, int pc = 2) : x(px), y(py), z(pz), component(pc) {}
    int x, y, z;
    int component; // 0 U, 1 V, 2 W
    std::vector<double> values;
};

void RunSteps(CDornoDoc& d, int steps, std::vector<Probe>& probes) {
    ASSERT_EQ(d.PrepareRun(), 1) << d.m_strMessage;
    d.m_bRunning = 1;
    for (int step = 0; step < steps; ++step) {
        d.m_nStep = step;
        ASSERT_EQ(d.TimeStep(), 1) << d.m_strMessage;
        for (Probe& p : probes) {
            const NodeField f = p.component == 0 ? d.m_U : p.component == 1 ? d.m_V : d.m_W;
            p.values.push_back(f[p.z][p.y][p.x]);
        }
    }
    d.m_bRunning = 0;
    d.StopWorkerThreads();
    d.FreeSolverArrays();
}

// The time (in steps) of the largest |value| within [from, to), refined by
// a parabola through its neighbours, and that value.
struct Peak {
    double step;
    double value;
};

Peak FindPeak(const std::vector<double>& v, int from, int to) {
    from = std::max(from, 1);
    to = std::min<int>(to, static_cast<int>(v.size()) - 1);
    int best = from;
    for (int i = from; i < to; ++i)
        if (std::fabs(v[i]) > std::fabs(v[best])) best = i;
    const double a = v[best - 1], b = v[best], c = v[best + 1];
    const double denom = a - 2 * b + c;
    const double shift = denom != 0 ? 0.5 * (a - c) / denom : 0.0;
    return {best + shift, b - 0.25 * (a - c) * shift};
}

class Bar : public ::testing::Test {
protected:
    static constexpr int kLength = 200; // voxels along z
    // lambda = 0: vL = sqrt(2 mu / rho) = 1414 m/s.
    const Solid a{1000.0f, 0.0f, 1.0e9f};

    void SetUp() override {
        GiveObject(d, 4, 4, kLength, [this](int x, int y, int z) { return Gray(x, y, z); });
        d.m_fDuration = 4e-5f;
        d.m_nThreadTotal = 2;
        AddSource(d, 2 * kVoxel, 2 * kVoxel, 0.0f, 2 * kVoxel, 4e-6f);
    }
    virtual std::uint8_t Gray(int, int, int) { return 0; }
    // Steps a wave at speed v needs for `cells` cells.
    double Steps(double cells, double v) const { return cells * d.m_hx / v / d.m_dt; }

    testing_support::FakeUi ui;
    CDornoDoc d;
};

TEST_F(Bar, TimeOfFlightBetweenTwoReceivers) {
    AddSolid(d, "A", 0, a);
    std::vector<Probe> probes{{2, 2, 50}, {2, 2, 150}};
    ASSERT_EQ(d.CheckModel(0), 1) << d.m_strMessage;
    const int steps = static_cast<int>(Steps(170, a.Speed()) + 4e-6 / d.m_dt);
    RunSteps(d, steps, probes);
    const Peak p1 = FindPeak(probes[0].values, 0, steps);
    const Peak p2 = FindPeak(probes[1].values, 0, steps);
    const double measured = (p2.step - p1.step) * d.m_dt;
    const double expected = 0.010 / a.Speed();
    EXPECT_NEAR(measured, expected, 0.01 * expected);
    EXPECT_NEAR(p2.value / p1.value, 1.0, 0.02); // no loss along the bar
}

TEST_F(Bar, FreeEndDoublesTheDisplacement) {
    AddSolid(d, "A", 0, a);
    std::vector<Probe> probes{{2, 2, 100}, {2, 2, kLength}};
    ASSERT_EQ(d.CheckModel(0), 1) << d.m_strMessage;
    const int steps = static_cast<int>(Steps(kLength + 20, a.Speed()) + 4e-6 / d.m_dt);
    RunSteps(d, steps, probes);
    const Peak incident = FindPeak(probes[0].values, 0, static_cast<int>(Steps(150, a.Speed())));
    const Peak end = FindPeak(probes[1].values, 0, steps);
    EXPECT_NEAR(end.value / incident.value, 2.0, 0.1);
}

class InterfaceBar : public Bar {
protected:
    // Same speed, three times the impedance.
    const Solid b{3000.0f, 0.0f, 3.0e9f};
    std::uint8_t Gray(int, int, int z) override { return z < kLength / 2 ? 0 : 1; }
};

TEST_F(InterfaceBar, ReflectsAndTransmitsByImpedance) {
    AddSolid(d, "A", 0, a);
    AddSolid(d, "B", 1, b);
    std::vector<Probe> probes{{2, 2, 50}, {2, 2, 150}};
    ASSERT_EQ(d.CheckModel(0), 1) << d.m_strMessage;
    const double v = a.Speed();
    const int steps = static_cast<int>(Steps(175, v) + 4e-6 / d.m_dt);
    RunSteps(d, steps, probes);
    const int split = static_cast<int>(Steps(100, v) + 2e-6 / d.m_dt);
    const Peak incident = FindPeak(probes[0].values, 0, split);
    const Peak reflected = FindPeak(probes[0].values, split, steps);
    const Peak transmitted = FindPeak(probes[1].values, 0, steps);
    const double z1 = a.Impedance(), z2 = b.Impedance();
    EXPECT_NEAR(reflected.value / incident.value, (z1 - z2) / (z1 + z2), 0.02);
    EXPECT_NEAR(transmitted.value / incident.value, 2 * z1 / (z1 + z2), 0.02);
    // The echo comes back after the round trip to the interface.
    EXPECT_NEAR((reflected.step - incident.step) * d.m_dt, 0.010 / v, 0.01 * 0.010 / v);
}

TEST_F(Bar, AbsorbingEndReflectsLittle) {
    AddSolid(d, "A", 0, a);
    d.m_nInfiniteBCIndex = 0x20; // Max Z
    d.m_fInfiniteFactor = 1.0f;
    std::vector<Probe> probes{{2, 2, 150}};
    ASSERT_EQ(d.CheckModel(0), 1) << d.m_strMessage;
    const double v = a.Speed();
    const int steps = static_cast<int>(Steps(kLength + 60, v) + 4e-6 / d.m_dt);
    RunSteps(d, steps, probes);
    const int split = static_cast<int>(Steps(175, v) + 2e-6 / d.m_dt);
    const Peak incident = FindPeak(probes[0].values, 0, split);
    const Peak reflected = FindPeak(probes[0].values, split, steps);
    EXPECT_LE(std::fabs(reflected.value / incident.value), 0.05);
}

// A point source in the middle of a block with absorbing faces: the P pulse
// travels as fast along an axis as along the space diagonal.
TEST(PointSourceBlock, PArrivalIsTheSameAlongAnAxisAndTheDiagonal) {
    testing_support::FakeUi ui;
    CDornoDoc d;
    constexpr int n = 60, c = n / 2;
    GiveObject(d, n, n, n, [](int, int, int) { return std::uint8_t(0); });
    const Solid s{1000.0f, 1.0e9f, 1.0e9f}; // vL 1732 m/s
    AddSolid(d, "block", 0, s);
    d.m_nInfiniteBCIndex = 0x3F;
    d.m_nThreadTotal = 4;
    AddSource(d, c * kVoxel, c * kVoxel, c * kVoxel, 0.5f * kVoxel, 3e-6f, 1);
    ASSERT_EQ(d.CheckModel(0), 1) << d.m_strMessage;

    // Radial displacement: along x it is U; along the diagonal, the sum of
    // the three components over sqrt(3) (read from three probes).
    std::vector<Probe> probes{{c + 8, c, c, 0},
                              {c + 20, c, c, 0},
                              {c + 5, c + 5, c + 5, 0},
                              {c + 5, c + 5, c + 5, 1},
                              {c + 5, c + 5, c + 5, 2},
                              {c + 12, c + 12, c + 12, 0},
                              {c + 12, c + 12, c + 12, 1},
                              {c + 12, c + 12, c + 12, 2}};
    const int steps = static_cast<int>((22 * d.m_hx / s.Speed() + 3.5e-6) / d.m_dt);
    RunSteps(d, steps, probes);
    auto radial = [&](int first) {
        std::vector<double> r(probes[first].values.size());
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = (probes[first].values[i] + probes[first + 1].values[i] +
                    probes[first + 2].values[i]) /
                   std::sqrt(3.0);
        return r;
    };
    const Peak x1 = FindPeak(probes[0].values, 0, steps);
    const Peak x2 = FindPeak(probes[1].values, 0, steps);
    const Peak g1 = FindPeak(radial(2), 0, steps);
    const Peak g2 = FindPeak(radial(5), 0, steps);
    const double vAxis = (20.0 - 8.0) * d.m_hx / ((x2.step - x1.step) * d.m_dt);
    const double vDiagonal =
        (12.0 - 5.0) * std::sqrt(3.0) * d.m_hx / ((g2.step - g1.step) * d.m_dt);
    // (The peaks of a point source's near field move a little faster than
    // vL between these radii, alike in every direction.)
    EXPECT_NEAR(vDiagonal / vAxis, 1.0, 0.02) << vAxis << " " << vDiagonal;
}

} // namespace
