/*
 * Exercises ComputeArrayTimeDelay, which derives the front and back delays of a source from its
 * geometry, its law coefficients and the material of its region. Every test builds a fresh
 * document with MakeWorkedCase and a source with SetUpSource, then alters single fields before the
 * call. Results come back three ways: the return value, the two reference arguments and the text
 * in m_strMessage. The table of special cases also checks that nothing reaches the fake user
 * interface.
 */
#include "support/ModelBuilders.h"

#include "model/DornoDoc.h"

#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using test_models::AddMaterial;
using test_models::MakeWorkedCase;
using test_models::SetUpSource;

TEST(ArrayTimeDelay, NonArraySourceHasNoDelays) {
    CDornoDoc doc;
    MakeWorkedCase(doc);
    CSource s;
    SetUpSource(s, "S");
    // Starting from -1 shows that the call itself writes the zeros, rather than leaving the
    // arguments untouched.
    float front = -1, back = -1;
    ASSERT_EQ(doc.ComputeArrayTimeDelay(s, front, back, 1), 1);
    EXPECT_EQ(front, 0.0f);
    EXPECT_EQ(back, 0.0f);
    EXPECT_EQ(doc.m_strMessage, "Array Time Delay:\nFront = 0.000000(us), Back = 0.000000(us).");
    // With a last argument of 0 the call still succeeds but leaves no text, so the report of the
    // previous call must be gone from m_strMessage.
    EXPECT_EQ(doc.ComputeArrayTimeDelay(s, front, back, 0), 1);
    EXPECT_EQ(doc.m_strMessage, "");
}

TEST(ArrayTimeDelay, SteeredArrayDelaysSpanTheAperture) {
    CDornoDoc doc;
    MakeWorkedCase(doc);
    CSource s;
    SetUpSource(s, "A");
    s.m_nArray = 1;
    const float angle = 30.0f * 3.14159265f / 180.0f;
    s.m_fLawCoef[1] = std::tan(angle);
    float front = 0, back = 0;
    ASSERT_EQ(doc.ComputeArrayTimeDelay(s, front, back, 1), 1) << doc.m_strMessage;

    // The material's speeds and the delay time step were stored on the source.
    EXPECT_FLOAT_EQ(s.m_fLSpeed, 2000.0f);
    EXPECT_FLOAT_EQ(s.m_fSSpeed, 1000.0f);
    // A tenth of the 1e-4 cell size over sqrt(vL^2 + vS^2): 2000^2 + 1000^2 = 5e6, so the step is
    // about 4.47e-9 s.
    const float tau = 0.1f * 1e-4f / std::sqrt(5e6f);
    EXPECT_NEAR(s.m_fTimeStep, tau, tau * 1e-5f);
    // The delays are centred: each edge of the aperture is R sin(30 deg) / vL
    // away from the middle, within a step of rounding.
    const float edge = 0.0005f * std::sin(angle) / 2000.0f;
    // The edge delay is 0.0005 * 0.5 / 2000 = 1.25e-7 s, about 28 steps, so the tolerance of 1.5
    // steps is near 5 percent of it.
    EXPECT_NEAR(front, edge, 1.5f * tau);
    EXPECT_NEAR(back, edge, 1.5f * tau);
    char expected[128];
    std::snprintf(expected, sizeof expected, "Array Time Delay:\nFront = %f(us), Back = %f(us).",
                  static_cast<double>(front * 1e6f), static_cast<double>(back * 1e6f));
    EXPECT_EQ(doc.m_strMessage, expected);
}

TEST(ArrayTimeDelay, FaultsGiveATextAndNoMessageBox) {
    struct Case {
        const char* what;
        std::function<void(CDornoDoc&, CSource&)> setup;
        int result;
        // Left empty when the text is not to be compared; the other checks still run.
        std::string message;
    };
    // Each setup runs on a valid array source, so the fields it changes are the sole cause of the
    // expected outcome. Result 0 goes with an error text, while result 1 also covers odd input
    // that is tolerated.
    const Case cases[] = {
        {"radius 0", [](CDornoDoc&, CSource& s) { s.m_fRadius = 0; }, 0,
         "The size of Source 'A' is too small."},
        {"radius NaN", [](CDornoDoc&, CSource& s) { s.m_fRadius = NAN; }, 0,
         "The size of Source 'A' is too small."},
        {"no material for the region", [](CDornoDoc&, CSource& s) { s.m_nRegionGray = 9; }, 0,
         "No material is defined for gray level 9 in source 'A'."},
        {"shear mode in a fluid",
         [](CDornoDoc& d, CSource& s) {
             // With mu = 0 the shear speed is sqrt(0 / 1000) = 0, and the source is switched to
             // shear mode only, so no delay can be derived from it.
             AddMaterial(d, "Water", 1, 1000.0f, 2.25e9f, 0.0f);
             s.m_nRegionGray = 1;
             s.m_nLMode = 0;
             s.m_nSMode = 1;
         },
         0,
         "Error: The shear wave speed of the material for gray level 1 is 0(m/s): the array time "
         "delay of source 'A' can't be defined."},
        {"longitudinal mode in a material without stiffness",
         [](CDornoDoc& d, CSource&) {
             d.m_Materials[0].m_fLambda = 0;
             d.m_Materials[0].m_fMu = 0;
         },
         0,
         "Error: The longitudinal wave speed of the material for gray level 0 is 0(m/s): the "
         "array time delay of source 'A' can't be defined."},
        {"density 0", [](CDornoDoc& d, CSource&) { d.m_Materials[0].m_fDensity = 0; }, 0,
         "Error: The longitudinal wave speed of the material for gray level 0 is inf(m/s): the "
         "array time delay of source 'A' can't be defined."},
        {"resolution 0", [](CDornoDoc& d, CSource&) { d.m_fResX = 0; }, 0,
         "Error: The time step for the array delays of source 'A' can't be computed. Please check "
         "the object's resolution and the material for gray level 0."},
        {"shear mode off in a fluid is fine",
         [](CDornoDoc& d, CSource& s) {
             // The same fluid passes here because the modes stay as SetUpSource left them: a shear
             // speed of 0 matters only when shear mode is used.
             AddMaterial(d, "Water", 1, 1000.0f, 2.25e9f, 0.0f);
             s.m_nRegionGray = 1;
         },
         1, "Array Time Delay:\nFront = 0.000000(us), Back = 0.000000(us)."},
        {"a centre that is not a number gives no delays",
         [](CDornoDoc&, CSource& s) { s.m_fCenter[0] = NAN; }, 1,
         "Array Time Delay:\nFront = 0.000000(us), Back = 0.000000(us)."},
        {"a focus nearer than the aperture edge",
         [](CDornoDoc&, CSource& s) {
             s.m_fLawCoef[0] = 0.1f; // F = 0.2 R: no real delay at the rim
             s.m_fLawCoef[1] = 1.0f;
         },
         1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so a message box raised by one case can't be counted against
        // the next.
        testing_support::FakeUi ui;
        CDornoDoc doc;
        MakeWorkedCase(doc);
        CSource s;
        SetUpSource(s, "A");
        s.m_nArray = 1;
        c.setup(doc, s);
        float front = 0, back = 0;
        EXPECT_EQ(doc.ComputeArrayTimeDelay(s, front, back, 1), c.result);
        if (!c.message.empty()) {
            EXPECT_EQ(doc.m_strMessage, c.message);
        }
        if (c.result == 1) {
            EXPECT_TRUE(std::isfinite(front));
            EXPECT_TRUE(std::isfinite(back));
        }
        EXPECT_TRUE(ui.messages.empty());
    }
}
