/*
 * Uses the level itself as the index into the models, testing the sign before the cast to
 * unsigned.
 */
#include "village/VillageShips.h"

#include "engine/core/Log.h"

engine::Template VillageShips::GetShipTemplate(int level) const {
    if (level >= 0 && static_cast<std::size_t>(level) < ships.size()) return ships[static_cast<std::size_t>(level)];
    engine::Debug::LogError("[VillageShips] Ship model of level {0} not found", level);
    return {};
}
