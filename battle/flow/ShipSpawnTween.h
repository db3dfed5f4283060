#pragma once
// A new transport grows from a tenth of its size to its own in 0.7 s.
#include "engine/scene/Component.h"

class ShipSpawnTween : public engine::Component {
public:
    static constexpr float startScale = 0.1f;
    static constexpr float duration = 0.7f;
    void Start() override;
};
