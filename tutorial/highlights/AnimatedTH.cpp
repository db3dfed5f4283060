/*
 * Spawns an arrow above the object and loops its movement until Stop removes both.
 */
#include "tutorial/highlights/AnimatedTH.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace Tutorial {

void AnimatedTH::StartAnimation() {
    // Runs before the template check, so a start without a template still removes the old arrow.
    Stop();
    // For an object at height 3 the arrow starts at 13 and, with _heightToMove 2, rises to 15.
    _position = transform().position() + engine::Vector3(0.0f, 10.0f, 0.0f);
    if (!_arrowTemplate) return;
    engine::GameObject& arrow = engine::Instantiate(_arrowTemplate, _position, engine::Quaternion::identity(), &transform());
    _arrow = &arrow;
    engine::tween::Sequence bob = engine::tween::NewSequence();
    bob.AppendInterval(0.1f)
        .Append(engine::tween::Move(arrow.transform(), _position + engine::Vector3(0.0f, static_cast<float>(_heightToMove), 0.0f), 0.8f))
        .Append(engine::tween::Move(arrow.transform(), _position, 0.8f));
    bob.SetLoops(-1, engine::tween::LoopType::Restart).SetTarget(arrow.transform());
}

void AnimatedTH::Stop() {
    engine::GameObject* arrow = _arrow.Get();
    if (!arrow) return;
    // The endless tween must end before its target is destroyed.
    engine::tween::KillAll(arrow->transform());
    engine::Destroy(*arrow);
    _arrow.Reset();
}

}  // namespace Tutorial
