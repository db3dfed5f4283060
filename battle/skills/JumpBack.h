#pragma once
// A ranged unit leaps back from a melee unit that came close, unless a wall is behind it; then
// it waits out its reload.
#include "battle/units/BQInterfaces.h"
#include "battle/units/IAttack.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Component.h"

class JumpBack : public engine::Component {
public:
    // Editor-set.
    float _reloadTime = 0.0f;
    float _jumpDistance = 0.0f;
    float _maxDistance = 0.0f;
    int _numberOfJumps = 1;
    float _withJump = 0.0f;
    float _jumpDuration = 0.0f;
    int _checkObstacleMask = 0;

    // Whether the unit would jump away now.
    bool ShouldJump() const;
    int Jumps() const { return jumps_; }

    void Start() override;

private:
    engine::Routine JumpSkill();

    BQInterfaces::Handle<BQInterfaces::IUnit> _owner;
    engine::Ref<engine::CapsuleCollider> _collider;
    int jumps_ = 0;
};
