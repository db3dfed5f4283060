// The battle sound's three parameters from the engaged squads, the kind a squad fights changing
// between engage and disengage, the quiet at the end and squads that join later.
#include <gtest/gtest.h>

#include "battle/flow/BattleSound.h"
#include "battle/flow/SubstrateBuildings.h"
#include "battle/units/BattleHooks.h"
#include "battle/units/Health.h"
#include "content/battle/BattlePlacement.h"
#include "engine/audio/Audio.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

// The sound counts engaged squads by weapon and by kind of target, and turns each weapon's two
// counts into one global audio parameter. Some tests change the counts directly through Count;
// another raises the engage and disengage events of real squads, which must lead to the same
// counts. The game end event sets the parameters back to zero. The last test uses the same scene
// for a separate matter, the ground plate that outlives its building.
class BattleSoundTest : public BattleFixture {
protected:
    void BuildScene(engine::Scene& scene) override {
        BattleFixture::BuildScene(scene);
        sound = &engine::GameObject::Create("BattleSound").AddComponent<BattleSound>();
    }
    // An unknown parameter reads as -1, which no test expects, so a wrong name can't pass for
    // silence at 0.
    static float Parameter(const char* name) { return engine::Audio::Engine().GetGlobalParameter(name).value_or(-1.0f); }

    engine::Ref<BattleSound> sound;
};

struct SoundCase {
    const char* name;
    WeaponType weapon;
    int againstUnits;
    int againstBuildings;
    float expected;
};

class BattleSoundFormulaTest : public BattleSoundTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(BattleSoundFormulaTest, EachWeaponsParameterFollowsItsFights) {
    const SoundCase c = GetParam();
    // The sound starts with its first update, so frames have to run before its playback state is
    // checked.
    Frames(2);
    for (int i = 0; i < c.againstUnits; ++i) sound->Count(c.weapon, EntityType::Unit, 1);
    for (int i = 0; i < c.againstBuildings; ++i) sound->Count(c.weapon, EntityType::Building, 1);
    // The weapon's enum value is the index into the names, so the two must keep the same order.
    EXPECT_EQ(Parameter(BattleSound::_parameterNames[static_cast<int>(c.weapon)]), c.expected);
    EXPECT_NE(sound->Instance().GetPlaybackState(), engine::PlaybackState::Stopped) << "started by the first update";
}

// Few squads against buildings give 1 and six give 2; few against units give 2 and six give 3. The
// larger count decides, and a tie goes to units, as in the row with 2 and 2.
INSTANTIATE_TEST_SUITE_P(Cases, BattleSoundFormulaTest,
                         ::testing::Values(SoundCase{"OneSwordAgainstABuilding", WeaponType::Sword, 0, 1, 1.0f},
                                           SoundCase{"OneBowAgainstAUnit", WeaponType::Bow, 1, 0, 2.0f},
                                           SoundCase{"SixRiflesAgainstUnits", WeaponType::Rifle, 6, 0, 3.0f},
                                           SoundCase{"SixSwordsAgainstBuildings", WeaponType::Sword, 1, 6, 2.0f},
                                           SoundCase{"FiveIsNotMany", WeaponType::Bow, 5, 0, 2.0f},
                                           SoundCase{"EvenCountsFavourUnits", WeaponType::Rifle, 2, 2, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleSoundTest, AKindChangeLowersTheOtherCellNeverBelowZeroAndTheEndSilencesAll) {
    Frames(2);
    sound->Count(WeaponType::Sword, EntityType::Building, 1);
    // This cell is already at 0 and must stay there. At -1, the next squad to fight a unit would
    // bring it to 0 and go unheard.
    sound->Count(WeaponType::Sword, EntityType::Unit, -1);  // its target became a unit meanwhile
    EXPECT_EQ(sound->Engaged(WeaponType::Sword, EntityType::Unit), 0);
    EXPECT_EQ(sound->Engaged(WeaponType::Sword, EntityType::Building), 1);
    EXPECT_EQ(Parameter("Sword"), 1.0f);
    sound->Count(WeaponType::Bow, EntityType::Unit, 1);
    // Each weapon now has a fight, so the zeros after the end can't be left over from the start.
    sound->Count(WeaponType::Rifle, EntityType::Unit, 1);
    BattleHooks::OnGameEnd().Invoke();
    for (const char* name : BattleSound::_parameterNames) EXPECT_EQ(Parameter(name), 0.0f) << name;
}

TEST_F(BattleSoundTest, SquadsOfTheSceneAndSquadsRegisteredLaterAreCounted) {
    auto early = content::battle::SpawnSquad(UnitType::Legionary, 0, 3, Side::Friend, {-10, 0, 0}, {1, 0, 0});
    Frames(2);
    // Spawned after the sound has run its first frames, so it can be counted only if the sound
    // also picks up squads that register later.
    auto late = content::battle::SpawnSquad(UnitType::Buccaneer, 0, 3, Side::Friend, {10, 0, 0}, {1, 0, 0});
    early->OnEngage.Invoke();
    late->OnEngage.Invoke();
    EXPECT_EQ(sound->Engaged(early->GetWeaponType(), early->LastTargetEntityType()), 1);
    EXPECT_EQ(sound->Engaged(late->GetWeaponType(), late->LastTargetEntityType()), 1);
    late->OnDisengage.Invoke();
    EXPECT_EQ(sound->Engaged(late->GetWeaponType(), late->LastTargetEntityType()), 0);
}

TEST_F(BattleSoundTest, ADestroyedBuildingLeavesItsGroundPlate) {
    auto& building = engine::GameObject::Create("Hut");
    auto& plate = engine::GameObject::Create("Plate", building.transform());
    // The plate's place in the world is the building's position plus this offset, (4, 0.05, 4),
    // and it must still be there once the building is gone.
    plate.transform().SetLocalPosition({0, 0.05f, 0});
    building.transform().SetPosition({4, 0, 4});
    auto& health = building.AddComponent<Kelmora::Health>();
    building.AddComponent<SubstrateBuildings>().substrate = &plate;
    health.SetPoints(10);
    Frames(1);
    // The health runs out before the object is destroyed, the order in which a building falls in
    // battle.
    health.SetPoints(0);
    engine::Ref<engine::GameObject> kept = &plate;
    engine::Destroy(building);
    Frames(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->transform().position(), engine::Vector3(4, 0.05f, 4));
}

}  // namespace
}  // namespace battle_test
