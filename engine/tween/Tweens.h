#pragma once
// The tweening library's entry points: free functions in engine::tween that create a tween,
// hand it to the TweenSystem and return its handle. A tween starts playing at once, is first
// stepped in the next tween phase (normal or late, see SetUpdate), reads its start value when
// its delay is over and, by default, uses Ease::OutQuad and is killed when it completes.
//
//   tween::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   tween::To([&] { return group.alpha(); }, [&](float a) { group.SetAlpha(a); }, 0.0f, 0.5f)
//       .SetTarget(group);
//
// Other modules add shortcuts the same way: a function that calls To() with the property's
// getter and setter and sets the owning component as target (so KillAll(component) finds it
// and the tween ends quietly when the component is destroyed), for example
//   Tween Fade(CanvasGroup& g, float end, float d) {
//       Ref<CanvasGroup> r(g);
//       return tween::To([r] { return r ? r->alpha() : 0.0f; }, [r](float a) { if (r) r->SetAlpha(a); }, end, d)
//           .SetTarget(g);
//   }
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweeners.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweener.h"

namespace engine {
class Transform;
}

namespace engine::tween {

enum class RotateMode {
    Fast,           // the shortest way to the end orientation (never more than 180 degrees)
    FastBeyond360,  // the Euler angles as given: 360 on an axis is one full turn
};

// The current runtime's tween system (created on first use).
TweenSystem& System();
// Hands a new tween to the system and returns its handle.
Tween Register(std::shared_ptr<detail::TweenCore> core);

Tween Move(Transform& target, const Vector3& end, float duration, bool snapping = false);
Tween LocalMove(Transform& target, const Vector3& end, float duration, bool snapping = false);
Tween Rotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Transform& target, const Vector3& end, float duration);
Tween Scale(Transform& target, float end, float duration);
// Springs the local scale or position by `punch` and back; `vibrato` swings a second,
// `elasticity` 0..1 how far it swings back past the start.
Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f, bool snapping = false);
// Random jitter of the local position or local Euler angles up to `strength` per axis, about
// `vibrato` swings a second, each turned up to `randomness` degrees from straight back; random
// numbers come from engine::Random when the shake starts.
Tween ShakePosition(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& target, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Transform& target, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
// To `end` in `jumps` hops of `height` along world up.
Tween Jump(Transform& target, const Vector3& end, float height, int jumps, float duration, bool snapping = false);
Tween LocalJump(Transform& target, const Vector3& end, float height, int jumps, float duration,
                bool snapping = false);
// From the current place through the waypoints at even speed; `resolution` samples per segment.
Tween Path(Transform& target, std::vector<Vector3> waypoints, float duration,
           PathType type = PathType::CatmullRom, int resolution = 10);
Tween LocalPath(Transform& target, std::vector<Vector3> waypoints, float duration,
                PathType type = PathType::CatmullRom, int resolution = 10);

// Any property: float, Vector2, Vector3, Vector4, Color or Quaternion (the type is what the
// getter returns). No target is set: call SetTarget with the object that owns the property.
template <class Getter, class Setter>
Tween To(Getter getter, Setter setter, const std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>>& end,
         float duration, bool snapping = false) {
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    return Register(std::make_shared<detail::ValueTweener<T>>(
        std::function<T()>(std::move(getter)), std::function<void(const T&)>(std::move(setter)), end, duration,
        snapping));
}

// A value with no property behind it, from `from` to `to`, handed to `onValue` every step.
template <class T>
Tween Value(const T& from, const std::type_identity_t<T>& to, float duration,
            std::function<void(const std::type_identity_t<T>&)> onValue) {
    auto value = std::make_shared<T>(from);
    auto tween = std::make_shared<detail::ValueTweener<T>>(
        [value] { return *value; },
        [value, onValue = std::move(onValue)](const T& v) {
            *value = v;
            if (onValue) onValue(v);
        },
        to, duration);
    return Register(std::move(tween));
}

// Calls `callback` after `seconds` (scaled time unless SetUpdate(true)).
Tween DelayedCall(float seconds, std::function<void()> callback);
Sequence NewSequence();

// Each returns how many tweens it ended. `complete` first jumps them to their end with callbacks.
int KillAll(const TweenTarget& target, bool complete = false);
// Every tween of the runtime (a separate name: a pointer must never pass for `complete`).
int KillEverything(bool complete = false);
int KillById(std::string_view id, bool complete = false);
int CompleteAll(const TweenTarget& target, bool withCallbacks = true);
bool IsTweening(const TweenTarget& target);

// The runtime's switch for every tween on scaled time: step by Time::smoothDeltaTime instead of
// Time::deltaTime. Off in each new runtime; tweens independent of the time scale keep the real step.
void SetUseSmoothDeltaTime(bool on);
bool UseSmoothDeltaTime();

}  // namespace engine::tween
