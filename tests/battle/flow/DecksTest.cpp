// Decks and deck guns: one gun per ship with squads, taps that select or fire, the selection
// after a shot, the titan's deck and the decks leaving.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/units/SquadCommander.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "foundation/profile/PendingReward.h"
#include "tests/battle/flow/DeckFixture.h"

namespace battle_test {
namespace {

using ::testing::ElementsAre;

std::vector<UnitType> TypesOf(const DeckGun::Squads& squads) {
    std::vector<UnitType> types;
    for (const auto& squad : squads) types.push_back(dynamic_cast<const Kelmora::SquadCommander&>(*squad).GetUnitType());
    return types;
}

int Played(const std::string& path) {
    int n = 0;
    if (auto* recording = dynamic_cast<engine::RecordingAudioEngine*>(&engine::Audio::Engine()))
        for (const auto& call : recording->CallsOf(engine::AudioCallKind::PlayOneShot)) n += call.path == path;
    return n;
}

class DecksTest : public DeckFixture {
protected:
    void SetUp() override {
        // Squads on ships 1, 3 and 4; ships 0 and 2 empty.
        fleet = {Slots{},
                 Slots{UnitAndLevel(UnitType::Pirate, 0), std::nullopt, UnitAndLevel(UnitType::Militia, 1)},
                 Slots{},
                 Slots{UnitAndLevel(UnitType::Legionary, 2)},
                 Slots{std::nullopt, UnitAndLevel(UnitType::Sailor, 0)}};
        DeckFixture::SetUp();
    }
};

TEST_F(DecksTest, ShipsWithSquadsBecomeGunsInStoredOrderWithEverySquadAsleep) {
    ASSERT_EQ(Units().GunsCount(), 3);
    const auto guns = Units().Guns();
    EXPECT_EQ((std::vector<int>{guns[0]->_index, guns[1]->_index, guns[2]->_index}), (std::vector<int>{0, 1, 2}));
    EXPECT_THAT(TypesOf(Units().CachedSquads()[0]), ElementsAre(UnitType::Pirate, UnitType::Militia));
    EXPECT_THAT(TypesOf(Units().CachedSquads()[1]), ElementsAre(UnitType::Legionary));
    EXPECT_THAT(TypesOf(Units().CachedSquads()[2]), ElementsAre(UnitType::Sailor));
    for (const auto& squads : Units().CachedSquads())
        for (const auto& squad : squads) {
            EXPECT_FALSE(squad->Enabled());
            EXPECT_FALSE(Registry().IsVisible(*squad));
            for (const auto& unit : squad->Units()) EXPECT_EQ(unit->transform().position(), Deck::tempPosition);
        }
    EXPECT_EQ(*guns[2]->IdFiller->GetId(), "battle.gun.2");
    // No titan stored: no titan gun and no switch button.
    EXPECT_EQ(Titans().GunsCount(), 0);
    EXPECT_FALSE(decks->switchDecksButton->gameObject().activeSelf());
    EXPECT_TRUE(decks->Deploying());
}

TEST_F(DecksTest, TheRowIsCentredAndTurnsItsEndsBySide) {
    const auto guns = Units().Guns();
    const std::vector<float> xs{Units().RestPosition(0).x, Units().RestPosition(1).x, Units().RestPosition(2).x};
    EXPECT_NEAR(xs[0], -2.3f, 1e-5f);
    EXPECT_NEAR(xs[1], 0.0f, 1e-5f);
    EXPECT_NEAR(xs[2], 2.3f, 1e-5f);
    // The curve is 1 everywhere: the turn's sign follows the side, and the middle gun counts as right.
    const auto yaw = [&](int i) { return engine::Mathf::DeltaAngle(0.0f, guns[static_cast<std::size_t>(i)]->transform().localEulerAngles().y); };
    EXPECT_NEAR(yaw(0), 10.0f, 1e-3f);
    EXPECT_NEAR(yaw(1), -10.0f, 1e-3f);
    EXPECT_NEAR(yaw(2), -10.0f, 1e-3f);
    // The selected gun stands half a unit forward of its rest.
    EXPECT_EQ(Units().SelectedGunIndex(), 0);
    EXPECT_GT((guns[0]->transform().localPosition() - Units().RestPosition(0)).magnitude(), 0.49f);
    EXPECT_LT((guns[1]->transform().localPosition() - Units().RestPosition(1)).magnitude(), 1e-4f);
}

TEST_F(DecksTest, TapsSelectAnotherGunFireTheSelectedOneAndIgnoreFiredOnes) {
    auto guns = Units().Guns();
    DeckGun& first = *guns[0];
    DeckGun& second = *guns[1];
    Tap(ScreenOf(second));
    EXPECT_EQ(Units().GunsCount(), 3);
    EXPECT_EQ(Units().SelectedGunIndex(), 1);
    EXPECT_EQ(Played("event:/Battle/Cannon_Change"), 1);
    EXPECT_FALSE(manager->BattleStarted());

    Tap(ScreenOf(second));  // the selected gun: it fires at the landing point nearest the camera
    EXPECT_EQ(Units().GunsCount(), 2);
    EXPECT_TRUE(manager->BattleStarted());
    EXPECT_EQ(analytics->Fired("Cannon shoot"), 1);
    EXPECT_EQ(Played("event:/Battle/Cannon_Shot"), 1);
    Tap(ScreenOf(second));  // a fired gun, pushed back: nothing
    EXPECT_EQ(Units().GunsCount(), 2);

    // Off the guns: the selected gun (the old position 1, now the last gun) fires at the tap.
    EXPECT_EQ(Units().SelectedGunIndex(), 1);
    Tap(ScreenOf(engine::Vector3(5.0f, 0.0f, 2.0f)));
    EXPECT_EQ(Units().GunsCount(), 1);
    EXPECT_EQ(Units().Guns()[0], &first);
    EXPECT_EQ(analytics->Fired("Cannon shoot"), 2);
}

TEST_F(DecksTest, FiringTheLastGunSelectsTheNewLastAndAMiddleGunKeepsThePosition) {
    auto guns = Units().Guns();
    Tap(ScreenOf(*guns[2]));
    Tap(ScreenOf(*guns[2]));
    EXPECT_EQ(Units().SelectedGunIndex(), 1);
    EXPECT_EQ(Units().Guns()[1], guns[1]);

    Tap(ScreenOf(*guns[0]));
    Tap(ScreenOf(engine::Vector3(0.0f, 0.0f, 0.0f)));  // fires gun 0, the first of two
    EXPECT_EQ(Units().SelectedGunIndex(), 0);
    EXPECT_EQ(Units().Guns()[0], guns[1]);
}

TEST_F(DecksTest, ThrowsCountUntilTheyFlyAndFlightsUntilTheyLand) {
    auto squads = Units().CachedSquads();
    for (int i = 0; i < 3; ++i) {
        decks->HandleTap(ScreenOf(engine::Vector3(0.0f, 0.0f, 0.0f)));
        Frames(1);
    }
    EXPECT_EQ(decks->GunsCount(), 0);
    EXPECT_TRUE(decks->Deploying());  // the last throw's 0.3 s wait
    EXPECT_FALSE(SquadsFlightAnimator::Instance().AnyUnitsInFlight());
    Frames(20);
    EXPECT_FALSE(decks->Deploying());
    EXPECT_TRUE(SquadsFlightAnimator::Instance().AnyUnitsInFlight());
    EXPECT_TRUE(RunUntil([] { return !SquadsFlightAnimator::Instance().AnyUnitsInFlight(); }, 5.0f));
    for (const auto& gun : squads)
        for (const auto& squad : gun) {
            EXPECT_TRUE(squad->Enabled());
            EXPECT_TRUE(Registry().IsVisible(*squad));
        }
}

TEST_F(DecksTest, AfterTheLastGunTheDecksLeaveASecondLater) {
    for (int i = 0; i < 3; ++i) Tap(ScreenOf(engine::Vector3(0.0f, 0.0f, 0.0f)));
    ASSERT_EQ(decks->GunsCount(), 0);
    EXPECT_TRUE(decks->gameObject().activeSelf());
    Frames(60 * 3);
    EXPECT_FALSE(decks->gameObject().activeSelf());
    EXPECT_EQ(engine::Audio::Engine().GetGlobalParameter("CombatState"), 2.0f);
}

TEST_F(DecksTest, NoTapFiresAfterTheBattleIsDecided) {
    manager->EndGame(BattleResult(ResourcePack(), Side::Enemy), false);
    Tap(ScreenOf(engine::Vector3(0.0f, 0.0f, 0.0f)));
    EXPECT_EQ(decks->GunsCount(), 3);
}

class TitanDeckTest : public DeckFixture {
protected:
    void SetUp() override {
        withTitan = true;
        fleet = {Slots{UnitAndLevel(UnitType::Pirate, 0)}};
        DeckFixture::SetUp();
    }
};

TEST_F(TitanDeckTest, TheNextTapReachesTheTitanDeckBeforeTheDecksHaveSwapped) {
    ASSERT_EQ(Titans().GunsCount(), 1);
    EXPECT_THAT(TypesOf(Titans().CachedSquads()[0]), ElementsAre(UnitType::FireTitan));
    EXPECT_EQ(Titans().CachedSquads()[0][0]->Units()[0]->Level(), 0);
    EXPECT_TRUE(decks->switchDecksButton->gameObject().activeSelf());
    const engine::Vector3 titanDeckAt = Titans().transform().localPosition();

    decks->HandleTap(ScreenOf(engine::Vector3(0.0f, 0.0f, 0.0f)));
    Frames(1);
    EXPECT_EQ(Units().GunsCount(), 0);
    EXPECT_FALSE(decks->UnitsDeckSelected());
    EXPECT_EQ(Titans().transform().localPosition(), titanDeckAt);  // not moved yet
    EXPECT_FALSE(decks->switchDecksButton->gameObject().activeSelf());
    EXPECT_EQ(engine::Audio::Engine().GetGlobalParameter("CombatState"), 2.0f);

    decks->HandleTap(ScreenOf(engine::Vector3(3.0f, 0.0f, 0.0f)));
    Frames(1);
    EXPECT_EQ(Titans().GunsCount(), 0);
    EXPECT_EQ(Played("event:/Battle/Cannon_Shot_Giant"), 1);
    EXPECT_EQ(engine::Audio::Engine().GetGlobalParameter("CombatState"), 3.0f);
    // The swap runs 1 s after the first shot and takes 1 s: the titan deck ends where the units deck was.
    Frames(150);
    EXPECT_LT((Titans().transform().localPosition() - engine::Vector3::zero()).magnitude(), 1e-3f);
}

class EmptyFleetTest : public DeckFixture {
protected:
    void SetUp() override {
        fleet = {Slots{}, Slots{}};
        DeckFixture::SetUp();
    }
};

TEST_F(EmptyFleetTest, ABattleWithNothingToDeployIsNotFoughtAndGoesHome) {
    // The battle scene may already be leaving (its decks with it): the error is the evidence.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Nothing to deploy"), 1);
    Frames(10);
    EXPECT_FALSE(BattleManager::InstanceExists());  // the battle scene is gone
    EXPECT_EQ(runtime->world().GetActiveScene().name(), "StartScene");
    EXPECT_THAT(LevelEvents(), ::testing::IsEmpty());
    EXPECT_EQ(analytics->Fired("Battle start"), 0);
    EXPECT_FALSE(PendingReward::IsPending());
}

}  // namespace
}  // namespace battle_test
