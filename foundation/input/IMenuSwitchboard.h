#pragma once
// What the village screen's touch surface asks of the village menu switchboard, which is built
// on top of the foundation and so is reached through this interface.
namespace Quenth {

class IMenuSwitchboard {
public:
    virtual ~IMenuSwitchboard() = default;
    // True while no village menu is open.
    virtual bool AllIsInactive() const = 0;
};

}  // namespace Quenth
