#pragma once
// One splash: every damageable object with a collider in the sphere on the mask's layers takes
// the hit once, however many of its colliders lie inside, in the order the query finds them.
#include "battle/units/AttackData.h"
#include "engine/math/Vector3.h"

namespace Combat {

void Splash(const engine::Vector3& center, float radius, int layerMask, const GameCore::AttackData& hit);

}  // namespace Combat
