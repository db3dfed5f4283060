#pragma once
// The battle's kill ledger: every destroyed building (either side) and every killed enemy unit,
// in order, and a snapshot of the defender's buildings and squads taken one frame after the
// scene starts, once the base stands. Stars and XP are counted from it.
#include <utility>
#include <vector>

#include "battle/units/BattleHooks.h"
#include "engine/core/Routine.h"
#include "foundation/core/Singleton.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/EntityClass.h"
#include "foundation/enums/UnitType.h"

class KilledEnemies : public Quenth::Singleton<KilledEnemies>, public IKillLedger {
public:
    static constexpr const char* ClassName = "KilledEnemies";
    using Clasable = BQInterfaces::Handle<BQInterfaces::ISidedClasable>;

    void AddBuilding(Clasable clasable, BuildingType buildingType, int level) override;
    void AddUnit(UnitType unitType, int level) override;

    const std::vector<BuildingType>& KilledBuildings() const { return killedBuildings; }
    const std::vector<UnitType>& KilledUnits() const { return killedUnits; }
    const std::vector<Clasable>& KilledBuildingsClasables() const { return killedBuildingsClasables; }
    const std::vector<Clasable>& InitialEnemyBuildings() const { return initialEnemyBuildings; }
    int InitialEnemyBuildingsCount() const { return initialEnemyBuildingsCount; }
    int InitialEnemyUnitCount() const { return initialEnemyUnitCount; }
    // The kinds of the same entries, kept when they were added: a destroyed building's handle
    // reads absent soon after.
    const std::vector<EntityClass>& KilledBuildingsKinds() const { return killedBuildingsKinds_; }
    const std::vector<EntityClass>& InitialEnemyBuildingsKinds() const { return initialEnemyBuildingsKinds_; }
    bool SnapshotTaken() const { return snapshotTaken_; }
    // Takes the snapshot now; the scene takes it one frame after its start unless it was taken.
    void TakeSnapshot();

    std::vector<std::pair<BuildingType, int>> KilledBuildingsAndLevels;
    std::vector<std::pair<UnitType, int>> KilledUnitsAndLevels;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine SnapshotNextFrame();

    std::vector<BuildingType> killedBuildings;
    std::vector<Clasable> killedBuildingsClasables;
    std::vector<UnitType> killedUnits;
    std::vector<Clasable> initialEnemyBuildings;
    int initialEnemyBuildingsCount = 0;
    int initialEnemyUnitCount = 0;
    std::vector<EntityClass> killedBuildingsKinds_;
    std::vector<EntityClass> initialEnemyBuildingsKinds_;
    bool snapshotTaken_ = false;
};
