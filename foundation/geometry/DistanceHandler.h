#pragma once
// Tracks the distance between a handler object and a target object against a radius, raising
// enter, stay and exit as the handler crosses it. Sizes come from the objects' colliders.
#include <functional>

#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/scene/GameObject.h"

class DistanceHandler {
public:
    // The handler's own size from its capsule, sphere or box (the larger of x and z), else 1.
    DistanceHandler(float radius, engine::GameObject& handler);
    DistanceHandler(float attackRadius, float radius);

    engine::GameObject* Target() const { return _target.Get(); }
    void SetTarget(engine::GameObject* target);
    void SetHandler(engine::GameObject* handler) { _handler = engine::Ref<engine::GameObject>(handler); }

    float SqrDistance() const;
    float Distance() const;
    float GetSquareDistance(const engine::Vector3& from) const;
    bool IsInside() const { return SqrDistance() <= _sqrRadius; }
    bool IsOutside() const { return SqrDistance() > _sqrRadius; }
    // Raises the crossings since the last check; does nothing while either object is gone.
    void Check();

    engine::Event<> OnEnter;
    engine::Event<> OnStay;
    engine::Event<> OnExit;

private:
    engine::Vector3 ClosestOnTarget(const engine::Vector3& from) const;

    engine::Ref<engine::GameObject> _target;
    engine::Ref<engine::GameObject> _handler;
    bool _isTargetBox = false;
    engine::Bounds _bounds;
    float _sqrRadius = 0.0f;
    float _prevSqrDistance = 0.0f;
    float _selfSize = 1.0f;
    float _targetSize = 1.0f;
};
