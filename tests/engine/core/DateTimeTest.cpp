/*
 * Checks calendar fields, arithmetic, ISO text and the limits of the range, with a fake wall clock
 * in place of the real one. The clock is shared by the whole process, so the fixture installs the
 * fake before each test and takes it out afterwards. Every expected local time follows from its
 * two numbers: midnight UTC at the start of 2026 and an offset of minus five and a half hours.
 * Values carry a kind (universal, local or unspecified) that decides how they are converted and
 * written, but not how they compare.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first number is microseconds since 1970. The offset is in seconds, -18000 - 1800 =
        // -19800; both parts need the minus sign, as adding the half hour would give -04:30.
        clock_ = std::make_shared<engine::FakeWallClock>(1'767'225'600'000'000, -5 * 3600 - 30 * 60);  // 2026-01-01Z, -05:30
        engine::Clock::SetWall(clock_);
    }
    // Without this, later tests in the same process would go on reading the fake clock.
    void TearDown() override { engine::Clock::SetWall(nullptr); }
    std::shared_ptr<engine::FakeWallClock> clock_;
};

}  // namespace

TEST_F(DateTimeTest, CalendarFieldsAcrossLeapYearsAndEras) {
    struct Case {
        int y, m, d;
        // Counted from Sunday as 0: 1 January 1970 was a Thursday, hence 4.
        int dayOfWeek;
    };
    // 2000 is a leap year and 2100 is not, so 1 March 2100 falls on the wrong weekday if the
    // century rule is missed.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{1970, 1, 1, 4}, Case{2000, 2, 29, 2}, Case{2024, 12, 31, 2},
                          Case{2100, 3, 1, 1}, Case{9999, 12, 31, 5}}) {
        DateTime d(c.y, c.m, c.d, 23, 59, 58, 999);
        EXPECT_EQ(d.Year(), c.y);
        EXPECT_EQ(d.Month(), c.m);
        EXPECT_EQ(d.Day(), c.d);
        EXPECT_EQ(d.Hour(), 23);
        EXPECT_EQ(d.Minute(), 59);
        EXPECT_EQ(d.Second(), 58);
        EXPECT_EQ(d.Millisecond(), 999);
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek) << c.y;
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A day the month lacks is refused, not carried over into March.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticAndSpans) {
    DateTime start(2026, 1, 31, 22, 0, 0);
    // 22:00 plus 3:30:15.5 passes midnight and the end of January, giving 1 February 01:30:15.5.
    DateTime end = start.AddHours(3).AddMinutes(30).AddSeconds(15.5);
    EXPECT_EQ(end.Month(), 2);
    EXPECT_EQ(end.Day(), 1);
    TimeSpan span = end - start;
    // The Total values express the whole span in one unit, here 12615.5 seconds; Hours, Minutes
    // and the like below give one part each.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 3 * 3600 + 30 * 60 + 15.5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), span.TotalSeconds() / 60);
    EXPECT_DOUBLE_EQ(span.TotalHours(), span.TotalSeconds() / 3600);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 15);
    EXPECT_EQ(span.Milliseconds(), 500);
    // Parts are cut towards zero: about -3.504 hours gives -3, where rounding down would give -4.
    EXPECT_EQ((start - end).Hours(), -3);
    EXPECT_EQ(TimeSpan::FromDays(2.5).Days(), 2);
    EXPECT_EQ(start + span, end);
    EXPECT_EQ(end - span, start);
    EXPECT_LT(start, end);
    // Kinds do not take part in comparisons.
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
}

TEST_F(DateTimeTest, NowComesFromTheWallClock) {
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // Midnight UTC less 5 h 30 is 18:30 on the last day of the year before.
    EXPECT_EQ(now, DateTime(2025, 12, 31, 18, 30, 0));
    EXPECT_EQ(now.ToUniversalTime(), DateTime::UtcNow());
    EXPECT_EQ(DateTime::UtcNow().ToLocalTime(), now);
    // `now` is a stored value and stays put while the clock moves, so the difference is exactly
    // the 90 seconds.
    clock_->AdvanceSeconds(90);
    EXPECT_EQ((DateTime::Now() - now).TotalSeconds(), 90);
}

TEST_F(DateTimeTest, IsoTextRoundTrips) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The ending shows the kind: Z for universal, an offset for local, nothing for unspecified.
    // Fractions drop trailing zeros, so 120 ms becomes .12, and a single tick needs all seven
    // digits.
    const Case cases[] = {
        {DateTime(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc), "2026-01-02T03:04:05Z"},
        {DateTime(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Local).AddTicks(1), "2026-01-02T03:04:05.0000001-05:30"},
        {DateTime(2026, 1, 2, 3, 4, 5, 120, DateTimeKind::Unspecified), "2026-01-02T03:04:05.12"},
        {DateTime(1, 1, 1), "0001-01-01T00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        auto parsed = DateTime::ParseIso(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks()) << c.text;
        // Checked apart from the ticks because comparing two DateTime values ignores their kind.
        EXPECT_EQ(parsed->Kind(), c.value.Kind()) << c.text;
    }
    // Another offset is converted to this clock's local time.
    auto other = DateTime::ParseIso("2026-01-02T10:00:00+02:00");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Kind(), DateTimeKind::Local);
    // 10:00 at +02:00 is 08:00 UTC, and 5 h 30 less is 02:30.
    EXPECT_EQ(other->ToIsoString(), "2026-01-02T02:30:00-05:30");
    // The reader wants the exact form: seconds are required, a point needs one to seven digits
    // after it, an offset needs its colon, and nothing may follow the end.
    for (const char* bad : {"", "2026-01-02", "2026-01-02T03:04", "2026-02-30T00:00:00", "2026-01-02T03:04:05.",
                            "2026-01-02T03:04:05.12345678", "2026-01-02T03:04:05+0200", "2026-01-02T03:04:05Zx",
                            "2026-01-02 03:04:05"}) {
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
    }
}

TEST_F(DateTimeTest, DatesAtTheEdgesOfTheRangeNeverWriteWhatCannotBeRead) {
    // The clock is at -05:30: local time runs 5 h 30 behind the instant.
    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {"0001-01-01T00:00:00+00:01", false},   // the instant is before year 1
        {"0001-01-01T05:29:59+00:00", false},    // fine as an instant; its local time is before year 1
        {"0001-01-01T05:30:00+00:00", true},
        {"0001-01-01T05:29:59Z", true},          // kept universal: no local time to fall out
        {"9999-12-31T23:59:59-14:00", false},    // the instant is after year 9999
        {"9999-12-31T23:59:59Z", true},
        {"9999-12-31T23:59:59+14:00", true},
        {"0001-01-01T00:00:00", true},           // no offset: taken as it stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::ParseIso(c.text);
        EXPECT_EQ(parsed.has_value(), c.read);
        // An accepted text must also survive being written again. At 05:30:00+00:00 local time is
        // exactly the first moment of year 1, the earliest that can still be written.
        if (parsed) {
            EXPECT_TRUE(DateTime::ParseIso(parsed->ToIsoString()));
        }
    }
    // Arithmetic past either end still writes a text the reader takes back.
    for (const DateTime& edge : {DateTime(0, DateTimeKind::Local).AddDays(-1), DateTime(DateTime::MaxTicks, DateTimeKind::Utc).AddDays(1),
                                 DateTime(DateTime::MaxTicks, DateTimeKind::Local), DateTime(-5, DateTimeKind::Unspecified)}) {
        SCOPED_TRACE(edge.Ticks());
        // The tick constructor and AddDays let such values through without throwing; InRange is
        // what tells them apart.
        EXPECT_FALSE(edge.InRange());
        const std::string text = edge.ToIsoString();
        const auto back = DateTime::ParseIso(text);
        ASSERT_TRUE(back) << text;
        // The edge was out of range and this is not, so the text stands for a different value;
        // only its being readable is promised.
        EXPECT_TRUE(back->InRange());
    }
}
