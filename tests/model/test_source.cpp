/*
 * Checks that a source record keeps its values through reset, copying and its text form, and that
 * the reader handles old versions, unknown later fields and cut-off input. The round-trip tests
 * write a filled record, remove the name line, read the rest into a new record and compare the
 * stored fields. Which lines exist depends on the version: the point-source line starts at 2.01,
 * and the signal type and end line at 2.0.
 */
#include "model/Source.h"

#include "RecordTextStreams.h"
#include "TransducerFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Every persistent field of a source, each with a value unlike its default
// that the text form carries exactly.
void FillSource(CSource& s) {
    s.m_strName = "Probe A";
    s.m_fCenter[0] = 0.0125f;
    s.m_fCenter[1] = 0.025f;
    s.m_fCenter[2] = 0.5f;
    s.m_fRadius = 0.00625f;
    s.m_fNormal[0] = 0;
    s.m_fNormal[1] = 0;
    s.m_fNormal[2] = -1;
    s.m_fShear[0] = 0;
    s.m_fShear[1] = 1;
    s.m_fShear[2] = 0;
    // Times are written with seven significant digits, so short decimals like these lose nothing
    // in the text.
    s.m_fLDuration = 2.5e-6f;
    s.m_fSDuration = 1.5e-6f;
    s.m_fDelay = 1.25e-7f;
    s.m_fPreZeroTime = 2.0e-7f;
    s.m_fPostZeroTime = 4.0e-7f;
    s.m_nLMode = 0;
    s.m_nSMode = 1;
    s.m_nPulseEcho = 1;
    // The blanks and numbers inside this string must survive, so the reader has to take the whole
    // line and not just its first word.
    s.m_strLTimeFunction = "Sine Gaussian Pulse 2e6 3";
    s.m_strSTimeFunction = "User1";
    s.m_strLWindow = "Hanning";
    s.m_strSWindow = "Hamming";
    s.m_nActiveChannel = 3;
    s.m_fChannelDivision[0] = 4;
    s.m_fChannelDivision[1] = 2;
    s.m_fChannelDivision[2] = 0;
    s.m_nArray = 1;
    s.m_nArray2 = 1;
    s.m_nSquareRegion = 1;
    s.m_nFocalType = 2;
    s.m_nDelayMode = 0;
    s.m_nRegionGray = 200;
    // The five law coefficients share one text line with the two reserved ones below. Those after
    // the first have six fixed decimals, which these values do not exceed.
    const float coef[5] = {0.75f, 0.5f, -1.25f, 2.5f, 0.125f};
    for (int i = 0; i < 5; ++i) s.m_fLawCoef[i] = coef[i];
    s.m_fReservedCoef[0] = 0.25f;
    s.m_fReservedCoef[1] = -0.5f;
    s.m_nVoidBacking = 1;
    s.m_nReserved1 = 7;
    s.m_fReserved[0] = 1.5f;
    s.m_fReserved[1] = 0.002f;
    s.m_fReserved[2] = 45.0f;
    s.m_nReserved2 = -3;
    s.m_nReservedByte = 12;
    s.m_strReserved = "kept text";
    s.m_nPointSource = 1;
    // The reader passes over the signal type, so a value other than 0 here would fail the
    // round-trip comparison. Tests that need another value set it themselves.
    s.m_nSignalType = 0;
}

// The fields the text form stores, compared one by one.
void ExpectSameStoredFields(const CSource& a, const CSource& b) {
    // The helper covers the fields that receivers have too. A new stored source field belongs in
    // the list below, or its loss would go unnoticed.
    transducer_test::ExpectSameSharedStoredFields(a, b);
    EXPECT_FLOAT_EQ(a.m_fLDuration, b.m_fLDuration);
    EXPECT_FLOAT_EQ(a.m_fSDuration, b.m_fSDuration);
    EXPECT_FLOAT_EQ(a.m_fDelay, b.m_fDelay);
    EXPECT_FLOAT_EQ(a.m_fPreZeroTime, b.m_fPreZeroTime);
    EXPECT_FLOAT_EQ(a.m_fPostZeroTime, b.m_fPostZeroTime);
    EXPECT_EQ(a.m_nLMode, b.m_nLMode);
    EXPECT_EQ(a.m_nSMode, b.m_nSMode);
    EXPECT_EQ(a.m_nPulseEcho, b.m_nPulseEcho);
    EXPECT_EQ(a.m_strLTimeFunction, b.m_strLTimeFunction);
    EXPECT_EQ(a.m_strSTimeFunction, b.m_strSTimeFunction);
    EXPECT_EQ(a.m_nActiveChannel, b.m_nActiveChannel);
    EXPECT_EQ(a.m_nVoidBacking, b.m_nVoidBacking);
    EXPECT_EQ(a.m_nPointSource, b.m_nPointSource);
    EXPECT_EQ(a.m_nSignalType, b.m_nSignalType);
}

std::string WriteSource(CSource& s, float version) {
    return record_text::Capture([&](std::FILE* f) { s.WriteItem(f, version); });
}

// The body must start after the name line. The default name equals the one FillSource sets, so
// records read back can be compared with filled ones, and it appears in the failure message.
int ReadSource(CSource& s, const std::string& body, float version, std::string* message = nullptr,
               const std::string& name = "Probe A") {
    std::FILE* f = record_text::OpenText(body);
    const int r = s.ReadItem(f, name, version, message);
    // OpenText may give null, and fclose must not be called on that.
    if (f) std::fclose(f);
    return r;
}

} // namespace

TEST(SourceRecord, DefaultsOfANewAndOfAResetSource) {
    CSource fresh;
    CSource reset;
    FillSource(reset);
    // These fields are not part of FillSource and are dirtied separately, so that the reset has
    // something to undo in them as well.
    reset.m_nActive = 0;
    reset.m_fLSpeed = reset.m_fSSpeed = reset.m_fTimeStep = 9;
    reset.m_nSignalType = 1;
    reset.m_nGroupCount = 4;
    // The arrays are allocated so that the checks below prove their release and the return of the
    // element count to 0.
    ASSERT_EQ(reset.AllocWorkArrays(5, 1, 1), 1);
    reset.ResetDefaults();

    for (const CSource* s : {&fresh, &reset}) {
        struct Case {
            const char* field;
            double actual;
            double expected;
        };
        // Expected values that binary cannot hold exactly are written as float literals. Widened
        // to double, 3.0e-6f equals the stored float exactly, while the double 3.0e-6 would not.
        const Case cases[] = {
            {"format written", double(s->m_nFormatWritten), 2},
            {"format read", double(s->m_nFormatRead), 2},
            {"centre x", s->m_fCenter[0], 0},
            {"centre z", s->m_fCenter[2], 0},
            {"radius", s->m_fRadius, 0},
            {"longitudinal duration", s->m_fLDuration, 3.0e-6f},
            {"shear duration", s->m_fSDuration, 3.0e-6f},
            {"delay", s->m_fDelay, 0},
            {"element count", double(s->m_nElementCount), 0},
            {"division x", s->m_fChannelDivision[0], 0},
            {"division z", s->m_fChannelDivision[2], 0},
            {"active channel", double(s->m_nActiveChannel), -1},
            {"group count", double(s->m_nGroupCount), 0},
            {"longitudinal mode", double(s->m_nLMode), 1},
            {"shear mode", double(s->m_nSMode), 0},
            {"pulse echo", double(s->m_nPulseEcho), 0},
            {"active", double(s->m_nActive), 1},
            {"array", double(s->m_nArray), 0},
            {"second array flag", double(s->m_nArray2), 0},
            {"square region", double(s->m_nSquareRegion), 0},
            {"focal type", double(s->m_nFocalType), 0},
            {"delay mode", double(s->m_nDelayMode), 1},
            {"region gray", double(s->m_nRegionGray), 0},
            {"a0", s->m_fLawCoef[0], 0},
            {"a4", s->m_fLawCoef[4], 0},
            {"reserved coef 2", s->m_fReservedCoef[1], 0},
            {"pre-zero", s->m_fPreZeroTime, 0},
            {"post-zero", s->m_fPostZeroTime, 0},
            {"longitudinal speed", s->m_fLSpeed, 1.0},
            {"shear speed", s->m_fSSpeed, 1.0},
            {"time step", s->m_fTimeStep, 1.0},
            {"signal type", double(s->m_nSignalType), 0},
            {"void backing", double(s->m_nVoidBacking), 0},
            {"point source", double(s->m_nPointSource), 0},
            {"reserved float 1", s->m_fReserved[0], 0},
            {"reserved float 2", s->m_fReserved[1], 0.001f},
            {"reserved float 3", s->m_fReserved[2], 30.0f},
            {"reserved int 1", double(s->m_nReserved1), 0},
            {"reserved int 2", double(s->m_nReserved2), 0},
            {"reserved byte", double(s->m_nReservedByte), 64},
        };
        for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
        EXPECT_EQ(s->m_strName, "");
        EXPECT_EQ(s->m_strLTimeFunction, "Sine Pulse");
        EXPECT_EQ(s->m_strSTimeFunction, "Sine Pulse");
        EXPECT_EQ(s->m_strLWindow, "Uniform");
        EXPECT_EQ(s->m_strSWindow, "Uniform");
        EXPECT_EQ(s->m_strReserved, "");
        EXPECT_FALSE(s->m_pX.IsAllocated());
        EXPECT_FALSE(s->m_pCellMaterial[7].IsAllocated());
    }
    // A new record's directions are zero vectors; a reset leaves them alone.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(fresh.m_fNormal[k], 0.0f);
        EXPECT_EQ(fresh.m_fShear[k], 0.0f);
    }
    EXPECT_EQ(reset.m_fNormal[2], -1.0f);
    EXPECT_EQ(reset.m_fShear[1], 1.0f);
}

// Covers the work fields and footprint arrays as well as the stored ones, since a copy has to
// carry more than the text form does.
TEST(SourceRecord, CopyFromCopiesEveryFieldAndTheFootprintDeeply) {
    CSource a;
    FillSource(a);
    a.m_nActive = 0;
    a.m_fLSpeed = 5900;
    a.m_fSSpeed = 3200;
    a.m_fTimeStep = 2e-8f;
    a.m_nSignalType = 1;
    a.m_nGroupCount = 8;
    a.m_nFormatRead = 1;
    ASSERT_EQ(a.AllocWorkArrays(3, 1, 1), 1);
    for (int i = 0; i < 3; ++i) {
        a.m_pX[i] = 10 + i;
        a.m_pDelayS[i] = static_cast<std::int16_t>(-i);
        // Weights hold three values per element, so index 3 * i + 2 is the third value of element
        // i. Three elements need 9 entries, as the size check below confirms.
        a.m_pWeightL[3 * i + 2] = 0.5f * i;
        a.m_pCellMaterial[5][i] = static_cast<std::uint8_t>(40 + i);
        a.m_pTractionFactor[i] = 1.5f * i;
    }
    // CopyFrom normalises the directions of the copy, so the original is normalised too before the
    // two are compared.
    a.NormalizeDirections();

    CSource b;
    ASSERT_EQ(b.AllocWorkArrays(9, 0, 0), 1); // replaced by the copy
    b.CopyFrom(a);
    ExpectSameStoredFields(a, b);
    EXPECT_EQ(b.m_nActive, 0);
    EXPECT_EQ(b.m_fLSpeed, 5900.0f);
    EXPECT_EQ(b.m_fSSpeed, 3200.0f);
    EXPECT_EQ(b.m_fTimeStep, 2e-8f);
    EXPECT_EQ(b.m_nGroupCount, 8);
    EXPECT_EQ(b.m_nFormatWritten, a.m_nFormatWritten);
    // The copy first held nine elements; count and sizes must now follow the original's three,
    // with nothing left of the larger allocation.
    ASSERT_EQ(b.m_nElementCount, 3);
    ASSERT_EQ(b.m_pX.Size(), 3u);
    ASSERT_EQ(b.m_pWeightL.Size(), 9u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.m_pX[i], 10 + i);
        EXPECT_EQ(b.m_pDelayS[i], -i);
        EXPECT_EQ(b.m_pWeightL[3 * i + 2], 0.5f * i);
        EXPECT_EQ(b.m_pCellMaterial[5][i], 40 + i);
        EXPECT_EQ(b.m_pTractionFactor[i], 1.5f * i);
    }
    a.m_pX[0] = -1;
    EXPECT_EQ(b.m_pX[0], 10) << "the copy must own its arrays";
}

TEST(SourceRecord, CopyFromNormalizesTheDirections) {
    CSource a;
    // Length 2 is not a unit vector, and the shear direction stays at zero. Only the copy is
    // normalised by the call below.
    a.m_fNormal[2] = 2;
    CSource b;
    b.CopyFrom(a);
    EXPECT_EQ(b.m_fNormal[2], 1.0f);
    EXPECT_EQ(b.m_nNormalAxis, 3);
    // A zero direction becomes the x axis, so the copy gets shear (1, 0, 0) and axis 1.
    EXPECT_EQ(b.m_fShear[0], 1.0f);
    EXPECT_EQ(b.m_nShearAxis, 1);
}

TEST(SourceRecord, NormalizeDirections) {
    struct Case {
        float in[3];
        float out[3];
        // 1, 2 and 3 stand for x, y and z, and 0 for a direction that lies along none of them. The
        // sign does not count: (0, -3, 0) still has axis 2.
        int axis;
    };
    // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0), too oblique for an axis. In the last row
    // the length is about 1.00005, so z becomes 0.99995, above the 0.9999 limit: the axis is 3,
    // but the small x part stays and is not snapped to 0.
    const Case cases[] = {
        {{0, 0, 2}, {0, 0, 1}, 3},
        {{0, 0, 0}, {1, 0, 0}, 1},
        {{0, -3, 0}, {0, -1, 0}, 2},
        {{3, 4, 0}, {0.6f, 0.8f, 0}, 0},
        // Both components within 0.9999 of one cannot happen for a unit
        // vector; a nearly axial one takes that axis.
        {{0.01f, 0, 1}, {0.0099995f, 0, 0.99995f}, 3},
    };
    for (const Case& c : cases) {
        CSource s;
        // Both directions get the same input and must give the same result: each is normalised on
        // its own, and the shear direction is not made perpendicular to the normal.
        for (int k = 0; k < 3; ++k) s.m_fNormal[k] = s.m_fShear[k] = c.in[k];
        s.NormalizeDirections();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(s.m_fNormal[k], c.out[k], 1e-6) << c.in[0] << c.in[1] << c.in[2];
            EXPECT_NEAR(s.m_fShear[k], c.out[k], 1e-6);
        }
        EXPECT_EQ(s.m_nNormalAxis, c.axis);
        EXPECT_EQ(s.m_nShearAxis, c.axis);
    }
}

TEST(SourceRecord, WritesTheTextFormOfVersion21) {
    CSource s;
    s.m_strName = "S1";
    s.m_fRadius = 0.005f;
    s.m_fNormal[2] = 1;
    s.m_fShear[0] = 1;
    // An empty string is written as "None", so the line is never blank.
    s.m_strSWindow.clear();
    s.m_nPointSource = 1;
    s.m_nSignalType = 1;
    // Two nonzero coefficients show the mixed format of their line: the first has an exponent,
    // 1.500000e+00, and the others are fixed, 0.250000.
    s.m_fLawCoef[0] = 1.5f;
    s.m_fLawCoef[1] = 0.25f;
    // The order of these lines is the file format. Values other than new-line changes would shift
    // or alter what existing readers take for each field, so a difference here means a changed
    // format.
    const std::string expected = "S1\n2\n"
                                 "0.000000e+00\n0.000000e+00\n0.000000e+00\n5.000000e-03\n"
                                 "0.000000e+00\n0.000000e+00\n1.000000e+00\n"
                                 "1.000000e+00\n0.000000e+00\n0.000000e+00\n"
                                 "3.000000e-06\n3.000000e-06\n0.000000e+00\n"
                                 "0.000000e+00\n0.000000e+00\n"
                                 "1\n0\n0\n"
                                 "Sine Pulse\nSine Pulse\nUniform\nNone\n"
                                 "-1\n0.000000e+00\n0.000000e+00\n0.000000e+00\n"
                                 "0\n0\n0\n0\n1\n0\n"
                                 "1.500000e+00 0.250000 0.000000 0.000000 0.000000 0.000000 "
                                 "0.000000\n"
                                 "0\n"
                                 "0\n0.000000e+00\n1.000000e-03\n3.000000e+01\n0\n64\nNone\n"
                                 "1\n"
                                 "SignalType 1\nItemEnd\n";
    EXPECT_EQ(WriteSource(s, 2.1f), expected);
}

TEST(SourceRecord, VersionLinesOfTheTextForm) {
    CSource s;
    // Set to 1 so that the line added at 2.01 can be told from the zero values around it.
    s.m_nPointSource = 1;
    const std::string v11 = WriteSource(s, 1.1f);
    const std::string v20 = WriteSource(s, 2.0f);
    const std::string v201 = WriteSource(s, 2.01f);
    EXPECT_EQ(v11.find("ItemEnd"), std::string::npos);
    // The versions share their beginning, so cutting off the length of the 1.1 text leaves just
    // the lines that the newer version adds.
    EXPECT_EQ(v20.substr(v11.size()), "SignalType 0\nItemEnd\n");
    // The point-source line comes before the signal type, directly after the last line that 1.1
    // has.
    EXPECT_EQ(v201.substr(v11.size()), "1\nSignalType 0\nItemEnd\n");
    EXPECT_EQ(s.WriteItem(nullptr, 2.1f), 0);
}

TEST(SourceRecord, WriteThenReadGivesBackEveryFieldForEveryVersion) {
    for (float version : {1.0f, 1.1f, 2.0f, 2.01f, 2.1f}) {
        CSource a;
        FillSource(a);
        // Before 2.01 the point-source line does not exist.
        if (version < 2.01f) a.m_nPointSource = 0;
        // Filled directions are already unit vectors, so their components stay as set; the call
        // only brings the derived axis numbers in line with them.
        a.NormalizeDirections();
        const std::string text = WriteSource(a, version);
        CSource b;
        std::string message;
        EXPECT_EQ(ReadSource(b, record_text::AfterNameLine(text), version, &message), 1) << version;
        // Success leaves the message untouched, so an empty string still means that nothing went
        // wrong.
        EXPECT_EQ(message, "");
        ExpectSameStoredFields(a, b);
    }
}

// Empty strings do not survive a round trip: they are written as "None", and the reader keeps that
// word. The output file of a receiver differs, as there "None" turns back into an empty string.
TEST(SourceRecord, ReadKeepsNoneWindowsAndTheNewSourceSignalType) {
    CSource a;
    a.m_strLWindow.clear();
    a.m_strReserved.clear();
    // The value 1 is written to the text, yet the record read from it keeps the 0 it was created
    // with.
    a.m_nSignalType = 1;
    const std::string text = WriteSource(a, 2.1f);
    CSource b;
    ASSERT_EQ(ReadSource(b, record_text::AfterNameLine(text), 2.1f), 1);
    EXPECT_EQ(b.m_strLWindow, "None");
    EXPECT_EQ(b.m_strReserved, "None");
    EXPECT_EQ(b.m_nSignalType, 0) << "the signal type line is passed over";
}

TEST(SourceRecord, ReadTurnsFEIntoBlanksAndHugeDivisionsIntoZero) {
    CSource a;
    a.m_strLTimeFunction = "Sine\xFEPulse";
    // The cut-off lies between these two values: 1e20 is read as 0, while 9e18 is kept.
    a.m_fChannelDivision[0] = 1e20f;
    a.m_fChannelDivision[1] = 9e18f;
    const std::string text = WriteSource(a, 2.1f);
    CSource b;
    // The name comes in as an argument and not from the text, but the byte 0xFE in it is turned
    // into a blank all the same.
    ASSERT_EQ(ReadSource(b, record_text::AfterNameLine(text), 2.1f, nullptr, "My\xFESource"), 1);
    EXPECT_EQ(b.m_strName, "My Source");
    EXPECT_EQ(b.m_strLTimeFunction, "Sine Pulse");
    EXPECT_EQ(b.m_fChannelDivision[0], 0.0f);
    EXPECT_EQ(b.m_fChannelDivision[1], 9e18f);
}

TEST(SourceRecord, ReadSkipsLaterFieldsUpToTheEndLineInAnyCase) {
    CSource a;
    a.m_fRadius = 0.25f;
    std::string text = record_text::AfterNameLine(WriteSource(a, 2.1f));
    // Puts an unknown line before the end line and changes the end line's case. The 7 is the
    // length of "ItemEnd".
    text.replace(text.find("ItemEnd"), 7, "FutureField 12 x\nitemEND");
    text += "~Next\n";
    // The stream is opened here and not through ReadSource because its position after the read is
    // checked below.
    std::FILE* f = record_text::OpenText(text);
    ASSERT_NE(f, nullptr);
    CSource b;
    EXPECT_EQ(b.ReadItem(f, "S", 2.1f), 1);
    EXPECT_EQ(b.m_fRadius, 0.25f);
    char rest[16] = {};
    // The width 15 leaves room for the terminating zero in the 16-character buffer.
    ASSERT_EQ(std::fscanf(f, "%15s", rest), 1);
    EXPECT_STREQ(rest, "~Next") << "the reader stops right after the end line";
    std::fclose(f);
}

TEST(SourceRecord, ReadOfANullStreamFails) {
    CSource s;
    EXPECT_EQ(s.ReadItem(nullptr, "S", 2.1f), 0);
}

// A file that ends inside a record, at any line, ends the read with a failure
// and a message instead of searching for the end line forever.
TEST(SourceRecord, TruncatedTextFormsFailWithAMessage) {
    // Version 1.1 has no end line and 2.1 has one, so both ways of finishing a record are cut
    // short.
    for (float version : {1.1f, 2.1f}) {
        CSource a;
        FillSource(a);
        const std::string body = record_text::AfterNameLine(WriteSource(a, version));
        // Cut after every line but the last (the last line may lack its
        // line feed and still be complete).
        for (std::size_t cut = 0; cut + 1 < body.size(); ++cut) {
            // Only cuts at the start of a line are tried. The longest prefix of version 2.1 has
            // all values and lacks just the end line, and it must still fail: a source of that
            // version is complete only once its end line is read.
            if (cut != 0 && body[cut - 1] != '\n') continue;
            const std::string prefix = body.substr(0, cut);
            const bool lastValueMissing = prefix.size() < body.size() - 1;
            CSource b;
            std::string message;
            EXPECT_EQ(ReadSource(b, prefix, version, &message), lastValueMissing ? 0 : 1)
                << "version " << version << ", cut at " << cut;
            if (lastValueMissing) {
                EXPECT_EQ(message, "The model file ends inside source 'Probe A'.");
            }
        }
    }
}

TEST(SourceRecord, AnOverlongTokenDoesNotStopTheSkip) {
    CSource a;
    std::string text = record_text::AfterNameLine(WriteSource(a, 2.1f));
    // A token longer than the reader keeps must not be split into a false
    // end line.
    const std::string longToken = std::string(9000, 'x') + "ItemEnd";
    // The real end line is replaced by one long token that merely ends in the same seven letters.
    // A reader that took it in pieces could mistake the tail for the end line.
    text.replace(text.find("ItemEnd"), 7, longToken);
    std::string message;
    CSource b;
    // With no true end line left, the read must run out of input and fail instead of stopping at
    // the token's tail.
    EXPECT_EQ(ReadSource(b, text, 2.1f, &message), 0);
    EXPECT_NE(message, "");
    // The same text with a real end line added succeeds, so the long token is skipped and is not
    // an error in itself.
    EXPECT_EQ(ReadSource(b, text + "\nItemEnd\n", 2.1f, &message), 1);
}
