#pragma once
// The orbit camera of the village and battle scenes: one finger turns the view about a vertical
// axis, two fingers pinch to zoom and pan, and the ground point in the middle of the view is kept
// near the island. Gestures run out with critically damped easing on unscaled time. The tutorial,
// the battle and the building shop drive it through scripted moves and locks.
//
// Rig: this transform (turned, zoomed, panned) under a pivot (SetTargetAngle turns it), with a
// first child that carries the shake and the centring offset; the scene camera is that child or
// below it.
#include <functional>

#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "foundation/core/Singleton.h"

namespace engine {
class Transform;
}

namespace Quenth {

class CameraController : public Singleton<CameraController> {
public:
    static constexpr const char* ClassName = "CameraController";

    // Scene settings.
    engine::Vector3 target{-2.5f, 0.0f, -2.5f};
    float targetZoom = 0.5f;  // 0 far, 1 near
    float minimalZoomTargetDistance = 30.0f;
    float maximalZoomTargetDistance = 10.0f;
    float zoomSensitivity = 0.05f;
    float zoomChangeSmoothTime = 0.075f;
    float yRotationSpeedDecelerationTime = 0.5f;
    float movementSpeedDecelerationTime = 0.25f;
    float targetPositionRadius = 10.0f;
    bool animateZoomAtAwake = false;
    float zoomAnimationDuration = 3.0f;
    float zoomAnimationStartDelay = 1.0f;
    bool ignorePlayerInputWhenAnimatingZoom = true;
    engine::AnimationCurve zoomAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool IgnorePlayerInput = false;
    engine::tween::Ease animEase = engine::tween::Ease::OutQuad;
    float zoomAnimationSpeed = 1.0f;
    float moveAnimationSpeed = 10.0f;
    float rotateAnimationSpeed = 90.0f;

    // Bound to the scene receiver's touch-held event; each returns at once while locked.
    void Rotate();
    void Zoom();
    void MoveTarget();

    // Scripted move to a zoom, a heading and a focus point; returns its length in seconds.
    // Player input and the late step pause until it ends.
    float Animate(float targetZoomNorm, float targetYAngle, engine::Vector3 targetFocusPoint, float speed,
                  float minTime);
    // Turns the pivot by `angle` degrees in 0.5 s of real time.
    void SetTargetAngle(float angle, std::function<void()> onComplete = {});
    // Moves the first child so the view centre comes to the world origin.
    void CenterIsland();
    // Overview position at zoom 0.
    void HalfCenterIsland();
    void DoShake(float duration, float power);
    // Stops the motion of the rig and the pivot.
    void Clear();

    bool PlayerChangedZoomOrPosition() const { return _playerChangedZoomOrPosition; }
    bool animating() const { return _animating; }
    bool ignoreInputWithZoom() const { return _ignoreinputWithZoom; }
    void SetIgnoreInputWithZoom(bool on) { _ignoreinputWithZoom = on; }
    float currentZoom() const { return _currentZoom; }
    float deltaAngle() const { return _deltaAngle; }
    engine::Vector3 movementDelta() const { return _movementDelta; }
    float focusYOffset() const { return _focusYOffset; }

    // The ground point (y = 0) on the rig's forward ray, or the origin when the ray misses.
    engine::Vector3 GroundPointBelow() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool InputLocked() const { return _animating || IgnorePlayerInput || _ignoreinputWithZoom; }
    float DistanceForZoom(float zoom) const;
    void ZoomStep(float dt);
    void Clamp(float dt);
    engine::Transform* Pivot() const;
    engine::Transform* FirstChild() const;
    engine::Routine StartUpZoom();

    engine::Vector2 firstPoint;
    engine::Vector2 secondPoint;
    float oldDistance = 0.0f;
    float _deltaAngle = 0.0f;
    float yRotationDecelerationVelocity = 0.0f;
    engine::Vector3 movementSpeedDecelerationVelocity;
    engine::Vector3 _movementDelta;
    engine::Vector3 zoomVelocity;
    engine::Vector3 oldPoint;
    float _currentZoom = 0.0f;
    float zoomChangeVelocity = 0.0f;
    float _focusYOffset = 0.0f;
    bool _animating = false;
    engine::tween::Tween _shake;
    engine::tween::Tween _animateProgress;
    bool _ignoreinputWithZoom = false;
    bool _playerChangedZoomOrPosition = false;
};

}  // namespace Quenth
