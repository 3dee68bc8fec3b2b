// Sampling of receivers: the output line of a step for every data type and
// phase type, the enabled outputs and gain, the blanking time and recording
// window, channel columns and the delay lines of array receivers.
#include "engine/ReceiverPhase.h"
#include "model/DornoDoc.h"

#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1e-7f; // steps of 0.1 us

struct FootprintNode {
    int x, y, z;
    int inside = 1;
    float wL = 1.0f, wS = 1.0f;
    int channel = 0;
    int delay = 0;
};

// A prepared 4 x 4 x 4 cell model (0.1 mm cells) whose node fields the tests
// set by hand; receiver 0 faces +z with its shear direction along x, so its
// longitudinal value reads W and its shear value U.
class ReceiverSampling : public testing::Test {
protected:
    void SetUp() override {
        test_models::GiveObject(doc, 4, 4, 4, [](int, int, int) { return std::uint8_t(0); });
        test_models::AddMaterial(doc, {0}); // lambda 1.1e11, mu 8e10
        ASSERT_TRUE(doc.m_Receivers.Alloc());
        CReceiver& r = doc.m_Receivers[doc.m_Receivers.m_nCount++];
        r.m_strName = "Probe";
        r.m_fCenter[0] = r.m_fCenter[1] = 2 * test_models::kVoxelEdge;
        r.m_fRadius = 0.5f * test_models::kVoxelEdge; // the one node (2, 2, 0)
        r.m_fNormal[2] = 1.0f;
        r.m_fShear[0] = 1.0f;
        r.NormalizeDirections();
        ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
        ASSERT_EQ(doc.m_nI, 4);
        ASSERT_EQ(rc().m_nChannelCount, 1);
        ASSERT_EQ(rc().m_pX[0], 2);
        ASSERT_EQ(rc().m_pY[0], 2);
        ASSERT_EQ(rc().m_pZ[0], 0);
        doc.m_dt = kDt;
        doc.m_nTotalSteps = 20;
        ASSERT_EQ(doc.SetUpReceiverPlot(), 1);
        ZeroFields();
    }

    CReceiver& rc() { return doc.m_Receivers[0]; }

    void ZeroFields() {
        for (NodeField f : {doc.m_U, doc.m_V, doc.m_W, doc.m_Um, doc.m_Vm, doc.m_Wm, doc.m_Up,
                            doc.m_Vp, doc.m_Wp})
            for (int z = 0; z <= doc.m_nK; ++z)
                for (int y = 0; y <= doc.m_nJ; ++y)
                    for (int x = 0; x <= doc.m_nI; ++x) f[z][y][x] = 0.0f;
    }

    // Replaces receiver 0's footprint by the given nodes.
    void SetFootprint(const std::vector<FootprintNode>& nodes, int groups, int array) {
        CReceiver& r = rc();
        ASSERT_EQ(r.AllocChannels(static_cast<int>(nodes.size()), array), 1);
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            const FootprintNode& n = nodes[k];
            r.m_pX[k] = n.x;
            r.m_pY[k] = n.y;
            r.m_pZ[k] = n.z;
            r.m_pInside[k] = static_cast<std::uint8_t>(n.inside);
            r.m_pWeightL[k] = n.wL;
            r.m_pWeightS[k] = n.wS;
            r.m_pChannelIndex[k] = static_cast<std::int16_t>(n.channel);
            if (array) r.m_pDelayL[k] = r.m_pDelayS[k] = static_cast<std::int16_t>(n.delay);
        }
        r.m_nGroupCount = static_cast<std::int16_t>(groups);
        r.m_nArray = array;
        if (array) {
            ASSERT_EQ(r.AllocDelayLines(), 1);
        }
    }

    // The text that sampling receiver 0 at `step` writes.
    std::string SampleAt(int step) {
        std::FILE* f = std::tmpfile();
        EXPECT_NE(f, nullptr);
        if (!f) return {};
        doc.m_nStep = step;
        EXPECT_EQ(doc.SampleReceiver(f, 0), 1);
        std::fflush(f);
        std::rewind(f);
        std::string text;
        for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
        std::fclose(f);
        return text;
    }

    testing_support::FakeUi ui;
    CDornoDoc doc;
};

TEST_F(ReceiverSampling, EachDataTypeGivesItsLine) {
    struct Case {
        const char* label;
        std::uint8_t type;
        int orthotropic;
        const char* line;
        float L, S;
    };
    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.label);
        rc().m_nDataType = c.type;
        doc.m_Materials[0].m_nOrthotropic = c.orthotropic;
        EXPECT_EQ(SampleAt(3), c.line);
        const CPlotData& plot = doc.m_PlotReceiver;
        EXPECT_FLOAT_EQ(plot.m_pX[0][3], 3.0f * kDt);
        EXPECT_NEAR(plot.m_pY[0][3], c.L, 1e-4f);
        EXPECT_FLOAT_EQ(plot.m_pX[1][3], 3.0f * kDt);
        EXPECT_NEAR(plot.m_pY[1][3], c.S, 1e-4f);
    };

    // Node (2, 2, 0) over the three levels (newest first): U 0.25, 0.05, 0;
    // W 2, 1.5, 1.25.
    doc.m_U[0][2][2] = 0.25f;
    doc.m_Um[0][2][2] = 0.05f;
    doc.m_W[0][2][2] = 2.0f;
    doc.m_Wm[0][2][2] = 1.5f;
    doc.m_Wp[0][2][2] = 1.25f;
    const Case kinematic[] = {
        // (W, U)
        {"displacement", ReceiverDisplacement, 0, "3  0.30000  2.0000  0.2500\n", 2.0f, 0.25f},
        // (W - Wm, U - Um) x 1e-6 / dt
        {"velocity", ReceiverVelocity, 0, "3  0.30000  5.0000  2.0000\n", 5.0f, 2.0f},
        // (W + Wp - 2 Wm, U + Up - 2 Um) x 1e-12 / dt^2
        {"acceleration", ReceiverAcceleration, 0, "3  0.30000 25.0000 15.0000\n", 25.0f, 15.0f},
        // A data type the record does not know records nothing.
        {"unknown", 9, 0, "3  0.30000  0.0000  0.0000\n", 0.0f, 0.0f},
    };
    for (const Case& c : kinematic) check(c);

    // Newest level only: dU/dz = 10, dV/dy = 10, dW/dz = 20.
    ZeroFields();
    const float h = doc.m_hx;
    for (int z = 0; z <= doc.m_nK; ++z)
        for (int y = 0; y <= doc.m_nJ; ++y)
            for (int x = 0; x <= doc.m_nI; ++x) {
                doc.m_U[z][y][x] = 10.0f * h * float(z);
                doc.m_V[z][y][x] = 10.0f * h * float(y);
                doc.m_W[z][y][x] = 20.0f * h * float(z);
            }
    const float stiffness[9] = {3e11f, 1e11f, 1e11f, 3e11f, 1e11f, 2e11f, 4e10f, 4e10f, 5e10f};
    std::copy(stiffness, stiffness + 9, doc.m_Materials[0].m_fStiffness);
    const Case stress[] = {
        // szz = 0.11 (10 + 20) + 0.16 x 20; sxz = 0.16 x (10 / 2)
        {"stress, isotropic", ReceiverPressure, 0, "3  0.30000  6.5000  0.8000\n", 6.5f, 0.8f},
        // szz = 1e-12 (C23 x 10 + C33 x 20); sxz = 1e-12 C66 x 5
        {"stress, orthotropic", ReceiverPressure, 1, "3  0.30000  5.0000  0.2500\n", 5.0f, 0.25f},
    };
    for (const Case& c : stress) check(c);
}

TEST_F(ReceiverSampling, OutputsAndGainDecideTheColumns) {
    doc.m_W[0][2][2] = 2.0f;
    doc.m_U[0][2][2] = 0.25f;
    struct Case {
        int l, s;
        float gain;
        const char* line;
    };
    const Case cases[] = {
        {1, 1, 1.0f, "3  0.30000  2.0000  0.2500\n"},
        {1, 0, 2.0f, "3  0.30000  4.0000\n"}, // three columns
        {0, 1, 2.0f, "3  0.30000  0.5000\n"},
        {0, 0, 1.0f, "3  0.30000\n"},
    };
    for (const Case& c : cases) {
        rc().m_nLEnabled = c.l;
        rc().m_nSEnabled = c.s;
        rc().m_fGain = c.gain;
        EXPECT_EQ(SampleAt(3), c.line) << c.l << c.s;
        // The plot gets both values whatever is written.
        EXPECT_FLOAT_EQ(doc.m_PlotReceiver.m_pY[0][3], 2.0f * c.gain);
        EXPECT_FLOAT_EQ(doc.m_PlotReceiver.m_pY[1][3], 0.25f * c.gain);
    }
}

TEST_F(ReceiverSampling, PhaseTypesCombineTheNodes) {
    // Longitudinal values W, shear values U of the nodes in row y = 1.
    struct Case {
        const char* label;
        std::uint8_t phase;
        std::vector<FootprintNode> nodes;
        const char* line;
    };
    const std::vector<FootprintNode> pair = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0, 0}}; // last: outside
    const Case cases[] = {
        {"actual", PhaseActual, pair, "1  0.10000  0.5000  0.0000\n"},
        {"absolute", PhaseAbsolute, pair, "1  0.10000  1.5000  0.5000\n"},
        {"squared", PhaseSquared, pair, "1  0.10000  2.5000  0.2500\n"},
        // (1 x 2 + 3 x (-1)) / 4
        {"actual, weighted",
         PhaseActual,
         {{1, 1, 0, 1, 1.0f, 1.0f}, {2, 1, 0, 1, 3.0f, 3.0f}},
         "1  0.10000 -0.2500 -0.2500\n"},
        // (w v)^2 / w^2 = v^2
        {"squared, one node",
         PhaseSquared,
         {{1, 1, 0, 1, 0.5f, 0.5f}},
         "1  0.10000  4.0000  0.2500\n"},
        // Weights of 0 leave the sum undivided.
        {"no weight", PhaseActual, {{1, 1, 0, 1, 0.0f, 0.0f}}, "1  0.10000  0.0000  0.0000\n"},
    };
    doc.m_W[0][1][1] = 2.0f;
    doc.m_U[0][1][1] = 0.5f;
    doc.m_W[0][1][2] = -1.0f;
    doc.m_U[0][1][2] = -0.5f;
    doc.m_W[0][1][3] = 100.0f;
    doc.m_U[0][1][3] = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetFootprint(c.nodes, 0, 0);
        rc().m_nPhaseType = c.phase;
        EXPECT_EQ(SampleAt(1), c.line);
    }
    EXPECT_FLOAT_EQ(ApplyPhaseType(-3.0f, PhaseAbsolute), 3.0f);
    EXPECT_FLOAT_EQ(ApplyPhaseType(-3.0f, PhaseSquared), 9.0f);
    EXPECT_FLOAT_EQ(ApplyPhaseType(-3.0f, 7), -3.0f);
}

TEST_F(ReceiverSampling, BlankingTimeAndDurationWindowTheLines) {
    rc().m_nSEnabled = 0;
    struct Case {
        float duration;
        const char* text;
    };
    const Case cases[] = {
        // Lines from t = blanking time on; after the duration they hold 0.
        {4.0f * kDt, "2  0.20000  3.0000\n3  0.30000  4.0000\n4  0.40000  5.0000\n"
                     "5  0.50000  0.0000\n6  0.60000  0.0000\n"},
        // Duration 0: no end.
        {0.0f, "2  0.20000  3.0000\n3  0.30000  4.0000\n4  0.40000  5.0000\n"
               "5  0.50000  6.0000\n6  0.60000  7.0000\n"},
    };
    for (const Case& c : cases) {
        rc().m_fBlankingTime = 2.0f * kDt; // reached exactly at step 2
        rc().m_fRecordDuration = c.duration;
        CPlotData& plot = doc.m_PlotReceiver;
        for (int j = 0; j < 7; ++j) plot.m_pY[0][j] = plot.m_pX[0][j] = 99.0f;
        std::string text;
        for (int n = 0; n <= 6; ++n) {
            doc.m_W[0][2][2] = 1.0f + float(n);
            text += SampleAt(n);
        }
        EXPECT_EQ(text, c.text) << c.duration;
        // Before the blanking time the plot still gets its points, at 0.
        for (int n : {0, 1}) {
            EXPECT_FLOAT_EQ(plot.m_pX[0][n], float(n) * kDt);
            EXPECT_EQ(plot.m_pY[0][n], 0.0f);
        }
        EXPECT_FLOAT_EQ(plot.m_pY[0][2], 3.0f);
        EXPECT_FLOAT_EQ(plot.m_pY[0][6], c.duration > 0 ? 0.0f : 7.0f);
    }
}

TEST_F(ReceiverSampling, ChannelPairsFollowTheMainValues) {
    // A 2 x 3 channel grid, one node per channel; the node of channel 5
    // lies beyond the radius: it counts for its channel only.
    std::vector<FootprintNode> nodes;
    for (int c = 0; c < 6; ++c) {
        FootprintNode n{c % 3, c / 3, 0};
        n.channel = c;
        n.inside = c < 5 ? 1 : 0;
        nodes.push_back(n);
        doc.m_W[0][n.y][n.x] = float(c + 1);
        doc.m_U[0][n.y][n.x] = -0.25f * float(c + 1);
    }
    SetFootprint(nodes, 6, 0);
    rc().m_fGain = 2.0f;
    const std::string line = SampleAt(4);
    std::istringstream in(line);
    std::vector<std::string> columns;
    for (std::string token; in >> token;) columns.push_back(token);
    ASSERT_EQ(columns.size(), 2u + 2u + 12u) << line;
    EXPECT_EQ(columns[0], "4");
    EXPECT_EQ(columns[2], "6.0000");  // 2 x mean of 1 .. 5
    EXPECT_EQ(columns[3], "-1.5000"); // 2 x mean of -0.25 .. -1.25
    for (int c = 0; c < 6; ++c) {
        char l[16], s[16];
        std::snprintf(l, sizeof l, "%.4f", 2.0 * (c + 1));
        std::snprintf(s, sizeof s, "%.4f", -0.5 * (c + 1));
        EXPECT_EQ(columns[4 + 2 * c], l) << c;
        EXPECT_EQ(columns[5 + 2 * c], s) << c;
    }
    // Before the blanking time there is no line, channels included.
    rc().m_fBlankingTime = 1.0f;
    EXPECT_EQ(SampleAt(4), "");
}

TEST_F(ReceiverSampling, PhaseTypesApplyToTheChannelColumns) {
    // Two channels of two nodes each; W is the longitudinal, U the shear value.
    const std::vector<FootprintNode> nodes = {{0, 0, 0, 1, 1.0f, 1.0f, 0},
                                              {1, 0, 0, 1, 1.0f, 1.0f, 0},
                                              {2, 0, 0, 1, 1.0f, 1.0f, 1},
                                              {3, 0, 0, 1, 1.0f, 1.0f, 1}};
    const float w[4] = {2.0f, -1.0f, -3.0f, 1.0f}, u[4] = {0.5f, -0.5f, 1.0f, 0.0f};
    for (int k = 0; k < 4; ++k) {
        doc.m_W[0][0][k] = w[k];
        doc.m_U[0][0][k] = u[k];
    }
    struct Case {
        const char* label;
        std::uint8_t phase;
        const char* channels; // L and S of channel 0, then of channel 1
    };
    const Case cases[] = {
        {"actual", PhaseActual, "  0.5000  0.0000 -1.0000  0.5000"},
        {"absolute", PhaseAbsolute, "  1.5000  0.5000  2.0000  0.5000"},
        {"squared", PhaseSquared, "  2.5000  0.2500  5.0000  0.5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetFootprint(nodes, 2, 0);
        rc().m_nPhaseType = c.phase;
        const std::string line = SampleAt(1);
        ASSERT_GE(line.size(), 34u) << line;
        EXPECT_EQ(line.substr(line.size() - 33, 32), c.channels) << line;
    }
}

TEST_F(ReceiverSampling, ArrayReceiverDelaysEachNodeOnItsLine) {
    // Two channels of one node each; the second node's samples come out two
    // steps late. A pulse of 1 at both nodes in step 0 only.
    rc().m_nSEnabled = 0;
    SetFootprint({{1, 1, 0, 1, 1.0f, 1.0f, 0, 0}, {2, 1, 0, 1, 1.0f, 1.0f, 1, 2}}, 2, 1);
    ASSERT_EQ(rc().DelayLineLength(1), 3);
    std::string text;
    for (int n = 0; n <= 3; ++n) {
        doc.m_W[0][1][1] = doc.m_W[0][1][2] = n == 0 ? 1.0f : 0.0f;
        text += SampleAt(n);
    }
    EXPECT_EQ(text, "0  0.00000  0.5000  1.0000  0.0000\n"
                    "1  0.10000  0.0000  0.0000  0.0000\n"
                    "2  0.20000  0.5000  0.0000  1.0000\n"
                    "3  0.30000  0.0000  0.0000  0.0000\n");
}

TEST_F(ReceiverSampling, StrainUsesBackwardDifferencesAtTheLastNode) {
    const float h = doc.m_hx;
    const int I = doc.m_nI, J = doc.m_nJ, K = doc.m_nK;
    for (int z = 0; z <= K; ++z)
        for (int y = 0; y <= J; ++y)
            for (int x = 0; x <= I; ++x) {
                doc.m_U[z][y][x] = 3.0f * h * float(x * x); // dU/dx grows along x
                doc.m_W[z][y][x] = 2.0f * h * float(x);
            }
    float e[6];
    ASSERT_EQ(
        CDornoDoc::NodeStrain(doc.m_U, doc.m_V, doc.m_W, I + 1, J + 1, K + 1, I, 1, K, h, h, h, e),
        1);
    EXPECT_NEAR(e[0], 3.0f * float(I * I - (I - 1) * (I - 1)), 1e-3f); // (U(I-1) - U(I)) / -h
    EXPECT_NEAR(e[5], 1.0f, 1e-5f);                                    // (dU/dz + dW/dx) / 2
    EXPECT_NEAR(e[1], 0.0f, 1e-6f);
    ASSERT_EQ(
        CDornoDoc::NodeStrain(doc.m_U, doc.m_V, doc.m_W, I + 1, J + 1, K + 1, 0, 0, 0, h, h, h, e),
        1);
    EXPECT_NEAR(e[0], 3.0f, 1e-4f); // forward
    EXPECT_EQ(CDornoDoc::NodeStrain(doc.m_U, doc.m_V, doc.m_W, I + 1, J + 1, K + 1, I + 1, 0, 0, h,
                                    h, h, e),
              0);
    EXPECT_EQ(
        CDornoDoc::NodeStrain(doc.m_U, doc.m_V, doc.m_W, I + 1, J + 1, K + 1, 0, -1, 0, h, h, h, e),
        0);
}

TEST(ReceiverTraction, ProjectionIsTheTensorOnNormalAndDirection) {
    // n.sigma.n and s.sigma.n of a full symmetric tensor on oblique vectors.
    const float stress[6] = {1.0f, -2.0f, 3.0f, 0.5f, -0.75f, 1.25f}; // xx yy zz xy yz xz
    const double m[3][3] = {{1.0, 0.5, 1.25}, {0.5, -2.0, -0.75}, {1.25, -0.75, 3.0}};
    const float n[3] = {0.6f, 0.0f, 0.8f};
    const float s[3] = {0.0f, 0.6f, -0.8f};
    double nn = 0, sn = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            nn += n[a] * m[a][b] * n[b];
            sn += s[a] * m[a][b] * n[b];
        }
    float normal = 0, shear = 0;
    CDornoDoc::ProjectTraction(stress, n, s, normal, shear);
    EXPECT_NEAR(normal, nn, 1e-6);
    EXPECT_NEAR(shear, sn, 1e-6);
}

} // namespace
