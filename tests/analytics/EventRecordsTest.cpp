// Event records: names, categories, the common parameters and the order of the keys.
#include <gtest/gtest.h>

#include "analytics/NonParametricEvent.h"
#include "analytics/ParameterEvent.h"
#include "analytics/events/BattleEvents.h"
#include "analytics/events/OpeningEvents.h"
#include "analytics/events/ProgressEvents.h"
#include "analytics/events/PurchaseEvents.h"
#include "analytics/events/UnitsEvents.h"
#include "tests/analytics/AnalyticsFixture.h"

using namespace Analytics::Events;

namespace {

// Lists the keys in the map's own order, which is the order of insertion, so the tests can check
// where a key stands as well as that it exists.
std::vector<std::string> Keys(const StatParameters& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// The first star reaches the shared pointer stored in the value, the second the map itself. A
// missing key throws from at. The reference belongs to the record and must not outlive it.
const StatParameters& Nested(const StatEvent& e) {
    return **e.Arguments.at("Parameters").As<std::shared_ptr<const StatParameters>>();
}

// The fixture resets the profile sources before each test, which the expected defaults rely on.
class EventRecordsTest : public atoll_test::AnalyticsFixture {};

TEST_F(EventRecordsTest, AUnitsActionRecordListsTheCommonParametersThenItsOwn) {
    Units::UpgradeUnitsEvent e(UnitType::Pirate, 3);
    EXPECT_EQ(e.EventName(), "Upgrade units");
    EXPECT_EQ(e.EventType, EventType::Units);
    EXPECT_EQ(Keys(e.Arguments), (std::vector<std::string>{"Type", "UserID", "DateTime", "Parameters"}));
    // The record's own keys come after the four common ones, so Unit and Level stand last.
    EXPECT_EQ(Keys(Nested(e)),
              (std::vector<std::string>{"PlayerLevel", "LastCampaign", "PlayTime", "SpotType", "Unit", "Level"}));
    EXPECT_EQ(Nested(e).at("Unit").ToText(), "Pirate");
    EXPECT_EQ(Nested(e).at("Level"), StatValue(3));
    // Compares addresses, not contents: an equal copy would fail.
    EXPECT_EQ(&Nested(e), &e.ParametersView()) << "the argument is the record's own map";
}

TEST_F(EventRecordsTest, ProfileValuesAndTheirDefaults) {
    // Built before a source is set, so it shows the defaults: level 0 and campaign -1.
    NonParametricEvent before("New level", EventType::Progress);
    EXPECT_EQ(Nested(before).at("PlayerLevel"), StatValue(0));
    EXPECT_EQ(Nested(before).at("LastCampaign"), StatValue(-1));
    EXPECT_EQ(before.Arguments.at("UserID"), StatValue(""));

    Analytics::ProfileAccess::SetProfileSource([] { return Analytics::ProfileFacts{7, "player-9"}; });
    Analytics::ProfileAccess::SetLastCampaignSource([] { return 12; });
    Analytics::PlayTimeManager::Instance().SetSpotType(Analytics::SpotType::Arena);
    // A second record is needed because the values are read when a record is built. Name and
    // category match the first, so the differences come from the sources alone.
    NonParametricEvent after("New level", EventType::Progress);
    EXPECT_EQ(Nested(after).at("PlayerLevel"), StatValue(7));
    EXPECT_EQ(Nested(after).at("LastCampaign"), StatValue(12));
    EXPECT_EQ(Nested(after).at("SpotType").ToText(), "Arena");
    EXPECT_EQ(after.Arguments.at("UserID"), StatValue("player-9"));
    EXPECT_EQ(after.Arguments.at("Type").ToText(), "Progress");
}

TEST_F(EventRecordsTest, ParameterEventCopiesTheCallersMap) {
    ParameterEvent none(EventType::Tutorial, "tutorial_finish");
    EXPECT_TRUE(none.EventData.empty());
    TextParameters map;
    map["step_name"] = "First";
    ParameterEvent copy(EventType::Tutorial, "tutorial", map);
    // Both changes come after the record was built and must not reach it: EventData still holds
    // one entry, with "First".
    map["step_name"] = "changed";
    map["step"] = "2";
    EXPECT_EQ(copy.EventData.size(), 1u);
    EXPECT_EQ(copy.EventData.at("step_name"), "First");
    // The caller's entries stay in EventData; the common map does not gain step_name.
    EXPECT_EQ(Keys(copy.ParametersView()), (std::vector<std::string>{"PlayerLevel", "LastCampaign", "PlayTime", "SpotType"}));
}

TEST_F(EventRecordsTest, RecordsBuiltTogetherHoldDistinctMaps) {
    Units::UnitsCreatedEvent a(UnitType::Militia);
    Units::UnitsCreatedEvent b(UnitType::Raider);
    // Both records are alive here, so distinct addresses prove distinct maps. With one shared map,
    // building b would turn a's Unit into "Raider".
    EXPECT_NE(&a.ParametersView(), &b.ParametersView());
    EXPECT_EQ(a.ParametersView().at("Unit").ToText(), "Militia");
    EXPECT_EQ(b.ParametersView().at("Unit").ToText(), "Raider");
}

TEST_F(EventRecordsTest, StartAndFinishShareTheirNameAndDifferInParameters) {
    Battle::StartBattleEvent start(Analytics::SpotType::Campaign);
    Battle::FinishBattleEvent finish(Analytics::SpotType::Arena, true, 25);
    EXPECT_EQ(start.EventName(), "FinishBattle");
    EXPECT_EQ(finish.EventName(), "FinishBattle");
    // As the two names are equal, a missing Result is what tells a start from a finish.
    EXPECT_FALSE(start.ParametersView().contains("Result"));
    // Keys keep their insertion order, so this pins Elo as the last one added.
    EXPECT_EQ(Keys(finish.ParametersView()).back(), "Elo");
    EXPECT_EQ(finish.ParametersView().at("Result"), StatValue(true));
    EXPECT_EQ(start.ParametersView().at("BattleType").ToText(), "Campaign");
}

TEST_F(EventRecordsTest, NamesAndCategories) {
    struct Case {
        // Held through the base class, so records of different types fit in one table.
        std::unique_ptr<StatEvent> record;
        std::string name;
        EventType type;
    };
    // Filled by push_back because a unique_ptr cannot be copied out of an initializer list.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<Opening::OpeningChestEvent>(Enums::ChestType::HugeBox), "Chest opening", EventType::Opening});
    cases.push_back({std::make_unique<Analytics::Events::Test::GameStartedEvent>(), "Game Opened", EventType::Opening});
    cases.push_back({std::make_unique<Analytics::UnitsDraggedToVillageEvent>(UnitType::Sailor, 0), "Units dragged to village", EventType::Units});
    cases.push_back({std::make_unique<Purchase::CrystalsPurchaseEvent>(GemsId::crystalls_big_pack), "Crystals purchase", EventType::Purchase});
    // BuildingType{} is simply the zero value; neither the name nor the category depends on the
    // building here.
    cases.push_back({std::make_unique<Progress::BuildingUpgradeCancelEvent>(BuildingType{}, 2), "Building upgrade canceled", EventType::Progress});
    cases.push_back({std::make_unique<Progress::PlayTimeEvent>(5), "Playtime", EventType::Progress});
    cases.push_back({std::make_unique<Battle::FriendSquadDestroyed>(UnitType::Skeleton, 1), "Friend squad destroyed", EventType::Battle});
    for (const auto& c : cases) {
        EXPECT_EQ(c.record->EventName(), c.name);
        // The name is printed on a failure because the loop does not otherwise say which record
        // was wrong.
        EXPECT_EQ(c.record->EventType, c.type) << c.name;
    }
    // Units go into one value as JSON text in the order given: sorted by name, BoneHound would
    // come before Pirate.
    Units::UnitsAddedFromChestEvent chest(Enums::ChestType::SmallBox, {{UnitType::Pirate, 3}, {UnitType::BoneHound, 1}});
    EXPECT_EQ(chest.ParametersView().at("Units").ToText(), R"({"Pirate":3,"BoneHound":1})");
    // The pack is reported by its enumerator's name, not by a number of crystals.
    EXPECT_EQ(Purchase::CrystalsPurchaseEvent(GemsId::crystalls_small_pack).ParametersView().at("Crystals").ToText(),
              "crystalls_small_pack");
}

TEST_F(EventRecordsTest, LaunchTimeIsTheLocalDateAndTime) {
    // Month, day and the time parts below 10 must be padded to two digits, as 3 becomes "03".
    EXPECT_EQ(Analytics::Events::Test::GameStartedEvent::LaunchTimeText(engine::DateTime(2026, 3, 7, 9, 5, 2)), "2026-03-07 09:05:02");
}

}  // namespace
