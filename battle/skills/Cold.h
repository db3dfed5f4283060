#pragma once
// On some of the unit's hits, the struck unit is slowed for a while (never a titan). A new slow
// replaces a running one.
#include "battle/units/BQInterfaces.h"
#include "engine/scene/Component.h"

class Cold : public engine::Component {
public:
    void Start() override;
    void OnHit();

private:
    BQInterfaces::Handle<BQInterfaces::IUnit> unit;
};
