#pragma once
// Keeps a scroll view from scrolling below a set point (0 bottom .. 1 top).
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class ScrollRect;
}

class VerticalScrollRestricter : public engine::Component {
public:
    float _bottomAllowedScroll = 0.0f;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ScrollRect> scrollRect_;
};
