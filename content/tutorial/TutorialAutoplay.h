#pragma once
// The tutorial in the headless player: "[Tutorial] ..." lines from the executor's events, and
// the chain's tutorial step, which waits while a lesson runs or can start.
#include "engine/core/Routine.h"

namespace content {
class AutoplayChain;
}

namespace content::tutorial {

// Lines from the first executor that appears, for the rest of the run.
void PrintTutorialLines();
engine::Routine FollowTutorial(AutoplayChain& chain);

}  // namespace content::tutorial
