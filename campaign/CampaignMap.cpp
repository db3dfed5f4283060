/*
 * Fills the places of the map picture with the mission buttons of one chapter and works out where
 * the scroll view should rest. CreateChapter empties the places, makes the buttons and stores
 * chapterIndex, from which ScrollTargetPosition later fetches the same mission list, so the
 * chapter has to be created before the scroll target is asked for. The buttons are kept in no list
 * of their own: the first child of a place is taken to be its button when removing, scrolling and
 * collecting.
 */
#include "campaign/CampaignMap.h"

#include <algorithm>

#include "campaign/Campaign.h"
#include "campaign/CampaignMapButton.h"
#include "campaign/ChapterProgression.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScrollHelper.h"

namespace {

// Gives -1 both for a null mission and for one that belongs to another chapter.
int PositionIn(const Campaign::MissionList& list, const Campaign::Mission& mission) {
    if (!mission) return -1;
    const auto at = std::find(list.begin(), list.end(), mission);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

}  // namespace

void CampaignMap::CreateChapter(int index) {
    engine::Debug::Log("Try create chapter under index {0}", index);
    DestroyExistingButtons();
    chapterIndex = index;
    const Campaign::MissionList missions = Campaign::GetChapter(index);
    // With -1 here the button on place 0 becomes the next mission; with 2, places 0 to 2 are
    // completed and 3 is next.
    const int last = PositionIn(missions, Campaign::LastCompletedCampaign());
    const std::size_t drawn = std::min(missions.size(), _buttonsPlaces.size());
    if (drawn < missions.size())
        engine::Debug::LogError("[CampaignMap] Chapter {0} has {1} missions and the map {2} places; the first {2} are drawn", index,
                                missions.size(), _buttonsPlaces.size());
    // Follows the last place that really got a button, since unset places are skipped and leave
    // gaps.
    int lastPlace = -1;
    for (std::size_t k = 0; k < drawn; ++k) {
        engine::RectTransform* place = _buttonsPlaces[k].Get();
        if (!place) continue;
        engine::GameObject& made = engine::Instantiate(_campaignMapButtonTemplate, place);
        if (auto* rect = made.GetComponent<engine::RectTransform>()) {
            const auto size = place->rect();
            const auto pivot = place->pivot();
            // A place 200 wide and 100 high with pivot (0.75, 0.5) puts the button at x = 200 *
            // 0.5 * 0.5 = 50 and y = 50; a pivot x of 0.5 gives x = 0.
            rect->SetAnchoredPosition({size.width * (2.0f * pivot.x - 1.0f) * 0.5f, size.height * pivot.y});
        }
        const int local = static_cast<int>(k);
        if (auto* button = made.GetComponent<CampaignMapButton>()) button->AssignMap(missions[k], local, local, last);
        lastPlace = local;
    }
    engine::RectTransform* content = _content.Get();
    engine::RectTransform* background = _background.Get();
    if (content && background && lastPlace >= 0) {
        // The content ends a margin above the last button, with the place's pivot y read as a
        // fraction of the picture's height: 0.5 of 2000 plus a margin of 150 gives 1150.
        const float height = _buttonsPlaces[static_cast<std::size_t>(lastPlace)]->pivot().y * background->rect().height + _topMargin;
        content->SetSizeDelta({content->sizeDelta().x, height});
    }
}

void CampaignMap::DestroyExistingButtons() {
    for (const auto& place : _buttonsPlaces) {
        engine::RectTransform* rect = place.Get();
        if (!rect || rect->children().empty()) continue;
        // Removed at once, because CreateChapter adds the new button in the same call and a
        // leftover old one would still be the first child.
        engine::DestroyImmediate(rect->children().front()->gameObject());
    }
}

int CampaignMap::ScrollTargetPosition() const {
    const Campaign::MissionList missions = Campaign::GetChapter(chapterIndex);
    const int saved = Campaign::LastCompletedCampaignIndex();
    if (saved == -1) return 0;
    const int at = PositionIn(missions, Campaign::GetMap(saved + 1));
    if (at >= 0) return at;
    // The next mission is not in this chapter: the last place while the chest waits, the first
    // once it is taken. An empty chapter can give -1, which the scroll routine rejects.
    return ChapterProgression::IsChapterRewardCollected() ? 0 : static_cast<int>(missions.size()) - 1;
}

engine::Routine CampaignMap::ScrollToCurrentCampaign() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Asked for after the wait, so it goes by the chapter and progress of that moment.
    const int at = ScrollTargetPosition();
    if (at < 0 || static_cast<std::size_t>(at) >= _buttonsPlaces.size()) co_return;
    engine::RectTransform* place = _buttonsPlaces[static_cast<std::size_t>(at)].Get();
    UI::Elements::ScrollHelper* helper = _scrollHelper.Get();
    if (!place || !helper || place->children().empty()) co_return;
    if (auto* button = place->children().front()->gameObject().GetComponent<engine::RectTransform>()) helper->ScrollToItem(*button, true);
}

// Places without a button are left out, so an index in the result may differ from the place index.
std::vector<CampaignMapButton*> CampaignMap::Buttons() const {
    std::vector<CampaignMapButton*> buttons;
    for (const auto& place : _buttonsPlaces) {
        engine::RectTransform* rect = place.Get();
        if (!rect || rect->children().empty()) continue;
        if (auto* button = rect->children().front()->gameObject().GetComponent<CampaignMapButton>()) buttons.push_back(button);
    }
    return buttons;
}
