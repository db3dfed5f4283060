#pragma once
// The production component on the models of the Treasury and the Workshop: what the model
// converts, from how much waiting money a tap collects instead of selecting, and the building
// it belongs to. The conversion itself is VillageResourceProcessor's.
#include <memory>

#include "engine/scene/Component.h"
#include "foundation/enums/ResourceType.h"

class Building;

enum class TypeProcessing : int {
    ToBoards = 0,  // Logs into Boards
    ToCoins = 1,   // Treasures into Coins
};

class BuildingProcessing : public engine::Component {
public:
    TypeProcessing typeProcessing = TypeProcessing::ToBoards;
    int resourcesCountForMarker = 10;

    TypeProcessing GetTypeProcessing() const { return typeProcessing; }
    // The money this model's building produces: Boards or Coins.
    ResourceType Product() const;
    // The converted amount waiting in the building.
    int WaitingCount() const;
    // Pays the waiting amount into the profile.
    void CollectResource();

    std::shared_ptr<Building> LinkedBuilding() const { return linkedBuilding_.lock(); }
    void SetLinkedBuilding(std::weak_ptr<Building> building) { linkedBuilding_ = std::move(building); }

private:
    std::weak_ptr<Building> linkedBuilding_;
};
