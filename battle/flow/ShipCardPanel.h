#pragma once
// The HUD's panel of ship cards: one per saved ship with squads and one per titan with stamina
// left. A card dragged onto the sea sends that ship (or the titan) ashore by transport; each
// ship goes ashore once, by card or by its deck gun.
#include <memory>
#include <vector>

#include "battle/flow/DeploymentSources.h"
#include "battle/flow/ShipCard.h"
#include "engine/scene/Template.h"
#include "foundation/events/CleanAction.h"

class Decks;
class Transport;

class ShipCardPanel : public engine::Component, public IDeploymentSource {
public:
    static constexpr float selectedScale = 1.2f;
    static constexpr float scaleSeconds = 0.3f;
    static constexpr float nearIsland = 30.0f;
    static constexpr float seaDistance = 60.0f;

    // Editor-set.
    engine::Template cardTemplate;
    engine::Ref<engine::Transform> cardsParent;
    engine::Ref<Decks> decks;

    // Scene-scoped: when a card is placed.
    static SmartValues::CleanAction<>& OnAnyCardPlaced();

    Quenth::ShipCard* SelectedCard() const { return _selectedCard.Get(); }
    void SetSelectedCard(Quenth::ShipCard* card);
    std::vector<Quenth::ShipCard*> Cards() const;
    // Places the selected card where the pointer meets the sea.
    void SpawnSelected(engine::PointerEventData& data);
    // The same with a ground point already found.
    Transport* SpawnSelectedAt(engine::Vector3 point);
    // Where a drop sends the ship from: points near the island move out to 60 along their own
    // direction (the centre itself counts as straight south).
    static engine::Vector3 DropPoint(const engine::Vector3& ground);

    bool Deploying() const override { return !Cards().empty(); }

    void Awake() override;
    void Start() override;

private:
    struct Entry {
        engine::Ref<Quenth::ShipCard> card;
        int shelve = -1;  // the deck gun of the same ship; -1 for a titan
    };

    Quenth::ShipCard* CreateCard(std::shared_ptr<Ship> ship, int index, int shelve);
    void OnCardSelected(Quenth::ShipCard& card);
    void RemoveCard(Quenth::ShipCard& card);
    // Cards whose ship has gone ashore from its gun.
    void DropFiredCards();
    const Entry* EntryOf(const Quenth::ShipCard& card) const;

    engine::Ref<Quenth::ShipCard> _selectedCard;
    std::vector<Entry> _shipCards;
};
