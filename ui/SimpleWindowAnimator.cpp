/*
 * Restarts the opening animation each time it is called, after completing the tweens still running
 * on the backdrop and the window.
 */
#include "ui/SimpleWindowAnimator.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/layout/UITweens.h"

void SimpleWindowAnimator::DoActivate() {
    engine::Transform& window = _window ? static_cast<engine::Transform&>(*_window) : transform();
    // A window opened again before its last opening ended starts from the finished state.
    if (_blur) engine::tween::CompleteAll(*_blur, false);
    engine::tween::CompleteAll(window, false);

    if (_blur) {
        _blur->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        UITweens::Colour(*_blur, {1.0f, 1.0f, 1.0f, 0.5f}, 0.5f);
    }
    // Read only after the old tweens are completed: halfway through an opening the scale might be
    // 0.4, which would then become the window's full size.
    const engine::Vector3 target = window.localScale();
    window.SetLocalScale(target * 0.01f);
    engine::tween::Scale(window, target, 0.5f).SetEase(engine::tween::Ease::OutBounce);
}
