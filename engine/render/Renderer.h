#pragma once
// Base of the components a front end draws. They are plain data: while enabled on an active
// object they are listed in the RenderRegistry, which a front end walks to build its draw lists.
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
