/*
 * Offers a missing resource for Gems through one reusable dialog. SetDescription stores the
 * amount, which GemsCost prices, then arms the button with either a purchase or a trip to the
 * shop, and shows the dialog. A purchase tap hides the dialog, exchanges the resources and runs
 * the caller's next step.
 */
#include "shop/UIExchangeResource.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/ResourceTypeExtensions.h"
#include "foundation/input/IMenuSwitchboard.h"
#include "foundation/profile/PlayerData.h"
#include "ui/ShelvesTip.h"

void UIExchangeResource::SetDescription(ResourceType resourceType, int count, std::function<void()> action,
                                        std::optional<std::string> description) {
    _playerData = Scriptables::GetScriptable<PlayerData>();
    if (_description) {
        // A caller's description is completed with the resource name and amount; without one the
        // fixed question is used.
        _description->SetText(description ? fmt::format("{0} {1} ({2})?", *description, EnumName(resourceType), count)
                                          : std::string(Description));
    }
    // Must be stored before GemsCost is called below, since the price is worked out from it: 180
    // costs 1 Gem, 250 costs 2.
    _targetResourceCount = count;
    CheckPurchaseOpportunity(GemsCost(), resourceType, std::move(action));
    ShowSelf(true);
}

void UIExchangeResource::CheckPurchaseOpportunity(int gemsCost, ResourceType resourceType, std::function<void()> action) {
    if (_priceText) _priceText->SetText(std::to_string(gemsCost));
    // Gems cannot be bought with Gems, so the price is blanked and the button leads to the shop.
    if (resourceType == ResourceType::Gems) {
        if (_priceText) _priceText->SetText("");
        MoveToShop();
        return;
    }
    if (!ResourceTypeExtensions::EnoughResource(ResourceType::Gems, gemsCost)) {
        MoveToShop();
        return;
    }
    SetLook(_greenSprite);
    SetAction([this, resourceType, action = std::move(action)] {
        // The Gems may have been spent while the dialog was open: then nothing is bought.
        if (!ResourceTypeExtensions::EnoughResource(ResourceType::Gems, GemsCost())) {
            GoToShop();
            return;
        }
        // Hidden before the step runs, so a step that shows this dialog again is not undone by a
        // late hide.
        ShowSelf(false);
        // Paid before the step, because the step may spend what was just bought, as opening a
        // chest does.
        PaymentCost(_targetResourceCount, resourceType);
        if (action) action();
    });
}

void UIExchangeResource::PaymentCost(int resourceCount, ResourceType resourceType) {
    if (resourceType == ResourceType::Gems || !_playerData) return;
    SmartValues::SavedIntValue* bought = _playerData->Resource(resourceType);
    if (!bought) return;
    bought->SetValue(bought->Value() + resourceCount);
    _playerData->Gems().SetValue(_playerData->Gems().Value() - GemsCost());
}

void UIExchangeResource::MoveToShop() {
    // Only arms the button; the player leaves for the shop on the tap.
    SetLook(_redSprite);
    SetAction([this] { GoToShop(); });
}

void UIExchangeResource::GoToShop() {
    if (auto* menus = dynamic_cast<Quenth::IMenuSwitchboard*>(_villageManager.Get())) menus->CloseMenu();
    else engine::Debug::LogError("[UIExchangeResource] No village menu switchboard to close");
    if (auto* strip = dynamic_cast<IScreenStrip*>(_screensScroll.Get())) strip->MoveToScreen(ShopScreenIndex, true);
    else engine::Debug::LogError("[UIExchangeResource] No screen strip to reach the shop");
}

void UIExchangeResource::SetAction(std::function<void()> action) {
    if (!_buyButton) return;
    // The dialog is reused, so without this a tap would also run the steps of earlier offers.
    _buyButton->onClick.RemoveAllListeners();
    _buyButton->onClick.AddListener(*this, std::move(action));
}

void UIExchangeResource::SetLook(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!_buyButton) return;
    if (auto* image = dynamic_cast<engine::Image*>(_buyButton->targetGraphic.Get())) image->SetSprite(sprite);
}

void UIExchangeResource::ShowSelf(bool active) {
    // Visibility goes through the menu switchboard rather than this object's own active flag.
    if (auto* menus = dynamic_cast<Quenth::IMenuSwitchboard*>(_villageManager.Get())) menus->SetActiveExchangeResourceMenu(active);
    else engine::Debug::LogError("[UIExchangeResource] No village menu switchboard to show the dialog through");
}
