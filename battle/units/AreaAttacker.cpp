/*
 * Turns the one hit that the attack loop delivers into damage over an area. Start keeps the unit's
 * side, which picks the mask for a splash, while the radius is read afresh from the unit's
 * parameters at each hit. The crusher overrides the delivery again: a building takes the blow
 * alone, and any other target becomes the centre of a splash.
 */
#include "battle/units/AreaAttacker.h"

#include "battle/units/BattleBuilding.h"
#include "battle/units/CombatMath.h"
#include "battle/units/SidedData.h"
#include "battle/units/Splash.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/Configs.h"

namespace Kelmora {

namespace {
// An empty handle gives null here, and both callers then deal no damage.
engine::Component* ComponentOf(BQInterfaces::IHealth* health) { return dynamic_cast<engine::Component*>(health); }
}  // namespace

void AreaAttacker::Start() {
    Attacker::Start();
    // Read once, so a squad or side assigned after Start does not change the mask.
    _side = OwnSide();
}

float AreaAttacker::Radius() const {
    const UnitParametersSetter* parameters = UnitParameters();
    return parameters ? parameters->AttackArea() : 0.0f;
}

int AreaAttacker::AttackMask() const { return SidedData::AttackMaskOf(_side); }

void AreaAttacker::Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData) {
    // The target fixed at the swing's start stands in when the current one is gone.
    BQInterfaces::Handle<BQInterfaces::IHealth> centre = Target() ? Target() : health;
    engine::Component* component = ComponentOf(centre.Get());
    if (!component) return;
    Combat::Splash(component->transform().position(), Radius(), AttackMask(), GetAttackData());
}

void CrusherAttacker::Damage(BQInterfaces::Handle<BQInterfaces::IHealth> health, GameCore::AttackData hit) {
    engine::Component* component = ComponentOf(health.Get());
    if (!component) return;
    if (const auto* building = component->GetComponent<BattleBuilding>()) {
        if (building->buildingType == BuildingType::Wall) {
            hit.damage = WallCrushDamage;
        } else {
            const float multiplier = Configs::Instance().Skills().crush.damageMultiplier;
            // The fraction is dropped: 25 damage at a multiplier of 1.5 is 37.5 and lands as 37.
            hit.damage = Combat::Trunc(multiplier * static_cast<float>(hit.damage));
        }
        health->Damage(hit);
        return;
    }
    Combat::Splash(component->transform().position(), Radius(), AttackMask(), hit);
}

}  // namespace Kelmora
