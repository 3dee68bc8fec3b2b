/*
 * Checks the conversion between numbers and the text of dialog boxes, and the reader that collects
 * the boxes of a form. Formatting and parsing must agree, so that a value shown and read back
 * unchanged stays the same. FieldReader builds on this: each call parses one text, checks its
 * range and stores the value if it is accepted. The first refusal is kept with its control and
 * message, and later calls on the same reader then fail without storing, which is why many cases
 * below start with a new reader.
 */
#include "dialogs/FormFields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <string>

using dialogs::FieldReader;
using dialogs::FormatG;
using dialogs::FormatNumber;
using dialogs::ParseInteger;
using dialogs::ParseNumber;

TEST(FormFields, NumbersTakeTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter of plain and exponent form is taken: 16777216 beats 1.6777216e+07, while 1e+20
    // beats its 21 digits. Negative zero compares equal to zero, so its sign is checked by the
    // text alone.
    for (const Case& c :
         {Case{0.1f, "0.1"}, Case{1.02f, "1.02"}, Case{-360.0f, "-360"}, Case{1e20f, "1e+20"},
          Case{1e-7f, "1e-07"}, Case{0.0f, "0"}, Case{-0.0f, "-0"}, Case{16777216.0f, "16777216"},
          Case{FLT_MAX, "3.4028235e+38"}}) {
        EXPECT_EQ(FormatNumber(c.value), c.text);
        double back = 0;
        ASSERT_TRUE(ParseNumber(FormatNumber(c.value), back)) << c.text;
        EXPECT_EQ(static_cast<float>(back), c.value) << c.text;
    }
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    EXPECT_EQ(FormatNumber(2.0 / 3.0), "0.6666666666666666");
    EXPECT_EQ(FormatG(1e11), "1e+11");
    EXPECT_EQ(FormatG(-360), "-360");
    EXPECT_EQ(FormatG(0.0254), "0.0254");
    // FormatG keeps six significant digits, so unlike FormatNumber it can lose some: 2097151 does
    // not read back from this text.
    EXPECT_EQ(FormatG(2097151), "2.09715e+06");
}

TEST(FormFields, ParsingTakesWholeFiniteNumbersOnly) {
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    for (const Case& c : {Case{"1.5", true, 1.5},    Case{"  -2.25\t", true, -2.25},
                          Case{"+7", true, 7},       Case{".5", true, 0.5},
                          Case{"5.", true, 5},       Case{"1e3", true, 1000},
                          Case{"1E-3", true, 0.001}, Case{"", false, 0},
                          Case{"  ", false, 0},      Case{"1,5", false, 0},
                          Case{"1.5mm", false, 0},   Case{"abc", false, 0},
                          Case{"1e", false, 0},      Case{"++1", false, 0},
                          Case{"+-1", false, 0},     Case{"inf", false, 0},
                          Case{"nan", false, 0},     Case{"-inf", false, 0},
                          Case{"1e400", false, 0},   Case{"0x10", false, 0},
                          Case{"1 2", false, 0}}) {
        // The marker -99 shows that a refused text leaves the output as it was.
        double value = -99;
        EXPECT_EQ(ParseNumber(c.text, value), c.number) << '"' << c.text << '"';
        EXPECT_EQ(value, c.number ? c.value : -99) << '"' << c.text << '"';
    }
    long long n = -99;
    EXPECT_TRUE(ParseInteger(" +12 ", n));
    EXPECT_EQ(n, 12);
    for (const char* text : {"1.0", "1e2", "", "12a", "99999999999999999999"})
        EXPECT_FALSE(ParseInteger(text, n)) << text;
}

TEST(FormFields, NumbersIgnoreTheUsersLocale) {
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
    double value = 0;
    // The results are collected first and checked once the saved locale is back, so that the
    // checks and later tests do not run under the German one.
    const bool dot = ParseNumber("0.5", value);
    const bool comma = ParseNumber("0,5", value);
    const std::string text = FormatNumber(0.5f) + " " + FormatG(0.25);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(dot);
    EXPECT_FALSE(comma);
    EXPECT_EQ(text, "0.5 0.25");
}

TEST(FormFields, ReadersCheckRangesAndGiveTheirText) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // An angle of -360 to 360: both ends are inside.
    for (const Case& c :
         {Case{"-360", true}, Case{"360", true}, Case{"0", true}, Case{"360.001", false},
          Case{"-361", false}, Case{"x", false}, Case{"", false}}) {
        FieldReader reader;
        float angle = 42;
        EXPECT_EQ(reader.Number(7, c.text, -360, 360, angle), c.accepted) << c.text;
        EXPECT_EQ(reader.ok(), c.accepted);
        if (c.accepted) continue;
        EXPECT_EQ(angle, 42) << c.text;
        EXPECT_EQ(reader.result().message, "Please enter a number between -360 and 360.");
        EXPECT_EQ(reader.result().control, 7);
    }

    struct ByteCase {
        const char* text;
        int value; // -1: refused
    };
    // "1e2" is refused although 100 would fit: integer boxes take no fraction or exponent.
    for (const ByteCase& c : {ByteCase{"0", 0}, ByteCase{"255", 255}, ByteCase{"256", -1},
                              ByteCase{"-1", -1}, ByteCase{"2.5", -1}, ByteCase{"1e2", -1}}) {
        FieldReader reader;
        std::uint8_t gray = 9;
        reader.Byte(3, c.text, gray);
        EXPECT_EQ(c.value < 0 ? 9 : c.value, gray) << c.text;
        if (c.value < 0) {
            EXPECT_EQ(reader.result().message, "Please enter an integer between 0 and 255.");
        }
    }

    FieldReader reader;
    float ratio = 1;
    // "1e-50" is above 0 as a double but would become 0 in the float field, so it is refused as
    // well.
    for (const char* text : {"0", "-1", "1e-50", "2e20"}) {
        FieldReader r;
        EXPECT_FALSE(r.Positive(4, text, 1e20, ratio)) << text;
        EXPECT_EQ(r.result().message, "Please enter a number greater than 0 and at most 1e+20.");
    }
    EXPECT_TRUE(reader.Positive(4, "1e20", 1e20, ratio));
    EXPECT_EQ(ratio, 1e20f);

    float any = 0;
    // Without a given range the limit is what a float holds, about 3.4028e38, and the message
    // names no bounds.
    EXPECT_TRUE(reader.Number(5, "-3.4e38", any));
    EXPECT_FALSE(reader.Number(5, "3.5e38", any));
    EXPECT_EQ(reader.result().message, "Please enter a number.");

    // Integers: negative ones within the range, none beyond what the field holds.
    FieldReader ints;
    int signedValue = 0;
    unsigned unsignedValue = 7;
    EXPECT_TRUE(ints.Integer(8, "-5", -10, 10, signedValue));
    EXPECT_EQ(signedValue, -5);
    // -1 lies within -10 to 10, but an unsigned field cannot hold it.
    EXPECT_FALSE(ints.Integer(8, "-1", -10, 10, unsignedValue));
    EXPECT_EQ(unsignedValue, 7u);
    FieldReader wide;
    // 3000000000 is within the given range but above the int limit of 2147483647. The message
    // still quotes the given range.
    EXPECT_FALSE(wide.Integer(8, "3000000000", 0, 4000000000LL, signedValue));
    EXPECT_EQ(wide.result().message, "Please enter an integer between 0 and 4000000000.");

    std::string letter = "x";
    FieldReader letters;
    EXPECT_FALSE(letters.Text(6, "xy", 1, letter));
    EXPECT_EQ(letters.result().message, "Please enter no more than 1 character.");
    EXPECT_EQ(letter, "x");
}

TEST(FormFields, TheFirstRefusalWinsAndLaterFieldsAreLeftAlone) {
    FieldReader reader;
    float a = 0, b = 0, c = 0;
    unsigned n = 0;
    EXPECT_TRUE(reader.Number(1, "1.5", a));
    // This refusal on control 2 must survive the three calls after it, including the form's own
    // Refuse.
    EXPECT_FALSE(reader.Number(2, "bad", -1, 1, b));
    EXPECT_FALSE(reader.Number(3, "2", c)); // valid, but after a refusal
    EXPECT_FALSE(reader.Integer(4, "5", 0, 9, n));
    EXPECT_FALSE(reader.Refuse(5, "own check"));
    EXPECT_EQ(a, 1.5f);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(reader.result().control, 2);
    EXPECT_EQ(reader.result().message, "Please enter a number between -1 and 1.");
    EXPECT_EQ(reader.result().type, platform::MsgIconExclamation);
}
