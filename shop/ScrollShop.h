#pragma once
// The shop's chest carousel: the centred chest is the selected one, its toggle on and its price
// on the purchase button. Buying pays Coins (the missing ones offered for Gems first), rolls the
// chest into the card collection and plays the opening, without the drop window.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ChestType.h"

namespace engine {
class Button;
class RectTransform;
class ScrollSnap;
class Text;
class Toggle;
}  // namespace engine
class CardCollectionController;
class ScrollChest;

class ScrollShop : public engine::Component {
public:
    engine::Ref<engine::Button> _purchaseButton;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<CardCollectionController> _cardCollection;
    engine::Ref<engine::ScrollSnap> _scrollSnap;
    std::vector<engine::Ref<ScrollChest>> _scrollChests;
    std::vector<engine::Ref<engine::Toggle>> _toggles;  // one per chest, same order
    // The village menus' exchange dialog (an IExchangeResource).
    engine::Ref<engine::Component> _exchangeResourceMenu;

    // The last chest the carousel reported.
    engine::Ref<ScrollChest> current;

    // Bound to the carousel's item-selected event; an index outside the chests is ignored.
    void OnChestSelected(engine::RectTransform* item, int number);
    // Tests the price at the tap: Coins enough opens the chest, else the exchange dialog offers
    // what is missing and opens it after.
    void Purchase();

protected:
    void Start() override;

private:
    void OpenChest(Enums::ChestType chestType);
};
