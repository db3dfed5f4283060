#pragma once
// The boot objects the loading scene creates once per run: the data-asset registry with the
// shipped catalogues, the routine host, the scene helpers and the analytics companions. They
// sit on one root that the loading screen keeps across scene changes.
#include "engine/scene/Template.h"

namespace content {

engine::Template BootTemplate();

}  // namespace content
