#pragma once
// What the home scene's badges hear of the village and the army, linked to the real sources as
// they exist: the upgrade timers (a building finished its upgrade or construction), the card
// store and the ship store.
#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "ui/AlertSources.h"

class CardCollectionController;
class ShipStorage;
class VillageUpgrades;

namespace content::shell {

class AlertLinks : public engine::Component, public IAlertUpgrades, public IAlertCards, public IAlertShips {
public:
    engine::Ref<ShipStorage> _shipStorage;
    engine::Ref<CardCollectionController> _cardCollection;

    engine::Event<>& OnMemberUpgraded() override { return memberUpgraded_; }
    engine::Event<int>& OnCardAdded() override;
    // No card list is shown until the card screens come.
    bool CollectionShown() const override { return false; }
    engine::Event<>& OnShipAdded() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<> memberUpgraded_;
    engine::Event<int> noCards_;
    engine::Event<> noShips_;
    std::shared_ptr<VillageUpgrades> upgrades_;
    std::optional<engine::EventToken> upgradedToken_;
};

}  // namespace content::shell
