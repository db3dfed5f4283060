/*
 * Shows one pack's gem count and store price and passes a tap on to the buy popup. Start fills
 * both labels, then has the store's ready and failed events run Refresh, which asks PriceText
 * again. BuyResource looks the product up anew at the tap instead of trusting the label.
 */
#include "shop/UIShopGemsElement.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "shop/IAPController.h"
#include "shop/UIShopConfirmMenu.h"

std::string UIShopGemsElement::PriceText(GemsId gemsId) {
    if (!IAP::IAPController::InstanceExists()) return Unavailable;
    const IAP::IAPController& store = IAP::IAPController::Instance();
    // Failure is tested before the lookup, because a null product alone reads as still waiting.
    if (store.StoreFailed()) return Unavailable;
    const services::StoreProduct* product = store.GetProduct(gemsId);
    return product ? product->localizedPriceString : Waiting;
}

void UIShopGemsElement::Start() {
    if (engine::Text* count = _targetResourceCountText.Get())
        count->SetText(std::to_string(IAP::GemsIdExtensions::GemsCount(_gemsId)));
    // Shows the store's present state at once; the handlers below cover later changes.
    Refresh();
    if (IAP::IAPController::InstanceExists()) {
        IAP::IAPController& store = IAP::IAPController::Instance();
        store.OnStoreReady.Add(*this, [this] { Refresh(); });
        store.OnStoreFailed.Add(*this, [this](services::InitializationFailureReason) { Refresh(); });
    }
}

void UIShopGemsElement::Refresh() {
    if (engine::Text* cost = _gemsCostText.Get()) cost->SetText(PriceText(_gemsId));
}

void UIShopGemsElement::BuyResource() {
    // GetProduct is null while waiting, so the popup stays closed then too.
    if (!IAP::IAPController::InstanceExists() || !IAP::IAPController::Instance().GetProduct(_gemsId)) {
        engine::Debug::LogWarning("[UIShopGemsElement] The store is not ready; {0} cannot be offered", std::string(EnumName(_gemsId)));
        return;
    }
    if (UI::UIShop::UIShopConfirmMenu* menu = _shopConfirmMenu.Get()) menu->SelectGems(_gemsId);
    else engine::Debug::LogError("[UIShopGemsElement] No buy popup for {0}", std::string(EnumName(_gemsId)));
}
