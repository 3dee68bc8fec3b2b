// The excitation of a time step on a prepared model: boundary-condition
// holds and their release, source signals on the footprint (weights, channels,
// delays, long delays), pressure sources, point sources, the recorded source
// curves and the failures that end a run.
#include "support/ModelBuilders.h"

#include "engine/Apodization.h"
#include "engine/Excitation.h"
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

namespace {

constexpr float kMark = 0.5f; // next-level value the sweep would have left
constexpr float kH = 1e-4f;   // the worked case's grid spacing (10 x 10 x 10 cells)

// The last step whose time (in float) does not exceed `limit`.
int LastStepWithin(float limit, float dt) {
    int s = static_cast<int>(limit / dt) + 2;
    while (static_cast<float>(s) * dt > limit) --s;
    return s;
}

class Excitation : public ::testing::Test {
protected:
    void SetUp() override {
        test_models::MakeWorkedCase(doc);
        ASSERT_TRUE(doc.m_BoundaryConditions.Alloc());
        ASSERT_TRUE(doc.m_Sources.Alloc());
        ASSERT_TRUE(doc.m_Receivers.Alloc());
    }
    void Prepare() {
        ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
        ASSERT_EQ(doc.m_nI, 10);
        ASSERT_FLOAT_EQ(doc.m_hx, kH);
        Fill(kMark);
    }
    void Fill(float v) {
        for (NodeField f : {doc.m_Up, doc.m_Vp, doc.m_Wp})
            for (int z = 0; z <= doc.m_nK; ++z)
                for (int y = 0; y <= doc.m_nJ; ++y)
                    for (int x = 0; x <= doc.m_nI; ++x) f[z][y][x] = v;
    }
    int Step(int step) {
        doc.m_nStep = step;
        return doc.ApplyExcitation();
    }
    float Next(int k, int x, int y, int z) const {
        const NodeField f[3] = {doc.m_Up, doc.m_Vp, doc.m_Wp};
        return f[k][z][y][x];
    }
    std::uint8_t Holds(int x, int y, int z) const {
        return doc.m_pNodeFlags[z][y][x] & NodeFlagHoldMask;
    }
    // A face of the 1 mm cube: axis 0, 1, 2 at coordinate 0.
    CBoundaryCondition& AddFace(int axis) {
        CBoundaryCondition& bc = doc.m_BoundaryConditions[doc.m_BoundaryConditions.m_nCount++];
        const float L = 1e-3f;
        const float square[4][2] = {{0, 0}, {L, 0}, {L, L}, {0, L}};
        for (int c = 0; c < 4; ++c) {
            bc.m_fCorners[c][axis] = 0;
            bc.m_fCorners[c][(axis + 1) % 3] = square[c][0];
            bc.m_fCorners[c][(axis + 2) % 3] = square[c][1];
        }
        bc.ComputeNormal();
        bc.m_strName = "Face";
        return bc;
    }
    // A longitudinal disc source facing +z on the top face, centred at node
    // (cx, cy, 0).
    CSource& AddSource(const std::string& name, int cx = 5, int cy = 5, float radius = 2e-4f) {
        CSource& s = doc.m_Sources[doc.m_Sources.m_nCount++];
        s.ResetDefaults(); // a slot used before starts afresh
        for (int k = 0; k < 3; ++k) s.m_fNormal[k] = s.m_fShear[k] = 0;
        test_models::SetUpSource(s, name);
        s.m_fCenter[0] = static_cast<float>(cx) * kH;
        s.m_fCenter[1] = static_cast<float>(cy) * kH;
        s.m_fRadius = radius;
        return s;
    }
    // The signal a source gives at `step` (its own delay and one of a node).
    float Signal(const CSource& s, int step, const std::string& spec, float duration) {
        return doc.TimeFunctionValue(step, doc.m_dt, s.m_fPreZeroTime, duration, spec);
    }

    testing_support::FakeUi ui;
    CDornoDoc doc;
};

// ---- Boundary conditions ----------------------------------------------------

TEST_F(Excitation, DurationOnlyBoundaryIsHeldThroughItsLastStepThenReleased) {
    struct Case {
        int axis; // the face lies at 0 along this axis
        int lFixed, sFixed;
        int zeroed[3]; // components set to 0 while active
    } cases[] = {
        {0, 1, 0, {1, 0, 0}}, // orientation 1: longitudinal holds U
        {2, 1, 0, {0, 0, 1}}, // orientation 3: W only; U and V keep the sweep's values
        {1, 0, 1, {1, 0, 1}}, // orientation 2, shear: U and W
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        CDornoDoc& d = doc;
        d.m_BoundaryConditions.m_nCount = 0;
        CBoundaryCondition& bc = AddFace(c.axis);
        bc.m_nLModeFixed = c.lFixed;
        bc.m_nSModeFixed = c.sFixed;
        bc.m_bDurationOnly = 1;
        bc.m_fDelay = 0;
        bc.m_fLDuration = bc.m_fSDuration = 2e-6f;
        Prepare();
        EXPECT_EQ(bc.m_nOrientation, c.axis + 1);
        d.m_dt = 1e-8f;
        const int last = LastStepWithin(2e-6f, d.m_dt);
        int node[3] = {4, 6, 3};
        node[c.axis] = 0;
        const auto at = [&](int k) { return Next(k, node[0], node[1], node[2]); };

        for (int step : {0, last}) {
            Fill(kMark);
            ASSERT_EQ(Step(step), 1) << d.m_strMessage;
            EXPECT_EQ(bc.m_bActive, 1) << step;
            for (int k = 0; k < 3; ++k) EXPECT_EQ(at(k), c.zeroed[k] ? 0.0f : kMark) << step << k;
        }
        EXPECT_NE(Holds(node[0], node[1], node[2]), 0);

        // Released in the next step, still zeroed in it; its holds are gone.
        Fill(kMark);
        ASSERT_EQ(Step(last + 1), 1) << d.m_strMessage;
        EXPECT_EQ(bc.m_bActive, 0);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(at(k), c.zeroed[k] ? 0.0f : kMark) << k;
        EXPECT_EQ(Holds(node[0], node[1], node[2]), 0);

        Fill(kMark);
        ASSERT_EQ(Step(last + 2), 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(at(k), kMark) << k;
        d.FreeSolverArrays();
    }
}

TEST_F(Excitation, UnknownOrientationFailsWithAText) {
    AddFace(0);
    Prepare();
    doc.m_BoundaryConditions[0].m_nOrientation = 7;
    EXPECT_EQ(Step(3), 0);
    EXPECT_EQ(doc.m_strMessage, "The orientation 7 of boundary condition 'Face' is not valid.");
    EXPECT_TRUE(ui.messages.empty());
}

// ---- Source signals on the footprint ----------------------------------------

TEST_F(Excitation, SignalIsTheTimeFunctionTimesTheWeightOfTheActiveChannel) {
    // Radius 0.3 mm with a 2 x 2 channel grid: four channels of 3 x 3 nodes.
    CSource& s = AddSource("Channels", 5, 5, 3e-4f);
    s.m_fChannelDivision[0] = s.m_fChannelDivision[1] = 2;
    s.m_strLWindow = "Hanning";
    s.m_strLTimeFunction = "Sine Continuous,2,1,1e+06";
    Prepare();
    ASSERT_EQ(s.m_nGroupCount, 4);
    doc.m_dt = 1e-8f;

    const int step = 20;
    const float v = Signal(s, step, s.m_strLTimeFunction, s.m_fLDuration);
    ASSERT_GT(std::fabs(v), 0.1f);
    for (int channel : {-1, 3}) {
        SCOPED_TRACE(channel);
        s.m_nActiveChannel = static_cast<std::int16_t>(channel);
        Fill(kMark);
        ASSERT_EQ(Step(step), 1) << doc.m_strMessage;
        std::set<int> channelsSeen;
        for (int i = 0; i < s.m_nElementCount; ++i) {
            const int x = s.m_pX[i], y = s.m_pY[i], z = s.m_pZ[i];
            channelsSeen.insert(s.m_pChannelIndex[i]);
            const bool fires = channel == -1 || s.m_pChannelIndex[i] == channel;
            // The weight is the window at r / R (x limited to 1) times the normal.
            const float dx = static_cast<float>(x - 5) * kH, dy = static_cast<float>(y - 5) * kH;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float w = ApodizationValue(r / s.m_fRadius, "Hanning");
            EXPECT_NEAR(Next(2, x, y, z), fires ? v * w : 0.0f, 1e-6f) << x << "," << y;
            EXPECT_EQ(Next(0, x, y, z), 0.0f);
            EXPECT_EQ(Next(1, x, y, z), 0.0f);
        }
        EXPECT_EQ(channelsSeen.size(), 4u);
    }
    // Centre node: full weight; a node two spacings out: cos^2(pi/3) = 0.25.
    s.m_nActiveChannel = -1;
    ASSERT_EQ(Step(step), 1);
    EXPECT_NEAR(Next(2, 5, 5, 0), v, 1e-6f);
    EXPECT_NEAR(Next(2, 7, 5, 0), 0.25f * v, 1e-6f);
    // Nodes beyond the source stay as the sweep left them.
    EXPECT_EQ(Next(2, 5, 5, 1), kMark);
}

TEST_F(Excitation, ArrayDelaysShiftEachNodesSignal) {
    CSource& s = AddSource("Steered", 5, 5, 4e-4f);
    s.m_nArray = s.m_nArray2 = 1;
    s.m_nRegionGray = 0;
    s.m_fLawCoef[1] = 1.0f; // steered by 45 degrees
    s.m_fPreZeroTime = 2e-7f;
    s.m_fDelay = 5e-8f;
    s.m_strLTimeFunction = "Sine Continuous,2,1,2e+06";
    Prepare();
    std::set<int> delays;
    for (int i = 0; i < s.m_nElementCount; ++i) delays.insert(s.m_pDelayL[i]);
    ASSERT_GE(delays.size(), 3u) << "the law gives the nodes different delays";

    const int D = static_cast<int>(s.m_fDelay / doc.m_dt + 0.5f);
    for (int step : {D + 30, D + 45}) {
        Fill(kMark);
        ASSERT_EQ(Step(step), 1) << doc.m_strMessage;
        for (int i = 0; i < s.m_nElementCount; ++i) {
            const float expected =
                Signal(s, step - D - s.m_pDelayL[i], s.m_strLTimeFunction, s.m_fLDuration) *
                s.m_pWeightL[3 * i + 2];
            EXPECT_EQ(Next(2, s.m_pX[i], s.m_pY[i], s.m_pZ[i]), expected)
                << step << " delay " << s.m_pDelayL[i];
        }
    }
}

// A source's delay is taken in whole steps, to the nearest.
TEST_F(Excitation, SourceDelaysAreRoundedToWholeSteps) {
    struct Round {
        float steps;
        std::int64_t whole;
    };
    for (const Round r : {Round{2.6f, 3}, Round{2.4f, 2}, Round{0.4f, 0}, Round{0.6f, 1}})
        EXPECT_EQ(DelayInSteps(r.steps * 1e-8f, 1e-8f), r.whole) << r.steps;

    CSource& s = AddSource("Delayed", 5, 5, 5e-5f);
    s.m_strLTimeFunction = "Sine Continuous,2,1,1e+06";
    Prepare();
    doc.m_dt = 1e-8f;
    const int step = 20;
    for (const Round r : {Round{2.6f, 3}, Round{2.4f, 2}}) {
        SCOPED_TRACE(r.steps);
        s.m_fDelay = r.steps * doc.m_dt;
        Fill(kMark);
        ASSERT_EQ(Step(step), 1) << doc.m_strMessage;
        const float expected = Signal(s, step - int(r.whole), s.m_strLTimeFunction, s.m_fLDuration);
        EXPECT_NE(expected,
                  Signal(s, step - int(r.whole) + 1, s.m_strLTimeFunction, s.m_fLDuration));
        EXPECT_EQ(Next(2, 5, 5, 0), expected);
    }
}

// An array source with its shear mode on drives every node with the shear
// delay law, also when the longitudinal mode is on as well.
TEST_F(Excitation, ArraySourcesInShearModeFollowTheShearDelayLaw) {
    CSource& s = AddSource("Steered", 5, 5, 4e-4f);
    s.m_nArray = s.m_nArray2 = 1;
    s.m_nRegionGray = 0;
    s.m_fLawCoef[1] = 1.0f; // steered by 45 degrees
    s.m_nLMode = 0;
    s.m_nSMode = 1;
    s.m_fPreZeroTime = 4e-7f;
    s.m_strLTimeFunction = "Sine Continuous,2,1,2e+06";
    s.m_strSTimeFunction = "Sine Continuous,2,2,3e+06";
    Prepare();
    int differing = 0;
    for (int i = 0; i < s.m_nElementCount; ++i) differing += s.m_pDelayL[i] != s.m_pDelayS[i];
    ASSERT_GT(differing, 0) << "the two laws must differ at some node";

    for (int both : {0, 1}) {
        SCOPED_TRACE(both ? "both modes" : "shear mode");
        s.m_nLMode = both;
        const int step = 80;
        Fill(kMark);
        ASSERT_EQ(Step(step), 1) << doc.m_strMessage;
        for (int i = 0; i < s.m_nElementCount; ++i) {
            const int n = step - s.m_pDelayS[i];
            // The shear direction is x: U carries the shear signal, W the
            // longitudinal one along the normal z.
            const float shear = Signal(s, n, s.m_strSTimeFunction, s.m_fSDuration);
            const float longitudinal =
                both ? Signal(s, n, s.m_strLTimeFunction, s.m_fLDuration) : 0.0f;
            EXPECT_EQ(Next(0, s.m_pX[i], s.m_pY[i], s.m_pZ[i]), shear * s.m_pWeightS[3 * i])
                << "node " << i;
            EXPECT_EQ(Next(2, s.m_pX[i], s.m_pY[i], s.m_pZ[i]),
                      longitudinal * s.m_pWeightL[3 * i + 2])
                << "node " << i;
        }
    }
}

TEST_F(Excitation, LongDelaysDoNotWrapAndFireEarly) {
    // 1 ms at 10 ns is 100000 steps: in 16 bits it would wrap to 34464.
    CSource& first = AddSource("Prompt", 2, 2, 5e-5f);
    first.m_strLTimeFunction = "Sine Continuous,2,1,1e+06";
    CSource& late = AddSource("Late", 7, 7, 5e-5f);
    late.m_strLTimeFunction = "Sine Continuous,2,1,1e+06";
    Prepare();
    doc.m_dt = 1e-8f;
    late.m_fDelay = 1e-3f;
    const int D = static_cast<int>(late.m_fDelay / doc.m_dt + 0.5f);
    ASSERT_EQ(D, 100000);

    struct Case {
        int step;
        int signalStep; // the late source's own step, or none
    } cases[] = {
        {34464 + 25, -1}, // where a 16-bit delay would fire
        {D - 32760, -1},  // the late source's step equals the memo's empty step
        {D + 25, 25},     // fires a quarter period after its delay
        {D + 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Fill(kMark);
        ASSERT_EQ(Step(c.step), 1) << doc.m_strMessage;
        // The prompt source, evaluated first, oscillates at this step.
        EXPECT_NE(Next(2, 2, 2, 0), 0.0f);
        const float expected =
            c.signalStep < 0 ? 0.0f : Signal(late, c.signalStep, late.m_strLTimeFunction, 3e-6f);
        EXPECT_EQ(Next(2, 7, 7, 0), expected);
    }
    EXPECT_NEAR(Next(2, 7, 7, 0), std::sin(6.2831855f * 1e6f * 1e-7f), 1e-5f);
}

TEST_F(Excitation, SourceCurvesFollowTheReceiverCurves) {
    CReceiver& rc = doc.m_Receivers[doc.m_Receivers.m_nCount++];
    rc.m_strName = "R";
    rc.m_fCenter[0] = rc.m_fCenter[1] = 5e-4f;
    rc.m_fCenter[2] = 1e-3f;
    rc.m_fRadius = 2e-4f;
    rc.m_fNormal[2] = -1.0f;
    rc.m_fShear[0] = 1.0f;
    rc.NormalizeDirections();
    AddSource("Quiet", 2, 2, 5e-5f).m_nLMode = 0; // both modes off: records zeros
    CSource& s = AddSource("Both", 6, 6, 1e-4f);
    s.m_nSMode = 1;
    s.m_strLTimeFunction = "Sine Continuous,2,1,1e+06";
    s.m_strSTimeFunction = "Sine Continuous,2,3,5e+05";
    s.m_fDelay = 1e-7f;
    Prepare();
    doc.m_dt = 1e-8f;
    ASSERT_EQ(doc.m_PlotReceiver.Allocate(6, 100, doc.m_dt), 1);

    const int step = 42, D = 10;
    ASSERT_EQ(Step(step), 1) << doc.m_strMessage;
    const float t = static_cast<float>(step) * doc.m_dt;
    const CPlotData& plot = doc.m_PlotReceiver;
    // Receiver curves 0 and 1 untouched; the first source's pair are zeros.
    for (int curve : {0, 1, 2, 3}) EXPECT_EQ(plot.m_pY[curve][step], 0.0f) << curve;
    EXPECT_EQ(plot.m_pX[2][step], t);
    EXPECT_EQ(plot.m_pX[4][step], t);
    EXPECT_FLOAT_EQ(plot.m_pY[4][step], Signal(s, step - D, s.m_strLTimeFunction, 3e-6f));
    EXPECT_FLOAT_EQ(plot.m_pY[5][step], Signal(s, step - D, s.m_strSTimeFunction, 3e-6f));
    EXPECT_NE(plot.m_pY[5][step], 0.0f);
    EXPECT_EQ(plot.m_fXLimit, t);
}

TEST_F(Excitation, PulseEchoSourceActsUntilItsSignalIsOver) {
    CSource& s = AddSource("Echo");
    s.m_nPulseEcho = 1;
    s.m_fLDuration = 1e-6f;
    s.m_fDelay = 2e-7f;
    s.m_fPostZeroTime = 3e-7f;
    s.m_strLTimeFunction = "Sine Continuous,2,1,1e+06";
    Prepare();
    doc.m_dt = 1e-8f;
    const int last = LastStepWithin(2e-7f + 1e-6f + 0.0f + 3e-7f, doc.m_dt);
    ASSERT_EQ(Step(last), 1);
    EXPECT_EQ(s.m_nActive, 1);
    EXPECT_NE(Holds(5, 5, 0), 0);
    Fill(kMark);
    ASSERT_EQ(Step(last + 1), 1) << doc.m_strMessage;
    EXPECT_EQ(s.m_nActive, 0);
    // Driven in the step of its release, then left free.
    EXPECT_EQ(Next(2, 5, 5, 0), Signal(s, last + 1 - 20, s.m_strLTimeFunction, 1e-6f));
    EXPECT_EQ(Holds(5, 5, 0), 0);
    Fill(kMark);
    ASSERT_EQ(Step(last + 2), 1);
    EXPECT_EQ(Next(2, 5, 5, 0), kMark);
}

// ---- Pressure and point sources ----------------------------------------------

TEST_F(Excitation, PressureSourceOnAFaceCarriesItsTractionOnAFreeSurface) {
    CSource& s = AddSource("Pressure");
    s.m_nSignalType = SignalPressure;
    s.m_strLTimeFunction = "Sine Continuous,2,1,1e+06";
    Prepare();
    // A field the sweep might leave: U = a x, V = b y, W = c z + e.
    const float a = 1e-3f, b = 2e-3f, c = 4e-3f, e = 1e-4f;
    for (int z = 0; z <= 10; ++z)
        for (int y = 0; y <= 10; ++y)
            for (int x = 0; x <= 10; ++x) {
                doc.m_Up[z][y][x] = a * static_cast<float>(x);
                doc.m_Vp[z][y][x] = b * static_cast<float>(y);
                doc.m_Wp[z][y][x] = c * static_cast<float>(z) + e;
            }
    doc.m_dt = 1e-8f;
    const int step = 30;
    ASSERT_EQ(Step(step), 1) << doc.m_strMessage;

    // Free surface: C33 dW/dz + lambda (dU/dx + dV/dy) = 0 with the one-sided
    // difference gives the offset W(1) + lambda/C33 (a + b) (one spacing, in
    // node units); the factor turns the signal into 4 h / (4 C33) per node.
    const CMaterialProperty& m = doc.m_Materials[0];
    const double c33 = (double(m.m_fLambda) + 2.0 * m.m_fMu) * 1e-12;
    const double lambda = double(m.m_fLambda) * 1e-12;
    const double offset = c + e + lambda / c33 * (a + b);
    const double factor = kH / c33;
    const double v = Signal(s, step, s.m_strLTimeFunction, s.m_fLDuration);
    ASSERT_GT(s.m_nElementCount, 4);
    for (int i = 0; i < s.m_nElementCount; ++i) {
        const int x = s.m_pX[i], y = s.m_pY[i];
        ASSERT_EQ(s.m_pZ[i], 0);
        EXPECT_NEAR(s.m_pTractionOffset[i], offset, 1e-5 * offset) << x << "," << y;
        EXPECT_NEAR(s.m_pTractionFactor[i], factor, 1e-5 * factor);
        EXPECT_NEAR(Next(2, x, y, 0), factor * v + offset, 1e-5 * std::fabs(factor * v));
        EXPECT_EQ(Next(0, x, y, 0), 0.0f);
        EXPECT_EQ(Next(1, x, y, 0), 0.0f);
    }
}

TEST_F(Excitation, PointSourceOfRadiusZeroDrivesTheSixAxisNeighbours) {
    CSource& s = AddSource("Point", 5, 5, 5e-5f);
    s.m_fCenter[2] = 5 * kH;
    s.m_nPointSource = 1;
    s.m_strLTimeFunction = "Square Pulse,3,2,0,1e-06";
    Prepare();
    s.m_fRadius = 0;
    doc.m_dt = 1e-8f;
    ASSERT_EQ(Step(10), 1) << doc.m_strMessage;

    ASSERT_EQ(doc.m_pSourceShellCount[0], 6);
    std::set<std::tuple<int, int, int>> shell;
    for (int i = 0; i < 6; ++i)
        shell.insert(
            {doc.m_pSourceWork[0][0][i], doc.m_pSourceWork[1][0][i], doc.m_pSourceWork[2][0][i]});
    const std::set<std::tuple<int, int, int>> axisNeighbours = {{4, 5, 5}, {6, 5, 5}, {5, 4, 5},
                                                                {5, 6, 5}, {5, 5, 4}, {5, 5, 6}};
    EXPECT_EQ(shell, axisNeighbours);

    for (const auto& [x, y, z] : axisNeighbours) {
        const int d[3] = {x - 5, y - 5, z - 5};
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Next(k, x, y, z), 2.0f * d[k]) << x << y << z;
        EXPECT_EQ(Holds(x, y, z), NodeFlagHoldMask);
    }
    EXPECT_EQ(Holds(5, 5, 5), NodeFlagHoldMask); // the centre is held still
    EXPECT_EQ(Next(0, 6, 6, 5), kMark);          // a diagonal node is not on the shell
    EXPECT_EQ(Holds(6, 6, 5), 0);
}

// ---- Failures ------------------------------------------------------------------

TEST_F(Excitation, FailuresAreLeftOnceForTheRunAndNeverShown) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"oblique pressure source", "Force Source Erorr. Contact the author."},
        {"array without a speed",
         "Internal Error: Source longitudinal time delay can't be defined."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_Sources.m_nCount = 0;
        CSource& s = AddSource("Bad", 5, 5, 3e-4f);
        const bool pressure = c.text[0] == 'F';
        if (pressure) {
            s.m_nSignalType = SignalPressure;
            s.m_fCenter[2] = 5 * kH; // inside: every cell has stiffness
        } else {
            s.m_nArray = s.m_nArray2 = 1;
            s.m_nPulseEcho = 1;
            s.m_fLDuration = 1e-7f;
        }
        const auto spoil = [&] {
            doc.m_dt = 1e-8f;
            if (pressure) {
                // No component outweighs the other two together.
                s.m_fNormal[0] = s.m_fNormal[1] = 0.5f;
                s.m_fNormal[2] = 0.70710678f;
            } else {
                s.m_fLSpeed = 0;
            }
        };
        Prepare();
        spoil();
        for (int step : {20, 21, 22}) {
            Fill(kMark);
            EXPECT_EQ(Step(step), 0) << step;
            EXPECT_EQ(doc.m_strMessage, step == 20 ? c.text : "") << step;
            if (pressure) {
                EXPECT_EQ(Next(2, 5, 5, 5), kMark) << "no forcing in a failed step";
            } else {
                s.m_nActive = 1; // released again in every step
            }
        }
        EXPECT_TRUE(ui.messages.empty());
        // The next run gives it again.
        doc.FreeSolverArrays();
        s.m_fNormal[0] = s.m_fNormal[1] = 0; // the model check wants it facing an axis
        s.m_fNormal[2] = 1;
        Prepare();
        spoil();
        EXPECT_EQ(Step(20), 0);
        EXPECT_EQ(doc.m_strMessage, c.text);
        doc.FreeSolverArrays();
    }
}

} // namespace
