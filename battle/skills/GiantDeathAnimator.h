#pragma once
// Plays the titan's fall when it dies.
#include <string>

#include "engine/scene/Component.h"

class GiantDeathAnimator : public engine::Component {
public:
    // Editor-set.
    std::string _triggerName = "Death";

    void Awake() override;
    void Play();
};
