/*
 * Writes a session time as ISO text cut to whole seconds and reads such text back. Parse tries ISO
 * first and then the device formats, where Tokens splits the text, Number turns each run into an
 * integer and Local builds the time. Text that fails a stage comes back as an empty optional.
 */
#include "foundation/profile/LastSessionText.h"

#include <cctype>
#include <stdexcept>
#include <vector>

namespace LastSessionText {
namespace {

// Splits "12/31/2025 1:05:09 PM" into its runs of digits and letters.
std::vector<std::string_view> Tokens(std::string_view text, std::vector<char>& separators) {
    // The views point into the caller's text, which must outlive them. Each other character goes
    // to separators by itself, in order, so the sample above gives seven tokens and starts the
    // separators with '/'.
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto kind = [&](std::size_t at) {
            const auto c = static_cast<unsigned char>(text[at]);
            return std::isdigit(c) ? 1 : std::isalpha(c) ? 2 : 0;
        };
        const int k = kind(i);
        if (k == 0) {
            separators.push_back(text[i++]);
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && kind(i) == k) ++i;
        tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

std::optional<int> Number(std::string_view digits) {
    // Four digits are enough for a year and keep the sum far from overflow; "12345" is refused
    // before the loop.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<engine::DateTime> Local(int year, int month, int day, int hour, int minute, int second) {
    // Only the time of day is checked here; a month or day the constructor rejects with
    // out_of_range ends in the same empty result through the catch.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    try {
        const engine::DateTime local(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Local);
        // At the edge of year 1 or 9999 the clock's offset can move the instant out of range.
        if (!local.InRange()) return std::nullopt;
        return local;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// The device-format texts of older builds: a slash date is month first, a dotted one day first.
std::optional<engine::DateTime> ParseDeviceText(std::string_view text) {
    std::vector<char> separators;
    const auto tokens = Tokens(text, separators);
    if (tokens.size() != 6 && tokens.size() != 7) return std::nullopt;
    int n[6];
    for (int i = 0; i < 6; ++i) {
        auto value = Number(tokens[static_cast<std::size_t>(i)]);
        if (!value) return std::nullopt;
        n[i] = *value;
    }
    // The year must be the third run, with four digits: "2025/12/31 ..." fails because its third
    // run is "31".
    if (separators.empty() || tokens[2].size() != 4) return std::nullopt;
    const char dateSeparator = separators.front();
    int month = 0, day = 0;
    // 01/02/2025 is read as January 2, while 01.02.2025 is February 1.
    if (dateSeparator == '/') {
        month = n[0];
        day = n[1];
    } else if (dateSeparator == '.') {
        day = n[0];
        month = n[1];
    } else {
        return std::nullopt;
    }
    int hour = n[3];
    if (tokens.size() == 7) {
        const std::string_view marker = tokens[6];
        const bool pm = marker == "PM" || marker == "pm";
        if (!pm && marker != "AM" && marker != "am") return std::nullopt;
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder takes 12 to 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM
        // gives 12 and 1 PM gives 13.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return Local(n[2], month, day, hour, n[4], n[5]);
}

}  // namespace

std::string Format(const engine::DateTime& localTime) {
    const auto local = localTime.Kind() == engine::DateTimeKind::Local ? localTime : localTime.ToLocalTime();
    // The fraction of a second is cut, not rounded, so 7.9 seconds is written as 7.
    const std::int64_t wholeSeconds = local.Ticks() - local.Ticks() % engine::TimeSpan::TicksPerSecond;
    return engine::DateTime(wholeSeconds, engine::DateTimeKind::Local).ToIsoString();
}

std::optional<engine::DateTime> Parse(std::string_view text) {
    if (auto iso = engine::DateTime::ParseIso(text)) return iso;
    return ParseDeviceText(text);
}

}  // namespace LastSessionText
