/*
 * Fills the card from setter calls that each write their own widgets, with the mode, unit type and
 * level kept as the shared state the picture is drawn from. The mode comes first, then the unit
 * type, then the level, because the type setter draws the picture only in Card mode while the
 * level setter redraws it in both. Widget references may be empty, and a missing one is skipped
 * while the rest still fill. Configuration and portrait errors are caught and logged here, so
 * those lookups do not throw at the caller.
 */
#include "army/SquadCard.h"

#include <exception>
#include <string>

#include "army/SpriteBaker.h"
#include "army/UIUnitElementsInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/layout/ImageRatio.h"

namespace {

// Switches the whole object, so whatever hangs under it disappears too; Enable below stops a
// single component and leaves its object and children active.
void Show(engine::Component* part, bool show) {
    if (part) part->gameObject().SetActive(show);
}
void Enable(engine::Component* part, bool on) {
    if (part) part->SetEnabled(on);
}

}  // namespace

// Squad mode strips the card down by turning off the parts listed here, and Card mode turns them
// back on. It does not redraw the picture, so a change of mode on a filled card shows once
// SetImage runs again. It also overrides earlier ShowCount and ShowLevel calls, which act on two
// of the same objects.
void SquadCard::SetRenderMode(Mode mode) {
    _renderMode = mode;
    const bool card = mode == Mode::Card;
    Show(_countImage.Get(), card);
    Show(_levelHandler.Get(), card);
    Show(_unitElementsInfo.Get(), card);
    Enable(_rarityImage.Get(), card);
    Show(_gradientColor.Get(), card);
    Show(_levelImage.Get(), card);
    Enable(_shadow.Get(), card);
    Enable(_name.Get(), card);
    Enable(_unitFond.Get(), card);
}

// The config is looked up before anything is stored, so a refused type leaves the previous type,
// picture, colours and name in place.
void SquadCard::SetUnitType(::UnitType unitType) {
    std::shared_ptr<const UnitConfig> config;
    try {
        config = UnitTypeExtensions::GetConfig(unitType);
    } catch (const std::exception& e) {
        engine::Debug::LogError("[SquadCard] {0}", std::string(e.what()));
        return;
    }
    _unitType = unitType;
    // A squad's portrait waits for its level: asked now it would show the old level's squad.
    if (_renderMode == Mode::Card) SetImage();
    // Without the colour asset the card keeps its present colours and frames; the name and icons
    // below do not depend on it.
    if (const auto colours = Scriptables::GetScriptable<RarityToColor>()) {
        const Rarity rarity = config->GetRarity();
        if (engine::Image* image = _rarityImage.Get()) image->SetColor(colours->GetColorForRarity(rarity));
        if (engine::UIGradient* gradient = _gradientColor.Get()) {
            gradient->color1 = colours->GetColorForRarity(rarity);
            gradient->color2 = colours->GetGradientForRarity(rarity);
        }
        if (engine::Image* image = _levelImage.Get()) image->SetSprite(Drawable(colours->GetSpriteForRarity(rarity)));
        if (engine::Image* image = _unitFond.Get()) image->SetSprite(Drawable(colours->GetSpriteForFond(rarity)));
    }
    if (engine::Text* name = _name.Get()) name->SetText(config->GetName());
    if (UI::UIUnitElementsInfo* icons = _unitElementsInfo.Get()) icons->SetUnitInfo(*config);
}

// Levels count from zero in the data and from one on screen: level 0 is shown as "1", level 4 as
// "5". The picture is redrawn even in Card mode, where the sprite depends on the type alone.
void SquadCard::SetLevel(int level) {
    _level = level;
    SetImage();
    if (engine::Text* text = _unitLevelText.Get()) text->SetText(std::to_string(level + 1));
}

void SquadCard::SetCount(int count) {
    if (engine::Text* text = _countHandler.Get()) text->SetText(std::to_string(count));
}

// Meant to follow SetRenderMode, which sets the visibility of this same object.
void SquadCard::ShowCount(bool show) { Show(_countImage.Get(), show); }

void SquadCard::ShowLevel(bool show) { Show(_levelHandler.Get(), show); }

void SquadCard::SetImage() {
    engine::Image* image = _unitImage.Get();
    if (!image) return;
    if (_renderMode == Mode::Squad) {
        std::shared_ptr<engine::Sprite> portrait;
        try {
            portrait = SpriteBaker::Instance().GetSquadSprite(UnitAndLevel());
        } catch (const std::exception& e) {
            // A squad size without a formation has no portrait; the rest of the card still fills.
            engine::Debug::LogException(e);
        }
        // After a failed bake the portrait is still null here, and it is passed on so that the
        // image is updated for this squad as well.
        Utility::ImageRatio::SetImageWithRatio(*image, std::move(portrait), engine::AspectRatioFitter::AspectMode::FitInParent);
    } else if (const auto sprites = Scriptables::GetScriptable<SpriteList>()) {
        Utility::ImageRatio::SetImageWithRatio(*image, Drawable(sprites->FindUnitSprite(_unitType)),
                                               engine::AspectRatioFitter::AspectMode::EnvelopeParent);
    }
}

// Writes to the same text as the unit's name, so a later SetUnitType replaces it.
void SquadCard::SetCustomText(const std::string& text) {
    if (engine::Text* name = _name.Get()) name->SetText(text);
}
