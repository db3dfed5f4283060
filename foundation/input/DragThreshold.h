#pragma once
// The pixel distance a press may travel and still count as a click: the current event
// system's setting, or the input system's when the scene has no event system.
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Quenth {

inline float PixelDragThreshold() {
    if (const engine::EventSystem* es = engine::EventSystem::current()) return es->dragThreshold();
    return static_cast<float>(engine::Input::pixelDragThreshold());
}

}  // namespace Quenth
