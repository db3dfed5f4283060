/*
 * Turns cell text into numbers without throwing. Float parsing trims the text, checks its whole
 * shape and only then converts it; integer parsing for balance values builds on that result.
 * ParseInteger is a separate, strict path that the enum templates use for numeric member values.
 */
#include "foundation/config/SafeParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The range from tab to carriage return covers the character codes 9 to 13.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the whole text against the invariant float grammar; from_chars alone would also take
// "inf", "nan" and hexadecimal forms, and refuses a leading '+'.
bool IsDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "-"
    // are refused.
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        // An exponent mark needs digits after it: "1e3" passes, "1e" and "1e+" do not.
        if (expDigits == 0) return false;
    }
    // Leftover characters refuse the whole text, so "12px" and "1,000" read as 0 rather than 12
    // and 1.
    return i == s.size();
}

}  // namespace

std::string_view SafeParser::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

float SafeParser::StringToFloat(std::string_view text) {
    text = Trim(text);
    if (!IsDecimalNumber(text)) return 0.0f;
    // front() is valid because the check above guarantees at least one digit.
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text can have the right shape and still not fit: "1e50" is out of range for a float and
    // gives 0.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

int SafeParser::StringToInt(std::string_view text) {
    const float value = std::truncf(StringToFloat(text));
    // 2^31 is exactly representable as a float; every float below it fits an int.
    constexpr float limit = 2147483648.0f;
    if (value >= limit) return std::numeric_limits<int>::max();
    // Strictly below, because -2^31 itself fits an int.
    if (value < -limit) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::optional<long long> SafeParser::ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "3.0" gives nothing although StringToInt would read it
    // as 3.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
