#pragma once
// The army's editor data: the "Army" object of the home scene holding the card, barracks and
// shelves stores, a chest button for every chest type with the popups they open, and the battle
// ship templates.
#include <memory>

#include "army/BattleShips.h"

class UIExchangeResource;

namespace engine {
class GameObject;
}

namespace content::army {

inline constexpr const char* CanvasName = "ArmyCanvas";

// Into the scene being built; the card screens take these over when they come. The chests
// offer missing Coins through the village's exchange dialog. Answers the "Army" object.
engine::GameObject& BuildArmy(UIExchangeResource& exchange);

std::shared_ptr<BattleShips> MakeBattleShips();

}  // namespace content::army
