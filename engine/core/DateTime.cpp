/*
 * Converts between calendar fields, tick counts and ISO 8601 text, and shifts dates between
 * universal and local time. Everything rests on a count of whole days: DaysFromCivil builds it
 * from year, month and day, CivilFromDays undoes it, and the time of day is the remainder in
 * ticks. The current time and the local offset both come from Clock::Wall(). The offset is read
 * anew at each conversion, so the same local date can map to another instant once the clock's
 * offset changes.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerMicro = 10;

// Proleptic Gregorian day counting, with day 0 = 0001-01-01.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it cannot shift the months before it.
    y -= m <= 2;
    // Rounds down for negative years too, so the year within the 400-year era stays in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March = 0 to February = 11, and (153 * month + 2) / 5 is the number of days
    // before the month. April is 1, giving 155 / 5 = 31, the length of March.
    const unsigned doy = static_cast<unsigned>((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the shifted year is 1969, so era is 4
    // and doe is 135080; 584388 + 135080 - 719468 is 0, and adding 719162 gives the result. For
    // 0001-01-01 doe is 306 and the sum is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;  // 719162: 0001-01-01 to 1970-01-01
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(std::int64_t days) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 does not move to the next
    // year too early. Day 1460, the leap day ending the fourth year, gives 1459 / 365 = 3 and not
    // 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Reverses the month formula: day 31 of the shifted year gives 157 / 153 = 1, April, and the
    // next line makes it day 31 - 31 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that the March-based count took from them.
    const int y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    return {y, m, d};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    // The month indexes the table directly, so callers must have checked that it is 1..12.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::int64_t LocalOffsetTicks() {
    return static_cast<std::int64_t>(Clock::Wall().LocalOffsetSeconds()) * TimeSpan::TicksPerSecond;
}

// Reads exactly `count` decimal digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    // The position moves only on success, but `out` may hold a partial number after a failure.
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The month tests must come before DaysInMonth, as short-circuiting is what keeps a bad month
    // from indexing its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("DateTime: year, month, day, hour, minute, second or millisecond out of range");
    }
    ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixMicros(std::int64_t micros, DateTimeKind kind) {
    return DateTime(UnixEpochTicks + micros * kTicksPerMicro, kind);
}

DateTime DateTime::UtcNow() { return FromUnixMicros(Clock::Wall().UtcNowMicros(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // With an offset of +02:00, 12:00 local becomes 10:00 universal.
    return DateTime(ticks_ - LocalOffsetTicks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + LocalOffsetTicks(), DateTimeKind::Local);
}

bool DateTime::InRange() const {
    if (ticks_ < 0 || ticks_ > MaxTicks) return false;
    if (kind_ != DateTimeKind::Local) return true;
    // A local date can have valid ticks and still stand for an instant outside the range:
    // 0001-01-01T00:30 at +01:00 falls half an hour before tick 0.
    const std::int64_t instant = ticks_ - LocalOffsetTicks();
    return instant >= 0 && instant <= MaxTicks;
}

std::string DateTime::ToIsoString() const {
    if (!InRange()) {
        std::int64_t low = 0, high = MaxTicks;
        if (kind_ == DateTimeKind::Local) {
            // Narrows the limits so that the instant fits as well. At +01:00 the earliest local
            // date is 0001-01-01T01:00, and at -01:00 the latest is an hour before the maximum.
            // The clamped date then passes InRange at that same offset, so the recursion ends
            // after one step.
            low = std::max(low, LocalOffsetTicks());
            high = std::min(high, MaxTicks + LocalOffsetTicks());
        }
        return DateTime(std::clamp(ticks_, low, high), kind_).ToIsoString();
    }
    // Written by hand: save files format thousands of dates and printf dominated.
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    // The longest text is 33 characters: 19 for date and time, 8 for the fraction and 6 for the
    // offset.
    char buf[40];
    char* p = buf;
    // Fills the field from its last digit backwards, which pads with zeros: 7 at width 2 becomes
    // "07".
    auto put = [&p](int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        p += width;
    };
    put(c.year, 4);
    *p++ = '-';
    put(c.month, 2);
    *p++ = '-';
    put(c.day, 2);
    *p++ = 'T';
    put(Hour(), 2);
    *p++ = ':';
    put(Minute(), 2);
    *p++ = ':';
    put(Second(), 2);
    const int fraction = static_cast<int>(ticks_ % TimeSpan::TicksPerSecond);
    // Half a second is 5,000,000 ticks, written as "5000000" and trimmed to ".5". The trimming
    // stops before the point because a nonzero fraction has a nonzero digit.
    if (fraction != 0) {
        *p++ = '.';
        put(fraction, 7);
        while (p[-1] == '0') --p;
    }
    if (kind_ == DateTimeKind::Utc) {
        *p++ = 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const int offsetMinutes = Clock::Wall().LocalOffsetSeconds() / 60;
        // The sign is chosen from the total minutes, since the hour part may be zero: -30 minutes
        // gives "-00:30".
        const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        *p++ = offsetMinutes < 0 ? '-' : '+';
        put(magnitude / 60, 2);
        *p++ = ':';
        put(magnitude % 60, 2);
    }
    return std::string(buf, p);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, second)) {
        return std::nullopt;
    }
    std::int64_t ticks;
    try {
        // The constructor does the range checks, so a day such as 2023-02-29 is refused here
        // through its exception.
        ticks = DateTime(year, month, day, hour, minute, second).Ticks();
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 and 5 * 100,000,
        // or 2,500,000 ticks. An eighth digit would be finer than one tick, so it is refused, as
        // is a point with no digits.
        std::int64_t scale = TimeSpan::TicksPerSecond;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 7) return std::nullopt;
            scale /= 10;
            ticks += (text[pos] - '0') * scale;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
    }
    if (pos == text.size()) return DateTime(ticks, DateTimeKind::Unspecified);
    if (text[pos] == 'Z' && pos + 1 == text.size()) return DateTime(ticks, DateTimeKind::Utc);
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const bool negative = text[pos] == '-';
    ++pos;
    int offH, offM;
    if (!Digits(text, pos, 2, offH) || !Expect(text, pos, ':') || !Digits(text, pos, 2, offM) ||
        pos != text.size() || offH > 14 || offM > 59) {
        return std::nullopt;
    }
    std::int64_t offset = offH * TimeSpan::TicksPerHour + offM * TimeSpan::TicksPerMinute;
    if (negative) offset = -offset;
    // Subtracting the written offset gives the instant: 12:00+02:00 is 10:00 universal. The result
    // then takes the clock's offset, so the written one is not kept.
    const DateTime instant(ticks - offset, DateTimeKind::Utc);
    if (!instant.InRange()) return std::nullopt;
    const DateTime local = instant.ToLocalTime();
    // A valid instant can still leave the range when made local, as 9999-12-31T23:30 universal
    // does at +01:00.
    if (!local.InRange()) return std::nullopt;
    return local;
}

}  // namespace engine
