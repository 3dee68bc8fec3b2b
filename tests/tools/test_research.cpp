/*
 * Runs the file-based measurement tools on small inputs in temporary directories and checks the
 * results against values worked out by hand. Table text goes through ReadNumberTable into a
 * NumberTable, a tool turns that into an output file, and Lines and Numbers take the file apart
 * again for comparison. SignalTimes and the zero crossings work on arrays in memory instead. The
 * file tools return 1 on success; a refusal returns 0 and puts its reason in the message string.
 */
#include "tools/FitVfDensity.h"
#include "tools/NumberTable.h"
#include "tools/PulseAnalysis.h"
#include "tools/SignalTimes.h"
#include "tools/WaveData.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Reading stops at the first token that is not a number and drops the rest silently, so the size
// of the result tells whether a line was read whole.
std::vector<double> Numbers(const std::string& line) {
    std::vector<double> v;
    std::istringstream in(line);
    for (double d; in >> d;) v.push_back(d);
    return v;
}

// A table file: rows of values, each row ending in a line feed (or the last
// one without it).
std::string TableText(const std::vector<std::vector<float>>& rows, bool lastLineFeed = true) {
    std::string text;
    char buf[64];
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (float v : rows[r]) {
            std::snprintf(buf, sizeof buf, "%g ", v);
            text += buf;
        }
        if (r + 1 < rows.size() || lastLineFeed) text += "\n";
    }
    return text;
}

TEST(NumberTable, RowsAreNonEmptyLines) {
    TempDir dir;
    NumberTable t;
    std::string message;
    // The empty line and the one holding only blanks are both skipped, which leaves two rows.
    WriteFileBytes(dir.File("a.txt"), "1 2 3\n\n  \n4 5 6"); // no last line feed
    ASSERT_EQ(ReadNumberTable(dir.File("a.txt"), t, message), 1) << message;
    EXPECT_EQ(t.rows, 2);
    EXPECT_EQ(t.columns, 3);
    EXPECT_EQ(t.At(1, 2), 6);
    EXPECT_EQ(t.Column(1), (std::vector<float>{2, 5}));

    struct Refusal {
        const char* text;
        const char* start; // of the message
    };
    for (const Refusal& c :
         {Refusal{"", "No rows of numbers in "}, Refusal{"\n\n", "No rows of numbers in "},
          Refusal{"1 2\n3\n", "The 3 values of "}}) {
        WriteFileBytes(dir.File("b.txt"), c.text);
        EXPECT_EQ(ReadNumberTable(dir.File("b.txt"), t, message), 0);
        EXPECT_EQ(message.rfind(c.start, 0), 0u) << message;
    }
    EXPECT_EQ(ReadNumberTable(dir.File("none.txt"), t, message), 0);
    EXPECT_EQ(message, "Unable to open " + dir.File("none.txt"));
    EXPECT_EQ(PathWithoutExtension("/a.b/data.txt"), "/a.b/data");
    EXPECT_EQ(PathWithoutExtension("/a.b/data"), "/a.b/data");
}

TEST(HilbertEnvelope, CosineGivesMinusSineAndAFlatEnvelope) {
    TempDir dir;
    std::string input;
    // std::to_string keeps six decimals, so an input value can be off by 5e-7; the tolerance of
    // 1e-5 below allows for that.
    for (int k = 0; k < 8; ++k) input += std::to_string(std::cos(2 * M_PI * k / 8)) + "\n";
    WriteFileBytes(dir.File("input.txt"), input);
    std::string message;
    ASSERT_EQ(WriteHilbertEnvelope(dir.File("input.txt"), dir.File("test.txt"), message), 1);
    const auto lines = Lines(ReadFileBytes(dir.File("test.txt")));
    ASSERT_EQ(lines.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const auto v = Numbers(lines[k]);
        ASSERT_EQ(v.size(), 3u);
        // One whole period fits the eight samples. At k = 2 the input is 0, the transform -1 and
        // the envelope sqrt(0 + 1) = 1.
        EXPECT_NEAR(v[1], -std::sin(2 * M_PI * k / 8), 1e-5) << k;
        EXPECT_NEAR(v[2], 1.0, 1e-5) << k;
    }
    EXPECT_EQ(WriteHilbertEnvelope(dir.File("none.txt"), dir.File("test.txt"), message), 0);
    EXPECT_EQ(message, "Unable to open " + dir.File("none.txt"));
}

TEST(SignalTimes, MaxBasedThresholdBesideTheFirstPeakOnes) {
    const float x[] = {0, 1, 2, 3, 4, 5};
    const float y[] = {0, 0.5f, -1.0f, 0.2f, 2.0f, 0.1f};
    // 30 % of the maximum 2.0 is 0.6: 0.5 at x = 1 stays below it and |-1.0| at x = 2 passes. That
    // -1.0 is not the first peak, because the single lower sample at x = 3 does not end the
    // search, which moves on to 2.0. Both thresholds therefore agree here.
    const SignalTimes t = PickSignalTimes(x, y, 6, 30.0f);
    EXPECT_FLOAT_EQ(t.maxAmp, 2.0f);
    EXPECT_FLOAT_EQ(t.maxTime, 4);
    EXPECT_FLOAT_EQ(t.maxThresholdLevel, 0.6f);
    EXPECT_FLOAT_EQ(t.maxThresholdTime, 2); // |y| > 0.6 first at x = 2
    EXPECT_FLOAT_EQ(t.firstPeakAmp, 2.0f);
    EXPECT_FLOAT_EQ(t.firstPeakThresholdTime, 2);
}

TEST(WaveData, ZeroCrossingsAroundThePeakSkipTwoSamplesEach) {
    std::vector<float> t, v;
    for (int i = 0; i < 64; ++i) {
        t.push_back(float(i));
        // The half-sample shift puts each crossing midway between two samples of equal size and
        // opposite sign, so a straight line between them meets zero at i + 0.5.
        v.push_back(std::sin(2 * float(M_PI) * (i + 0.5f) / 16)); // crossings at 7.5, 15.5, ...
    }
    // The third argument is a sample index, and the sample there need not be a maximum. Entries 0
    // to 2 are the three crossings before it in rising order, entries 3 to 5 the three after.
    const std::vector<float> z = ZeroCrossingsAround(t, v, 32);
    const std::vector<float> expected{15.5f, 23.5f, 31.5f, 39.5f, 47.5f, 55.5f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(z[i], expected[i], 1e-4) << i;
    // Samples 0 to 2 are all positive, so no crossing lies before index 2 and the unused slot is
    // 0.
    const std::vector<float> edge = ZeroCrossingsAround(t, v, 2);
    EXPECT_EQ(edge[0], 0.0f); // none before the peak
    EXPECT_NEAR(edge[3], 7.5f, 1e-4);
}

TEST(WaveData, TenColumnsGiveEightChannelBlocks) {
    TempDir dir;
    std::vector<std::vector<float>> rows;
    for (int r = 0; r < 40; ++r) {
        std::vector<float> row{float(r), 0.1f * r};
        for (int c = 2; c < 10; ++c) row.push_back(std::sin(0.3f * r + c) * std::exp(-0.01f * r));
        rows.push_back(row);
    }
    std::string outputs[2];
    for (int lf = 0; lf < 2; ++lf) {
        WriteFileBytes(dir.File("w.txt"), TableText(rows, lf == 1));
        NumberTable table;
        std::string message;
        ASSERT_EQ(ReadNumberTable(dir.File("w.txt"), table, message), 1);
        ASSERT_EQ(table.columns, 10);
        ASSERT_EQ(table.rows, 40);
        ASSERT_EQ(WriteWaveDataAnalysis(table, dir.File("w.out"), message), 1) << message;
        outputs[lf] = ReadFileBytes(dir.File("w.out"));
    }
    EXPECT_EQ(outputs[0], outputs[1]); // no last line feed reads the same
    std::vector<std::string> channels;
    for (const std::string& line : Lines(outputs[0]))
        if (line.rfind("channel number = ", 0) == 0) channels.push_back(line.substr(17));
    EXPECT_EQ(channels, (std::vector<std::string>{"-1 (0)", "0 (-1)", "0 (0)", "0 (1)", "1 (0)",
                                                  "1 (1)", "2 (0)", "2 (1)"}));
    EXPECT_EQ(Lines(outputs[0]).size(), 8u * 10u);
}

// Lays out the directory that RunSplitChannelData works in: d.txt, the folders ch0 to ch8 with a
// d.txt each, and the coupling file d.cof, which the tests add themselves. The result appears
// beside them as dco.txt. GoogleTest builds a new fixture object for each test, so a file that one
// test removes or overwrites does not affect another.
class SplitChannelData : public testing::Test {
protected:
    // Nine channel tables of two rows: channel n holds 100 n + column.
    void SetUp() override {
        for (int n = 0; n < 9; ++n) {
            std::filesystem::create_directory(dir.File("ch" + std::to_string(n)));
            WriteFileBytes(dir.File("ch" + std::to_string(n) + "/d.txt"), Table(100.0f * n));
        }
        WriteFileBytes(dir.File("d.txt"), Table(0));
    }
    // Each value tells its origin: base + column + 1000 per row. Channel 4, row 1, column 2 gives
    // 400 + 2 + 1000 = 1402.
    static std::string Table(float base, int columns = 22) {
        std::vector<std::vector<float>> rows(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < columns; ++c) rows[r].push_back(base + c + 1000 * r);
        return TableText(rows);
    }
    int Run(std::string& message) {
        NumberTable table;
        if (!ReadNumberTable(dir.File("d.txt"), table, message)) return -1;
        return RunSplitChannelData(dir.File("d.txt"), table, message);
    }
    TempDir dir;
};

TEST_F(SplitChannelData, ZeroCouplingCopiesEachChannelsOwnPair) {
    // The file holds one 0 and then only blanks; the results below need the 80 couplings not given
    // to count as zero.
    WriteFileBytes(dir.File("d.cof"), std::string(81 * 2, ' ').replace(0, 1, "0"));
    std::string message;
    ASSERT_EQ(Run(message), 1) << message;
    const auto lines = Lines(ReadFileBytes(dir.File("dco.txt")));
    ASSERT_EQ(lines.size(), 2u);
    const auto v = Numbers(lines[1]);
    ASSERT_EQ(v.size(), 22u);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(v[c], 400 + c + 1000) << c;
    for (int ch = 0; ch < 9; ++ch) {
        // Channel ch supplies columns 4 + 2 ch and 5 + 2 ch. For ch = 3, column 10 holds 300 + 10
        // + 1000 = 1310. Nine such pairs after the four columns from channel 4 make up the 22.
        EXPECT_EQ(v[4 + 2 * ch], 100 * ch + 4 + 2 * ch + 1000) << ch;
        EXPECT_EQ(v[5 + 2 * ch], 100 * ch + 5 + 2 * ch + 1000) << ch;
    }
}

TEST_F(SplitChannelData, CouplingSubtractsTheOtherChannels) {
    std::string cof;
    for (int i = 0; i < 81; ++i) cof += i == 0 * 9 + 1 ? "0.1946 " : "0 "; // K[0][1] = 0.1946
    WriteFileBytes(dir.File("d.cof"), cof);
    std::string message;
    ASSERT_EQ(Run(message), 1) << message;
    const auto v = Numbers(Lines(ReadFileBytes(dir.File("dco.txt")))[0]);
    // A coupling of 0.1946 takes off channel 1's value with a weight of one: 4 - 106 = -102.
    EXPECT_NEAR(v[4], 4 - (100 + 6), 1e-3); // channel 0 less channel 1's column 6
    EXPECT_NEAR(v[5], 5 - (100 + 7), 1e-3);
    EXPECT_EQ(v[6], 106);
}

TEST_F(SplitChannelData, MissingFilesAndNarrowTablesAreRefused) {
    std::string message;
    EXPECT_EQ(Run(message), 0);
    EXPECT_EQ(message, "Unable to open file " + dir.File("d.cof") + ".");
    WriteFileBytes(dir.File("d.cof"), "0");
    std::filesystem::remove(dir.File("ch7/d.txt"));
    EXPECT_EQ(Run(message), 0);
    EXPECT_EQ(message, "Unable to open file " + dir.File("ch7/d.txt") + ".");
    // ch7/d.txt is still missing here, yet the message is about the width: columns are checked
    // before the channel files are opened.
    WriteFileBytes(dir.File("d.txt"), Table(0, 21));
    EXPECT_EQ(Run(message), 0);
    EXPECT_EQ(message,
              "Split Channel Data needs tables of 22 columns; " + dir.File("d.txt") + " has 21.");
    EXPECT_FALSE(std::filesystem::exists(dir.File("dco.txt")));
}

TEST(FitVf, ExactDataGiveNoError) {
    TempDir dir;
    // target = 1 + 2 (c2 - c3)
    std::string text;
    // Six decimals write these coordinates and their targets out in full, for example 1 + 2 (0.25
    // - 0.125) = 1.25. Without rounding in the file, a tolerance of 1e-9 can be asked for.
    for (auto [c2, c3] : std::vector<std::pair<float, float>>{
             {0.5f, 0.25f}, {1, 0.5f}, {2, 0.75f}, {0.25f, 0.125f}})
        text += "0 " + std::to_string(c2) + " " + std::to_string(c3) + " " +
                std::to_string(1 + 2 * (c2 - c3)) + "\n";
    WriteFileBytes(dir.File("vf.txt"), text);
    std::vector<double> x0, x1, target;
    std::string message;
    ASSERT_EQ(ReadVfRows(dir.File("vf.txt"), x0, x1, target, message), 1);
    ASSERT_EQ(target.size(), 4u);
    const VfFit fit = FitVfDensity(x0, x1, target);
    EXPECT_NEAR(fit.error, 0, 1e-9);
    // b (X1 - c) + a: only a - b c is fixed by the data.
    EXPECT_NEAR(fit.b, 2, 1e-9);
    EXPECT_NEAR(fit.a - fit.b * fit.c, 1, 1e-9);
    EXPECT_NEAR(fit.d, 0, 1e-9);
    EXPECT_NEAR(fit.e, 0, 1e-9);
    EXPECT_EQ(VfFitMessage(VfFit{0.5, 1, 2, 0, 0, -1}),
              "Err=0.500000 a=1.000000, b=2.000000, c=0.000000, d=0.000000 e=-1.000000");
    EXPECT_EQ(ReadVfRows(dir.File("none.txt"), x0, x1, target, message), 0);
}

// Six rectangular pulses: baseline 0, four samples of -1 from 200, four of
// +1, three of -1. The first lobe in units of dt: trapezoids from sample 199
// (tau 0) to 203 and the part of the next interval up to the crossing,
// delta = dt / 2: S0 = -(0.5 + 3 + 0.25) dt, S1 = -(0.5 + 1.5 + 2.5 + 3.5 +
// 1) dt^2, so the centroid is 9 / 3.75 = 2.4 dt after sample 199.
TEST(PulseAnalysis, RectangularPulsesGiveTheHandWorkedAreaAndCentroid) {
    TempDir dir;
    std::string data;
    // Each pulse starts with a line of its own, here the pulse number, followed by kPulseRead
    // samples.
    for (int pulse = 0; pulse < 6; ++pulse) {
        data += std::to_string(pulse) + "\n";
        for (int i = 0; i < kPulseRead; ++i) {
            const int v = i >= 200 && i < 204   ? -1
                          : i >= 204 && i < 208 ? 1
                          : i >= 208 && i < 211 ? -1
                                                : 0;
            data += std::to_string(v) + "\n";
        }
    }
    WriteFileBytes(dir.File("pulses"), data);
    std::string message;
    ASSERT_EQ(
        RunPulseAnalysis(dir.File("pulses"), dir.File("result.txt"), dir.File("ntd.out"), message),
        1)
        << message;
    EXPECT_EQ(Lines(ReadFileBytes(dir.File("result.txt"))).size(), 6u * kPulseRead);
    const std::string summary = ReadFileBytes(dir.File("ntd.out"));
    ASSERT_EQ(summary.rfind(dir.File("pulses") + " ", 0), 0u);
    const auto v = Numbers(summary.substr(dir.File("pulses").size()));
    ASSERT_EQ(v.size(), 8u);
    // Six equal pulses must give the figures of one, so the summary averages and does not add up.
    // The centroid lies 2.4 intervals after sample 199, that is 201.4 kPulseDt from the start,
    // shifted by kPulseOrigin and scaled by 1e6.
    const double centroid = ((2.4 + 199) * kPulseDt + kPulseOrigin) * 1e6;
    EXPECT_NEAR(v[0], -3.75 * kPulseDt * 1e6, 1e-5); // amplitude-weighted area
    EXPECT_NEAR(v[1], centroid, 1e-5);
    EXPECT_NEAR(v[4], 3.75 * kPulseDt * 1e6, 1e-5); // energy-weighted (w = 1)
    EXPECT_NEAR(v[5], centroid, 1e-5);

    // A flat pulse has no onset and adds nothing.
    for (int i = 0; i < kPulseLength; ++i) PulseSamples()[i] = 0;
    // AnalyzePulseAmplitude takes its samples from the buffer just cleared through PulseSamples(),
    // not from an argument. With acc starting at zero, an unchanged acc[0] shows that the flat
    // pulse added nothing, though the call still returns 1.
    float acc[4] = {};
    EXPECT_EQ(AnalyzePulseAmplitude(acc), 1);
    EXPECT_EQ(acc[0], 0);
    EXPECT_EQ(RunPulseAnalysis(dir.File("none"), dir.File("r.txt"), dir.File("n.out"), message), 0);
    EXPECT_EQ(message, "Unable to open " + dir.File("none"));
}

} // namespace
