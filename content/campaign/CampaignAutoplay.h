#pragma once
// The campaign's part of the headless player: the level-up panels closed with their confirm
// button wherever the level can rise, and a mission played from the campaign map.
#include "engine/core/Routine.h"

namespace content {
class AutoplayChain;
}

namespace content::campaign {

// Closes every level-up panel now open or about to open, one level after another, printing
// what each level paid; a chest opening that follows is tapped through and its list closed.
engine::Routine CloseLevelUpPanels();
// The chain's level-up step: what is still open after the raid.
engine::Routine LevelUpAutoplay(AutoplayChain& chain);
// From the main screen: the map, mission 0's briefing and battle, home, the map again.
engine::Routine CampaignAutoplay(AutoplayChain& chain);

}  // namespace content::campaign
