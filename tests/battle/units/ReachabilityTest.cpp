// Reach checks and footprints on drawn scenes with real colliders: walls and buildings in the
// way, ranged squads shooting over a wall, wide units, damaged and cleared footprints, newer
// checks, no route and what the areas decide without a search.
#include <gtest/gtest.h>

#include "battle/units/IBlockedPathSink.h"
#include "engine/pathfinding/Seeker.h"
#include "tests/battle/units/ReachFixture.h"

namespace battle_test {
namespace {

using Reach = TargetReachabilityCalculator;

// A 2 × 2 town hall ringed by four walls; the squad stands west of the ring.
const std::vector<std::string> kRing = {
    "............",
    "............",
    "...aaaaaa...",
    "...c....d...",
    "S..c.TT.d...",
    "...c.TT.d...",
    "...c....d...",
    "...bbbbbb...",
    "............",
};

// A building across the whole way; the target behind it.
const std::vector<std::string> kBarrier = {
    "....A.....",
    "....A.....",
    "S...A...T.",
    "....A.....",
    "....A.....",
};

// One gap between two buildings, one node wide: wide units cannot pass it on the movement grid.
const std::vector<std::string> kGap = {
    "....A.....",
    "....A.....",
    "S.........",
    "....B...T.",
    "....B.....",
};

// The target walled in by props, which no reach path may cross.
const std::vector<std::string> kPen = {
    "..........",
    "...ooooo..",
    "S..o.T.o..",
    "...ooooo..",
    "..........",
};

// An open field with a unit to reach.
const std::vector<std::string> kOpen = {
    "..........",
    "S...A...U.",
    "..........",
};

class ReachabilityTest : public ReachFixture {};

TEST_F(ReachabilityTest, ChecksOnDrawnScenes) {
    struct Case {
        const char* name;
        const std::vector<std::string>* map;
        AttackRangeType range;
        float attackRadius;
        float unitRadius;
        bool wide;  // grid radius 2: erosion test on, ground and the outer band only
        char target;  // a building letter, or 'U' for a unit's place (no target object)
        bool inReach;
        const char* obstacle;
    };
    const Case cases[] = {
        {"melee blocked at the wall", &kRing, AttackRangeType::Melee, 1.0f, 0.4f, false, 'T', false, "c"},
        {"ranged in reach from the node before the wall", &kRing, AttackRangeType::Range, 4.0f, 0.4f, false, 'T', true, "c"},
        {"ranged too short from the node before the wall", &kRing, AttackRangeType::Range, 1.0f, 0.4f, false, 'T', false, "c"},
        {"another building's footprint blocks", &kBarrier, AttackRangeType::Melee, 1.0f, 0.4f, false, 'T', false, "A"},
        {"the target's own footprint does not", &kBarrier, AttackRangeType::Melee, 1.0f, 0.4f, false, 'A', true, ""},
        {"a narrow unit slips through the gap", &kGap, AttackRangeType::Melee, 1.0f, 0.4f, false, 'T', true, ""},
        {"a wide unit is held at the gap", &kGap, AttackRangeType::Melee, 1.0f, 1.2f, true, 'T', false, "A"},
        {"a unit on open ground", &kOpen, AttackRangeType::Melee, 1.0f, 0.4f, false, 'U', true, ""},
        {"no route past the props", &kPen, AttackRangeType::Melee, 1.0f, 0.4f, false, 'T', false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime->world().LoadSceneNow("Battle");
        Draw(*c.map);
        Reach calculator(c.attackRadius, c.unitRadius, c.range, Reach::DefaultTagPenalties(), c.wide, c.wide ? 2049 : 3585);
        engine::GameObject* target = c.target == 'U' ? nullptr : &Object(c.target);
        const engine::Vector3 to = target ? target->transform().position() : Cell('U');
        const Answer a = Check(calculator, Cell('S'), to, target);
        EXPECT_EQ(a.calls, 1);
        EXPECT_EQ(a.inReach, c.inReach);
        EXPECT_EQ(a.obstacle, c.obstacle);
        EXPECT_FALSE(calculator.Calculating());
    }
}

TEST_F(ReachabilityTest, FootprintsTakeTheirTagsAndTheWallWinsWhereTheyOverlap) {
    Draw(kRing);
    EXPECT_EQ(TagAt(5, 4), 2u);  // town hall
    EXPECT_EQ(TagAt(3, 4), 3u);  // west wall
    EXPECT_EQ(TagAt(3, 2), 3u);  // the corner, walls only
    EXPECT_EQ(TagAt(1, 1), 0u);
    // The movement grid is blocked under the walls and eroded beside them.
    EXPECT_FALSE(engine::PathfindingSystem::Instance().graph(0)->GetNode(3, 4)->Walkable());
    EXPECT_EQ(TagAt(2, 4, 0), static_cast<unsigned>(SKVTags::Errosion1));
    EXPECT_EQ(TagAt(1, 4, 0), static_cast<unsigned>(SKVTags::Errosion2));

    // A building box laid over a wall: the wall's tag stays on their common nodes.
    auto& overlap = engine::GameObject::Create("over the wall");
    overlap.SetLayer(Layers::BuildingNumber);
    overlap.transform().SetPosition({3.5f, 0.0f, 4.5f});
    auto& box = overlap.AddComponent<engine::BoxCollider>();
    box.size = {2.9f, 2.0f, 0.9f};  // nodes (2..4, 4)
    overlap.AddComponent<SKVGraphUpdater>().appliedTag = SKVTags::Buildings;
    Frames(1);
    EXPECT_EQ(TagAt(2, 4), 2u);
    EXPECT_EQ(TagAt(3, 4), 3u);
}

TEST_F(ReachabilityTest, WallsTurnDamagedAtEightyPercentAndBackAfterAScan) {
    Draw(kRing);
    auto* wall = Object('c').GetComponent<Kelmora::Health>();
    auto* hall = Object('T').GetComponent<Kelmora::Health>();
    auto hit = [](Kelmora::Health* h, int damage) { h->Damage(GameCore::AttackData(UnitElement::Physical, damage, false, false)); };
    hit(wall, 19);
    hit(hall, 19);
    Frames(1);
    EXPECT_EQ(TagAt(3, 4), 3u) << "81 % stands";
    EXPECT_EQ(TagAt(5, 4), 2u);
    hit(wall, 1);
    hit(hall, 1);
    Frames(1);
    EXPECT_EQ(TagAt(3, 4), static_cast<unsigned>(SKVTags::DamagedWalls));
    EXPECT_EQ(TagAt(3, 2), 3u) << "another wall is untouched";
    EXPECT_EQ(TagAt(5, 4), static_cast<unsigned>(SKVTags::DamagedBuildings));
    engine::PathfindingSystem::Instance().Scan();
    Frames(1);
    EXPECT_EQ(TagAt(3, 4), 3u);
    EXPECT_EQ(TagAt(5, 4), 2u);
}

TEST_F(ReachabilityTest, ClearingAFootprintRestoresItsNeighboursAndRaisesOnce) {
    Draw(kRing);
    int cleanings = 0;
    SKVGraphUpdater::OnCleaningStart.Add([&] { ++cleanings; });
    // The corner node (3, 2) belongs to the north wall only; the west wall's box stops below it,
    // but the clearing resets every node of the box and then the neighbours write theirs again.
    engine::Destroy(Object('a'));
    Frames(2);
    EXPECT_EQ(cleanings, 1);
    EXPECT_EQ(TagAt(4, 2), 0u);
    EXPECT_EQ(TagAt(3, 3), 3u) << "the west wall keeps its footprint";
    EXPECT_EQ(TagAt(8, 3), 3u) << "and the east wall";
    EXPECT_TRUE(engine::PathfindingSystem::Instance().graph(0)->GetNode(4, 2)->Walkable());
    // With the north wall gone the ring is open: melee squads reach the hall from the west.
    Reach calculator = Melee();
    const Answer a = Check(calculator, Cell('S'), Object('T').transform().position(), &Object('T'));
    EXPECT_TRUE(a.inReach);
    EXPECT_EQ(a.obstacle, "");
}

TEST_F(ReachabilityTest, ANewerCheckSuppressesTheOlder) {
    Draw(kRing);
    Reach calculator = Melee();
    int older = 0, newer = 0;
    calculator.RunReachabilityCheck(Cell('S'), Object('T').transform().position(), &Object('T'),
                                    [&](bool, engine::Ref<engine::GameObject>) { ++older; });
    EXPECT_TRUE(calculator.Calculating());
    Frames(1);
    calculator.RunReachabilityCheck(Cell('S'), Object('T').transform().position(), &Object('T'),
                                    [&](bool, engine::Ref<engine::GameObject>) { ++newer; });
    Frames(6);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
}

// Keeps a work item waiting from every Update on, as footprint writes of a busy battle do.
class QueuesWork : public engine::Component {
public:
    void Update() override { engine::PathfindingSystem::Instance().AddWorkItem([] {}); }
};

TEST_F(ReachabilityTest, TheAreasDecideWithoutASearchAndAnswerAsTheSearchWould) {
    const struct {
        const char* name;
        bool noNodes;  // nothing on the tag grid that a reach path may walk
        bool inReach;
    } cases[] = {
        {"no route past the props", false, false},
        {"no node to start from counts as in reach", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime->world().LoadSceneNow("Battle");
        Draw(kPen);
        auto& system = engine::PathfindingSystem::Instance();
        if (c.noNodes) {
            system.AddWorkItem([&system] {
                for (engine::GraphNode& n : system.graph(1)->nodes()) n.SetWalkable(false);
            });
            system.FlushWorkItems();
        }
        Reach calculator = Melee();
        engine::GameObject* target = &Object('T');
        const std::uint64_t searches = system.searchesRun();
        const Answer byAreas = Check(calculator, Cell('S'), target->transform().position(), target);
        EXPECT_EQ(calculator.reachSeeker()->GetCurrentPath(), nullptr) << "no path was asked for";
        EXPECT_EQ(system.searchesRun(), searches);
        // With tag writes waiting in line the check hands its path to the search instead.
        auto& busy = engine::GameObject::Create("busy").AddComponent<QueuesWork>();
        const Answer bySearch = Check(calculator, Cell('S'), target->transform().position(), target);
        busy.SetEnabled(false);
        EXPECT_NE(calculator.reachSeeker()->GetCurrentPath(), nullptr);
        EXPECT_EQ(byAreas.calls, 1);
        EXPECT_EQ(bySearch.calls, 1);
        EXPECT_EQ(byAreas.inReach, c.inReach);
        EXPECT_EQ(byAreas.inReach, bySearch.inReach);
        EXPECT_EQ(byAreas.obstacle, "");
        EXPECT_EQ(bySearch.obstacle, "");
    }
}

TEST_F(ReachabilityTest, BlockedMeleePathsGoToTheSceneSinkOnly) {
    struct Sink : engine::Component, IBlockedPathSink {
        int paths = 0;
        void Add(std::shared_ptr<const engine::Path>) override { ++paths; }
    };
    Draw(kRing);
    Reach melee = Melee();
    Reach ranged(4.0f, 0.4f, AttackRangeType::Range, Reach::DefaultTagPenalties(), false, 3585);
    engine::GameObject* target = &Object('T');
    EXPECT_EQ(BlockedPathSinks::Current(), nullptr);
    const std::size_t objects = runtime->world().ObjectCount();
    Check(melee, Cell('S'), target->transform().position(), target);
    EXPECT_EQ(runtime->world().ObjectCount(), objects) << "a check makes no sink";
    auto& sink = engine::GameObject::Create("Obstacle Debug").AddComponent<Sink>();
    BlockedPathSinks::Attach(sink);
    Check(melee, Cell('S'), target->transform().position(), target);
    Check(ranged, Cell('S'), target->transform().position(), target);
    EXPECT_EQ(sink.paths, 1);
}

TEST_F(ReachabilityTest, LeavingTheSceneClearsNoFootprintAndRaisesNothing) {
    Draw(kRing);
    int cleanings = 0;
    SKVGraphUpdater::OnCleaningStart.Add([&] { ++cleanings; });
    auto& system = engine::PathfindingSystem::Instance();
    runtime->world().LoadSceneNow("Battle");
    EXPECT_EQ(cleanings, 0);
    EXPECT_FALSE(system.IsAnyWorkItemQueued());
    EXPECT_FALSE(system.IsAnyGraphUpdateQueued());
    // Nor at quit, when the runtime goes with its scene.
    Draw(kRing);
    SKVGraphUpdater::OnCleaningStart.Add([&] { ++cleanings; });
    runtime->Quit();
    runtime.reset();
    EXPECT_EQ(cleanings, 0);
}

// The village has no graphs: footprints stay inert and every check is in reach, said once.
class ReachWithoutGraphsTest : public ReachFixture {};

TEST_F(ReachWithoutGraphsTest, FootprintsAreInertAndChecksAnswerInReach) {
    auto& go = engine::GameObject::Create("village house");
    go.SetLayer(Layers::BuildingNumber);
    go.AddComponent<engine::BoxCollider>();
    go.AddComponent<SKVGraphUpdater>();
    Frames(2);
    EXPECT_FALSE(engine::PathfindingSystem::Instance().IsAnyWorkItemQueued());
    Reach first = Melee();
    Reach second = Melee();
    EXPECT_EQ(first.nodeSize(), 1.0f);
    const Answer a = Check(first, {}, {5.0f, 0.0f, 0.0f}, &go);
    const Answer b = Check(second, {}, {5.0f, 0.0f, 0.0f}, nullptr);
    EXPECT_EQ(a.calls, 1);
    EXPECT_TRUE(a.inReach);
    EXPECT_TRUE(b.inReach);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "no path-finding graphs"), 1);
    engine::Destroy(go);
    Frames(1);
    EXPECT_TRUE(Logged(engine::LogType::Error).empty());
}

}  // namespace
}  // namespace battle_test
