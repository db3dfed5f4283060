#pragma once
// The card store of the card screen: how many cards of each unit the player owns (the profile's
// "AllCards"), with the operations that add and take them and the store half of dropping a card
// on a shelf slot; and the card list: one draggable widget per unit with cards. A dragged card is
// held in hand: the list shows one fewer while the store stays as it was, until a drop on a
// shelf slot places it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "foundation/enums/UnitType.h"
#include "foundation/profile/PlayerData.h"

class ShipInfo;
class ShipStorage;
class SquadCardDraggable;
struct UnitAndLevel;

class CardCollectionController : public engine::Component {
public:
    enum class CollectionMode { ChestsMenu = 0, ArmyMenu = 1 };

    // Saved after a card lands on a shelf.
    engine::Ref<ShipStorage> _shipStorage;
    // The card widgets, one per unit type with cards, in unit order.
    std::vector<engine::Ref<SquadCardDraggable>> cards;
    engine::Ref<engine::GameObject> _cardAnchor;
    // The unit info panel (UIUnitInfo) a tap on a card opens.
    engine::Ref<engine::Component> _unitInfo;
    // The shelves view cards are dropped on.
    engine::Ref<::ShipInfo> _shipInfo;
    // The highlight id rule of the widgets this list makes.
    std::string cardRule = "cards.card.{0}";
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

    // Makes the widgets match the cards (the one in hand not counted) and orders them.
    void UpdateStoreCards();
    void SortCards();
    // The widget leaves the list and its card is held in hand.
    void BeginDragCard(SquadCardDraggable& card);
    // The card in hand dropped: onto the shelf slot under the finger in the army tab, else back.
    void SetUnit(const UnitAndLevel& unitAndLevel);
    void InfoUnit(const UnitAndLevel& unitAndLevel);
    static std::optional<engine::Vector2> TouchPoint();
    std::optional<UnitType> HeldCard() const { return held_; }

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
    void OnDisable() override;

private:
    // The card in hand goes back: its widget is removed and the list shows it again.
    void PutBack();
    // Forgets the card in hand and removes its widget.
    void DropHeld();

    std::optional<UnitType> held_;
    engine::Ref<SquadCardDraggable> heldWidget_;
};
