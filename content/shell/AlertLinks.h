#pragma once
// What the home scene's badges hear of the village and the army: the upgrade timers (a building
// finished its upgrade or construction), the village's building store and build shop, the card
// store and the ship store.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "ui/AlertSources.h"

class BuilderController;
class CardCollectionController;
class ShipStorage;
class StoreController;
class VillageUpgrades;

namespace content::shell {

class AlertLinks : public engine::Component,
                   public IAlertUpgrades,
                   public IAlertCards,
                   public IAlertShips,
                   public IAlertBuildingStore,
                   public IAlertBuildingOffer {
public:
    engine::Ref<StoreController> _storeController;
    engine::Ref<BuilderController> _builderController;
    engine::Ref<ShipStorage> _shipStorage;
    engine::Ref<CardCollectionController> _cardCollection;

    engine::Event<>& OnMemberUpgraded() override { return memberUpgraded_; }
    engine::Event<int>& OnCardAdded() override;
    // The card list's object is open on the card screen.
    bool CollectionShown() const override;
    engine::Event<>& OnShipAdded() override;
    int StoredBuildingsCount() const override;
    engine::Event<>& OnBuildingAdded() override;
    engine::Event<>& OnBuildingRemoved() override;
    std::vector<BuildingType> AvaliableBuildings() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<> memberUpgraded_;
    engine::Event<int> noCards_;
    engine::Event<> noShips_;
    engine::Event<> noStoreAdded_;
    engine::Event<> noStoreRemoved_;
    std::shared_ptr<VillageUpgrades> upgrades_;
    std::optional<engine::EventToken> upgradedToken_;
};

}  // namespace content::shell
