#pragma once
// The army's part of the headless player: prints the loaded army, opens the card screen, buys a
// SmallBox through its chest button and popups (buying the missing Coins when short), hurries
// the opening once, closes the drop window, opens the army tab, drags the first card of the card
// list onto ship 0's first empty slot and prints the army files as written.
#include "content/AutoplayChain.h"

namespace content::army {

engine::Routine ArmyAutoplay(AutoplayChain& chain);

}  // namespace content::army
