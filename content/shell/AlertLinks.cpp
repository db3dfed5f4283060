/*
 * Adapts the village and army components to the interfaces the badges read. Events and queries are
 * forwarded to the linked component; while a link is unset, an event that never fires, a zero or
 * an empty list stands in. Finished upgrades are relayed through an event owned here, so its
 * listeners stay attached while the subscription behind it is made on enable and dropped on
 * disable.
 */
#include "content/shell/AlertLinks.h"

#include "army/CardCollectionController.h"
#include "army/ShipStorage.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/Scriptables.h"
#include "village/BuilderController.h"
#include "village/StoreController.h"
#include "village/VillageUpgrades.h"

namespace content::shell {

// The stores' own events: they live and die with the scene, like the badges.
engine::Event<int>& AlertLinks::OnCardAdded() { return _cardCollection ? _cardCollection->OnCardAdded : noCards_; }
engine::Event<>& AlertLinks::OnShipAdded() { return _shipStorage ? _shipStorage->OnShipAdded : noShips_; }
engine::Event<>& AlertLinks::OnBuildingAdded() { return _storeController ? _storeController->OnBuildingAdded : noStoreAdded_; }
engine::Event<>& AlertLinks::OnBuildingRemoved() { return _storeController ? _storeController->OnBuildingRemoved : noStoreRemoved_; }

// A hidden parent counts as closed too.
bool AlertLinks::CollectionShown() const { return _cardCollection && _cardCollection->gameObject().activeInHierarchy(); }

int AlertLinks::StoredBuildingsCount() const {
    return _storeController ? static_cast<int>(_storeController->StoredBuildings().size()) : 0;
}

std::vector<BuildingType> AlertLinks::AvaliableBuildings() const {
    return _builderController ? _builderController->AvaliableBuildings() : std::vector<BuildingType>{};
}

void AlertLinks::OnEnable() {
    // Without registered upgrades there is no subscription, and OnDisable then finds both members
    // empty.
    if (!Scriptables::Has<VillageUpgrades>()) return;
    upgrades_ = Scriptables::GetScriptable<VillageUpgrades>();
    upgradedToken_ = upgrades_->OnMemberUpgraded.Add(*this, [this](const std::shared_ptr<UpgradeableBuilding>&) { memberUpgraded_.Invoke(); });
}

void AlertLinks::OnDisable() {
    // The token is needed for removal, so it is cleared afterwards.
    if (upgrades_ && upgradedToken_) upgrades_->OnMemberUpgraded.Remove(*upgradedToken_);
    upgradedToken_.reset();
    upgrades_.reset();
}

}  // namespace content::shell
