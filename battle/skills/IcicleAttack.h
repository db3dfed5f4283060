#pragma once
// On some of the unit's hits, the struck unit is slowed; a unit that fights alone (a squad of
// one) is slowed with one chance, others with another. Titans are never slowed.
#include "battle/units/BQInterfaces.h"
#include "engine/scene/Component.h"

class IcicleAttack : public engine::Component {
public:
    void Start() override;
    void OnHit();

private:
    BQInterfaces::Handle<BQInterfaces::IUnit> unit;
};
