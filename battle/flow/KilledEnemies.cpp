/*
 * Registers itself with the battle hooks as the receiver of kills and photographs the enemy's base
 * for later comparison. Start schedules the snapshot through a routine; a call to TakeSnapshot
 * before then makes the scheduled one do nothing.
 */
#include "battle/flow/KilledEnemies.h"

#include "battle/flow/BattleResultProvider.h"
#include "battle/units/Entities.h"

void KilledEnemies::Awake() {
    Singleton::Awake();
    // A duplicate must not replace the ledger that the first instance has set.
    if (IsDuplicate()) return;
    BattleHooks::SetKillLedger(BQInterfaces::Handle<IKillLedger>(static_cast<IKillLedger*>(this)));
}

void KilledEnemies::Start() { StartRoutine(SnapshotNextFrame()); }

engine::Routine KilledEnemies::SnapshotNextFrame() {
    co_await engine::NextFrame();
    if (!snapshotTaken_) TakeSnapshot();
}

void KilledEnemies::TakeSnapshot() {
    initialEnemyBuildings = BattleResultProvider::GetBuildings(Side::Enemy);
    initialEnemyBuildingsCount = static_cast<int>(initialEnemyBuildings.size());
    // Cleared first because a repeated call replaces the snapshot instead of adding to it.
    initialEnemyBuildingsKinds_.clear();
    for (const auto& building : initialEnemyBuildings) initialEnemyBuildingsKinds_.push_back(building->Kind());
    initialEnemyUnitCount = Quenth::Entities::InstanceExists()
                                ? static_cast<int>(Quenth::Entities::Instance().GetFilteredEntities(EntityType::Unit, Side::Enemy).size())
                                : 0;
    snapshotTaken_ = true;
}

void KilledEnemies::AddBuilding(Clasable clasable, BuildingType buildingType, int level) {
    killedBuildings.push_back(buildingType);
    KilledBuildingsAndLevels.emplace_back(buildingType, level);
    // An absent handle is still recorded, as a plain Building, so the four killed-building lists
    // stay equally long and one index means the same building in each.
    killedBuildingsKinds_.push_back(clasable ? clasable->Kind() : EntityClass::Building);
    killedBuildingsClasables.push_back(std::move(clasable));
}

void KilledEnemies::AddUnit(UnitType unitType, int level) {
    killedUnits.push_back(unitType);
    KilledUnitsAndLevels.emplace_back(unitType, level);
}
