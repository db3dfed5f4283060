#pragma once
// The home scene's village screen: the island and the sea, a light and the village camera at
// the scene's root, and under `parent` (a full-screen rect) the village touch surface with its
// controller, the build and store buttons, every village menu with the exchange dialog, the
// progress bars, the collect markers and the flying money. One builder, so the home screens
// can place it in their strip.
#include "content/army/CardScreen.h"

class UIExchangeResource;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::village {

inline constexpr const char* VillageScreenName = "VillageScreen";

// The screen's root rect under `parent`; `cameraRig`, when given, receives the village camera's
// rig (at the scene's root), which the home strip switches with the screen.
engine::GameObject& BuildVillageScreen(engine::Transform& parent, engine::GameObject** cameraRig = nullptr);
// The screen's exchange dialog, which every screen that offers missing money opens.
UIExchangeResource& ExchangeDialogOf(engine::GameObject& screen);
// The card screen serves the village: squads go to its barracks, squad upgrades take its cards,
// the shipyard reads its shelves and the unit panels take its portraits.
void UseArmy(engine::GameObject& screen, const army::CardScreenParts& army);

}  // namespace content::village
