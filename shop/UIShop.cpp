/*
 * Brings the player to a section of the shop in two independent steps: the home strip moves to the
 * shop screen, then the section's anchor is scrolled into view. The analytics event is sent
 * between them, whether or not the strip or anchor was found.
 */
#include "shop/UIShop.h"

#include <optional>

#include "analytics/Analytic.h"
#include "analytics/events/TransitionEvents.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScrollHelper.h"
#include "ui/ShelvesTip.h"

void UIShop::MoveToShopCategory(int shopCategoryIndex) {
    if (auto* strip = dynamic_cast<IScreenStrip*>(_screensScroll.Get())) strip->MoveToScreen(_shopScreenIndex, true);
    else engine::Debug::LogError("[UIShop] No screen strip to reach the shop");
    engine::RectTransform* anchor = nullptr;
    std::optional<ResourceType> reported;
    switch (shopCategoryIndex) {
        case 0: anchor = _chestsRect.Get(); break;
        case 2: anchor = _boardsRect.Get(); reported = ResourceType::Boards; break;
        case 3: anchor = _coinsRect.Get(); reported = ResourceType::Coins; break;
        // Index 1 shares the default's anchor but is reported; an unknown index scrolls to the
        // same place without an event.
        case 1: reported = ResourceType::Gems; [[fallthrough]];
        default: anchor = _gemsRect.Get(); break;
    }
    if (reported) Analytics::Analytic::FireEvent(Analytics::Events::Transition::TransitionToShopEvent(*reported));
    if (UI::Elements::ScrollHelper* scroller = _scrollHelper.Get(); scroller && anchor) scroller->ScrollToItem(*anchor, true);
}
