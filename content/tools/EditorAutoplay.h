#pragma once
// The headless player's village editor (--autoplay editor, developer builds), through real
// input only: F1 opens the cheat panel, its Editor button the editor; there it types mission 12,
// generates it, takes a picture, places the first building card and a wall (W), saves, creates
// an empty one, loads the saved one back, sends it to the webhook and steps to the next mission.
#include "engine/core/Routine.h"

namespace content {
class AutoplayChain;
}

namespace content::tools {

engine::Routine EditorAutoplay(AutoplayChain& chain);

}  // namespace content::tools
