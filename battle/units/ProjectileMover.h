#pragma once
// Flies a projectile at constant speed toward a point one unit above its target, re-aimed every
// frame while the target exists (then at the last known point), and reports the arrival once.
// Added at run time to every projectile object, also the skills' shells.
#include "battle/units/SafeEvent.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

class ProjectileMover : public engine::Component {
public:
    // Arrival: within this distance of the aim point at the start of a frame.
    static constexpr float ArrivalDistance = 0.4f;

    // Set by the shooter before Init.
    float speed = 0.0f;
    engine::Vector3 _startPos;

    // Starts the flight; without a target the projectile is destroyed at once, raising nothing.
    void Init(engine::Ref<engine::Transform> target);
    // The trail flies along at the projectile's centre and returns to the pool on arrival.
    void SetTrail(engine::ParticleSystem& trail, engine::Template trailTemplate);
    void SetExplosion(engine::Template explosion);
    engine::Vector3 TargetPosition() const;
    // Planned seconds of flight.
    float PlannedTime() const { return _time; }

    BQInterfaces::SafeEvent<engine::Vector3> OnTargetReached;

    void Update() override;

private:
    void Arrive();

    engine::Template trailTemplate;
    engine::Ref<engine::Transform> _target;
    float _currentTime = 0.0f;
    float _time = 0.0f;
    float _startDistance = 0.0f;
    engine::Ref<engine::ParticleSystem> _trail;
    engine::Template _explosion;
    engine::Vector3 _lastTargetPos;
    bool _flying = false;
};
