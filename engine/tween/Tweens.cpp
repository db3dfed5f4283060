/*
 * Builds the ready-made transform tweens and forwards the library-wide calls to the current
 * runtime's TweenSystem. Each transform function makes a getter and setter pair for one property,
 * moves it into a tweener core, and passes that to OnTransform, which sets the target and
 * registers it. The setup functions do not move the transform themselves; they only describe the
 * motion, and the system steps it later. Delayed calls and sequences take the same road without a
 * transform behind them.
 */
#include "engine/tween/Tweens.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine::tween {
namespace {

// Holds one property as a pair of type-erased functions, so a single tweener class can drive
// position, scale or angles. The functions are moved out into the tweener, after which the Channel
// is spent.
struct Channel {
    std::function<Vector3()> get;
    std::function<void(const Vector3&)> set;
};

// Reads and writes of one transform property that do nothing once the transform is gone.
Channel Property(Transform& t, Vector3 (Transform::*get)() const, void (Transform::*set)(const Vector3&),
                 Vector3 fallback = Vector3::zero()) {
    // Both lambdas copy this Ref instead of capturing `t`, because they are called on later
    // frames, long after this function has returned and perhaps after the transform has been
    // destroyed.
    Ref<Transform> r(t);
    return {[r, get, fallback] { return r ? (r.Get()->*get)() : fallback; },
            [r, set](const Vector3& v) { if (r) (r.Get()->*set)(v); }};
}
Channel WorldPosition(Transform& t) { return Property(t, &Transform::position, &Transform::SetPosition); }
Channel LocalPosition(Transform& t) { return Property(t, &Transform::localPosition, &Transform::SetLocalPosition); }
// The fallback is one, not the default zero, so a read after the transform is gone reports normal
// size instead of a collapsed one.
Channel LocalScale(Transform& t) { return Property(t, &Transform::localScale, &Transform::SetLocalScale, Vector3::one()); }
Channel LocalEuler(Transform& t) { return Property(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles); }
Channel WorldEuler(Transform& t) { return Property(t, &Transform::eulerAngles, &Transform::SetEulerAngles); }

// The target goes in before registration, so the system never receives a transform tween without
// one. Killing or completing by this transform matches on that key, and its life token shows when
// the transform has been destroyed.
Tween OnTransform(Transform& t, std::shared_ptr<detail::TweenCore> core) {
    core->target = TweenTarget(t);
    return Register(std::move(core));
}

// With `snapping` every written value is rounded per component, not just the last: a move passing
// x = 1.4 writes 1.
Tween Vector3Tween(Transform& t, Channel c, const Vector3& end, float duration, bool snapping) {
    return OnTransform(t, std::make_shared<detail::ValueTweener<Vector3>>(std::move(c.get), std::move(c.set), end,
                                                                          duration, snapping));
}

// Picks between two ways of turning. From y = 0 to y = 360, FastBeyond360 interpolates the plain
// numbers and makes a full turn, while Fast compares orientations, finds start and end equal and
// does not visibly move. From a y that reads 350 to 10, the first goes back 340 degrees and the
// second goes forward 20.
Tween RotateTween(Transform& t, bool world, const Vector3& endEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return Vector3Tween(t, world ? WorldEuler(t) : LocalEuler(t), endEuler, duration, false);
    // Property handles Vector3 members only, so the quaternion getter and setter are written out
    // here with the same Ref guard, and identity as the fallback.
    Ref<Transform> r(t);
    std::function<Quaternion()> get;
    std::function<void(const Quaternion&)> set;
    if (world) {
        get = [r] { return r ? r->rotation() : Quaternion::identity(); };
        set = [r](const Quaternion& q) { if (r) r->SetRotation(q); };
    } else {
        get = [r] { return r ? r->localRotation() : Quaternion::identity(); };
        set = [r](const Quaternion& q) { if (r) r->SetLocalRotation(q); };
    }
    return OnTransform(t, std::make_shared<detail::ValueTweener<Quaternion>>(std::move(get), std::move(set),
                                                                             Quaternion::Euler(endEuler), duration));
}

}  // namespace

// Looked up at every call instead of being cached, so calls follow whichever runtime is current.
TweenSystem& System() { return Runtime::Current().System<TweenSystem>(); }

// The system gets a copy of the pointer and the handle takes the original. The order matters:
// moving `core` into the handle first would leave nothing to add.
Tween Register(std::shared_ptr<detail::TweenCore> core) {
    System().Add(core);
    return Tween(std::move(core));
}

// Writes the world position at each step, so a parent that moves meanwhile does not carry the
// transform off its course. LocalMove writes relative to the parent and does travel with it.
Tween Move(Transform& t, const Vector3& end, float duration, bool snapping) {
    return Vector3Tween(t, WorldPosition(t), end, duration, snapping);
}
Tween LocalMove(Transform& t, const Vector3& end, float duration, bool snapping) {
    return Vector3Tween(t, LocalPosition(t), end, duration, snapping);
}
Tween Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotateTween(t, true, endEuler, duration, mode);
}
Tween LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return RotateTween(t, false, endEuler, duration, mode);
}
Tween Scale(Transform& t, const Vector3& end, float duration) { return Vector3Tween(t, LocalScale(t), end, duration, false); }
Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

// Snapping is fixed to off, since rounding a scale would hide the punch: 1.2 would be written as
// 1.
Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Channel c = LocalScale(t);
    return OnTransform(t, std::make_shared<detail::PunchTweener>(std::move(c.get), std::move(c.set), punch, duration,
                                                                 vibrato, elasticity, false));
}
Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity, bool snapping) {
    Channel c = LocalPosition(t);
    return OnTransform(t, std::make_shared<detail::PunchTweener>(std::move(c.get), std::move(c.set), punch, duration,
                                                                 vibrato, elasticity, snapping));
}

// ShakeTweener takes `fadeOut` before `snapping`, the reverse of this function's parameters. Both
// are bool, so a swap would compile without complaint.
Tween ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    Channel c = LocalPosition(t);
    return OnTransform(t, std::make_shared<detail::ShakeTweener>(std::move(c.get), std::move(c.set), strength, duration,
                                                                 vibrato, randomness, fadeOut, snapping));
}
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    return ShakePosition(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}
// Shakes the Euler angles as three plain numbers, so `strength` is in degrees per axis. The final
// false turns snapping off, which keeps small angles from being rounded away.
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
    Channel c = LocalEuler(t);
    return OnTransform(t, std::make_shared<detail::ShakeTweener>(std::move(c.get), std::move(c.set), strength, duration,
                                                                 vibrato, randomness, fadeOut, false));
}
Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween Jump(Transform& t, const Vector3& end, float height, int jumps, float duration, bool snapping) {
    Channel c = WorldPosition(t);
    return OnTransform(t, std::make_shared<detail::JumpTweener>(std::move(c.get), std::move(c.set), end, height, jumps,
                                                                duration, snapping));
}
Tween LocalJump(Transform& t, const Vector3& end, float height, int jumps, float duration, bool snapping) {
    Channel c = LocalPosition(t);
    return OnTransform(t, std::make_shared<detail::JumpTweener>(std::move(c.get), std::move(c.set), end, height, jumps,
                                                                duration, snapping));
}

// The waypoints are taken by value and moved on, so the tweener owns its list and the caller may
// change or drop theirs. They are world positions here and relative to the parent in LocalPath.
Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    Channel c = WorldPosition(t);
    return OnTransform(t, std::make_shared<detail::PathTweener>(std::move(c.get), std::move(c.set),
                                                                std::move(waypoints), duration, type, resolution));
}
Tween LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    Channel c = LocalPosition(t);
    return OnTransform(t, std::make_shared<detail::PathTweener>(std::move(c.get), std::move(c.set),
                                                                std::move(waypoints), duration, type, resolution));
}

// An empty sequence serves as the timer: it has nothing to play after its delay, so its completion
// is the moment to call back. Negative seconds count as 0, and even then the callback waits for a
// later step instead of running inside this call. No target is set, so killing by target does not
// find it unless the caller adds one.
Tween DelayedCall(float seconds, std::function<void()> callback) {
    auto core = std::make_shared<detail::SequenceCore>();
    core->delay = std::max(0.0f, seconds);
    core->onComplete = std::move(callback);
    return Register(std::move(core));
}

// Adds the core directly because Register would return a plain Tween handle. The sequence is still
// empty at this point; it joins the stepped list at the next step, which leaves the caller time to
// fill it.
Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    System().Add(core);
    return Sequence(std::move(core));
}

int KillAll(const TweenTarget& target, bool complete) { return System().Kill(target, complete); }
// The names cross over here: the free KillAll above maps to the system's Kill by target, and this
// one maps to the system's KillAll.
int KillEverything(bool complete) { return System().KillAll(complete); }
int KillById(std::string_view id, bool complete) { return System().KillById(id, complete); }
int CompleteAll(const TweenTarget& target, bool withCallbacks) { return System().Complete(target, withCallbacks); }
bool IsTweening(const TweenTarget& target) { return System().IsTweening(target); }
void SetUseSmoothDeltaTime(bool on) { System().useSmoothDeltaTime = on; }
bool UseSmoothDeltaTime() { return System().useSmoothDeltaTime; }

}  // namespace engine::tween
