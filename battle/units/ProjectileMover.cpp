/*
 * Places a projectile on the straight line from its start to the current aim point, computed from
 * elapsed time instead of added steps. Init fixes the distance and planned time, Update moves the
 * projectile, and Arrive ends the flight, tells the listeners, gives back the trail and destroys
 * the object.
 */
#include "battle/units/ProjectileMover.h"

#include <algorithm>

#include "battle/units/VFXPool.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

void ProjectileMover::Init(engine::Ref<engine::Transform> target) {
    if (!target) {
        engine::Destroy(gameObject());
        return;
    }
    _target = target;
    // Needs _target stored first, since TargetPosition reads it.
    _lastTargetPos = TargetPosition();
    _startDistance = engine::Vector3::Distance(_startPos, TargetPosition());
    _currentTime = 0.0f;
    // No speed plans no time: such a projectile arrives in its first frame instead of never.
    _time = speed > 0.0f ? _startDistance / speed : 0.0f;
    _flying = true;
}

void ProjectileMover::SetTrail(engine::ParticleSystem& trail, engine::Template templateOfTrail) {
    trail.transform().SetParent(&transform(), false);
    trail.transform().SetLocalPosition(engine::Vector3::zero());
    _trail = &trail;
    trailTemplate = std::move(templateOfTrail);
}

void ProjectileMover::SetExplosion(engine::Template explosion) { _explosion = std::move(explosion); }

engine::Vector3 ProjectileMover::TargetPosition() const {
    if (const engine::Transform* target = _target.Get()) return target->position() + engine::Vector3::up();
    return _lastTargetPos;
}

void ProjectileMover::Update() {
    if (!_flying) return;
    // Remembered each frame, so the flight can go on to this point when the target is destroyed.
    if (const engine::Transform* target = _target.Get()) _lastTargetPos = target->position() + engine::Vector3::up();
    const engine::Vector3 aim = TargetPosition();
    const bool planned = _time > 0.0f;
    if (planned && engine::Vector3::Distance(transform().position(), aim) > ArrivalDistance) {
        const engine::Vector3 line = aim - _startPos;
        const float length = line.magnitude();
        // With a start distance of 10 and a speed of 5 the plan is 2 seconds, so after 1 second
        // the projectile is 5 along. If the target has come within 4 of the start, the cap puts it
        // at 4, on the aim point, and not beyond.
        const float along = std::min(_startDistance * (_currentTime / _time), length);
        transform().SetPosition(length > 0.0f ? _startPos + line * (along / length) : aim);
        // Advanced after placing, so the first flying frame shows the projectile at its start.
        _currentTime += engine::Time::deltaTime();
        // At the aim point itself there is no direction to look in.
        if (transform().position() != aim) transform().LookAt(aim);
        return;
    }
    Arrive();
}

void ProjectileMover::Arrive() {
    // Cleared before anything else, so a further Update cannot report the arrival again.
    _flying = false;
    OnTargetReached.Invoke(TargetPosition());
    if (engine::ParticleSystem* trail = _trail.Get()) {
        // Detached before the object is destroyed; as a child the trail would be destroyed with it
        // instead of returning to the pool.
        trail->transform().SetParent(nullptr);
        trail->Stop();
        VFXPool::Instance().Release(*trail, trailTemplate);
    }
    if (_explosion) VFXPool::Instance().Get(_explosion, transform().position(), engine::Quaternion::identity());
    engine::Destroy(gameObject());
}
