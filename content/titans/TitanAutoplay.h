#pragma once
// The raid's titan and transport lines for the headless player: a set-up temple when the roster
// is empty, one ship card dragged onto the sea, and what the titan and the transport did.
#include "engine/core/Routine.h"

class PlayerData;

namespace content::titans {

// Set-up step at home: a level-0 temple, whose titan the temple rule makes, when no titan is
// stored. Whether the roster has a titan afterwards.
bool SetUpTitan(PlayerData& profile);
// In the battle before the guns fire: watches the titan's deck and stamina and drags the last
// ship card onto the sea.
engine::Routine PlaceShipCard();
// After the result: the titan's stamina before the battle and now.
void ReportTitan();

}  // namespace content::titans
