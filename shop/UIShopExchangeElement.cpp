/*
 * Sells a fixed amount of a currency for Gems in two stages. BuyResource only opens the confirm
 * popup, and the popup's button calls BuyStep, which reads the balance afresh and either exchanges
 * or offers the missing Gems. Both the tile's label and the charge use GemsCost, so they agree.
 */
#include "shop/UIShopExchangeElement.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/NumberFormat.h"
#include "foundation/input/IExchangeResource.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/values/SavedIntValue.h"
#include "shop/UIShopConfirmMenu.h"

void UIShopExchangeElement::Start() {
    // A Gems tile shows its real-money price with a dollar sign; other tiles show their cost in
    // Gems.
    if (engine::Text* cost = _gemsCostText.Get())
        cost->SetText(_resourceType == ResourceType::Gems ? NumberFormat::Shortest(_priceRealMoney) + "$"
                                                          : std::to_string(GemsCost()));
    if (engine::Text* count = _targetResourceCountText.Get()) count->SetText(std::to_string(_targetResourceCount));
}

void UIShopExchangeElement::BuyResource() {
    if (_resourceType == ResourceType::Gems) return;
    UI::UIShop::UIShopConfirmMenu* menu = _shopConfirmMenu.Get();
    if (!menu) {
        engine::Debug::LogError("[UIShopExchangeElement] No buy popup for {0}", std::string(EnumName(_resourceType)));
        return;
    }
    // The popup can outlive the tile, so the step holds a Ref and does nothing once the tile is
    // gone.
    menu->SelectResource(_resourceType, GemsCost(), _targetResourceCount, [self = engine::Ref<UIShopExchangeElement>(this)] {
        if (UIShopExchangeElement* tile = self.Get()) tile->BuyStep();
    });
}

void UIShopExchangeElement::BuyStep() {
    const auto profile = PlayerData::Registered();
    if (!profile) return;
    const int gems = profile->Gems().Value();
    if (gems >= GemsCost()) {
        Exchange();
        return;
    }
    auto* exchange = dynamic_cast<IExchangeResource*>(_exchangeResourceMenu.Get());
    if (!exchange) {
        engine::Debug::LogError("[UIShopExchangeElement] No exchange dialog to offer the missing Gems; nothing was bought");
        return;
    }
    // Passes just the shortfall: 1200 of a resource costs 12 Gems, so with 7 held it asks for 5.
    // No next step is given, so the purchase does not resume by itself.
    exchange->SetDescription(ResourceType::Gems, GemsCost() - gems, nullptr, std::nullopt);
}

void UIShopExchangeElement::Exchange() {
    const auto profile = PlayerData::Registered();
    SmartValues::SavedIntValue* bought = profile ? profile->Resource(_resourceType) : nullptr;
    // Leaves before any Gems are taken when there is no profile or no stored value to add to.
    if (!bought) return;
    bought->SetValue(bought->Value() + _targetResourceCount);
    profile->Gems().SetValue(profile->Gems().Value() - GemsCost());
}
