/*
 * Measures the gap between two bodies by taking their sizes off the distance between their
 * positions, and turns changes of that gap into events. SetTarget caches the target's size or
 * bounds, the distance queries combine them with the current transforms, and Check compares the
 * new value with the one it stored last time. Crossings are noticed only when Check is called, so
 * it has to be polled.
 */
#include "foundation/geometry/DistanceHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/geometry/VectorExtensions.h"

using engine::Vector3;

DistanceHandler::DistanceHandler(float radius, engine::GameObject& handler)
    : _handler(handler), _sqrRadius(radius * radius) {
    if (auto* capsule = handler.GetComponent<engine::CapsuleCollider>())
        _selfSize = capsule->radius;
    else if (auto* sphere = handler.GetComponent<engine::SphereCollider>())
        _selfSize = sphere->radius;
    else if (auto* box = handler.GetComponent<engine::BoxCollider>())
        _selfSize = std::max(box->size.x, box->size.z);
    else
        _selfSize = 1.0f;
}

// The second argument is the handler's own size, not a trigger radius. Until SetHandler is called,
// SqrDistance and Distance return 0 and Check does nothing.
DistanceHandler::DistanceHandler(float attackRadius, float radius)
    : _sqrRadius(attackRadius * attackRadius), _selfSize(radius) {}

void DistanceHandler::SetTarget(engine::GameObject* target) {
    // Setting the same target again keeps the stored distance, so it can't raise a crossing by
    // itself.
    if (target == _target.Get()) return;
    _target = engine::Ref<engine::GameObject>(target);
    // A stored 0 counts as inside a positive radius: with radius 3, a new target at squared
    // distance 4 raises only stay.
    _prevSqrDistance = 0.0f;
    _isTargetBox = false;
    _targetSize = 1.0f;
    if (!target) return;
    if (auto* capsule = target->GetComponent<engine::CapsuleCollider>()) {
        _targetSize = capsule->radius;
    } else if (auto* box = target->GetComponent<engine::BoxCollider>()) {
        // Only the extents of this copy matter later, because ClosestOnTarget moves its centre to
        // the target's current position.
        _bounds = box->bounds();
        _isTargetBox = true;
    }
}

Vector3 DistanceHandler::ClosestOnTarget(const Vector3& from) const {
    engine::Bounds centred = _bounds;
    centred.center = _target->transform().position();
    return centred.ClosestPoint(from);
}

float DistanceHandler::GetSquareDistance(const Vector3& from) const {
    if (!_target) return 0.0f;
    // The closest point already accounts for the box's extent, so only the handler's own size is
    // taken off.
    if (_isTargetBox) return VectorExtensions::SqrDistance(ClosestOnTarget(from), from, _selfSize);
    return VectorExtensions::SqrDistance(_target->transform().position(), from, _selfSize + _targetSize);
}

float DistanceHandler::SqrDistance() const {
    if (!_handler) return 0.0f;
    return GetSquareDistance(_handler->transform().position());
}

float DistanceHandler::Distance() const {
    if (!_target || !_handler) return 0.0f;
    Vector3 from = _handler->transform().position();
    // Unlike the squared form, this is signed and goes below 0 when the bodies overlap.
    if (_isTargetBox) return Vector3::Distance(ClosestOnTarget(from), from) - _selfSize;
    return Vector3::Distance(_target->transform().position(), from) - (_selfSize + _targetSize);
}

void DistanceHandler::Check() {
    if (!_target || !_handler) return;
    float d = SqrDistance();
    // With radius 3, going from squared distance 16 to 4 passes 9, so this check raises enter and
    // then stay.
    if (_prevSqrDistance > _sqrRadius && d <= _sqrRadius) {
        engine::Debug::Log("OnEnter");
        OnEnter.Invoke();
    }
    if (_prevSqrDistance < _sqrRadius && d > _sqrRadius) {
        engine::Debug::Log("OnExit");
        OnExit.Invoke();
    }
    if (d <= _sqrRadius) {
        engine::Debug::Log("OnStay");
        OnStay.Invoke();
    }
    _prevSqrDistance = d;
}
