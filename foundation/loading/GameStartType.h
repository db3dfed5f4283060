#pragma once
// The choice of the next battle: game type, reward type and campaign mission, set before the
// scene load that starts it and read by the battle scene. Never saved: the values last for one
// run of the game (one runtime) and start at their defaults with the next.
#include <cstdint>

#include "foundation/enums/GameType.h"
#include "foundation/enums/RewardType.h"

class GameStartType {
public:
    static GameType SavedGameType();
    static void SetSavedGameType(GameType type);
    static RewardType SavedRewardType();
    static void SetSavedRewardType(RewardType type);
    static std::int32_t CampaignMapIndex();
    static void SetCampaignMapIndex(std::int32_t index);
};
