/*
 * Compares number texts with literal strings, covering grouping, rounding, signs and percentages
 * in one table.
 */
#include "foundation/helpers/NumberFormat.h"

#include <gtest/gtest.h>

TEST(NumberFormat, EveryFormatWritesTheSameTextOnEveryDevice) {
    struct Case {
        std::string got;
        const char* want;
    };
    // Halves round away from zero, not to even: 2.5 gives "3", and 0.125 is 12.5 percent and gives
    // "13%". A negative value that rounds to zero loses its sign (-0.4 gives "0"), while -0.5 with
    // two decimals keeps it.
    const Case cases[] = {
        {NumberFormat::N0(1500), "1,500"},
        {NumberFormat::N0(1500, NumberFormat::Blank), "1 500"},
        {NumberFormat::N0(999), "999"},
        {NumberFormat::N0(1234567), "1,234,567"},
        {NumberFormat::N0(-1500), "-1,500"},
        {NumberFormat::N0(0), "0"},
        {NumberFormat::N0(1.5), "2"},
        {NumberFormat::N0(2.5), "3"},
        {NumberFormat::N0(-0.4), "0"},
        {NumberFormat::N2(1.5), "1.50"},
        {NumberFormat::N2(1234.567), "1,234.57"},
        {NumberFormat::N2(-0.5), "-0.50"},
        {NumberFormat::N2(0.0), "0.00"},
        {NumberFormat::P0(0.25), "25%"},
        {NumberFormat::P0(0.1), "10%"},
        {NumberFormat::P0(0.125), "13%"},
        {NumberFormat::P0(1.0), "100%"},
        {NumberFormat::Shortest(37.5f), "37.5"},
        {NumberFormat::Shortest(100.0f), "100"},
        {NumberFormat::Shortest(0.1f), "0.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}
