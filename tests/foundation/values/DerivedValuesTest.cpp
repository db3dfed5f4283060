// Values derived from a saved integer: thresholds, inverse lookups and key lists, their event
// rules, and the order of events on one set of the source.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/values/DependentIntValue.h"
#include "foundation/values/DependentList.h"
#include "foundation/values/InverseDependentIntValue.h"
#include "foundation/values/SavedIntValue.h"
#include "tests/engine/core/RuntimeFixture.h"
#include "tests/engine/storage/StorageFixture.h"

using SmartValues::DependentIntValue;
using SmartValues::DependentList;
using SmartValues::InverseDependentIntValue;
using SmartValues::SavedIntValue;

namespace {

enum class Unlock { Barracks, Shipyard, Temple };

class DerivedValuesTest : public atoll_test::StorageFixture {};

}  // namespace

TEST_F(DerivedValuesTest, ThresholdValueFollowsItsSourceAndRaisesOnlyOnChange) {
    struct Step {
        int xp;
        int level;
        // A running total, so a step that repeats the previous number is one where no event may
        // fire.
        int raises;  // of each event, in total so far
    };
    // The level is the index of the last threshold reached: 10 and 50 both give 1, so 50 raises
    // nothing, and 5000 stays at 2. The fall from 100 to 99 goes back to 1 and raises again, since
    // a drop counts as a change too.
    const Step steps[] = {{9, 0, 0}, {10, 1, 1}, {50, 1, 1}, {100, 2, 2}, {5000, 2, 2}, {99, 1, 3}, {0, 0, 4}};
    SavedIntValue xp("Xp", 0);
    DependentIntValue level({0, 10, 100}, xp);
    EXPECT_EQ(level.Value(), 0);
    int raised = 0;
    int cleanRaised = 0;
    level.OnValueUpdate.Add([&](int) { ++raised; });
    level.OnValueUpdateClean.Add([&](int v) {
        ++cleanRaised;
        // The value must already be updated when listeners run, so that one reading level.Value()
        // sees the number it was passed.
        EXPECT_EQ(v, level.Value());
    });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.xp);
        xp.SetValue(s.xp);
        EXPECT_EQ(level.Value(), s.level);
        EXPECT_EQ(raised, s.raises);
        EXPECT_EQ(cleanRaised, s.raises);
    }
    // Returns the threshold stored at an index, not a level. The table has three entries, so 3 and
    // -1 are both out of range.
    EXPECT_EQ(level.GetIndexedValue(1), 10);
    EXPECT_THROW(level.GetIndexedValue(3), std::out_of_range);
    EXPECT_THROW(level.GetIndexedValue(-1), std::out_of_range);
}

TEST_F(DerivedValuesTest, ThresholdTablesReadOnlyUpToTheirFirstDescent) {
    struct Case {
        std::vector<int> mapper;
        int source;
        int expected;
    };
    // In {0, 50, 20, 30} with source 40, a search through the whole table would stop at index 3,
    // because 40 is above 30. Reading ends at the descent after 50, and 40 is below 50, so the
    // result is 0.
    const Case cases[] = {
        {{0, 10, 100}, 0, 0}, {{0, 10, 100}, 9, 0}, {{0, 10, 100}, 10, 1}, {{0, 10, 100}, 5000, 2},
        {{0, 50, 20, 30}, 40, 0},  // 20 and 30 lie past the descent at 50
        {{0, 10, 10, 20}, 10, 2},  // equal thresholds: the last one reached counts
        {{0}, 1'000'000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Written before the SavedIntValue is built, so that it starts from the stored number
        // instead of its default 0. The key is deleted after each case so that none leaks into the
        // next.
        engine::PlayerPrefs::SetInt("Source", c.source);
        SavedIntValue source("Source", 0);
        EXPECT_EQ(DependentIntValue(c.mapper, source).Value(), c.expected);
        engine::PlayerPrefs::DeleteKey("Source");
    }
}

TEST_F(DerivedValuesTest, SourceBelowTheFirstThresholdLeavesTheValueEmptyOrAsItWas) {
    SavedIntValue xp("Xp", 0);
    DependentIntValue level({5, 10}, xp);
    // The source is 0 and the first threshold is 5, so no index fits; reading the value then
    // throws instead of returning a made-up 0.
    EXPECT_FALSE(level.HasValue());
    EXPECT_THROW(level.Value(), std::logic_error);
    xp.SetValue(12);
    EXPECT_EQ(level.Value(), 1);
    xp.SetValue(2);
    // Falling below the first threshold doesn't empty a value that was once resolved: with the
    // source at 2 it keeps the 1 it got from 12.
    EXPECT_EQ(level.Value(), 1);
}

TEST_F(DerivedValuesTest, ChainedAndInverseValuesFollowTheirSources) {
    SavedIntValue xp("Xp", 0);
    DependentIntValue level({0, 10, 100}, xp);
    DependentIntValue tier({0, 2}, level);
    // Works the other way round from a threshold table: the source is the index and the list entry
    // is the value, so level 2 gives 600.
    InverseDependentIntValue reward({100, 250, 600}, level);
    std::vector<int> rewards;
    reward.OnValueUpdate.Add([&](int v) { rewards.push_back(v); });
    EXPECT_EQ(tier.Value(), 0);
    EXPECT_EQ(reward.Value(), 100);
    // 150 passes both 10 and 100, so the level goes from 0 to 2 in one change. That reaches the
    // threshold 2 of tier and picks the third reward.
    xp.SetValue(150);
    EXPECT_EQ(tier.Value(), 1);
    EXPECT_EQ(reward.Value(), 600);

    // The jump over level 1 is a single raise, so 250 never appears.
    EXPECT_EQ(rewards, std::vector<int>{600});
}

TEST_F(DerivedValuesTest, InverseValueRaisesOnEveryResolutionAndKeepsItsLastOutsideTheList) {
    SavedIntValue stage("Stage", 1);
    InverseDependentIntValue price({7, 8, 9}, stage);
    EXPECT_EQ(price.Value(), 8);
    std::vector<int> raised;
    // Added after construction, so the initial 8 isn't in the list.
    price.OnValueUpdate.Add([&](int v) { raised.push_back(v); });
    struct Step {
        int source;
        int value;
    };
    // Setting the source to 1 again raises 8 each time, unlike a threshold value, which stays
    // quiet without a change. Sources 3 and -1 have no entry in a list of three, so they raise
    // nothing and the price stays 9.
    const Step steps[] = {{1, 8}, {1, 8}, {2, 9}, {3, 9}, {-1, 9}, {0, 7}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.source);
        stage.SetValue(s.source);
        EXPECT_EQ(price.Value(), s.value);
    }
    EXPECT_EQ(raised, (std::vector<int>{8, 8, 9, 7}));
    EXPECT_EQ(errors_.size(), 2u);  // the two sources outside the list
}

TEST_F(DerivedValuesTest, KeyListIsNoneUntilTheSourceRaisesThenFollowsEveryRaise) {
    SavedIntValue townHall("TownHall", 3);
    DependentList<Unlock> unlocked({{Unlock::Temple, 4}, {Unlock::Barracks, 0}, {Unlock::Shipyard, 2}}, townHall);
    // The source already holds 3, enough for Barracks and Shipyard, but the list is worked out
    // only when the source raises, not on construction.
    EXPECT_FALSE(unlocked.Keys().has_value());  // none, not an empty list
    int raised = 0;
    unlocked.OnKeysUpdate.Add([&](const std::vector<Unlock>&) { ++raised; });
    struct Step {
        int level;
        std::vector<Unlock> keys;
    };
    // A key is listed when the source is at least its number. At -1 none qualifies, and the result
    // is an empty list, which is distinct from the missing list before the first raise.
    const std::vector<Step> steps = {
        {0, {Unlock::Barracks}},
        {2, {Unlock::Barracks, Unlock::Shipyard}},
        {2, {Unlock::Barracks, Unlock::Shipyard}},
        {9, {Unlock::Temple, Unlock::Barracks, Unlock::Shipyard}},  // in the pairs' order
        {-1, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        townHall.SetValue(s.level);
        ASSERT_TRUE(unlocked.Keys().has_value());
        EXPECT_EQ(*unlocked.Keys(), s.keys);
    }
    // One raise for each of the five steps, including the repeated 2 and the -1 that leaves the
    // list empty.
    EXPECT_EQ(raised, 5);

    // The source may also be a plain event with no value behind it; the number passed to Invoke is
    // then compared with the pairs.
    engine::Event<int> bare;
    DependentList<Unlock> fromEvent({{Unlock::Shipyard, 1}}, bare);
    bare.Invoke(1);
    EXPECT_EQ(*fromEvent.Keys(), std::vector<Unlock>{Unlock::Shipyard});
}

TEST_F(DerivedValuesTest, OneSetRaisesEverythingBeforeTheStoreIsWritten) {
    SavedIntValue xp("Xp", 0);
    std::vector<std::string> order;
    // Reads the store itself, not the value object. The fallback of -1 would show a missing key,
    // so "stored 0" in the expected texts means that the key exists and still has its old number.
    auto stored = [] { return std::to_string(engine::PlayerPrefs::GetInt("Xp", -1)); };
    xp.OnValueUpdateBeforeAfter.Add([&](int, int) { order.push_back("before-after, stored " + stored()); });
    xp.OnValueUpdate.Add([&](int) { order.push_back("screen, stored " + stored()); });
    // Construction subscribes it to xp, so its place among the listeners is set here, after
    // "screen" and before "late screen". Moving this line would change the expected order.
    DependentIntValue level({0, 10}, xp);
    level.OnValueUpdate.Add([&](int) { order.push_back("level, stored " + stored()); });
    level.OnValueUpdateClean.Add([&](int) { order.push_back("level clean, stored " + stored()); });
    xp.OnValueUpdate.Add([&](int) { order.push_back("late screen, stored " + stored()); });
    xp.SetValue(10);
    order.push_back("after, stored " + stored());
    // Each listener sees the old stored 0, even those of the derived level; 10 can be read from
    // the store only once SetValue has returned.
    EXPECT_EQ(order, (std::vector<std::string>{"before-after, stored 0", "screen, stored 0", "level, stored 0",
                                               "level clean, stored 0", "late screen, stored 0", "after, stored 10"}));
}

TEST_F(DerivedValuesTest, DerivedValuesOutlivingOrDyingBeforeTheirSourceAreSafe) {
    auto xp = std::make_unique<SavedIntValue>("Xp", 0);
    {
        // The inner block destroys the follower while the source lives on, so its destructor has
        // to unsubscribe; otherwise the next SetValue would call into a dead object.
        DependentIntValue shortLived({0, 10}, *xp);
    }
    xp->SetValue(20);  // the dead follower is no longer called
    auto level = std::make_unique<DependentIntValue>(std::vector<int>{0, 10}, *xp);
    EXPECT_EQ(level->Value(), 1);
    // The reverse order: the source dies first, so the follower's destructor must not touch it.
    xp.reset();
    level.reset();  // the source is gone: nothing to unsubscribe from
}

namespace {

// Uses the runtime fixture instead of the storage one because the test needs a world that can load
// a scene.
class LevelCleanTest : public atoll_test::RuntimeFixture {};

}  // namespace

TEST_F(LevelCleanTest, SceneListenersOfTheLevelAreDroppedAtTheNextLoad) {
    SavedIntValue xp("Xp", 0);
    DependentIntValue level({0, 10, 100}, xp);
    int sceneHeard = 0;
    int runHeard = 0;
    // The two events differ in lifetime: OnValueUpdateClean loses its listeners when a scene
    // loads, while OnValueUpdate keeps them.
    level.OnValueUpdateClean.Add([&](int) { ++sceneHeard; });
    level.OnValueUpdate.Add([&](int) { ++runHeard; });
    xp.SetValue(10);
    runtime->world().RegisterScene("Next", [](engine::Scene&) {});
    ASSERT_TRUE(runtime->world().LoadSceneNow("Next"));
    // 100 moves the level from 1 to 2, so an event is due after the load. The clean listener stays
    // at its count of 1 and the other reaches 2.
    xp.SetValue(100);
    EXPECT_EQ(sceneHeard, 1);
    EXPECT_EQ(runHeard, 2);
}
