/*
 * Turns a millisecond count into timer text: a larger unit is divided out and the remainder goes
 * to the smaller ones. The divisions are on integers, so fractions drop and 1999 ms reads as 1
 * second.
 */
#include "foundation/helpers/StringsExtensions.h"

#include <fmt/format.h>

std::string StringsExtensions::FormatTimeShort(std::int64_t ms, int maxDigits) {
    std::string text;
    int parts = 0;
    if (ms >= WeekMilliseconds) {
        text += fmt::format("{}w ", ms / WeekMilliseconds);
        parts = 1;
    }
    // The test looks at the whole ms, not at the remainder, so an empty unit after a larger one is
    // still written: 3600000 with maxDigits 2 gives "1h 0m ".
    if (ms >= DayMilliseconds && parts < maxDigits) {
        text += fmt::format("{}d ", (ms % WeekMilliseconds) / DayMilliseconds);
        ++parts;
    }
    if (ms >= HourMilliseconds && parts < maxDigits) {
        text += fmt::format("{}h ", (ms % DayMilliseconds) / HourMilliseconds);
        ++parts;
    }
    if (ms >= MinuteMilliseconds && parts < maxDigits) {
        text += fmt::format("{}m ", (ms % HourMilliseconds) / MinuteMilliseconds);
        ++parts;
    }
    if (parts < maxDigits) text += fmt::format("{}s", (ms % MinuteMilliseconds) / SecondMilliseconds);
    return text;
}

std::string StringsExtensions::FormatTime(std::int64_t ms) {
    if (ms >= WeekMilliseconds)
        return fmt::format("{}w {}d", ms / WeekMilliseconds, (ms % WeekMilliseconds) / DayMilliseconds);
    if (ms >= DayMilliseconds)
        return fmt::format("{}d {}h", ms / DayMilliseconds, (ms % DayMilliseconds) / HourMilliseconds);
    // Hours carry no padding here, while the smaller fields keep two digits: 3661000 becomes
    // "1:01:01".
    if (ms >= HourMilliseconds)
        return fmt::format("{}:{:02}:{:02}", ms / HourMilliseconds, (ms % HourMilliseconds) / MinuteMilliseconds,
                           (ms % MinuteMilliseconds) / SecondMilliseconds);
    if (ms >= MinuteMilliseconds)
        return fmt::format("{:02}:{:02}", ms / MinuteMilliseconds, (ms % MinuteMilliseconds) / SecondMilliseconds);
    return fmt::format("00:{:02}", ms / SecondMilliseconds);
}
