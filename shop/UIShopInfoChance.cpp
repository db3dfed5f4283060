/*
 * Turns a chest's cumulative bounds into separate shares and prints them as percentages, leaving
 * unset labels alone.
 */
#include "shop/UIShopInfoChance.h"

#include <algorithm>

#include "army/ChestButton.h"
#include "engine/ui/Text.h"
#include "foundation/config/ChestConfig.h"
#include "foundation/helpers/NumberFormat.h"

namespace UI::UIShop {
namespace {

void Show(const engine::Ref<engine::Text>& label, float share) {
    if (engine::Text* text = label.Get()) text->SetText(NumberFormat::P0(share));
}

}  // namespace

UIShopInfoChance::Shares UIShopInfoChance::SharesOf(const ChestConfig& row) {
    // Each bound is clamped to no less than the one before, so no difference is negative: 0.05,
    // 0.2 and 0.5 give legendary 0.05, epic 0.15, rare 0.3, common 0.5.
    const float legendary = std::clamp(row.legendaryChance, 0.0f, FullPercent);
    const float epic = std::clamp(row.epicChance, legendary, FullPercent);
    const float rare = std::clamp(row.rareChanse, epic, FullPercent);
    return Shares{FullPercent - rare, rare - epic, epic - legendary, legendary};
}

void UIShopInfoChance::SetChestType(Enums::ChestType chestType) {
    const auto row = ChestButton::RowAtPlayerLevel(chestType);
    // Without a row the labels keep their earlier text.
    if (!row) return;
    const Shares shares = SharesOf(*row);
    Show(_commonChance, shares.common);
    Show(_rareChance, shares.rare);
    Show(_epicChance, shares.epic);
    Show(_legendChance, shares.legendary);
}

}  // namespace UI::UIShop
