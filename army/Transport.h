#pragma once
// The transport ship a ship card sends into battle. It keeps its own copy of the ship's slots;
// the battle boards their squads from it.
#include <map>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "foundation/army/UnitAndLevel.h"

class Transport : public engine::Component {
public:
    using Units = std::map<int, UnitAndLevel>;

    // The deck size, written by the ship's transport spawn.
    engine::Vector2 Dimensions;

    // Takes a copy of a ship's slots, slot index to squad.
    void AddUnits(const Units& units) { units_ = units; }
    const Units& BoardedUnits() const { return units_; }

private:
    Units units_;
};
