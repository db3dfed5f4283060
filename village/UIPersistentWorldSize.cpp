/*
 * Rescales the element at each Update by the inverse of the distance from the main camera to the
 * world target, using the proportions read in Awake. Without an enabled camera or a target, the
 * last scale stays.
 */
#include "village/UIPersistentWorldSize.h"

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

void UIPersistentWorldSize::Awake() {
    const engine::Vector3 scale = transform().localScale();
    aspect_ = scale.x != 0.0f ? scale.y / scale.x : 1.0f;
}

engine::Camera* UIPersistentWorldSize::MainCamera() {
    if (!camera_) camera_ = engine::Camera::main();
    engine::Camera* camera = camera_.Get();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

void UIPersistentWorldSize::Update() { ApplySize(); }

void UIPersistentWorldSize::ApplySize() {
    engine::Camera* camera = MainCamera();
    if (!camera || !worldTarget_) return;
    const float distance = engine::Vector3::Distance(worldTarget_->position(), camera->transform().position());
    if (distance <= 0.0f) return;
    // With a modifier of 20000, distance 100 gives width scale 200 and distance 200 gives 100.
    transform().SetLocalScale(engine::Vector3(baseSizeModifier / distance, baseSizeModifier * aspect_ / distance, 0.0f));
}
