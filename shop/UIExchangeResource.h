#pragma once
// The "not enough resources" dialog of the home scene: offers a missing amount of Logs,
// Treasures, Boards or Coins for Gems (one Gem a hundred, at least one) and then runs the
// paying screen's next step; when the Gems fall short, or Gems themselves are missing, its
// button leads to the shop instead.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ResourceType.h"
#include "foundation/input/IExchangeResource.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PlayerData;

class UIExchangeResource : public engine::Component, public IExchangeResource {
public:
    static constexpr const char* Description = "You don't have enough resources. Do you want to buy:";
    static constexpr int ShopScreenIndex = 0;

    engine::Ref<engine::Button> _buyButton;  // its target graphic shows the green or red sprite
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _description;
    // The home scene's screen strip (IScreenStrip) and the village menu switchboard (IMenuSwitchboard).
    engine::Ref<engine::Component> _screensScroll;
    engine::Ref<engine::Component> _villageManager;
    std::shared_ptr<engine::Sprite> _redSprite;
    std::shared_ptr<engine::Sprite> _greenSprite;

    // Fills and shows the dialog; charges nothing.
    void SetDescription(ResourceType resourceType, int count, std::function<void()> action,
                        std::optional<std::string> description) override;
    // 1 below a hundred, else a Gem for every whole hundred.
    int GemsCost() const { return _targetResourceCount < 100 ? 1 : _targetResourceCount / 100; }

private:
    void CheckPurchaseOpportunity(int gemsCost, ResourceType resourceType, std::function<void()> action);
    // Adds the count to the resource, then takes the Gems; Gems themselves are never sold.
    void PaymentCost(int resourceCount, ResourceType resourceType);
    void MoveToShop();
    void GoToShop();
    void SetAction(std::function<void()> action);
    void SetLook(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowSelf(bool active);

    std::shared_ptr<PlayerData> _playerData;
    int _targetResourceCount = 0;
};
