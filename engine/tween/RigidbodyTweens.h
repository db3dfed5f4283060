#pragma once
// Moves and jumps of a rigid body: each step hands the tweened point to MovePosition, so the
// body gets there at the next physics step like any other kinematic move. The body is the
// tween's target.
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
}

namespace engine::tween {

Tween Move(Rigidbody& body, const Vector3& end, float duration, bool snapping = false);
// To `end` in `jumps` hops of `height` along world up.
Tween Jump(Rigidbody& body, const Vector3& end, float height, int jumps, float duration, bool snapping = false);

}  // namespace engine::tween
