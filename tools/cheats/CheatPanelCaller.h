#pragma once
// Opens and closes the cheat panel and the log console: a key combination (all keys but the
// last held, the last pressed this frame) or a tap of several fingers at once. Both start hidden.
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class CheatPanelCaller : public engine::Component {
public:
    std::vector<engine::KeyCode> _combination;
    int _tapFingersCount = 4;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::GameObject> _logger;

    void Awake() override;
    void Update() override;

    bool KeyCombinationPressed() const;
    // Steps the tap detector by this frame; true in the frame the tap ends.
    bool MultiTapped(int fingers);
    void Toggle();

    float minTimeBetweenTaps = 0.1f;
    float timeForTap = 0.5f;

private:
    bool tapsViable = false;
    float timeSinceViable = 0.0f;
    float timeSinceLastViableTap = 0.1f;
    bool cancelled_ = false;
};
