/*
 * Turns the campaign screen on at start if the saved game was a campaign mission far enough along
 * the sorted list.
 */
#include "campaign/CampaignScreenShower.h"

#include <algorithm>

#include "campaign/Campaign.h"
#include "engine/scene/GameObject.h"
#include "foundation/loading/GameStartType.h"

void CampaignScreenShower::Start() {
    if (GameStartType::SavedGameType() != GameType::Campaign) return;
    const auto missions = Campaign::SortedVillagesData();
    const auto mission = Campaign::GetMap(GameStartType::CampaignMapIndex());
    const auto at = std::find(missions.begin(), missions.end(), mission);
    if (!mission || at == missions.end()) return;
    // Counted from 0 in the list, not by mission index: position 6 stays closed, 7 opens.
    if (at - missions.begin() > ReopenAfterPosition)
        if (engine::GameObject* screen = _campaignScreen.Get()) screen->SetActive(true);
}
