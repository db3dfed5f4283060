#pragma once
// The level-up reward panel: pays each level the player reaches and shows what it gave.
#include "engine/scene/Component.h"

class LevelRewardPanel : public engine::Component {
public:
    // The first level's reward, paid and shown for the tutorial's level-reward step.
    void GetTutorialReward();
};
