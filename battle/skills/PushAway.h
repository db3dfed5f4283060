#pragma once
// After some of its attacks the unit sweeps its weapon: for a moment a box in front of it
// shoves every enemy unit inside out past the box's far face (not through obstacles, not off the
// island). Buccaneers keep their footing.
#include <optional>

#include "battle/skills/TriggerHandler.h"
#include "battle/units/BQInterfaces.h"
#include "battle/units/IAttack.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

class PushAway : public engine::Component {
public:
    // Editor-set.
    engine::Ref<Kelmora::TriggerHandler> _triggerHandler;
    float activationLengthSeconds = 2.0f;
    float _chance = 0.25f;
    float pushAwaySpeed = 5.0f;
    float pushAwayDistance = 5.0f;
    float pushAwayAreaWidth = 2.0f;
    int obstacleMask = 0;
    engine::Template vfx;
    engine::Ref<engine::Transform> vfxPivot;
    bool scaleVfx = true;
    static constexpr float pushAwayAreaHeight = 2.0f;

    void ActivateTrigger(float seconds);
    void TryPushAway(engine::Collider& other);
    // Where a unit at `victim` (body radius r) is pushed to, or none when the push misses.
    std::optional<engine::Vector3> PushTarget(const engine::Vector3& victim, float r) const;
    engine::BoxCollider* Trigger() const { return _trigger.Get(); }

    void Start() override;

private:
    engine::Routine TriggerRoutine(float seconds);
    void OnAttack();

    engine::RoutineHandle _triggerRoutine;
    BQInterfaces::Handle<BQInterfaces::IAttack> _attacker;
    engine::Ref<engine::BoxCollider> _trigger;
    Side _side = Side::Friend;
    int _enemyLayer = 0;
};
