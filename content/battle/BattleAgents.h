#pragma once
// What the battle adds to the unit and building templates to move and to be reached: a unit's
// body, agent, seeker, avoidance and brain; a building's or wall's footprint on the tag grid.
#include "content/battle/BattleArt.h"
#include "foundation/enums/UnitType.h"

namespace engine {
class GameObject;
}

namespace content::battle {

// On a unit template root that already carries its capsule, health, statistics and attacker.
void AddUnitBrain(engine::GameObject& root, UnitType type, UnitKind kind);
// On a building or wall template root that already carries its collider.
void AddFootprint(engine::GameObject& root, bool wall);

}  // namespace content::battle
