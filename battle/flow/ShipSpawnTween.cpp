/*
 * Reads the object's own scale before shrinking it, because that scale is the tween's target.
 */
#include "battle/flow/ShipSpawnTween.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

void ShipSpawnTween::Start() {
    const engine::Vector3 own = transform().localScale();
    transform().SetLocalScale(own * startScale);
    engine::tween::Scale(transform(), own, duration).SetEase(engine::tween::Ease::InBack);
}
