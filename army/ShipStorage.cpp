/*
 * Keeps the fleet in one store shared by all instances and changes it through guarded operations.
 * The store is given DefaultShips and Repair as its functions for starting and mending the list.
 * UpdateShipsCount appends ships to fit the shipyard level, on enabling and after finished
 * upgrades. The squad operations first use HoldingShip to check that the slot still holds what the
 * caller saw, then change the ship and call Save, which writes and tells listeners.
 */
#include "army/ShipStorage.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "analytics/Analytic.h"
#include "analytics/events/UnitsEvents.h"
#include "army/ArmyRules.h"
#include "army/CardCollectionController.h"
#include "army/UnitCollectionController.h"
#include "engine/core/Log.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/sound/AudioManager.h"
#include "foundation/sound/EventNames.h"
#include "village/Village.h"
#include "village/VillageUpgrades.h"

// Returns the owning pointer by reference so that CreateStore can replace the store. The local
// static is built on first call, so it does not depend on the start order of other globals.
std::unique_ptr<ShipStorage::Store>& ShipStorage::StoreSlot() {
    static std::unique_ptr<Store> store;
    return store;
}

void ShipStorage::CreateStore() {
    // The assignment destroys the previous store, so a reference taken from Ships() or its Value()
    // must not be kept across this call.
    StoreSlot() = std::make_unique<Store>(FileName, "ShipStorage", &ShipStorage::DefaultShips, &ShipStorage::Repair);
}

ShipStorage::Store& ShipStorage::Ships() {
    if (!StoreSlot()) CreateStore();
    return *StoreSlot();
}

std::shared_ptr<Ship> ShipStorage::NewShip() { return std::make_shared<Ship>(ArmyRules::SlotsPerShip); }

ShipStorage::ShipList ShipStorage::DefaultShips() {
    return {std::make_shared<Ship>(ArmyRules::SlotsPerShip,
                                   std::vector<std::optional<UnitAndLevel>>{UnitAndLevel(UnitType::Pirate, 0)})};
}

// Mends the list in place and logs each change made here. The index advances only past kept ships,
// so log numbers count positions after earlier drops: for a null entry followed by a ship, both
// are logged as ship 0.
void ShipStorage::Repair(ShipList& ships, ArmyFiles::RepairLog& log) {
    std::vector<UnitAndLevel> toBarracks;
    for (std::size_t i = 0; i < ships.size();) {
        if (!ships[i]) {
            log.push_back("ship " + std::to_string(i) + " was empty and is dropped");
            ships.erase(ships.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Ship& ship = *ships[i];
        const std::string at = "ship " + std::to_string(i);
        if (ship._maxCount != ArmyRules::SlotsPerShip) {
            log.push_back(at + " had " + std::to_string(ship._maxCount) + " slots and now has " +
                          std::to_string(ArmyRules::SlotsPerShip));
            // Corrected before the squads are looked at, so the slot check below judges them
            // against the mended ship.
            ship._maxCount = ArmyRules::SlotsPerShip;
        }
        for (auto it = ship._units.begin(); it != ship._units.end();) {
            UnitAndLevel& squad = it->second;
            const std::string slot = at + " slot " + std::to_string(it->first);
            // Comes before the slot check, so a squad that cannot be mended is erased and does not
            // reach the barracks. The squad is passed by reference and may be changed here.
            if (!ArmyFiles::RepairSquad(squad, slot, log)) {
                it = ship._units.erase(it);
                continue;
            }
            if (!ship.IsSlot(it->first)) {
                log.push_back(slot + ": squad " + ArmyRules::SquadName(squad) + " is outside the ship and goes to the barracks");
                // Copied before the erase, which ends the life of the map entry that squad refers
                // to.
                toBarracks.push_back(squad);
                it = ship._units.erase(it);
                continue;
            }
            ++it;
        }
        ++i;
    }
    // Runs after the drops, so a repaired fleet has at least one ship.
    if (ships.empty()) {
        log.push_back("no ship was left, one empty ship is added");
        ships.push_back(NewShip());
    }
    if (toBarracks.empty()) return;
    // The barracks file is written at once: the next write of the shelves must not lose them.
    auto& barracks = UnitCollectionController::UnitCollection();
    for (const auto& squad : toBarracks) barracks.Value().push_back(squad);
    // A failed write is logged and does not stop the repair; the squads remain in the barracks'
    // live list.
    try {
        barracks.Save();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

int ShipStorage::ShipsCount() { return static_cast<int>(Ships().Value().size()); }

std::shared_ptr<Ship> ShipStorage::GetShip(int index) {
    auto ship = FindShip(index);
    if (!ship) throw std::out_of_range("[ShipStorage] No ship at index " + std::to_string(index));
    return ship;
}

std::shared_ptr<Ship> ShipStorage::FindShip(int index) {
    const auto& ships = Ships().Value();
    if (index < 0 || index >= static_cast<int>(ships.size())) return nullptr;
    return ships[static_cast<std::size_t>(index)];
}

// Dereferences each ship unchecked, so the list must hold no null entries. Repair drops them, and
// additions here come from NewShip.
std::vector<UnitAndLevel> ShipStorage::GetUnitAndLevels() const {
    std::vector<UnitAndLevel> squads;
    for (const auto& ship : Ships().Value())
        for (const auto& [slot, squad] : ship->Units()) squads.push_back(squad);
    return squads;
}

void ShipStorage::Save() {
    Ships().Save();
    onSave_.Invoke();
}

// Only adds ships: level 2 wants 3, so a fleet of 1 gets two more, while a fleet of 4 stays as it
// is.
void ShipStorage::UpdateShipsCount(int shipyardLevel) {
    const int wanted = shipyardLevel + 1;
    // The count is read again on each pass, so a ship appended by a listener is counted too.
    while (ShipsCount() < wanted) {
        Ships().Value().push_back(NewShip());
        // A listener that throws must not keep the rule from writing.
        OnShipAdded.InvokeGuarded();
    }
    Ships().Save();
}

void ShipStorage::UpdateShipsCount() {
    auto profile = PlayerData::Registered();
    auto village = profile ? profile->Village() : nullptr;
    if (village) {
        UpdateShipsCount(village->ShipyardLevel());
        return;
    }
    // Without a village the wanted count is unknown, so the fleet keeps its size but is still
    // written.
    engine::Debug::LogError("[ShipStorage] There is no player village to count the ships by; none is added");
    Ships().Save();
}

void ShipStorage::OnEnable() {
    // Any finished upgrade re-runs the rule; which member it was does not matter.
    if (auto upgrades = Scriptables::GetScriptable<VillageUpgrades>()) {
        // Remembers the object subscribed to, so OnDisable removes the token from that same one.
        // The weak pointer does not keep it alive.
        upgrades_ = upgrades;
        upgradedToken_ = upgrades->OnMemberUpgraded.Add(*this, [this](const auto&) { UpdateShipsCount(); });
    }
    // Catches up on upgrades that finished while this component was disabled.
    UpdateShipsCount();
}

void ShipStorage::OnDisable() {
    // If the upgrades object is already gone, there is nothing left to unsubscribe from.
    if (auto upgrades = upgrades_.lock(); upgrades && upgradedToken_) upgrades->OnMemberUpgraded.Remove(*upgradedToken_);
    upgradedToken_.reset();
    upgrades_.reset();
}

// The guard against stale requests: gives the ship only if the slot still holds exactly the squad
// the caller was showing. An empty slot differs from any squad and is refused, as is an index
// outside the list.
std::shared_ptr<Ship> ShipStorage::HoldingShip(int ship, int slot, const UnitAndLevel& shown) {
    auto found = FindShip(ship);
    if (!found || found->GetUnit(slot) != shown) return nullptr;
    return found;
}

bool ShipStorage::SwapSlots(int fromShip, int fromSlot, int toShip, int toSlot, const UnitAndLevel& shown) {
    auto from = HoldingShip(fromShip, fromSlot, shown);
    auto to = FindShip(toShip);
    if (!from || !to || !to->IsSlot(toSlot)) return false;
    if (fromShip == toShip && fromSlot == toSlot) return false;
    // Read before either slot is written. Moving A from slot 0 to an empty slot 3 finds none here,
    // clears slot 0 with it, then puts A into slot 3. This also works when both slots are on the
    // same ship.
    const auto target = to->GetUnit(toSlot);
    from->SetUnit(target, fromSlot);
    to->SetUnit(shown, toSlot);
    Save();
    return true;
}

bool ShipStorage::UpgradeSquad(int ship, int slot, const UnitAndLevel& shown, CardCollectionController& cards) {
    auto holder = HoldingShip(ship, slot, shown);
    // A titan has no cards to pay with or give back.
    if (!holder || UnitTypeExtensions::IsTitan(shown.unitType) || !ArmyRules::IsLevel(shown.level) ||
        shown.level == ArmyRules::MaxLevel)
        return false;
    // Only a valid level below MaxLevel gets this far, so the price is not asked for a level that
    // cannot rise.
    const int price = ArmyRules::UpgradePrice(shown.level);
    if (cards.GetCount(shown.unitType) < price) return false;
    // The squad's new level is written before the cards are taken: a crash in between can give an
    // upgrade away, never lose the cards paid for it.
    holder->SetUnit(UnitAndLevel(shown.unitType, shown.level + 1), slot);
    Save();
    cards.RemoveCard(shown.unitType, price);
    AudioManager::Play(EventNames::Units_Level_Up);
    // Reports the level before the upgrade: a squad going from 2 to 3 is sent as 2.
    Analytics::Analytic::FireEvent(Analytics::Events::Units::UpgradeUnitsEvent(shown.unitType, shown.level));
    return true;
}

bool ShipStorage::DismantleSquad(int ship, int slot, const UnitAndLevel& shown, CardCollectionController& cards) {
    return Dismantle(ship, slot, shown, cards, true);
}

bool ShipStorage::DropSquadOnCards(int ship, int slot, const UnitAndLevel& shown, CardCollectionController& cards) {
    return Dismantle(ship, slot, shown, cards, false);
}

// Shared by the popup and the drop on the card list. The flag only picks what follows the save:
// the analytics event for the popup, the sound for the drop. All refusals come before the cards
// are added, so they leave both stores alone.
bool ShipStorage::Dismantle(int ship, int slot, const UnitAndLevel& shown, CardCollectionController& cards,
                            bool fromPopup) {
    if (!HoldingShip(ship, slot, shown) || UnitTypeExtensions::IsTitan(shown.unitType) || !ArmyRules::IsLevel(shown.level) ||
        !cards.Usable())
        return false;
    // The cards are written first; the squad leaves the shelf only if it is still there after
    // the card store's listeners ran.
    cards.AddCard(shown.unitType, ArmyRules::DismantleRefund(shown.level));
    if (auto holder = HoldingShip(ship, slot, shown)) holder->RemoveUnit(slot);
    Save();
    if (fromPopup) {
        Analytics::Analytic::FireEvent(Analytics::Events::Units::DisassembleUnitsEvent(shown.unitType, shown.level));
    } else {
        AudioManager::Play(EventNames::Drop_Card);
    }
    return true;
}
