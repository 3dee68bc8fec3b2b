/*
 * Checks that a receiver record keeps its values through reset, copying and its text form, and
 * that its delay lines and grid range give the expected numbers. The round-trip tests fill a
 * record, capture the text it writes, drop the name line and read the rest into a second record,
 * because the reader takes the name as an argument. Delay lines need a fixed order of calls:
 * allocate the channels, set their delays, allocate the lines, then shift, store and read once per
 * time step.
 */
#include "model/Receiver.h"

#include "RecordTextStreams.h"
#include "TransducerFields.h"

#include <gtest/gtest.h>

namespace {

// Most values differ from the defaults of a new record, so a field that is dropped in writing,
// reading or copying shows up as a mismatch. The work fields (speeds, time step, group count,
// channel arrays) are not set here; tests that need them add them afterwards.
void FillReceiver(CReceiver& r) {
    r.m_strName = "Rx 1";
    r.m_strOutputFile = "out/rx1.txt";
    r.m_fCenter[0] = 0.0125f;
    r.m_fCenter[1] = 0.025f;
    r.m_fCenter[2] = 0.5f;
    r.m_fRadius = 0.00625f;
    r.m_fNormal[0] = 1;
    r.m_fShear[2] = 1;
    r.m_nLEnabled = 0;
    r.m_nSEnabled = 1;
    r.m_nReservedFlag = 0;
    r.m_strLWindow = "Hanning";
    r.m_strSWindow = "Hamming";
    r.m_fChannelDivision[0] = 0;
    r.m_fChannelDivision[1] = 3;
    r.m_fChannelDivision[2] = 2;
    r.m_fGain = 2.5f;
    r.m_fBlankingTime = 1.5e-6f;
    r.m_fRecordDuration = 2.0e-5f;
    r.m_fDamping = 0.125f;
    r.m_nDataType = 3;
    r.m_nPhaseType = 2;
    r.m_nArray = 1;
    r.m_nArray2 = 1;
    r.m_nSquareRegion = 1;
    r.m_nFocalType = 3;
    r.m_nDelayMode = 0;
    r.m_nRegionGray = 17;
    // Coefficients after the first are written with six fixed decimals, so 0.1234567 would come
    // back as 0.123457. These values fit that form and survive the round trip.
    const float coef[5] = {0.75f, 0.5f, -1.25f, 2.5f, 0.125f};
    for (int i = 0; i < 5; ++i) r.m_fLawCoef[i] = coef[i];
    r.m_fReservedCoef[0] = 0.25f;
    r.m_fReservedCoef[1] = -0.5f;
    r.m_nReserved1 = 5; // the value after the coefficient line
    r.m_fReserved[0] = 1.5f;
    r.m_fReserved[1] = 2.0f;
    r.m_fReserved[2] = 45.0f;
    r.m_nReserved2 = -3;
    r.m_nReservedByte = 12;
    r.m_strReserved = "kept text";
}

// Fields common to receivers and sources go through the shared helper, and the rest are listed
// here. A new stored receiver field needs a line here, or the round-trip and copy tests will not
// notice its loss. The float comparisons accept a difference of a few units in the last place.
void ExpectSameStoredFields(const CReceiver& a, const CReceiver& b) {
    transducer_test::ExpectSameSharedStoredFields(a, b);
    EXPECT_EQ(a.m_strOutputFile, b.m_strOutputFile);
    EXPECT_EQ(a.m_nLEnabled, b.m_nLEnabled);
    EXPECT_EQ(a.m_nSEnabled, b.m_nSEnabled);
    EXPECT_EQ(a.m_nReservedFlag, b.m_nReservedFlag);
    EXPECT_FLOAT_EQ(a.m_fGain, b.m_fGain);
    EXPECT_FLOAT_EQ(a.m_fBlankingTime, b.m_fBlankingTime);
    EXPECT_FLOAT_EQ(a.m_fRecordDuration, b.m_fRecordDuration);
    EXPECT_FLOAT_EQ(a.m_fDamping, b.m_fDamping);
    EXPECT_EQ(a.m_nDataType, b.m_nDataType);
    EXPECT_EQ(a.m_nPhaseType, b.m_nPhaseType);
}

// The result of WriteItem is dropped because the callers judge the captured text instead.
std::string WriteReceiver(CReceiver& r, float version) {
    return record_text::Capture([&](std::FILE* f) { r.WriteItem(f, version); });
}

// The body must begin after the name line, since the name is passed separately. It is the same "Rx
// 1" that FillReceiver sets, and the failure message quotes it.
int ReadReceiver(CReceiver& r, const std::string& body, float version,
                 std::string* message = nullptr) {
    std::FILE* f = record_text::OpenText(body);
    const int result = r.ReadItem(f, "Rx 1", version, message);
    // Closing a null stream is undefined, so the check is needed if opening failed.
    if (f) std::fclose(f);
    return result;
}

} // namespace

TEST(ReceiverRecord, DefaultsOfANewAndOfAResetReceiver) {
    CReceiver fresh;
    CReceiver reset;
    // The second record is dirtied in its stored fields, work fields and arrays before the reset,
    // so a default that ResetDefaults forgets to restore cannot pass by luck.
    FillReceiver(reset);
    reset.m_fLSpeed = reset.m_fSSpeed = reset.m_fTimeStep = 9;
    reset.m_nGroupCount = 6;
    ASSERT_EQ(reset.AllocChannels(4, 1), 1);
    ASSERT_EQ(reset.AllocDelayLines(), 1);
    reset.ResetDefaults();
    // Both records run through one table, which ties the constructor and ResetDefaults to the same
    // defaults. The directions are the exception and are checked after the loop.
    for (const CReceiver* r : {&fresh, &reset}) {
        // Both numbers are held as double so that integer and float fields share one table.
        // Widening a float is exact, so plain equality works below.
        struct Case {
            const char* field;
            double actual;
            double expected;
        };
        const Case cases[] = {
            {"format written", double(r->m_nFormatWritten), 2},
            {"format read", double(r->m_nFormatRead), 2},
            {"centre y", r->m_fCenter[1], 0},
            {"radius", r->m_fRadius, 0},
            {"channel count", double(r->m_nChannelCount), 0},
            {"division y", r->m_fChannelDivision[1], 0},
            {"group count", double(r->m_nGroupCount), 0},
            {"longitudinal enabled", double(r->m_nLEnabled), 1},
            {"shear enabled", double(r->m_nSEnabled), 1},
            {"reserved flag", double(r->m_nReservedFlag), 1},
            {"gain", r->m_fGain, 1.0},
            {"blanking", r->m_fBlankingTime, 0},
            {"duration", r->m_fRecordDuration, 0},
            {"damping", r->m_fDamping, 0},
            {"data type", double(r->m_nDataType), 0},
            {"phase type", double(r->m_nPhaseType), 0},
            {"array", double(r->m_nArray), 0},
            {"second array flag", double(r->m_nArray2), 0},
            {"square region", double(r->m_nSquareRegion), 0},
            {"focal type", double(r->m_nFocalType), 0},
            {"delay mode", double(r->m_nDelayMode), 1},
            {"region gray", double(r->m_nRegionGray), 0},
            {"a0", r->m_fLawCoef[0], 0},
            {"a3", r->m_fLawCoef[3], 0},
            {"reserved coef 1", r->m_fReservedCoef[0], 0},
            {"longitudinal speed", r->m_fLSpeed, 1.0},
            {"shear speed", r->m_fSSpeed, 1.0},
            {"time step", r->m_fTimeStep, 1.0},
            {"reserved float 1", r->m_fReserved[0], 0},
            {"reserved float 2", r->m_fReserved[1], 1.0},
            {"reserved float 3", r->m_fReserved[2], 30.0},
            {"reserved int 1", double(r->m_nReserved1), 0},
            {"reserved int 2", double(r->m_nReserved2), 0},
            {"reserved byte", double(r->m_nReservedByte), 64},
        };
        for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
        EXPECT_EQ(r->m_strName, "");
        EXPECT_EQ(r->m_strOutputFile, "");
        EXPECT_EQ(r->m_strLWindow, "Uniform");
        EXPECT_EQ(r->m_strSWindow, "Uniform");
        EXPECT_EQ(r->m_strReserved, "");
        // A reset must also release the arrays, not just set the channel count to 0. One channel
        // array and one delay line stand for the rest.
        EXPECT_FALSE(r->m_pX.IsAllocated());
        EXPECT_FALSE(r->m_pDelayLineL.IsAllocated());
    }
    EXPECT_EQ(reset.m_fNormal[0], 1.0f) << "a reset leaves the directions alone";
}

TEST(ReceiverRecord, CopyFromCopiesEveryFieldAndTheDelayLines) {
    CReceiver a;
    FillReceiver(a);
    a.m_fLSpeed = 5900;
    a.m_fTimeStep = 2e-8f;
    a.m_nGroupCount = 6;
    ASSERT_EQ(a.AllocChannels(2, 1), 1);
    // Delays are set between the two allocations: the channel arrays must exist first, and
    // AllocDelayLines takes each line's length from the delays.
    a.m_pDelayL[0] = 2;
    a.m_pDelayS[1] = 3;
    a.m_pInside[1] = 1;
    a.m_pWeightS[0] = 0.75f;
    ASSERT_EQ(a.AllocDelayLines(), 1);
    // Lines of different channels share one array, and m_pDelayLineStart gives the offset where a
    // channel's line begins. Position 3 is the last of the four positions of channel 1.
    a.m_pDelayLineS[a.m_pDelayLineStart[1] + 3] = 4.5f;
    a.NormalizeDirections();

    CReceiver b;
    b.CopyFrom(a);
    ExpectSameStoredFields(a, b);
    EXPECT_EQ(b.m_fLSpeed, 5900.0f);
    EXPECT_EQ(b.m_fTimeStep, 2e-8f);
    EXPECT_EQ(b.m_nGroupCount, 6);
    ASSERT_EQ(b.m_nChannelCount, 2);
    EXPECT_EQ(b.m_pDelayL[0], 2);
    EXPECT_EQ(b.m_pInside[1], 1);
    EXPECT_EQ(b.m_pWeightS[0], 0.75f);
    // A line has one position more than the largest delay it must hold: delay 2 gives 3 positions,
    // delay 3 gives 4.
    EXPECT_EQ(b.DelayLineLength(0), 3);
    EXPECT_EQ(b.DelayLineLength(1), 4);
    EXPECT_EQ(b.m_pDelayLineS[b.m_pDelayLineStart[1] + 3], 4.5f);
    // Changing the original after the copy shows that the copy has its own delay-line memory.
    a.m_pDelayLineS[a.m_pDelayLineStart[1] + 3] = 0;
    EXPECT_EQ(b.m_pDelayLineS[b.m_pDelayLineStart[1] + 3], 4.5f);
}

TEST(ReceiverRecord, WriteThenReadGivesBackEveryFieldForEveryVersion) {
    for (float version : {1.0f, 1.1f, 2.0f, 2.1f}) {
        CReceiver a;
        FillReceiver(a);
        a.NormalizeDirections();
        const std::string text = WriteReceiver(a, version);
        // The closing "ItemEnd" line exists from version 2.0 on; 1.0 and 1.1 end with the last
        // value.
        EXPECT_EQ(text.find("ItemEnd") != std::string::npos, version >= 2.0f) << version;
        CReceiver b;
        std::string message;
        EXPECT_EQ(ReadReceiver(b, record_text::AfterNameLine(text), version, &message), 1)
            << version;
        // A successful read leaves the message empty, so callers can tell it from a failure by
        // either result.
        EXPECT_EQ(message, "");
        ExpectSameStoredFields(a, b);
    }
}

TEST(ReceiverRecord, WritesTheTextForm) {
    CReceiver r;
    r.m_strName = "R";
    // A value other than the default 0 makes the place of this field visible: it is the 3 on the
    // line after the seven coefficients.
    r.m_nReserved1 = 3;
    // The writer stores the fields as they are: the directions of this new record go out as zero
    // vectors, without being normalised. Empty strings become "None", both for the output file and
    // for the reserved text.
    const std::string expected =
        "R\n2\nNone\n"
        "0.000000e+00\n0.000000e+00\n0.000000e+00\n0.000000e+00\n"
        "0.000000e+00\n0.000000e+00\n0.000000e+00\n0.000000e+00\n0.000000e+00\n0.000000e+00\n"
        "1\n1\n1\nUniform\nUniform\n"
        "0.000000e+00\n0.000000e+00\n0.000000e+00\n"
        "1.000000e+00\n0.000000e+00\n0.000000e+00\n0.000000e+00\n"
        "0\n0\n0\n0\n0\n0\n1\n0\n"
        "0.000000e+00 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000\n"
        "3\n0.000000e+00\n1.000000e+00\n3.000000e+01\n0\n64\nNone\n"
        "ItemEnd\n";
    EXPECT_EQ(WriteReceiver(r, 2.1f), expected);
    // A null stream is reported as 0 by the writer and the reader alike.
    EXPECT_EQ(r.WriteItem(nullptr, 2.1f), 0);
    EXPECT_EQ(r.ReadItem(nullptr, "R", 2.1f), 0);
}

TEST(ReceiverRecord, OutputFileNoneReadsBackEmptyAndStoredPathsUseSlashes) {
    CReceiver a;
    CReceiver b;
    // The old path must be overwritten: "None" in the text means an empty output file, not a
    // missing value that leaves the field alone.
    b.m_strOutputFile = "old";
    ASSERT_EQ(ReadReceiver(b, record_text::AfterNameLine(WriteReceiver(a, 2.1f)), 2.1f), 1);
    EXPECT_EQ(b.m_strOutputFile, "");
    // Only the output file gets this treatment here; the reserved text keeps the word "None" as it
    // was read.
    EXPECT_EQ(b.m_strReserved, "None");

    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // the 1 would become part of the escape. The byte 0xFE comes back as a blank and the backslash
    // as a slash.
    a.m_strOutputFile = "runs\\probe\xFE"
                        "1.txt";
    // A division this large comes back as 0 instead of being kept.
    a.m_fChannelDivision[2] = 1e20f;
    ASSERT_EQ(ReadReceiver(b, record_text::AfterNameLine(WriteReceiver(a, 2.1f)), 2.1f), 1);
    EXPECT_EQ(b.m_strOutputFile, "runs/probe 1.txt");
    EXPECT_EQ(b.m_fChannelDivision[2], 0.0f);
}

TEST(ReceiverRecord, TruncatedTextFormsFailWithAMessage) {
    for (float version : {1.1f, 2.1f}) {
        CReceiver a;
        FillReceiver(a);
        std::string body = record_text::AfterNameLine(WriteReceiver(a, version));
        // The item's last value is the reserved text; "ItemEnd" belongs to
        // the section reader.
        const std::size_t complete = body.find("kept text\n") + 10;
        // Every proper prefix that ends at a line break is tried, from the empty body to the one
        // that lacks just the reserved text.
        for (std::size_t cut = 0; cut < complete; ++cut) {
            if (cut != 0 && body[cut - 1] != '\n') continue;
            CReceiver b;
            std::string message;
            EXPECT_EQ(ReadReceiver(b, body.substr(0, cut), version, &message), 0)
                << "version " << version << ", cut at " << cut;
            EXPECT_EQ(message, "The model file ends inside receiver 'Rx 1'.");
        }
        CReceiver b;
        // The body ends before "ItemEnd" and still reads at version 2.1, so a receiver is complete
        // with its last value. A source at 2.1 needs the end line.
        EXPECT_EQ(ReadReceiver(b, body.substr(0, complete), version), 1);
        // The last line may lack its line feed.
        EXPECT_EQ(ReadReceiver(b, body.substr(0, complete - 1), version), 1);
    }
}

TEST(ReceiverRecord, DelayLinesDelayEachChannelByItsSteps) {
    CReceiver r;
    float l = 0, s = 0;
    const float none[1] = {0};
    // Without channels and lines the three calls report 0 and do nothing with the one-element
    // input.
    EXPECT_EQ(r.StoreSamples(none, none), 0);
    EXPECT_EQ(r.GetDelayedSamples(0, l, s), 0);
    EXPECT_EQ(r.ShiftDelayLines(), 0);

    ASSERT_EQ(r.AllocChannels(2, 1), 1);
    // The two delays of each channel differ on purpose, so the results show which one places the
    // samples. The larger one sets the length: max(2, 1) + 1 = 3 and max(0, 3) + 1 = 4.
    r.m_pDelayL[0] = 2;
    r.m_pDelayS[0] = 1;
    r.m_pDelayL[1] = 0;
    r.m_pDelayS[1] = 3;
    ASSERT_EQ(r.AllocDelayLines(), 1);
    EXPECT_EQ(r.DelayLineLength(0), 3);
    EXPECT_EQ(r.DelayLineLength(1), 4);

    // One sampling step after another: shift, store, read. A sample stored
    // at delay d leaves at position 0 d shifts later.
    std::vector<float> out0, out1;
    for (int step = 1; step <= 4; ++step) {
        const float inL[2] = {float(step), float(10 * step)};
        const float inS[2] = {float(-step), float(-10 * step)};
        // The shift must come first: a sample with delay 0 is stored at position 0 and would be
        // pushed out if the shift came between storing and reading.
        ASSERT_EQ(r.ShiftDelayLines(), 1);
        ASSERT_EQ(r.StoreSamples(inL, inS), 1);
        ASSERT_EQ(r.GetDelayedSamples(0, l, s), 1);
        out0.push_back(l);
        EXPECT_EQ(s, -l) << "both lines of a channel use the same position";
        ASSERT_EQ(r.GetDelayedSamples(1, l, s), 1);
        out1.push_back(l);
    }
    // Channel 0 has longitudinal delay 2: the 1 stored in step 1 sits at position 2, moves to 1 in
    // step 2 and to 0 in step 3. Channel 1 has delay 0, so each sample is read in the step that
    // stored it, although its shear delay is 3.
    EXPECT_EQ(out0, (std::vector<float>{0, 0, 1, 2}));
    EXPECT_EQ(out1, (std::vector<float>{10, 20, 30, 40}));
    // Index 2 is just past the two channels and is refused.
    EXPECT_EQ(r.GetDelayedSamples(2, l, s), 0);

    // With only shear recording the shear delay places the samples.
    r.m_nLEnabled = 0;
    ASSERT_EQ(r.AllocDelayLines(), 1);
    std::vector<float> shear1;
    for (int step = 1; step <= 4; ++step) {
        const float in[2] = {float(step), float(10 * step)};
        r.ShiftDelayLines();
        r.StoreSamples(in, in);
        r.GetDelayedSamples(1, l, s);
        shear1.push_back(s);
    }
    // Shear delay 3 now applies to channel 1: the 10 stored in step 1 reaches position 0 in step
    // 4, after three shifts.
    EXPECT_EQ(shear1, (std::vector<float>{0, 0, 0, 10}));
}

TEST(ReceiverRecord, GridRangeIsRoundedAndClamped) {
    CReceiver r;
    r.m_fNormal[2] = 1;
    // The range has no extent along the normal's axis, so the direction is normalised, which also
    // determines that axis, before the range is asked for.
    r.NormalizeDirections();
    r.m_fRadius = 0.003f;
    // With 0.001 cells the centre is at 10.2 and the radius is 3 cells. The extra 0.2 keeps the
    // ends clear of whole cells, so float rounding cannot tip them to a neighbour.
    r.m_fCenter[0] = 0.0102f; // 7.2 .. 13.2 cells, 12 cells in all
    r.m_fCenter[1] = 0.0052f; // 2.2 .. 8.2
    r.m_fCenter[2] = 0.0102f; // the normal axis: no extent
    int low[3], high[3];
    r.GetGridRange(low, high, 0.001f, 0.001f, 0.001f, 12, 20, 20);
    EXPECT_EQ(low[0], 7);
    EXPECT_EQ(high[0], 12);
    EXPECT_EQ(low[1], 2);
    EXPECT_EQ(high[1], 8);
    EXPECT_EQ(low[2], 10);
    EXPECT_EQ(high[2], 10);
    // The region now spans cells -13 to -7, wholly below the grid, and both ends clamp to 0
    // instead of going negative.
    r.m_fCenter[0] = -0.01f;
    r.GetGridRange(low, high, 0.001f, 0.001f, 0.001f, 12, 20, 20);
    EXPECT_EQ(low[0], 0);
    EXPECT_EQ(high[0], 0);
}
