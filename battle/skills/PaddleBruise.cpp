/*
 * The start of an attack leads to OnSwing, which checks the target, draws the chance and plays the
 * blow; the slowdown itself follows from the Slow coroutine after a delay. The target is fixed at
 * the swing, so a later change of target does not redirect the effect.
 */
#include "battle/skills/PaddleBruise.h"

#include "battle/skills/SkillSupport.h"
#include "battle/units/IAttack.h"
#include "battle/units/UnitParametersSetter.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/config/UnitTypeExtensions.h"

void PaddleBruise::Start() {
    unit = GetComponent<BQInterfaces::IUnit>();
    animator = GetComponent<engine::Animator>();
    attacker = GetComponent<BQInterfaces::IAttack>();
    if (attacker)
        attacker->AddOnAttackBegin([self = engine::Ref<PaddleBruise>(this)] {
            if (self) self->OnSwing();
        });
}

void PaddleBruise::OnSwing() {
    const Skills::PaddleBruise record = SkillSupport::Records().paddleBruise;
    engine::GameObject* target = unit ? unit->Target() : nullptr;
    if (!target) return;
    const float draw = engine::Random::value();
    // A draw equal to the chance counts as success, so a chance of 0 needs its own test to stay
    // off when the draw is 0.
    if (record.chance <= 0.0f || draw > record.chance) return;
    auto* stats = target->GetComponent<UnitParametersSetter>();
    if (!stats || UnitTypeExtensions::IsBig(stats->GetUnitType())) return;
    if (record.multiplyDelay == 0.0f) {
        SkillSupport::WarnOnce("PaddleBruise",
                               "[PaddleBruise] The attack-period factor is 0: the skill is off (its end would divide by 0)");
        return;
    }
    if (animator) animator->SetTrigger(animatorTriggerName);
    // On the attacker, so the wait ends with the attacking unit.
    if (engine::Component* host = SkillSupport::ComponentOf(attacker.Get()))
        host->StartRoutine(Slow(engine::Ref<UnitParametersSetter>(stats), record, delay));
}

// The arguments are taken by value because they must outlive the caller across the wait. The Ref
// is tested afterwards, since the target may be destroyed meanwhile; the blow then has no effect.
engine::Routine PaddleBruise::Slow(engine::Ref<UnitParametersSetter> target, Skills::PaddleBruise record, float delay) {
    co_await engine::Seconds(delay);
    if (target) target->MultiplyAttackDelay(record.multiplyDelay, record.duration, Skills::SkillId::PaddleBruise);
}
