#pragma once
// The record of one hit, always passed by copy: the attacking element, the damage before the
// elemental multiplier, whether it comes from afar or splashes, and the unit that dealt it.
#include "battle/units/BQInterfaces.h"
#include "foundation/enums/UnitElement.h"

namespace GameCore {

class AttackData {
public:
    AttackData() = default;
    // No attack source.
    AttackData(UnitElement unitElement, int damage, bool range, bool area)
        : unitElement(unitElement), damage(damage), range(range), area(area) {}

    UnitElement unitElement = UnitElement::Physical;
    int damage = 0;
    bool range = false;
    bool area = false;

    // Absent once the attacker is gone; hit-back ignores hits without a source.
    BQInterfaces::Handle<BQInterfaces::IUnit> GetAttackSource() const { return unit; }
    void SetAttackSource(BQInterfaces::Handle<BQInterfaces::IUnit> source) { unit = std::move(source); }

private:
    BQInterfaces::Handle<BQInterfaces::IUnit> unit;
};

}  // namespace GameCore
