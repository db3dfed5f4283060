#pragma once
// The army's editor data: the "Army" object of the home scene holding the card, barracks and
// shelves stores, a chest button for every chest type with the popups they open, and the battle
// ship templates.
#include <memory>

#include "army/BattleShips.h"

namespace engine {
class GameObject;
class Transform;
}
class CardCollectionController;
class ShipStorage;
class UIExchangeResource;

namespace content::army {

// Where the home scene puts the chest buttons (the card screen) and their popups (the overlays
// above the header and the bottom bar).
inline constexpr const char* ChestsPath = "StartCanvas/Screens/Army/Chests";
inline constexpr const char* PopupsPath = "StartCanvas/Overlays";
inline constexpr const char* ArmyTabPath = "StartCanvas/BottomBar/Buttons/Army";

struct ArmyParts {
    engine::GameObject* army = nullptr;  // the "Army" object with the stores
    ShipStorage* ships = nullptr;
    CardCollectionController* cards = nullptr;
};

// Into the scene being built: the stores as a root object, the chest row under `deck`, the
// popups under `popups`. The chests offer missing Coins through `exchange`. The card screens
// take these over when they come.
ArmyParts BuildArmy(engine::Transform& deck, engine::Transform& popups, UIExchangeResource& exchange);

std::shared_ptr<BattleShips> MakeBattleShips();

}  // namespace content::army
