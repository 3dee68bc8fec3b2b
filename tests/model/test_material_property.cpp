/*
 * Checks the defaults, the copy and the text form of a material record. A table of fields compares
 * whole records, while fixed texts pin down the order of the values, the end line and the handling
 * of short or unusual input. Writing puts the name on the first line, but ReadItem gets the name
 * as an argument and starts at the format number, so the name line has to be read from the stream
 * first. The file version, separate from the record's format, decides whether an "ItemEnd" line
 * closes the record.
 */
#include "model/MaterialProperty.h"

#include "RecordFields.h"

#include <gtest/gtest.h>

namespace {

using records_test::Field;
using records_test::Text;
using records_test::TextStream;
using records_test::Zeros;
using M = CMaterialProperty;

// Array rows turn all their elements into one string, so a single wrong element makes the row
// differ.
const std::vector<Field<M>>& MaterialFields() {
    static const std::vector<Field<M>> fields = {
        {"name", [](const M& m) { return Text(m.m_strName); }, "''"},
        {"format written", [](const M& m) { return Text(m.m_nFormatWritten); }, "3"},
        {"format read", [](const M& m) { return Text(m.m_nFormatRead); }, "3"},
        {"mu", [](const M& m) { return Text(m.m_fMu); }, "0"},
        {"lambda", [](const M& m) { return Text(m.m_fLambda); }, "1"},
        {"eta", [](const M& m) { return Text(m.m_fEta); }, "0"},
        {"phi", [](const M& m) { return Text(m.m_fPhi); }, "0"},
        {"density", [](const M& m) { return Text(m.m_fDensity); }, "1"},
        {"damping", [](const M& m) { return Text(m.m_nDamping); }, "0"},
        {"gray level", [](const M& m) { return Text(m.m_nGrayLevel); }, "255"},
        {"library mark", [](const M& m) { return Text(m.m_nLibraryMark); }, "0"},
        {"piezoelectric", [](const M& m) { return Text(m.m_nPiezoelectric); }, "0"},
        {"piezo constants", [](const M& m) { return Text(m.m_fPiezo, 18); }, Zeros(18)},
        {"dielectric", [](const M& m) { return Text(m.m_fDielectric, 9); }, Zeros(9)},
        {"orthotropic", [](const M& m) { return Text(m.m_nOrthotropic); }, "0"},
        {"stiffness", [](const M& m) { return Text(m.m_fStiffness, 9); }, Zeros(9)},
    };
    return fields;
}

// Values that survive the six significant digits of the text form.
void Fill(M& m) {
    m.m_strName = "Steel";
    m.m_nFormatWritten = 2;
    m.m_nFormatRead = 1;
    m.m_fMu = 8.1e10f;
    m.m_fLambda = 1.15e11f;
    m.m_fEta = 0.25f;
    m.m_fPhi = 1.5e-3f;
    m.m_fDensity = 7850.0f;
    m.m_nDamping = 1;
    m.m_nGrayLevel = 17;
    m.m_nLibraryMark = 1;
    m.m_nPiezoelectric = 1;
    // Every element of an array gets its own value, such as 0.5 to 9 here and -0.25 to -2.25
    // below, so that swapped or shifted elements show up.
    for (int i = 0; i < 18; ++i) m.m_fPiezo[i] = 0.5f * (i + 1);
    for (int i = 0; i < 9; ++i) m.m_fDielectric[i] = -0.25f * (i + 1);
    m.m_nOrthotropic = 1;
    for (int i = 0; i < 9; ++i) m.m_fStiffness[i] = 1e9f * (i + 1);
}

TEST(MaterialProperty, DefaultsAndCopy) {
    M fresh;
    records_test::ExpectDefaults(fresh, MaterialFields());
    M source;
    Fill(source);
    M copy;
    copy.CopyFrom(source);
    records_test::ExpectCopied(source, copy, MaterialFields());
}

// Writes, reads the name line as the model file does, then the record.
void WriteThenRead(const M& source, float fileVersion, M& target) {
    TextStream stream;
    ASSERT_EQ(source.WriteItem(stream.get(), fileVersion), 1);
    // The returned text is dropped; the call matters for the stream position. ReadNameLine reads
    // on from where the stream stands, and after writing that has to be the beginning again.
    stream.Contents();
    const std::string name = stream.ReadNameLine();
    std::string message;
    // The same file version must be given for writing and reading, since both sides use it to
    // decide about the end line.
    ASSERT_EQ(target.ReadItem(stream.get(), name, fileVersion, &message), 1) << message;
    EXPECT_TRUE(message.empty());
}

TEST(MaterialProperty, WriteThenReadEveryFormatAndFileVersion) {
    for (int format : {1, 2, 3}) {
        for (float version : {1.1f, 2.0f, 2.1f}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " version " << version);
            M source;
            Fill(source);
            // The format to write is taken from the record itself, so it replaces the 2 that Fill
            // has set.
            source.m_nFormatWritten = static_cast<std::int16_t>(format);
            M back;
            WriteThenRead(source, version, back);
            EXPECT_EQ(back.m_nFormatRead, format);
            for (const Field<M>& f : MaterialFields()) {
                const std::string name = f.name;
                // The format rows need not match between the two records: Fill sets format read to
                // 1, while the record read back holds the format just read. The library mark has
                // its own check below.
                if (name == "format written" || name == "format read" || name == "library mark")
                    continue;
                const bool extended = name == "piezoelectric" || name == "piezo constants" ||
                                      name == "dielectric" || name == "orthotropic" ||
                                      name == "stiffness";
                // Format 1 does not hold these fields, so the fresh record keeps its defaults
                // there although the source had other values. Formats 2 and 3 bring back every
                // compared field.
                if (format == 1 && extended)
                    EXPECT_EQ(f.value(back), f.defaultValue) << name;
                else
                    EXPECT_EQ(f.value(back), f.value(source)) << name;
            }
            EXPECT_EQ(back.m_nLibraryMark, 0); // not stored
        }
    }
}

TEST(MaterialProperty, TextFormOfFormat3) {
    M m;
    m.m_strName = "Water";
    m.m_fLambda = 2.25e9f;
    m.m_fDensity = 1000.0f;
    m.m_nGrayLevel = 2;
    m.m_fStiffness[8] = 1.5f;
    const std::string zeros9 = [] {
        std::string s;
        for (int i = 0; i < 9; ++i) s += "0.000000e+00 ";
        return s;
    }();
    // After the name and format come density and lambda, and the lone 2 is the gray level. One
    // entry such as "0.000000e+00 " is 13 characters long, so the first 8 * 13 characters are
    // eight zeros, and 1.5 takes the ninth place, the last stiffness value.
    const std::string body = "Water\n3\n1.000000e+03\n2.250000e+09\n0.000000e+00\n0.000000e+00\n"
                             "0.000000e+00\n2\n0\n0\n" +
                             zeros9 + zeros9 + "\n" + zeros9 + "\n0\n" + zeros9.substr(0, 8 * 13) +
                             "1.500000e+00 \n";
    TextStream v21;
    ASSERT_EQ(m.WriteItem(v21.get(), 2.1f), 1);
    EXPECT_EQ(v21.Contents(), body + "ItemEnd\n");
    // The same record written for version 1.1 is the body alone, without the end line.
    TextStream v11;
    ASSERT_EQ(m.WriteItem(v11.get(), 1.1f), 1);
    EXPECT_EQ(v11.Contents(), body);
}

TEST(MaterialProperty, NullStream) {
    M m;
    // Without a stream both calls return 0. No message pointer is passed here, so that argument
    // may be left out.
    EXPECT_EQ(m.WriteItem(nullptr, 2.1f), 0);
    EXPECT_EQ(m.ReadItem(nullptr, "x", 2.1f), 0);
}

// Starts at the format number, without a name line. The stiffness values 1 to 9 equal their places
// in the text, so a test can see where each one ends up.
const char* const kFormat2Body = "2\n1000\n2e9\n1e9\n0\n0\n5\n0\n"
                                 "0\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0\n"
                                 "1\n1 2 3 4 5 6 7 8 9\n";

TEST(MaterialProperty, Format2StiffnessOrderIsC66C44C55) {
    TextStream stream(kFormat2Body);
    M m;
    ASSERT_EQ(m.ReadItem(stream.get(), "Old", 1.1f), 1);
    EXPECT_EQ(m.m_nFormatRead, 2);
    EXPECT_EQ(m.m_nGrayLevel, 5);
    EXPECT_EQ(m.m_nOrthotropic, 1);
    // The first six values keep their order; the last three are checked by constant, since 7 goes
    // to C66, 8 to C44 and 9 to C55.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.m_fStiffness[i], float(i + 1));
    EXPECT_EQ(m.m_fStiffness[M::kC44], 8.0f);
    EXPECT_EQ(m.m_fStiffness[M::kC55], 9.0f);
    EXPECT_EQ(m.m_fStiffness[M::kC66], 7.0f);
}

TEST(MaterialProperty, LaterFieldsAreSkippedUpToTheEndLineInAnyCase) {
    // Extra lines and a CRLF file; the next item's lines must stay unread.
    std::string text =
        std::string(kFormat2Body) + "42 extra tokens\r\nmore\r\niTeMeNd\r\n~Next\r\n";
    TextStream stream(text);
    M m;
    // The name is split into two literals because B is a hex digit and would otherwise become part
    // of the \xFE escape.
    ASSERT_EQ(m.ReadItem(stream.get(),
                         "A\xFE"
                         "B",
                         2.1f),
              1);
    // The byte 0xFE in the name has become a space.
    EXPECT_EQ(m.m_strName, "A B");
    EXPECT_EQ(m.m_fStiffness[M::kC66], 7.0f);
    // Reading stopped right after the end line, and the name comes back without its carriage
    // return.
    EXPECT_EQ(stream.ReadNameLine(), "~Next");
}

TEST(MaterialProperty, UnknownFormatReadsNothingMore) {
    TextStream stream("7\n1 2 3\nItemEnd\n");
    M m;
    ASSERT_EQ(m.ReadItem(stream.get(), "X", 2.1f), 1);
    EXPECT_EQ(m.m_nFormatRead, 7);
    // The call succeeds, yet the density is still the default, so the values after format 7 were
    // not taken.
    EXPECT_EQ(m.m_fDensity, 1.0f);
}

TEST(MaterialProperty, GrayLevelKeepsItsLowByte) {
    TextStream stream("1\n1\n1\n1\n0\n0\n258\n1\n");
    M m;
    ASSERT_EQ(m.ReadItem(stream.get(), "X", 1.0f), 1);
    // 258 is 256 + 2, so the low byte is 2. The damping value on the next line is still read
    // correctly.
    EXPECT_EQ(m.m_nGrayLevel, 2);
    EXPECT_EQ(m.m_nDamping, 1);
}

TEST(MaterialProperty, TruncatedRecordFailsWithAMessage) {
    struct Case {
        const char* text;
        float version;
    };
    const std::string longToken(20000, 'x');
    // The end line is one letter short. This string has to outlive the cases, which hold just a
    // pointer to its characters.
    const std::string noEnd = std::string(kFormat2Body) + longToken + "\nItemEn";
    // The complete body fails here only because version 2.1 requires an end line; with version 1.1
    // the same text is read successfully in an earlier test.
    const Case cases[] = {
        {"", 2.1f},               // nothing after the name
        {"3\n1000\n2e9\n", 1.1f}, // ends among the fields
        {"3\n1000\n2e9\n", 2.1f},
        {kFormat2Body, 2.1f},  // complete fields, no end line
        {noEnd.c_str(), 2.1f}, // a huge token and a cut end line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStream stream(c.text);
        M m;
        std::string message;
        EXPECT_EQ(m.ReadItem(stream.get(), "Cut", c.version, &message), 0);
        // The message carries the name passed to ReadItem, so it is the same wherever the text
        // breaks off.
        EXPECT_EQ(message, "The file ends inside material 'Cut'.");
    }
}

} // namespace
