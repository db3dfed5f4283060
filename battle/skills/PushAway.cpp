/*
 * Opens a box in front of the unit for a moment after some attacks and tweens each eligible enemy
 * that enters it to a point outside. Start hooks up both ends: the attack event leads through
 * OnAttack and ActivateTrigger to the routine that enables the collider, and the handler's OnEnter
 * leads to TryPushAway, which gets its end point from PushTarget. The collider is the shared
 * state: the routine switches it, and PushTarget casts its ray against it.
 */
#include "battle/skills/PushAway.h"

#include <algorithm>
#include <optional>

#include "battle/skills/SkillSupport.h"
#include "battle/units/IAttack.h"
#include "battle/units/SidedData.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/RigidbodyTweens.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/geometry/SKVPhysics.h"
#include "foundation/helpers/RandomExtensions.h"

void PushAway::Start() {
    _side = SkillSupport::SideOf(gameObject());
    if (auto sided = Scriptables::GetScriptable<SidedData>()) _enemyLayer = sided->unitLayer[SkillSupport::Opposite(_side)];
    _attacker = GetComponent<BQInterfaces::IAttack>();
    // The callback tests its Ref because no token is kept to remove it, so an attack may still
    // call it after this component is gone.
    if (_attacker)
        _attacker->AddOnAttack([self = engine::Ref<PushAway>(this)] {
            if (self) self->OnAttack();
        });
    if (!_triggerHandler) return;
    _trigger = _triggerHandler->GetComponent<engine::BoxCollider>();
    _triggerHandler->OnEnter.Add(*this, [this](engine::Collider& other) { TryPushAway(other); });
    if (!_trigger) return;
    _trigger->isTrigger = true;
    // Closed until the first lucky attack; left enabled, it would shove enemies from the start of
    // the battle.
    _trigger->SetEnabled(false);
    // Sized in the handler's space so the box keeps its world size whatever this unit's scale.
    const engine::Vector3 s = transform().localScale();
    // Dividing by the scale cancels it: at x scale 2, a width of 2 becomes a local 1, which is
    // drawn out to 2 again.
    _trigger->size = engine::Vector3(pushAwayAreaWidth / s.x, pushAwayAreaHeight / s.y, pushAwayDistance / s.z);
    // Half the distance forward puts the near face at the handler's origin: at scale 1, distance 5
    // gives centre 2.5 and a box from 0 to 5.
    _trigger->center = engine::Vector3(0.0f, pushAwayAreaHeight * 0.5f / s.y, pushAwayDistance * 0.5f / s.z);
}

void PushAway::OnAttack() {
    if (!RandomExtensions::Chance(_chance)) return;
    ActivateTrigger(activationLengthSeconds);
    if (!vfx) return;
    const engine::Vector3 at = vfxPivot ? vfxPivot->position() : transform().position();
    engine::GameObject& effect = engine::Instantiate(vfx, at, engine::Quaternion::LookRotation(transform().forward()));
    if (scaleVfx) {
        engine::Vector3 scale = effect.transform().localScale();
        scale.x = pushAwayAreaWidth;
        effect.transform().SetLocalScale(scale);
    }
}

void PushAway::ActivateTrigger(float seconds) {
    // The old routine must go first, or its pending close would cut the new window short: 2 s
    // windows opened at 0 and 1.5 would both end at 2 instead of the second ending at 3.5.
    if (_triggerRoutine) StopRoutine(_triggerRoutine);
    _triggerRoutine = StartRoutine(TriggerRoutine(seconds));
}

engine::Routine PushAway::TriggerRoutine(float seconds) {
    if (_trigger) _trigger->SetEnabled(true);
    co_await engine::NextFixedStep();
    co_await engine::Seconds(seconds);
    if (_trigger) _trigger->SetEnabled(false);
}

std::optional<engine::Vector3> PushAway::PushTarget(const engine::Vector3& q, float r) const {
    if (!_trigger) return std::nullopt;
    const engine::Bounds box = _trigger->bounds();
    const engine::Vector3 c = box.center;
    const engine::Vector3 f = transform().forward();
    const engine::Vector3 size = box.size();
    // Longer than either horizontal side, so the ray below starts outside the box: a 2 by 5 box
    // gives 5.5.
    const float reach = 1.1f * std::max(size.x, size.z);
    engine::Ray ray;
    // From inside, the ray comes back from ahead of the unit and meets the far face. A body can
    // also touch the box with its centre outside; then the ray comes from the victim's side and
    // meets the face there.
    if (box.Contains(q)) {
        ray = engine::Ray(q + f * reach, -f);
    } else {
        const engine::Vector3 toward = (c - q).normalized();
        ray = engine::Ray(c - toward * reach, toward);
    }
    engine::RaycastHit hit;
    // A push that finds no face of the box has nowhere to go.
    if (!_trigger->Raycast(ray, hit, SKVPhysics::Infinity)) return std::nullopt;
    // Going back against the ray leads out of the box, so the body clears the face by its radius:
    // far face at 5, radius 0.5, end at 5.5.
    engine::Vector3 end = SkillSupport::ClampToGrid(hit.point - ray.direction * r);
    end.y = q.y;
    const float length = engine::Vector3::Distance(q, end);
    SKVPhysics::TryUpdate();
    // Also keeps the division below from a zero length.
    if (length > 0.0f) {
        const engine::Vector3 direction = (end - q) / length;
        engine::RaycastHit obstacle;
        if (SKVPhysics::SphereCast(engine::Ray(q, direction), 0.9f * r, obstacle, length, obstacleMask))
            end = obstacle.point - direction * r;
    }
    return end;
}

void PushAway::TryPushAway(engine::Collider& other) {
    engine::GameObject& victim = other.gameObject();
    if (victim.layer() != _enemyLayer) return;
    const auto* unit = victim.GetComponent<BQInterfaces::IUnit>();
    if (!unit || unit->GetUnitType() == UnitType::Buccaneer) return;
    // Without a capsule the radius is 0 and the unit's position itself lands on the face.
    const auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&other);
    const float r = capsule ? capsule->radius : 0.0f;
    const engine::Vector3 q = victim.transform().position();
    const auto end = PushTarget(q, r);
    auto* body = victim.GetComponent<engine::Rigidbody>();
    if (!end || !body || pushAwaySpeed <= 0.0f) return;
    // Distance over speed gives the duration, so 5 units at speed 5 take one second; hence the
    // check for a positive speed above.
    engine::tween::Move(*body, *end, engine::Vector3::Distance(q, *end) / pushAwaySpeed);
}
