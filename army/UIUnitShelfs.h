#pragma once
// The popup over a tapped shelf slot: the squad's upgrade price and dismantle refund, with the
// actions the shelves view hands it, and the unit info behind its info button.
#include <functional>

#include "army/UnitPopup.h"

class UIConfirmMenu;

namespace UI {

class UIUnitShelfs : public UnitPopup {
public:
    engine::Ref<engine::Button> _infoButton;

    // The upgrade and cut buttons lose every listener and call these instead.
    void SetActions(std::function<void()> onUpgrade, std::function<void()> onDispose);
    void HighlightUnitCard(const UnitAndLevel& squad);
    void SetPosition(const engine::Vector3& point);
    void DeselectCard(const UnitAndLevel&) { Hide(); }
    // The scene's yes/no dialog; the popup itself does not use it.
    ::UIConfirmMenu& UIConfirmMenu() const;

protected:
    void Start() override { Hide(); }
    void OnEnable() override { Animate(); }
};

}  // namespace UI
