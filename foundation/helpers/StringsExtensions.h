#pragma once
// Timer texts of the village menus, progress bars and skill panels.
#include <cstdint>
#include <string>

class StringsExtensions {
public:
    static constexpr std::int64_t SecondMilliseconds = 1000;
    static constexpr std::int64_t MinuteMilliseconds = 60000;
    static constexpr std::int64_t HourMilliseconds = 3600000;
    static constexpr std::int64_t DayMilliseconds = 86400000;
    static constexpr std::int64_t WeekMilliseconds = 604800000;

    // Largest unit first, at most maxDigits parts (weeks always shown): "1m 30s", "3h 5m ".
    static std::string FormatTimeShort(std::int64_t ms, int maxDigits);
    // Clock style: "1w 2d", "1d 1h", "1:00:00", "01:00", "00:05".
    static std::string FormatTime(std::int64_t ms);
};
