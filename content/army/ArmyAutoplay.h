#pragma once
// The army's part of the headless player: prints the loaded army, buys a SmallBox through its
// chest button and popups (buying the missing Coins when short), puts a card of the first type
// it gave onto ship 0's first empty slot, and prints the army files as written.
#include "content/AutoplayChain.h"

namespace content::army {

engine::Routine ArmyAutoplay(AutoplayChain& chain);

}  // namespace content::army
