/*
 * Opens the chapter to play and keeps the map and the progress bar in step with the player's
 * progress. Show picks the chapter, rebuilds the map and the bar and starts the scroll; it runs at
 * the start and again whenever a chest is collected or the last completed mission changes. Those
 * two subscriptions live from OnEnable to OnDisable, while the one for mission presses is made in
 * Awake and outlasts closing the screen.
 */
#include "campaign/CampaignScreen.h"

#include <algorithm>

#include "campaign/Campaign.h"
#include "campaign/CampaignMap.h"
#include "campaign/CampaignMapButton.h"
#include "campaign/ChapterProgression.h"
#include "campaign/MissionBriefing.h"
#include "engine/scene/GameObject.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "ui/Header.h"
#include "ui/ScreensScroll.h"

int CampaignScreen::ChapterToShow() {
    const auto missions = Campaign::SortedVillagesData();
    if (missions.empty()) return 0;
    int chapter = Campaign::GetCurrentChapterIndex();
    // When the chapter just finished still has its chest, the view steps back to it: current
    // chapter 2 shows 1 until the chest is taken.
    if (Campaign::IsChapterComplete() && !ChapterProgression::IsChapterRewardCollected()) --chapter;
    // A single chapter whose chest is taken would ask for chapter -1.
    return std::clamp(chapter, 0, missions.back()->chapter);
}

void CampaignScreen::Awake() {
    Singleton::Awake();
    // A duplicate must not subscribe, or one press would ask for the briefing twice.
    if (IsDuplicate()) return;
    const engine::Ref<CampaignScreen> self(this);
    clickToken_ = CampaignMapButton::OnClick().Add([self](int index) {
        if (self && self->_missionBriefing) self->_missionBriefing->Show(index);
    });
    if (TutorialExecutor::InstanceExists()) TutorialExecutor::Instance().CampaignScreen = this;
}

void CampaignScreen::Start() { Show(); }

void CampaignScreen::Show() {
    const int chapter = ChapterToShow();
    if (CampaignMap* map = _campaignMap.Get()) {
        map->CreateChapter(chapter);
        // Started after CreateChapter, as the routine reads the chapter and the buttons made
        // there.
        StartRoutine(map->ScrollToCurrentCampaign());
    }
    if (ChapterProgression* progress = _chapterProgression.Get()) progress->ShowProgress(chapter);
}

void CampaignScreen::OnEnable() {
    if (ScreensScroll::InstanceExists()) ScreensScroll::Instance().SetActiveScreenEnabled(false);
    if (Header* header = _header.Get()) header->SetCampaignHeader();
    if (ChapterProgression* progress = _chapterProgression.Get()) progress->gameObject().SetActive(true);
    // Drops tokens that may be left, so that Show is not subscribed twice.
    Unsubscribe();
    const engine::Ref<CampaignScreen> self(this);
    const auto show = [self] {
        if (self) self->Show();
    };
    if (ChapterProgression* progress = _chapterProgression.Get()) rewardToken_ = progress->OnRewardCollected.Add(show);
    progressToken_ = Campaign::OnLastCompletedCampaignIndexChange().Add(show);
    if (CampaignMap* map = _campaignMap.Get()) StartRoutine(map->ScrollToCurrentCampaign());
}

void CampaignScreen::OnDisable() {
    if (ChapterProgression* progress = _chapterProgression.Get()) progress->gameObject().SetActive(false);
    if (ScreensScroll::InstanceExists()) {
        ScreensScroll& strip = ScreensScroll::Instance();
        strip.SetActiveScreenEnabled(true);
        // The header leaves campaign mode for the mode of the screen that the strip now shows.
        if (Header* header = _header.Get()) header->SetScreenMode(strip.CurrentScreenIndex());
    }
    Unsubscribe();
}

void CampaignScreen::Unsubscribe() {
    if (rewardToken_)
        if (ChapterProgression* progress = _chapterProgression.Get()) progress->OnRewardCollected.Remove(*rewardToken_);
    if (progressToken_) Campaign::OnLastCompletedCampaignIndexChange().Remove(*progressToken_);
    // The tokens are cleared even when the progress bar is gone, so a second call does nothing.
    rewardToken_.reset();
    progressToken_.reset();
}
