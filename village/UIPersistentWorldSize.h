#pragma once
// Keeps an on-screen element anchored to a world object at a size that shrinks with the main
// camera's distance from it, so it looks attached to the object at every zoom.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class UIPersistentWorldSize : public engine::Component {
public:
    float baseSizeModifier = 20000.0f;

    engine::Transform* WorldTarget() const { return worldTarget_.Get(); }
    void SetWorldTarget(engine::Transform* target) { worldTarget_ = target; }

protected:
    void Awake() override;
    void Update() override;
    // The main camera while it exists and is enabled.
    engine::Camera* MainCamera();
    void ApplySize();

private:
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Transform> worldTarget_;
    float aspect_ = 1.0f;  // height over width of the element's own scale at creation
};
