/*
 * Works out where a member's model stands for a given place and brings it there, by tween or at
 * once. Both ways share TargetOf, so they aim at the same pose, and neither changes the place
 * stored in the member.
 */
#include "village/VillageMemberTweener.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

struct Target {
    engine::Vector3 position;
    float turn = 0;
};

// Cells are 5 units apart, wall places 2.5: cell 2,-1 gives x 10 and z -5; wall place 3,2 gives x
// 7.5 and z 5, turned by 90. Comparing with != 0 also catches negative odd x, where -3 % 2 is -1.
Target TargetOf(Utility::IntVector2 place, bool onEdges) {
    if (!onEdges) return {{5.0f * place.x, 0, 5.0f * place.y}, 0};
    return {{2.5f * place.x, 0, 2.5f * place.y}, place.x % 2 != 0 ? 90.0f : 0.0f};
}

}  // namespace

void VillageMemberTweener::MoveAnim(Utility::IntVector2 place) {
    engine::GameObject* model = _model.Get();
    if (!model) return;
    const Target target = TargetOf(place, PlacesOnEdges());
    if (PlacesOnEdges())
        engine::Debug::LogError("move wall to {0}", fmt::format("({:.2f}, {:.2f}, {:.2f})", target.position.x,
                                                               target.position.y, target.position.z));
    rotationTween_.Kill();
    positionTween_.Kill();
    using engine::tween::Ease;
    using engine::tween::UpdateType;
    rotationTween_ = engine::tween::Rotate(model->transform(), {0, target.turn, 0}, MoveDuration)
                         .SetEase(Ease::OutQuint)
                         .SetUpdate(UpdateType::Late, false);
    positionTween_ = engine::tween::Move(model->transform(), target.position, MoveDuration)
                         .SetEase(Ease::OutQuint)
                         .SetUpdate(UpdateType::Late, false);
}

void VillageMemberTweener::MoveInst(Utility::IntVector2 place) {
    engine::GameObject* model = _model.Get();
    if (!model) return;
    const Target target = TargetOf(place, PlacesOnEdges());
    model->transform().SetRotation(engine::Quaternion::Euler(0, target.turn, 0));
    model->transform().SetPosition(target.position);
}

void VillageMemberTweener::DestroyModel() {
    if (engine::GameObject* model = _model.Get()) engine::Destroy(*model);
    // Once reset, later moves find no model and return early.
    _model.Reset();
}
