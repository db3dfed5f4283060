// The base generator in a battle scene: what it makes of the plan, and the end steps in their
// order (bonus before the units start, physics before the report, a rescan after it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/BQInterfaces.h"
#include "battle/units/BattleBuilding.h"
#include "battle/units/Entities.h"
#include "battle/units/UnitParametersSetter.h"
#include "campaign/BattleProps.h"
#include "campaign/Campaign.h"
#include "campaign/EnemyBaseGenerator.h"
#include "content/SceneBuilders.h"
#include "content/battle/BattleGraphs.h"
#include "content/catalogues/Catalogues.h"
#include "engine/core/Random.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/Layers.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/helpers/UnitsSquadFormation.h"
#include "foundation/loading/GameStartType.h"
#include "tests/support/TestSupport.h"

namespace {

// Tests work in one of two scenes. "Game" is the full battle scene with its own generator, reached
// through OpenGame; "Bare" has just the graphs and the entity registry, and a test adds and
// configures a generator there. The generator works during the first frames, so listeners must be
// attached before RunFrames.
class EnemyBaseGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.dataDir = temp.path();
        options.resourcesDir = std::filesystem::path(ATOLL_SOURCE_DIR) / "data";
        // This seed reappears in the summary lines that the tests compare.
        options.seed = 5;
        runtime = std::make_unique<engine::Runtime>(options);
        // Configs and scriptables are process-wide, so whatever an earlier test left is dropped
        // before the scriptables are registered again.
        Configs::Reset();
        Scriptables::Forget();
        Scriptables::Register(content::ScriptablesList());
        // The battle scene, with the test's look at the generator before anything starts.
        runtime->world().RegisterScene(content::GameSceneName, [this](engine::Scene& scene) {
            content::BuildGameScene(scene);
            const auto generators = All<EnemyBaseGenerator>(scene);
            // Fatal only for this builder: it returns early and leaves generator unset.
            ASSERT_EQ(generators.size(), 1u);
            generator = generators.front();
            // Runs once the objects exist but before their start steps, early enough for a
            // listener to catch the report.
            if (beforeStart) beforeStart(*generator);
        });
        runtime->world().RegisterScene("Bare", [](engine::Scene&) {
            // A generator needs graphs to rescan and a registry for its units, even without the
            // rest of the battle.
            content::LayBattleGraphs(64, 64, {0.5f, 0.0f, 0.5f});
            engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
        });
    }
    void TearDown() override {
        runtime.reset();
        Scriptables::Forget();
        Configs::Reset();
        engine::Resources::SetRoot({});
        // The saved battle type and mission are static, so they are set back to keep them from
        // reaching later tests.
        GameStartType::SetSavedGameType(GameType::Usual);
        GameStartType::SetCampaignMapIndex(0);
    }

    // Every such component in the active scene, in root order.
    template <class T>
    static std::vector<T*> All(const engine::Scene& scene = engine::SceneManager::GetActiveScene()) {
        // Inactive objects are included, so something built but hidden is still found.
        std::vector<T*> found;
        for (engine::GameObject* root : scene.GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(true)) found.push_back(c);
        return found;
    }

    // The "Game" scene for a battle of `type`, started.
    EnemyBaseGenerator& OpenGame(GameType type, int mission = 0) {
        // Both values are saved before Boot because the generator takes its kind of battle and its
        // mission from them.
        GameStartType::SetSavedGameType(type);
        GameStartType::SetCampaignMapIndex(mission);
        runtime->Boot(content::GameSceneName);
        // Set by the scene builder during Boot. The scene owns it, so the reference ends with the
        // runtime.
        return *generator;
    }
    // Walls carry the same component and are counted here too.
    static std::vector<BattleBuilding*> Buildings() { return All<BattleBuilding>(); }

    EnemyBaseGenerator* generator = nullptr;
    // Must be assigned before OpenGame. The tests' hooks capture locals by reference, so those
    // locals have to live as long as frames are run.
    std::function<void(EnemyBaseGenerator&)> beforeStart;
    atoll_test::TempDir temp{"atoll-generator"};
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(EnemyBaseGeneratorTest, ACampaignBattleMakesTheMissionsBaseAndReportsIt) {
    std::vector<EnemyBaseGenerator::PowerAndElement> reports;
    bool bonusBeforeStart = false;
    // The -1 cannot be mistaken for a count, so it shows if the report never came.
    int squadsRegisteredAtReport = -1;
    beforeStart = [&](EnemyBaseGenerator& g) {
        g.OnEnemyBaseGenerated.Add(g, [&](const EnemyBaseGenerator::PowerAndElement& report) {
            reports.push_back(report);
            // Starts from whether there are any units, so an empty list cannot pass; a single unit
            // without the plan's bonus then turns it false.
            bonusBeforeStart = !g.createdUnits().empty();
            for (const auto& unit : g.createdUnits())
                bonusBeforeStart =
                    bonusBeforeStart && unit->GetComponent<UnitParametersSetter>()->ElementalBonus() == g.Plan().Bonus();
            // Counted inside the handler, because the squads must be registered by the time of the
            // report, not just by the end of the frame.
            squadsRegisteredAtReport =
                static_cast<int>(Quenth::Entities::Instance().GetFilteredEntities(EntityType::Unit, Side::Enemy).size());
        });
    };
    EnemyBaseGenerator& generator = OpenGame(GameType::Campaign, 7);
    runtime->RunFrames(2);

    const EnemyBasePlan& plan = generator.Plan();
    // Two frames were run, so this also shows that the second brings no further report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], EnemyBaseGenerator::PowerAndElement(plan.Power(), plan.Element()));
    EXPECT_TRUE(bonusBeforeStart);
    // Their own start step read it: each unit's health carries the bonus.
    ASSERT_GT(plan.Bonus(), 0.0f) << EnumName(plan.Element());
    for (const auto& unit : generator.createdUnits()) {
        const auto* parameters = unit->GetComponent<UnitParametersSetter>();
        const auto* brain = unit->GetComponent<BQInterfaces::IUnit>();
        // The plain health for the unit's type and level is the base. With a bonus above zero the
        // unit must exceed it, which fails if the bonus arrives after the unit's start step.
        EXPECT_GT(parameters->HealthPoints(),
                  static_cast<int>(Configs::Instance().GetUnit(brain->GetUnitType())->GetHealth(brain->Level())))
            << EnumName(brain->GetUnitType());
    }
    EXPECT_EQ(squadsRegisteredAtReport, static_cast<int>(plan.createdSquads().size()));

    // Every building and wall of the mission stands, once.
    const auto mission = Campaign::GetMap(7);
    // The mission's members are buildings, walls, squads and props together, so taking away squads
    // and props leaves what must stand as a building.
    EXPECT_EQ(Buildings().size(), mission->members->size() - plan.createdSquads().size() - plan.PropsCount());
    EXPECT_EQ(Buildings().size(), plan.createdBuildings().size());
    EXPECT_EQ(static_cast<int>(generator.createdUnits().size()), plan.UnitsCount());
    for (const auto& unit : generator.createdUnits()) {
        auto* brain = unit->GetComponent<BQInterfaces::IUnit>();
        ASSERT_TRUE(brain);
        EXPECT_TRUE(brain->Squad());
    }
    // A turned wall stands along z, on its slot.
    for (const auto& p : plan.Placements()) {
        // Only the first wall with a yaw of exactly 90 is examined; the loop ends after it.
        if (p.kind != EnemyBasePlan::Placement::Kind::Wall || p.yaw != 90.0f) continue;
        bool found = false;
        // The building is found by exact position, then its rotation is compared with the planned
        // yaw.
        for (BattleBuilding* b : Buildings())
            if (b->transform().position() == p.position)
                found = b->transform().rotation() == engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
        EXPECT_TRUE(found) << p.position;
        break;
    }
    // rfind with position 0 tests for a prefix: it returns 0 only if the summary begins with this
    // text.
    EXPECT_EQ(generator.LastSummary().rfind("[EnemyBaseGenerator] Campaign seed 5 mission 7: buildings 5 (", 0), 0u)
        << generator.LastSummary();
    int summaries = 0;
    // The same prefix test yields 0 or 1 for each line, so the sum is the number of summaries
    // logged.
    for (const auto& [type, line] : log.lines) summaries += line.rfind("[EnemyBaseGenerator] Campaign seed", 0) == 0;
    EXPECT_EQ(summaries, 1);
}

TEST_F(EnemyBaseGeneratorTest, PhysicsIsSteppedBeforeTheReportAndTheGraphsRescannedAfter) {
    runtime->Boot("Bare");
    GameStartType::SetSavedGameType(GameType::TutorialSecond);
    auto& host = engine::GameObject::Create("EnemyBaseGenerator");
    // Kept inactive while the fields are filled in, so the generator cannot start half configured.
    host.SetActive(false);
    auto& generator = host.AddComponent<EnemyBaseGenerator>();
    generator.buildingsInfo = Scriptables::GetScriptable<BuildingsInfo>();
    generator.unitsInfo = Scriptables::GetScriptable<EntitiesInfo>();
    // Two squads are asked for, which is the number checked at the end.
    generator._countSquadSpawnTutorial = 2;
    generator._unitsToSpawn = {UnitType::Pirate};
    host.SetActive(true);

    int scans = 0;
    engine::PathfindingSystem::Instance().OnPostScan().Add([&scans] { ++scans; });
    bool townHallHit = false;
    // Remembers how many scans had run when the report came, so their order can be checked
    // afterwards.
    int scansAtReport = -1;
    generator.OnEnemyBaseGenerated.Add(generator, [&](const auto&) {
        scansAtReport = scans;
        // In this plan the last placement is the town hall.
        const engine::Vector3 at = generator.Plan().Placements().back().position;
        // The ray starts 30 above the placement and runs 40 down, so it passes through the
        // building to 10 below its position. It can hit only if physics already knows the new
        // collider, hence the step before the report.
        townHallHit = engine::Physics::Raycast(at + engine::Vector3(0.0f, 30.0f, 0.0f), engine::Vector3::down(), 40.0f,
                                               Layers::BuildingMask);
    });
    runtime->RunFrames(1);
    EXPECT_TRUE(townHallHit);
    // Zero scans at the report and one after the frame together prove that the rescan follows the
    // report.
    EXPECT_EQ(scansAtReport, 0);
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(generator.createdSquads().size(), 2u);
    EXPECT_EQ(generator.createdBuildings().size(), 1u);
}

TEST_F(EnemyBaseGeneratorTest, InvalidBuildsNothingButStillReportsAndRescans) {
    std::vector<EnemyBaseGenerator::PowerAndElement> reports;
    int scans = 0;
    beforeStart = [&](EnemyBaseGenerator& g) {
        g.OnEnemyBaseGenerated.Add(g, [&](const auto& report) { reports.push_back(report); });
        engine::PathfindingSystem::Instance().OnPostScan().Add([&scans] { ++scans; });
    };
    EnemyBaseGenerator& generator = OpenGame(GameType::Invalid);
    runtime->RunFrames(1);
    ASSERT_EQ(reports.size(), 1u);
    // With nothing built the report still carries a pair, zero power and Earth, so listeners need
    // no special case.
    EXPECT_EQ(reports[0], EnemyBaseGenerator::PowerAndElement(0, UnitElement::Earth));
    EXPECT_TRUE(Buildings().empty());
    // At least one rescan is required, without fixing the exact number for the full battle scene.
    EXPECT_GE(scans, 1);
    // The whole line is compared, so a change to its wording or to the layout of an empty plan
    // shows up here.
    EXPECT_EQ(generator.LastSummary(),
              "[EnemyBaseGenerator] Invalid seed 5: buildings 0, walls 0, squads 0, units 0, props 0, power 0, "
              "element Earth, layout cbf29ce484222325");
}

TEST_F(EnemyBaseGeneratorTest, WithoutGenerateOnStartNothingIsBuilt) {
    runtime->Boot("Bare");
    GameStartType::SetSavedGameType(GameType::Campaign);
    auto& host = engine::GameObject::Create("EnemyBaseGenerator");
    host.SetActive(false);
    auto& generator = host.AddComponent<EnemyBaseGenerator>();
    generator.buildingsInfo = Scriptables::GetScriptable<BuildingsInfo>();
    // With this off, activating the host and running frames must produce no report, no building
    // and no summary.
    generator._generateOnStart = false;
    int reports = 0;
    generator.OnEnemyBaseGenerated.Add(generator, [&](const auto&) { ++reports; });
    host.SetActive(true);
    // Three frames give a delayed start time to show itself.
    runtime->RunFrames(3);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(Buildings().empty());
    EXPECT_TRUE(generator.LastSummary().empty());
}

TEST_F(EnemyBaseGeneratorTest, AScriptedSquadIsMadeAtOnceInItsFormation) {
    runtime->Boot("Bare");
    // The object is active at once, but no frame runs before the flag below is cleared, so the
    // automatic generation never begins.
    auto& generator = engine::GameObject::Create("EnemyBaseGenerator").AddComponent<EnemyBaseGenerator>();
    generator._generateOnStart = false;
    generator.unitsInfo = Scriptables::GetScriptable<EntitiesInfo>();
    // The squad is given by cell: {1, -2} becomes the world position (5, 0, -10), five units to a
    // cell.
    const auto units = generator.CreateSquad(UnitType::Skeleton, 1, Utility::IntVector2{1, -2});  // 7 units
    ASSERT_EQ(units.size(), 7u);
    // The formation offsets depend on the number of units, so 7 must match the size asserted
    // above.
    const auto formation = UnitsSquadFormation::GetFormation(7);
    for (std::size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(units[i]->transform().position(), engine::Vector3(5.0f, 0.0f, -10.0f) + formation[i]) << i;
    // A scripted squad is also entered in the plan at its centre, as the generated ones are looked
    // up by position there.
    EXPECT_TRUE(generator.Plan().positionToBuilding().Contains({5.0f, 0.0f, -10.0f}));
    // A squad that yields no units comes back as an empty list, which callers can loop over.
    EXPECT_TRUE(generator.CreateSquad(UnitType::FireTitan, 0, engine::Vector3()).empty());
    EnemyBaseGenerator::ApplyElementalBonus(0.25f, units);
    // Checking the last of the seven shows that the bonus reached the end of the list.
    EXPECT_FLOAT_EQ(units[6]->GetComponent<UnitParametersSetter>()->ElementalBonus(), 0.25f);
}

// Needs no runtime or scene, as the lookup works on the list given to the constructor.
TEST(BattleProps, APropTypeWithoutModelIsNotShownAndSaidOnce) {
    atoll_test::LogCapture log;
    const engine::Template stone{"Stone", [](engine::GameObject&) {}};
    // Entries are found by the prop type's position: Altar takes the first, Barricade1 the second,
    // which is empty.
    BattleProps props({stone, engine::Template{}});
    EXPECT_TRUE(props.GetPropModel(PropType::Altar).SameAs(stone));
    // Asking twice for each type shows that the warning is given once per type, not once per call.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(props.GetPropModel(PropType::Barricade1));  // an empty entry
        EXPECT_FALSE(props.GetPropModel(PropType::Troll));       // past the list
        // 99 matches no named prop type; it is handled like a missing model and the warning prints
        // the number.
        EXPECT_FALSE(props.GetPropModel(static_cast<PropType>(99)));
    }
    // Six failed lookups leave three lines, in the order in which the types were first asked for.
    EXPECT_EQ(log.Of(engine::LogType::Warning),
              (std::vector<std::string>{"[BattleProps] No model for the prop Barricade1; it is not shown",
                                        "[BattleProps] No model for the prop Troll; it is not shown",
                                        "[BattleProps] No model for the prop 99; it is not shown"}));
}

}  // namespace
