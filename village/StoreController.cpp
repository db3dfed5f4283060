/*
 * Keeps the stored buildings, their save file and their cards in agreement. The entry list is the
 * source of truth: adding or placing a building changes the list, saves it, refreshes the cards
 * and only then raises its event, so listeners find all three up to date. Cards are reused and
 * relabelled by position rather than tied to one entry, and a tap on a card leads back into
 * placing.
 */
#include "village/StoreController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/profile/PlayerData.h"
#include "village/Village.h"
#include "village/ui/StoreCard.h"
#include "village/ui/UIVillageManager.h"

StoreController::StoreController() : buildings_(std::make_unique<SmartValues::BsonObject<Entries>>(FileName, Entries{})) {}

std::vector<BuildingType> StoreController::StoredBuildings() {
    std::vector<BuildingType> types;
    for (const Entry& entry : buildings_->Value()) types.push_back(entry.first);
    return types;
}

void StoreController::OnEnable() {
    // Only the first enable fills the cards; later changes to the store refresh them on their own.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    UpdateStoreCards();
}

void StoreController::AddBuilding(BuildingType buildingType, int level) {
    buildings_->Value().emplace_back(buildingType, level);
    buildings_->Save();
    UpdateStoreCards();
    OnBuildingAdded.Invoke();
}

void StoreController::TryToPlaceBuilding(BuildingType buildingType, int level) {
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    engine::Vector3 place;
    // This only checks that a free place exists. The position found is not passed on: the village
    // gets just the level and the type.
    if (!village || !village->FreeBuildingPlace(buildingType, place)) return;
    // The village is written first: a crash in between keeps the building twice, never loses it.
    if (!village->AddBuilding(level, buildingType)) return;
    Entries& entries = buildings_->Value();
    // Type and level must both match, so a level 2 building never takes the entry of a level 3
    // one.
    const auto found = std::find(entries.begin(), entries.end(), Entry(buildingType, level));
    if (found != entries.end()) entries.erase(found);
    buildings_->Save();
    UpdateStoreCards();
    OnBuildingRemoved.Invoke();
}

void StoreController::UpdateStoreCards() {
    const Entries entries = buildings_->Value();
    // Cards destroyed elsewhere read absent and have to go first. Left in, they would count
    // towards the size and be dereferenced below.
    storeCards.erase(std::remove_if(storeCards.begin(), storeCards.end(), [](const auto& card) { return !card; }), storeCards.end());
    // With 3 entries and 1 card two cards are made; with no template or anchor none are.
    while (storeCards.size() < entries.size() && _storeCardTemplate && cardAnchor) {
        engine::GameObject& made = engine::Instantiate(_storeCardTemplate, cardAnchor.Get());
        auto* card = made.GetComponent<UI::UIVillage::StoreCard>();
        if (!card) break;
        // The card hands over its own type and level, so one subscription stays right however
        // often the card is relabelled.
        card->OnTappedBuilding.Add(*this, [this](BuildingType type, int level) { TryToPlaceBuilding(type, level); });
        storeCards.emplace_back(*card);
    }
    while (storeCards.size() > entries.size()) {
        engine::Destroy(storeCards.back()->gameObject());
        storeCards.pop_back();
    }
    // Both bounds are needed because making cards can stop early, leaving fewer cards than
    // entries.
    for (std::size_t i = 0; i < storeCards.size() && i < entries.size(); ++i) storeCards[i]->SetBuildingAndLevel(entries[i]);
}

void StoreController::Activate() {
    if (UI::UIVillage::UIVillageManager::InstanceExists()) UI::UIVillage::UIVillageManager::Instance().ActivateMenu(&gameObject());
}
