// The shipped unit and building templates against the shipped tables.
#include <string>

#include "battle/units/AreaAttacker.h"
#include "battle/units/BattleBuilding.h"
#include "battle/units/EffectBinders.h"
#include "battle/units/Health.h"
#include "battle/units/ProjectileAttackers.h"
#include "battle/units/SidedMaterials.h"
#include "battle/units/UnitAnimator.h"
#include "battle/units/UnitParametersSetter.h"
#include "content/battle/BattleArt.h"
#include "content/battle/BattleCatalogue.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "foundation/assets/Layers.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

using content::battle::UnitKind;

// Overrides nothing, so the runtime reads the shipped data folder and the scene holds just the
// entity registry.
class ShippedContentTest : public BattleFixture {};

TEST_F(ShippedContentTest, EveryRangedUnitShootsWithSpeed) {
    for (const auto& config : Configs::Instance().GetUnitConfigs())
        if (config->attackRangeType == AttackRangeType::Range) {
            EXPECT_GT(config->projectileSpeed, 0.0f) << config->name;
        }
}

// Walks the whole enumeration and not the catalogue, so a unit type added without a template fails
// here.
TEST_F(ShippedContentTest, EveryUnitTemplateCarriesTheBattlePartsOfItsKind) {
    const auto units = content::MakeEntitiesInfo();
    for (UnitType type : EnumValues<UnitType>()) {
        const auto info = units->GetUnitInfo(type);
        // Stops the test on a missing entry, since the next line dereferences it.
        ASSERT_TRUE(info);
        engine::GameObject& unit = engine::Instantiate(info->Template());
        const std::string name(EnumName(type));
        EXPECT_NE(unit.GetComponent<engine::CapsuleCollider>(), nullptr) << name;
        EXPECT_NE(unit.GetComponent<Kelmora::Health>(), nullptr) << name;
        EXPECT_NE(unit.GetComponent<UnitParametersSetter>(), nullptr) << name;
        EXPECT_NE(unit.GetComponent<engine::Animator>(), nullptr) << name;
        EXPECT_NE(unit.GetComponent<UnitAnimator>(), nullptr) << name;
        EXPECT_NE(unit.GetComponent<OnAttackBeginBinder>(), nullptr) << name;
        EXPECT_NE(unit.GetComponent<SidedOnDeadBinder>(), nullptr) << name;
        EXPECT_NE(unit.GetComponent<SidedMaterialSetter>(), nullptr) << name;
        // Looks up by interface, so it counts attackers of whatever class. A unit with a second
        // attacker fails here even if the lookup for its kind below succeeds.
        EXPECT_EQ(unit.GetComponents<BQInterfaces::IAttack>().size(), 1u) << name;
        switch (content::battle::KindOf(type)) {
            case UnitKind::Titan: EXPECT_NE(unit.GetComponent<Kelmora::CrusherAttacker>(), nullptr) << name; break;
            case UnitKind::DoubleRanged: EXPECT_NE(unit.GetComponent<DoubleProjectileAttacker>(), nullptr) << name; break;
            case UnitKind::Ranged: EXPECT_NE(unit.GetComponent<SingleProjectileAttacker>(), nullptr) << name; break;
            // Needs both checks: the area attacker must be there, and the one expected of titans
            // must not.
            case UnitKind::Area:
                EXPECT_NE(unit.GetComponent<Kelmora::AreaAttacker>(), nullptr) << name;
                EXPECT_EQ(unit.GetComponent<Kelmora::CrusherAttacker>(), nullptr) << name;
                break;
            case UnitKind::Melee:
                // A cast of a null pointer also gives null, so this alone would pass for a unit
                // with no attack. The count of exactly one above covers that case.
                EXPECT_EQ(dynamic_cast<Kelmora::AreaAttacker*>(unit.GetComponent<BQInterfaces::IAttack>()), nullptr) << name;
                break;
        }
        engine::Destroy(unit);
    }
    // Runs a frame before the log is read, so an error logged while the destroyed units are
    // cleared away also fails the test.
    Frames(1);
    EXPECT_TRUE(Logged(engine::LogType::Error).empty());
}

TEST_F(ShippedContentTest, TheRangedAttackAnimationIsLongerThanEveryRangedPeriod) {
    const auto controller = content::battle::UnitController(UnitKind::Ranged);
    auto& object = engine::GameObject::Create("Probe");
    auto& animator = object.AddComponent<engine::Animator>(controller);
    animator.Play("Attack", 0, 0.0f);
    // An update of zero seconds lets the animator take up the state just played without moving
    // time on, so the length read next is that of Attack.
    animator.Update(0.0f);
    const float length = animator.GetCurrentAnimatorStateInfo(0).length;
    for (const auto& config : Configs::Instance().GetUnitConfigs())
        if (config->attackRangeType == AttackRangeType::Range) {
            // Strictly longer: a clip exactly as long as the level-0 value fails. The one clip
            // length is held against every ranged config, whatever the unit's own kind.
            EXPECT_GT(length, config->GetASPD(0)) << config->name;
        }
}

TEST_F(ShippedContentTest, EveryBuildingHasATemplateForEachLevelUpToItsMaximum) {
    const auto buildings = content::MakeBuildingsInfo();
    for (BuildingType type : EnumValues<BuildingType>()) {
        const std::string name(EnumName(type));
        const int maxLevel = Configs::Instance().GetBuildingConfig(type, 0).maxLevel;
        // Levels count from 0, so a maximum of 3 needs four templates.
        EXPECT_EQ(buildings->GetLevelsCount(type), maxLevel + 1) << name;
        for (int level = 0; level <= maxLevel; ++level) {
            engine::Template t = buildings->GetTemplate(type, level);
            // Ends the test before an empty template can be instantiated. The message joins name
            // and level.
            ASSERT_TRUE(t) << name << level;
            engine::GameObject& building = engine::Instantiate(t);
            const bool wall = type == BuildingType::Wall;
            EXPECT_EQ(building.layer(), wall ? Layers::WallNumber : Layers::BuildingNumber) << name;
            EXPECT_NE(building.GetComponent<engine::BoxCollider>(), nullptr) << name;
            // Health first, then the battle building, then its parameters.
            const auto& parts = building.components();
            // Gives a component's index in the order it was added, or -1 if it is not in the list.
            // It is generic because the three parts looked up have different types.
            auto at = [&](auto* part) {
                for (std::size_t i = 0; i < parts.size(); ++i)
                    if (parts[i].get() == part) return static_cast<int>(i);
                return -1;
            };
            const int health = at(building.GetComponent<Kelmora::Health>());
            const int battle = at(building.GetComponent<BattleBuilding>());
            const int parameters = at(building.GetComponent<BuildingParametersSetter>());
            // One sign check covers all three parts. Indices 2, 3, 4 pass. A missing health gives
            // -1 and fails the first test, while a missing battle building or setter gives -1 and
            // fails the comparison with the part before it.
            EXPECT_TRUE(health >= 0 && health < battle && battle < parameters) << name;
            // The level is read straight after instantiation, before any frame runs, so the
            // template itself must carry it.
            EXPECT_EQ(building.GetComponent<BattleBuilding>()->level, level);
            engine::Destroy(building);
        }
    }
}

}  // namespace
}  // namespace battle_test
