/*
 * Runs CBoundaryCondition through its defaults, copying, derived geometry and text form. One table
 * pairs the stored fields with their text and default, and Fill gives each of them another value,
 * so that a copy or a read can be told from a fresh record. Orientation and normal are derived
 * from the corners, so they are checked apart from the table. The text tests write into a
 * TextStream, rewind it, take the name line off and hand the rest to ReadItem, the order the
 * record reader relies on.
 */
#include "model/BoundaryCondition.h"

#include "RecordFields.h"

#include <gtest/gtest.h>

namespace {

using records_test::Field;
using records_test::Text;
using records_test::TextStream;
using B = CBoundaryCondition;

// Reads the 4 x 3 array as one run of twelve floats: x, y, z of the first corner, then of the
// next.
std::string Corners(const B& b) {
    return Text(&b.m_fCorners[0][0], 12);
}
// The count comes first, then one x,y,z group per node; Fill's arrays give "2: 1,3,5 2,4,6". With
// a count of 0 the array pointers are not touched, so they may be null.
std::string Footprint(const B& b) {
    std::string s = Text(b.m_nNodeCount) + ":";
    for (int i = 0; i < b.m_nNodeCount; ++i)
        s += " " + Text(b.m_pNodeX[i]) + "," + Text(b.m_pNodeY[i]) + "," + Text(b.m_pNodeZ[i]);
    return s;
}

// Every field but orientation and normal, which follow the corners.
const std::vector<Field<B>>& BoundaryFields() {
    // A field added here also needs a non-default value in Fill, or ExpectCopied fails. The file
    // round trip picks out "name", "active" and "footprint" by these labels, so renaming one
    // changes what that test expects.
    static const std::vector<Field<B>> fields = {
        {"format written", [](const B& b) { return Text(b.m_nFormatWritten); }, "1"},
        {"format read", [](const B& b) { return Text(b.m_nFormatRead); }, "1"},
        {"corners", Corners, records_test::Zeros(12)},
        {"longitudinal duration", [](const B& b) { return Text(b.m_fLDuration); }, "1"},
        {"shear duration", [](const B& b) { return Text(b.m_fSDuration); }, "1"},
        {"delay", [](const B& b) { return Text(b.m_fDelay); }, "0"},
        {"longitudinal fixed", [](const B& b) { return Text(b.m_nLModeFixed); }, "1"},
        {"shear fixed", [](const B& b) { return Text(b.m_nSModeFixed); }, "0"},
        {"duration only", [](const B& b) { return Text(b.m_bDurationOnly); }, "0"},
        {"active", [](const B& b) { return Text(b.m_bActive); }, "1"},
        {"footprint", Footprint, "0:"},
        {"name", [](const B& b) { return Text(b.m_strName); }, "''"},
        {"longitudinal function", [](const B& b) { return Text(b.m_strLTimeFunction); }, "'None'"},
        {"shear function", [](const B& b) { return Text(b.m_strSTimeFunction); }, "'None'"},
        {"longitudinal window", [](const B& b) { return Text(b.m_strLWindow); }, "'Uniform'"},
        {"shear window", [](const B& b) { return Text(b.m_strSWindow); }, "'Uniform'"},
    };
    return fields;
}

// xyz must hold twelve values, since the iterator is not compared with the end. Orientation and
// normal stay as they were until ComputeNormal, CopyFrom or ReadItem derives them again.
void SetCorners(B& b, std::initializer_list<float> xyz) {
    auto it = xyz.begin();
    for (auto& corner : b.m_fCorners)
        for (float& v : corner) v = *it++;
}

// Call it on a record without a footprint: the new arrays replace the pointers without releasing
// earlier ones, and the record owns them afterwards.
void Fill(B& b) {
    b.m_nFormatWritten = 2;
    b.m_nFormatRead = 3;
    // A face normal to y.
    SetCorners(
        b, {0.001f, 0.5f, 0.25f, 0.003f, 0.5f, 0.25f, 0.003f, 0.5f, 0.75f, 0.001f, 0.5f, 0.75f});
    // Longitudinal and shear values differ throughout, so a copy or a read that swaps the two
    // modes shows up.
    b.m_fLDuration = 2.5e-6f;
    b.m_fSDuration = 1.5e-6f;
    b.m_fDelay = 1e-7f;
    b.m_nLModeFixed = 0;
    b.m_nSModeFixed = 1;
    b.m_bDurationOnly = 1;
    b.m_bActive = 0;
    b.m_nNodeCount = 2;
    b.m_pNodeX = new int[2]{1, 2};
    b.m_pNodeY = new int[2]{3, 4};
    b.m_pNodeZ = new int[2]{5, 6};
    b.m_strName = "Clamp";
    b.m_strLTimeFunction = "Sine Pulse 1e6";
    b.m_strSTimeFunction = "Gaussian";
    b.m_strLWindow = "Hanning";
    b.m_strSWindow = "Hamming";
}

TEST(BoundaryCondition, DefaultsCopyAndReset) {
    B fresh;
    records_test::ExpectDefaults(fresh, BoundaryFields());
    EXPECT_EQ(fresh.m_nOrientation, 1);
    EXPECT_EQ(Text(fresh.m_fNormal, 3), "1 0 0 ");

    B source;
    Fill(source);
    B copy;
    copy.CopyFrom(source);
    records_test::ExpectCopied(source, copy, BoundaryFields());
    EXPECT_NE(copy.m_pNodeX, source.m_pNodeX); // own arrays
    EXPECT_EQ(copy.m_nOrientation, 2);         // recomputed from the copied corners
    // The first two edges are (0.002, 0, 0) and (0, 0, 0.5); their cross product is (0, -0.001,
    // 0), which has unit length as -y.
    EXPECT_EQ(Text(copy.m_fNormal, 3), "0 -1 0 ");

    // Copying an item without footprint releases the old one.
    B empty;
    copy.CopyFrom(empty);
    EXPECT_EQ(Footprint(copy), "0:");

    source.ResetDefaults();
    records_test::ExpectDefaults(source, BoundaryFields());
    EXPECT_EQ(source.m_pNodeX, nullptr);
}

// Orientations 1, 2 and 3 mean a normal along x, y and z, and 0 an oblique one. The corner order
// sets the sign: going along z first and then x gives +y here, while Fill goes along x first and
// gets -y. Corners that span no plane end with orientation 1 and +x. In the last row the edges (1,
// 0, 0) and (0, 1, 1) give (0, -1, 1), divided by the square root of 2.
TEST(BoundaryCondition, ComputeNormal) {
    struct Case {
        std::initializer_list<float> corners;
        int orientation;
        const char* normal;
    };
    // The number lists live as long as this array because they are initialized in place; a Case
    // copied out of it would still point at them.
    const Case cases[] = {
        {{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, 3, "0 0 1 "},
        {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 1, "1 0 0 "},
        {{0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1}, 1, "1 0 0 "},
        {{0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0}, 2, "0 1 0 "},
        {{0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}, 1, "1 0 0 "}, // collinear
        {{0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1}, 0, "0 -0.707106769 0.707106769 "},
    };
    for (const Case& c : cases) {
        B b;
        SetCorners(b, c.corners);
        b.ComputeNormal();
        EXPECT_EQ(b.m_nOrientation, c.orientation) << c.normal;
        EXPECT_EQ(Text(b.m_fNormal, 3), c.normal);
    }
}

TEST(BoundaryCondition, Extent) {
    B b;
    // The extremes are spread over the first three corners, so no single corner yields the whole
    // extent: x runs from -7 in the third to 4 in the second.
    SetCorners(b, {1, -2, 3, 4, 5, -6, -7, 8, 9, 0, 0, 0});
    EXPECT_EQ(b.GetMinX(), -7.0f);
    EXPECT_EQ(b.GetMaxX(), 4.0f);
    EXPECT_EQ(b.GetMinY(), -2.0f);
    EXPECT_EQ(b.GetMaxY(), 8.0f);
    EXPECT_EQ(b.GetMinZ(), -6.0f);
    EXPECT_EQ(b.GetMaxZ(), 9.0f);
}

TEST(BoundaryCondition, TextForm) {
    B b;
    b.m_strName = "Base";
    SetCorners(b, {0, 0, 0, 0.01f, 0, 0, 0.01f, 0.02f, 0, 0, 0.02f, 0});
    b.m_strLTimeFunction.clear(); // written as "None"
    TextStream stream;
    ASSERT_EQ(b.WriteItem(stream.get(), 2.1f), 1);
    const char* expected = "Base\n1\n"
                           "0.000000e+00\n0.000000e+00\n0.000000e+00\n"
                           "1.000000e-02\n0.000000e+00\n0.000000e+00\n"
                           "1.000000e-02\n2.000000e-02\n0.000000e+00\n"
                           "0.000000e+00\n2.000000e-02\n0.000000e+00\n"
                           "1.000000e+00\n1.000000e+00\n0.000000e+00\n"
                           "1\n0\n0\n"
                           "None\nNone\nUniform\nUniform\n"
                           "ItemEnd\n";
    EXPECT_EQ(stream.Contents(), expected);

    TextStream old;
    ASSERT_EQ(b.WriteItem(old.get(), 1.1f), 1);
    // Drops the last 8 characters, "ItemEnd" and its line end, which version 2.1 writes and 1.1
    // does not.
    const std::string withoutEnd(expected, std::string(expected).size() - 8);
    EXPECT_EQ(old.Contents(), withoutEnd);

    // Format 0 cuts the record to its name and the 0, matching the reader, which stops there too.
    b.m_nFormatWritten = 0;
    TextStream none;
    ASSERT_EQ(b.WriteItem(none.get(), 1.1f), 1);
    EXPECT_EQ(none.Contents(), "Base\n0\n");
    EXPECT_EQ(b.WriteItem(nullptr, 2.1f), 0);
    EXPECT_EQ(b.ReadItem(nullptr, "x"), 0);
}

TEST(BoundaryCondition, WriteThenReadForEveryFileVersion) {
    for (float version : {1.0f, 1.1f, 2.1f}) {
        SCOPED_TRACE(version);
        B source;
        Fill(source);
        // The loop below compares both format numbers with the source, so they must equal the 1
        // that the file and a fresh record hold.
        source.m_nFormatWritten = 1;
        source.m_nFormatRead = 1;
        source.m_strName = "Clamp\xFE"
                           "top"; // 0xFE stands for a blank in names
        TextStream stream;
        ASSERT_EQ(source.WriteItem(stream.get(), version), 1);
        // Called only to rewind the stream for reading.
        stream.Contents();
        B back;
        // A value the read has to replace, as the corners lie in a plane normal to y.
        back.m_nOrientation = 0;
        std::string message;
        // The name argument is evaluated before ReadItem starts, so the reader finds the stream
        // just past the name line. It gets no file version and must accept records with and
        // without the end line.
        ASSERT_EQ(back.ReadItem(stream.get(), stream.ReadNameLine(), &message), 1) << message;
        EXPECT_EQ(back.m_strName, "Clamp top");
        for (const Field<B>& f : BoundaryFields()) {
            const std::string name = f.name;
            if (name == "name") continue;
            if (name == "active" || name == "footprint") // not stored
                EXPECT_EQ(f.value(back), f.defaultValue) << name;
            else
                EXPECT_EQ(f.value(back), f.value(source)) << name;
        }
        EXPECT_EQ(back.m_nOrientation, 2);
    }
}

TEST(BoundaryCondition, ReadKeepsActiveFlagAndFootprint) {
    B written;
    written.m_strName = "x"; // an empty name line would be skipped as a blank line
    TextStream stream;
    written.WriteItem(stream.get(), 2.1f);
    stream.Contents();
    stream.ReadNameLine();
    B b;
    // Fill clears the active flag, whose default is 1, so a read that reset the record would be
    // noticed.
    Fill(b);
    ASSERT_EQ(b.ReadItem(stream.get(), "x"), 1);
    EXPECT_EQ(b.m_bActive, 0);
    EXPECT_EQ(Footprint(b), "2: 1,3,5 2,4,6");
}

TEST(BoundaryCondition, EmptyTimeFunctionsComeBackAsNone) {
    B b;
    b.m_strName = "x";
    b.m_strLTimeFunction.clear();
    b.m_strSTimeFunction.clear();
    TextStream stream;
    b.WriteItem(stream.get(), 2.1f);
    stream.Contents();
    B back;
    ASSERT_EQ(back.ReadItem(stream.get(), stream.ReadNameLine()), 1);
    EXPECT_EQ(back.m_strLTimeFunction, "None");
    EXPECT_EQ(back.m_strSTimeFunction, "None");
}

TEST(BoundaryCondition, ReadsCrLfAndStopsAtFormatZero) {
    TextStream crlf("1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n1\r\n0\r\n"
                    "2e-6\r\n3e-6\r\n0\r\n0\r\n1\r\n1\r\nSine Pulse\r\nNone\r\nHanning\r\n"
                    "Uniform\r\nItemEnd\r\n");
    B b;
    ASSERT_EQ(b.ReadItem(crlf.get(), "c"), 1);
    EXPECT_EQ(b.m_nOrientation, 3);
    EXPECT_EQ(b.m_fSDuration, 3e-6f);
    EXPECT_EQ(b.m_bDurationOnly, 1);
    EXPECT_EQ(b.m_strLTimeFunction, "Sine Pulse");
    EXPECT_EQ(b.m_strLWindow, "Hanning");
    EXPECT_EQ(b.m_strSWindow, "Uniform");

    // The fives after the 0 must not be taken as corners; the read still succeeds.
    TextStream zero("0\n5\n5\n");
    B z;
    ASSERT_EQ(z.ReadItem(zero.get(), "z"), 1);
    EXPECT_EQ(z.m_nFormatRead, 0);
    EXPECT_EQ(z.m_fCorners[0][0], 0.0f);
}

TEST(BoundaryCondition, TruncatedRecordFailsWithAMessage) {
    // The texts end before the format number, within the corners, after two of the three flags,
    // and after two of the four closing texts.
    const char* const cases[] = {
        "",
        "1\n0\n0\n",
        "1\n0 0 0 1 0 0 1 1 0 0 1 0 1 1 0\n1\n0\n",
        "1\n0 0 0 1 0 0 1 1 0 0 1 0 1 1 0\n1\n0\n0\nNone\nNone\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        TextStream stream(text);
        B b;
        std::string message;
        EXPECT_EQ(b.ReadItem(stream.get(), "Cut", &message), 0);
        // The quoted name comes from the argument, as these texts hold no name line.
        EXPECT_EQ(message, "The file ends inside boundary condition 'Cut'.");
    }
}

} // namespace
