#pragma once
// The briefing of one campaign mission: name, text, recommended power and reward; its battle
// button starts the mission in "Game".
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class MissionBriefing : public engine::Component {
public:
    static constexpr const char* BattleScene = "Game";

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Text> _recommendedPower;
    engine::Ref<engine::Text> _rewardCoins;
    engine::Ref<engine::Text> _rewardBoards;

    // An index naming no mission logs an error and leaves the briefing hidden.
    void Show(int campaignIndex);
    void GoToBattle();
    int CampaignIndex() const { return _campaignIndex; }

private:
    int _campaignIndex = -1;
};
