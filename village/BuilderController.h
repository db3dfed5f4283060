#pragma once
// The building shop: which building types the player may buy now (buyable ones first, then
// greyed ones), one card for each, and the purchase: a confirmation, the missing Boards offered
// for Gems, the building added at level -1 in the first free place, and the price in Boards
// taken once it stands there. Construction then starts by itself.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/BuildingType.h"

class StoreController;
class UIBuildingCard;
class UIConfirmMenu;
class VillageController;

namespace UI::UIVillage {
class UIBuildingInfo;
}

class BuilderController : public engine::Component {
public:
    engine::Ref<VillageController> _villageController;
    engine::Ref<StoreController> _storeController;
    engine::Ref<UI::UIVillage::UIBuildingInfo> _buildingInfo;
    engine::Ref<UI::UIVillage::UIBuildingInfo> _templeInfo;
    engine::Ref<engine::Transform> _cardAnchor;

    // Opens the shop through the village menus and rebuilds the cards.
    void Activate();
    std::vector<BuildingType> AvaliableBuildings();
    std::vector<BuildingType> GetUnavaibleBuildings(const std::vector<BuildingType>& available);
    void UpdateShopCards();
    // A tap on an offered card.
    void TryToPlace(BuildingType buildingType);
    void ConfirmBuy(BuildingType buildingType);
    void PlaceBuilding(BuildingType buildingType);
    // A tap on a greyed card.
    void ShowInfo(BuildingType buildingType);

    ::UIConfirmMenu& UIConfirmMenu();
    // The cards made by the last rebuild, offered ones first.
    const std::vector<engine::Ref<UIBuildingCard>>& Cards() const { return cards_; }

    static int Price(BuildingType buildingType);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UIBuildingCard* MakeCard();
    bool HasFreePlace(BuildingType buildingType) const;

    bool enabledOnce_ = false;
    engine::EventToken levelToken_ = 0;
    engine::EventToken upgradedToken_ = 0;
    std::vector<engine::Ref<UIBuildingCard>> cards_;
};
