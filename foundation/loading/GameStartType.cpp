/*
 * Keeps the next battle's choice in one Choice record reached through Current(). Getters and
 * setters alike go through it, so they agree on the same record as long as the same runtime is
 * current.
 */
#include "foundation/loading/GameStartType.h"

#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/Runtime.h"

namespace {

struct Choice {
    GameType gameType = GameType::Usual;
    RewardType rewardType = RewardType::Usual;
    std::int32_t campaignMapIndex = 0;
};

// Held by the runtime, so a new run of the game starts from the defaults.
class GameStartTypeState : public engine::EngineSystem {
public:
    Choice choice;
};

// Returns a reference so that the setters write into the record itself. With no current runtime a
// static record serves instead; what is set there isn't copied into a runtime that starts later.
Choice& Current() {
    if (engine::Runtime::HasCurrent()) return engine::Runtime::Current().System<GameStartTypeState>().choice;
    static Choice outsideRuntime;
    return outsideRuntime;
}

}  // namespace

GameType GameStartType::SavedGameType() { return Current().gameType; }
void GameStartType::SetSavedGameType(GameType type) { Current().gameType = type; }
RewardType GameStartType::SavedRewardType() { return Current().rewardType; }
void GameStartType::SetSavedRewardType(RewardType type) { Current().rewardType = type; }
std::int32_t GameStartType::CampaignMapIndex() { return Current().campaignMapIndex; }
void GameStartType::SetCampaignMapIndex(std::int32_t index) { Current().campaignMapIndex = index; }
