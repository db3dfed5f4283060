#pragma once
// The card screen as an editor lays it out: the chests and army tabs, the chest buttons, the
// shelves' texture view with the element indicator, the card list and a barracks list in masked
// scroll views; the squad popups, the chest confirm popup and drop window; the 3D shelves far
// from the village on their own layer, and the squad portrait baker.
#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Transform;
}  // namespace engine
class CardCollectionController;
class CardsMenu;
class GunsElement;
class ShipInfo;
class ShipStorage;
class ShelvesTip;
class SpriteBaker;
class UnitCollectionController;
namespace UI {
class UIUnitPanel;
class UIUnitShelfs;
}  // namespace UI
namespace UI::UIShop {
class UIChestDrop;
class UIShopConfirmMenu;
}  // namespace UI::UIShop

namespace content::army {

// Where the shelves scene and the portrait studio stand: far from the village and each other.
inline const engine::Vector3 ShelvesOrigin{2000.0f, 0.0f, 0.0f};
inline const engine::Vector3 PortraitOrigin{3000.0f, 0.0f, 0.0f};
// Five places: one ship more than the shipyard's last level allows.
inline constexpr int ShelfPlaces = 5;
inline constexpr float SlotSpacing = 5.0f;
inline constexpr float RowSpacing = 4.0f;

struct CardScreenParts {
    CardsMenu* menu = nullptr;
    engine::Button* chestsTab = nullptr;
    engine::Button* armyTab = nullptr;
    CardCollectionController* cards = nullptr;
    UnitCollectionController* barracks = nullptr;
    ShipInfo* shelves = nullptr;
    GunsElement* element = nullptr;
    UI::UIUnitShelfs* shelfPopup = nullptr;
    UI::UIUnitPanel* barracksPopup = nullptr;
    UI::UIShop::UIShopConfirmMenu* confirm = nullptr;
    UI::UIShop::UIChestDrop* drop = nullptr;
    ShelvesTip* tip = nullptr;
    engine::GameObject* shelvesCamera = nullptr;
    SpriteBaker* portraits = nullptr;
};

// `exchange` is the dialog (IExchangeResource) the chests offer missing Coins through.
CardScreenParts BuildCardScreen(engine::Transform& screen, engine::Transform& popups, ShipStorage& ships,
                                engine::Component* exchange);

// A village menu holding a barracks list in `Village` mode, titled, with a close button; hidden.
// Its squads are dragged out into the village, or tapped for the barracks popup.
UnitCollectionController& BuildVillageBarracks(engine::Transform& menus, const std::string& name, const std::string& title,
                                               const CardScreenParts& parts, engine::Component& switchboard);

// The shipyard window among the village menus, hidden, with a card per ship; and its button in
// the selected-member menu's `buttons`, shown while a Shipyard is selected.
void BuildShipyardWindow(engine::Transform& menus, engine::Transform& buttons, ShipStorage& ships, engine::Component& switchboard);

// The baker of squad portraits, with its studio on the Portraits layer.
SpriteBaker& BuildSpriteBaker();

}  // namespace content::army
