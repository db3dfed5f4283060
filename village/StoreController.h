#pragma once
// The building store (not the in-app shop): buildings taken out of the village, kept as type
// and level in the save file "BuildingsStore", each put back into the first free place of the
// village by a tap on its card.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/save/BsonObject.h"

class VillageController;

namespace UI::UIVillage {
class StoreCard;
}

class StoreController : public engine::Component {
public:
    using Entry = std::pair<BuildingType, int>;
    using Entries = std::vector<Entry>;
    static constexpr const char* FileName = "BuildingsStore";

    engine::Ref<VillageController> villageController;
    engine::Template _storeCardTemplate;  // carries a StoreCard
    engine::Ref<engine::Transform> cardAnchor;

    StoreController();

    SmartValues::BsonObject<Entries>& Buildings() { return *buildings_; }
    std::vector<BuildingType> StoredBuildings();

    // Appends, writes the file, relabels the cards, raises OnBuildingAdded.
    void AddBuilding(BuildingType buildingType, int level);
    // Nothing without a free place; otherwise the building joins the village first, then the
    // first equal entry leaves the store.
    void TryToPlaceBuilding(BuildingType buildingType, int level);
    void UpdateStoreCards();
    // Opens the store through the village menus.
    void Activate();

    const std::vector<engine::Ref<UI::UIVillage::StoreCard>>& StoreCards() const { return storeCards; }

    engine::Event<> OnBuildingAdded;
    engine::Event<> OnBuildingRemoved;

protected:
    void OnEnable() override;

private:
    std::unique_ptr<SmartValues::BsonObject<Entries>> buildings_;
    std::vector<engine::Ref<UI::UIVillage::StoreCard>> storeCards;
    bool enabledOnce_ = false;
};
