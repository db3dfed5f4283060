/*
 * One endless coroutine runs the skill: it looks for a victim frame by frame, marks it, flies the
 * hook copy to it, takes its health points and drags it back before the reload. SelectTarget
 * proposes a unit and Qualifies accepts or refuses it. The single hook copy made in Start serves
 * throw after throw, and MoveHook and UpdateLine need it to exist. The marker goes on before the
 * flight, so other hookers can pass the victim over while the hook is still in the air.
 */
#include "battle/skills/Hook.h"

#include <algorithm>

#include "battle/skills/SkillSupport.h"
#include "battle/units/IHealth.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/geometry/SKVPhysics.h"

void Hook::HookMarker::Start() { StartRoutine(RemoveAfterDelay()); }

engine::Routine Hook::HookMarker::RemoveAfterDelay() {
    co_await engine::Seconds(Delay);
    engine::Destroy(*this);
}

// These three read the record at each call, whereas the distance limits are copied once in Start.
float Hook::ReloadTime() const { return SkillSupport::Records().hook.reloadTime; }
float Hook::HookSpeed() const { return SkillSupport::Records().hook.speed; }
int Hook::Damage() const { return SkillSupport::Records().hook.damage; }

void Hook::Start() {
    _owner = GetComponent<BQInterfaces::IUnit>();
    _animator = GetComponent<engine::Animator>();
    if (_hook) {
        engine::GameObject& copy = engine::Instantiate(_hook);
        copy.SetActive(false);
        hookCopy_ = &copy;
    }
    const Skills::Hook& record = SkillSupport::Records().hook;
    _minDistance = DistanceField(record.minDistance);
    _maxDistance = DistanceField(record.maxDistance);
    // A hook that does not fly would never arrive and would hold its victim for ever.
    if (record.speed <= 0.0f) {
        SkillSupport::WarnOnce("Hook", "[Hook] The hook speed is not above 0: the skill is off");
        return;
    }
    StartRoutine(HookEnemy());
}

void Hook::OnDisable() {
    if (hookCopy_) hookCopy_->SetActive(false);
}

// A target that already carries a marker is returned as it is, without a look at its squad.
// Otherwise the squad is walked from its last unit to its first and the first unmarked one wins:
// with A, B, C and C marked, the result is B. No unit, no squad or no unmarked member gives null.
engine::Transform* Hook::SelectTarget(engine::GameObject& target) const {
    if (target.GetComponent<HookMarker>()) return &target.transform();
    const auto* unit = target.GetComponent<BQInterfaces::IUnit>();
    const auto squad = unit ? unit->Squad() : BQInterfaces::Handle<BQInterfaces::ISquad>();
    if (!squad) return nullptr;
    const auto units = squad->Units();
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        BQInterfaces::IUnit* member = it->Get();
        if (member && !member->sceneObject().GetComponent<HookMarker>()) return &member->transform();
    }
    return nullptr;
}

bool Hook::Qualifies(engine::GameObject& victim) const {
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = victim.transform().position();
    const float sqr = (to - from).sqrMagnitude();
    const float distance = std::sqrt(sqr);
    // At distance 0 there is no direction to divide out, so the ray is skipped. Otherwise it
    // starts one unit above the ground position and is exactly as long as the gap, so buildings
    // behind the victim do not count.
    if (distance > 0.0f &&
        SKVPhysics::Raycast(from + engine::Vector3::up(), (to - from) / distance, distance, BuildingMask,
                            engine::QueryTriggerInteraction::Ignore))
        return false;
    const auto* unit = victim.GetComponent<BQInterfaces::IUnit>();
    // The titan test must come before the record is fetched, because the record is used below
    // without a null check.
    if (!unit || UnitTypeExtensions::IsTitan(unit->GetUnitType())) return false;
    const auto record = UnitTypeExtensions::GetConfig(unit->GetUnitType());
    if (record->attackRangeType != AttackRangeType::Range || record->baseCount == 1) return false;
    // The limits are compared with the squared distance, and both ends are excluded.
    return _minDistance < sqr && sqr < _maxDistance;
}

// The step is a share of the remaining gap, so the hook slows as it nears its goal. At speed 5 and
// a frame of 0.02 s the share is 0.1: a gap of 10 shrinks to 9, then to 8.1. The clamp to 1 stops
// a long frame from overshooting. Because the approach is gradual, callers test for ArrivedSqr,
// about 0.7 units, instead of for equality.
void Hook::MoveHook(const engine::Vector3& toward) {
    engine::Transform& hook = hookCopy_->transform();
    const float step = std::clamp(engine::Time::deltaTime() * HookSpeed(), 0.0f, 1.0f);
    hook.SetPosition(hook.position() + (toward - hook.position()) * step);
}

void Hook::UpdateLine() {
    if (!_hookHandler) return;
    _hookHandler->SetPositionCount(std::max(2, _hookHandler->positionCount()));
    _hookHandler->SetPosition(1, hookCopy_->transform().position());
    _hookHandler->SetPosition(0, _hookHandler->transform().position());
}

engine::Routine Hook::HookEnemy() {
    co_await engine::Seconds(engine::Random::Range(0.5f, 1.0f));
    while (true) {
        engine::GameObject* target = _owner ? _owner->Target() : nullptr;
        engine::Transform* chosen = target ? SelectTarget(*target) : nullptr;
        if (!chosen || !hookCopy_ || !Qualifies(chosen->gameObject())) {
            co_await engine::NextFrame();
            continue;
        }
        // Held as a Ref because the victim may be destroyed during the waits below. Both loops
        // then end, and the line is still switched off and the reload still served.
        engine::Ref<engine::GameObject> victim = &chosen->gameObject();
        victim->AddComponent<HookMarker>().Delay = MarkerDelay;
        if (_animator) _animator->SetTrigger(_shootHookAnimationName);
        if (_hookHandler) {
            _hookHandler->SetEnabled(true);
            hookCopy_->transform().SetPosition(_hookHandler->transform().position());
        } else {
            hookCopy_->transform().SetPosition(transform().position());
        }

        // Throw.
        while (victim && hookCopy_ &&
               (hookCopy_->transform().position() - victim->transform().position()).sqrMagnitude() > ArrivedSqr) {
            MoveHook(victim->transform().position());
            UpdateLine();
            hookCopy_->transform().LookAt(victim->transform().position());
            co_await engine::NextFrame();
        }
        // Hit: the points are written directly, so no blocker or element takes part.
        if (victim)
            if (auto* health = victim->GetComponent<BQInterfaces::IHealth>()) health->SetPoints(health->Points() - Damage());
        // Pull.
        while (victim && hookCopy_) {
            // Worked out again in each frame, so the drag follows an owner that moves or turns.
            // The arrival test measures the victim, not the hook.
            const engine::Vector3 feet = transform().position() + transform().forward();
            if ((victim->transform().position() - feet).sqrMagnitude() <= ArrivedSqr) break;
            MoveHook(feet);
            // The hook moves first and the victim is set onto it, so the victim's own movement in
            // the meantime is overwritten.
            victim->transform().SetPosition(hookCopy_->transform().position());
            UpdateLine();
            hookCopy_->transform().LookAt(victim->transform().position() + transform().forward());
            co_await engine::NextFrame();
        }
        if (_hookHandler) _hookHandler->SetEnabled(false);
        if (_animator) _animator->SetTrigger(_pullUpHookAnimationName);
        co_await engine::Seconds(ReloadTime());
    }
}
