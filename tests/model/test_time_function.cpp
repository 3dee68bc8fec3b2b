// Time function text (parse, defaults, write-back), evaluation of every
// signal type with its delay and duration windows, the waveform look-up and
// the two one-entry memos.
#include "model/DornoDoc.h"
#include "model/TimeFunction.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// One row of the parser table: the text and duration that go in, then the name, count and leading
// parameters that must come out. The duration matters only for bare names whose default width is
// derived from it: 4e-6 gives Sine Gaussian Pulse a width of 1e-6, and 2e-6 gives Sine Exponential
// Pulse 5e-7, a quarter in both rows.
struct ParseCase {
    std::string spec;
    float duration;
    std::string name;
    int count;
    std::vector<double> params; // the first values; the rest must be 0
};

TEST(TimeFunctionSpec, ParsesNameCountAndParameters) {
    const std::vector<ParseCase> cases = {
        // A short list repeats its last value.
        {"Sine Pulse,2,3", 0, "Sine Pulse", 2, {3, 3}},
        {"Sine Pulse,2,1,1e+06", 0, "Sine Pulse", 2, {1, 1e6}},
        {"Square Pulse,3,2,0,1e-07", 0, "Square Pulse", 3, {2, 0, double(1e-7f)}},
        // Only five parameters exist.
        {"X,7,1,2,3,4,5,6,7", 0, "X", 5, {1, 2, 3, 4, 5}},
        {"Sine Pulse,2,abc", 0, "Sine Pulse", 2, {0, 0}},
        {"Sine Pulse,", 0, "Sine Pulse", 0, {}},
        {"Sine Pulse,-3,1", 0, "Sine Pulse", 0, {}},
        {"File<x.wtf>,1,1", 0, "File<x.wtf>", 1, {1}},
        // Bare names take their defaults.
        {"Fixed", 0, "Fixed", 0, {}},
        {"None", 0, "None", 0, {}},
        {"Zero", 0, "Zero", 0, {}},
        {"Sine Continuous", 0, "Sine Continuous", 2, {1, 1e6}},
        {"Sine Pulse", 0, "Sine Pulse", 2, {1, 1e6}},
        {"Sine Gaussian Pulse", 4e-6f, "Sine Gaussian Pulse", 3, {1, 1e6, double(1e-6f)}},
        {"Sine Exponential Pulse", 2e-6f, "Sine Exponential Pulse", 3, {1, 1e6, double(5e-7f)}},
        {"Square Pulse", 0, "Square Pulse", 3, {1, 0, double(1e-7f)}},
        {"Gaussian Pulse", 0, "Gaussian Pulse", 3, {1, 1e6, double(1e-6f)}},
        {"Sine Sine Pulse", 0, "Sine Sine Pulse", 2, {1, 1e6}},
        {"Sine Cosine Pulse", 0, "Sine Cosine Pulse", 3, {1, 1e6, double(1e-6f)}},
        {"User1", 0, "User1", 1, {1}},
        {"User2", 0, "User2", 1, {1}},
        {"File", 0, "File", 1, {1}},
        // Not a signal type: "None".
        {"File<x.wtf>", 0, "None", 0, {}},
        {"sine pulse", 0, "None", 0, {}},
        {"Bogus", 0, "None", 0, {}},
        {"", 0, "None", 0, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE("spec \"" + c.spec + "\"");
        // The parser takes the text by reference and cuts it down to the bare name, so the
        // constant row needs a copy.
        std::string spec = c.spec;
        // The count of -1 and the nines are values no row expects. A slot that the parser fails to
        // write shows up as 9 instead of passing as a cleared 0.
        int count = -1;
        double p[5] = {9, 9, 9, 9, 9};
        // The result is 1 for every row, unknown names and unreadable numbers included. Bad input
        // shows in the name "None" or in zero parameters, not in the return value.
        EXPECT_EQ(CDornoDoc::ParseTimeFunctionSpec(spec, count, p, c.duration), 1);
        EXPECT_EQ(spec, c.name);
        EXPECT_EQ(count, c.count);
        // The comparison is exact. Expected widths are written as double(1e-7f) because the values
        // pass through float on their way into the double array; a plain 1e-7 would differ in the
        // low digits.
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_EQ(p[i], i < c.params.size() ? c.params[i] : 0.0) << "parameter " << i + 1;
    }
}

// Parsing and appending are inverse only for texts already in the written form, with as many
// values as the count says. "Sine Pulse,2,3" would come back as "Sine Pulse,2,3,3", since the
// short list is filled up before it is written.
TEST(TimeFunctionSpec, WrittenListReadsBackUnchanged) {
    for (const std::string text :
         {"Sine Pulse,2,1,1e+06", "Square Pulse,3,2,0,1e-07", "X,5,1,2,3,4,5",
          "Sine Gaussian Pulse,3,1.5,2e+06,2.5e-07", "User1,1,0.333333"}) {
        // The one string plays both parts: it enters the parser as the full text, leaves it as the
        // name, and the append call then adds the list behind that name.
        std::string name = text;
        int count = 0;
        double p[5];
        CDornoDoc::ParseTimeFunctionSpec(name, count, p, 1e-6f);
        CDornoDoc::AppendTimeFunctionParams(name, count, p);
        EXPECT_EQ(name, text);
    }
    const double p[5] = {1, 2, 3, 4, 5};
    // Counts outside 1 to 5 add nothing, not even a comma, and still return 1. Using a count of 6
    // as it stands would read beyond the five values of p.
    for (int count : {0, 6, -1}) {
        std::string spec = "Sine Pulse";
        EXPECT_EQ(CDornoDoc::AppendTimeFunctionParams(spec, count, p), 1);
        EXPECT_EQ(spec, "Sine Pulse") << "count " << count;
    }
    // A list longer than five keeps its first five values on write-back.
    std::string spec = "X,7,1,2,3,4,5,6,7";
    int count = 0;
    double q[5];
    // The parser already lowers the count from 7 to 5, so the append call gets a count it accepts.
    // An unlowered 7 would leave the bare name "X".
    CDornoDoc::ParseTimeFunctionSpec(spec, count, q, 0);
    CDornoDoc::AppendTimeFunctionParams(spec, count, q);
    EXPECT_EQ(spec, "X,5,1,2,3,4,5");
}

// Expected values are computed here in double from the formulas, at the
// time t' = step * dt - delay.
constexpr double kPi = std::numbers::pi;

// One evaluation. The delay moves the start, and the duration is measured from that start: step
// 125 with dt 1e-8 and delay 1e-6 is 0.25 us into the pulse, a quarter period at 1 MHz, hence the
// expected 1.
struct EvalCase {
    std::string spec;
    int step;
    float dt, delay, duration;
    double expected;
};

double Sin2Pi(double f, double t) {
    return std::sin(2 * kPi * f * t);
}

TEST(TimeFunctionValue, EverySignalTypeWithItsWindows) {
    const float dt = 1e-8f;
    // The envelopes behind the expected values, with T the duration: both Gaussians are centred on
    // T/2. Gaussian Pulse has the width T/8, so step 40 of a 1 us pulse gives ((0.4 - 0.5) /
    // 0.125)^2 = 0.64 in the exponent and step 50 gives the full amplitude. Sine Sine Pulse spans
    // half a sine over T, and Sine Cosine Pulse is a raised cosine in t'/T, here 0.6 / 2 = 0.3.
    const std::vector<EvalCase> cases = {
        // Sine Pulse, delay 1 us, duration 2 us: 0 before, sine inside, 0 at and after the end.
        {"Sine Pulse,2,1,1e+06", 0, dt, 1e-6f, 2e-6f, 0},
        {"Sine Pulse,2,1,1e+06", 99, dt, 1e-6f, 2e-6f, 0},
        {"Sine Pulse,2,1,1e+06", 125, dt, 1e-6f, 2e-6f, 1},
        {"Sine Pulse,2,1,1e+06", 140, dt, 1e-6f, 2e-6f, Sin2Pi(1e6, 0.4e-6)},
        {"Sine Pulse,2,1,1e+06", 175, dt, 1e-6f, 2e-6f, -1},
        {"Sine Pulse,2,1,1e+06", 300, dt, 1e-6f, 2e-6f, 0},
        {"Sine Pulse,2,1,1e+06", 420, dt, 1e-6f, 2e-6f, 0},
        {"Sine Pulse", 125, dt, 1e-6f, 2e-6f, 1}, // defaults 1, 1 MHz
        // Sine Continuous does not end.
        {"Sine Continuous,2,2,500000", 50, dt, 0, 1e-6f, 2 * Sin2Pi(5e5, 0.5e-6)},
        {"Sine Continuous,2,2,500000", 250, dt, 0, 1e-6f, 2},
        {"Sine Continuous,2,2,500000", 350, dt, 0, 1e-6f, -2},
        {"Sine Continuous,2,2,500000", 330, dt, 1e-6f, 1e-6f, 2 * Sin2Pi(5e5, 2.3e-6)},
        {"Sine Continuous,2,2,500000", 90, dt, 1e-6f, 1e-6f, 0},
        {"Sine Gaussian Pulse,3,1,1e+06,5e-07", 130, dt, 0, 4e-6f,
         Sin2Pi(1e6, 1.3e-6) * std::exp(-std::pow((1.3e-6 - 2e-6) / 5e-7, 2))},
        {"Sine Gaussian Pulse,3,1,1e+06,5e-07", 400, dt, 0, 4e-6f, 0},
        {"Sine Exponential Pulse,3,2,1e+06,1e-06", 30, dt, 0, 2e-6f,
         2 * Sin2Pi(1e6, 0.3e-6) * std::exp(-0.3)},
        {"Sine Exponential Pulse,3,2,1e+06,1e-06", 180, dt, 0.5e-6f, 2e-6f,
         2 * Sin2Pi(1e6, 1.3e-6) * std::exp(-1.3)},
        {"Square Pulse,3,2,0,1e-07", 0, dt, 0, 1e-6f, 2},
        {"Square Pulse,3,2,0,1e-07", 9, dt, 0, 1e-6f, 2},
        {"Square Pulse,3,2,0,1e-07", 20, dt, 0, 1e-6f, 0},
        {"Square Pulse,3,2,0,1e-07", 105, dt, 1e-6f, 1e-6f, 2},
        // Gaussian Pulse: the width follows from the duration alone.
        {"Gaussian Pulse,3,3,1e+06,1e-06", 40, dt, 0, 1e-6f, 3 * std::exp(-0.64)},
        {"Gaussian Pulse,3,3,7,9", 40, dt, 0, 1e-6f, 3 * std::exp(-0.64)},
        {"Gaussian Pulse,3,3,7,9", 50, dt, 0, 1e-6f, 3},
        {"Sine Sine Pulse,2,1,1e+06", 25, dt, 0, 2e-6f,
         std::sin(kPi * 0.25e-6 / 2e-6) * Sin2Pi(1e6, 0.25e-6)},
        {"Sine Sine Pulse,2,1.5,1e+06", 130, dt, 0, 2e-6f,
         1.5 * std::sin(kPi * 1.3e-6 / 2e-6) * Sin2Pi(1e6, 1.3e-6)},
        {"Sine Cosine Pulse,3,1,1e+06,1e-06", 60, dt, 0, 2e-6f,
         0.5 * (1 + std::cos(2 * kPi * 0.3 - 3.141592)) * Sin2Pi(1e6, 0.6e-6)},
        {"Fixed", 50, dt, 0, 1e-6f, 0},
        {"None", 50, dt, 0, 1e-6f, 0},
        {"Zero,1,5", 50, dt, 0, 1e-6f, 0},
        {"Bogus,1,5", 50, dt, 0, 1e-6f, 0},
        {"Filex<a.wtf>,1,5", 50, dt, 0, 1e-6f, 0},
        // A width of 0 has no pulse (it used to give 0/0, NaN).
        {"Sine Gaussian Pulse,3,1,1e+06,0", 200, dt, 0, 4e-6f, 0},
        {"Sine Gaussian Pulse,3,1,1e+06,0", 130, dt, 0, 4e-6f, 0},
        {"Sine Exponential Pulse,3,1,1e+06,0", 0, dt, 0, 4e-6f, 0},
        {"Sine Exponential Pulse,3,1,1e+06,0", 30, dt, 0, 4e-6f, 0},
    };
    // Gathers the messages shown during the loop. The final check that there are none means that
    // unknown names such as "Bogus" or "Filex<a.wtf>" give 0 silently.
    testing_support::FakeUi ui;
    CDornoDoc doc;
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(c.spec + " at step " + std::to_string(c.step));
        const float v = doc.TimeFunctionValue(c.step, c.dt, c.delay, c.duration, c.spec);
        // Step 200 of the zero-width Gaussian lies exactly on the centre, 2 us of 4 us, and step 0
        // of the zero-width exponential has t' = 0. Both would divide zero by zero without a
        // special case for the width.
        EXPECT_FALSE(std::isnan(v));
        // The tolerance is absolute and covers the rounding of the float time step, delay and
        // duration against the double reference.
        EXPECT_NEAR(v, c.expected, 2e-5);
        // Exact equality is intended: both entry points must give the same float for the same
        // arguments.
        EXPECT_EQ(doc.EvaluateTimeFunction(c.step, c.dt, c.delay, c.duration, c.spec), v);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(TimeFunctionValue, UserWaveformsSpreadOverTheDuration) {
    CDornoDoc doc;
    // The table receives an array made with new[], and the test keeps no pointer to delete it. The
    // first sample, 5, differs from 0 on purpose: the look-up starts its first interval at zero
    // and must not let that sample through.
    doc.m_User1.Replace(3, new float[3]{5, 1, 3}, "");
    doc.m_User2.Replace(2, new float[2]{0, 4}, "");
    const float dt = 1e-8f;
    // Duration 4 us: u = t'/T, x = 2u.
    EXPECT_NEAR(doc.TimeFunctionValue(100, dt, 0, 4e-6f, "User1,1,2"), 2 * 0.5, 1e-5);
    // t' = 3 us gives u = 0.75 and x = 1.5, halfway between the samples 1 and 3, so 2 before the
    // amplitude of 2 is applied.
    EXPECT_NEAR(doc.TimeFunctionValue(300, dt, 0, 4e-6f, "User1,1,2"), 2 * 2.0, 1e-5);
    // The bare name takes the default amplitude 1. Step 200 less the 1 us delay is again t' = 1
    // us, so the waveform is spread from the delay onward, not from step 0.
    EXPECT_NEAR(doc.TimeFunctionValue(200, dt, 1e-6f, 4e-6f, "User1"), 1 * 0.5, 1e-5);
    EXPECT_EQ(doc.TimeFunctionValue(50, dt, 1e-6f, 4e-6f, "User1"), 0.0f);
    // Step 500 is 5 us, so t' equals the duration. The end is outside the window, and the last
    // sample, 3, is not returned.
    EXPECT_EQ(doc.TimeFunctionValue(500, dt, 1e-6f, 4e-6f, "User1"), 0.0f);
    // With two samples x equals u, so a quarter of the way from 0 to 4 is 1, and the amplitude
    // turns it into -1.
    EXPECT_NEAR(doc.TimeFunctionValue(100, dt, 0, 4e-6f, "User2,1,-1"), -1.0, 1e-5);
    doc.m_User2.Free();
    // A freed table counts as a silent signal, so a document without user files can still be
    // evaluated.
    EXPECT_EQ(doc.TimeFunctionValue(100, dt, 0, 4e-6f, "User2"), 0.0f);
}

TEST(WaveformLookup, FirstIntervalRisesFromZero) {
    // The position is x = u * (m - 1). Between x = 0 and 1 the value runs from 0 to s[1], and s[0]
    // is ignored: interpolating from s[0] would give 3 at x = 0.5 instead of 0.5.
    const float s[3] = {5, 1, 3};
    EXPECT_FLOAT_EQ(WaveformValue(s, 3, 0.25f), 0.5f); // x = 0.5
    EXPECT_FLOAT_EQ(WaveformValue(s, 3, 0.75f), 2.0f); // x = 1.5
    EXPECT_FLOAT_EQ(WaveformValue(s, 3, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(WaveformValue(s, 3, 0.5f), 1.0f);
    // At u = 1 the interval index would reach the last sample, which has no right neighbour. The
    // look-up must return 3 without reading s[3].
    EXPECT_FLOAT_EQ(WaveformValue(s, 3, 1.0f), 3.0f); // x = m - 1: the last sample
    // One sample spans no interval, so it gives 0 just as an empty or null array does.
    EXPECT_FLOAT_EQ(WaveformValue(s, 1, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(WaveformValue(s, 0, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(WaveformValue(nullptr, 3, 0.5f), 0.0f);
}

TEST(SignalMemos, KeyedByStepSharedByAllDocumentsAndResetApart) {
    CDornoDoc a, b;
    const float dt = 1e-8f;
    const std::string sine = "Sine Pulse,2,1,1e+06";
    // The last argument 1 resets a memo. Both are reset first because they do not belong to a
    // document and may still hold a step from earlier evaluations in the same process.
    EXPECT_EQ(a.LongitudinalSignalAt(0, dt, 0, 2e-6f, sine, 1), 0.0f);
    EXPECT_EQ(a.ShearSignalAt(0, dt, 0, 2e-6f, sine, 1), 0.0f);

    EXPECT_NEAR(a.LongitudinalSignalAt(25, dt, 0, 2e-6f, sine, 0), 1.0, 1e-5);
    // Same step: the memo answers, whatever the item; also for another document.
    EXPECT_NEAR(a.LongitudinalSignalAt(25, dt, 0, 2e-6f, "None", 0), 1.0, 1e-5);
    // Document b has evaluated nothing yet. Its "None" would give 0, so the 1 can only come from
    // the memo that a filled.
    EXPECT_NEAR(b.LongitudinalSignalAt(25, dt, 0, 2e-6f, "None", 0), 1.0, 1e-5);
    // The shear memo is its own.
    EXPECT_EQ(a.ShearSignalAt(25, dt, 0, 2e-6f, "None", 0), 0.0f);
    // This leaves step 75 with the value -1 in the shear memo, which the last shear check below
    // relies on.
    EXPECT_NEAR(a.ShearSignalAt(75, dt, 0, 2e-6f, sine, 0), -1.0, 1e-5);
    // Another step evaluates again.
    EXPECT_NEAR(a.LongitudinalSignalAt(75, dt, 0, 2e-6f, sine, 0), -1.0, 1e-5);
    // A reset returns 0 and makes the same step evaluate again.
    EXPECT_EQ(a.LongitudinalSignalAt(75, dt, 0, 2e-6f, sine, 1), 0.0f);
    // Had the reset left the memo in place, step 75 would still answer -1 here; 0 shows that
    // "None" was really evaluated.
    EXPECT_EQ(a.LongitudinalSignalAt(75, dt, 0, 2e-6f, "None", 0), 0.0f);
    // The shear memo still holds its -1 for step 75, so resetting the longitudinal memo did not
    // touch it.
    EXPECT_NEAR(a.ShearSignalAt(75, dt, 0, 2e-6f, "None", 0), -1.0, 1e-5);
    // The memos outlive both documents. Clearing them keeps a later caller that asks for the same
    // step from getting a value of this test.
    a.LongitudinalSignalAt(0, dt, 0, 0, "", 1);
    a.ShearSignalAt(0, dt, 0, 0, "", 1);
}

} // namespace
