#pragma once
// The drop chances of a chest at the player's level, one label a rarity. The table holds upper
// bounds of one draw (legendary below the first, epic below the second, rare below the third),
// so each label shows the share a roll gives that rarity with every pool filled.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/ChestType.h"

namespace engine {
class Text;
}
struct ChestConfig;

namespace UI::UIShop {

class UIShopInfoChance : public engine::Component {
public:
    static constexpr float FullPercent = 1.0f;

    struct Shares {
        float common = 0.0f;
        float rare = 0.0f;
        float epic = 0.0f;
        float legendary = 0.0f;
    };

    engine::Ref<engine::Text> _commonChance;
    engine::Ref<engine::Text> _rareChance;
    engine::Ref<engine::Text> _epicChance;
    engine::Ref<engine::Text> _legendChance;

    // Write-only, as a property: fills the four labels from the chest's row.
    void SetChestType(Enums::ChestType chestType);

    // Never below 0, whatever order the table's bounds come in.
    static Shares SharesOf(const ChestConfig& row);
};

}  // namespace UI::UIShop
