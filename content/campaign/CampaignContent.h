#pragma once
// The campaign's editor data: the battle island of the "Game" scene with its base generator,
// and the decoration models of battle islands.
#include <memory>

#include "campaign/BattleProps.h"

namespace content {

// One model per prop type, in the enumeration's order.
std::shared_ptr<BattleProps> MakeBattleProps();

// The island of a battle scene: ground, the battle graphs, the entity registry and effect pool,
// the base generator with the catalogues, a camera over the island, and labels over what the
// generator places.
void BuildBattleIsland();

}  // namespace content
