#pragma once
// Switches the engine's automatic physics simulation on or off when its scene is built; the
// setting holds for later scenes until another of these changes it.
#include "engine/scene/Component.h"

class PhysicsAtScene : public engine::Component {
public:
    bool _enablePhysics = true;

protected:
    void Awake() override;
};
