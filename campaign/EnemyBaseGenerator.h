#pragma once
// The defending island of a battle scene. At scene start it builds the base for the battle
// chosen before the scene was loaded (GameStartType): the plan decides every building, wall,
// squad and decoration, then this component makes them from the catalogues, gives the enemy
// units their elemental bonus, steps physics once, reports the base's power and element and
// rescans the path-finding graphs.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "campaign/BattleProps.h"
#include "campaign/EnemyBasePlan.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/assets/BuildingsInfo.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/enums/UnitElement.h"

class PlayerData;
class ShipStorage;

namespace engine {
class GameObject;
}

class EnemyBaseGenerator : public engine::Component {
public:
    using UnitObjects = std::vector<engine::Ref<engine::GameObject>>;
    using PowerAndElement = std::pair<int, UnitElement>;

    // Editor data.
    int gridSize = 6;
    float cellSize = 5.0f;
    std::shared_ptr<BuildingsInfo> buildingsInfo;
    std::shared_ptr<EntitiesInfo> unitsInfo;
    std::shared_ptr<BattleProps> battleProps;
    // The player's ships; their store is shared, so the squads are counted from it either way.
    engine::Ref<ShipStorage> shipStorage;
    std::shared_ptr<PlayerData> playerData;
    bool _generateOnlyBuildings = false;
    int _countSquadSpawnTutorial = 0;
    std::vector<UnitType> _unitsToSpawn;
    bool _generateOnStart = true;

    // Raised once at the end of Generate with the base's power and element.
    engine::Event<PowerAndElement> OnEnemyBaseGenerated;

    // Builds the base of GameStartType's game type and runs the end steps; logs one summary line.
    void Generate();

    // The plan behind the base: the places taken, the buildings and squads made.
    const EnemyBasePlan& Plan() const;
    const std::vector<std::pair<BuildingType, int>>& createdBuildings() const { return Plan().createdBuildings(); }
    const std::vector<UnitAndLevel>& createdSquads() const { return Plan().createdSquads(); }
    const UnitObjects& createdUnits() const { return createdUnits_; }
    // The summary line of the last Generate; empty before.
    const std::string& LastSummary() const { return summary_; }

    bool GetFreeCell(Utility::IntVector2& cell);
    // Plans and makes one squad of the base at a world position; the units made.
    UnitObjects CreateSquad(UnitType unitType, int level, const engine::Vector3& position);
    UnitObjects CreateSquad(UnitType unitType, int level, Utility::IntVector2 cell);
    static void ApplyElementalBonus(float bonus, const UnitObjects& units);
    engine::Vector3 GetRandomBuildingPosition();
    static Utility::IntVector2 GetClampedMagnitudeRandomDirection();
    static std::pair<engine::Vector3, engine::Quaternion> GetVillageMemberTransforms(const IVillageMember& member);
    std::vector<GeneratedWallInfo> GeneratePossibleWalls(int playerLevel);
    static int GetSquadsPower(const std::vector<UnitAndLevel>& squads);
    static int GetPlayerSquadsCount();
    engine::Vector3 GridToPos(Utility::IntVector2 cell) const;
    bool IsInsideGrid(Utility::IntVector2 cell) const;
    void Clear();

protected:
    void Start() override;

private:
    EnemyBasePlan& MutablePlan();
    EnemyBasePlan MakePlan(int playerSquadsCount = 0) const;
    // Makes the objects of the placements from `first` on.
    void PlaceFrom(std::size_t first);
    void PlaceSquad(const EnemyBasePlan::Placement& placement);

    // Made on first use by the rule operations; Generate makes a new one.
    mutable std::optional<EnemyBasePlan> plan_;
    std::size_t placed_ = 0;
    UnitObjects createdUnits_;
    std::string summary_;
};
