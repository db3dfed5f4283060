#pragma once
// The barracks: the squads that are neither on a shelf nor in the village (save file "AllUnits",
// one list shared by every barracks list of every scene), with their upgrades, dismantling and
// the store half of dropping a squad on a shelf slot or into the village; and one barracks
// list's widgets, one per squad in list order, whose drops go where the list's mode says.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "army/ArmyStore.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "foundation/army/UnitAndLevel.h"

class CardCollectionController;
class ShipInfo;
class ShipStorage;
class SquadCardDraggable;
namespace engine {
class RectTransform;
}
namespace UI {
class UIUnitPanel;
}

class UnitCollectionController : public engine::Component {
public:
    enum class Mode { Village = 0, Ships = 1, Dispose = 2 };
    static constexpr const char* FileName = "AllUnits";
    using Squads = std::vector<UnitAndLevel>;
    using Store = ArmyStore<Squads>;

    // Pays for upgrades and takes back dismantled squads.
    engine::Ref<CardCollectionController> _cardCollection;
    // Saved after a squad lands on a shelf.
    engine::Ref<ShipStorage> _shipStorage;
    // The village scene's controller; drops into the village go to the profile's village.
    engine::Ref<engine::Component> _villageController;
    // One widget per barracks entry, in list order.
    std::vector<engine::Ref<SquadCardDraggable>> _squadCards;
    engine::Ref<engine::RectTransform> _squadsAnchor;
    // The shelves view squads are dropped on in Ships mode.
    engine::Ref<ShipInfo> _selectedShip;
    engine::Ref<UI::UIUnitPanel> _uiUnitPanel;
    // The village menu switchboard (UIVillageManager) that Activate opens this list through.
    engine::Ref<engine::Component> _villageManager;
    // The highlight id rule of the widgets this list makes.
    std::string cardRule = "barracks.card.{0}";
    // Where a dragged squad goes.
    Mode mode = Mode::Ships;
    bool isBlockClick = false;

    // The barracks list. Made on first use when boot has not made it.
    static Store& UnitCollection();
    // A new, unread store in place of the old one (boot, after the profile).
    static void CreateStore();

    void SetMode(Mode value) { mode = value; }
    void SetShipMode() { mode = Mode::Ships; }
    void SetDisposeMode() { mode = Mode::Dispose; }

    // Appends, raises OnUnitAddInBarracks, saves and sorts. A level outside 0-9 or a type naming
    // no unit is refused with an error.
    void AddUnit(const UnitAndLevel& squad);
    // The squad at `index`, while it still equals `shown`, rises one level for 2^(L+1) cards.
    bool UpgradeSquad(int index, const UnitAndLevel& shown);
    // The squad a barracks widget shows.
    bool UpgradeSquad(const SquadCardDraggable& card);
    // One squad equal to `squad` becomes every card ever paid on it; nothing without one.
    bool DisposeUnit(const UnitAndLevel& squad);
    // The squad at `index`, while it equals `shown`, drops one level for the price of that step.
    bool DowngradeUnit(int index, const UnitAndLevel& shown);
    bool DowngradeUnit(const SquadCardDraggable& card);
    // Unit type ascending, then level descending; equal squads keep their order, and the widgets
    // take the same order. Not saved.
    void SortCards();

    int GetUnitTypeCount(UnitType unitType) const;
    int GetUnitAndLevelCount(const UnitAndLevel& squad) const;

    // A barracks squad onto a ship's slot; a squad already there goes to the barracks.
    bool TrySetToShip(const UnitAndLevel& squad, int ship, int slot);
    // A barracks squad into the first free place of the player's village.
    bool TrySetToVillage(const UnitAndLevel& squad);

    // Rebuilds this list's widgets (on enable and on every save of the barracks), then raises
    // OnCardListChanged.
    void UpdateStoreCards();
    const std::vector<engine::Ref<SquadCardDraggable>>& SquadCards() const { return _squadCards; }

    // A widget dropped: where the mode says, or back to its sorted place.
    void SetUnit(const UnitAndLevel& squad);
    // Onto the shelf slot under the finger.
    bool TrySetToShip(const UnitAndLevel& squad);
    // Dismantled when the finger is over the card list.
    bool TryDisposeUnit(const UnitAndLevel& squad);
    void OpenUIUnitPanel(SquadCardDraggable& card);
    // Opens this list as the one village menu.
    void Activate();
    static std::optional<engine::Vector2> TouchPoint();

    engine::Event<> OnCardListChanged;
    engine::Event<UnitType> OnUnitAddInBarracks;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::unique_ptr<Store>& StoreSlot();
    static void Repair(Squads& squads, ArmyFiles::RepairLog& log);
    // The first index holding `squad`, or none.
    static std::optional<std::size_t> Find(const UnitAndLevel& squad);
    static bool Holds(int index, const UnitAndLevel& shown);
    CardCollectionController* Cards() const;
    int IndexOf(const SquadCardDraggable& card) const;
    // A widget whose drag was cut short goes back into the list.
    void TakeBack(SquadCardDraggable& card);

    static int& StoreGeneration();

    // The store the rebuild is subscribed to, by generation: boot may have replaced it since.
    std::optional<engine::EventToken> savedToken_;
    int savedGeneration_ = 0;
};
