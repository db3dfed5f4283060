/*
 * Shows one building at one level as a store card and reports a tap on it. SetBuildingAndLevel
 * stores the pair before filling the widgets, and a later tap sends that same pair to the
 * listeners.
 */
#include "village/ui/StoreCard.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/layout/ImageRatio.h"

namespace UI::UIVillage {

void StoreCard::SetBuildingAndLevel(std::pair<BuildingType, int> buildingAndLevel) {
    _buildingType = buildingAndLevel.first;
    _level = buildingAndLevel.second;
    if (_memberName) _memberName->SetText(BuildingTypeExtensions::GetConfig(_buildingType, _level).name);
    // Without a sprite list the image keeps what it had, while the name and the stored pair still
    // change.
    if (_memberImage && Scriptables::Has<SpriteList>())
        Utility::ImageRatio::SetImageWithRatio(*_memberImage,
                                               Drawable(Scriptables::GetScriptable<SpriteList>()->FindBuildingSprite(_buildingType, _level)));
}

void StoreCard::OnPointerClick(engine::PointerEventData&) { OnTappedBuilding.Invoke(_buildingType, _level); }

}  // namespace UI::UIVillage
