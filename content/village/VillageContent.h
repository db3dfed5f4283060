#pragma once
// The village's editor data: the store that makes the player's village, the services the
// registry initialises, and the unit and prop model catalogues (placeholders until the
// village scene gives the models their look).
#include <memory>

#include "foundation/profile/IVillageStore.h"
#include "village/VillageProps.h"
#include "village/VillageResourceProcessor.h"
#include "village/VillageUnits.h"
#include "village/VillageUpgrades.h"

namespace content::village {

std::shared_ptr<IVillageStore> MakeVillageStore();
std::shared_ptr<VillageUnits> MakeVillageUnits();
std::shared_ptr<VillageProps> MakeVillageProps();

}  // namespace content::village
