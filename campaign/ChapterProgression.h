#pragma once
// The campaign map's progress bar: "d/n" missions of the chapter shown, its name, and the
// chapter chest, glowing and shaking while a finished chapter's chest waits to be taken. The
// last chapter whose chest was taken is saved ("LastAwardedChapter").
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine
class CardCollectionController;

class ChapterProgression : public engine::Component {
public:
    static constexpr const char* LastAwardedChapterKey = "LastAwardedChapter";
    static constexpr const char* ChestSound = "event:/Interface/Chest_Signals";

    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> sliderText;
    engine::Ref<engine::Text> chapterName;
    engine::Ref<engine::GameObject> chestGlow;
    engine::Ref<engine::Button> chestButton;
    engine::Ref<engine::Transform> chestAnchor;
    engine::Ref<engine::Transform> chestParent;  // not used
    // The chest result panel (a component implementing IChestDrop).
    engine::Ref<engine::Component> chestDrop;
    engine::Ref<CardCollectionController> _cardCollection;

    engine::Event<> OnRewardCollected;

    // The saved chapter, clamped to -1..the last chapter (with a warning when it was not).
    static int LastAwardedChapter();
    static void SetLastAwardedChapter(int chapter);
    // Forgets every chest taken.
    static void ClearReward();

    // The chest of the chapter before the current one has been taken.
    static bool IsChapterRewardCollected();
    void ShowProgress(int chapterIndex);
    // The chest button: off first, so a second tap pays nothing; the cards before the mark, so
    // a kill may give the chest again but never loses it.
    void CollectReward();
    void OpenChest();
    void EnableReward();
    void DisableReward();
    bool RewardEnabled() const { return rewardEnabled_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::tween::Sequence chestTween;
    bool rewardEnabled_ = false;
};
