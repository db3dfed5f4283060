// The unit brain: its radius class and tags, the range rule, attacking while standing, targets,
// standing up, the states it starts in, dying, and units that lack parts or a graph.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battle/units/Attacker.h"
#include "battle/units/Health.h"
#include "battle/units/SmartUnit.h"
#include "battle/units/UnitBehaviours.h"
#include "battle/units/UnitParametersSetter.h"
#include "content/battle/BattleGraphs.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/PathfindingSystem.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/assets/EntitiesInfo.h"
#include "foundation/assets/Layers.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

// What one test unit is made of. The defaults describe a small, fully equipped seeker, so a test
// names just the fields that matter to it, as in {.radius = 0.6f, .scaleZ = 2.0f}. Designated
// initializers must follow the order of declaration, so moving a field here can break the tests
// that use them.
struct UnitSpec {
    ::UnitType type = ::UnitType::Legionary;  // attack radius 1.6 at level 0
    float radius = 0.4f;
    float scaleZ = 1.0f;
    int manualGridRadius = -1;
    UnitStateType initial = UnitStateType::SEEK;
    UnitStateType stored = UnitStateType::SEEK;
    bool stopWhenAttacking = false;
    bool agent = true;  // seeker, avoidance and agent
    SmartUnit::DeathAction death = SmartUnit::DeathAction::Destroy;
};

class BrainTest : public BattleFixture {
protected:
    // The battle's graphs over a 20 × 20 open field with its corner at the origin.
    void WithGraphs() {
        // The floor box is 1 high and centred at y = -0.5, so its top face lies at y = 0, and it
        // spans 0 to 20 on x and z like the graphs. It is made before the scan at the end, which
        // needs both floor and graphs in place.
        auto& ground = engine::GameObject::Create("Ground");
        ground.SetLayer(Layers::GroundNumber);
        auto& floor = ground.AddComponent<engine::BoxCollider>();
        floor.size = {20.0f, 1.0f, 20.0f};
        floor.center = {10.0f, -0.5f, 10.0f};
        content::LayBattleGraphs(20, 20, {10.0f, 0.0f, 10.0f});
        engine::PathfindingSystem::Instance().Scan();
    }

    // Builds a unit from a template written on the spot. The spec is captured by value, so the
    // builder doesn't depend on the caller's temporary, and the brain's fields are set inside the
    // builder, before Instantiate returns the unit to the test.
    SmartUnit& Unit(const UnitSpec& spec, const engine::Vector3& at = {}) {
        const engine::Template unit{"Unit", [spec](engine::GameObject& root) {
                                        root.transform().SetLocalScale({1.0f, 1.0f, spec.scaleZ});
                                        auto& body = root.AddComponent<engine::CapsuleCollider>();
                                        body.radius = spec.radius;
                                        body.height = 2.0f;
                                        // With a height of 2 the centre sits at y = 1, so the
                                        // capsule stands on the root's position instead of being
                                        // sunk halfway into the floor.
                                        body.center = {0.0f, 1.0f, 0.0f};
                                        root.AddComponent<engine::Rigidbody>().isKinematic = true;
                                        root.AddComponent<Kelmora::Health>();
                                        root.AddComponent<UnitParametersSetter>();
                                        root.AddComponent<Kelmora::Attacker>().damageDelay = 0.4f;
                                        // Seeker, avoidance and agent come or go together. A test
                                        // that sets agent to false must not reach through
                                        // PathSeeker(), Avoidance() or Agent().
                                        if (spec.agent) {
                                            root.AddComponent<engine::Seeker>().graphMask = 1u;
                                            root.AddComponent<engine::RVOController>();
                                            root.AddComponent<engine::AIPath>();
                                        }
                                        auto& brain = root.AddComponent<SmartUnit>();
                                        brain.unitType = spec.type;
                                        brain._manualGridRadius = spec.manualGridRadius;
                                        brain.initialState = spec.initial;
                                        brain.currentState = spec.stored;
                                        brain.stopWhenAttacking = spec.stopWhenAttacking;
                                        brain.deathAction = spec.death;
                                    }};
        return *engine::Instantiate(unit, at, engine::Quaternion::identity()).GetComponent<SmartUnit>();
    }

    // A crate whose near face lies at x = face; it has health, so units can attack it.
    engine::GameObject& Crate(float face, const char* name = "crate") {
        auto& crate = engine::GameObject::Create(name);
        // The box is 2 wide, so its centre lies 1 beyond the near face: face = 5 puts the centre
        // at x = 6 and the box from 5 to 7.
        crate.transform().SetPosition({face + 1.0f, 0.0f, 0.0f});
        auto& box = crate.AddComponent<engine::BoxCollider>();
        box.size = {2.0f, 2.0f, 2.0f};
        box.center = {0.0f, 1.0f, 0.0f};
        // A million points keep the crate alive through the swings of a test, so a state change
        // comes from range or orders and not from the target's death.
        crate.AddComponent<Kelmora::Health>().SetPoints(1'000'000);
        // Makes the new collider's place known to physics at once; the tests measure the distance
        // to it without waiting for a step.
        engine::Physics::SyncTransforms();
        return crate;
    }
};

TEST_F(BrainTest, RadiusClassTagsAndPenalties) {
    WithGraphs();
    const struct {
        const char* name;
        UnitSpec spec;
        int grid;
        int tags;
    } cases[] = {
        {"a small body walks every band", {.radius = 0.4f}, 0, 3585},
        {"1.2 on nodes of 1", {.radius = 1.2f}, 1, 3073},
        {"scaled along z", {.radius = 0.6f, .scaleZ = 2.0f}, 1, 3073},
        {"never above 2", {.radius = 4.0f}, 2, 2049},
        {"a manual radius of 3", {.radius = 1.2f, .manualGridRadius = 3}, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartUnit& unit = Unit(c.spec);
        EXPECT_EQ(unit.GridRadius(), c.grid);
        EXPECT_EQ(unit.GetTraversableTags(), c.tags);
        EXPECT_EQ(static_cast<int>(unit.PathSeeker()->traversableTags), c.tags);
        // Agent and avoidance take the collider's own radius, without the scale: the unit scaled
        // along z is class 1 through 1.2 but still steers with 0.6.
        EXPECT_FLOAT_EQ(unit.Agent()->radius, c.spec.radius);
        EXPECT_FLOAT_EQ(unit.Avoidance()->radius, c.spec.radius);
    }
    SmartUnit& unit = Unit({});
    // The two wall penalties are changed after the unit was built, so the array has to be put
    // together from the fields when it is asked for, not stored at the start.
    unit.wallsPenalty = 123;
    unit.damagedWallsPenalty = 45;
    const auto p = unit.GetTagPenalties();
    EXPECT_EQ(p[2], 200000);
    EXPECT_EQ(p[3], 123);
    EXPECT_EQ(p[7], 150000);
    EXPECT_EQ(p[8], 45);
    // One sum covers five tags without a penalty; it shows each to be zero as long as none is
    // negative.
    EXPECT_EQ(p[0] + p[1] + p[4] + p[9], 0);
}

// With an attack radius of 1.6 and a body radius of 0.4, the reach is sqrt(2.56 + 0.16), about
// 1.649, and not 2.0. The crate at 1.9 tells the two rules apart: a sum of the radii would let it
// in.
TEST_F(BrainTest, InRangeIsTheRootOfBothSquaresNotTheirSum) {
    SmartUnit& unit = Unit({});
    Frames(1);
    // The table is worked out from 1.6, so another attack radius ends the test here instead of
    // showing up as puzzling failures in the cases.
    ASSERT_FLOAT_EQ(unit.AttackRadius(), 1.6f);
    const float boundary = std::sqrt(1.6f * 1.6f + 0.4f * 0.4f);
    const struct {
        const char* name;
        float face;
        bool inRange;
    } cases[] = {
        {"at the boundary", boundary - 1e-5f, true},
        {"a hair farther", boundary + 1e-3f, false},
        {"inside the sum of the radii", 1.9f, false},
        {"touching", 0.4f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& crate = Crate(c.face);
        unit.SetTarget(&crate);
        EXPECT_EQ(BehaviourBase::TargetInRange(unit), c.inRange);
        // The crate goes at once, so the next case doesn't place a second one overlapping it.
        engine::DestroyImmediate(crate);
    }
    // A target without a collider is measured to its position.
    auto& marker = engine::GameObject::Create("marker");
    // 1.6 and 1.7 lie on either side of the reach of about 1.649. Nothing has to be synced after
    // the move because the marker has no collider.
    marker.transform().SetPosition({1.6f, 0.0f, 0.0f});
    unit.SetTarget(&marker);
    EXPECT_TRUE(BehaviourBase::TargetInRange(unit));
    marker.transform().SetPosition({1.7f, 0.0f, 0.0f});
    EXPECT_FALSE(BehaviourBase::TargetInRange(unit));
}

// Runs the same scene with both settings: the target leaves in the middle of a swing, and the flag
// decides whether the unit gives chase a frame later or first sees the swing through.
TEST_F(BrainTest, StopWhenAttackingFinishesTheSwingBeforeChasing) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stops while attacking" : "changes at once");
        SmartUnit& unit = Unit({.stopWhenAttacking = stop});
        // A face at 1.0 is inside the reach of about 1.649, so the unit can strike from where it
        // stands.
        engine::GameObject& crate = Crate(1.0f);
        unit.SetTarget(&crate);
        auto* attacker = unit.Attacker();
        ASSERT_TRUE(RunUntil([&] { return !attacker->AttackFinished(); }, 2.0f)) << "no swing began";
        EXPECT_EQ(unit.currentState, UnitStateType::SEEK_AND_DESTROY);
        // Now the near face is at x = 9, far out of reach. Without the sync below, the range check
        // could still find the collider in its old place.
        crate.transform().SetPosition({10.0f, 0.0f, 0.0f});
        engine::Physics::SyncTransforms();
        Frames(1);
        if (stop) {
            EXPECT_EQ(unit.currentState, UnitStateType::SEEK_AND_DESTROY);
            // A second attack is refused while a swing is under way, so the swing being waited for
            // is still the first one.
            EXPECT_FALSE(attacker->Attack());
            ASSERT_TRUE(RunUntil([&] { return attacker->AttackFinished(); }, 2.0f));
            // The state changes in the step after the swing has ended, not in the same moment,
            // hence one more frame.
            Frames(1);
        }
        EXPECT_EQ(unit.currentState, UnitStateType::SEEK_AND_CHASE);
        EXPECT_FALSE(unit.Agent()->isStopped) << "walks again once the swing has ended";
        engine::DestroyImmediate(unit.gameObject());
        engine::DestroyImmediate(crate);
    }
}

// The handler runs on a change of target, not on each call: a, a, b must be reported as a, b. Both
// crates are out of reach, so the state goes to chasing within SetTarget itself, with no frame in
// between.
TEST_F(BrainTest, TheSameTargetTwiceIsOneChange) {
    SmartUnit& unit = Unit({});
    std::vector<engine::GameObject*> changes;
    unit.AddOnTargetChanged([&](engine::GameObject* t) { changes.push_back(t); });
    engine::GameObject& a = Crate(5.0f, "a");
    engine::GameObject& b = Crate(8.0f, "b");
    unit.SetTarget(&a);
    unit.SetTarget(&a);
    EXPECT_EQ(unit.currentState, UnitStateType::SEEK_AND_CHASE);
    unit.SetTarget(&b);
    EXPECT_EQ(changes, (std::vector<engine::GameObject*>{&a, &b}));
    EXPECT_EQ(unit.Target(), &b);
}

TEST_F(BrainTest, PositionIsOnTheGroundFromTheFirstStep) {
    SmartUnit& unit = Unit({}, {3.0f, 1.5f, 4.0f});
    // Until its first step the brain reports the zero vector and not the place where it was put,
    // so code that runs right after spawning must not rely on Position(). After the step, x and z
    // are the spawn point's, and the height of 1.5 is dropped.
    EXPECT_EQ(unit.Position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(unit.Position(), engine::Vector3(3.0f, 0.0f, 4.0f));
}

// Uses the template from the game's own unit table, not the fixture's, because that one starts in
// the landing state. While standing up, the unit neither moves nor accepts a target.
TEST_F(BrainTest, APlacedUnitStandsUpBeforeItTakesTargets) {
    const auto info = Scriptables::GetScriptable<EntitiesInfo>()->GetUnitInfo(UnitType::Legionary);
    ASSERT_TRUE(info);
    auto* unit = engine::Instantiate(info->Template(), {}, engine::Quaternion::identity()).GetComponent<SmartUnit>();
    ASSERT_NE(unit, nullptr);
    engine::GameObject& crate = Crate(5.0f);
    EXPECT_EQ(unit->currentState, UnitStateType::LANDING_STAND_UP);
    EXPECT_FALSE(unit->Agent()->canMove);
    unit->SetTarget(&crate);
    EXPECT_EQ(unit->Target(), nullptr) << "ignored while standing up";
    ASSERT_TRUE(RunUntil([&] { return unit->currentState == UnitStateType::SEEK; }, 5.0f)) << "never stood up";
    EXPECT_TRUE(unit->Agent()->canMove);
    // The target refused earlier has to be given again; the unit came out of standing up in SEEK,
    // which is the state without a target.
    unit->SetTarget(&crate);
    EXPECT_EQ(unit->Target(), &crate);
    EXPECT_EQ(unit->currentState, UnitStateType::SEEK_AND_CHASE);
}

TEST_F(BrainTest, AUnitAlwaysEntersItsInitialState) {
    // The editor's current state equal to the initial one must not leave the unit without a
    // behaviour (it would never move or take a target).
    for (UnitStateType state : {UnitStateType::SEEK, UnitStateType::SEEK_AND_CHASE}) {
        SCOPED_TRACE(EnumName(state));
        SmartUnit& unit = Unit({.initial = state, .stored = state});
        // A missing behaviour would make the steps below fail for an unclear reason, so it is
        // checked first.
        ASSERT_NE(unit.CurrentBehaviour(), nullptr);
        engine::GameObject& crate = Crate(1.0f);
        unit.SetTarget(&crate);
        // Two frames are enough to get from either starting state to attacking, since the crate is
        // in reach from the beginning.
        Frames(2);
        EXPECT_EQ(unit.currentState, UnitStateType::SEEK_AND_DESTROY);
        engine::DestroyImmediate(unit.gameObject());
        engine::DestroyImmediate(crate);
    }
    // A number without a behaviour behind it is answered with a logic_error, not with a null that
    // would surface later.
    EXPECT_THROW(SmartUnit::GetBehaviour(static_cast<UnitStateType>(9)), std::logic_error);
}

TEST_F(BrainTest, DyingLeavesACorpseOrNothing) {
    const struct {
        const char* name;
        SmartUnit::DeathAction action;
    } cases[] = {{"a corpse", SmartUnit::DeathAction::Deactivate}, {"gone", SmartUnit::DeathAction::Destroy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartUnit& unit = Unit({.death = c.action});
        // The reference turns false once the object is destroyed, so it can be asked after the
        // frame below. The unit reference can't: its component is gone by then under both death
        // actions.
        engine::Ref<engine::GameObject> object(&unit.gameObject());
        engine::GameObject& crate = Crate(1.0f);
        unit.SetTarget(&crate);
        Frames(2);
        ASSERT_TRUE(unit.Attacker()->Attack());
        // Losing the last point works at once: the state is DIE before a frame has passed. Taking
        // the parts or the object away is checked a frame later.
        unit.HealthPart()->SetPoints(0);
        EXPECT_EQ(unit.currentState, UnitStateType::DIE);
        EXPECT_FALSE(unit.Attacker()->Attack());
        unit.SetTarget(&crate);
        EXPECT_EQ(unit.currentState, UnitStateType::DIE) << "dying is final";
        Frames(1);
        if (c.action == SmartUnit::DeathAction::Destroy) {
            EXPECT_FALSE(object);
        } else {
            ASSERT_TRUE(object);
            // What would let a corpse think, walk, push others aside or be hit has to be gone,
            // while the body stays and is kinematic. The list is evaluated in full before the loop
            // starts.
            for (bool gone : {!object->GetComponent<SmartUnit>(), !object->GetComponent<engine::AIPath>(),
                              !object->GetComponent<engine::Seeker>(), !object->GetComponent<engine::RVOController>(),
                              !object->GetComponent<engine::CapsuleCollider>()})
                EXPECT_TRUE(gone);
            EXPECT_TRUE(object->GetComponent<engine::Rigidbody>()->isKinematic);
            engine::DestroyImmediate(*object);
        }
        engine::DestroyImmediate(crate);
    }
}

TEST_F(BrainTest, PartsOrGraphsMissingMakeNoCrash) {
    // No graphs (the village): the narrowest radius class.
    SmartUnit& bare = Unit({.radius = 1.2f, .agent = false});
    // On the battle's graphs a radius of 1.2 gives class 1; with no graph to measure against, it
    // falls back to 0.
    EXPECT_EQ(bare.GridRadius(), 0);
    engine::GameObject& crate = Crate(6.0f);
    bare.SetTarget(&crate);
    Frames(3);
    EXPECT_EQ(bare.currentState, UnitStateType::SEEK_AND_CHASE);
    bare.HealthPart()->SetPoints(0);
    Frames(1);
    // Off the graph: outside the field, and on a blocked node.
    WithGraphs();
    for (engine::Vector3 at : {engine::Vector3{-40.0f, 0.0f, -40.0f}, engine::Vector3{5.0f, 0.0f, 5.0f}}) {
        SmartUnit& lost = Unit({}, at);
        lost.SetTarget(&crate);
        // The zero vector would be the corner of the field, so a unit with no node under it would
        // be sent there instead of towards its target.
        EXPECT_NE(BehaviourBase::FindClosestFreePoint(lost, crate.transform().position()), engine::Vector3());
        Frames(5);
    }
    // Getting this far isn't enough: exceptions and errors that ended up in the log count as well,
    // for the bare unit and for the lost ones.
    EXPECT_TRUE(Logged(engine::LogType::Exception).empty());
    EXPECT_TRUE(Logged(engine::LogType::Error).empty());
}

}  // namespace
}  // namespace battle_test
