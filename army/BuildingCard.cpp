/*
 * Fills a reward widget from a building type: SetBuildingType stores the type, then sets the
 * picture, colours and name. Widget references and asset lookups are tested before use, so a
 * missing one skips its own part and leaves the rest.
 */
#include "army/BuildingCard.h"

#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/BuildingConfig.h"
#include "foundation/config/BuildingTypeExtensions.h"
#include "foundation/layout/ImageRatio.h"

void BuildingCard::SetBuildingType(::BuildingType type) {
    _buildingType = type;
    // Needs _buildingType set first, because SetImage takes no argument and reads the field.
    SetImage();
    if (const auto colours = Scriptables::GetScriptable<RarityToColor>()) {
        const Rarity look = Rarity::Unique;
        if (engine::Image* image = _rarityImage.Get()) image->SetColor(colours->GetColorForRarity(look));
        if (engine::UIGradient* gradient = _gradientColor.Get()) {
            gradient->color1 = colours->GetColorForRarity(look);
            gradient->color2 = colours->GetGradientForRarity(look);
        }
        if (engine::Image* image = _unitFond.Get()) image->SetSprite(Drawable(colours->GetSpriteForFond(look)));
    }
    // Level 0 supplies the name here, as it does the picture in SetImage. This also replaces a
    // text set earlier through SetCustomText.
    if (engine::Text* name = _name.Get()) name->SetText(BuildingTypeExtensions::GetConfig(type, 0).name);
}

void BuildingCard::SetImage() {
    engine::Image* image = _buildingImage.Get();
    const auto sprites = Scriptables::GetScriptable<SpriteList>();
    if (image && sprites)
        Utility::ImageRatio::SetImageWithRatio(*image, Drawable(sprites->FindBuildingSprite(_buildingType, 0)),
                                               engine::AspectRatioFitter::AspectMode::FitInParent);
}

void BuildingCard::SetCustomText(const std::string& text) {
    if (engine::Text* name = _name.Get()) name->SetText(text);
}
