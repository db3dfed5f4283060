#pragma once
// The village's editor data: the store that makes the player's village, the services the
// registry initialises, and the unit, prop and ship model catalogues (their looks are in
// VillageModels).
#include <memory>

#include "foundation/profile/IVillageStore.h"
#include "village/VillageProps.h"
#include "village/VillageResourceProcessor.h"
#include "village/VillageShips.h"
#include "village/VillageUnits.h"
#include "village/VillageUpgrades.h"

namespace content::village {

std::shared_ptr<IVillageStore> MakeVillageStore();
std::shared_ptr<VillageUnits> MakeVillageUnits();
std::shared_ptr<VillageProps> MakeVillageProps();
// One ship model per shipyard level.
std::shared_ptr<VillageShips> MakeVillageShips();
inline constexpr int ShipLevels = 5;

}  // namespace content::village
