/*
 * Ties the popup to one card at a time. Highlighting a card takes a snapshot of its unit and
 * level, listens for its drag and makes a display copy; each frame the popup moves to the card's
 * position. The buttons act on the snapshot or on the live card and pass the work to the unit
 * collection. Deselecting and disabling both release the listener and the copy, and that cleanup
 * can run twice without effect.
 */
#include "army/UIUnitPanel.h"

#include "army/SquadCardDraggable.h"
#include "army/UnitCollectionController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UI {

void UIUnitPanel::Start() {
    Hide();
    if (engine::Button* cut = _cutButton.Get()) cut->onClick.AddListener(*this, [this] { DisposeCardButton(); });
    if (engine::Button* upgrade = _upgradeButton.Get()) upgrade->onClick.AddListener(*this, [this] { UpgradeCardButton(); });
}

// A null card activates the popup without changing the selection or playing the animation.
void UIUnitPanel::SetSelectedCard(SquadCardDraggable* card) {
    gameObject().SetActive(true);
    if (!card) return;
    HighlightUnitCard(*card);
    Animate();
}

void UIUnitPanel::HighlightUnitCard(SquadCardDraggable& card) {
    gameObject().SetActive(true);
    // Must come before selectedCard changes, because the old listener is removed through that
    // reference.
    Unsubscribe();
    selectedCardInfo = card.UnitAndLevel();
    ShowPrices(selectedCardInfo);
    // The popup is placed before the copy is made, since the copy takes its position from the
    // popup.
    transform().SetPosition(card.transform().position());
    deselectToken_ = card.OnDragBegin.Add(*this, [this](const UnitAndLevel& squad) { DeselectCard(squad); });
    // CreateSelectedCardClone reads this reference, so it has to be set first.
    selectedCard = &card;
    CreateSelectedCardClone();
    ClampRow();
}

void UIUnitPanel::CreateSelectedCardClone() {
    DestroyClone();
    SquadCardDraggable* card = selectedCard.Get();
    if (!card) return;
    engine::GameObject& copy = engine::Instantiate(card->gameObject(), cardCloneParent.Get());
    copy.transform().SetPositionAndRotation(transform().position(), engine::Quaternion::identity());
    auto* from = card->gameObject().GetComponent<engine::RectTransform>();
    auto* to = copy.GetComponent<engine::RectTransform>();
    // The copy has a different parent, so its size is taken over from the original explicitly.
    if (from && to) to->SetSizeDelta(from->sizeDelta());
    // Taps pass through the copy to the popup and the card below.
    for (engine::Image* image : copy.GetComponentsInChildren<engine::Image>(true)) image->raycastTarget = false;
    cardClone = &copy;
}

void UIUnitPanel::Update() {
    if (SquadCardDraggable* card = selectedCard.Get()) transform().SetPosition(card->transform().position());
}

void UIUnitPanel::UpgradeCardButton() {
    SquadCardDraggable* card = selectedCard.Get();
    UnitCollectionController* barracks = unitCollection.Get();
    if (!card || !barracks) return;
    barracks->UpgradeSquad(*card);
    // Highlights the same card again so that the snapshot, the prices and the copy are read anew
    // after the upgrade call.
    HighlightUnitCard(*card);
}

// Works from the snapshot, so it does not need the card widget to exist still. The popup closes
// even when no collection is set.
void UIUnitPanel::DisposeCardButton() {
    if (UnitCollectionController* barracks = unitCollection.Get()) barracks->DisposeUnit(selectedCardInfo);
    Hide();
}

void UIUnitPanel::UnitInfoButton() {
    OpenUnitInfo(selectedCardInfo);
    Hide();
}

// Runs from inside the card's own OnDragBegin, so the listener is removed while that event is
// being sent.
void UIUnitPanel::DeselectCard(const UnitAndLevel&) {
    Hide();
    Unsubscribe();
    DestroyClone();
}

void UIUnitPanel::SubscribeCards() {
    UnitCollectionController* barracks = unitCollection.Get();
    if (!barracks) return;
    for (const auto& card : barracks->SquadCards())
        if (SquadCardDraggable* live = card.Get())
            live->OnTappedCard.Add(*this, [this](SquadCardDraggable& tapped) { HighlightUnitCard(tapped); });
}

void UIUnitPanel::OnDisable() {
    // Goes first, as it needs selectedCard to reach the event. The snapshot in selectedCardInfo is
    // kept.
    Unsubscribe();
    selectedCard.Reset();
    DestroyClone();
}

void UIUnitPanel::Unsubscribe() {
    // A card that has been destroyed took its event with it, so dropping the token is enough then.
    // With the token empty, a repeated call does nothing.
    if (SquadCardDraggable* card = selectedCard.Get(); card && deselectToken_) card->OnDragBegin.Remove(*deselectToken_);
    deselectToken_.reset();
}

void UIUnitPanel::DestroyClone() {
    if (engine::GameObject* copy = cardClone.Get()) {
        // Hidden first, so the old copy is not seen beside a new one if its destruction takes
        // effect later.
        copy->SetActive(false);
        engine::Destroy(*copy);
    }
    cardClone.Reset();
}

}  // namespace UI
