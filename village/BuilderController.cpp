/*
 * Runs the building shop: decides which types are on offer, shows them as cards and carries a
 * purchase through to the village. UpdateShopCards rebuilds the list from AvaliableBuildings and
 * GetUnavaibleBuildings. A tap on an offered card goes to TryToPlace, then ConfirmBuy, perhaps by
 * way of the Boards exchange, and reaches PlaceBuilding once the player agrees; a greyed card
 * leads to ShowInfo. Time passes between these steps, so free place and Boards are tested again
 * along the way.
 */
#include "village/BuilderController.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "fmt/format.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/camera/CameraController.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "ui/UIConfirmMenu.h"
#include "village/StoreController.h"
#include "village/Village.h"
#include "village/VillageUpgrades.h"
#include "village/ui/UIBuildingCard.h"
#include "village/ui/UIBuildingInfo.h"
#include "village/ui/UIVillageManager.h"

namespace {

using UI::UIVillage::UIVillageManager;

std::shared_ptr<Village> PlayerVillage() {
    auto profile = PlayerData::Registered();
    return profile ? profile->Village() : nullptr;
}

bool Contains(const std::vector<BuildingType>& types, BuildingType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// Level index 0 is what the player sees as Lvl.1, so its upgrade cost is the price of building.
int BuilderController::Price(BuildingType buildingType) { return BuildingTypeExtensions::GetConfig(buildingType, 0).upgradeCost; }

UIConfirmMenu& BuilderController::UIConfirmMenu() { return ::UIConfirmMenu::Instance(); }

void BuilderController::Activate() {
    if (UIVillageManager::InstanceExists()) UIVillageManager::Instance().ActivateMenu(&gameObject());
    // Rebuilt on each activation, so the list takes in buildings gained or stored since the last
    // one.
    UpdateShopCards();
}

void BuilderController::OnEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        UpdateShopCards();
        if (auto profile = PlayerData::Registered())
            levelToken_ = profile->Level().OnValueUpdate.Add(*this, [this](int) { UpdateShopCards(); });
        if (Scriptables::Has<VillageUpgrades>())
            upgradedToken_ = Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Add(
                *this, [this](const std::shared_ptr<UpgradeableBuilding>& member) {
                    // A member that is not a Building gives null here. Of the buildings only the
                    // town hall matters, as its level gates the offers.
                    auto building = std::dynamic_pointer_cast<Building>(member);
                    if (building && building->BuildingType() == BuildingType::TownHall) UpdateShopCards();
                });
    }
    if (Quenth::CameraController::InstanceExists()) Quenth::CameraController::Instance().HalfCenterIsland();
}

void BuilderController::OnDisable() {
    if (Scriptables::Has<VillageUpgrades>()) Scriptables::GetScriptable<VillageUpgrades>()->OnMemberUpgraded.Remove(upgradedToken_);
    if (auto profile = PlayerData::Registered()) profile->Level().OnValueUpdate.Remove(levelToken_);
    upgradedToken_ = levelToken_ = 0;
}

// Offers the types the player has neither standing nor in store and whose level requirements are
// met. With a town hall at 3 and a player at 5, a type that asks for 3 and 6 is left out. A
// standard exception on the way is logged, and the types found so far are returned.
std::vector<BuildingType> BuilderController::AvaliableBuildings() {
    std::vector<BuildingType> result;
    try {
        auto village = PlayerVillage();
        auto profile = PlayerData::Registered();
        if (!village || !profile) throw std::runtime_error("no player village");
        std::set<BuildingType> owned;
        for (BuildingType type : village->Buildings()) owned.insert(type);
        if (_storeController)
            for (BuildingType type : _storeController->StoredBuildings()) owned.insert(type);
        const int townHall = village->TownHallLevel();
        const int level = profile->Level().Value();
        for (BuildingType type : EnumValues<BuildingType>()) {
            // Walls are offered by their limit alone.
            if (type == BuildingType::Wall || owned.count(type)) continue;
            const BuildingConfig& config = BuildingTypeExtensions::GetConfig(type, 0);
            if (config.townhallLevel <= townHall && config.playerLevel <= level) result.push_back(type);
        }
        const auto walls = static_cast<int>(village->WallsData().size());
        // With a limit of 10, walls are offered at 9 and no longer at 10.
        if (walls < profile->WallsMaxCount().Value()) result.push_back(BuildingType::Wall);
    } catch (const std::exception& e) {
        engine::Debug::LogError("{0}", e.what());
        if (result.empty()) result = {BuildingType::Wall};
    }
    return result;
}

// Lists the types that are neither offered nor owned. It works from the caller's list of offers,
// so a type cannot land in both.
std::vector<BuildingType> BuilderController::GetUnavaibleBuildings(const std::vector<BuildingType>& available) {
    std::set<BuildingType> owned;
    if (auto village = PlayerVillage())
        for (BuildingType type : village->Buildings()) owned.insert(type);
    if (_storeController)
        for (BuildingType type : _storeController->StoredBuildings()) owned.insert(type);
    // Walls may be owned and still belong here: at their limit they show greyed instead of
    // vanishing.
    owned.erase(BuildingType::Wall);
    std::vector<BuildingType> greyed;
    for (BuildingType type : EnumValues<BuildingType>())
        if (!Contains(available, type) && !owned.count(type)) greyed.push_back(type);
    return greyed;
}

// Gives null when the anchor, the template or the card component is missing; the caller then skips
// that type.
UIBuildingCard* BuilderController::MakeCard() {
    if (!_cardAnchor || !Scriptables::Has<TemplateContainer>()) return nullptr;
    const engine::Template& cardTemplate = Scriptables::GetScriptable<TemplateContainer>()->UIBuildingCard();
    if (!cardTemplate) return nullptr;
    auto* card = engine::Instantiate(cardTemplate, _cardAnchor.Get()).GetComponent<UIBuildingCard>();
    if (card) cards_.emplace_back(*card);
    return card;
}

void BuilderController::UpdateShopCards() {
    const std::vector<BuildingType> available = AvaliableBuildings();
    const std::vector<BuildingType> greyed = GetUnavaibleBuildings(available);
    if (_cardAnchor)
        for (engine::Transform* child : _cardAnchor->children()) engine::Destroy(child->gameObject());
    // These references are to the cards just destroyed.
    cards_.clear();
    for (BuildingType type : available) {
        // Barracks get no card in either loop, though both lists may hold them.
        if (type == BuildingType::Barracks) continue;
        UIBuildingCard* card = MakeCard();
        if (!card) continue;
        card->OnTappedCard.Add(*this, [this](BuildingType tapped) { TryToPlace(tapped); });
        if (card->idFiller) card->idFiller->SetId(type);
        card->SetBuildingType(type);
    }
    for (BuildingType type : greyed) {
        if (type == BuildingType::Barracks) continue;
        UIBuildingCard* card = MakeCard();
        if (!card) continue;
        card->SetBuildingType(type);
        card->MakeInactive();
        card->OnTappedCard.Add(*this, [this](BuildingType tapped) { ShowInfo(tapped); });
    }
}

// The spot found is thrown away, so a true result reserves nothing.
bool BuilderController::HasFreePlace(BuildingType buildingType) const {
    auto village = PlayerVillage();
    engine::Vector3 place;
    return village && village->FreeBuildingPlace(buildingType, place);
}

void BuilderController::TryToPlace(BuildingType buildingType) {
    auto profile = PlayerData::Registered();
    if (!profile) return;
    // A full grid buys nothing, not even the missing Boards.
    if (!HasFreePlace(buildingType)) return;
    const int price = Price(buildingType);
    const int boards = profile->Boards().Value();
    if (boards >= price) {
        ConfirmBuy(buildingType);
        return;
    }
    if (!UIVillageManager::InstanceExists()) return;
    // Asks only for the shortage: at a price of 120 with 80 Boards it is 40. The callback leads
    // back to ConfirmBuy, so the player still has to agree to the purchase.
    if (IExchangeResource* exchange = UIVillageManager::Instance().UIExchangeResource())
        exchange->SetDescription(ResourceType::Boards, price - boards, [this, buildingType] { ConfirmBuy(buildingType); }, std::nullopt);
}

void BuilderController::ConfirmBuy(BuildingType buildingType) {
    // The grid may have filled since TryToPlace looked, for instance while the exchange was open.
    if (!HasFreePlace(buildingType)) return;
    ::UIConfirmMenu& confirm = UIConfirmMenu();
    confirm.SetText("Confirm", fmt::format("Are you sure you want to spend {0} {1} to buy {2}(Lvl.1)?", Price(buildingType), "Boards",
                                           EnumName(buildingType)));
    // The dialog may outlive this object, so its actions hold a Ref and test it instead of
    // capturing this.
    engine::Ref<BuilderController> self(*this);
    confirm.SetActions(
        [self] {
            if (self && UIVillageManager::InstanceExists()) UIVillageManager::Instance().ActivateMenu(&self->gameObject());
        },
        [self, buildingType] {
            if (self) self->PlaceBuilding(buildingType);
            // The menu closes even when PlaceBuilding turned the purchase down.
            if (UIVillageManager::InstanceExists()) UIVillageManager::Instance().CloseMenu();
        });
    confirm.gameObject().SetActive(true);
}

void BuilderController::PlaceBuilding(BuildingType buildingType) {
    auto profile = PlayerData::Registered();
    auto village = PlayerVillage();
    if (!profile || !village) return;
    const int price = Price(buildingType);
    // The Boards may have gone while the dialog was open.
    if (profile->Boards().Value() < price) return;
    const auto added = village->AddBuilding(-1, buildingType);
    UpdateShopCards();
    // Charged only after the village took the building, so a failed placement costs nothing.
    if (added) profile->Boards().SetValue(profile->Boards().Value() - price);
}

// The temple has a panel of its own. If the chosen panel is not assigned, the tap does nothing.
void BuilderController::ShowInfo(BuildingType buildingType) {
    const auto& panel = buildingType == BuildingType::Temple ? _templeInfo : _buildingInfo;
    if (panel) panel->UpdateInfoInMenu(buildingType, false);
}
