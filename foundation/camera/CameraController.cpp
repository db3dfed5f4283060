/*
 * Turns touches into camera motion in two stages. The gesture methods only record what is wanted:
 * an angle step, a zoom goal and a ground shift. LateUpdate then applies these to the rig in a
 * fixed order (turn, zoom, pan, clamp) and lets the angle and the shift die away, which gives the
 * glide after a finger lifts. Animate takes the rig over with tweens, and its flag shuts out both
 * stages until the move ends or Clear cuts it short.
 */
#include "foundation/camera/CameraController.h"

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Quenth {
namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;

// Infinity switches off SmoothDamp's speed cap, so the smoothing time alone shapes the easing.
constexpr float kNoMaxSpeed = Mathf::Infinity;

// Where a ray meets the ground plane y = 0; the origin when it misses (parallel or behind).
Vector3 Ground(const engine::Ray& ray) {
    float enter = 0.0f;
    if (engine::Plane(Vector3::up(), 0.0f).Raycast(ray, enter)) return ray.GetPoint(enter);
    return Vector3::zero();
}

// The ground point under a screen point, through the main camera.
Vector3 GroundUnder(const Vector2& screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return Vector3::zero();
    return Ground(camera->ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f}));
}

// Where the forward ray crosses the vertical plane through the world origin that faces it.
Vector3 FocusPoint(const Vector3& position, const Vector3& forward) {
    const Vector3 h = Vector3{forward.x, 0.0f, forward.z}.normalized();
    if (h == Vector3::zero()) return Vector3::zero();  // looking straight down: no such plane
    const engine::Ray ray(position, forward);
    float enter = 0.0f;
    // For example, a rig at (0, 12, -10) looking 45 degrees down along +z meets the plane z = 0 at
    // (0, 2, 0). The height of this point is what Awake keeps as _focusYOffset.
    if (engine::Plane(-h, Vector3::zero()).Raycast(ray, enter)) return ray.GetPoint(enter);
    return Vector3::zero();
}

Vector2 Midpoint(const engine::Touch& a, const engine::Touch& b) { return (a.position + b.position) * 0.5f; }

bool Began(const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; }
bool Moved(const engine::Touch& t) { return t.phase == engine::TouchPhase::Moved; }

}  // namespace

Vector3 CameraController::GroundPointBelow() const {
    const engine::Transform& rig = transform();
    return Ground(engine::Ray(rig.position(), rig.forward()));
}

engine::Transform* CameraController::Pivot() const { return transform().parent(); }

engine::Transform* CameraController::FirstChild() const {
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

// Linear and not clamped: with distances 30 and 10, zoom 0 gives 30, zoom 0.5 gives 20 and zoom 1
// gives 10.
float CameraController::DistanceForZoom(float zoom) const {
    return minimalZoomTargetDistance + zoom * (maximalZoomTargetDistance - minimalZoomTargetDistance);
}

void CameraController::Awake() {
    Singleton<CameraController>::Awake();
    // A turned-away second instance must not move the rig it sits on.
    if (IsDuplicate()) return;
    if (animateZoomAtAwake) {
        const float z = zoomAnimationCurve.Evaluate(0.0f);
        _currentZoom = targetZoom = z;
        ZoomStep(engine::Time::unscaledDeltaTime());
        StartRoutine(StartUpZoom());
    } else {
        // Starting with no gap between current and wanted zoom keeps the scene from opening with a
        // zoom glide.
        _currentZoom = targetZoom;
        ZoomStep(engine::Time::unscaledDeltaTime());
    }
    // Animate writes this height over the y of each focus point it is given, so callers choose
    // only x and z.
    _focusYOffset = FocusPoint(transform().position(), transform().forward()).y;
}

engine::Routine CameraController::StartUpZoom() {
    if (ignorePlayerInputWhenAnimatingZoom) _ignoreinputWithZoom = true;
    co_await engine::Seconds(zoomAnimationStartDelay);
    float t = 0.0f;
    while (t < 1.0f) {
        const float z = zoomAnimationCurve.Evaluate(t);
        // Setting both values together leaves ZoomStep no difference to smooth, so the zoom value
        // follows the curve itself and does not lag behind it.
        targetZoom = _currentZoom = z;
        // A duration of zero or less jumps straight to 1, so the loop runs once and never divides
        // by zero.
        t = zoomAnimationDuration > 0.0f ? t + engine::Time::deltaTime() / zoomAnimationDuration : 1.0f;
        co_await engine::NextFrame();
    }
    _ignoreinputWithZoom = false;
}

// Slides the rig along its own view ray, so the ground point in the middle of the view stays put
// while the distance changes. Two easings are chained: the position chases the distance for
// _currentZoom, and _currentZoom chases targetZoom.
void CameraController::ZoomStep(float dt) {
    engine::Transform& rig = transform();
    const Vector3 g = GroundPointBelow();
    const float d = DistanceForZoom(_currentZoom);
    rig.SetPosition(Vector3::SmoothDamp(rig.position(), g - rig.forward() * d, zoomVelocity, zoomChangeSmoothTime,
                                        kNoMaxSpeed, dt));
    _currentZoom = Mathf::SmoothDamp(_currentZoom, targetZoom, zoomChangeVelocity, zoomChangeSmoothTime, kNoMaxSpeed, dt);
}

void CameraController::LateUpdate() {
    // During a scripted move the tween in Animate sets the position; a second writer here would
    // pull against it.
    if (_animating) return;
    const float dt = engine::Time::unscaledDeltaTime();
    engine::Transform& rig = transform();

    rig.RotateAround(target, Vector3::up(), _deltaAngle);
    // Eased after use, so the frame of the gesture gets the full angle and later frames a
    // shrinking remainder.
    _deltaAngle = Mathf::SmoothDamp(_deltaAngle, 0.0f, yRotationDecelerationVelocity, yRotationSpeedDecelerationTime,
                                    kNoMaxSpeed, dt);

    ZoomStep(dt);

    rig.SetPosition(rig.position() + _movementDelta);
    // Must follow the pan, so the limit is tested against the ground point the player would now
    // see.
    Clamp(dt);
    // Sampled again once the rig has moved. MoveTarget measures the next finger movement from this
    // point, and a point taken before the move would count the camera's own motion as finger
    // motion.
    if (engine::Input::touchCount() >= 2)
        oldPoint = GroundUnder(Midpoint(engine::Input::GetTouch(0), engine::Input::GetTouch(1)));
    _movementDelta = Vector3::SmoothDamp(_movementDelta, Vector3::zero(), movementSpeedDecelerationVelocity,
                                         movementSpeedDecelerationTime, kNoMaxSpeed, dt);
}

// Keeps the view centre near `target` in three zones. With a radius of 10, a distance up to 10 is
// left alone, one up to 20 is steered back gently, and anything beyond is put back at once.
void CameraController::Clamp(float dt) {
    const Vector3 p = GroundPointBelow();
    const float r = targetPositionRadius;
    const float distance = Vector3::Distance(p, target);
    if (distance <= r) return;
    // The soft goal lies on the circle about the world origin, the hard limit about `target`.
    const Vector3 n = p.normalized();
    if (distance <= 2.0f * r) {
        // Replaces the pan by a share of the way back, applied in the next frame. At dt = 0.02 the
        // share is a tenth; a frame of 0.2 s or longer takes the whole way, and the clamp stops it
        // overshooting.
        _movementDelta = (n * r - p) * Mathf::Clamp01(5.0f * dt);
    } else {
        engine::Transform& rig = transform();
        // The view direction does not change, so shifting the rig by goal minus p shifts the
        // ground point by the same amount and lands it on the goal.
        rig.SetPosition(rig.position() + target + n * (2.0f * r) - p);
    }
}

void CameraController::Rotate() {
    if (InputLocked()) return;
    const int count = engine::Input::touchCount();
    if (count > 1) {
        // A second finger means pinch or pan, so a turn still gliding is stopped.
        _deltaAngle = 0.0f;
    } else if (count == 1) {
        // Zeroed before the phase is looked at, so a finger that merely rests on the screen holds
        // the view still.
        _deltaAngle = 0.0f;
        yRotationDecelerationVelocity = 0.0f;
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (Began(touch)) firstPoint = touch.position;
        if (Moved(touch)) {
            secondPoint = touch.position;
            const Vector3 a = GroundUnder(firstPoint);
            const Vector3 b = GroundUnder(secondPoint);
            // Both ground points count as directions from the world origin. The angle runs from
            // the new one to the old one, so the camera turns against the drag and the ground
            // seems to follow the finger.
            _deltaAngle = Vector3::SignedAngle(b, a, Vector3::up());
        }
    }
    // Stored with two fingers down as well, so when the second one lifts, the first goes on
    // turning from where it is now and not from an old point.
    if (count >= 1) firstPoint = engine::Input::GetTouch(0).position;
}

void CameraController::Zoom() {
    if (InputLocked()) return;
    float step = 0.0f;
    if (engine::Input::touchCount() >= 2) {
        const engine::Touch t0 = engine::Input::GetTouch(0);
        const engine::Touch t1 = engine::Input::GetTouch(1);
        // Measured afresh when either finger lands; otherwise the first movement would be compared
        // with the spread of an earlier pinch and the zoom would jump.
        if (Began(t0) || Began(t1)) oldDistance = Vector2::Distance(t0.position, t1.position);
        if (Moved(t0) || Moved(t1)) {
            const float spread = Vector2::Distance(t0.position, t1.position);
            step = (spread - oldDistance) * zoomSensitivity;
            oldDistance = spread;
            _playerChangedZoomOrPosition = true;
        }
    }
    // Slower as the camera comes near. The sensitivity enters twice; the tuned feel relies on it.
    step *= Mathf::Clamp01(1.2f - targetZoom);
    // For example, at zoom 0.5 a spread growing by 100 pixels gives 100 * 0.05 = 5, slowed by 0.7
    // to 3.5, then times 0.05 = 0.175, so the goal becomes 0.675. At zoom 1 the slowing factor is
    // still 0.2, so the player can zoom out again.
    targetZoom = Mathf::Clamp01(targetZoom + step * zoomSensitivity);
}

void CameraController::MoveTarget() {
    if (InputLocked() || engine::Input::touchCount() < 2) return;
    const engine::Touch t0 = engine::Input::GetTouch(0);
    const engine::Touch t1 = engine::Input::GetTouch(1);
    if (Began(t0) || Began(t1)) movementSpeedDecelerationVelocity = Vector3::zero();
    // Both fingers have to move; with one of them still, the gesture changes the zoom but starts
    // no pan.
    if (Moved(t0) && Moved(t1)) {
        // The ground under the fingers follows the fingers.
        _movementDelta = oldPoint - GroundUnder(Midpoint(t0, t1));
        _playerChangedZoomOrPosition = true;
    }
}

float CameraController::Animate(float targetZoomNorm, float targetYAngle, Vector3 targetFocusPoint, float speed,
                                float minTime) {
    // Clear has to come before the flag is set, because it lowers the flag when it cuts off an
    // earlier move.
    Clear();
    _animating = true;
    // Set to the end value now, so LateUpdate has no zoom left to chase when it resumes.
    targetZoom = targetZoomNorm;
    targetFocusPoint.y = _focusYOffset;

    engine::Transform& rig = transform();
    const Vector3 forward = rig.forward();
    const Vector3 h = Vector3{forward.x, 0.0f, forward.z}.normalized();
    const Vector3 f0 = FocusPoint(rig.position(), forward);
    const float angle = Vector3::Angle(h, engine::Quaternion::Euler(0.0f, targetYAngle, 0.0f) * Vector3::forward());

    // A speed of zero (or less) leaves its part out rather than asking for endless time.
    auto part = [](float amount, float rate) { return rate > 0.0f ? amount / rate : 0.0f; };
    // The slowest part sets the pace. Turning 90 degrees at 90 per second takes 1 s, a zoom change
    // of 0.5 at 1 takes 0.5 s and 30 units at 10 take 3 s, so the longest is 3. `speed` multiplies
    // that time: 0.5 gives 1.5 s, and a larger value makes the move slower.
    const float longest = Mathf::Max(part(angle, rotateAnimationSpeed),
                                     Mathf::Max(part(Mathf::Abs(targetZoomNorm - _currentZoom), zoomAnimationSpeed),
                                                part(Vector3::Distance(f0, targetFocusPoint), moveAnimationSpeed)));
    float duration = Mathf::Max(minTime, speed * longest);
    // A NaN, infinite or negative result falls back to the minimum time, so the tweens get a
    // usable length.
    if (!std::isfinite(duration) || duration < 0.0f) duration = Mathf::Max(0.0f, minTime);

    const Vector3 euler = rig.eulerAngles();
    engine::tween::Rotate(rig, Vector3{euler.x, targetYAngle, euler.z}, duration).SetEase(animEase);

    const float startZoom = _currentZoom;
    // Shared, because the focus has to carry over from one tween step to the next while the
    // callback holds its captures as constants.
    auto focus = std::make_shared<Vector3>(f0);
    engine::Ref<CameraController> self(*this);
    _animateProgress =
        engine::tween::Value(0.0f, 1.0f, duration,
                             [self, focus, f0, startZoom, targetZoomNorm, targetFocusPoint](const float& t) {
                                 if (!self) return;
                                 engine::Transform& rig = self->transform();
                                 self->_currentZoom = Mathf::Lerp(startZoom, targetZoomNorm, t);
                                 const float d = self->DistanceForZoom(self->_currentZoom);
                                 // Read at each step, since the rotation tween started above is
                                 // turning the rig at the same time.
                                 const Vector3 forward = rig.forward();
                                 // Steps back from the focus along the view, finds the ground on
                                 // that line and measures the distance from there. ZoomStep places
                                 // the rig by the same rule, so the handover at the end needs no
                                 // correction of distance.
                                 const Vector3 g = Ground(engine::Ray(*focus - forward * d, forward));
                                 rig.SetPosition(g - forward * d);
                                 *focus = Vector3::Lerp(f0, targetFocusPoint, Mathf::Clamp01(t));
                             })
            .SetEase(animEase)
            .SetUpdate(engine::tween::UpdateType::Late, false)
            .SetTarget(*this)
            .OnComplete([self] {
                if (self) self->_animating = false;
            });
    return duration;
}

void CameraController::SetTargetAngle(float angle, std::function<void()> onComplete) {
    // Ends a turn still under way, so the new angle adds to the heading reached so far: a second
    // call of 90 made when the first stands at 45 ends at 135.
    Clear();
    engine::Transform* pivot = Pivot();
    if (!pivot) {
        engine::Debug::LogWarning("CameraController has no pivot to turn");
        // Called even though nothing turns, so a caller waiting for the end of the turn is not
        // left hanging.
        if (onComplete) onComplete();
        return;
    }
    const Vector3 e = pivot->eulerAngles();
    auto tween = engine::tween::Rotate(*pivot, Vector3{e.x, e.y + angle, e.z}, 0.5f);
    tween.SetEase(Ease::OutSine).SetUpdate(true);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void CameraController::CenterIsland() {
    engine::Physics::Simulate(engine::Time::fixedDeltaTime());
    engine::Transform* child = FirstChild();
    if (!child) return;
    // Stops a shake or an earlier centring that would compete for the same child.
    engine::tween::KillAll(*child);
    engine::Transform& rig = transform();
    float along = 0.0f;
    if (!engine::Plane(Vector3::up(), 0.0f).Raycast(engine::Ray(rig.position(), rig.forward()), along)) along = 0.0f;
    // Keeps the present distance to the ground, but measured back from the world origin along the
    // child's view; if the ray misses, the distance is 0 and the goal is the origin itself.
    const Vector3 goal = -child->forward() * along;
    // LocalMove works in the rig's space, hence the conversion of the world-space goal.
    engine::tween::LocalMove(*child, rig.InverseTransformPoint(goal), 0.5f).SetEase(Ease::OutSine);
}

// Takes no lock, unlike Animate: gestures and LateUpdate stay active during this half second.
void CameraController::HalfCenterIsland() {
    Clear();
    engine::Transform& rig = transform();
    const Vector3 back = rig.rotation() * Vector3{0.0f, 0.0f, -1.0f};
    engine::tween::LocalMove(rig, Vector3{back.x * 380.0f, 247.4874f, back.z * 380.0f}, 0.5f).SetEase(Ease::OutSine);
    targetZoom = 0.0f;
}

void CameraController::DoShake(float duration, float power) {
    // Finishes a running shake before the next begins, and the reset to zero angles below keeps
    // leftover tilt from adding up over repeated shakes.
    _shake.Complete();
    engine::Transform* child = FirstChild();
    if (!child) return;
    child->SetLocalEulerAngles(Vector3::zero());
    _shake = engine::tween::ShakeRotation(*child, duration, Vector3{power, power, power}, 10, 90.0f, true);
}

// Does not touch the first child, so a shake goes on through it.
void CameraController::Clear() {
    engine::tween::KillAll(transform());
    if (engine::Transform* pivot = Pivot()) engine::tween::KillAll(*pivot);
    // A move cut short must not leave the camera locked.
    if (_animateProgress.IsActive()) {
        // Killed through its own handle, because this tween's target is the controller and not the
        // transform handled above.
        _animateProgress.Kill();
        _animating = false;
    }
    // SmoothDamp carries its speed in these fields between frames; a stale value would push the
    // rig at the start of the next motion.
    zoomChangeVelocity = 0.0f;
    zoomVelocity = Vector3::zero();
    yRotationDecelerationVelocity = 0.0f;
    _deltaAngle = 0.0f;
    movementSpeedDecelerationVelocity = Vector3::zero();
}

}  // namespace Quenth
