/*
 * At each attack of its unit, draws against the configured chance and on success multiplies the
 * current target's speed for a set duration. The record is read anew at every hit.
 */
#include "battle/skills/Cold.h"

#include "battle/skills/SkillSupport.h"
#include "battle/units/IAttack.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/UnitTypeExtensions.h"

void Cold::Start() {
    unit = GetComponent<BQInterfaces::IUnit>();
    if (auto* attack = GetComponent<BQInterfaces::IAttack>())
        attack->AddOnAttack([self = engine::Ref<Cold>(this)] {
            if (self) self->OnHit();
        });
}

void Cold::OnHit() {
    const Skills::Cold record = SkillSupport::Records().cold;
    engine::GameObject* target = unit ? unit->Target() : nullptr;
    if (!target) return;
    // The draw is made whatever the chance, so a chance of 0 changes no later draw.
    const float draw = engine::Random::value();
    // A chance of 0 needs its own test, because a draw of exactly 0 is not greater than it.
    if (record.chance <= 0.0f || draw > record.chance) return;
    auto* stats = target->GetComponent<UnitParametersSetter>();
    // Titans are immune, and a target without unit parameters has no speed to change.
    if (!stats || UnitTypeExtensions::IsTitan(stats->GetUnitType())) return;
    if (record.multiplySpeed == 0.0f) {
        SkillSupport::WarnOnce("Cold", "[Cold] The speed factor is 0: the skill is off (its end would divide by 0)");
        return;
    }
    stats->MultiplySpeed(record.multiplySpeed, record.duration, Skills::SkillId::Cold);
}
