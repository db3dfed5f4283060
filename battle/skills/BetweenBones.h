#pragma once
// Shots pass between the bones: some single-target ranged hits miss the unit altogether. Melee
// and splash hits always land.
#include "battle/units/IHealth.h"
#include "engine/scene/Component.h"

class BetweenBones : public engine::Component, public BQInterfaces::IDamageBlocker {
public:
    bool CanDamage(GameCore::AttackData hit) override;
};
