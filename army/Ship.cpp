/*
 * Keeps a ship's squads in a map keyed by slot, where a missing key means an empty slot, and
 * builds the battle transport from them. Filling goes through SetUnit, so its range check covers
 * the constructor too. SpawnTransport reads the slots and leaves them unchanged.
 */
#include "army/Ship.h"

#include "army/BattleShips.h"
#include "army/Transport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"

// Elements past `maxCount` are dropped by SetUnit: with 3 slots and 5 elements, the last two are
// ignored.
Ship::Ship(int maxCount, const std::vector<std::optional<UnitAndLevel>>& units) : _maxCount(maxCount) {
    for (int slot = 0; slot < static_cast<int>(units.size()); ++slot) SetUnit(units[slot], slot);
}

std::optional<UnitAndLevel> Ship::GetUnit(int slot) const {
    if (!IsSlot(slot)) return std::nullopt;
    auto it = _units.find(slot);
    if (it == _units.end()) return std::nullopt;
    return it->second;
}

void Ship::SetUnit(std::optional<UnitAndLevel> unit, int slot) {
    if (!IsSlot(slot)) return;
    _units.erase(slot);
    if (!unit) return;
    _units[slot] = *unit;
    // Raised after the slot is filled, so a listener reading the ship finds the squad there.
    OnUnitAdd.Invoke(unit->unitType);
}

bool Ship::RemoveUnit(int slot) {
    if (!IsSlot(slot)) return false;
    return _units.erase(slot) > 0;
}

// Gaps count: with slots 0 and 2 filled the answer is 1.
std::optional<int> Ship::FirstEmptySlot() const {
    for (int slot = 0; slot < _maxCount; ++slot)
        if (!_units.contains(slot)) return slot;
    return std::nullopt;
}

Transport* Ship::SpawnTransport(const engine::Vector3& position) const {
    auto ships = Scriptables::GetScriptable<BattleShips>();
    if (!ships) return nullptr;
    const BattleShips::ShipData* data = ships->GetShipData(level);
    if (!data) return nullptr;
    engine::GameObject& object = engine::Instantiate(data->transport);
    auto* transport = object.GetComponent<Transport>();
    if (!transport) {
        engine::Debug::LogError("[Ship] The battle ship template {0} of level {1} has no Transport", data->transport.name,
                                level);
        // Otherwise the unusable copy would stay in the scene.
        engine::Destroy(object);
        return nullptr;
    }
    transport->Dimensions = data->dimensions;
    transport->transform().SetPosition(engine::Vector3(position.x, 0.0f, position.z));
    if (!transport->AddUnits(_units)) {
        // A ship that cannot board all its squads stays in port.
        engine::Destroy(object);
        return nullptr;
    }
    return transport;
}
