#include "ui/FadeIn.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/layout/UITweens.h"

void FadeIn::OnEnable() {
    if (!_image) _image = GetComponent<engine::Image>();
    engine::Image* image = _image.Get();
    if (!image) return;
    if (!_init) {
        _targetAlpha = image->color().a;
        _init = true;
    }
    // A fade still running from an earlier enabling would fight this one.
    engine::tween::KillAll(*image);
    engine::Color c = image->color();
    c.a = 0.0f;
    image->SetColor(c);
    UITweens::Fade(*image, _targetAlpha, _duration).SetEase(_ease);
}
