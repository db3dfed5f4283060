#pragma once
// The village's part of the headless player: prints the loaded village, then, through taps on
// the village screen, opens the building shop, buys the first building it offers (paying the
// missing Boards with Gems in the exchange dialog), waits for its construction and taps it;
// last it prints the village file as written. The open menus and selections are printed as
// they change.
#include "content/AutoplayChain.h"

namespace content::village {

engine::Routine VillageAutoplay(AutoplayChain& chain);

}  // namespace content::village
