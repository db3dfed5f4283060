#pragma once
// The shop, screen 0 of the home strip: the section buttons over one vertical scroll view of
// chests (the carousel and three chest tiles), Gem packs, Boards and Coins, and the shared buy
// popup above the header and bar.
class CardCollectionController;
class UIExchangeResource;
class UIShop;

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace content::shop {

inline constexpr const char* ShopScreenName = "ShopScreen";
inline constexpr const char* ConfirmName = "ShopConfirm";

struct ShopLinks {
    engine::Component* strip = nullptr;           // the home strip (IScreenStrip)
    UIExchangeResource* exchange = nullptr;       // the village's exchange dialog
    CardCollectionController* cards = nullptr;    // the player's card collection
    engine::Component* chestDrop = nullptr;       // the chest drop window (IChestDrop), if any
    engine::Transform* overlays = nullptr;        // full-screen popups go here
};

// Under `screen` (a full-screen rect); the popup under `links.overlays`, or `screen` without.
UIShop& BuildShopScreen(engine::Transform& screen, const ShopLinks& links);

// The Boards and Coins tiles' amounts; each costs one Gem a hundred.
inline constexpr int ExchangeAmounts[] = {500, 1000, 5000};

}  // namespace content::shop
