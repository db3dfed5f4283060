/*
 * Scans the templates in list order; the returned pointer refers into that list, not to a copy.
 */
#include "army/BattleShips.h"

#include "engine/core/Log.h"

const BattleShips::ShipData* BattleShips::GetShipData(int level) const {
    for (const ShipData& ship : _ships)
        if (ship.level == level) return &ship;
    engine::Debug::LogError("[BattleShips] The template of the ship of level {0} was not found", level);
    return nullptr;
}
