#pragma once
// The picture of a squad (a unit type at a level index) as the unit panel shows it. The army
// screens' portrait baker implements it; without one the panel shows the unit's card sprite.
#include <memory>

#include "foundation/enums/UnitType.h"

namespace engine {
struct Sprite;
}

class ISquadPortraits {
public:
    virtual ~ISquadPortraits() = default;
    virtual std::shared_ptr<engine::Sprite> GetSquadSprite(UnitType unitType, int level) = 0;
};
