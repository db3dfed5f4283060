#pragma once
// What the badges hear of the village and the army, which are built on top of the shell. The
// village's and army's components (or content's links to them) implement these.
#include <vector>

#include "engine/core/Event.h"
#include "foundation/enums/BuildingType.h"

// The store of removed buildings.
class IAlertBuildingStore {
public:
    virtual ~IAlertBuildingStore() = default;
    virtual int StoredBuildingsCount() const = 0;
    virtual engine::Event<>& OnBuildingAdded() = 0;
    virtual engine::Event<>& OnBuildingRemoved() = 0;
};

// The build shop.
class IAlertBuildingOffer {
public:
    virtual ~IAlertBuildingOffer() = default;
    // The building types the shop offers now.
    virtual std::vector<BuildingType> AvaliableBuildings() const = 0;
};

// The card collection.
class IAlertCards {
public:
    virtual ~IAlertCards() = default;
    virtual engine::Event<int>& OnCardAdded() = 0;
    // Whether the card list is open on the card screen.
    virtual bool CollectionShown() const = 0;
};

// The ship store.
class IAlertShips {
public:
    virtual ~IAlertShips() = default;
    virtual engine::Event<>& OnShipAdded() = 0;
};

// The upgrade timers.
class IAlertUpgrades {
public:
    virtual ~IAlertUpgrades() = default;
    // A building finished an upgrade or its construction.
    virtual engine::Event<>& OnMemberUpgraded() = 0;
};
