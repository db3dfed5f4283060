#pragma once
// The village's part of the headless player: prints the loaded village, builds and upgrades a
// Workshop when there is none, and prints the village file as written.
#include "content/AutoplayChain.h"

namespace content::village {

engine::Routine VillageAutoplay(AutoplayChain& chain);

}  // namespace content::village
