#include "content/army/ChestStandIns.h"

#include "engine/scene/GameObject.h"

namespace content::army {

bool ExchangeSwitchboardStandIn::AllIsInactive() const {
    const engine::GameObject* menu = _exchangeResourceMenu.Get();
    return !menu || !menu->activeSelf();
}

void ExchangeSwitchboardStandIn::SetActiveExchangeResourceMenu(bool active) {
    if (auto* menu = _exchangeResourceMenu.Get()) menu->SetActive(active);
}

}  // namespace content::army
