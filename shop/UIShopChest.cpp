/*
 * Writes the tile's labels once at start, taking the price from the linked chest button's type.
 */
#include "shop/UIShopChest.h"

#include "army/ChestButton.h"
#include "engine/ui/Text.h"
#include "foundation/config/ChestConfig.h"

namespace UI::UIShop {

void UIShopChest::Start() {
    if (engine::Text* count = _chestCountText.Get()) count->SetText("x1");
    ChestButton* button = _chestButton.Get();
    // With no row for the player's level, the label keeps its text.
    if (engine::Text* cost = _coinsCostText.Get(); cost && button)
        if (const auto row = ChestButton::RowAtPlayerLevel(button->ChestType())) cost->SetText(std::to_string(row->price));
}

}  // namespace UI::UIShop
