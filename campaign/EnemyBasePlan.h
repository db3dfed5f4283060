#pragma once
// What an enemy base is, decided before any object is made: the generator's rules run here
// with every random draw in their fixed order, and each placement (kind, type, level, world
// position, turn) is recorded with the buildings and squads it adds, the base's power and its
// element. EnemyBaseGenerator then makes the objects, so nothing a template does when it wakes
// can change the base that was drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/GeneratedBuildingInfo.h"
#include "campaign/GeneratedSquadInfo.h"
#include "campaign/GeneratedWallInfo.h"
#include "campaign/PositionSet.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/army/UnitAndLevel.h"
#include "foundation/enums/BuildingType.h"
#include "foundation/enums/GameType.h"
#include "foundation/enums/PropType.h"
#include "foundation/enums/UnitElement.h"
#include "foundation/enums/UnitType.h"
#include "foundation/geometry/IntVector2.h"

class Building;
class IVillageMember;
class VillageData;

class EnemyBasePlan {
public:
    using Members = std::vector<std::shared_ptr<IVillageMember>>;

    // The generator's editor values, and the player level its wall rule reads from the profile.
    struct Settings {
        int gridSize = 6;
        float cellSize = 5.0f;
        bool generateOnlyBuildings = false;
        int countSquadSpawnTutorial = 0;
        std::vector<UnitType> unitsToSpawn;
        // The player's progress that the rules read: the profile's level index and the number
        // of filled slots over all the player's ships.
        int playerLevel = 0;
        int playerSquadsCount = 0;
    };

    // What the objects can be made from; a placement is planned only when its model exists.
    struct Catalogue {
        std::function<bool(BuildingType, int level)> hasBuilding;
        std::function<bool(UnitType)> hasUnit;
        std::function<bool(PropType)> hasProp;
    };

    struct Placement {
        enum class Kind : int { Building = 0, Wall = 1, Squad = 2, Prop = 3 };
        Kind kind = Kind::Building;
        int type = 0;   // the BuildingType, UnitType or PropType value
        int level = 0;  // a building's level (-1 under construction), a squad's level index
        engine::Vector3 position;
        float yaw = 0.0f;  // degrees about the vertical axis

        BuildingType buildingType() const { return static_cast<BuildingType>(type); }
        UnitType unitType() const { return static_cast<UnitType>(type); }
        PropType propType() const { return static_cast<PropType>(type); }
    };

    static constexpr int SingleWallTries = 100;
    // Passes of the walls rule in a row that may place nothing before it gives up.
    static constexpr int IdleWallPassesLimit = 1000;
    static constexpr int MinGridSize = 4;
    static constexpr float SingleWallChance = 0.05f;

    EnemyBasePlan(Settings settings, Catalogue catalogue);

    // The five ways of building, one per game type; Invalid and unknown types build nothing.
    // Usual reads the town hall of the player's village, Training that village's members.
    void Build(GameType type, int townHallLevel, const Members& playerVillage, const VillageData* mission,
               int missionIndex);
    void BuildUsual(int townHallLevel, int playerLevel);
    // Element, bonus and island power of what was planned.
    void Finish();

    // The rules. Each Spawn... plans placements; each Generate... draws what the rule would
    // place and records the places without a placement.
    void SpawnBuildings(int playerThLvl);
    std::vector<GeneratedBuildingInfo> GeneratePossibleBuildings(int playerThLvl);
    void SpawnWalls(int playerLevel);
    std::vector<GeneratedWallInfo> GeneratePossibleWalls(int playerLevel);
    void SpawnSquads(int playerLevel);
    std::vector<GeneratedSquadInfo> GeneratePossibleSquads(int playerLevel, int playerSquadsCount);
    void SpawnSquadsToTutorial();
    void SpawnBuildingsToTutorial();
    void CreateBaseFromPlayerVillage(const Members& members);
    void CreateCampaignBase(const VillageData* mission, int missionIndex);

    // Plans one squad at a world position; false (with an error) when its units cannot be made.
    bool CreateSquad(UnitType unitType, int level, const engine::Vector3& position);
    bool CreateSquad(UnitType unitType, int level, Utility::IntVector2 cell);

    // A random free cell of the grid; false and (0, 0) after gridSize² failed tries.
    bool GetFreeCell(Utility::IntVector2& cell);
    // The place of a random taken cell; the origin, with no draw, when none is taken.
    engine::Vector3 GetRandomBuildingPosition();
    static Utility::IntVector2 GetClampedMagnitudeRandomDirection();
    // Where a member of a village record stands in battle, and how it is turned.
    static std::pair<engine::Vector3, engine::Quaternion> GetVillageMemberTransforms(const IVillageMember& member);
    static float WallYaw(Utility::IntVector2 slot);
    engine::Vector3 GridToPos(Utility::IntVector2 cell) const;
    bool IsInsideGrid(Utility::IntVector2 cell) const;
    void Clear();

    // Config power of the squads, rounded.
    static int GetSquadsPower(const std::vector<UnitAndLevel>& squads);
    // The unit types a generated squad may be, in draw order; a new list every call.
    static std::vector<UnitType> Units();
    // "MaxLevel" of the type's row in "Buildings".
    static int MaxLevel(BuildingType type);
    // The wall rule's level: tried from the top level down with a fresh draw each.
    int DrawWallLevel();

    const Settings& settings() const { return settings_; }
    const std::vector<Placement>& Placements() const { return placements_; }
    const std::vector<std::pair<BuildingType, int>>& createdBuildings() const { return createdBuildings_; }
    const std::vector<UnitAndLevel>& createdSquads() const { return createdSquads_; }
    const PositionSet& positionToBuilding() const { return positionToBuilding_; }
    const PositionSet& positionToWall() const { return positionToWall_; }
    int UnitsCount() const { return unitsCount_; }
    int PropsCount() const;
    int Power() const { return power_; }
    UnitElement Element() const { return element_; }
    float Bonus() const { return bonus_; }

    // 64-bit FNV-1a over the placements in order.
    std::uint64_t LayoutHash() const;
    static std::string Hex(std::uint64_t value);
    // "buildings 4 (TownHall 1, ...), walls 5, squads 4 (Sailor 3, ...), units 16, props 0,
    // power 96, element Earth, layout <hex>".
    std::string Summary() const;

private:
    int DrawBuildingLevel(BuildingType type, int th);
    // A village record's squad stands at cellSize times its cell.
    engine::Vector3 SquadPosition(Utility::IntVector2 cell) const;
    // A building of a village record at its own place, with the template of `templateType`.
    bool PlaceVillageBuilding(const Building& building, BuildingType templateType);
    struct DrawnWall {
        GeneratedWallInfo info;
        float yaw = 0.0f;
    };
    // Draws the target and places walls of `level` until it is met; the places become keys.
    std::vector<DrawnWall> PlaceWalls(int level, int playerLevel);
    void AddWall(std::vector<DrawnWall>& walls, int level, const engine::Vector3& place, float yaw);
    bool HasBuilding(BuildingType type, int level) const;
    void Place(Placement::Kind kind, int type, int level, const engine::Vector3& position, float yaw);

    Settings settings_;
    Catalogue catalogue_;

    PositionSet positionToBuilding_;
    PositionSet positionToWall_;
    std::vector<UnitAndLevel> createdSquads_;
    std::vector<std::pair<BuildingType, int>> createdBuildings_;
    std::vector<Placement> placements_;
    int unitsCount_ = 0;
    int power_ = 0;
    UnitElement element_ = UnitElement::Earth;
    float bonus_ = 0.0f;
};
