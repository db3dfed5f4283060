#pragma once
// The shipyard window of the village: one card per ship the player owns (title with its level,
// picture, number), kept as many as there are ships and refreshed when a ship is added.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CardCollectionController;
class Ship;
class ShipInfo;
class ShipStorage;

// The empty marker on the shipyard's model.
class Shipyard : public engine::Component {};

class ShipyardShipCard : public engine::Component {
public:
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _status;  // never written
    engine::Ref<engine::Image> _shipImage;
    engine::Ref<engine::Image> _lockImage;
    engine::Ref<engine::Image> _numberHolder;
    engine::Ref<engine::Text> _numberText;
    int ShipIndex = 0;

    const std::shared_ptr<::Ship>& Ship() const { return ship_; }
    // A ship, or the locked look for none.
    void SetShip(std::shared_ptr<::Ship> ship);
    // Bound to the card's button; nothing listens.
    void CreateButtonClicked();

    engine::Event<> OnCreateButtonClick;

private:
    std::shared_ptr<::Ship> ship_;
};

class ShipyardMenu : public engine::Component {
public:
    engine::Template cardTemplate;
    engine::Ref<engine::RectTransform> gridLayout;
    engine::Ref<ShipStorage> _shipStorage;
    // Not used by the window.
    engine::Ref<ShipInfo> _shipInfo;
    engine::Ref<CardCollectionController> _collectionController;
    engine::Ref<Shipyard> _shipyard;
    // The village menu switchboard (UIVillageManager) Activate goes through.
    engine::Ref<engine::Component> _villageManager;
    std::vector<engine::Ref<ShipyardShipCard>> cards;

    void UpdateShipCards();
    void AddShipCard();
    // Closes every managed village menu; the window itself shows and hides by its own bindings.
    void Activate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<engine::EventToken> addedToken_;
    engine::Ref<ShipStorage> subscribed_;
};

// Shows the shipyard window's button in the selected-member menu only while a Shipyard is the
// selected member; sits on that menu, which shows and hides its own buttons.
class ShipyardButton : public engine::Component {
public:
    // The village menu switchboard (UIVillageManager), whose last selection is read.
    engine::Ref<engine::Component> _villageManager;
    engine::Ref<engine::GameObject> _button;

protected:
    void LateUpdate() override;
};

