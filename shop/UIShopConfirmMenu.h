#pragma once
// The shop's one buy popup: a chest (name, picture, card count, price and drop chances), an
// amount of a currency for Gems, or a Gem pack for the store's price. Its buy button runs the
// installed purchase step and then hides the popup; the step tests the price again at the tap.
#include <functional>
#include <memory>
#include <string>

#include "army/ChestPopups.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ResourceType.h"
#include "shop/GemsIdExtensions.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine
struct ChestConfig;

namespace UI::UIShop {

class UIShopInfoChance;

class UIShopConfirmMenu : public engine::Component, public IChestConfirm {
public:
    static constexpr const char* CardsCount = "Cards\nx ";
    static constexpr const char* XCount = "x ";
    static constexpr const char* Buy = "Buy ";
    static constexpr const char* Question = "?";
    static constexpr float HugeBoxScale = 1.15f;
    static constexpr float VfxDegreesPerSecond = 30.0f;

    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<engine::Text> _menuName;
    engine::Ref<engine::Text> _cardsCountText;
    engine::Ref<engine::GameObject> _cardsCount;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Image> _priceImage;
    engine::Ref<engine::GameObject> _priceImageHolder;
    engine::Ref<engine::Text> _fullPrice;
    engine::Ref<engine::Image> _image;
    // The drop-chance panel the info button opens.
    engine::Ref<UIShopInfoChance> _infoChance;
    // The drop chances on one label, one line a rarity, where the popup has no panel for them.
    engine::Ref<engine::Text> _chancesText;
    engine::Ref<engine::RectTransform> _vfx;
    engine::Color _white = engine::Color::white();
    engine::Color _red{0.69f, 0.35f, 0.26f, 1.0f};

    void SelectChest(Enums::ChestType chestType, std::function<void()> action) override;
    // `price` Gems for `resourceCount` of the resource.
    void SelectResource(ResourceType resourceType, int price, int resourceCount, std::function<void()> action);
    // Buying starts the store purchase of the pack; the Gems come only with the store's delivery.
    void SelectGems(GemsId gemsId);

    // Replaces every step code installed: a tap runs `action`, then hides the popup.
    void SetBuyButtonAction(std::function<void()> action);
    // White when the player holds the price in that currency, else red.
    void SetPrice(int price, ResourceType currency);
    // true for an amount (its label shown), false for a chest (card count and info button shown).
    void SetActiveObjects(bool value);

    // The shares a roll gives with every pool filled: the table holds upper bounds, not shares.
    static std::string ChancesText(const ChestConfig& row);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void SetImage(std::shared_ptr<engine::Sprite> sprite, float scale);
};

}  // namespace UI::UIShop
