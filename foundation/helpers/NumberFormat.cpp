/*
 * Formats numbers by rounding them to an integer first and then working on its digits, so the
 * sign, the carry and the grouping all come from the rounded value. Clamped guards the conversion
 * to an integer, and Grouped builds the text.
 */
#include "foundation/helpers/NumberFormat.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace {

// Whole digits grouped by three; the sign stays in front of the first group.
std::string Grouped(std::int64_t whole, bool negative, char separator) {
    const std::string digits = fmt::format("{}", whole < 0 ? -whole : whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits remains: "1234567" gets one
        // before the 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return (negative ? "-" : "") + out;
}

std::int64_t Clamped(double value) {
    constexpr double limit = 9.0e18;
    // NaN is tested first because fmin and fmax would drop it and return a limit.
    if (std::isnan(value)) return 0;
    return static_cast<std::int64_t>(std::fmax(-limit, std::fmin(limit, value)));
}

}  // namespace

std::string NumberFormat::N0(double value, char groupSeparator) {
    const std::int64_t whole = Clamped(std::round(value));
    return Grouped(whole, whole < 0, groupSeparator);
}

std::string NumberFormat::N2(double value, char groupSeparator) {
    const std::int64_t hundredths = Clamped(std::round(value * 100.0));
    // The sign travels separately, since -0.5 has a whole part of 0 that could not carry it.
    // Rounding once up front also carries correctly: 1.999 becomes 200 and prints "2.00".
    const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    return Grouped(magnitude / 100, hundredths < 0, groupSeparator) + fmt::format(".{:02}", magnitude % 100);
}

std::string NumberFormat::P0(double fraction) { return N0(fraction * 100.0) + "%"; }

std::string NumberFormat::Shortest(float value) { return fmt::format("{}", value); }
