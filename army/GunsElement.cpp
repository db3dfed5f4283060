/*
 * Turns the shelf squads into one element icon and one bonus text. Start loads the sprites,
 * subscribes to ship saves and draws once; each later save runs the same full update.
 */
#include "army/GunsElement.h"

#include <fmt/format.h>

#include "army/ShipStorage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "village/ArmyElementCalculator.h"

void GunsElement::Start() {
    // Loaded before the first update, which skips the icon without it.
    spriteList = Scriptables::GetScriptable<SpriteList>();
    // The ship list outlives the scene; the handler is tied to this indicator and dropped with it.
    ShipStorage::Ships().OnSaved().Add(*this, [this] { UpdateTextAndIcon(); });
    // The handler runs only on a later save, so the first state is drawn here.
    UpdateTextAndIcon();
}

// For example, 1.25 gives "1.25x".
std::string GunsElement::BonusText(float bonus) { return fmt::format("{}x", bonus); }

void GunsElement::UpdateTextAndIcon() {
    std::vector<UnitAndLevel> squads;
    // Without a storage the calculator gets an empty list.
    if (const ShipStorage* storage = shipStorage.Get()) squads = storage->GetUnitAndLevels();
    const auto [element, bonus] = ArmyElementCalculator::GetElementAndBonus(squads);
    if (engine::Image* image = elementImage.Get(); image && spriteList) image->SetSprite(Drawable(spriteList->FindUnitElementSprite(element)));
    if (engine::Text* text = bonusText.Get()) text->SetText(BonusText(bonus));
}
