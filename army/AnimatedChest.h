#pragma once
// The overlay that opens a chest: the chest's picture, then one card per unit type flying out
// from the centre of the screen into a row, each about half a second apart; a tap hurries it
// along. When the last card has settled it removes itself and hands the reward to the drop
// window, when one was passed. All of it runs on scaled time: a tutorial pause holds it.
#include <memory>

#include "army/ChestPopups.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class AnimatorController;
class Image;
class RectTransform;
}  // namespace engine
class SquadCard;

class AnimatedChest : public engine::Component, public IChestOpening, public engine::IPointerClickHandler {
public:
    static constexpr float ChestSeconds = 1.5f;
    static constexpr float EndSeconds = 0.5f;
    static constexpr float SettleSeconds = 0.5f;
    static constexpr float _spawnTime = 0.5f;

    engine::Ref<engine::Image> _chestImage;
    std::shared_ptr<const engine::AnimatorController> _cardAnimator;
    engine::Ref<engine::RectTransform> _layoutGroup;

    // The parent argument is not used: the overlay already sits where it was made.
    void VisualizeOpening(const ChestReward& openedUnits, Enums::ChestType chestType, engine::Transform& parent,
                          engine::Ref<engine::Component> chestDrop) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    SquadCard* LastCard() const { return _lastCard.Get(); }

private:
    engine::Routine Open(ChestReward openedUnits, Enums::ChestType chestType);
    engine::Routine Wait();
    void Settle();

    engine::Ref<engine::Component> _chestDrop;
    engine::Ref<SquadCard> _lastCard;
    float _spawnTimer = 0.0f;
};
