#pragma once
// The scripted taps a person makes on the way into the game, for headless runs: accept the
// privacy consent (when this device has not accepted it yet), then wait for the home screen, or
// for the battle island when the launch asked for a battle. Call it once the runtime is up, as it
// reads the consent preference.
#include "engine/ui/UIScript.h"

namespace content {

engine::UIScript AutoplayScript(bool toBattle = false);

}  // namespace content
