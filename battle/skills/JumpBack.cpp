/*
 * A coroutine asks ShouldJump in each frame until it agrees, then starts the leap and sleeps for
 * the reload. Components are fetched once in Start; without a collider the body radius counts as
 * 0.
 */
#include "battle/skills/JumpBack.h"

#include "battle/skills/SkillSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/geometry/SKVPhysics.h"

void JumpBack::Start() {
    _owner = GetComponent<BQInterfaces::IUnit>();
    _collider = GetComponent<engine::CapsuleCollider>();
    StartRoutine(JumpSkill());
}

bool JumpBack::ShouldJump() const {
    engine::GameObject* target = _owner ? _owner->Target() : nullptr;
    const auto* unit = target ? target->GetComponent<BQInterfaces::IUnit>() : nullptr;
    // A titan has no unit record: it never makes the unit jump.
    if (!unit || UnitTypeExtensions::IsTitan(unit->GetUnitType())) return false;
    if (UnitTypeExtensions::GetConfig(unit->GetUnitType())->attackRangeType != AttackRangeType::Melee) return false;
    const engine::Vector3 at = transform().position();
    if ((target->transform().position() - at).sqrMagnitude() >= _maxDistance * _maxDistance) return false;
    const float radius = _collider ? _collider->radius : 0.0f;
    // The ray is longer than the leap by the body's radius, so a leap of 3 with a radius of 0.5
    // needs 3.5 units free of obstacles behind.
    return !SKVPhysics::Raycast(at, -transform().forward(), _jumpDistance + radius, _checkObstacleMask);
}

engine::Routine JumpBack::JumpSkill() {
    while (true) {
        if (!ShouldJump()) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Vector3 end = SkillSupport::ClampToGrid(transform().position() - transform().forward() * _jumpDistance);
        ++jumps_;
        engine::tween::Jump(transform(), end, _withJump, _numberOfJumps, _jumpDuration);
        // The leap is not awaited, so the reload counts from take-off: with a reload of 5 and a
        // flight of 1, checks resume 4 seconds after landing.
        co_await engine::Seconds(_reloadTime);
    }
}
