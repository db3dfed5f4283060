/*
 * Builds move and jump tweens from a getter and a setter bound to the body, registers them and
 * sets the body as target.
 */
#include "engine/tween/RigidbodyTweens.h"

#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {
namespace {

// The lambda outlives this call, so it captures a Ref and tests it on every read; an empty one
// yields the zero vector.
std::function<Vector3()> Getter(Rigidbody& body) {
    Ref<Rigidbody> r(body);
    return [r] { return r ? r->position() : Vector3::zero(); };
}
std::function<void(const Vector3&)> Setter(Rigidbody& body) {
    Ref<Rigidbody> r(body);
    // With an empty Ref the step does nothing.
    return [r](const Vector3& v) { if (r) r->MovePosition(v); };
}

}  // namespace

Tween Move(Rigidbody& body, const Vector3& end, float duration, bool snapping) {
    return Register(std::make_shared<detail::ValueTweener<Vector3>>(Getter(body), Setter(body), end, duration, snapping))
        .SetTarget(body);
}

Tween Jump(Rigidbody& body, const Vector3& end, float height, int jumps, float duration, bool snapping) {
    return Register(std::make_shared<detail::JumpTweener>(Getter(body), Setter(body), end, height, jumps, duration, snapping))
        .SetTarget(body);
}

}  // namespace engine::tween
