/*
 * Matches the shipyard window's cards to the fleet and shows a button while a shipyard is
 * selected. While enabled, ShipyardMenu listens for added ships and runs UpdateShipCards, which
 * evens out the number of cards and then gives each its ship and index. The list is read from the
 * shared store, so _shipStorage is needed only for the live updates. ShipyardButton works on its
 * own by checking the last selection in LateUpdate.
 */
#include "army/ShipyardMenu.h"

#include <fmt/format.h>

#include "army/Ship.h"
#include "army/ShipStorage.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/assets/SpriteList.h"
#include "foundation/input/IMenuSwitchboard.h"
#include "village/Building.h"
#include "village/ui/UIVillageManager.h"

void ShipyardShipCard::SetShip(std::shared_ptr<::Ship> ship) {
    ship_ = std::move(ship);
    const bool has = static_cast<bool>(ship_);
    // Levels count from 0 but are shown from 1, so a level 0 ship reads "Ship (Lvl.1)".
    if (engine::Text* title = _title.Get()) title->SetText(has ? fmt::format("Ship (Lvl.{0})", ship_->Level() + 1) : "");
    if (engine::Image* image = _shipImage.Get()) {
        image->gameObject().SetActive(has);
        // Without a sprite list the image keeps the picture it had.
        if (has)
            if (const auto sprites = Scriptables::GetScriptable<SpriteList>()) image->SetSprite(Drawable(sprites->FindShipSprite(ship_->Level())));
    }
    if (engine::Image* lock = _lockImage.Get()) lock->gameObject().SetActive(!has);
    if (engine::Image* holder = _numberHolder.Get()) holder->gameObject().SetActive(has);
    // The card's place among its siblings, whatever its ship index.
    if (engine::Text* number = _numberText.Get(); number && has) number->SetText(std::to_string(transform().GetSiblingIndex() + 1));
}

void ShipyardShipCard::CreateButtonClicked() {
    if (OnCreateButtonClick.Count() > 0) OnCreateButtonClick.Invoke();
}

void ShipyardMenu::OnEnable() {
    if (ShipStorage* storage = _shipStorage.Get()) {
        addedToken_ = storage->OnShipAdded.Add(*this, [this] { UpdateShipCards(); });
        // Kept apart from the public _shipStorage, which could be set to another storage before
        // OnDisable has to remove the token.
        subscribed_ = storage;
    }
    // Picks up ships added while the window was disabled and not listening.
    UpdateShipCards();
}

void ShipyardMenu::OnDisable() {
    if (ShipStorage* storage = subscribed_.Get(); storage && addedToken_) storage->OnShipAdded.Remove(*addedToken_);
    addedToken_.reset();
    subscribed_.Reset();
}

void ShipyardMenu::AddShipCard() {
    engine::GameObject& made = engine::Instantiate(cardTemplate, gridLayout.Get());
    auto* card = made.GetComponent<ShipyardShipCard>();
    if (!card) {
        engine::Debug::LogError("[ShipyardMenu] The card template has no ShipyardShipCard");
        // Removes the useless copy so that it does not stay in the grid.
        engine::DestroyImmediate(made);
        return;
    }
    card->SetShip(nullptr);
    cards.emplace_back(card);
}

void ShipyardMenu::UpdateShipCards() {
    // Lost cards go first, so the size counts live cards only and the last loop can dereference
    // each one.
    std::erase_if(cards, [](const engine::Ref<ShipyardShipCard>& card) { return !card; });
    const auto& ships = ShipStorage::Ships().Value();
    for (std::size_t made = cards.size(); made < ships.size(); ++made) {
        const std::size_t before = cards.size();
        AddShipCard();
        // No card was added, so the template is unusable; going on would log the same error for
        // each remaining ship.
        if (cards.size() == before) return;
    }
    // Surplus cards leave from the end, so those that stay keep their index.
    while (cards.size() > ships.size()) {
        if (ShipyardShipCard* last = cards.back().Get()) engine::Destroy(last->gameObject());
        cards.pop_back();
    }
    // Both lists have the same length by now, which keeps ships[i] in range.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetShip(ships[i]);
        cards[i]->ShipIndex = static_cast<int>(i);
    }
}

void ShipyardMenu::Activate() {
    // The field is a plain component, so the cast finds the switchboard; if it is unset or of
    // another type, nothing happens.
    if (auto* menus = dynamic_cast<Quenth::IMenuSwitchboard*>(_villageManager.Get())) menus->CloseMenu();
}

void ShipyardButton::LateUpdate() {
    engine::GameObject* button = _button.Get();
    if (!button) return;
    // Stays false with no manager, no selection or a member that is not a building, so in those
    // cases the button is hidden.
    bool shipyard = false;
    if (auto* menus = dynamic_cast<UI::UIVillage::UIVillageManager*>(_villageManager.Get()))
        if (auto* building = dynamic_cast<const Building*>(menus->LastSelectedMember().get()))
            shipyard = building->BuildingType() == BuildingType::Shipyard;
    if (button->activeSelf() != shipyard) button->SetActive(shipyard);
}

