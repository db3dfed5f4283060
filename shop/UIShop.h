#pragma once
// The shop screen's way in: moves the home strip to the shop and scrolls to one of its sections
// (chests 0, Gem packs 1, Boards 2, Coins 3; any other number the Gem packs), reporting the
// resource sections to analytics.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}
namespace UI::Elements {
class ScrollHelper;
}

class UIShop : public engine::Component {
public:
    engine::Ref<UI::Elements::ScrollHelper> _scrollHelper;
    engine::Ref<engine::Component> _screensScroll;  // the home strip (an IScreenStrip)
    int _shopScreenIndex = 0;
    engine::Ref<engine::RectTransform> _chestsRect;
    engine::Ref<engine::RectTransform> _gemsRect;
    engine::Ref<engine::RectTransform> _boardsRect;
    engine::Ref<engine::RectTransform> _coinsRect;

    void MoveToShopCategory(int shopCategoryIndex);
};
