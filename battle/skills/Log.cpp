/*
 * The skill is spent by its first unit hit: Start subscribes to the attacker's hits, OnHitTarget
 * pushes the victim, and Unsubscribe ends the listening. The token doubles as the armed state,
 * with 0 meaning spent or not subscribed.
 */
#include "battle/skills/Log.h"

#include <exception>

#include "battle/skills/SkillSupport.h"
#include "battle/units/IRangeAttacker.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RigidbodyTweens.h"

namespace SkillComponents {

void Log::Start() {
    _attacker = GetComponent<BQInterfaces::IRangeAttacker>();
    if (_attacker)
        token_ = _attacker->AddOnHitTarget([self = engine::Ref<Log>(this)](BQInterfaces::Handle<BQInterfaces::IHealth> hit) {
            if (self) self->OnHitTarget(std::move(hit));
        });
}

void Log::OnHitTarget(BQInterfaces::Handle<BQInterfaces::IHealth> hit) {
    if (!token_) return;
    try {
        auto* component = SkillSupport::ComponentOf(hit.Get());
        if (!component) throw std::runtime_error("the hit object is gone");
        engine::GameObject& victim = component->gameObject();
        // A building keeps the skill for a later throw.
        if (!victim.GetComponent<BQInterfaces::IUnit>()) return;
        KnockBack(victim);
    } catch (const std::exception&) {
        // A failed knock-back only costs the skill (below).
    }
    // Reached after a push and after an exception alike. A victim without a rigid body, or a speed
    // not above 0, also uses up the skill although nothing moves.
    Unsubscribe();
}

void Log::KnockBack(engine::GameObject& victim) {
    engine::Vector3 direction = victim.transform().position() - transform().position();
    direction.y = 0.0f;
    // Height is dropped before normalizing, so the full push distance is spent on the ground
    // plane.
    direction = direction.normalized();
    const engine::Vector3 from = victim.transform().position();
    engine::Vector3 end = SkillSupport::ClampToGrid(from + direction * _pushAwayDistance);
    end.y = from.y;
    auto* body = victim.GetComponent<engine::Rigidbody>();
    if (!body || _pushAwaySpeed <= 0.0f) return;
    // The time comes from the clamped end, so a push cut short at the border keeps its speed: 6
    // units at speed 3 take 2 seconds.
    engine::tween::Jump(*body, end, 1.0f, 1, engine::Vector3::Distance(from, end) / _pushAwaySpeed);
}

void Log::Unsubscribe() {
    if (_attacker && token_) _attacker->RemoveOnHitTarget(token_);
    token_ = 0;
}

}  // namespace SkillComponents
