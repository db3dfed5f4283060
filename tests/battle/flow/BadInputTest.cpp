// What the battle flow does with input it did not expect: files changed under it, currencies
// changed meanwhile, and the game quitting before the reward is paid.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "battle/flow/UIManager.h"
#include "battle/units/SquadCommander.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/profile/PendingReward.h"
#include "tests/battle/flow/DeckFixture.h"

namespace battle_test {
namespace {

// Each test disturbs a battle from outside, through a file on disk, a profile currency or Quit,
// then checks what the game still holds. A tap starts the battle, EndGame leaves the result, and
// ShowBattleResults pays it. The two quit tests stop before that payment and read the prefs file
// to see what was stored.
class BadInputTest : public DeckFixture {
protected:
    void SetUp() override {
        fleet = {Slots{UnitAndLevel(UnitType::Pirate, 0), UnitAndLevel(UnitType::Militia, 1)}, Slots{UnitAndLevel(UnitType::Sailor, 0)}};
        DeckFixture::SetUp();
    }
    // Reads the file itself, not PlayerPrefs, so a test sees what reached the disk rather than
    // what memory holds.
    std::string PrefsOnDisk() const { return engine::Files::ReadAllText((temp.path() / "prefs.json").string()).value_or(""); }
};

// Two taps use up the fleet of two ships, one before and one after the file is spoiled, so
// GunsCount ends at 0.
TEST_F(BadInputTest, ShelvesRewrittenOnDiskMidBattleLeaveTheSquadsInPlay) {
    std::vector<UnitType> before;
    for (const auto& squads : Units().CachedSquads())
        for (const auto& squad : squads) before.push_back(dynamic_cast<const Kelmora::SquadCommander&>(*squad).GetUnitType());
    Tap(ScreenOf(engine::Vector3::zero()));
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // next frames run.
        std::ofstream shelves(temp.path() / "Shelves.bson");
        shelves << "{ not the ships any more";
    }
    Frames(30);
    Tap(ScreenOf(engine::Vector3::zero()));
    std::vector<UnitType> after;
    for (const auto& squads : Units().CachedSquads())
        for (const auto& squad : squads) after.push_back(dynamic_cast<const Kelmora::SquadCommander&>(*squad).GetUnitType());
    EXPECT_EQ(after, before);
    EXPECT_EQ(decks->GunsCount(), 0);
    ASSERT_TRUE(RunUntil([] { return !SquadsFlightAnimator::Instance().AnyUnitsInFlight(); }, 3.0f));
    EXPECT_EQ(ShipStorage::Ships().Value().size(), 2u);  // the store in memory is the one the battle read
}

TEST_F(BadInputTest, ACurrencyChangedDuringTheBattleKeepsItsChangeAndGetsTheReward) {
    profile->Logs().SetValue(100);
    Tap(ScreenOf(engine::Vector3::zero()));
    manager->EndGame(BattleResult(ResourcePack(1, -8, 4, 0, 0, 0, 550, 0), Side::Enemy), false);
    // Comes after EndGame, so the payment must add to the current value: 130 + 550 = 680. A total
    // worked out at the end would give 650.
    profile->Logs().SetValue(130);  // the converter, before the payment
    auto& hud = engine::GameObject::Create("HUD").AddComponent<Quenth::UIManager>();
    hud.ShowBattleResults(*manager->LastResult());
    EXPECT_EQ(profile->Logs().Value(), 130 + 550);
    EXPECT_EQ(profile->Xp().Value(), 4);
    // The pack's second amount is the rating change: 1000 - 8 = 992.
    EXPECT_EQ(profile->Elo().Value(), 992);
}

TEST_F(BadInputTest, QuittingBeforeTheResultLeavesNothingDue) {
    Tap(ScreenOf(engine::Vector3::zero()));
    EXPECT_TRUE(manager->BattleStarted());
    runtime->Quit();
    EXPECT_FALSE(PendingReward::IsPending());
    EXPECT_EQ(PrefsOnDisk().find(PendingReward::AmountsKey), std::string::npos);
}

TEST_F(BadInputTest, QuittingBetweenTheEndAndThePaymentKeepsTheRewardForTheNextBoot) {
    Tap(ScreenOf(engine::Vector3::zero()));
    const int coins = profile->Coins().Value();
    // The pack holds 3 stars, rating 8, experience 40, 100 coins and 150 boards. The stored text
    // has another order, with boards first and rating last, and leaves the stars out.
    manager->EndGame(BattleResult(ResourcePack(3, 8, 40, 0, 100, 150, 0, 0), Side::Friend), false);
    Frames(30);  // half a second: the panel and the payment are still to come
    runtime->Quit();
    EXPECT_EQ(profile->Coins().Value(), coins);
    const std::string prefs = PrefsOnDisk();
    EXPECT_NE(prefs.find("\"PendingReward\": \"150,0,0,100,0,40,8\""), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"PendingRewardStep\": 0"), std::string::npos) << prefs;
}

}  // namespace
}  // namespace battle_test
