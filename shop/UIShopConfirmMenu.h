#pragma once
// The shop's buy popup, as a chest purchase shows it: the chest's name, picture, card count,
// price and drop chances, and a buy button that runs the purchase step and hides the popup.
#include <functional>
#include <string>

#include "army/ChestPopups.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ResourceType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct ChestConfig;

namespace UI::UIShop {

class UIShopConfirmMenu : public engine::Component, public IChestConfirm {
public:
    static constexpr const char* CardsCount = "Cards\nx ";
    static constexpr float HugeBoxScale = 1.15f;

    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _infoButton;
    engine::Ref<engine::Text> _menuName;
    engine::Ref<engine::Text> _cardsCountText;
    engine::Ref<engine::GameObject> _cardsCount;
    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Image> _priceImage;
    engine::Ref<engine::GameObject> _priceImageHolder;
    engine::Ref<engine::Image> _image;
    // The drop chances, one line a rarity.
    engine::Ref<engine::Text> _chancesText;
    engine::Color _white = engine::Color::white();
    engine::Color _red{0.69f, 0.35f, 0.26f, 1.0f};

    void SelectChest(Enums::ChestType chestType, std::function<void()> action) override;
    // The shares a roll gives with every pool filled: the table holds upper bounds, not shares.
    static std::string ChancesText(const ChestConfig& row);

private:
    void SetBuyButtonAction(std::function<void()> action);
    void SetPrice(int price, ResourceType currency);
};

}  // namespace UI::UIShop
