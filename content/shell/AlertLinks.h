#pragma once
// What the home scene's badges hear of the village and the army, linked to the real sources as
// they exist: for now the upgrade timers (a building finished its upgrade or construction).
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "ui/AlertSources.h"

class VillageUpgrades;

namespace content::shell {

class AlertLinks : public engine::Component, public IAlertUpgrades {
public:
    engine::Event<>& OnMemberUpgraded() override { return memberUpgraded_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<> memberUpgraded_;
    std::shared_ptr<VillageUpgrades> upgrades_;
    std::optional<engine::EventToken> upgradedToken_;
};

}  // namespace content::shell
