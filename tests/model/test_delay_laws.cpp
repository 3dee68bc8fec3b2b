#include "model/DornoDoc.h"
#include "model/Receiver.h"
#include "model/Source.h"
#include "model/TransducerGeometry.h"

#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A disc of radius 1 cm in the plane z = const, normal +z, shear direction +y;
// the lateral axis n x s is then -x. Speed 1000 m/s and dt 1e-7 s make one
// time step 0.1 mm of path.
template <class Item>
void SetUpArray(Item& item, std::int16_t focalType, std::int16_t delayMode, float a0, float a1) {
    item.m_fRadius = 0.01f;
    item.m_fNormal[2] = 1;
    item.m_fShear[1] = 1;
    item.NormalizeDirections();
    item.m_nArray = 1;
    item.m_nFocalType = focalType;
    item.m_nDelayMode = delayMode;
    item.m_fLawCoef[0] = a0;
    item.m_fLawCoef[1] = a1;
    item.m_fLSpeed = 1000;
    item.m_fSSpeed = 1000;
    item.m_fTimeStep = 1e-7f;
}

} // namespace

TEST(DelayLaws, ApertureCoordinates) {
    struct Case {
        const char* what;
        float shear[3];
        int array;
        std::int16_t focalType;
        float p[3];
        float lateral;
        float distance;
    };
    const Case cases[] = {
        {"point focus: lateral on n x s, distance |p|",
         {0, 1, 0},
         1,
         0,
         {-0.003f, 0.004f, 0},
         0.003f,
         0.005f},
        {"line focus along x: lateral on n x x = y",
         {0, 1, 0},
         1,
         1,
         {0.5f, 0.004f, 0},
         0.004f,
         0.004f},
        {"line focus without the array flag keeps s",
         {0, 1, 0},
         0,
         1,
         {-0.002f, 0.5f, 0},
         0.002f,
         0.002f},
        {"shear along the normal: lateral axis left at zero",
         {0, 0, 1},
         0,
         0,
         {0.003f, 0, 0.004f},
         0.0f,
         0.005f},
        {"oblique shear: lateral axis normalised", {1, 1, 0}, 0, 0, {0, 1, 0}, 0.70710677f, 1.0f},
    };
    for (const Case& c : cases) {
        CSource s;
        s.m_fNormal[2] = 1;
        for (int k = 0; k < 3; ++k) s.m_fShear[k] = c.shear[k];
        s.m_nArray = c.array;
        s.m_nFocalType = c.focalType;
        float lateral = -1, distance = -1;
        s.GetApertureCoordinates(c.p[0], c.p[1], c.p[2], lateral, distance);
        EXPECT_NEAR(lateral, c.lateral, 1e-7) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-7) << c.what;
    }
}

TEST(DelayLaws, ArrayDelayOfEachMode) {
    CSource s;
    // Manual: -R (a0 + a1 x + a2 x^2 + a3 x^3 + a4 x^4) at x = u R.
    s.m_nDelayMode = DelayManual;
    const float coef[5] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) s.m_fLawCoef[i] = coef[i];
    const double x = 0.5 * 0.1;
    EXPECT_NEAR(s.ArrayDelay(0.5f, 0.25f, 0.1f),
                -0.1 * (1 + 2 * x + 3 * x * x + 4 * x * x * x + 5 * x * x * x * x), 1e-7);
    // Steered, 30 degrees: -x sin(30 deg).
    s.m_nDelayMode = DelayAutomatic;
    s.m_fLawCoef[0] = 0;
    s.m_fLawCoef[1] = std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(s.ArrayDelay(0.5f, 0.25f, 0.1f), -0.05 * 0.5, 1e-7);
    // Focused, F = 2 a0 R = 0.3, 30 degrees: F - sqrt(F^2 - 2 x F sin + r^2).
    s.m_fLawCoef[0] = 1.5f;
    EXPECT_NEAR(s.ArrayDelay(0.5f, 0.25f, 0.1f),
                0.3 - std::sqrt(0.09 - 2 * 0.05 * 0.3 * 0.5 + 0.025 * 0.025), 1e-6);
}

// Worked cases, computed by hand (speed 1000 m/s, dt 1e-7 s, R = 0.01 m, so
// one step is 1e-4 m; D = trunc(law / 1e-4 + 0.5)).
TEST(DelayLaws, WorkedCasesOfSourceAndReceiver) {
    struct Case {
        const char* what;
        std::int16_t focalType;
        std::int16_t delayMode;
        float a0, a1;
        float p[3];
        int source;
        int receiver;
    };
    const Case cases[] = {
        // Point focus, F = 2 a0 R = 0.02, no deflection; p = (-0.005, 0, 0):
        // lateral 0.005, distance 0.005: law = 0.02 - sqrt(0.0004 + 0.000025)
        // = -6.155e-4 -> D = trunc(-5.655) = -5. Samples depend on v only:
        // v = 0: 0, v = 0.5: -5, v = 1: 0.02 - sqrt(0.0005) -> trunc(-23.1)
        // = -23. Source: -5 - (-23 + 0) / 2 = -5 + 11 = 6; receiver: -5 + 23.
        {"focused point", FocalPoint, DelayAutomatic, 1.0f, 0.0f, {-0.005f, 0, 0}, 6, 18},
        // Line focus along x: lateral axis y, distance |lateral|; p = (0,
        // 0.005, 0) gives the same u = v = 0.5 and the same numbers.
        {"focused line", FocalXAxis, DelayAutomatic, 1.0f, 0.0f, {0.1f, 0.005f, 0}, 6, 18},
        // Steered by 30 degrees (a1 = tan 30): law = -x / 2; at lateral
        // 0.005: -25 -> trunc(-24.5) = -24. Samples u = -1 .. 1: 50 -> 50,
        // -50 -> trunc(-49.5) = -49. Source: -24 - (50 - 49) / 2 = -24;
        // receiver: -24 + 49 = 25.
        {"steered", FocalPoint, DelayAutomatic, 0.0f, 0.57735027f, {-0.005f, 0, 0}, -24, 25},
        // No law at all: every delay 0.
        {"unfocused, unsteered",
         FocalPoint,
         DelayAutomatic,
         0.0f,
         0.0f,
         {-0.005f, 0.003f, 0},
         0,
         0},
    };
    for (const Case& c : cases) {
        CSource s;
        CReceiver r;
        SetUpArray(s, c.focalType, c.delayMode, c.a0, c.a1);
        SetUpArray(r, c.focalType, c.delayMode, c.a0, c.a1);
        EXPECT_EQ(s.LongitudinalDelaySteps(c.p[0], c.p[1], c.p[2], 0), c.source) << c.what;
        EXPECT_EQ(s.ShearDelaySteps(c.p[0], c.p[1], c.p[2], 0), 0) << "shear mode off";
        s.m_nSMode = 1;
        EXPECT_EQ(s.ShearDelaySteps(c.p[0], c.p[1], c.p[2], 0), c.source) << c.what;
        EXPECT_EQ(r.LongitudinalDelaySteps(c.p[0], c.p[1], c.p[2], 0), c.receiver) << c.what;
        EXPECT_EQ(r.ShearDelaySteps(c.p[0], c.p[1], c.p[2], 0), c.receiver) << c.what;
    }
}

TEST(DelayLaws, SquareApertureWidensTheSampledRangeOfAPointFocus) {
    // Focused point as above with the square flag: v runs to 1.4143; law at
    // v = 1.4143: 0.02 - sqrt(0.0004 + 0.0002) -> trunc(-44.45) = -44. The
    // receiver's delay at the centre becomes 44 instead of 23.
    CReceiver r;
    SetUpArray(r, FocalPoint, DelayAutomatic, 1.0f, 0.0f);
    EXPECT_EQ(r.LongitudinalDelaySteps(0, 0, 0, 0), 23);
    EXPECT_EQ(r.LongitudinalDelaySteps(0, 0, 0, 1), 44);
    // A line focus ignores the square flag.
    r.m_nFocalType = FocalXAxis;
    EXPECT_EQ(r.LongitudinalDelaySteps(0, 0, 0, 1), 23);
}

TEST(DelayLaws, ManualModeSigns) {
    // Manual law with a0 = 0.002, a1 = 0.2 at lateral 0.005, one step 1e-5 m
    // (dt 1e-8): law = -0.01 (0.002 + 0.001) = -3e-5 -> trunc(-2.5) = -2.
    CSource s;
    CReceiver r;
    SetUpArray(s, FocalPoint, DelayManual, 0.002f, 0.2f);
    SetUpArray(r, FocalPoint, DelayManual, 0.002f, 0.2f);
    s.m_fTimeStep = r.m_fTimeStep = 1e-8f;
    EXPECT_EQ(s.LongitudinalDelaySteps(-0.005f, 0, 0, 0), -2) << "a source keeps a negative delay";
    EXPECT_EQ(r.LongitudinalDelaySteps(-0.005f, 0, 0, 0), 0) << "a receiver clamps it to 0";
    // a0 = -0.004: law = -0.01 (-0.004 + 0.001) = 3e-5 -> trunc(3.5) = 3,
    // not moved by the sampled range in manual mode.
    s.m_fLawCoef[0] = r.m_fLawCoef[0] = -0.004f;
    EXPECT_EQ(s.LongitudinalDelaySteps(-0.005f, 0, 0, 0), 3);
    EXPECT_EQ(r.LongitudinalDelaySteps(-0.005f, 0, 0, 0), 3);
}

TEST(DelayLaws, StepConversionSaturatesAndNeverTurnsNaNIntoANumber) {
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {{2.4f, 2},           {-2.4f, -1},
                          {32766.6f, 32767},   {1e9f, 32767},
                          {-1e9f, -32768},     {-32768.4f, -32767},
                          {-32769.0f, -32768}, {INFINITY, 32767},
                          {-INFINITY, -32768}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(DelayToSteps(c.in), c.out) << c.in;
    EXPECT_EQ(SaturateSteps(40000), 32767);
    EXPECT_EQ(SaturateSteps(-40000), -32768);
}

TEST(DelayLaws, DelayStepEdgeCases) {
    // Zero radius: the aperture is a point, every delay 0 (not 0 / 0).
    {
        CSource s;
        CReceiver r;
        SetUpArray(s, FocalPoint, DelayAutomatic, 1.0f, 0.5f);
        SetUpArray(r, FocalPoint, DelayAutomatic, 1.0f, 0.5f);
        s.m_fRadius = r.m_fRadius = 0;
        EXPECT_EQ(s.LongitudinalDelaySteps(0.001f, 0, 0, 1), 0);
        EXPECT_EQ(r.LongitudinalDelaySteps(0.001f, 0, 0, 1), 0);
    }
    // Huge delays saturate: manual a0 = 1e6 over a 1e-12 s step.
    {
        CSource s;
        CReceiver r;
        SetUpArray(s, FocalPoint, DelayManual, -1e6f, 0);
        SetUpArray(r, FocalPoint, DelayManual, -1e6f, 0);
        s.m_fTimeStep = r.m_fTimeStep = 1e-12f;
        EXPECT_EQ(s.LongitudinalDelaySteps(0, 0, 0, 0), 32767);
        EXPECT_EQ(r.LongitudinalDelaySteps(0, 0, 0, 0), 32767);
        s.m_fLawCoef[0] = 1e6f;
        EXPECT_EQ(s.LongitudinalDelaySteps(0, 0, 0, 0), -32768);
    }
    // A short focus with a steep deflection leaves some aperture samples
    // without a real law value: F = 2 a0 R = 0.006, sin = 1 (a1 = 1e6); the
    // radicand in units of 1e-4 m^2 is 0.36 - 1.2 u + v^2, negative at
    // u = 0.5, v = 0 and elsewhere. Those samples are left out; the valid
    // ones give smallest -99 (u = -1, v = 1: 0.006 - 0.016 -> trunc(-99.5))
    // and largest 50 (u = 0.5, v = 0.5: 0.006 - 0.001 -> trunc(50.5)).
    {
        CSource s;
        CReceiver r;
        SetUpArray(s, FocalPoint, DelayAutomatic, 0.3f, 1e6f);
        SetUpArray(r, FocalPoint, DelayAutomatic, 0.3f, 1e6f);
        EXPECT_TRUE(std::isnan(s.ArrayDelay(0.5f, 0, s.m_fRadius)));
        const ApertureDelaySteps d = ComputeApertureDelaySteps(
            DelayAutomatic, FocalPoint, s.m_fLawCoef, 0, 0, 0.01f, 1000, 1e-7f, 0);
        EXPECT_EQ(d.base, 0);
        EXPECT_EQ(d.smallest, -99);
        EXPECT_EQ(d.largest, 50);
        EXPECT_EQ(s.LongitudinalDelaySteps(0, 0, 0, 0), 24); // 0 - (-99 + 50) / 2
        EXPECT_EQ(r.LongitudinalDelaySteps(0, 0, 0, 0), 99);
    }
}

TEST(DelayLaws, ZeroSpeedReportsTheInternalErrorAndGivesZero) {
    testing_support::FakeUi ui;
    CSource s;
    CReceiver r;
    SetUpArray(s, FocalPoint, DelayAutomatic, 1.0f, 0);
    SetUpArray(r, FocalPoint, DelayAutomatic, 1.0f, 0);
    s.m_nSMode = 1;
    s.m_fLSpeed = s.m_fSSpeed = r.m_fLSpeed = r.m_fSSpeed = 0;
    EXPECT_EQ(s.LongitudinalDelaySteps(0.005f, 0, 0, 0), 0);
    EXPECT_EQ(s.ShearDelaySteps(0.005f, 0, 0, 0), 0);
    EXPECT_EQ(r.LongitudinalDelaySteps(0.005f, 0, 0, 0), 0);
    EXPECT_EQ(r.ShearDelaySteps(0.005f, 0, 0, 0), 0);
    ASSERT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[0].text,
              "Internal Error: Source longitudinal time delay can't be defined.");
    EXPECT_EQ(ui.messages[1].text, "Internal Error: Source shear time delay can't be defined.");
    EXPECT_EQ(ui.messages[2].text,
              "Internal Error: Receiver longitudial time delay can't be defined.");
    EXPECT_EQ(ui.messages[3].text, "Internal Error: Receiver shear time delay can't be defined.");
    EXPECT_EQ(ui.messages[0].type, unsigned(platform::MsgOk));

    // With a document in a batch the message goes to the log, not to a box.
    CDornoDoc doc;
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    doc.m_pBatchLog = log;
    EXPECT_EQ(r.LongitudinalDelaySteps(0.005f, 0, 0, 0, &doc), 0);
    EXPECT_EQ(ui.messages.size(), 4u);
    std::rewind(log);
    std::string logged;
    for (int c; (c = std::fgetc(log)) != EOF;) logged.push_back(static_cast<char>(c));
    EXPECT_NE(logged.find("Internal Error: Receiver longitudial time delay can't be defined."),
              std::string::npos);
    doc.m_pBatchLog = nullptr;
    std::fclose(log);
}

TEST(DelayLaws, ChannelPitch) {
    CSource s;
    s.m_fNormal[2] = 1;
    s.NormalizeDirections();
    s.m_fRadius = 0.01f; // 20 cells across along x and y, none along z
    s.m_fChannelDivision[0] = 4;
    s.m_fChannelDivision[1] = 0;
    s.m_fChannelDivision[2] = 2;
    float px = 0, py = 0, pz = 0;
    s.GetChannelPitch(px, py, pz, 0.001f, 0.001f, 0.001f);
    EXPECT_FLOAT_EQ(px, 5.0f);
    EXPECT_EQ(py, 1e25f) << "no division";
    EXPECT_EQ(pz, 1e25f) << "no extent along the normal";
    s.m_fChannelDivision[0] = 40; // half a cell
    CReceiver r;
    r.m_fNormal[2] = 1;
    r.m_fRadius = 0.01f;
    r.m_fChannelDivision[1] = 20; // exactly one cell: not greater than 1
    s.GetChannelPitch(px, py, pz, 0.001f, 0.001f, 0.001f);
    EXPECT_EQ(px, 1e25f);
    r.GetChannelPitch(px, py, pz, 0.001f, 0.001f, 0.001f);
    EXPECT_EQ(py, 1e25f);
}

TEST(DelayLaws, WaveSpeedsOfTheMaterialUnderTheItem) {
    CSource s;
    s.ComputeWaveSpeeds(2e9f, 1e9f, 0, 0, 1000, 0, 0, nullptr, 1e6f);
    EXPECT_NEAR(s.m_fLSpeed, 2000.0f, 0.01f);
    EXPECT_NEAR(s.m_fSSpeed, 1000.0f, 0.01f);
    // Orthotropic: mu = (C44 + C55 + C66) / 3 = 1e9, lambda = (C11 + C22 +
    // C33) / 3 - 2 mu = 2e9; the isotropic constants passed in are ignored.
    const float c[9] = {5e9f, 0, 0, 3e9f, 0, 4e9f, 0.5e9f, 1e9f, 1.5e9f};
    CReceiver r;
    EXPECT_EQ(r.ComputeWaveSpeeds(7e9f, 7e9f, 0, 0, 1000, 0, 1, c, 1e6f), 1);
    EXPECT_NEAR(r.m_fLSpeed, 2000.0f, 0.01f);
    EXPECT_NEAR(r.m_fSSpeed, 1000.0f, 0.01f);
}
