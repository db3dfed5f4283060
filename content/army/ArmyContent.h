#pragma once
// The army's editor data: the "Army" object of the home scene holding the ship store and the
// barracks the village sends squads to, the card screen with its popups and the portrait baker.
#include <memory>

#include "army/BattleShips.h"
#include "content/army/CardScreen.h"

class UIExchangeResource;

namespace engine {
class Transform;
}

namespace content::army {

// The card screen is the home strip's screen 1, reached through its tab in the bottom bar; its
// popups lie in the overlays above the header and the bar.
inline constexpr const char* CardsButtonPath = "StartCanvas/BottomBar/Buttons/Army";
inline constexpr const char* CardScreenPath = "StartCanvas/Screens/Army/CardScreen";
inline constexpr const char* PopupsPath = "StartCanvas/Overlays";
inline constexpr const char* HomeTabPath = "StartCanvas/BottomBar/Buttons/Main";

// Into the scene being built: the card screen under `screen`, its popups under `popups`. The
// chests offer missing Coins through `exchange`, the village's dialog. The bar and the back key
// lead away from it.
CardScreenParts BuildArmy(engine::Transform& screen, engine::Transform& popups, UIExchangeResource& exchange);

}  // namespace content::army
