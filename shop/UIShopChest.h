#pragma once
// A chest tile of the shop: one chest for its price in Coins; its button is the chest's own
// purchase button.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}
class ChestButton;

namespace UI::UIShop {

class UIShopChest : public engine::Component {
public:
    engine::Ref<engine::Text> _chestCountText;
    engine::Ref<engine::Text> _coinsCostText;
    engine::Ref<ChestButton> _chestButton;

protected:
    void Start() override;
};

}  // namespace UI::UIShop
