/*
 * Shows a campaign mission's record on labels and starts its battle. Show looks the mission up,
 * keeps its index and fills the labels; GoToBattle later uses the kept index, so it relies on an
 * earlier successful Show.
 */
#include "campaign/MissionBriefing.h"

#include <string>

#include "campaign/Campaign.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/loading/SceneLoader.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void MissionBriefing::Show(int campaignIndex) {
    const auto mission = Campaign::GetMap(campaignIndex);
    if (!mission) {
        engine::Debug::LogError("[MissionBriefing] No campaign mission has the index {0}", campaignIndex);
        return;
    }
    gameObject().SetActive(true);
    _campaignIndex = campaignIndex;
    SetText(_title, mission->name);
    SetText(_description, mission->description);
    SetText(_recommendedPower, std::to_string(mission->rating));
    SetText(_rewardCoins, std::to_string(mission->coins));
    SetText(_rewardBoards, std::to_string(mission->boards));
}

void MissionBriefing::GoToBattle() {
    // LoadScene receives only a scene name, so the game type, mission index and reward type are
    // saved before the load.
    GameStartType::SetSavedGameType(GameType::Campaign);
    GameStartType::SetCampaignMapIndex(_campaignIndex);
    GameStartType::SetSavedRewardType(RewardType::Campaign);
    Quenth::SceneLoader::Instance().LoadScene(BattleScene);
}
