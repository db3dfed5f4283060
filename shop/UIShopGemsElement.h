#pragma once
// A shop tile selling one of the store's Gem packs for real money. Its price is the store's own
// text, so until the store is ready the tile shows "…" and opens nothing; a store that failed
// to start shows "Unavailable" for the whole run.
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shop/GemsIdExtensions.h"

namespace engine {
class Text;
}
namespace UI::UIShop {
class UIShopConfirmMenu;
}

class UIShopGemsElement : public engine::Component {
public:
    static constexpr const char* Waiting = "\xE2\x80\xA6";  // "…"
    static constexpr const char* Unavailable = "Unavailable";

    GemsId _gemsId = GemsId::crystalls_small_pack;
    engine::Ref<engine::Text> _targetResourceCountText;
    engine::Ref<engine::Text> _gemsCostText;
    engine::Ref<UI::UIShop::UIShopConfirmMenu> _shopConfirmMenu;

    void BuyResource();
    // The store's price text, "…" before the store is ready, "Unavailable" after it failed.
    static std::string PriceText(GemsId gemsId);

protected:
    void Start() override;

private:
    void Refresh();
};
