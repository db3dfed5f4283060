/*
 * Plays the entrance anew on each enabling, with a scale tween and, if the object has an image, a
 * colour tween.
 */
#include "ui/LayoutElementTweener.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/layout/UITweens.h"

void LayoutElementTweener::Finish() {
    _scaleTween.Kill(true);
    _colorTween.Kill(true);
}

void LayoutElementTweener::OnEnable() {
    if (!lookedUp_) {
        _image = GetComponent<engine::Image>();
        lookedUp_ = true;
    }
    // Must come before the colour is read: a fade caught halfway, say at alpha 0.5, would
    // otherwise become the new target.
    Finish();
    transform().SetLocalScale(_scaleStart);
    _scaleTween = engine::tween::Scale(transform(), engine::Vector3::one(), _scaleDuration).SetEase(_scaleEase).SetDelay(_scaleDelay);
    if (engine::Image* image = _image.Get()) {
        const engine::Color target = image->color();
        image->SetColor(_colorStart);
        _colorTween = UITweens::Colour(*image, target, _colorDuration).SetEase(_colorEase).SetDelay(_colorDelay);
    }
}
