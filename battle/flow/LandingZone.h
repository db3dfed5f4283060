#pragma once
// Where squads may come ashore: the band between the outline of a rounded square and the outline
// of an inner square around the island's centre, snapped to the path-finding graph. A tap on the
// zone's own collider lands there; elsewhere the nearer outline wins. The outline blinks until
// the first shot.
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

class LandingZone : public engine::Component {
public:
    engine::Ref<engine::Collider> _primaryCollider;
    engine::Ref<engine::MeshRenderer> _visual;
    float sideLength = 40.0f;
    float cornerRadius = 6.0f;
    float innerSquareSideLength = 30.0f;
    float _blinkAplha = 0.65f;

    engine::Vector3 Cast(const engine::Ray& ray) const;
    engine::Vector3 GetClosestPoint(const engine::Vector3& point) const;
    void StopBlinking();
    // Three quick blinks; nothing calls it.
    void Flash();

    bool Blinking() const { return blinking_; }
    float Alpha() const;
    // The nearest point on the nearest walkable node of the first graph carrying tag 0.
    static engine::Vector3 SnapToGraph(const engine::Vector3& point);

protected:
    void Start() override;

private:
    void KillMaterialTweens();
    engine::tween::Tween FadeTo(float alpha, float duration);

    std::shared_ptr<engine::Material> _material;
    engine::tween::Sequence _blinking;
    bool blinking_ = false;
    bool stopped_ = false;
};
