/*
 * Checks how text becomes booleans, numbers, lists, vectors and rectangles, and when the caller's
 * default is used instead. Single values that cannot be read fall back to the default, whereas a
 * vector or rectangle with the wrong number of parts throws. The tests are mostly tables of input
 * and expected value, with the input printed on failure.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include "tools/Utility.h"

namespace {

using KestroEngine::Rect;
using KestroEngine::Vector2;
using KestroEngine::Vector3;

TEST(UtilityParse, BoolAcceptsWordsAndPositiveIntegers) {
    struct Case {
        const char* text;
        bool defaultVal;
        bool expected;
    };
    // "0" and "-3" are paired with a default of true, so false can only come from the text itself.
    // "yes" appears with both defaults to show that an unknown word hands the default back.
    const Case cases[] = {
        {"TRUE", false, true}, {"tRuE", false, true}, {" false ", true, false},    {"2", false, true},
        {"0", true, false},    {"-3", true, false},   {"yes", true, true},         {"yes", false, false},
        {"", true, true},      {"1.0", false, false}, {"99999999999", true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::TryPraseBool(c.text, c.defaultVal), c.expected) << c.text;
}

TEST(UtilityParse, IntegersTakeSpacesAndOneSignAndRefuseTheRest) {
    struct Case {
        const char* text;
        int64_t asInt;   // with default -7
        int64_t asLong;  // with default -7
    };
    // The last rows sit on the limits: 2147483648 is one too large for 32 bits, so the int parser
    // returns the default while the long parser still reads it. One above the 64-bit maximum is
    // refused by both.
    const Case cases[] = {
        {"42", 42, 42},
        {"  -42\t\n", -42, -42},
        {"+5", 5, 5},
        {"", -7, -7},
        {"   ", -7, -7},
        {"+", -7, -7},
        {"+-5", -7, -7},
        {"--5", -7, -7},
        {"4 2", -7, -7},
        {"0x10", -7, -7},
        {"1.5", -7, -7},
        {"1e3", -7, -7},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", -7, 2147483648},
        {"-2147483648", -2147483648LL, -2147483648LL},
        {"9223372036854775807", -7, std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", -7, -7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::TryPraseVal(c.text, -7), c.asInt) << c.text;
        EXPECT_EQ(Utility::TryPraseLong(c.text, -7), c.asLong) << c.text;
    }
}

TEST(UtilityParse, FloatsTakeDecimalPointsAndExponentsOnly) {
    struct Case {
        const char* text;
        float expected;  // with default -1
    };
    // Overflow and underflow differ: 1e39 is beyond the range of a float and gives the default,
    // while 1e-50 is too small to represent and reads as 0. A point without digits on one side is
    // accepted, an exponent without digits is not.
    const Case cases[] = {
        {"1.5", 1.5f},        {" -2.25 ", -2.25f}, {"+.5", 0.5f},   {"5.", 5.0f},     {"1e3", 1000.0f},
        {"-1.5E-2", -0.015f}, {"", -1.0f},         {"abc", -1.0f},  {"1,5", -1.0f},   {"1e", -1.0f},
        {"nan", -1.0f},       {"inf", -1.0f},      {"1e39", -1.0f}, {"0x1p3", -1.0f}, {"1e-50", 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Utility::TryPraseFloat(c.text, -1.0f), c.expected) << c.text;
}

TEST(UtilityParse, NumbersIgnoreTheProcessLocale) {
    // A locale with a decimal comma must not change how "1.5" reads.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        // A locale that is not installed makes setlocale return null and change nothing, so it is
        // skipped.
        if (std::setlocale(LC_ALL, name) == nullptr) continue;
        EXPECT_FLOAT_EQ(Utility::TryPraseFloat("1.5", 0.0f), 1.5f) << name;
        // The comma stays refused even where the locale uses it as the decimal sign.
        EXPECT_FLOAT_EQ(Utility::TryPraseFloat("1,5", 0.0f), 0.0f) << name;
        EXPECT_EQ(Utility::TryPraseVec2("1.5,2", ','), Vector2(1.5f, 2.0f)) << name;
    }
    // The locale belongs to the whole process, so later tests depend on this. The name was copied
    // into a string because setlocale may overwrite its own buffer on the next call.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(UtilityParse, ValueListsKeepEmptyParts) {
    // One result per part: "1,,x" splits into "1", "" and "x", and the last two take the default
    // 7. Empty text is a single empty part, and a trailing separator adds one more.
    EXPECT_EQ(Utility::TryPraseVals("1,,x", ',', 7), (std::vector<int32_t>{1, 7, 7}));
    EXPECT_EQ(Utility::TryPraseVals("", ',', 7), (std::vector<int32_t>{7}));
    EXPECT_EQ(Utility::TryPraseVals("3|-4|", '|', 0), (std::vector<int32_t>{3, -4, 0}));
}

TEST(UtilityParse, VectorsAndRectangles) {
    EXPECT_EQ(Utility::TryPraseVec2("(1.5,2)", ','), Vector2(1.5f, 2.0f));
    // Empty text gives the default value instead of throwing, unlike "()" in the next test.
    EXPECT_EQ(Utility::TryPraseVec2("", ','), Vector2());
    // Nested brackets are stripped as well, and a part that is no number, here "x", counts as 0.
    EXPECT_EQ(Utility::TryPraseVec2("((x, 3))", ','), Vector2(0.0f, 3.0f));
    EXPECT_EQ(Utility::TryPraseVec3("1;2;-3.5", ';'), Vector3(1.0f, 2.0f, -3.5f));
    EXPECT_EQ(Utility::TryPraseVec3("", ';'), Vector3());
    EXPECT_EQ(Utility::TryPraseRect("0,0,4,2", ','), Rect(0.0f, 0.0f, 4.0f, 2.0f));
    // The text holds two corners while Rect takes a position and a size: from 1,2 to 4,3 the width
    // is 4 - 1 = 3 and the height 3 - 2 = 1.
    EXPECT_EQ(Utility::TryPraseRect("(1,2,4,3)", ','), Rect(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(Utility::TryPraseRect("", ','), Rect());
}

TEST(UtilityParse, WrongPartCountsThrowWithTheUntrimmedText) {
    struct Case {
        const char* text;
        int kind;  // 2, 3 or 4 parts
        const char* message;
    };
    // The message keeps the brackets that parsing strips. In the last row the trailing comma makes
    // a fifth, empty part, which is one too many for a rectangle.
    const Case cases[] = {
        {"(1,2,3)", 2, "TryPraseVec2 error: (1,2,3)"},
        {"1", 2, "TryPraseVec2 error: 1"},
        {"()", 2, "TryPraseVec2 error: ()"},
        {"1,2", 3, "TryPraseVec3 error: 1,2"},
        {"1,2,3,4", 3, "TryPraseVec3 error: 1,2,3,4"},
        {"0,0,4", 4, "TryPraseRect error: 0,0,4"},
        {"(0,0,4,2,)", 4, "TryPraseRect error: (0,0,4,2,)"},
    };
    for (const auto& c : cases) {
        try {
            if (c.kind == 2) Utility::TryPraseVec2(c.text, ',');
            if (c.kind == 3) Utility::TryPraseVec3(c.text, ',');
            if (c.kind == 4) Utility::TryPraseRect(c.text, ',');
            // Reached when the call for this kind returned without throwing.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(UtilityParse, SubStringCount) {
    // Matches do not overlap: "aaa" contains "aa" at positions 0 and 1, but the count is 1.
    EXPECT_EQ(Utility::TotalSubStringCount("aaaa", "aa"), 2);
    EXPECT_EQ(Utility::TotalSubStringCount("aaa", "aa"), 1);
    EXPECT_EQ(Utility::TotalSubStringCount("a/b/c", "/"), 2);
    EXPECT_EQ(Utility::TotalSubStringCount("", "x"), 0);
    EXPECT_EQ(Utility::TotalSubStringCount("abc", ""), 0);  // no division by an empty length
}

}  // namespace
