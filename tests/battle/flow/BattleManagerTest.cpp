// The battle's lifecycle: the two countdowns, the single start with its level analytics, the
// result checks and the single end with its fixed order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/Decks.h"
#include "battle/flow/UIManager.h"
#include "campaign/Campaign.h"
#include "content/battle/BattlePlacement.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/battle/flow/FlowFixture.h"

namespace battle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The tests move the battle by running frames, firing the shot event or calling EndGame, then
// compare what the analytics, the battle records and the prefs received. A start sends level_start
// and raises the stored count; an end sends level_finish and closes the battle record. Derived
// fixtures set the game type or the countdown before the base SetUp, so the scene comes up with
// them. Time is counted in frames, 60 to the second, so waits are exact and repeatable.
constexpr int FramesPerSecond = 60;

class BattleManagerTest : public FlowFixture {
protected:
    // The flag has to be set before the base SetUp runs, since the tests use manager and timer as
    // soon as SetUp returns.
    void SetUp() override {
        withLifecycle = true;
        FlowFixture::SetUp();
    }
    // Adding 0.5 before the cast rounds to the nearest frame. Without it a product that lands just
    // under a whole number would lose one frame and miss a countdown's end.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * FramesPerSecond + 0.5f)); }
    // Fires the static event directly, so a test needs no deck, gun or tap to make a shot.
    void Shoot() { Decks::OnAnyGunShot().Invoke(); }
    int Fired(const std::string& name) const { return analytics->Fired(name); }
    // Finds the first event of that name. A missing one is reported without stopping the test, and
    // the static null value keeps the returned reference valid. The ordered JSON keeps keys in
    // insertion order, which the comparisons with dump() depend on.
    const nlohmann::ordered_json& LevelEvent(const std::string& name) const {
        for (const auto& [n, p] : level->events)
            if (n == name) return p;
        static const nlohmann::ordered_json none;
        ADD_FAILURE() << "no " << name;
        return none;
    }
    // The text map of the attribution event "progress".
    services::AttributionClientA::TextMap Progress() const {
        for (const auto& [name, values] : attribution->events)
            if (name == "progress") return values;
        return {};
    }
    using Pairs = services::AttributionClientA::TextMap;
};

// The list gets one reading before the loop and one after each of five seconds. The sixth, 180, is
// already the battle's own countdown, because the fifth second ends the first one and starts the
// battle.
TEST_F(BattleManagerTest, TheStartCountdownShowsEachSecondThenStartsTheBattle) {
    std::vector<int> shown{timer->SecondsLeft()};
    for (int s = 0; s < 5; ++s) {
        EXPECT_FALSE(manager->BattleStarted());
        Seconds(1.0f);
        shown.push_back(timer->SecondsLeft());
    }
    EXPECT_THAT(shown, ElementsAre(5, 4, 3, 2, 1, 180));
    EXPECT_TRUE(manager->BattleStarted());
    EXPECT_TRUE(timer->BattleTimerStarted());
    EXPECT_EQ(Fired("Battle start"), 1);
    // The default of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleManager::LvlCountKey, -1), 1);
}

class ZeroStartTest : public BattleManagerTest {
protected:
    // The test runs no frames of its own, so the start has to happen by the time SetUp returns.
    // That is why the value is set before the base call.
    void SetUp() override {
        startSeconds = 0;
        BattleManagerTest::SetUp();
    }
};

TEST_F(ZeroStartTest, ANoughtSecondStartCountdownStartsTheBattleBeforeTheFirstFrame) {
    EXPECT_TRUE(manager->BattleStarted());
    EXPECT_TRUE(timer->BattleTimerStarted());
    EXPECT_EQ(Fired("Battle start"), 1);
    EXPECT_THAT(LevelEvents(), ElementsAre("level_start"));
}

class CampaignBattleTest : public BattleManagerTest {
protected:
    // The type and mission index go in before the base SetUp; the maps and the standing building
    // are added once the fixture is up.
    void SetUp() override {
        gameType = GameType::Campaign;
        campaignIndex = 2;
        BattleManagerTest::SetUp();
        Campaign::TryLoadMaps();
        Building(EntityClass::MianBuildings);
    }
};

TEST_F(CampaignBattleTest, HasNoStartCountdownAndStartsWithTheFirstShot) {
    // Twenty seconds is four times the five-second countdown of a raid, so a mission that had one
    // would have started by now.
    Seconds(20.0f);
    EXPECT_FALSE(manager->BattleStarted());
    EXPECT_FALSE(timer->BattleTimerStarted());
    Shoot();
    EXPECT_TRUE(manager->BattleStarted());
    EXPECT_TRUE(timer->BattleTimerStarted());
    EXPECT_EQ(manager->LevelRecord().levelType, "campaign");
    EXPECT_EQ(manager->LevelRecord().lvlNumber, 2);
}

// There are four possible starts: two shots in the same frame, the countdown's end at five seconds
// and a late shot. The first one counts, and the others must add no event, flush or count.
TEST_F(BattleManagerTest, TheFirstShotDuringTheCountdownStartsTheBattleOnce) {
    Seconds(2.0f);
    Shoot();
    Shoot();
    Seconds(10.0f);  // the start countdown's end comes and goes
    Shoot();
    EXPECT_THAT(LevelEvents(), ElementsAre("level_start"));
    EXPECT_EQ(level->flushes, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleManager::LvlCountKey, -1), 1);
    EXPECT_THAT(records->Starting("FinishBattle"), ElementsAre("FinishBattle BattleType=Arena"));
    EXPECT_EQ(Fired("Battle start"), 1);
    const auto& start = LevelEvent("level_start");
    // level_count is 0 while the stored count is already 1: the event carries the value from
    // before the start raised it.
    EXPECT_EQ(start.dump(), R"({"level_number":0,"level_name":"arena","level_count":0,"level_random":false,"level_type":"normal"})");
}

// Both stored numbers are reported as they were before the battle. The count goes from 6 to 7 at
// the start, yet level_finish still says 6, like level_start. The level number goes from 11 to 12
// at the end. The 37.5 seconds are cut to 37, not rounded.
TEST_F(BattleManagerTest, LevelFinishReportsTheWholeSecondsAndTheStartsCount) {
    engine::PlayerPrefs::SetInt(BattleManager::LvlCountKey, 6);
    engine::PlayerPrefs::SetInt(BattleManager::LvlNumberKey, 11);
    Building(EntityClass::MianBuildings);
    Shoot();
    Seconds(37.5f);
    manager->EndGame(BattleResult(ResourcePack(), Side::Enemy), false);
    const auto& finish = LevelEvent("level_finish");
    EXPECT_EQ(finish.dump(),
              R"({"level_number":11,"level_name":"arena","level_count":6,"level_random":false,"level_type":"normal","time":37,"result":"lose"})");
    EXPECT_EQ(LevelEvent("level_start")["level_count"], 6);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleManager::LvlCountKey, -1), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleManager::LvlNumberKey, -1), 12);
}

TEST_F(BattleManagerTest, TimeUpLosesAndTheNextBattleStartsWithTheFlagCleared) {
    timer->battleSeconds = 3;
    // A fallen base wins even at time-up, so something other than a defence has to stand for this
    // to be a loss.
    Building(EntityClass::MianBuildings);
    // The first five seconds use up the start countdown, the next three the shortened battle.
    Seconds(5.0f);
    Seconds(3.0f);
    EXPECT_TRUE(BattleTimer::BattleTimeIsOver());
    EXPECT_TRUE(manager->GameOver());
    EXPECT_THAT(records->Starting("FinishBattle Battle"), ElementsAre("FinishBattle BattleType=Arena", "FinishBattle BattleType=Arena Result=false Elo=-8"));

    // The time-up flag is static and outlives the scene, so the new battle has to clear it. The
    // manager is asked for through Instance(), since the fixture's pointer was taken in the old
    // scene.
    runtime->world().LoadSceneNow("Battle");
    EXPECT_FALSE(BattleTimer::BattleTimeIsOver());
    EXPECT_FALSE(BattleManager::Instance().GameOver());
}

// The second argument of EndGame marks a give-up. Level analytics then say "leave" instead of
// "lose" and the record shows Elo 0 instead of -8, while the attribution event still says "lose"
// and the level number still goes up.
TEST_F(BattleManagerTest, GivingUpLosesWithoutRewardAndShowsTheLosePanelOneSecondLater) {
    auto& hud = engine::GameObject::Create("HUD").AddComponent<Quenth::UIManager>();
    auto& lose = engine::GameObject::Create("Lose").AddComponent<WinPanel>();
    // Hidden first, so that activeSelf turning true can be put down to the end of the battle.
    lose.gameObject().SetActive(false);
    hud._losePanel = &lose;
    Building(EntityClass::MianBuildings);
    Shoot();
    Seconds(3.0f);
    manager->EndGame(BattleResult(ResourcePack(), Side::Enemy), true);
    EXPECT_THAT(Progress(), ElementsAre(Pairs::value_type{"type", "Usual"}, Pairs::value_type{"status", "lose"}));
    EXPECT_EQ(LevelEvent("level_finish")["result"], "leave");
    EXPECT_THAT(records->Starting("FinishBattle BattleType=Arena Result"), ElementsAre("FinishBattle BattleType=Arena Result=false Elo=0"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleManager::LvlNumberKey, -1), 1);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), -1);
    // 58 frames fall just short of the second and 60 complete it, so the check pins the delay to
    // within two frames.
    Frames(FramesPerSecond - 2);
    EXPECT_FALSE(lose.gameObject().activeSelf());
    Frames(2);
    EXPECT_TRUE(lose.gameObject().activeSelf());
}

// Mission 2 is played with 1 as the last one won. The events name 2, which is possible only if the
// new index is stored before they are sent. Level_Complete carries the index plus one, so 3.
TEST_F(CampaignBattleTest, AWinStoresTheMissionBeforeTheAnalyticsNameIt) {
    Campaign::SetLastCompletedCampaignIndex(1);
    Shoot();
    manager->EndGame(BattleResult(ResourcePack(3, 0, 10, 0, 0, 0, 0, 0), Side::Friend), false);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), 2);
    EXPECT_THAT(Progress(), ElementsAre(Pairs::value_type{"type", "Campaign"}, Pairs::value_type{"campaign", "2"},
                                        Pairs::value_type{"level", "0"}, Pairs::value_type{"status", "win"}));
    EXPECT_THAT(game->progressions, ElementsAre("Campaign_Complete 2", "Level_Complete 3"));
    EXPECT_THAT(records->Starting("FinishBattle BattleType=Campaign Result"), ElementsAre("FinishBattle BattleType=Campaign Result=true Elo=0"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleManager::LvlNumberKey, -1), -1);  // raids only
}

// After a loss the last completed mission stays 1, so the events name 1 and 2 although mission 2
// was played. In the second half, winning mission 2 with 5 stored must not lower the index.
TEST_F(CampaignBattleTest, ALossNamesThePreviousMissionAndAReplayMovesNothingBack) {
    Campaign::SetLastCompletedCampaignIndex(1);
    Shoot();
    manager->EndGame(BattleResult(ResourcePack(), Side::Enemy), false);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), 1);
    EXPECT_THAT(Progress(), ::testing::Contains(Pairs::value_type{"campaign", "1"}));
    EXPECT_THAT(game->progressions, ElementsAre("Campaign_Complete 1", "Level_Complete 2"));

    runtime->world().LoadSceneNow("Battle");
    Campaign::SetLastCompletedCampaignIndex(5);
    BattleManager::Instance().EndGame(BattleResult(ResourcePack(3, 0, 1, 0, 0, 0, 0, 0), Side::Friend), false);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), 5);
}

// With no mission won the index is -1. The attribution event still carries it, but no progression
// is sent for it.
TEST_F(CampaignBattleTest, WithNoMissionWonTheAnalyticsNameNone) {
    Shoot();
    EXPECT_EQ(LevelEvent("level_start")["level_name"], "");
    manager->EndGame(BattleResult(ResourcePack(), Side::Enemy), false);
    EXPECT_THAT(Progress(), ElementsAre(Pairs::value_type{"type", "Campaign"}, Pairs::value_type{"campaign", "-1"},
                                        Pairs::value_type{"level", "0"}, Pairs::value_type{"status", "lose"}));
    EXPECT_THAT(game->progressions, IsEmpty());
}

// Handlers of both events must still find the three units, so the squads have to be stopped after
// the events. The counts are taken inside the handlers because the squad is empty once EndGame
// returns.
TEST_F(BattleManagerTest, TheEndEventsComeInOrderBeforeTheUnitsStop) {
    auto squad = content::battle::SpawnSquad(UnitType::Legionary, 0, 3, Side::Friend, {0, 0, -10}, engine::Vector3::forward());
    ASSERT_TRUE(squad);
    std::vector<std::string> order;
    BattleManager::OnGameEnd().Add([&] { order.push_back("end units=" + std::to_string(squad->Units().size())); });
    BattleManager::OnGameEndResult().Add([&](Side winner) {
        order.push_back(std::string("result ") + std::string(EnumName(winner)) + " units=" + std::to_string(squad->Units().size()));
    });
    Shoot();
    manager->EndGame(BattleResult(ResourcePack(), Side::Friend), false);
    EXPECT_THAT(order, ElementsAre("end units=3", "result Friend units=3"));
    EXPECT_TRUE(squad->Units().empty());  // stopped
}

// After the give-up come four more causes for an end: another result, a fallen building, a time-up
// event and 200 seconds, which is longer than the 180 of a battle. None may raise the event or
// write a record again, and together they log one warning.
TEST_F(BattleManagerTest, TheBattleEndsOnceAndNothingMovesAfterIt) {
    FakeBuilding& hall = Building(EntityClass::MianBuildings);
    Building(EntityClass::MianBuildings);
    Shoot();
    int ends = 0;
    BattleManager::OnGameEnd().Add([&] { ++ends; });
    manager->EndGame(BattleResult(ResourcePack(), Side::Enemy), true);
    manager->EndGame(BattleResult(ResourcePack(0, 8, 0, 0, 0, 0, 0, 0), Side::Friend), false);  // a result after a give-up
    hall.Destroy();                                                                        // a removal after the end
    BattleTimer::OnBattleTimeEnd().Invoke();                                               // a second time-up
    Seconds(200.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(records->Starting("FinishBattle BattleType=Arena Result").size(), 1u);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[BattleManager]"), 1);
    EXPECT_FALSE(BattleTimer::BattleTimeIsOver());  // the countdown was stopped
}

TEST_F(BattleManagerTest, NoBattleStartsAfterTheEnd) {
    Building(EntityClass::MianBuildings);
    Seconds(1.0f);
    manager->EndGame(BattleResult(ResourcePack(), Side::Enemy), false);  // decided during the start countdown
    // Ten seconds go well past the four left of the start countdown, so both ways to start, the
    // countdown and the shot below, are tried after the end.
    Seconds(10.0f);
    Shoot();
    EXPECT_FALSE(manager->BattleStarted());
    EXPECT_FALSE(timer->BattleTimerStarted());
    EXPECT_THAT(LevelEvents(), ElementsAre("level_finish"));
    EXPECT_EQ(Fired("Battle start"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleManager::LvlCountKey, -1), -1);
}

TEST_F(BattleManagerTest, EveryRemovalAndTimeUpAsksTheRule) {
    FakeBuilding& hall = Building(EntityClass::MianBuildings);
    Building(EntityClass::DefBuildings, BuildingType::Wall);
    // The snapshot is taken with both buildings standing; the hall's fall is then measured against
    // it.
    Ledger().TakeSnapshot();
    // Keeps the player from counting as out of forces, which would be a loss while the hall
    // stands.
    deployment->deploying = true;
    Shoot();
    // No frame runs between this and the check, so the removal itself has to ask for the result.
    // The wall left standing does not hold up the win.
    hall.Destroy();
    EXPECT_TRUE(manager->GameOver());
    EXPECT_THAT(records->Starting("FinishBattle BattleType=Arena Result"), ElementsAre(HasSubstr("Result=true")));
}

}  // namespace
}  // namespace battle_test
