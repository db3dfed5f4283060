/*
 * Runs the squad offset table, the timer texts and the random chance helper on fixed inputs
 * through static calls. Durations are built from millisecond constants, so a case reads as the
 * time it stands for. The chance case puts a counting source into engine::Random, which is shared
 * state, and takes it out again at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Random.h"
#include "foundation/helpers/RandomExtensions.h"
#include "foundation/helpers/StringsExtensions.h"
#include "foundation/helpers/UnitsSquadFormation.h"

using engine::Vector3;

TEST(UnitsSquadFormation, EachSizeHasItsOffsetsAndOthersThrow) {
    auto five = UnitsSquadFormation::GetFormation(5);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_TRUE(five[3] == Vector3(0, 0, 1));
    EXPECT_TRUE(five[4] == Vector3(0, 0, -1));
    auto seven = UnitsSquadFormation::GetFormation(7);
    EXPECT_TRUE(seven[3] == Vector3(0, 0, 0));
    EXPECT_TRUE(seven[6] == Vector3(1, 0, -1));
    EXPECT_EQ(UnitsSquadFormation::GetFormation(9).size(), 9u);
    for (int bad : {0, 2, 4, 6, 8, 10, -1}) {
        try {
            UnitsSquadFormation::GetFormation(bad);
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << bad << " units should have no formation";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "No formation for such units count.");
        }
    }
}

TEST(StringsExtensions, TimerTexts) {
    constexpr std::int64_t s = 1000, m = 60 * s, h = 60 * m, d = 24 * h, w = 7 * d;
    struct Case {
        std::int64_t ms;
        int digits;
        const char* text;
    };
    // The digit count limits how many units are written: 3h 5m 7s with 2 gives "3h 5m " and drops
    // the seconds. Units other than seconds keep a trailing space, a zero second unit is still
    // written ("1w 0d "), and a count of 0 still gives one unit.
    const Case shortCases[] = {
        {90 * s, 2, "1m 30s"}, {3 * h + 5 * m + 7 * s, 2, "3h 5m "}, {10 * s, 2, "10s"}, {0, 2, "0s"},
        {w, 2, "1w 0d "},      {2 * w, 0, "2w "},                    {d + 2 * h + 3 * m, 3, "1d 2h 3m "},
    };
    for (const Case& c : shortCases) EXPECT_EQ(StringsExtensions::FormatTimeShort(c.ms, c.digits), c.text) << c.ms;
    // Under an hour the text is mm:ss, from an hour h:mm:ss, and from a day the two largest units
    // without a trailing space, so d + h + m loses its minute.
    const std::pair<std::int64_t, const char*> clock[] = {
        {5 * s, "00:05"}, {m, "01:00"}, {h, "1:00:00"}, {d + h + m, "1d 1h"}, {w + 2 * d, "1w 2d"}, {59 * m + 59 * s, "59:59"},
    };
    for (auto [ms, text] : clock) EXPECT_EQ(StringsExtensions::FormatTime(ms), text) << ms;
}

namespace {
struct CountingSource : engine::RandomSource {
    int draws = 0;
    std::uint32_t value = 0;
    std::uint32_t NextUInt() override {
        ++draws;
        return value;
    }
};
}  // namespace

TEST(RandomExtensions, ChanceDrawsOnlyBetweenTheEnds) {
    auto source = std::make_shared<CountingSource>();
    engine::Random::SetSource(source);
    EXPECT_FALSE(RandomExtensions::Chance(0.0f));
    EXPECT_TRUE(RandomExtensions::Chance(1.0f));
    EXPECT_EQ(source->draws, 0);
    source->value = 0;  // draws 0.0
    EXPECT_TRUE(RandomExtensions::Chance(0.5f));
    EXPECT_FALSE(RandomExtensions::Chance(-0.5f));
    source->value = 0xFFFFFFFFu;  // draws 1.0
    EXPECT_FALSE(RandomExtensions::Chance(0.5f));
    EXPECT_TRUE(RandomExtensions::Chance(2.0f));
    // The four calls since the last count each drew once: chances beyond 0 and 1 draw too, and
    // only the exact ends skip it.
    EXPECT_EQ(source->draws, 4);
    engine::Random::SetSource(nullptr);
}
