#pragma once
// The popup over a tapped barracks card: upgrade and dismantle with their prices, the unit info,
// and a copy of the card drawn above the popup. It follows the card and closes when the card is
// dragged away.
#include <optional>

#include "army/UnitPopup.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class SquadCardDraggable;
class UnitCollectionController;

namespace UI {

class UIUnitPanel : public UnitPopup {
public:
    engine::Ref<UnitCollectionController> unitCollection;
    engine::Ref<engine::Transform> cardCloneParent;

    SquadCardDraggable* SelectedCard() const { return selectedCard.Get(); }
    // Shows the popup over the card.
    void SetSelectedCard(SquadCardDraggable* card);
    void HighlightUnitCard(SquadCardDraggable& card);
    void UnitInfoButton();
    void UpgradeCardButton();
    void DisposeCardButton();
    void CreateSelectedCardClone();
    void DeselectCard(const UnitAndLevel& squad);
    // Every barracks widget's tap highlights it; nothing calls it.
    void SubscribeCards();

    const UnitAndLevel& SelectedCardInfo() const { return selectedCardInfo; }
    engine::GameObject* CardClone() const { return cardClone.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    void DestroyClone();

    engine::Ref<SquadCardDraggable> selectedCard;
    UnitAndLevel selectedCardInfo;
    engine::Ref<engine::GameObject> cardClone;
    std::optional<engine::EventToken> deselectToken_;
};

}  // namespace UI
