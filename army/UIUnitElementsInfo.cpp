/*
 * Looks up two sprites in the shared sprite list by the unit's damage type and attack range type,
 * and sets them on the icons. Filling and visibility are separate: SetUnitInfo does not show a
 * hidden icon, and the show methods leave the sprites alone. Either icon may be missing.
 */
#include "army/UIUnitElementsInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/layout/ImageRatio.h"

namespace UI {

// Inside this class the method's name hides the asset class of the same name, so the type has to
// be written with a leading ::.
std::shared_ptr<::SpriteList> UIUnitElementsInfo::SpriteList() { return Scriptables::GetScriptable<::SpriteList>(); }

void UIUnitElementsInfo::SetUnitInfo(const UnitConfig& unit) {
    const auto sprites = SpriteList();
    // Without the sprite list both icons keep the pictures of the previous unit.
    if (!sprites) return;
    if (engine::Image* element = _attackElement.Get())
        Utility::ImageRatio::SetImageWithRatio(*element, Drawable(sprites->FindUnitElementSprite(unit.GetDamageType())));
    if (engine::Image* range = _attackRange.Get())
        Utility::ImageRatio::SetImageWithRatio(*range, Drawable(sprites->FindUnitAttackRangeSprite(unit.GetAttackRangeType())));
}

void UIUnitElementsInfo::ShowAttackeElement(bool show) {
    if (engine::Image* element = _attackElement.Get()) element->gameObject().SetActive(show);
}

void UIUnitElementsInfo::ShowAttackRange(bool show) {
    if (engine::Image* range = _attackRange.Get()) range->gameObject().SetActive(show);
}

}  // namespace UI
