/*
 * Plans an enemy base as plain data: a list of placements plus the buildings and squads that count
 * towards its power. Build picks one rule per game type, which either draws the base at random or
 * copies it from a village or mission. The random rules share the set of taken cells and the set
 * of wall places, so whatever is planned first limits what comes later. Finish then works out
 * element, bonus and power from the created lists, and Summary and LayoutHash describe the result.
 * Draws come from the shared random generator, so adding, removing or reordering a draw changes
 * everything drawn after it.
 */
#include "campaign/EnemyBasePlan.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

#include <fmt/format.h>

#include "campaign/VillageData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/config/Configs.h"
#include "foundation/config/UnitTypeExtensions.h"
#include "foundation/helpers/UnitsSquadFormation.h"
#include "village/ArmyElementCalculator.h"
#include "village/Building.h"
#include "village/PowerCalculator.h"
#include "village/Prop.h"
#include "village/RandomSquad.h"
#include "village/Squad.h"
#include "village/Wall.h"

namespace {

constexpr const char* Tag = "[EnemyBaseGenerator]";

// The engine's clamp for ints: below the minimum gives the minimum, even when max < min.
int Clamp(int value, int min, int max) {
    // The minimum is tested first, which settles the case max < min for low values: Clamp(-1, 0,
    // -5) gives 0. std::clamp is undefined for such bounds.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

std::string EnumText(BuildingType type) { return std::string(EnumName(type)); }
std::string EnumText(UnitType type) { return std::string(EnumName(type)); }

}  // namespace

EnemyBasePlan::EnemyBasePlan(Settings settings, Catalogue catalogue)
    : settings_(std::move(settings)), catalogue_(std::move(catalogue)) {}

std::vector<UnitType> EnemyBasePlan::Units() {
    // The order matters: GeneratePossibleSquads filters this list and picks from the rest by a
    // random index, so reordering it changes which unit a given draw yields.
    return {UnitType::Sailor,    UnitType::Pirate,        UnitType::Buccaneer, UnitType::Skeleton,
            UnitType::BoneHound, UnitType::FrostyShooter, UnitType::DoomGolem, UnitType::Militia,
            UnitType::Thrower,   UnitType::Centurion};
}

int EnemyBasePlan::MaxLevel(BuildingType type) {
    // The row key is the letter b followed by the enum name, so a wall is looked up as "bWall".
    // Renaming an enum value breaks the lookup unless the table follows.
    return Configs::Instance().GetConfigParameterInt(BuildingConfig::TableName, "b" + EnumText(type), "MaxLevel");
}

void EnemyBasePlan::Build(GameType type, int townHallLevel, const Members& playerVillage, const VillageData* mission,
                          int missionIndex) {
    // Build adds to whatever the plan already holds, so a second base needs a new plan or a Clear
    // first. In the second tutorial the squads take their cells before the town hall, which gets
    // one of those left.
    switch (type) {
        case GameType::Usual: BuildUsual(townHallLevel, settings_.playerLevel); break;
        case GameType::Training: CreateBaseFromPlayerVillage(playerVillage); break;
        case GameType::Tutorial: SpawnSquadsToTutorial(); break;
        case GameType::TutorialSecond:
            SpawnSquadsToTutorial();
            SpawnBuildingsToTutorial();
            break;
        case GameType::Campaign: CreateCampaignBase(mission, missionIndex); break;
        default: break;  // Invalid and anything else: an empty island
    }
}

void EnemyBasePlan::Finish() {
    // Both results are computed from the created lists, so this must run after the last building
    // or squad is added. Walls are in createdBuildings_ and are passed to the power calculation
    // too.
    std::tie(element_, bonus_) = ArmyElementCalculator::GetElementAndBonus(createdSquads_);
    power_ = PowerCalculator::GetIslandPower(createdSquads_, createdBuildings_);
}

void EnemyBasePlan::BuildUsual(int townHallLevel, int playerLevel) {
    // Single walls are put beside cells taken so far, so the buildings must come first. Squads
    // come last because they mark their cells in the same set, and walls would otherwise gather
    // around them too.
    SpawnBuildings(townHallLevel);
    SpawnWalls(playerLevel);
    if (!settings_.generateOnlyBuildings) SpawnSquads(playerLevel);
}

// ---- grid ----

engine::Vector3 EnemyBasePlan::GridToPos(Utility::IntVector2 cell) const {
    // Centres the grid on the origin. With gridSize 6 and cellSize 5 the offset is -2.5, so cell 0
    // lies at -12.5 and cell 5 at 12.5.
    const float off = static_cast<float>(1 - settings_.gridSize) * 0.5f;
    const float c = settings_.cellSize;
    return {c * (off + static_cast<float>(cell.x)), c * 0.0f, c * (off + static_cast<float>(cell.y))};
}

bool EnemyBasePlan::IsInsideGrid(Utility::IntVector2 cell) const {
    return cell.x >= 0 && cell.x < settings_.gridSize && cell.y >= 0 && cell.y < settings_.gridSize;
}

// Finds a cell by random tries and does not reserve it: the caller must add its position to
// positionToBuilding_, or the next call may return the same cell.
bool EnemyBasePlan::GetFreeCell(Utility::IntVector2& cell) {
    const int g = settings_.gridSize;
    // Tries are limited to the number of cells, so false means no try hit a free cell, not that
    // the grid is full. With one cell free of 36, all 36 tries miss about 36% of the time.
    const int tries = g * g;
    for (int i = 0; i < tries && g >= 1; ++i) {
        // The upper bound is exclusive for ints, so x and y run from 0 to g - 1.
        const int x = engine::Random::Range(0, g);
        const int y = engine::Random::Range(0, g);
        if (!positionToBuilding_.Contains(GridToPos({x, y}))) {
            cell = {x, y};
            return true;
        }
    }
    // Callers that ignore the result still get a cell inside the grid, as the wall lines in
    // PlaceWalls do.
    cell = {0, 0};
    return false;
}

engine::Vector3 EnemyBasePlan::GetRandomBuildingPosition() {
    const auto& keys = positionToBuilding_.Keys();
    // With nothing placed the answer is the origin, which cannot be told from a real position. The
    // set also holds squad positions once squads exist.
    if (keys.empty()) return {};
    return keys[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(keys.size())))];
}

Utility::IntVector2 EnemyBasePlan::GetClampedMagnitudeRandomDirection() {
    // Gives a unit step along one axis, never zero and never diagonal. The x axis is favoured: -1
    // and 1 on x come up one time in three each, and the y steps share the remaining third.
    const int a = engine::Random::Range(-1, 2);
    if (a != 0) return {a, 0};
    int b = 0;
    while (b == 0) b = engine::Random::Range(-1, 2);
    return {0, b};
}

// Wall slots count half cells, so an odd x lies on the edge between two neighbours along x and the
// wall is turned across it. Testing for != 0 rather than == 1 also covers negative slots, as -3 %
// 2 is -1.
float EnemyBasePlan::WallYaw(Utility::IntVector2 slot) { return slot.x % 2 != 0 ? 90.0f : 0.0f; }

void EnemyBasePlan::Clear() {
    // Both position sets must be emptied together with the lists, or cells of the old base would
    // still count as taken. Power, element and bonus are left until the next Finish.
    positionToBuilding_.Clear();
    positionToWall_.Clear();
    createdSquads_.clear();
    createdBuildings_.clear();
    placements_.clear();
    unitsCount_ = 0;
}

void EnemyBasePlan::Place(Placement::Kind kind, int type, int level, const engine::Vector3& position, float yaw) {
    // The type is stored as a plain int, and kind tells which enum it belongs to. The order of
    // calls is kept and feeds LayoutHash.
    placements_.push_back(Placement{kind, type, level, position, yaw});
}

bool EnemyBasePlan::HasBuilding(BuildingType type, int level) const {
    // An unset lookup counts as nothing found. Negative levels are looked up as level 0, so a
    // building at level -1 passes when the level-0 template exists.
    return catalogue_.hasBuilding && catalogue_.hasBuilding(type, std::max(level, 0));
}

// ---- buildings ----

int EnemyBasePlan::DrawBuildingLevel(BuildingType type, int th) {
    // Draws th - 1, th or th + 1, then limits it. With th 3 and a maximum of 3 the outcomes are 2,
    // 3 and 3; with th 0 they are 0, 0 and 1, given a maximum of at least 1.
    return Clamp(engine::Random::Range(th - 1, th + 2), 0, MaxLevel(type));
}

std::vector<GeneratedBuildingInfo> EnemyBasePlan::GeneratePossibleBuildings(int playerThLvl) {
    std::vector<GeneratedBuildingInfo> list;
    for (BuildingType type : {BuildingType::TownHall, BuildingType::Treasury, BuildingType::Workshop})
        list.push_back({type, DrawBuildingLevel(type, playerThLvl)});
    // Every other type gets one chance to join, so a base holds at most one building of each type
    // besides walls.
    for (BuildingType type : EnumValues<BuildingType>()) {
        // Drawn before the type is checked, so walls and types already listed use up a draw as
        // well. Moving it below the checks would shift all later draws.
        const float chance = engine::Random::value();
        if (chance >= 0.5f || type == BuildingType::Wall) continue;
        if (std::any_of(list.begin(), list.end(), [type](const auto& b) { return b.BuildingType == type; })) continue;
        list.push_back({type, DrawBuildingLevel(type, playerThLvl)});
    }
    // From the back, so the town hall is the first to lose its cell when space runs short.
    for (std::size_t i = list.size(); i-- > 0;) {
        Utility::IntVector2 cell;
        if (GetFreeCell(cell)) {
            list[i].Position = cell;
            // Reserves the cell at once, so the next building in the loop cannot be given the same
            // one.
            positionToBuilding_.Add(GridToPos(cell));
        } else {
            // Erasing while walking from the back only shifts entries already handled, so none is
            // skipped.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return list;
}

void EnemyBasePlan::SpawnBuildings(int playerThLvl) {
    for (const GeneratedBuildingInfo& building : GeneratePossibleBuildings(playerThLvl)) {
        if (!HasBuilding(building.BuildingType, building.Level)) {
            // The cell stays taken: the other buildings were drawn around it.
            engine::Debug::LogWarning("{0} The template of the building {1} at level {2} was not found", Tag,
                                      EnumText(building.BuildingType), building.Level);
            continue;
        }
        Place(Placement::Kind::Building, static_cast<int>(building.BuildingType), building.Level,
              GridToPos(building.Position), 0.0f);
        // Recorded only once the template is known to exist, so a skipped building adds nothing to
        // the base's power.
        createdBuildings_.emplace_back(building.BuildingType, building.Level);
    }
}

// ---- walls ----

int EnemyBasePlan::DrawWallLevel() {
    const int p = settings_.playerLevel;
    const Configs& configs = Configs::Instance();
    // Walks down from the highest level with a new draw for each. For player level 5, v is 4, 5 or
    // 6: a level needing 6 passes one time in three, and one needing 4 or less always passes.
    for (int level = MaxLevel(BuildingType::Wall); level >= 0; --level) {
        const int v = std::max(1, p + engine::Random::Range(-1, 2));
        if (v >= configs.GetBuildingConfig(BuildingType::Wall, level).playerLevel) return level;
    }
    // Reached when no level passed or the maximum level is negative.
    return 0;
}

void EnemyBasePlan::AddWall(std::vector<DrawnWall>& walls, int level, const engine::Vector3& place, float yaw) {
    // Marks the edge as used and counts the wall in the base's power, but adds no placement;
    // SpawnWalls does that from the returned list. The yaw is kept beside the quaternion because
    // placements store the angle.
    positionToWall_.Add(place);
    createdBuildings_.emplace_back(BuildingType::Wall, level);
    walls.push_back(
        {{BuildingType::Wall, level, place, engine::Quaternion::AngleAxis(yaw, engine::Vector3::up())}, yaw});
}

std::vector<EnemyBasePlan::DrawnWall> EnemyBasePlan::PlaceWalls(int level, int playerLevel) {
    std::vector<DrawnWall> walls;
    if (settings_.gridSize < MinGridSize)
        engine::Debug::LogError("{0} gridSize {1} is below {2}: the walls may not fit", Tag, settings_.gridSize,
                                MinGridSize);
    // The number of walls grows with the player's level within 5 to 21. Level 1 always gives 5 and
    // level 21 or more always gives 21. A fractional target is rounded up by the loop, so 5.3
    // makes 6 walls.
    const float target = std::clamp(engine::Random::Range(1.0f, 2.5f) * static_cast<float>(playerLevel), 5.0f, 21.0f);
    // Half a cell leads from a cell's centre to its edge, where walls stand.
    const float h = settings_.cellSize * 0.5f;
    int count = 0;
    int idlePasses = 0;
    while (static_cast<float>(count) < target) {
        // A pass may place nothing when it keeps hitting used edges. On a small or crowded grid
        // the target may be out of reach, and without this limit the loop would not end.
        if (idlePasses >= IdleWallPassesLimit) {
            engine::Debug::LogWarning("{0} The walls rule stopped after {1} passes without a place: {2} of {3:.2f} walls",
                                      Tag, IdleWallPassesLimit, count, target);
            break;
        }
        const int before = count;
        // The single wall is chosen when the draw is above SingleWallChance, so raising the
        // constant gives more lines and fewer single walls.
        if (engine::Random::value() > SingleWallChance) {
            // One wall beside a taken cell.
            for (int attempt = 0; attempt < SingleWallTries && !positionToBuilding_.Empty(); ++attempt) {
                // Each attempt draws a new cell and direction. With cell size 5, a building at x
                // 2.5 and direction (1, 0) puts the wall at x 5, turned by 90 degrees.
                const engine::Vector3 building = GetRandomBuildingPosition();
                const Utility::IntVector2 d = GetClampedMagnitudeRandomDirection();
                const engine::Vector3 place = building + engine::Vector3(static_cast<float>(d.x) * h, 0.0f,
                                                                         static_cast<float>(d.y) * h);
                // Two neighbours share an edge: 2.5 + 2.5 and 7.5 - 2.5 are both 5. The check
                // keeps that edge from getting a second wall.
                if (positionToWall_.Contains(place)) continue;
                AddWall(walls, level, place, d.x != 0 ? 90.0f : 0.0f);
                ++count;
                break;
            }
        } else {
            // A straight line through free cells, each wall on the cell's positive edge.
            const int n = engine::Random::Range(1, 5);
            // A line has one to four walls and all of them follow this one direction.
            const Utility::IntVector2 d = GetClampedMagnitudeRandomDirection();
            Utility::IntVector2 cell;
            GetFreeCell(cell);  // (0, 0) when none is free
            const bool alongX = d.y == 0;
            for (int placed = 0; placed < n; ++placed) {
                // The target is checked for every wall, so a line never overshoots it, and a line
                // that reaches the border is cut short.
                if (static_cast<float>(count) >= target || !IsInsideGrid(cell)) break;
                const engine::Vector3 place =
                    GridToPos(cell) + (alongX ? engine::Vector3(0.0f, 0.0f, h) : engine::Vector3(h, 0.0f, 0.0f));
                // Ends the line instead of skipping ahead, so it has no gaps. Walls already placed
                // in this line stay.
                if (positionToWall_.Contains(place)) break;
                AddWall(walls, level, place, alongX ? 0.0f : 90.0f);
                ++count;
                cell = cell + d;
            }
        }
        // Only passes in a row without a wall count; a single new wall starts the count again.
        idlePasses = count == before ? idlePasses + 1 : 0;
    }
    return walls;
}

std::vector<GeneratedWallInfo> EnemyBasePlan::GeneratePossibleWalls(int playerLevel) {
    // Draws in the same order as SpawnWalls, level first. It adds no placements, yet the walls
    // still occupy their edges and enter createdBuildings_.
    const int level = DrawWallLevel();
    std::vector<GeneratedWallInfo> walls;
    for (DrawnWall& wall : PlaceWalls(level, playerLevel)) walls.push_back(wall.info);
    return walls;
}

void EnemyBasePlan::SpawnWalls(int playerLevel) {
    const int level = DrawWallLevel();
    // Must come before PlaceWalls, which already records the walls as created; checking later
    // would count walls that are never placed.
    if (!HasBuilding(BuildingType::Wall, level)) {
        engine::Debug::LogWarning("{0} The template of the building Wall at level {1} was not found", Tag, level);
        return;
    }
    for (const DrawnWall& wall : PlaceWalls(level, playerLevel))
        Place(Placement::Kind::Wall, static_cast<int>(BuildingType::Wall), level, wall.info.Position, wall.yaw);
}

// ---- squads ----

std::vector<GeneratedSquadInfo> EnemyBasePlan::GeneratePossibleSquads(int playerLevel, int playerSquadsCount) {
    // Up to four squads fewer or more than the player has, but at least four tries. With 6 player
    // squads the range is 4 to 10, and with none it is exactly 4.
    const int n = std::max(playerSquadsCount + engine::Random::Range(-4, 5), 4);
    // Units are allowed from up to two levels below or above the player's. One draw covers the
    // whole base, so all squads share the same limit.
    const int unlockLevel = std::max(0, playerLevel + engine::Random::Range(-2, 3));
    std::vector<UnitType> candidates;
    const Configs& configs = Configs::Instance();
    for (UnitType type : Units())
        if (configs.GetUnit(type)->level <= unlockLevel) candidates.push_back(type);

    std::vector<GeneratedSquadInfo> squads;
    for (int i = 0; i < n; ++i) {
        Utility::IntVector2 cell;
        // A squad without a cell is dropped, so fewer than n may be returned.
        if (!GetFreeCell(cell)) continue;
        // All squads are drawn before SpawnSquads makes the first one, so the cell has to be taken
        // here or two squads could share it.
        positionToBuilding_.Add(GridToPos(cell));
        const UnitType type = candidates.empty()
                                  ? UnitType::BoneHound
                                  : candidates[static_cast<std::size_t>(
                                        engine::Random::Range(0, static_cast<int>(candidates.size())))];
        // Levels run from 0 to 3 and do not depend on the player.
        const int level = engine::Random::Range(0, 4);
        squads.push_back({type, level, cell});
    }
    return squads;
}

void EnemyBasePlan::SpawnSquads(int playerLevel) {
    for (const GeneratedSquadInfo& squad : GeneratePossibleSquads(playerLevel, settings_.playerSquadsCount))
        CreateSquad(squad.UnitType, squad.Level, squad.Position);
}

bool EnemyBasePlan::CreateSquad(UnitType unitType, int level, Utility::IntVector2 cell) {
    return CreateSquad(unitType, level, GridToPos(cell));
}

bool EnemyBasePlan::CreateSquad(UnitType unitType, int level, const engine::Vector3& position) {
    // A value outside the enum has no name, so its number is logged instead. All checks below come
    // before the first write, so a rejected squad leaves the plan as it was.
    const std::string name = EnumIsDefined(unitType) ? EnumText(unitType) : std::to_string(static_cast<int>(unitType));
    if (!EnumIsDefined(unitType) || UnitTypeExtensions::IsTitan(unitType)) {
        engine::Debug::LogError("{0} {1} cannot be an enemy squad; the squad is skipped", Tag, name);
        return false;
    }
    if (!catalogue_.hasUnit || !catalogue_.hasUnit(unitType)) {
        engine::Debug::LogError("{0} No unit template for {1}; the squad is skipped", Tag, name);
        return false;
    }
    const int count = Configs::Instance().GetUnit(unitType)->GetCount(level);
    // Called only to learn whether a formation exists for this count; the result is thrown away.
    // Finding out here keeps a squad that cannot be arranged out of the plan, its power and its
    // unit count.
    try {
        (void)UnitsSquadFormation::GetFormation(count);
    } catch (const std::out_of_range&) {
        engine::Debug::LogError("{0} No formation for a squad of {1} {2} at level {3}; the squad is skipped", Tag,
                                count, name, level);
        return false;
    }
    Place(Placement::Kind::Squad, static_cast<int>(unitType), level, position, 0.0f);
    // Takes the place for GetFreeCell, which looks positions up in world space. Tutorial squads
    // rely on this, as their caller does not reserve the cell.
    positionToBuilding_.Add(position);
    createdSquads_.emplace_back(unitType, level);
    unitsCount_ += count;
    return true;
}

// ---- tutorial ----

void EnemyBasePlan::SpawnSquadsToTutorial() {
    const auto& types = settings_.unitsToSpawn;
    // Without this check the index below would be min(i, -1), which turns into a huge value when
    // cast to std::size_t.
    if (settings_.countSquadSpawnTutorial > 0 && types.empty()) {
        engine::Debug::LogError("{0} {1} tutorial squads asked for, but no unit type is listed", Tag,
                                settings_.countSquadSpawnTutorial);
        return;
    }
    for (int i = 0; i < settings_.countSquadSpawnTutorial; ++i) {
        // When more squads are asked for than types are listed, the last type repeats: two types
        // and four squads give the first once and the second three times.
        const UnitType type = types[static_cast<std::size_t>(std::min(i, static_cast<int>(types.size()) - 1))];
        Utility::IntVector2 cell;
        if (GetFreeCell(cell)) CreateSquad(type, 1, GridToPos(cell));
    }
}

void EnemyBasePlan::SpawnBuildingsToTutorial() {
    for (const auto& [type, level] : {std::pair{BuildingType::TownHall, 0}}) {
        Utility::IntVector2 cell;
        // The cell is drawn before the template check, so a missing template uses the same draws.
        // Here the cell is taken only once the building is placed.
        if (!GetFreeCell(cell)) continue;
        if (!HasBuilding(type, level)) {
            engine::Debug::LogWarning("{0} The template of the building {1} at level {2} was not found", Tag,
                                      EnumText(type), level);
            continue;
        }
        createdBuildings_.emplace_back(type, level);
        Place(Placement::Kind::Building, static_cast<int>(type), level, GridToPos(cell), 0.0f);
        positionToBuilding_.Add(GridToPos(cell));
    }
}

// ---- villages ----

std::pair<engine::Vector3, engine::Quaternion> EnemyBasePlan::GetVillageMemberTransforms(const IVillageMember& member) {
    // Village positions are not centred like GridToPos: cell (0, 0) is the origin. Walls use
    // half-cell slots of 2.5 units and other members whole cells of 5, so wall slot (3, 2) lies at
    // (7.5, 0, 5), between buildings at (1, 1) and (2, 1).
    const Utility::IntVector2 place = member.Position();
    if (dynamic_cast<const Wall*>(&member)) {
        const engine::Vector3 position(static_cast<float>(place.x) * 0.5f * 5.0f, 0.0f,
                                       static_cast<float>(place.y) * 0.5f * 5.0f);
        return {position, engine::Quaternion::AngleAxis(WallYaw(place), engine::Vector3::up())};
    }
    return {engine::Vector3(5.0f * static_cast<float>(place.x), 0.0f, 5.0f * static_cast<float>(place.y)),
            engine::Quaternion::identity()};
}

namespace {

float YawOf(const IVillageMember& member) {
    // Placements hold an angle rather than a quaternion, so the yaw is worked out again. It must
    // follow the same wall test as GetVillageMemberTransforms.
    return dynamic_cast<const Wall*>(&member) ? EnemyBasePlan::WallYaw(member.Position()) : 0.0f;
}

}  // namespace

engine::Vector3 EnemyBasePlan::SquadPosition(Utility::IntVector2 cell) const {
    // Uses the cellSize setting while buildings use a fixed 5, so squads and buildings line up
    // when cellSize is 5.
    return {settings_.cellSize * static_cast<float>(cell.x), 0.0f, settings_.cellSize * static_cast<float>(cell.y)};
}

void EnemyBasePlan::CreateBaseFromPlayerVillage(const Members& members) {
    // Buildings first (temples among them), then walls, then squads, each in member order.
    for (const auto& member : members) {
        auto* building = dynamic_cast<Building*>(member.get());
        // A wall is also a Building, so it has to be left out here or the next pass would place it
        // a second time. Null members fail the cast and are skipped.
        if (!building || dynamic_cast<Wall*>(building)) continue;
        PlaceVillageBuilding(*building, building->BuildingType());
    }
    for (const auto& member : members)
        if (auto* wall = dynamic_cast<Wall*>(member.get())) PlaceVillageBuilding(*wall, BuildingType::Wall);
    for (const auto& member : members)
        if (auto* squad = dynamic_cast<Squad*>(member.get()))
            CreateSquad(squad->UnitType(), squad->Level(), SquadPosition(squad->Position()));
}

bool EnemyBasePlan::PlaceVillageBuilding(const Building& building, BuildingType templateType) {
    // A building under construction shows its level-0 model and counts at its own level.
    if (!HasBuilding(templateType, building.Level())) return false;
    const auto transforms = GetVillageMemberTransforms(building);
    // The original level is stored even when the template was looked up at level 0.
    Place(templateType == BuildingType::Wall && dynamic_cast<const Wall*>(&building) ? Placement::Kind::Wall
                                                                                      : Placement::Kind::Building,
          static_cast<int>(templateType), building.Level(), transforms.first, YawOf(building));
    createdBuildings_.emplace_back(building.BuildingType(), building.Level());
    return true;
}

void EnemyBasePlan::CreateCampaignBase(const VillageData* mission, int missionIndex) {
    if (!mission) {
        engine::Debug::LogError("{0} There is no campaign mission {1}; the island stays empty", Tag, missionIndex);
        return;
    }
    // A mission without a member list gives an empty island and, unlike a missing mission, logs
    // nothing.
    if (!mission->members) return;
    // One pass keeps the mission's own order, so placements of different kinds may alternate,
    // unlike in a copied player village.
    for (const auto& member : *mission->members) {
        // This cast matches walls too; the inner cast tells them apart so that they get the wall
        // template.
        if (auto* building = dynamic_cast<Building*>(member.get())) {
            PlaceVillageBuilding(*building, dynamic_cast<Wall*>(building) ? BuildingType::Wall : building->BuildingType());
        } else if (auto* squad = dynamic_cast<Squad*>(member.get())) {
            if (!settings_.generateOnlyBuildings)
                CreateSquad(squad->UnitType(), squad->Level(), SquadPosition(squad->Position()));
        } else if (auto* random = dynamic_cast<RandomSquad*>(member.get())) {
            const std::vector<UnitType> types = random->UnitTypes();
            if (types.empty()) {
                engine::Debug::LogError("{0} A random squad at {1} of mission {2} lists no unit type; it is skipped", Tag,
                                        random->Position().ToString(), missionIndex);
                continue;
            }
            // Drawn even when only buildings are made, so both kinds of base draw alike.
            const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(types.size())));
            if (!settings_.generateOnlyBuildings)
                CreateSquad(types[index], random->Level(), SquadPosition(random->Position()));
        } else if (auto* prop = dynamic_cast<Prop*>(member.get())) {
            // Props are only placed: they enter neither created list, so they do not change power
            // or element. One without a template is dropped silently.
            if (catalogue_.hasProp && catalogue_.hasProp(prop->PropType()))
                Place(Placement::Kind::Prop, static_cast<int>(prop->PropType()), 0,
                      GetVillageMemberTransforms(*prop).first, 0.0f);
        } else {
            engine::Debug::LogError("Unknown member");
        }
    }
}

// ---- results ----

int EnemyBasePlan::PropsCount() const {
    return static_cast<int>(std::count_if(placements_.begin(), placements_.end(),
                                          [](const Placement& p) { return p.kind == Placement::Kind::Prop; }));
}

int EnemyBasePlan::GetSquadsPower(const std::vector<UnitAndLevel>& squads) {
    float power = 0.0f;
    const Configs& configs = Configs::Instance();
    // Sums as float and rounds once at the end. Two squads of 1.4 give 3, while rounding each
    // first would give 2. An exact half goes to the even number in the default rounding mode, so
    // 2.5 gives 2.
    for (const UnitAndLevel& squad : squads) power += configs.GetUnit(squad.unitType)->GetPower(squad.level);
    return static_cast<int>(std::nearbyint(power));
}

std::uint64_t EnemyBasePlan::LayoutHash() const {
    // A 64-bit FNV-1a hash. It depends on order, so the same objects placed in another order give
    // another value, and an empty plan returns this start value.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto feed = [&hash](const std::string& text) {
        // Reading the bytes as unsigned keeps characters above 127 from being sign-extended, which
        // would make the hash depend on the platform's char type.
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 0x100000001b3ull;
        }
    };
    // Shortest round-trip text of each float, the same on every platform.
    for (const Placement& p : placements_)
        feed(fmt::format("{}:{}:{}@{},{},{}/{};", static_cast<int>(p.kind), p.type, p.level, p.position.x,
                         p.position.y, p.position.z, p.yaw));
    return hash;
}

// Padded with zeros to 16 digits, so 255 becomes 00000000000000ff and all layouts have the same
// width in the log.
std::string EnemyBasePlan::Hex(std::uint64_t value) { return fmt::format("{:016x}", value); }

namespace {

// "name count" pairs in order of first appearance, or nothing when there are none.
template <class Key>
std::string Counted(const std::vector<Key>& keys) {
    std::vector<std::pair<Key, int>> counts;
    for (const Key& key : keys) {
        // A linear search keeps the order of first appearance, which a map would lose.
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == key; });
        if (it == counts.end()) counts.emplace_back(key, 1);
        else ++it->second;
    }
    if (counts.empty()) return {};
    // Starts with a space because Summary puts the text directly after a number; the keys A, B, A
    // give " (A 2, B 1)".
    std::string text = " (";
    for (std::size_t i = 0; i < counts.size(); ++i)
        text += fmt::format("{}{} {}", i ? ", " : "", EnumName(counts[i].first), counts[i].second);
    return text + ")";
}

}  // namespace

// Power and element are those set by Finish, so call it first; the counts and the layout hash are
// worked out here from the current lists.
std::string EnemyBasePlan::Summary() const {
    std::vector<BuildingType> buildings;
    int walls = 0;
    for (const auto& [type, level] : createdBuildings_) {
        // Walls sit in the same list as the buildings but are reported as a separate number, so
        // they are kept out of the building count and its breakdown.
        if (type == BuildingType::Wall) ++walls;
        else buildings.push_back(type);
    }
    std::vector<UnitType> squads;
    for (const UnitAndLevel& squad : createdSquads_) squads.push_back(squad.unitType);
    return fmt::format("buildings {}{}, walls {}, squads {}{}, units {}, props {}, power {}, element {}, layout {}",
                       buildings.size(), Counted(buildings), walls, squads.size(), Counted(squads), unitsCount_,
                       PropsCount(), power_, EnumName(element_), Hex(LayoutHash()));
}
