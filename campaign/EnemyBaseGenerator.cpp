/*
 * Turns an EnemyBasePlan into scene objects: the plan decides what stands where, and this class
 * instantiates it. Generate makes a fresh plan for the saved game type, places its list, applies
 * the elemental bonus, brings physics and pathfinding up to date and reports the power. Later
 * calls such as CreateSquad extend the same plan. Three members have to stay in step: plan_,
 * placed_, which counts the placements already made into objects, and createdUnits_, which lists
 * the units in order of creation.
 */
#include "campaign/EnemyBaseGenerator.h"

#include <fmt/format.h>

#include "army/ShipStorage.h"
#include "battle/units/BQInterfaces.h"
#include "battle/units/SquadCommander.h"
#include "battle/units/UnitParametersSetter.h"
#include "campaign/Campaign.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/config/Configs.h"
#include "foundation/helpers/UnitsSquadFormation.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"
#include "village/Village.h"

void EnemyBaseGenerator::Start() {
    if (_generateOnStart) Generate();
}

EnemyBasePlan EnemyBaseGenerator::MakePlan(int playerSquadsCount) const {
    EnemyBasePlan::Settings settings;
    settings.gridSize = gridSize;
    settings.cellSize = cellSize;
    settings.generateOnlyBuildings = _generateOnlyBuildings;
    settings.countSquadSpawnTutorial = _countSquadSpawnTutorial;
    settings.unitsToSpawn = _unitsToSpawn;
    // Without player data the plan is made for level 0.
    settings.playerLevel = playerData ? playerData->Level().Value() : 0;
    settings.playerSquadsCount = playerSquadsCount;

    // The plan asks the same catalogues the objects are made from, so it plans only what shows.
    EnemyBasePlan::Catalogue catalogue;
    // The closures capture the catalogue members by themselves rather than this, so they do not
    // reach back into the generator. An unset catalogue answers false.
    catalogue.hasBuilding = [buildings = buildingsInfo](BuildingType type, int level) {
        return buildings && static_cast<bool>(buildings->GetTemplate(type, level));
    };
    catalogue.hasUnit = [units = unitsInfo](UnitType type) {
        // A unit needs both an entry and a template; PlaceSquad later uses the two without
        // checking.
        const auto info = units ? units->GetUnitInfo(type) : std::nullopt;
        return info && static_cast<bool>(info->Template());
    };
    catalogue.hasProp = [props = battleProps](PropType type) {
        return props && static_cast<bool>(props->GetPropModel(type));
    };
    return EnemyBasePlan(std::move(settings), std::move(catalogue));
}

// Makes the plan at first use, so the grid and rule operations also work before Generate, on a
// plan that has not been built.
EnemyBasePlan& EnemyBaseGenerator::MutablePlan() {
    if (!plan_) plan_.emplace(MakePlan());
    return *plan_;
}

const EnemyBasePlan& EnemyBaseGenerator::Plan() const {
    // Even this const call may create the plan, so it settles the settings for later calls until
    // Generate replaces it.
    if (!plan_) plan_.emplace(MakePlan());
    return *plan_;
}

void EnemyBaseGenerator::Generate() {
    const GameType type = GameStartType::SavedGameType();
    const int missionIndex = GameStartType::CampaignMapIndex();
    // Only what the game type reads: a Usual base the town hall and the ships, Training the
    // village, Campaign the mission.
    int townHallLevel = -1;
    // What the type does not use stays at its default: level -1, no members, a null mission.
    EnemyBasePlan::Members village;
    Campaign::Mission mission;
    const auto own = (type == GameType::Usual || type == GameType::Training) && playerData ? playerData->Village() : nullptr;
    if (own && type == GameType::Usual) townHallLevel = own->TownHallLevel();
    if (own && type == GameType::Training) village = own->VillageMembers();
    if (type == GameType::Campaign) mission = Campaign::GetMap(missionIndex);
    // A new plan starts a new list, so the count and the units of the old one are reset with it.
    // Only a Usual base passes the number of player squads; the other types pass 0.
    plan_.emplace(MakePlan(type == GameType::Usual ? GetPlayerSquadsCount() : 0));
    placed_ = 0;
    createdUnits_.clear();

    EnemyBasePlan& plan = *plan_;
    // The plan gets a bare pointer to the mission, which the local variable keeps alive during the
    // call.
    plan.Build(type, townHallLevel, village, mission.get(), missionIndex);
    plan.Finish();
    PlaceFrom(0);

    // Has to follow PlaceFrom, which fills createdUnits_; squads added later are not covered by
    // this pass.
    ApplyElementalBonus(plan.Bonus(), createdUnits_);
    // The new objects are handed to physics and one fixed step is run before the scan below, so it
    // works with their colliders in place. Listeners of OnEnemyBaseGenerated are called before
    // that scan.
    engine::Physics::SyncTransforms();
    engine::Physics::Simulate(engine::Time::fixedDeltaTime());
    OnEnemyBaseGenerated.Invoke(PowerAndElement{plan.Power(), plan.Element()});
    if (auto* graphs = engine::PathfindingSystem::active()) graphs->Scan();

    // A game type outside the enum is written as its number, so the summary line can still be
    // formed.
    const std::string name = EnumIsDefined(type) ? std::string(EnumName(type)) : std::to_string(static_cast<int>(type));
    const std::string which = type == GameType::Campaign ? fmt::format(" mission {}", missionIndex) : std::string();
    summary_ = fmt::format("[EnemyBaseGenerator] {} seed {}{}: {}", name, engine::Random::Seed(), which, plan.Summary());
    engine::Debug::Log(summary_);
}

// Places everything from the given position to the end of the list. With 12 made and 3 more
// planned, PlaceFrom(12) makes 12 to 14 and sets placed_ to 15; starting lower would make objects
// twice.
void EnemyBaseGenerator::PlaceFrom(std::size_t first) {
    const auto& placements = plan_->Placements();
    for (std::size_t i = first; i < placements.size(); ++i) {
        const EnemyBasePlan::Placement& p = placements[i];
        const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, p.yaw, 0.0f);
        switch (p.kind) {
            case EnemyBasePlan::Placement::Kind::Building:
            case EnemyBasePlan::Placement::Kind::Wall:
                // The catalogue is used unchecked here and for props: this relies on the plan
                // having asked hasBuilding and hasProp first.
                engine::Instantiate(buildingsInfo->GetTemplate(p.buildingType(), p.level), p.position, rotation);
                break;
            case EnemyBasePlan::Placement::Kind::Prop:
                engine::Instantiate(battleProps->GetPropModel(p.propType()), p.position, rotation);
                break;
            case EnemyBasePlan::Placement::Kind::Squad: PlaceSquad(p); break;
        }
    }
    placed_ = placements.size();
}

void EnemyBaseGenerator::PlaceSquad(const EnemyBasePlan::Placement& placement) {
    const UnitType type = placement.unitType();
    const engine::Template unit = unitsInfo->GetUnitInfo(type)->Template();
    // The level sets the size of the squad, and the formation supplies the offsets around the
    // placement's position, one unit for each.
    const int count = Configs::Instance().GetUnit(type)->GetCount(placement.level);
    auto objects = std::make_shared<UnitObjects>();
    for (const engine::Vector3& offset : UnitsSquadFormation::GetFormation(count)) {
        engine::GameObject& object =
            engine::Instantiate(unit, placement.position + offset, engine::Quaternion::identity());
        if (auto* brain = object.GetComponent<BQInterfaces::IUnit>()) {
            brain->SetUnitType(type);
            brain->SetLevel(placement.level);
        }
        if (auto* agent = object.GetComponent<engine::AIPath>()) agent->constrainInsideGraph = true;
        // Every unit goes into two lists: its squad's, shared with the commander, and the one for
        // the whole base.
        objects->emplace_back(&object);
        createdUnits_.emplace_back(&object);
    }
    // Created after the loop, so the commander receives the full squad.
    Kelmora::SquadCommander::Create(objects, Side::Enemy, type, true, true);
}

bool EnemyBaseGenerator::GetFreeCell(Utility::IntVector2& cell) { return MutablePlan().GetFreeCell(cell); }

EnemyBaseGenerator::UnitObjects EnemyBaseGenerator::CreateSquad(UnitType unitType, int level,
                                                               const engine::Vector3& position) {
    // Remembers where the new units begin: with 20 units so far, nothing pending and a squad of 6,
    // the result holds units 20 to 25.
    const std::size_t before = createdUnits_.size();
    EnemyBasePlan& plan = MutablePlan();
    PlaceFrom(placed_);  // anything planned through the rule operations first
    // If the plan refuses the squad nothing more is placed, and the result is empty unless
    // something was pending.
    if (plan.CreateSquad(unitType, level, position)) PlaceFrom(placed_);
    return UnitObjects(createdUnits_.begin() + static_cast<std::ptrdiff_t>(before), createdUnits_.end());
}

// Cell (0, 0) lies at the origin and the cell's y becomes the world's z: with a cell size of 2,
// cell (3, -1) gives (6, 0, -2).
EnemyBaseGenerator::UnitObjects EnemyBaseGenerator::CreateSquad(UnitType unitType, int level, Utility::IntVector2 cell) {
    return CreateSquad(unitType, level, engine::Vector3(cellSize * static_cast<float>(cell.x), 0.0f,
                                                        cellSize * static_cast<float>(cell.y)));
}

void EnemyBaseGenerator::ApplyElementalBonus(float bonus, const UnitObjects& units) {
    // Units that are gone or have no parameter setter are passed over.
    for (const auto& unit : units)
        if (auto* parameters = unit ? unit->GetComponent<UnitParametersSetter>() : nullptr)
            parameters->SetElementalBonus(bonus);
}

engine::Vector3 EnemyBaseGenerator::GetRandomBuildingPosition() { return MutablePlan().GetRandomBuildingPosition(); }

Utility::IntVector2 EnemyBaseGenerator::GetClampedMagnitudeRandomDirection() {
    return EnemyBasePlan::GetClampedMagnitudeRandomDirection();
}

std::pair<engine::Vector3, engine::Quaternion> EnemyBaseGenerator::GetVillageMemberTransforms(
    const IVillageMember& member) {
    return EnemyBasePlan::GetVillageMemberTransforms(member);
}

std::vector<GeneratedWallInfo> EnemyBaseGenerator::GeneratePossibleWalls(int playerLevel) {
    return MutablePlan().GeneratePossibleWalls(playerLevel);
}

int EnemyBaseGenerator::GetSquadsPower(const std::vector<UnitAndLevel>& squads) {
    return EnemyBasePlan::GetSquadsPower(squads);
}

int EnemyBaseGenerator::GetPlayerSquadsCount() {
    int count = 0;
    // Sums the squads of all ships in the storage; empty slots count as none.
    for (const auto& ship : ShipStorage::Ships().Value())
        if (ship) count += ship->SquadsCount();
    return count;
}

engine::Vector3 EnemyBaseGenerator::GridToPos(Utility::IntVector2 cell) const { return Plan().GridToPos(cell); }

bool EnemyBaseGenerator::IsInsideGrid(Utility::IntVector2 cell) const { return Plan().IsInsideGrid(cell); }

// Resets the plan together with both records, so the next placement starts from position 0.
// Nothing in this method destroys the objects already made.
void EnemyBaseGenerator::Clear() {
    MutablePlan().Clear();
    placed_ = 0;
    createdUnits_.clear();
}
