/*
 * Puts a unit type's picture and rarity colour on a widget, taking both from the unit's config
 * record and the shared sprite and colour assets. The record is fetched first, so a type without
 * one changes nothing on the widget.
 */
#include "army/UnitTypeCard.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace {

// The unit's record; none, with an error, for a type that has none.
std::shared_ptr<const UnitConfig> Record(UnitType type, const char* who) {
    // The exception ends here as a logged null, which callers test before touching their images.
    try {
        return UnitTypeExtensions::GetConfig(type);
    } catch (const std::exception& e) {
        engine::Debug::LogError("[{0}] {1}", std::string(who), std::string(e.what()));
        return nullptr;
    }
}

// Picture and colour are independent: a missing image or asset skips only its own half.
void Look(UnitType type, const UnitConfig& config, engine::Image* picture, engine::Image* tinted) {
    if (const auto sprites = Scriptables::GetScriptable<SpriteList>(); sprites && picture)
        picture->SetSprite(Drawable(sprites->FindUnitSprite(type)));
    if (const auto colours = Scriptables::GetScriptable<RarityToColor>(); colours && tinted)
        tinted->SetColor(colours->GetColorForRarity(config.GetRarity()));
}

}  // namespace

void UnitTypeCard::SetUnitType(std::optional<::UnitType> type) {
    if (!type) {
        engine::Debug::LogError("[UnitTypeCard] A unit type card needs a unit type");
        return;
    }
    const auto config = Record(*type, "UnitTypeCard");
    if (!config) return;
    // Stored only once the record is found, so a tap never reports a type that was refused.
    _unitType = type;
    if (engine::Text* name = _unitNameText.Get()) name->SetText(config->GetName());
    Look(*type, *config, _unitImage.Get(), _rarityImage.Get());
}

// Does nothing until a type has been set.
void UnitTypeCard::OnPointerClick(engine::PointerEventData&) {
    if (_unitType && OnTappedCard.Count() > 0) OnTappedCard.Invoke(*_unitType);
}

void ProgressCardElement::SetUnitType(::UnitType type) {
    if (const auto config = Record(type, "ProgressCardElement")) Look(type, *config, _unlockElementImage.Get(), _outline.Get());
}
