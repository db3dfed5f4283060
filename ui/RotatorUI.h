#pragma once
// A spinner: turns about its own z axis at a steady speed of scaled time.
#include "engine/scene/Component.h"

class RotatorUI : public engine::Component {
public:
    float _rotationSpeed = 90.0f;  // degrees per second

protected:
    void Update() override;
};
