/*
 * Shows one squad's upgrade price and dismantle refund on a row of buttons, and keeps that row
 * within the screen. Derived popups call ShowPrices for a new squad and ClampRow after the popup
 * has moved.
 */
#include "army/UnitPopup.h"

#include <algorithm>
#include <string>

#include "army/ArmyRules.h"
#include "army/CardCollectionController.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/layout/ComponentExtensions.h"

namespace UI {

void UnitPopup::Animate() {
    engine::RectTransform* row = buttonsRect.Get();
    if (!row) return;
    // The scale is reset on each call, so a popup opened again grows from the start size.
    row->SetLocalScale(engine::Vector3::one() * AnimateFromScale);
    engine::tween::Scale(*row, 1.0f, AnimateSeconds);
}

void UnitPopup::Hide() { gameObject().SetActive(false); }

void UnitPopup::ShowPrices(const UnitAndLevel& squad) {
    gameObject().SetActive(true);
    const int price = ArmyRules::UpgradePrice(squad.level);
    const int refund = ArmyRules::DismantleRefund(squad.level);
    const CardCollectionController* cards = cardCollection.Get();
    // Without a card collection the upgrade counts as unaffordable.
    upgradeGrey_ = !cards || cards->GetCount(squad.unitType) < price;
    if (engine::Button* upgrade = _upgradeButton.Get()) {
        // A null material takes the grey off again when the next squad can be paid for.
        const auto look = upgradeGrey_ ? _grayscaleMat : nullptr;
        ComponentExtensions::SetActionsInChildren<engine::Image>(*upgrade, [&look](engine::Image& image) { image.material = look; });
        upgrade->SetEnabled(!upgradeGrey_);
        upgrade->gameObject().SetActive(squad.level != ArmyRules::MaxLevel);
    }
    if (engine::Button* cut = _cutButton.Get()) cut->gameObject().SetActive(true);
    if (engine::Text* text = upgradeButtonText.Get()) text->SetText(std::to_string(price));
    if (engine::Text* text = downgradeButtonText.Get()) text->SetText(std::to_string(refund));
}

// A row 400 wide at canvas scale 1.5 has a half width of 300. On a 1080 pixel screen, x 100
// becomes 300 and x 900 becomes 780.
void UnitPopup::ClampRow() {
    engine::RectTransform* row = buttonsRect.Get();
    if (!row) return;
    const engine::Canvas* canvas = row->gameObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? const_cast<engine::Canvas*>(canvas)->rootCanvas().scaleFactor() : 1.0f;
    const float half = row->rect().width * 0.5f * scale;
    const float width = static_cast<float>(engine::Screen::width());
    const engine::Vector3 at = row->position();
    // A row wider than the screen is centred; std::clamp must not be given a lower bound above the
    // upper one.
    const float x = half * 2.0f > width ? width * 0.5f : std::clamp(at.x, half, width - half);
    row->SetPosition(engine::Vector3(x, at.y, at.z));
}

void UnitPopup::OpenUnitInfo(const UnitAndLevel& /*squad*/) {}

}  // namespace UI
