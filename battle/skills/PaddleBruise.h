#pragma once
// At the start of some of the unit's swings the paddle blow plays, and a moment later the
// target's attacks slow down for a while; big units (Centurion, titans, Doom Golem) shrug it off.
#include <string>

#include "battle/units/BQInterfaces.h"
#include "battle/units/IAttack.h"
#include "engine/animation/Animator.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/config/Skills.h"

class UnitParametersSetter;

class PaddleBruise : public engine::Component {
public:
    // Editor-set.
    std::string animatorTriggerName = "PaddleBruise";
    float delay = 0.0f;

    void Start() override;
    void OnSwing();

private:
    static engine::Routine Slow(engine::Ref<UnitParametersSetter> target, Skills::PaddleBruise record, float delay);

    BQInterfaces::Handle<BQInterfaces::IUnit> unit;
    BQInterfaces::Handle<BQInterfaces::IAttack> attacker;
    engine::Ref<engine::Animator> animator;
};
