#pragma once
// A shop tile selling a fixed amount of one currency for Gems, at the exchange dialog's rate.
// The buy popup shows it; the price is tested again at the tap, so Gems spent meanwhile lead to
// the exchange dialog (and from there to the Gem packs) instead of a negative balance.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ResourceType.h"

namespace engine {
class Text;
}
namespace UI::UIShop {
class UIShopConfirmMenu;
}

class UIShopExchangeElement : public engine::Component {
public:
    int _targetResourceCount = 0;
    ResourceType _resourceType = ResourceType::Coins;
    engine::Ref<engine::Text> _targetResourceCountText;
    engine::Ref<engine::Text> _gemsCostText;
    engine::Ref<UI::UIShop::UIShopConfirmMenu> _shopConfirmMenu;
    float _priceRealMoney = 0.0f;
    // The village menus' exchange dialog (an IExchangeResource).
    engine::Ref<engine::Component> _exchangeResourceMenu;

    int GemsCost() const { return _targetResourceCount < 100 ? 1 : _targetResourceCount / 100; }
    // A Gems tile sells nothing here: Gems come from the store's packs.
    void BuyResource();

protected:
    void Start() override;

private:
    void BuyStep();
    void Exchange();
};
