// The shipped unit templates carry the skill of their "Skill 1" column, the effect display of
// skill modifiers and, on the titan, the titan's own parts; every unit and building a health bar.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "battle/flow/SubstrateBuildings.h"
#include "battle/skills/BetweenBones.h"
#include "battle/skills/Cold.h"
#include "battle/skills/GiantDeathAnimator.h"
#include "battle/skills/Hook.h"
#include "battle/skills/IcicleAttack.h"
#include "battle/skills/JumpBack.h"
#include "battle/skills/Log.h"
#include "battle/skills/Oath.h"
#include "battle/skills/PaddleBruise.h"
#include "battle/skills/PocketMortar.h"
#include "battle/skills/PushAway.h"
#include "battle/skills/StepVfxSpawner.h"
#include "battle/skills/Take.h"
#include "battle/skills/Titan.h"
#include "battle/skills/TitanParametersSetter.h"
#include "battle/skills/UnitSkillEffectSpawner.h"
#include "battle/units/SpawnHealthBar.h"
#include "foundation/assets/BuildingsInfo.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

using SkillId = Skills::SkillId;

// Instantiates the shipped templates of every unit type and of two building types and checks which
// components they carry. The expected skill is read from the unit's own config, so the test fails
// when template and table disagree. No frame is run between instantiating and checking, so the
// parts must be there from the start.
class SkillTemplatesTest : public BattleFixture {};

// Each instance of this template has the signature the map below stores, so a component check can
// be used as a value.
template <class T>
bool Has(const engine::GameObject& o) {
    return o.GetComponent<T>() != nullptr;
}

TEST_F(SkillTemplatesTest, EachUnitCarriesTheSkillOfItsColumn) {
    // A skill used by a unit needs an entry here, or at() throws and the test fails. Crush accepts
    // any unit, so no component is demanded for it.
    const std::map<SkillId, std::function<bool(const engine::GameObject&)>> carries{
        {SkillId::Hook, Has<Hook>},
        {SkillId::Oath, Has<Oath>},
        {SkillId::Take, Has<Take>},
        {SkillId::PaddleBruise, Has<PaddleBruise>},
        {SkillId::Cold, Has<Cold>},
        {SkillId::IcicleAttack, Has<IcicleAttack>},
        {SkillId::SpearRepulsion, Has<PushAway>},
        {SkillId::BetweenBones, Has<BetweenBones>},
        {SkillId::PocketMortar, Has<PocketMortar>},
        {SkillId::Log, Has<SkillComponents::Log>},
        {SkillId::Crush, [](const engine::GameObject&) { return true; }},
    };
    auto units = Scriptables::GetScriptable<EntitiesInfo>();
    for (UnitType type : EnumValues<UnitType>()) {
        engine::GameObject& unit = engine::Instantiate(units->GetUnitInfo(type)->Template());
        EXPECT_TRUE(Has<UnitSkillEffectSpawner>(unit)) << EnumName(type);
        EXPECT_TRUE(Has<SpawnHealthBar>(unit)) << EnumName(type);
        // Comparing for equality works both ways: the archer must have the component and every
        // other unit must lack it.
        EXPECT_EQ(Has<JumpBack>(unit), type == UnitType::RestlessArcher) << EnumName(type);
        // Titans are checked for their four own parts and leave the loop before the skill lookup.
        if (UnitTypeExtensions::IsTitan(type)) {
            EXPECT_TRUE(Has<Titan>(unit) && Has<TitanParametersSetter>(unit) && Has<GiantDeathAnimator>(unit) &&
                        Has<StepVfxSpawner>(unit));
            continue;
        }
        const SkillId skill = UnitTypeExtensions::GetConfig(type)->GetSkillId();
        EXPECT_TRUE(carries.at(skill)(unit)) << EnumName(type) << " " << EnumName(skill);
    }
}

TEST_F(SkillTemplatesTest, BuildingsKeepAGroundPlateAndShowABar) {
    auto buildings = Scriptables::GetScriptable<BuildingsInfo>();
    for (BuildingType type : {BuildingType::TownHall, BuildingType::Wall}) {
        engine::GameObject& building = engine::Instantiate(buildings->GetTemplate(type, 0));
        EXPECT_TRUE(Has<SpawnHealthBar>(building));
        // The wall is the exception and must not have the plate, which a plain presence check
        // would not notice.
        EXPECT_EQ(Has<SubstrateBuildings>(building), type != BuildingType::Wall);
    }
}

}  // namespace
}  // namespace battle_test
