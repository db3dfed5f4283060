#pragma once
// Fades an image in from transparent to its own alpha on every enabling.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
}

class FadeIn : public engine::Component {
public:
    float _duration = 0.3f;
    engine::tween::Ease _ease = engine::tween::Ease::OutCirc;
    engine::Ref<engine::Image> _image;  // the image on the same object when empty

protected:
    void OnEnable() override;

private:
    float _targetAlpha = 1.0f;
    bool _init = false;
};
