#include "campaign/LevelRewardPanel.h"

#include "engine/core/Log.h"

void LevelRewardPanel::GetTutorialReward() {
    engine::Debug::LogError("LevelRewardPanel: the tutorial reward is not available yet");
}
