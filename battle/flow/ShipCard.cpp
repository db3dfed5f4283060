/*
 * Shows a ship's squads and turns pointer input into two events. A click or the start of a drag
 * raises OnSelected, and a drag that ends outside the parent's rectangle raises OnPlaced; what
 * then becomes of the card is up to the listeners. The popup has a single timer, which is stopped
 * before it is started again.
 */
#include "battle/flow/ShipCard.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "foundation/assets/RarityToColor.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/Sprite.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/config/UnitConfig.h"
#include "foundation/config/UnitTypeExtensions.h"

namespace Quenth {

namespace {

// Titans are rated Unique without a look at their config. A type with no config gets the zero
// value of Rarity.
Rarity RarityOf(UnitType type) {
    if (UnitTypeExtensions::IsTitan(type)) return Rarity::Unique;
    const auto config = UnitTypeExtensions::GetConfig(type);
    return config ? config->rarity : Rarity{};
}

}  // namespace

void ShipCard::SetShip(std::shared_ptr<::Ship> ship) {
    _ship = std::move(ship);
    // A null ship is stored, but the pictures stay as they were.
    if (!_ship) return;
    const auto sprites = Scriptables::GetScriptable<SpriteList>();
    const auto colours = Scriptables::GetScriptable<RarityToColor>();
    if (cardImage && sprites) cardImage->SetSprite(Drawable(sprites->FindBattleShipSprite(_ship->Level())));
    for (std::size_t i = 0; i < squadImages.size(); ++i) {
        engine::Image* image = squadImages[i].Get();
        // The rarity list may be shorter than the squad list; slots beyond its end simply have no
        // rarity image.
        engine::Image* rarity = i < _unitRaritys.size() ? _unitRaritys[i].Get() : nullptr;
        const auto squad = _ship->GetUnit(static_cast<int>(i));
        // An empty slot is hidden by zero alpha while its images stay active. Setting white
        // further down brings the alpha back if the card is later given a fuller ship.
        if (!squad) {
            for (engine::Image* hidden : {image, rarity})
                if (hidden) hidden->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
            continue;
        }
        if (rarity && colours) rarity->SetColor(colours->GetColorForRarity(RarityOf(squad->unitType)));
        if (image) {
            image->SetColor(engine::Color::white());
            if (sprites) image->SetSprite(Drawable(sprites->FindUnitSprite(squad->unitType)));
        }
    }
}

void ShipCard::SetIndex(int index) {
    // The index counts from 0 and the label from 1, so index 0 reads "1".
    if (textLevelCard) textLevelCard->SetText(std::to_string(index + 1));
}

engine::RectTransform* ShipCard::Parent() {
    // Looked up on first use and kept; while nothing is found, each call tries again.
    if (!_parent)
        if (engine::Transform* parent = transform().parent()) _parent = parent->gameObject().GetComponent<engine::RectTransform>();
    return _parent.Get();
}

bool ShipCard::PopupShown() const { return popup && popup->gameObject().activeSelf(); }

void ShipCard::ShowPopup(bool shown) {
    if (popup) popup->gameObject().SetActive(shown);
}

void ShipCard::StopPopupTimer() {
    if (_popupTimer) StopRoutine(_popupTimer);
    _popupTimer = {};
}

void ShipCard::ActivatePopup() {
    // Without this an earlier timer would close the reopened popup before its full time.
    StopPopupTimer();
    ShowPopup(true);
    _popupTimer = StartRoutine(HidePopupLater());
}

void ShipCard::ClosePopup() {
    StopPopupTimer();
    ShowPopup(false);
}

engine::Routine ShipCard::HidePopupLater() {
    co_await engine::RealSeconds(popupSeconds);
    // The handle is cleared first because this routine is ending and there is nothing left for
    // StopPopupTimer to stop.
    _popupTimer = {};
    ShowPopup(false);
}

void ShipCard::OnPointerClick(engine::PointerEventData&) { OnSelected.InvokeGuarded(*this); }

void ShipCard::OnBeginDrag(engine::PointerEventData&) {
    OnSelected.InvokeGuarded(*this);
    // Hidden after the event, not before, because a listener may answer the selection with
    // ActivatePopup. The timer that starts is stopped by the first OnDrag.
    ShowPopup(false);
}

void ShipCard::OnDrag(engine::PointerEventData& data) {
    StopPopupTimer();
    // The pointer's movement is added straight to the position, and OnEndDrag converts it with no
    // camera: the card's position is treated as screen coordinates.
    transform().SetPosition(transform().position() + engine::Vector3(data.delta.x, data.delta.y, 0.0f));
}

void ShipCard::OnEndDrag(engine::PointerEventData& data) {
    engine::RectTransform* parent = Parent();
    const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(nullptr, transform().position());
    if (parent && engine::RectTransformUtility::RectangleContainsScreenPoint(*parent, at)) {
        // Rebuilding the layout is what puts the dragged card back in its slot.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
        ShowPopup(false);
        return;
    }
    OnPlaced.InvokeGuarded(data);
}

}  // namespace Quenth
