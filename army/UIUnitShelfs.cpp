/*
 * Fills the popup over a shelf slot with one squad's prices and rebinds its buttons, clamping the
 * button row again after each change that could push it off screen.
 */
#include "army/UIUnitShelfs.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIConfirmMenu.h"

namespace UI {

// Old listeners go first, or one tap would also run the action of the squad shown before.
void UIUnitShelfs::SetActions(std::function<void()> onUpgrade, std::function<void()> onDispose) {
    if (engine::Button* upgrade = _upgradeButton.Get()) {
        upgrade->onClick.RemoveAllListeners();
        upgrade->onClick.AddListener(*this, std::move(onUpgrade));
    }
    if (engine::Button* cut = _cutButton.Get()) {
        cut->onClick.RemoveAllListeners();
        cut->onClick.AddListener(*this, std::move(onDispose));
    }
}

void UIUnitShelfs::HighlightUnitCard(const UnitAndLevel& squad) {
    ShowPrices(squad);
    ClampRow();
    if (engine::Button* info = _infoButton.Get()) {
        info->onClick.RemoveAllListeners();
        // The squad is captured by value, since the tap comes after the caller's reference may
        // have gone.
        info->onClick.AddListener(*this, [this, squad] { OpenUnitInfo(squad); });
    }
}

void UIUnitShelfs::SetPosition(const engine::Vector3& point) {
    transform().SetPosition(point);
    ClampRow();
}

::UIConfirmMenu& UIUnitShelfs::UIConfirmMenu() const { return ::UIConfirmMenu::Instance(); }

}  // namespace UI
