#pragma once
// The player's fleet: the saved list of ships (save file "Shelves"), shared by every instance and
// scene, kept at one ship per shipyard level plus one. Also the store half of what the shelves
// view does with a squad on board: move or swap it, upgrade it, or turn it back into cards.
#include <memory>
#include <optional>
#include <vector>

#include "army/ArmyStore.h"
#include "army/Ship.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/army/IShipShelves.h"

class CardCollectionController;
class VillageUpgrades;

class ShipStorage : public engine::Component, public IShipShelves {
public:
    static constexpr const char* FileName = "Shelves";
    static constexpr int MaxShipsCount = 4;
    using ShipList = std::vector<std::shared_ptr<Ship>>;
    using Store = ArmyStore<ShipList>;

    // The saved list; its Value is the live list. Made on first use when boot has not made it.
    static Store& Ships();
    // A new, unread store in place of the old one; boot calls it after the profile exists, so
    // the developer clear-data resets it from the start.
    static void CreateStore();
    // One ship of six slots with a level-0 Pirate in slot 0, as a fresh install starts.
    static ShipList DefaultShips();
    static std::shared_ptr<Ship> NewShip();

    int ShipsCount();
    // Throws std::out_of_range outside the list.
    std::shared_ptr<Ship> GetShip(int index);
    // None outside the list.
    std::shared_ptr<Ship> FindShip(int index);
    // Ships in list order, slots by rising index.
    std::vector<UnitAndLevel> GetUnitAndLevels() const override;
    // Writes the file, then raises OnSave.
    void Save();
    engine::Event<>& OnSave() override { return onSave_; }

    // Appends empty ships, raising OnShipAdded after each, until there are shipyard level + 1;
    // then writes the file (without OnSave), also when nothing was appended. Reads the shipyard
    // of the profile's village; runs when enabled and after every finished building upgrade.
    void UpdateShipsCount();
    // The same for a known shipyard level.
    void UpdateShipsCount(int shipyardLevel);

    // The store halves of the shelves view's drops and popup actions. Each acts only while the
    // slot still holds `shown` and the target is a slot of a ship; a refused one changes,
    // writes and sends nothing. Answers whether it acted.
    // Exchanges two slots' contents (a move when the target is empty).
    bool SwapSlots(int fromShip, int fromSlot, int toShip, int toSlot, const UnitAndLevel& shown);
    // One level up for 2^(L+1) cards of the unit.
    bool UpgradeSquad(int ship, int slot, const UnitAndLevel& shown, CardCollectionController& cards);
    // The squad becomes every card ever paid on it: from the popup (with its record) ...
    bool DismantleSquad(int ship, int slot, const UnitAndLevel& shown, CardCollectionController& cards);
    // ... or dropped on the card list (no record).
    bool DropSquadOnCards(int ship, int slot, const UnitAndLevel& shown, CardCollectionController& cards);

    engine::Event<> OnShipAdded;
    // Not used by any operation.
    engine::Ref<engine::Component> _villageController;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::unique_ptr<Store>& StoreSlot();
    static void Repair(ShipList& ships, ArmyFiles::RepairLog& log);
    bool Dismantle(int ship, int slot, const UnitAndLevel& shown, CardCollectionController& cards, bool fromPopup);
    std::shared_ptr<Ship> HoldingShip(int ship, int slot, const UnitAndLevel& shown);

    engine::Event<> onSave_;
    std::weak_ptr<VillageUpgrades> upgrades_;
    std::optional<engine::EventToken> upgradedToken_;
};
