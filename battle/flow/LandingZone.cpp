/*
 * Turns a tap ray or a ground point into a landing point and runs the blinking of the zone's
 * visual. Cast tries the collider first and falls back to GetClosestPoint; both paths end in
 * SnapToGraph. The blinking works on the material's alpha alone: Start begins it and the first
 * shot ends it through StopBlinking.
 */
#include "battle/flow/LandingZone.h"

#include "battle/flow/Decks.h"
#include "engine/math/Plane.h"
#include "engine/pathfinding/NNConstraint.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "foundation/geometry/SKVMath.h"

namespace tw = engine::tween;

void LandingZone::Start() {
    if (_visual) _material = _visual->material();
    // The callback holds a reference it can test, so a shot raised after the zone is gone does
    // nothing.
    const engine::Ref<LandingZone> self(this);
    Decks::OnAnyGunShot().Add([self] {
        if (self) self->StopBlinking();
    });
    if (!_material) return;
    _blinking = tw::NewSequence();
    // One cycle lasts 2.4 s, 1.2 up and 1.2 down, and -1 repeats it until it is killed.
    _blinking.Append(FadeTo(_blinkAplha, 1.2f)).Append(FadeTo(0.0f, 1.2f)).SetLoops(-1).SetTarget(_material.get());
    blinking_ = true;
}

float LandingZone::Alpha() const { return _material ? _material->color().a : 0.0f; }

tw::Tween LandingZone::FadeTo(float alpha, float duration) {
    // The tween holds the material weakly: it does not keep it alive, and once the material is
    // gone the getter gives 0 and the setter does nothing.
    const std::weak_ptr<engine::Material> weak = _material;
    return tw::To([weak] { const auto m = weak.lock(); return m ? m->color().a : 0.0f; },
                  [weak](float a) {
                      if (const auto m = weak.lock()) {
                          engine::Color c = m->color();
                          c.a = a;
                          m->SetColor(c);
                      }
                  },
                  alpha, duration)
        .SetTarget(_material.get());
}

void LandingZone::KillMaterialTweens() {
    // Both the looping sequence and single fades aimed at the material must stop, or two tweens
    // would write the same alpha at once.
    _blinking.Kill();
    if (_material) tw::KillAll(tw::TweenTarget(static_cast<const void*>(_material.get())));
}

void LandingZone::StopBlinking() {
    // This runs on each shot, so the flag keeps later shots from restarting the fade-out.
    if (stopped_) return;
    stopped_ = true;
    blinking_ = false;
    KillMaterialTweens();
    if (_material) FadeTo(0.0f, 1.0f);
}

void LandingZone::Flash() {
    if (!_material) return;
    KillMaterialTweens();
    auto flash = tw::NewSequence();
    // A zone that is still visible first eases to a faint black in 0.15 s so the blinks do not
    // start with a jump. The three blinks take 0.3 s each, 0.9 s together.
    if (_material->color().a >= 0.1f) {
        const std::weak_ptr<engine::Material> weak = _material;
        flash.Append(tw::To([weak] { const auto m = weak.lock(); return m ? m->color() : engine::Color::clear(); },
                            [weak](engine::Color c) {
                                if (const auto m = weak.lock()) m->SetColor(c);
                            },
                            engine::Color(0.0f, 0.0f, 0.0f, 0.15f), 0.15f));
    }
    for (int i = 0; i < 3; ++i) flash.Append(FadeTo(_blinkAplha, 0.15f)).Append(FadeTo(0.0f, 0.15f));
    flash.SetTarget(_material.get());
}

engine::Vector3 LandingZone::SnapToGraph(const engine::Vector3& point) {
    auto* graphs = engine::PathfindingSystem::active();
    if (!graphs || graphs->graphCount() == 0) return point;
    engine::NNConstraint constraint;
    // Both masks have only bit 0 set: graph 0 and tag 0. With no graph or no matching node the
    // point comes back unchanged.
    constraint.graphMask = 1u;
    constraint.constrainTags = true;
    constraint.tags = 1u;
    const engine::NNInfo nearest = graphs->GetNearest(point, constraint);
    return nearest.node ? nearest.position : point;
}

engine::Vector3 LandingZone::Cast(const engine::Ray& ray) const {
    // At every call: the zone may have moved since the last step.
    engine::Physics::Simulate(engine::Time::fixedDeltaTime());
    engine::RaycastHit hit;
    if (_primaryCollider && _primaryCollider->Raycast(ray, hit, engine::Physics::Infinity)) return SnapToGraph(hit.point);
    float enter = 0.0f;
    // A ray that misses the collider is carried on to the ground plane y = 0 and that point is
    // pulled to an outline.
    engine::Plane(engine::Vector3::up(), engine::Vector3::zero()).Raycast(ray, enter);
    return GetClosestPoint(ray.GetPoint(enter));
}

engine::Vector3 LandingZone::GetClosestPoint(const engine::Vector3& point) const {
    const engine::Vector3 outer = SKVMath::ClosestPointOnRoundedSquare(engine::Vector3::zero(), point, sideLength, cornerRadius);
    const engine::Vector3 inner = SKVMath::ClosestPointOnSquare(engine::Vector3::zero(), innerSquareSideLength, point);
    // Squared lengths are enough for comparing. With the default sizes the outlines cross the z
    // axis at 20 and 15: a point at z = 18 gives 4 against 9 and goes to the outer one, z = 17
    // gives 9 against 4 and goes to the inner one, and z = 17.5 ties at 6.25.
    const float outerDistance = (outer - point).sqrMagnitude();
    const float innerDistance = (inner - point).sqrMagnitude();
    // A tie goes to the inner square; the outlines' arithmetic rounds, so a tie is a difference
    // below 1e-4 square units.
    const bool outerNearer = outerDistance < innerDistance - 1e-4f;
    return SnapToGraph(outerNearer ? outer : inner);
}
