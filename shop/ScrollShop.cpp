/*
 * Keeps one chest of the carousel selected and sells it. Start selects the first chest and wires
 * the taps; a tap on a chest only scrolls the carousel, and OnChestSelected then moves the
 * selection, stored in current. Purchase reads current, and either opens the chest directly or
 * hands the opening to the exchange dialog as its next step.
 */
#include "shop/ScrollShop.h"

#include "army/CardCollectionController.h"
#include "army/ChestButton.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/config/ChestConfig.h"
#include "foundation/input/IExchangeResource.h"
#include "foundation/profile/PlayerData.h"
#include "shop/ScrollChest.h"

void ScrollShop::Start() {
    if (_toggles.size() < _scrollChests.size())
        engine::Debug::LogError("[ScrollShop] {0} chests and only {1} toggles; the chests without one show none",
                                _scrollChests.size(), _toggles.size());
    // Selects the first chest without waiting for a carousel event, so the price and current are
    // set before the first tap. With no chests this logs and selects nothing.
    OnChestSelected(nullptr, 0);
    if (engine::Button* buy = _purchaseButton.Get()) buy->onClick.AddListener(*this, [this] { Purchase(); });
    for (const auto& chest : _scrollChests) {
        if (ScrollChest* live = chest.Get())
            live->OnClick.Add(*this, [this](int index) {
                if (engine::ScrollSnap* snap = _scrollSnap.Get()) snap->ScrollToIndex(index, true);
            });
    }
}

void ScrollShop::OnChestSelected(engine::RectTransform*, int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= _scrollChests.size()) {
        engine::Debug::LogError("[ScrollShop] Chest {0} is not one of the {1} chests; the selection stays", number,
                                _scrollChests.size());
        return;
    }
    // Clears the whole list instead of tracking the previous chest. Reselecting the same chest
    // therefore also works: its shrinking tween is replaced at once by the growing one in Select.
    for (std::size_t i = 0; i < _scrollChests.size(); ++i) {
        if (ScrollChest* chest = _scrollChests[i].Get()) chest->Deselect();
        if (i < _toggles.size())
            if (engine::Toggle* toggle = _toggles[i].Get()) toggle->SetIsOn(false);
    }
    const auto index = static_cast<std::size_t>(number);
    current = _scrollChests[index];
    if (index < _toggles.size())
        if (engine::Toggle* toggle = _toggles[index].Get()) toggle->SetIsOn(true);
    // If the chest no longer exists, the price label keeps its old text and Purchase returns
    // early.
    ScrollChest* chest = current.Get();
    if (!chest) return;
    chest->Select();
    if (engine::Text* price = _priceText.Get())
        if (const auto row = ChestButton::RowAtPlayerLevel(chest->ChestType())) price->SetText(std::to_string(row->price));
}

void ScrollShop::Purchase() {
    ScrollChest* chest = current.Get();
    if (!chest) return;
    const Enums::ChestType type = chest->ChestType();
    const auto row = ChestButton::RowAtPlayerLevel(type);
    const auto profile = PlayerData::Registered();
    if (!row || !profile) return;
    const int coins = profile->Coins().Value();
    if (coins >= row->price) {
        OpenChest(type);
        return;
    }
    auto* exchange = dynamic_cast<IExchangeResource*>(_exchangeResourceMenu.Get());
    if (!exchange) {
        engine::Debug::LogError("[ScrollShop] No exchange dialog to offer the missing Coins; nothing was bought");
        return;
    }
    // Asks only for the shortfall: at a price of 500 with 320 Coins it offers 180. The step holds
    // a Ref because the shop may be gone when the dialog runs it, and a copy of the type so a
    // later selection cannot change which chest opens.
    exchange->SetDescription(ResourceType::Coins, row->price - coins,
                             [self = engine::Ref<ScrollShop>(this), type] {
                                 if (ScrollShop* shop = self.Get()) shop->OpenChest(type);
                             },
                             std::nullopt);
}

void ScrollShop::OpenChest(Enums::ChestType chestType) {
    CardCollectionController* collection = _cardCollection.Get();
    if (!collection) {
        engine::Debug::LogError("[ScrollShop] No card collection to put the chest's cards in; nothing was taken");
        return;
    }
    // An empty result means no reward to show, so no opening is played.
    if (const auto reward = ChestButton::PayAndRoll(chestType, *collection)) ChestButton::ShowOpening(*reward, chestType, {});
}
