#pragma once
// The battle scenes' path finding: graph 0 "Main", the movement grid, and graph 1, the tag grid
// that building footprints are written to; both 64 × 64 nodes of 1 unit over the island.
#include "engine/math/Vector3.h"

namespace content {

inline constexpr int kBattleGraphSize = 64;

// Call first in a battle scene's builder: sets up both graphs and an object that scans them in
// the first frame, once the scene's objects and what their start steps spawned are in place
// (later rescans, after a base is built, come on top).
void SetUpBattleGraphs();
// The two graphs with the battle's settings over another rectangle (tests, tools); not scanned.
void LayBattleGraphs(int width, int depth, const engine::Vector3& center);

}  // namespace content
