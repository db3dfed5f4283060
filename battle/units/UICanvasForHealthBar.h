#pragma once
// The canvas every health bar of a battle lives under. The first one registers itself; a later
// one destroys its own object while the first still exists.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class UICanvasForHealthBar : public engine::Component {
public:
    // The registered canvas; none once its object was destroyed with its scene.
    static UICanvasForHealthBar* Instance() { return instance.Get(); }

    void Awake() override;

private:
    static inline engine::Ref<UICanvasForHealthBar> instance;
};
