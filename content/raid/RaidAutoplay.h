#pragma once
// The headless player's raid: from the home scene through Play, the opponent search and one
// battle to the reward and back home, by taps only (a printed set-up step aside, for a profile
// that cannot raid yet). Prints "[Raid] ..." lines from the game's own events, and the battle's
// digest each second of the battle.
#include <string>

#include "content/AutoplayChain.h"
#include "engine/core/Routine.h"

class PlayerData;

namespace content::raid {

engine::Routine RaidAutoplay(AutoplayChain& chain);
// The printed set-up step for a profile that cannot raid: Xp for level index 4 and squads on two
// ships, through the home scene's army stores. Whether it could.
bool SetUpRaid(PlayerData& profile);
// The battle part alone, from a battle scene that has just started to the home scene.
engine::Routine RaidBattle();
// Taps each deck's selected gun until no gun is left; a failed tap prints under `tag`.
engine::Routine FireSelectedGuns(std::string tag);

}  // namespace content::raid
