/*
 * Feeds literal strings to SafeParser and pins what comes back for good and bad text. Integer
 * cases sit in a table walked by one loop, while float and enum cases are separate expectations.
 * Unreadable numbers give zero, an unreadable UnitElement gives Physical, and only the nullable
 * enum form reports failure, as nullopt.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "foundation/config/SafeParser.h"
#include "foundation/enums/ChestType.h"
#include "foundation/enums/UnitElement.h"

namespace {

struct IntCase {
    const char* text;
    int expected;
};

TEST(SafeParser, StringToIntTruncatesTowardZeroAndFallsBackToZero) {
    // The number is read with its fraction first and then cut, so "7.9" gives 7 and "-0.9" gives
    // 0. Text with a bad tail is refused whole: "12abc" gives 0, not 12.
    const IntCase cases[] = {
        {"7.9", 7},          {"-2.5", -2},       {"1e3", 1000},      {"  42 ", 42},     {"\t12\t", 12},
        {"+5", 5},           {".5", 0},          {"3.", 3},          {"-0.9", 0},       {"abc", 0},
        {"", 0},             {"12abc", 0},       {"1,5", 0},         {"1 000", 0},      {"0x10", 0},
        {"inf", 0},          {"NaN", 0},         {"1e", 0},          {"e5", 0},         {"--1", 0},
        {"16777217", 16777216},  // passes through a 32-bit float
        {"1e40", 0},             // beyond the float range
        {"3000000000", std::numeric_limits<int>::max()},
        {"-3000000000", std::numeric_limits<int>::min()},
        {"2147483647", std::numeric_limits<int>::max()},  // rounds up to 2^31 as a float
    };
    for (const auto& c : cases) EXPECT_EQ(SafeParser::StringToInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SafeParser, StringToFloatReadsTheInvariantFormat) {
    EXPECT_FLOAT_EQ(SafeParser::StringToFloat("0.25"), 0.25f);
    EXPECT_FLOAT_EQ(SafeParser::StringToFloat(" -1.5E-1 "), -0.15f);
    // A comma is neither a decimal point nor skipped, so the whole text is refused and the result
    // is 0, not 25 or 0.25.
    EXPECT_FLOAT_EQ(SafeParser::StringToFloat("0,25"), 0.0f);
    EXPECT_FLOAT_EQ(SafeParser::StringToFloat("\"0.25\""), 0.0f);
}

TEST(SafeParser, EnumsMatchNamesIgnoringCaseAndIntegerValues) {
    EXPECT_EQ(SafeParser::StringToEnum<UnitElement>("water"), UnitElement::Water);
    EXPECT_EQ(SafeParser::StringToEnum<UnitElement>(" WIND "), UnitElement::Wind);
    EXPECT_EQ(SafeParser::StringToEnum<UnitElement>("3"), UnitElement::Earth);
    EXPECT_EQ(SafeParser::StringToEnum<UnitElement>(""), UnitElement::Physical);
    EXPECT_EQ(SafeParser::StringToEnum<UnitElement>("Lava"), UnitElement::Physical);
    // A number that belongs to no enumerator falls back like an unknown name. It is not cast to an
    // invalid enum value.
    EXPECT_EQ(SafeParser::StringToEnum<UnitElement>("99"), UnitElement::Physical);

    // This form tells a miss apart from a real value, which the plain form cannot do when the text
    // is itself the fallback's name.
    EXPECT_EQ(SafeParser::StringToEnumNullable<Enums::ChestType>("hugebox"), Enums::ChestType::HugeBox);
    EXPECT_EQ(SafeParser::StringToEnumNullable<Enums::ChestType>(""), std::nullopt);
    EXPECT_EQ(SafeParser::StringToEnumNullable<Enums::ChestType>("Box"), std::nullopt);
    EXPECT_EQ(SafeParser::StringToEnumNullable<Enums::ChestType>("-1"), std::nullopt);
}

}  // namespace
