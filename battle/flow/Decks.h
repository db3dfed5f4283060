#pragma once
// The battle's two decks: the ship squads' guns and the titan's gun. Taps go to the selected
// deck; when it runs out of guns the other swings into place, and when both are empty the decks
// move away. Every shot raises OnAnyGunShot, which starts the battle.
#include "battle/flow/Deck.h"
#include "battle/flow/DeploymentSources.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "foundation/core/Singleton.h"
#include "foundation/events/CleanAction.h"

namespace engine {
class Button;
class PointerEventData;
}  // namespace engine

class Decks : public Quenth::Singleton<Decks>, public IDeploymentSource {
public:
    static constexpr const char* ClassName = "Decks";

    engine::Ref<Deck> unitsDeck;
    engine::Ref<Deck> giantDeck;
    engine::Ref<engine::Button> switchDecksButton;
    engine::Vector3 noGunsLeftLocalPosition;
    float noGunsLeftMoveTime = 1.0f;
    engine::tween::Ease noGunsLeftMoveEase = engine::tween::Ease::InBack;

    // Scene-scoped: after every shot of either deck.
    static SmartValues::CleanAction<>& OnAnyGunShot();

    Deck* UnitsDeck() const { return unitsDeck.Get(); }
    // Guns left on both decks.
    int GunsCount() const;
    void SwitchDecks(float delay);
    bool UnitsDeckSelected() const { return unitsDeckSelected; }
    Deck* SelectedDeck() const { return unitsDeckSelected ? unitsDeck.Get() : giantDeck.Get(); }
    // A tap of the touch receiver at a screen point.
    void HandleTap(const engine::Vector2& position);

    // Guns left, or a throw on its way to its flight.
    bool Deploying() const override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnDeckShoot();
    engine::Routine SwapAfter(float delay, Deck* leaving, Deck* arriving);
    engine::Routine LeaveAfterLastShot();

    bool unitsDeckSelected = true;
    engine::Vector3 selectedDeckPosition;
    engine::Vector3 otherDeckPosition;
};
