#pragma once
// The headless player's visit to the shop after the raid: the shop tab, the Gem packs (one
// small pack bought from the store), the Boards (1,000 for Gems), a picture, then home.
#include "engine/core/Routine.h"

namespace content {
class AutoplayChain;
}

namespace content::shop {

engine::Routine ShopAutoplay(AutoplayChain& chain);

}  // namespace content::shop
