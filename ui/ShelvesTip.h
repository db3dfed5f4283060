#pragma once
// A clickable tip that leads the player to the Shipyard: the village screen, the first
// Shipyard selected, its upgrade panel open. Shown only once the tutorial is completed.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/enums/BuildingType.h"
#include "ui/ClickableTip.h"

// What the tip drives on the home screens and in the village, which are built after it; the
// screen strip, the village controller and the village menus implement these.
class IScreenStrip {
public:
    virtual ~IScreenStrip() = default;
    virtual void MoveToScreen(int screenIndex, bool animate) = 0;
    // Raised with (from, to) on every animated move; none for a strip that does not tell.
    virtual engine::Event<int, int>* ScreenAnimated() { return nullptr; }
};
class IBuildingSelection {
public:
    virtual ~IBuildingSelection() = default;
    virtual void SelectBuilding(BuildingType type) = 0;
};
class IBuildingUpgradeMenu {
public:
    virtual ~IBuildingUpgradeMenu() = default;
    virtual void SetActiveBuildingUpgrade() = 0;
};

class ShelvesTip : public ClickableTip {
public:
    static constexpr int VillageScreenIndex = 3;

    // Components implementing the interfaces above.
    engine::Ref<engine::Component> _screensScroll;
    engine::Ref<engine::Component> _villageController;
    engine::Ref<engine::Component> _villageManager;

    void OnClick() override;

protected:
    void OnEnable() override;
};
