/*
 * Start listens to the unit's attacks, and OnHit decides whether the current target is slowed. It
 * reads the record afresh at each hit, picks a chance by the target's squad size, draws against it
 * and hands the slow to the target's UnitParametersSetter. A missing target, unit or setter ends
 * the hit without effect.
 */
#include "battle/skills/IcicleAttack.h"

#include "battle/skills/SkillSupport.h"
#include "battle/units/IAttack.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"

void IcicleAttack::Start() {
    unit = GetComponent<BQInterfaces::IUnit>();
    if (auto* attack = GetComponent<BQInterfaces::IAttack>())
        attack->AddOnAttack([self = engine::Ref<IcicleAttack>(this)] {
            if (self) self->OnHit();
        });
}

void IcicleAttack::OnHit() {
    const Skills::IcicleAttack record = SkillSupport::Records().icicleAttack;
    engine::GameObject* target = unit ? unit->Target() : nullptr;
    const auto* targetUnit = target ? target->GetComponent<BQInterfaces::IUnit>() : nullptr;
    // A titan has no unit record to read: it is left alone.
    if (!targetUnit || UnitTypeExtensions::IsTitan(targetUnit->GetUnitType())) return;
    const bool alone = UnitTypeExtensions::GetConfig(targetUnit->GetUnitType())->baseCount == 1;
    const float chance = alone ? record.bigChance : record.smallChance;
    const float draw = engine::Random::value();
    // With a chance of 0.25, a draw of 0.2 slows and 0.3 does not. The separate test for 0 is
    // needed because a draw of exactly 0 would otherwise pass.
    if (chance <= 0.0f || draw > chance) return;
    auto* stats = target->GetComponent<UnitParametersSetter>();
    if (!stats) return;
    if (record.multiplySpeed == 0.0f) {
        SkillSupport::WarnOnce("IcicleAttack",
                               "[IcicleAttack] The speed factor is 0: the skill is off (its end would divide by 0)");
        return;
    }
    stats->MultiplySpeed(record.multiplySpeed, record.duration, Skills::SkillId::IcicleAttack);
}
