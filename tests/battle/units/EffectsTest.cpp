// The effect pool, the binders that play effects on attack and death events, and side materials.
#include "battle/units/VFXPool.h"

#include "battle/units/EffectBinders.h"
#include "battle/units/SidedMaterials.h"
#include "content/battle/BattleArt.h"
#include "tests/battle/UnitFixture.h"

namespace battle_test {
namespace {

// The tests use the effect pool in two ways: directly through Get and Release, and indirectly
// through binder components that a unit's attack or death triggers. Spawned effects are looked up
// by object name, and Frames gives components their start and lets timed effects run out. The pool
// checks compare absolute counts, so each of those tests needs a pool that has made nothing before
// it.
class EffectsTest : public UnitFixture {
protected:
    const engine::Template& flash = content::battle::MuzzleFlash();
    VFXPool& Pool() { return VFXPool::Instance(); }
};

TEST_F(EffectsTest, IdleInstancesAreReusedOldestFirstAndOnlyThenNewOnesMade) {
    engine::ParticleSystem* a = Pool().Get(flash, {}, engine::Quaternion::identity());
    Pool().Release(*a, flash);
    // A copy of the template finds the same list.
    const engine::Template copy = flash;
    EXPECT_EQ(Pool().Get(copy, {1, 2, 3}, engine::Quaternion::identity()), a);
    EXPECT_EQ(a->transform().position(), engine::Vector3(1, 2, 3));
    // A reused instance has to come back active and moved to the new place, because an idle one is
    // inactive.
    EXPECT_TRUE(a->gameObject().activeSelf());
    // The first instance is out again, so the idle list is empty and a second one has to be made.
    // The count ends at 2 because the reuse in between adds nothing to it.
    engine::ParticleSystem* b = Pool().Get(flash, {}, engine::Quaternion::identity());
    EXPECT_NE(b, a);
    EXPECT_EQ(Pool().CreatedCount(), 2u);
}

TEST_F(EffectsTest, AFinishedEffectReturnsByItselfAndReleasingTwiceDoesNothing) {
    engine::ParticleSystem* a = Pool().Get(flash, {}, engine::Quaternion::identity());
    // Thirty frames are about 0.5 s at 60 a second, well past the end of the burst.
    Frames(30);  // the burst lives 0.3 s
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(Pool().IdleCount(flash), 1u);
    // The effect has already gone back by itself. A second entry for it in the idle list would let
    // two later calls of Get hand out the same instance.
    Pool().Release(*a, flash);
    EXPECT_EQ(Pool().IdleCount(flash), 1u);
}

TEST_F(EffectsTest, AnIdleInstanceDestroyedMeanwhileIsDropped) {
    engine::ParticleSystem* a = Pool().Get(flash, {}, engine::Quaternion::identity());
    Pool().Release(*a, flash);
    // The instance is destroyed while the idle list still refers to it, and the frame lets the
    // destruction take effect.
    engine::Destroy(a->gameObject());
    Frames(1);
    engine::ParticleSystem* b = Pool().Get(flash, {}, engine::Quaternion::identity());
    ASSERT_NE(b, nullptr);
    // Get has thrown the dead entry away and made a new instance. CreatedCount still includes the
    // destroyed one, hence 2.
    EXPECT_EQ(Pool().IdleCount(flash), 0u);
    EXPECT_EQ(Pool().CreatedCount(), 2u);
}

TEST_F(EffectsTest, SwingBindersPlayAtTheirHandlerOrAtTheUnitWithoutOffset) {
    // The target has so many points that it outlives the attacks.
    engine::GameObject& target = Dummy({0, 0, 1}, 100000);
    engine::GameObject& unit = Unit<Kelmora::Attacker>(UnitType::Pirate, Side::Friend, {5, 0, 0});
    auto& free = unit.AddComponent<OnAttackBeginBinder>();
    free._particleSystem = content::battle::SwingEffect();
    free._offset = engine::Vector3(0, 9, 0);  // ignored without a handler
    auto& hand = engine::GameObject::Create("Hand", unit.transform());
    hand.transform().SetLocalPosition({0, 1, 0});
    auto& held = unit.AddComponent<OnAttackBinder>();
    held._particleSystem = content::battle::HitEffect();
    // The handler fixes both place and parent: unit (5, 0, 0) plus hand (0, 1, 0) plus offset (0,
    // 0.5, 0) gives (5, 1.5, 0).
    held._handler = &hand.transform();
    held._offset = engine::Vector3(0, 0.5f, 0);
    Frames(1);
    auto& attacker = Get<Kelmora::Attacker>(unit);
    attacker.SetTarget(&HealthOf(target));
    attacker.SetAttack(true);
    Frames(1);
    engine::GameObject* swing = engine::GameObject::Find("SwingEffect");
    engine::GameObject* hit = engine::GameObject::Find("HitEffect");
    ASSERT_NE(swing, nullptr);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(swing->transform().position(), engine::Vector3(5, 0, 0));
    // Without a handler the effect is left unparented in the scene, so it does not follow the
    // unit.
    EXPECT_EQ(swing->transform().parent(), nullptr);
    EXPECT_EQ(hit->transform().position(), engine::Vector3(5, 1.5f, 0));
    EXPECT_EQ(hit->transform().parent(), &hand.transform());
}

TEST_F(EffectsTest, TheDoubleBinderPlaysItsSecondEffectAfterTheScaledDelay) {
    engine::GameObject& target = Dummy({0, 0, 1}, 100000);
    engine::GameObject& unit = Unit<Kelmora::Attacker>(UnitType::Pirate, Side::Friend);
    auto& binder = unit.AddComponent<OnDoubleAttackBinder>();
    binder._attack1 = content::battle::SwingEffect();
    binder._attack2 = content::battle::HitEffect();
    binder._delay = 0.5f;
    Frames(1);
    auto& attacker = Get<Kelmora::Attacker>(unit);
    // The binder's delay is multiplied by this factor: 0.5 s times 0.5 gives 0.25 s between the
    // two effects.
    attacker.SetDamageDelayMultiplier(0.5f);
    attacker.SetTarget(&HealthOf(target));
    attacker.SetAttack(true);
    Frames(1);
    EXPECT_NE(engine::GameObject::Find("SwingEffect"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("HitEffect"), nullptr);
    // Sixteen frames are about 0.27 s, just past the scaled delay but well short of the unscaled
    // 0.5 s, so this also proves that the multiplier is applied.
    Frames(16);  // 0.25 s
    ASSERT_NE(engine::GameObject::Find("HitEffect"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("HitEffect")->transform().parent(), &unit.transform());
}

TEST_F(EffectsTest, ADeathShowsThePlayerEffectForAFriendAndTheEnemyEffectForAnEnemy) {
    // Both sides run in one scene. The second pass expects no friend effect, which holds only if
    // the first pass's effect is really gone.
    for (Side side : {Side::Friend, Side::Enemy}) {
        engine::GameObject& unit = Unit(side == Side::Friend ? UnitType::Pirate : UnitType::Sailor, side, {2, 0, 0});
        auto& binder = unit.AddComponent<SidedOnDeadBinder>();
        binder._vfxPlayer = content::battle::FriendDeathEffect();
        binder._vfxEnemy = content::battle::EnemyDeathEffect();
        binder._spawnOffset = engine::Vector3(0, 0.5f, 0);
        Frames(1);
        // Reaching zero raises the death event inside this call, so the effect can be looked up
        // without another frame.
        HealthOf(unit).SetPoints(0);
        const char* shown = side == Side::Friend ? "FriendDeathEffect" : "EnemyDeathEffect";
        const char* other = side == Side::Friend ? "EnemyDeathEffect" : "FriendDeathEffect";
        ASSERT_NE(engine::GameObject::Find(shown), nullptr) << EnumName(side);
        EXPECT_EQ(engine::GameObject::Find(shown)->transform().position(), engine::Vector3(2, 0.5f, 0));
        EXPECT_EQ(engine::GameObject::Find(other), nullptr) << EnumName(side);
        // Death effects are not pooled: they are gone once they stop.
        Frames(30);
        EXPECT_EQ(engine::GameObject::Find(shown), nullptr);
    }
}

TEST_F(EffectsTest, UnitsAndBuildingsTakeTheMaterialOfTheirSide) {
    for (Side side : {Side::Friend, Side::Enemy}) {
        engine::GameObject& unit = Unit(UnitType::Pirate, side);
        auto& renderer = unit.AddComponent<engine::MeshRenderer>();
        unit.AddComponent<SidedMaterialSetter>()._meshRenderer = &renderer;
        Frames(1);
        EXPECT_EQ(renderer.sharedMaterial, sidedData->unitMaterial[side]) << EnumName(side);
    }
    auto& building = engine::GameObject::Create("Building");
    auto& part = building.AddComponent<engine::MeshRenderer>();
    // The object is inactive while its fields are filled in, so that activation finds them
    // complete. The material is checked straight after SetActive(true), with no frame between.
    building.SetActive(false);
    auto& set = building.AddComponent<FriendMeshSet>();
    set.entityType = EntityType::Building;
    set.IsEnemy = true;
    set._meshRenderers = {&part};
    building.SetActive(true);
    EXPECT_EQ(part.sharedMaterial, sidedData->unitMaterial[Side::Enemy]);
}

}  // namespace
}  // namespace battle_test
