#pragma once
// What the village's power figures read of the ship shelves, which the army builds later on
// top of the village: the squads on board and the moment the shelves were saved.
#include <vector>

#include "engine/core/Event.h"
#include "foundation/army/UnitAndLevel.h"

class IShipShelves {
public:
    virtual ~IShipShelves() = default;
    // Every filled slot of every ship: ships in list order, within a ship by rising slot index.
    virtual std::vector<UnitAndLevel> GetUnitAndLevels() const = 0;
    // Raised after every save of the shelves made by a change to them.
    virtual engine::Event<>& OnSave() = 0;
};
