#pragma once
// Opens a window with a fading backdrop and a bounce from 1 % of its size, on every enabling.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class SimpleWindowAnimator : public engine::Component {
public:
    engine::Ref<engine::Image> _blur;
    engine::Ref<engine::RectTransform> _window;  // the own rect when empty

    void DoActivate();

protected:
    void OnEnable() override { DoActivate(); }
};
