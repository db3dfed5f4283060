#pragma once
// The battle's speed button: each press moves to the next of the offered speeds (back to the
// first after the last) and sets the game's time scale to it. Disabled (hidden, or the scene
// left), it sets the scale back to 1, unless something else has changed the scale since.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class TimescaleChangeButton : public engine::Component {
public:
    engine::Ref<engine::Text> _timescaleText;
    std::vector<float> _timeScales{1.0f, 2.0f, 3.0f};
    int index = 0;

    void Toggle();
    float CurrentScale() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ShowLabel();

    bool setScale_ = false;
    float lastSet_ = 1.0f;
};
