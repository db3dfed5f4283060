/*
 * Fills a shop card from a building type and reports taps on it. SetBuildingType stores the type
 * that OnPointerClick later hands to the listeners, so it has to run before a tap can report the
 * right one.
 */
#include "village/ui/UIBuildingCard.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/layout/ImageRatio.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

void UIBuildingCard::SetBuildingType(::BuildingType type) {
    _buildingType = type;
    if (_buildingName) _buildingName->SetText(std::string(EnumName(type)));
    // Level 0 is the lowest level; the picture and the price below are both taken from it.
    if (_buildingImage && Scriptables::Has<SpriteList>())
        Utility::ImageRatio::SetImageWithRatio(*_buildingImage, Drawable(Scriptables::GetScriptable<SpriteList>()->FindBuildingSprite(type, 0)));
    if (_priceText) _priceText->SetText(std::to_string(BuildingTypeExtensions::GetConfig(type, 0).upgradeCost));
}

void UIBuildingCard::MakeInactive() {
    // Works one way: the earlier material is not kept, so the card cannot be turned back from
    // here.
    for (auto& image : _imagesToMakeInactive)
        if (image) image->material = _grayscaleMaterial;
}

void UIBuildingCard::OnPointerClick(engine::PointerEventData&) {
    if (!OnTappedCard.HasListeners()) return;
    OnTappedCard.Invoke(_buildingType);
    AudioManager::Play(EventNames::Main_Click);
}
