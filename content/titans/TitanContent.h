#pragma once
// The titans' and transports' editor data: the battle ships by ship level (hull, seats, ropes),
// the ship card and its panel in the battle HUD, and what the home and battle scenes hold of the
// titan roster (its regeneration, the stamina line, the battle sound and the health bar canvas).
#include <memory>

#include "army/BattleShips.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::titans {

inline constexpr int ShipLevels = 3;
inline constexpr int SeatsPerShip = 6;

// One transport hull per ship level 0 .. ShipLevels - 1.
std::shared_ptr<BattleShips> MakeBattleShips();
const engine::Template& ShipCardTemplate();
// Call after the battle flow: it finds the HUD's canvas and the decks by name.
void AddToBattle();
// The stamina line under `parent` and the regeneration on the scene's titan store.
void AddToHome(engine::Transform& parent);

}  // namespace content::titans
