/*
 * Fills the panel for one unit type and lets the player step through its levels while it stays
 * open. Opening it stores the unit, sets the parts that do not change while browsing, and then
 * hands over to ShowLevel, which redraws the statistics and the portrait. The two step methods
 * change _level alone and go through the same redraw, so _unitAndLevel keeps the level the panel
 * was opened with while _level is the one on show.
 */
#include "village/ui/UIUnitInfo.h"

#include "analytics/Analytic.h"
#include "analytics/events/InterfaceEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "foundation/assets/MemberDescription.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/Configs.h"
#include "foundation/config/IUnitConfig.h"
#include "foundation/layout/ComponentExtensions.h"
#include "foundation/layout/ImageRatio.h"
#include "village/ui/ISquadPortraits.h"
#include "village/ui/UIUnitParameters.h"
#include "village/ui/UIVillageManager.h"

namespace UI::UIVillage {

void UIUnitInfo::UpdateInfoInMenu(const UnitAndLevel& unitAndLevel) {
    if (_carousel && _carousel->currentIndex() > 0) _carousel->ScrollToIndex(0, false);
    // Opening through the manager also switches off the other menus it manages; without a manager
    // the panel just shows itself.
    if (UIVillageManager::InstanceExists()) UIVillageManager::Instance().ActivateMenu(&gameObject());
    else gameObject().SetActive(true);
    _unitAndLevel = unitAndLevel;
    _level = unitAndLevel.level;
    const bool titan = unitAndLevel.unitType == UnitType::FireTitan;
    Analytics::Analytic::FireEvent(Analytics::Events::Interface::OpenWindowEvent(titan ? "Giant info" : "Unit info"));
    // With both buttons hidden the titan stays at the level it was opened with.
    if (_previousButton) _previousButton->gameObject().SetActive(!titan);
    if (_nextButton) _nextButton->gameObject().SetActive(!titan);
    SetButtonInteractableAndColor();
    if (const auto config = Configs::Instance().GetUnitOrTitan(unitAndLevel.unitType, _level)) {
        if (_memberNameText) _memberNameText->SetText(config->GetName());
    }
    if (_description && Scriptables::Has<DataAssets::MemberDescription>())
        _description->SetText(Scriptables::GetScriptable<DataAssets::MemberDescription>()->GetDescription(unitAndLevel.unitType));
    ShowLevel();
}

void UIUnitInfo::ShowLevel() {
    const UnitAndLevel shown(_unitAndLevel.unitType, _level);
    if (_unitParameters) _unitParameters->SetActiveParameters(shown);
    if (!_memberImage) return;
    std::shared_ptr<engine::Sprite> portrait;
    // A portrait source is asked by type and level, the sprite list by type alone, so the fallback
    // picture is the same at each level. An unset _portraits makes the cast null and leads there
    // too.
    if (auto* baker = dynamic_cast<ISquadPortraits*>(_portraits.Get())) portrait = baker->GetSquadSprite(shown.unitType, shown.level);
    else if (Scriptables::Has<SpriteList>()) portrait = Drawable(Scriptables::GetScriptable<SpriteList>()->FindUnitSprite(shown.unitType));
    Utility::ImageRatio::SetImageWithRatio(*_memberImage, portrait, engine::AspectRatioFitter::AspectMode::FitInParent);
}

void UIUnitInfo::NextLevel() {
    // From index 8 the step goes to 9; at 9 nothing is redrawn and only the buttons are refreshed.
    if (_level <= MaxLevelIndex - 1) {
        ++_level;
        ShowLevel();
    }
    SetButtonInteractableAndColor();
}

void UIUnitInfo::PreviousLevel() {
    if (_level > 0) {
        --_level;
        ShowLevel();
    }
    SetButtonInteractableAndColor();
}

void UIUnitInfo::Grey(engine::Button& button, const std::shared_ptr<engine::Material>& material) {
    ComponentExtensions::SetActionsInChildren<engine::Image>(button, [&material](engine::Image& image) { image.material = material; });
}

// Both buttons follow from _level alone: at 0 the previous one is locked and grey, at 9 the next
// one, and in between both work. The null material replaces the grey one when a button becomes
// usable again.
void UIUnitInfo::SetButtonInteractableAndColor() {
    if (_previousButton) {
        _previousButton->SetInteractable(_level > 0);
        Grey(*_previousButton, _level <= 0 ? _grayscaleMat : nullptr);
    }
    if (_previousButtonText) _previousButtonText->SetColor(_level <= 0 ? _grey : _yellow);
    if (_nextButton) {
        _nextButton->SetInteractable(_level < MaxLevelIndex);
        Grey(*_nextButton, _level > MaxLevelIndex - 1 ? _grayscaleMat : nullptr);
    }
    if (_nextButtonText) _nextButtonText->SetColor(_level <= MaxLevelIndex - 1 ? _yellow : _grey);
}

}  // namespace UI::UIVillage
