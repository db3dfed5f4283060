/*
 * Shows how far a chapter is done and runs its chest from waiting to paid. ShowProgress counts the
 * completed missions and compares the saved mark with the current chapter, then switches the chest
 * on or off. A press goes through CollectReward, which closes the chest, pays the cards, moves the
 * mark and only then raises OnRewardCollected. rewardEnabled_ is the gate between the two.
 */
#include "campaign/ChapterProgression.h"

#include <algorithm>

#include <fmt/format.h>

#include "army/ChestButton.h"
#include "campaign/Campaign.h"
#include "campaign/CardPayout.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Relies on the list being sorted by chapter, so the last mission has the highest one; an empty
// campaign gives 0.
int LastChapter() {
    const auto missions = Campaign::SortedVillagesData();
    return missions.empty() ? 0 : missions.back()->chapter;
}

}  // namespace

int ChapterProgression::LastAwardedChapter() {
    const int saved = engine::PlayerPrefs::GetInt(LastAwardedChapterKey, -1);
    // With a last chapter of 3, a saved 7 reads as 3. The corrected value is written back, so the
    // next read finds it in range.
    const int clamped = std::clamp(saved, -1, std::max(LastChapter(), -1));
    if (clamped != saved) {
        engine::Debug::LogWarning("[ChapterProgression] \"{0}\" {1} is out of range and reads as {2}", LastAwardedChapterKey, saved,
                                  clamped);
        SetLastAwardedChapter(clamped);
    }
    return clamped;
}

void ChapterProgression::SetLastAwardedChapter(int chapter) {
    engine::PlayerPrefs::SetInt(LastAwardedChapterKey, chapter);
    engine::PlayerPrefs::Save();
}

void ChapterProgression::ClearReward() { SetLastAwardedChapter(-1); }

// True for current chapter 2 with mark 1, and also at the very beginning, with chapter 0 and mark
// -1, when no chest is due.
bool ChapterProgression::IsChapterRewardCollected() { return Campaign::GetCurrentChapterIndex() == LastAwardedChapter() + 1; }

void ChapterProgression::Awake() {
    if (engine::Button* button = chestButton.Get()) {
        const engine::Ref<ChapterProgression> self(this);
        button->onClick.AddListener(*this, [self] {
            if (self) self->CollectReward();
        });
    }
}

// The chest animation loops without end, so it has to be stopped before its anchor goes.
void ChapterProgression::OnDestroy() { chestTween.Kill(); }

void ChapterProgression::ShowProgress(int chapterIndex) {
    gameObject().SetActive(true);
    const Campaign::MissionList missions = Campaign::GetChapter(chapterIndex);
    const auto last = Campaign::GetMap(Campaign::LastCompletedCampaignIndex());
    const auto at = std::find(missions.begin(), missions.end(), last);
    // The position counts from 0, hence the + 1: the third of five missions gives 3 and the text
    // "3/5". A last mission outside this chapter gives 0.
    const int done = last && at != missions.end() ? static_cast<int>(at - missions.begin()) + 1 : 0;
    const int count = static_cast<int>(missions.size());
    if (engine::Slider* slider = progressSlider.Get()) {
        slider->SetMaxValue(static_cast<float>(count));
        slider->SetValue(static_cast<float>(done));
    }
    if (engine::Text* text = sliderText.Get()) text->SetText(fmt::format("{0}/{1}", done, count));
    if (engine::Text* name = chapterName.Get()) name->SetText(fmt::format("Chapter {0}", chapterIndex + 1));
    // An empty chapter has nothing to reward.
    if (count > 0 && done == count && LastAwardedChapter() < Campaign::GetCurrentChapterIndex())
        EnableReward();
    else
        DisableReward();
}

void ChapterProgression::EnableReward() {
    engine::Audio::Engine().PlayOneShot(ChestSound);
    if (engine::GameObject* glow = chestGlow.Get()) glow->SetActive(true);
    if (engine::Button* button = chestButton.Get()) button->SetInteractable(true);
    rewardEnabled_ = true;
    // ShowProgress may come here again while the chest still waits; the old loop is stopped so
    // that two do not pull at the same anchor.
    chestTween.Kill();
    engine::Transform* anchor = chestAnchor.Get();
    if (!anchor) return;
    chestTween = engine::tween::NewSequence();
    // Grow 0.1 s, shake 0.25 s, shrink 0.2 s, rest 0.5 s: one round takes 1.05 s.
    chestTween.Append(engine::tween::Scale(*anchor, 1.2f, 0.1f))
        .Append(engine::tween::ShakeRotation(*anchor, 0.25f, engine::Vector3{0.0f, 0.0f, 140.0f}, 10, 90.0f, true))
        .Append(engine::tween::Scale(*anchor, 1.0f, 0.2f))
        .AppendInterval(0.5f);
    chestTween.SetLoops(-1).SetTarget(*anchor);
}

void ChapterProgression::DisableReward() {
    if (engine::GameObject* glow = chestGlow.Get()) glow->SetActive(false);
    if (engine::Button* button = chestButton.Get()) button->SetInteractable(false);
    rewardEnabled_ = false;
    chestTween.Kill();
    if (engine::Transform* anchor = chestAnchor.Get()) {
        // The loop may have been stopped halfway, so scale and rotation are put back by hand.
        anchor->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
        anchor->SetLocalRotation(engine::Quaternion::identity());
    }
}

void ChapterProgression::CollectReward() {
    if (!rewardEnabled_) return;
    DisableReward();
    OpenChest();
    const int current = Campaign::GetCurrentChapterIndex();
    SetLastAwardedChapter(Campaign::AnyMoreChapters() ? current : current - 1);
    // Raised after the mark is saved, because the campaign screen answers with Show, which reads
    // it.
    OnRewardCollected.Invoke();
}

void ChapterProgression::OpenChest() {
    ChestReward cards;
    try {
        cards = ChestButton::GetChestReward(Enums::ChestType::HugeBox);
    } catch (const std::out_of_range& e) {
        engine::Debug::LogError("[ChapterProgression] The chapter chest cannot be rolled: {0}", e.what());
        // A failed roll ends here, before anything is shown or paid.
        return;
    }
    ChestButton::ShowOpening(cards, Enums::ChestType::HugeBox, chestDrop);
    // Pays the very roll that the opening shows, copied into the list AddCards takes.
    CampaignRewards::AddCards(_cardCollection, {cards.begin(), cards.end()});
}
