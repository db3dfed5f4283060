#pragma once
// The headless player's tour of the home screens: each bottom-bar button in turn, the slide,
// a check that the screen is shown and a picture of it; then the back key home.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/UIScript.h"

namespace content {
class AutoplayChain;
}

namespace content::shell {

engine::UIScript TourScript();
// "screen i": passes when the strip rests on screen i with only its canvas and raycaster on
// and the header in its mode; otherwise says what differs.
engine::UICheckResult CheckScreen(const std::vector<std::string>& args);
engine::Routine ShellTour(AutoplayChain& chain);

}  // namespace content::shell
