#pragma once
// What the layers below the village menu switchboard ask of it (the touch surface, the
// exchange dialog); the switchboard is built on top of them and so is reached through this.
namespace Quenth {

class IMenuSwitchboard {
public:
    virtual ~IMenuSwitchboard() = default;
    // True while no village menu is open.
    virtual bool AllIsInactive() const = 0;
    // Closes every managed menu, hides the selection arrows, clears the village selection.
    virtual void CloseMenu() = 0;
    // Shows or hides the exchange dialog alone, over whatever menu is open.
    virtual void SetActiveExchangeResourceMenu(bool active) = 0;
};

}  // namespace Quenth
