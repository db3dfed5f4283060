#pragma once
// A plain stand-in for the village menus' handling of the exchange dialog, so a chest can be
// bought in the home scene before the village menu switchboard exists. The village screen
// replaces it with its own.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/input/IMenuSwitchboard.h"

namespace engine {
class GameObject;
}

namespace content::army {

// Shows and hides the exchange dialog for it, as the village menu switchboard will.
class ExchangeSwitchboardStandIn : public engine::Component, public Quenth::IMenuSwitchboard {
public:
    engine::Ref<engine::GameObject> _exchangeResourceMenu;

    bool AllIsInactive() const override;
    void CloseMenu() override { SetActiveExchangeResourceMenu(false); }
    void SetActiveExchangeResourceMenu(bool active) override;
};

}  // namespace content::army
