#pragma once
// The army's editor data: the "Army" object of the home scene holding the ship store and the
// barracks the village sends squads to, the card screen with its popups, the portrait baker,
// and the battle ship templates.
#include <memory>

#include "army/BattleShips.h"
#include "content/army/CardScreen.h"

class UIExchangeResource;

namespace engine {
class Transform;
}

namespace content::army {

// Until the home screens hold the card screen, a "Cards" button on the home canvas opens it.
inline constexpr const char* CardsButtonPath = "StartCanvas/Cards";
inline constexpr const char* CardScreenPath = "StartCanvas/CardScreen";
inline constexpr const char* PopupsPath = "StartCanvas";

// Into the scene being built, under the home canvas. The chests offer missing Coins through
// `exchange`, the village's dialog.
CardScreenParts BuildArmy(engine::Transform& canvas, UIExchangeResource& exchange);

std::shared_ptr<BattleShips> MakeBattleShips();

}  // namespace content::army
