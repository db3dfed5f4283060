#pragma once
// One ship of the player's fleet: a row of slots, each empty or holding one squad. Ships live in
// the shelves store and are shared by pointer, so a ship held elsewhere stays the one in the list.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "foundation/army/UnitAndLevel.h"
#include "foundation/save/BsonTypes.h"

class Transport;

class Ship {
public:
    using Slots = std::map<int, UnitAndLevel>;

    // Empty, with no slots: the form a saved record is read into.
    Ship() = default;
    explicit Ship(int maxCount) : _maxCount(maxCount) {}
    // Element i goes into slot i; an absent element leaves that slot empty.
    Ship(int maxCount, const std::vector<std::optional<UnitAndLevel>>& units);

    // A copy of the filled slots; changing it changes nothing on board.
    Slots Units() const { return _units; }
    int MaxCount() const { return _maxCount; }
    int SquadsCount() const { return static_cast<int>(_units.size()); }
    int Level() const { return level; }
    void SetLevel(int value) { level = value; }

    // A slot index outside 0 .. MaxCount-1 holds nothing and takes nothing.
    bool IsSlot(int slot) const { return slot >= 0 && slot < _maxCount; }
    std::optional<UnitAndLevel> GetUnit(int slot) const;
    // Replaces the slot's squad; none empties it. Raises OnUnitAdd for a squad put in.
    void SetUnit(std::optional<UnitAndLevel> unit, int slot);
    // False when the slot is outside the ship or already empty.
    bool RemoveUnit(int slot);
    // The first empty slot, or none when every slot is filled.
    std::optional<int> FirstEmptySlot() const;

    // Creates the battle transport of this ship's level at `position` (height 0) and boards a
    // copy of the slots; none when there is no transport for that level or its squads cannot
    // all board.
    Transport* SpawnTransport(const engine::Vector3& position) const;

    engine::Event<UnitType> OnUnitAdd;

private:
    friend class Utility::BsonAccess;
    friend class ShipStorage;  // repairs a file's ships in place
    static void BsonFields(Utility::BsonFieldList<Ship>& f) {
        f.Add("_units", &Ship::_units);
        f.Add("level", &Ship::level);
        f.Add("_maxCount", &Ship::_maxCount);
    }

    Slots _units;
    int level = 0;
    int _maxCount = 0;
};

ATOLL_BSON_RECORD(Ship, "Ship");
