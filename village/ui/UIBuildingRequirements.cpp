/*
 * Compares the player's level and the town hall's level with what a building's config record
 * demands, and spawns a card for each shortfall. FindOutRequirements rebuilds the list from
 * nothing on each call, so it has to be called again after either level changes.
 */
#include "village/ui/UIBuildingRequirements.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "village/Building.h"
#include "village/Village.h"
#include "village/ui/UIRequirementElement.h"

namespace UI::UIVillage {

void UIBuildingRequirements::ClearList() {
    // A reference may be empty by now, hence the test before its object is destroyed.
    for (auto& card : _requirements)
        if (card) engine::Destroy(card->gameObject());
    _requirements.clear();
    _currentCard.Reset();
}

UIRequirementElement* UIBuildingRequirements::SpawnCard() {
    if (!_requirementTemplate) return nullptr;
    // The new card becomes a child of this component's transform. It enters the list only if it
    // carries the element, so a null result means nothing was recorded.
    auto* card = engine::Instantiate(_requirementTemplate, &transform()).GetComponent<UIRequirementElement>();
    if (!card) return nullptr;
    _currentCard = card;
    _requirements.push_back(_currentCard);
    return card;
}

void UIBuildingRequirements::FindOutRequirements(const Building& building) {
    // Clearing comes before the profile test, so cards of the building shown earlier vanish even
    // without a profile.
    ClearList();
    const BuildingConfig& config = BuildingTypeExtensions::GetConfig(building.BuildingType(), building.Level());
    auto profile = PlayerData::Registered();
    if (!profile) return;
    const int playerLevel = profile->Level().Value();
    engine::Debug::Log("{0}", playerLevel);
    engine::Debug::Log("{0}", config.playerLevel);
    // Levels count from 0 and are shown from 1: a player at level 3 facing a demand of 4 gets a
    // card reading 5.
    if (playerLevel < config.playerLevel)
        if (UIRequirementElement* card = SpawnCard()) card->SetToLevelInfo(std::to_string(config.playerLevel + 1), _levelSprite);
    auto village = profile->Village();
    // The town hall is exempt, as it would otherwise be measured against its own level.
    if (building.BuildingType() != BuildingType::TownHall && village && village->TownHallLevel() < config.townhallLevel)
        if (UIRequirementElement* card = SpawnCard()) {
            // Without a sprite list the card still appears, with an empty sprite.
            Sprite townHall;
            if (Scriptables::Has<SpriteList>())
                townHall = Scriptables::GetScriptable<SpriteList>()->FindRequirementsBuildingSprite(BuildingType::TownHall);
            card->SetDefaultInfo("LVL " + std::to_string(config.townhallLevel + 1), townHall);
        }
}

}  // namespace UI::UIVillage
