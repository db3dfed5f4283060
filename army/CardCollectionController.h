#pragma once
// The card store of the card screen: how many cards of each unit the player owns (the profile's
// "AllCards"), with the operations that add and take them, and the store half of dropping a card
// on a shelf slot. The card list widgets hang off UpdateStoreCards.
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/enums/UnitType.h"
#include "foundation/profile/PlayerData.h"

class ShipStorage;

class CardCollectionController : public engine::Component {
public:
    enum class CollectionMode { ChestsMenu = 0, ArmyMenu = 1 };

    // Saved after a card lands on a shelf.
    engine::Ref<ShipStorage> _shipStorage;
    // Which tab of the card screen is open.
    CollectionMode mode = CollectionMode::ChestsMenu;
    // While set, a tap on a card opens nothing (the tutorial sets it).
    bool isBlockClick = false;

    // The profile's saved map; none, with an error, while there is no profile.
    static SmartValues::BsonObject<PlayerData::Cards>* UnitsCards();
    // Reads "AllCards" now if nothing has, repairing what no operation makes.
    static void LoadCards();

    // False, with an error, while there is no profile to hold the cards.
    bool Usable() const;
    int GetCount(UnitType unitType) const;
    // The number of unit types that have cards, not the number of cards.
    int CardsCount() const;
    // A count of 0 or less, or a type naming no unit, is refused with an error.
    void AddCard(UnitType unitType, int count);
    // False, changing nothing, without that many cards (or for a count of 0 or less).
    bool RemoveCard(UnitType unitType, int count);
    // Empties the map in memory only; the next save of the store writes it.
    void ClearCollection();

    // Rebuilds the card list; the card widgets fill it in.
    void UpdateStoreCards() {}

    // A card of `unitType` becomes a level-0 squad on a ship's slot; a squad already there is
    // dismantled into its cards. Without `cardTaken` the card comes from the store (one must be
    // held); with it, the card already left the store when its drag began, and a refused drop
    // gives it back. Answers whether the card landed.
    bool SetCardToShip(UnitType unitType, int ship, int slot, bool cardTaken = false);

    engine::Event<int> OnCardAdded;
    // Declared for the screens; this store never raises it.
    engine::Event<UnitType> OnUnitAddInBarracks;

protected:
    void OnEnable() override;
};
