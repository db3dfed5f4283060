#pragma once
// The entrance of a list element: from a start scale to 1, and from a start colour to the
// image's own, each with its ease, duration and delay. Disabling finishes both at once.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

class LayoutElementTweener : public engine::Component {
public:
    engine::Vector3 _scaleStart{0.0f, 0.0f, 0.0f};
    engine::tween::Ease _scaleEase = engine::tween::Ease::OutBack;
    float _scaleDuration = 0.3f;
    float _scaleDelay = 0.0f;
    engine::Color _colorStart{1.0f, 1.0f, 1.0f, 0.0f};
    engine::tween::Ease _colorEase = engine::tween::Ease::OutQuad;
    float _colorDuration = 0.3f;
    float _colorDelay = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override { Finish(); }

private:
    void Finish();

    engine::Ref<engine::Image> _image;
    bool lookedUp_ = false;
    engine::tween::Tween _scaleTween;
    engine::tween::Tween _colorTween;
};
