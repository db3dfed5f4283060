/*
 * Plays a chest opening as one routine: a wait on the chest's picture, then for each unit type a
 * card that appears mid-screen, waits and settles into its slot. The routine and the tap handler
 * share two fields, the countdown _spawnTimer and the card still in flight, _lastCard. A tap
 * zeroes the first and settles the second, and the routine then carries on as if the time had
 * passed. At the end a delayed call removes the overlay and informs the drop window.
 */
#include "army/AnimatedChest.h"

#include "army/SquadCard.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/assets/TemplateContainer.h"
#include "foundation/core/Updater.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"

// A missing image or sprite list leaves the picture as it was, and the opening still runs.
void AnimatedChest::VisualizeOpening(const ChestReward& openedUnits, Enums::ChestType chestType, engine::Transform&,
                                     engine::Ref<engine::Component> chestDrop) {
    if (engine::Image* image = _chestImage.Get())
        if (const auto sprites = Scriptables::GetScriptable<SpriteList>()) image->SetSprite(Drawable(sprites->FindChestSprite(chestType)));
    _chestDrop = chestDrop;
    StartRoutine(Open(openedUnits, chestType));
}

// The countdown is a field and not a local so that a tap can cut it short from outside. Callers
// must set it before each wait, as it ends below zero.
engine::Routine AnimatedChest::Wait() {
    // Tested once a frame; a tap sets the timer to 0, which ends it a frame later.
    while (_spawnTimer >= 0.0f) {
        _spawnTimer -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}

// The reward is taken by value: the routine lives on over many frames, after the caller's
// reference may have gone.
engine::Routine AnimatedChest::Open(ChestReward openedUnits, Enums::ChestType chestType) {
    // One slot per unit type, in the reward's order, all made before the first wait so the row has
    // its places before a card flies. Without a row there are no slots and no cards, but the waits
    // and the final handover still happen.
    std::vector<engine::Ref<engine::GameObject>> slots;
    if (engine::RectTransform* row = _layoutGroup.Get())
        for (std::size_t k = 0; k < openedUnits.size(); ++k) {
            engine::GameObject& slot = engine::UI::CreateUIObject("Slot", row);
            slot.transform().SetLocalScale(engine::Vector3::one());
            slots.emplace_back(&slot);
        }
    AudioManager::Play(EventNames::Open_Chest);
    _spawnTimer = ChestSeconds;
    co_await Wait();

    const auto templates = Scriptables::GetScriptable<TemplateContainer>();
    std::size_t k = 0;
    for (const auto& [unitType, count] : openedUnits) {
        _spawnTimer = _spawnTime;
        // The slot is looked up again for each card, since it may have been destroyed during a
        // wait.
        engine::GameObject* slot = k < slots.size() ? slots[k].Get() : nullptr;
        ++k;
        if (templates && slot) {
            engine::GameObject& made = engine::Instantiate(templates->SquadCard(), &slot->transform());
            if (auto* card = made.GetComponent<SquadCard>()) {
                card->SetUnitType(unitType);
                card->SetCount(count);
                card->ShowCount(true);
                card->ShowLevel(false);
                // Set after parenting, so the card's local position becomes its offset from the
                // slot, which Settle then brings to zero. A 540x960 screen puts it at (270, 480).
                made.transform().SetPosition(engine::Vector3(static_cast<float>(engine::Screen::width()) * 0.5f,
                                                             static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f));
                if (_cardAnimator) {
                    auto* animator = made.GetComponent<engine::Animator>();
                    if (!animator) animator = &made.AddComponent<engine::Animator>();
                    animator->SetRuntimeAnimatorController(_cardAnimator);
                }
                _lastCard = card;
            }
        }
        co_await Wait();
        // Skipped when a tap has already settled this card, so its tweens and sound do not start
        // twice.
        if (_lastCard) Settle();
    }

    // The delayed call holds references and copies, not this, because it destroys the overlay
    // before it uses the drop window and the reward. Its delay equals SettleSeconds; a shorter one
    // would cut off the last card's move.
    engine::Ref<engine::GameObject> overlay(gameObject());
    engine::Ref<engine::Component> drop = _chestDrop;
    ChestReward reward = openedUnits;
    // On the persistent host: the overlay goes first, and a scene change meanwhile leaves either gone.
    Quenth::Updater::DoDelayed(
        [overlay, drop, chestType, reward] {
            if (engine::GameObject* self = overlay.Get()) engine::DestroyImmediate(*self);
            if (auto* window = dynamic_cast<IChestDrop*>(drop.Get())) window->InformUserAboutUnits(chestType, reward);
        },
        EndSeconds);
}

void AnimatedChest::Settle() {
    SquadCard* card = _lastCard.Get();
    // Cleared at once, so each card settles a single time whether the tap or the routine gets here
    // first.
    _lastCard.Reset();
    if (!card) return;
    engine::Transform& t = card->transform();
    engine::tween::LocalMove(t, engine::Vector3::zero(), SettleSeconds);
    engine::tween::Scale(t, engine::Vector3::one(), SettleSeconds);
    engine::tween::LocalRotate(t, engine::Vector3::zero(), SettleSeconds, engine::tween::RotateMode::Fast);
    // Stops the animator from driving the card while the tweens move it.
    if (auto* animator = card->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    AudioManager::Play(EventNames::Card_Whoosh);
}

void AnimatedChest::OnPointerClick(engine::PointerEventData&) {
    // A tutorial pause holds the opening, taps included.
    if (engine::Time::timeScale() == 0.0f) return;
    if (engine::Image* image = _chestImage.Get()) image->SetEnabled(false);
    // During the chest's wait this brings on the first card; during a card's wait, the next one.
    // After the last card it changes nothing, as the closing delay does not use this timer.
    _spawnTimer = 0.0f;
    if (_lastCard) Settle();
}
