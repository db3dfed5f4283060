// The squad commander: target choice, walls in the way, checks again after a clearing, no-way
// candidates, targets dying mid-check, deaths, the end of the battle, sleep and engagement.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "battle/units/Attacker.h"
#include "battle/units/BattleHooks.h"
#include "battle/units/BattleStateHash.h"
#include "battle/units/SquadCommander.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/RVOController.h"
#include "tests/battle/units/ReachFixture.h"

namespace battle_test {
namespace {

using Kelmora::SquadCommander;
using Entity = SquadCommander::Entity;

// A building or squad to choose from: side, kind, type and place, and a death to raise.
class Stub : public BQInterfaces::SharedObject, public virtual BQInterfaces::ISidedClasable, public virtual BQInterfaces::IMortal {
public:
    // The fields stay public so that a test can move or change an entity after it was registered;
    // Position() and the other getters read them on each call.
    Stub(Side side, EntityClass kind, EntityType type, engine::Vector3 at) : side(side), kind(kind), type(type), at(at) {}
    Side side;
    EntityClass kind;
    EntityType type;
    engine::Vector3 at;
    Side GetSide() const override { return side; }
    void SetSide(Side s) override { side = s; }
    EntityClass Kind() const override { return kind; }
    EntityType GetEntityType() const override { return type; }
    engine::Vector3 Position() const override { return at; }
    engine::EventToken AddOnDead(BQInterfaces::Action h) override { return dead.Add(std::move(h)); }
    void RemoveOnDead(engine::EventToken t) override { dead.Remove(t); }
    BQInterfaces::SafeEvent<> dead;
};

// A unit with what a commander reads and hears: engagement events and a target.
class TestUnit : public engine::Component, public virtual BQInterfaces::IUnit {
public:
    // The numbers describe a small unit: body radius 0.4, the narrowest radius class and the tag
    // mask 3585. These have to agree with one another, because the reach check takes them from the
    // unit.
    float attackRadius = 1.0f;
    BQInterfaces::Handle<BQInterfaces::ISquad> squad;
    engine::Ref<engine::GameObject> target;
    BQInterfaces::SafeEvent<> engage, disengage;

    engine::Transform& transform() const override { return Component::transform(); }
    engine::GameObject& sceneObject() const override { return gameObject(); }
    // Reads back what the commander last handed out through SetTarget, which is how the tests see
    // the orders a squad gives.
    engine::GameObject* Target() const override { return target.Get(); }
    ::UnitType GetUnitType() const override { return ::UnitType::Legionary; }
    void SetUnitType(::UnitType) override {}
    int Level() const override { return 2; }
    void SetLevel(int) override {}
    float AttackRadius() const override { return attackRadius; }
    float Radius() const override { return 0.4f; }
    int GridRadius() const override { return 0; }
    // Puts the unit on the ground plane, so a transform that is a little raised doesn't add to the
    // distances a commander compares.
    engine::Vector3 Position() const override {
        engine::Vector3 p = Component::transform().position();
        p.y = 0.0f;
        return p;
    }
    BQInterfaces::Handle<BQInterfaces::ISquad> Squad() const override { return squad; }
    void SetSquad(BQInterfaces::Handle<BQInterfaces::ISquad> s) override { squad = std::move(s); }
    void SetTarget(engine::GameObject* t) override { target = t; }
    // Target changes are not reported: the handler is dropped and the token is 0. A test has to
    // look at Target() instead of listening.
    engine::EventToken AddOnTargetChanged(std::function<void(engine::GameObject*)>) override { return 0; }
    void RemoveOnTargetChanged(engine::EventToken) override {}
    engine::EventToken AddOnEngage(BQInterfaces::Action h) override { return engage.Add(std::move(h)); }
    void RemoveOnEngage(engine::EventToken t) override { engage.Remove(t); }
    engine::EventToken AddOnDisengage(BQInterfaces::Action h) override { return disengage.Add(std::move(h)); }
    void RemoveOnDisengage(engine::EventToken t) override { disengage.Remove(t); }
    int GetTraversableTags() const override { return 3585; }
    std::array<int, 32> GetTagPenalties() const override { return TargetReachabilityCalculator::DefaultTagPenalties(); }
};

// The battle's manager as far as a squad asks: the battle is over.
class EndedBattle : public engine::Component, public IBattleLifecycle {
public:
    bool GameOver() const override { return true; }
    bool BattleStarted() const override { return true; }
};

class CommanderTest : public ReachFixture {
protected:
    // Makes a squad of bare units at the given places. The list of objects is shared with the
    // commander, which takes dead units out of it, so the fixture keeps its own share for tests
    // that look at the list afterwards.
    std::shared_ptr<SquadCommander> Squad(Side side, ::UnitType type, std::vector<engine::Vector3> at) {
        auto objects = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
        for (const auto& p : at) {
            auto& go = engine::GameObject::Create("unit");
            go.transform().SetPosition(p);
            go.AddComponent<TestUnit>();
            go.AddComponent<Kelmora::Health>().SetPoints(100);
            go.AddComponent<engine::AIPath>();
            go.AddComponent<engine::RVOController>();
            objects->emplace_back(&go);
        }
        lists_.push_back(objects);
        return SquadCommander::Create(objects, side, type, true, true);
    }
    std::shared_ptr<Stub> Add(Side side, EntityClass kind, EntityType type, float x) {
        auto stub = std::make_shared<Stub>(side, kind, type, engine::Vector3(x, 0.0f, 0.0f));
        // Registering is what makes the stub a candidate; a stub that was just built is unknown to
        // the squads.
        Registry().AddEntity(stub);
        return stub;
    }
    static TestUnit& UnitOf(const SquadCommander& squad, std::size_t i = 0) {
        // The cast has to be dynamic because TestUnit inherits IUnit virtually, and a static cast
        // can't go down from a virtual base. An index past the end throws from at().
        return *dynamic_cast<TestUnit*>(squad.Units().at(i).Get());
    }
    // Steps until the squad's current target is the entity, at most `seconds`.
    bool CommitsTo(const SquadCommander& squad, const void* entity, float seconds = 1.0f) {
        // Returns false when the time runs out. The first entity the squad takes need not be the
        // one asked for; it passes as soon as this one becomes current.
        return RunUntil([&] { return squad.CurrentTarget().Names(entity); }, seconds);
    }
    // Casting to const void* gives the address of the complete object. With several bases, a plain
    // pointer to one of them may differ from a pointer to another, and the same entity would then
    // look like two.
    static const void* Key(const BQInterfaces::ISidedClasable& e) { return dynamic_cast<const void*>(&e); }
    static const void* Key(engine::GameObject& building) { return Key(*building.GetComponent<BattleBuilding>()); }
    // How many reach checks the squad starts over the frames.
    int ChecksOver(const SquadCommander& squad, int frames) {
        // Counts the changes from idle to calculating, looked at once a frame. Samples of yes,
        // yes, no, yes after an idle start make 2. A check already running at the call is not
        // counted, and two checks with no idle frame between them count as one.
        int checks = 0;
        bool was = squad.ReachabilityCalculator()->Calculating();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            const bool now = squad.ReachabilityCalculator()->Calculating();
            checks += now && !was;
            was = now;
        }
        return checks;
    }

    std::vector<std::shared_ptr<std::vector<engine::Ref<engine::GameObject>>>> lists_;
};

TEST_F(CommanderTest, FindTargetChoosesByPriorityDistanceDormancyAndHitBack) {
    struct Candidate {
        EntityClass kind;
        EntityType type;
        float x;
    };
    constexpr EntityType U = EntityType::Unit, B = EntityType::Building;
    // Negative, so that neither can be mistaken for an index into the candidates.
    constexpr int kNone = -1, kAttacker = -2;
    struct Case {
        const char* name;
        Side side;
        ::UnitType type;  // Pirate: Warehouse; Buccaneer: Warrior, DefBuildings; Raider: Warehouse, MianBuildings
        // When set, the squad is first made to commit to this one, and the candidates appear
        // afterwards as its rivals.
        std::optional<Candidate> current;
        std::vector<Candidate> candidates;
        bool hitBack;  // a squad 12 away hits one of ours first
        bool found;
        int chosen;  // index into candidates, kNone or kAttacker
    };
    // Listed kinds go before unlisted ones, an earlier place in the list before a later one, then
    // distance decides. To replace a current target of the same rank, or an unlisted one, a rival
    // must be more than 4.0 nearer: 10 - 6 = 4.0 fails, 10 - 5.9 = 4.1 passes, and against an
    // unlisted current one 3 fails and 4.5 passes. A dormant enemy squad ignores a unit at 20 and
    // wakes for one at 10.
    const Case cases[] = {
        {"dormant: nothing inside its aggression radius", Side::Enemy, ::UnitType::Pirate, {}, {{EntityClass::Infantry, U, 20}}, false, false, kNone},
        {"the first inside the radius wakes it", Side::Enemy, ::UnitType::Pirate, {}, {{EntityClass::Infantry, U, 20}, {EntityClass::Infantry, U, 10}}, false, true, 1},
        {"an enemy squad passes over buildings", Side::Enemy, ::UnitType::Pirate, {}, {{EntityClass::Warehouse, B, 3}, {EntityClass::Infantry, U, 10}}, false, true, 1},
        {"an unlisted defence is never chosen", Side::Friend, ::UnitType::Pirate, {}, {{EntityClass::DefBuildings, B, 2}, {EntityClass::MianBuildings, B, 10}}, false, true, 1},
        {"a listed defence is", Side::Friend, ::UnitType::Buccaneer, {}, {{EntityClass::MianBuildings, B, 2}, {EntityClass::DefBuildings, B, 10}}, false, true, 1},
        {"a listed kind before a nearer unlisted one", Side::Friend, ::UnitType::Pirate, {}, {{EntityClass::MianBuildings, B, 2}, {EntityClass::Warehouse, B, 20}}, false, true, 1},
        {"equal priority: the nearer", Side::Friend, ::UnitType::Pirate, {}, {{EntityClass::Warehouse, B, 10}, {EntityClass::Warehouse, B, 6}}, false, true, 1},
        {"a full tie: the earlier", Side::Friend, ::UnitType::Pirate, {}, {{EntityClass::Warehouse, B, 6}, {EntityClass::Warehouse, B, 6}}, false, true, 0},
        {"a rival exactly 4.0 nearer than the current one", Side::Friend, ::UnitType::Pirate, Candidate{EntityClass::Warehouse, B, 10}, {{EntityClass::Warehouse, B, 6}}, false, false, kNone},
        {"a rival more than 4.0 nearer", Side::Friend, ::UnitType::Pirate, Candidate{EntityClass::Warehouse, B, 10}, {{EntityClass::Warehouse, B, 5.9f}}, false, true, 0},
        {"current of an unlisted kind: a listed one 3 nearer", Side::Friend, ::UnitType::Pirate, Candidate{EntityClass::MianBuildings, B, 10}, {{EntityClass::Warehouse, B, 7}}, false, false, kNone},
        {"current of an unlisted kind: a listed one 4.5 nearer", Side::Friend, ::UnitType::Pirate, Candidate{EntityClass::MianBuildings, B, 10}, {{EntityClass::Warehouse, B, 5.5f}}, false, true, 0},
        {"a better-listed kind at any distance", Side::Friend, ::UnitType::Raider, Candidate{EntityClass::MianBuildings, B, 5}, {{EntityClass::Warehouse, B, 30}}, false, true, 0},
        {"hit back when the best is of an unlisted kind", Side::Friend, ::UnitType::Pirate, {}, {{EntityClass::MianBuildings, B, 5}}, true, true, kAttacker},
        {"no hit-back over a listed best", Side::Friend, ::UnitType::Pirate, {}, {{EntityClass::Warehouse, B, 5}}, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so that squads and stubs of the case before can't be
        // chosen.
        runtime->world().LoadSceneNow("Battle");
        const Side other = c.side == Side::Friend ? Side::Enemy : Side::Friend;
        auto squad = Squad(c.side, c.type, {{0.0f, 0.0f, 0.0f}});
        if (c.current) {
            auto current = Add(other, c.current->kind, c.current->type, c.current->x);
            // The current target has to be taken before the candidates are added; at this point it
            // has no rival.
            ASSERT_TRUE(CommitsTo(*squad, Key(*current)));
        }
        std::vector<std::shared_ptr<Stub>> stubs;
        for (const Candidate& k : c.candidates) stubs.push_back(Add(other, k.kind, k.type, k.x));
        std::shared_ptr<SquadCommander> attacker;
        if (c.hitBack) {
            // The attacker stands at 12, farther away than the candidate at 5, so being chosen
            // can't be put down to distance.
            attacker = Squad(other, ::UnitType::Skeleton, {{12.0f, 0.0f, 0.0f}});
            GameCore::AttackData hit(UnitElement::Physical, 1, false, false);
            // The source is what links the blow to a squad: the hit goes to a unit's health, and
            // the commander learns from it who struck.
            hit.SetAttackSource(attacker->Units().front());
            UnitOf(*squad).gameObject().GetComponent<Kelmora::Health>()->Damage(hit);
            EXPECT_TRUE(squad->IsBeingAttacked());
        }
        Entity target;
        // Asks for the choice directly, with no frame between adding the candidates and choosing,
        // so no reach check has had its say.
        EXPECT_EQ(squad->FindTarget(target), c.found);
        if (c.chosen == kAttacker) EXPECT_TRUE(target.Names(Key(*attacker)));
        else if (c.chosen == kNone) EXPECT_FALSE(target && c.found);
        else EXPECT_TRUE(target.Names(Key(*stubs[static_cast<std::size_t>(c.chosen)])));
    }
}

// Waking is a one-way step here. The friend squad at 10 wakes it, and at 40, well beyond the 20
// that leaves a dormant squad asleep, the same friend is still a candidate.
TEST_F(CommanderTest, AWokenEnemySquadStaysAggressive) {
    auto squad = Squad(Side::Enemy, ::UnitType::Pirate, {{0.0f, 0.0f, 0.0f}});
    auto friendSquad = Add(Side::Friend, EntityClass::Infantry, EntityType::Unit, 10);
    Entity target;
    EXPECT_TRUE(squad->FindTarget(target));
    EXPECT_TRUE(squad->Aggred());
    friendSquad->at = {40.0f, 0.0f, 0.0f};
    EXPECT_TRUE(squad->FindTarget(target)) << "gone far again, still a candidate";
}

// Squads west of a ringed town hall; '2' east of the ring, '3' inside it, 'Z' a shed far off.
const std::vector<std::string> kRingWithRoom = {
    "..............Z",
    "...aaaaaa......",
    "...c....d......",
    "1..c.3..d..2...",
    "...c....d......",
    "...c.TT.d......",
    "...c.TT.d......",
    "...bbbbbb......",
    "...............",
};

// Walks through the whole path of an order: the hall is chosen, its check meets the wall, the wall
// becomes the squad's target and is marked as an obstacle, and the units receive it a step later.
TEST_F(CommanderTest, AFriendSquadTakesOnTheWallInTheWay) {
    Draw(kRingWithRoom);
    auto friendSquad = Squad(Side::Friend, ::UnitType::Pirate, {Cell('1')});
    // The hall is the nearest building but for the shed; the wall stands in the way.
    EXPECT_TRUE(CommitsTo(*friendSquad, Key(Object('c')))) << "the friend squad did not take on the wall";
    EXPECT_TRUE(friendSquad->CurrentTargetIsObstacle());
    Frames(1);  // handed out at the next step
    // The units get the wall's own object, not the hall behind it, or they would try to walk to
    // something they can't reach.
    for (std::size_t i = 0; i < friendSquad->Units().size(); ++i) EXPECT_EQ(UnitOf(*friendSquad, i).Target(), &Object('c'));

}

TEST_F(CommanderTest, AnEnemySquadKeepsItsTargetWhenABetterOneIsWalledOff) {
    Draw(kRingWithRoom);
    auto enemySquad = Squad(Side::Enemy, ::UnitType::Pirate, {Cell('1')});
    auto outside = Squad(Side::Friend, ::UnitType::Skeleton, {Cell('2')});
    // The squad outside has to be the current target before the one inside exists; otherwise the
    // nearer one would be chosen first and there would be nothing to keep.
    ASSERT_TRUE(CommitsTo(*enemySquad, Key(*outside)));
    auto inside = Squad(Side::Friend, ::UnitType::Skeleton, {Cell('3')});  // 6 nearer, behind the wall
    // Being 6 nearer beats the margin of 4.0, so the inner squad earns a check. That check finds
    // the wall, and without a memory of the result the candidate would win the choice again and be
    // checked over and over.
    EXPECT_EQ(ChecksOver(*enemySquad, 30), 1) << "a blocked candidate gets one check";
    EXPECT_TRUE(enemySquad->CurrentTarget().Names(Key(*outside)));
    // The flag is true although the current target is a squad, so it must not be read as saying
    // that the target itself is a wall.
    EXPECT_TRUE(enemySquad->CurrentTargetIsObstacle());
    // For a squad as target, a unit is given the object of one of its units, since a squad has no
    // object to walk to.
    EXPECT_EQ(UnitOf(*enemySquad).Target(), &UnitOf(*outside).gameObject());
}

TEST_F(CommanderTest, AClearingBringsABlockedCandidateAnotherCheck) {
    Draw(kRingWithRoom);
    auto squad = Squad(Side::Friend, ::UnitType::Raider, {Cell('1')});  // Warehouse, MianBuildings: the hall first
    ASSERT_TRUE(CommitsTo(*squad, Key(Object('c'))));
    // With nothing changed on the map, the blocked hall is left alone and costs no further checks.
    EXPECT_EQ(ChecksOver(*squad, 20), 0);
    // A shed cleared far away: the hall is checked again, and is still behind the wall.
    engine::Destroy(Object('Z'));
    // A clearing anywhere lifts the block, even one that opens no way, as with the shed. It brings
    // exactly one new check and not a series, and the result is the same wall as before.
    EXPECT_EQ(ChecksOver(*squad, 20), 1);
    EXPECT_TRUE(squad->CurrentTarget().Names(Key(Object('c'))));
    // The wall cleared: the hall is in reach.
    engine::Destroy(Object('c'));
    // With the wall gone the next check gets through to the hall, and the squad turns from
    // obstacle to real target without being told to.
    EXPECT_TRUE(CommitsTo(*squad, Key(Object('T'))));
    EXPECT_FALSE(squad->CurrentTargetIsObstacle());
}

// The hall walled in by props: no way leads to it.
const std::vector<std::string> kPenAndShed = {
    "..........",
    "...ooooo..",
    "1..o.T.o..",
    "...ooooo..",
    "........Z.",
};

TEST_F(CommanderTest, ACandidateNoWayLeadsToIsPassedOverUntilTheNextClearing) {
    Draw(kPenAndShed);
    auto squad = Squad(Side::Friend, ::UnitType::Thrower, {Cell('1')});  // Building: every kind unlisted, the hall nearer
    // With the shed out of the registry the hall is the sole candidate, so what follows can't be a
    // switch to something else. The shed's object stays on the map.
    Registry().RemoveEntity(*Object('Z').GetComponent<BattleBuilding>());
    // No wall can be broken to get in, so the check ends without a target. The single check shows
    // that the hall is then set aside and not tried again each frame.
    EXPECT_EQ(ChecksOver(*squad, 30), 1);
    EXPECT_FALSE(squad->CurrentTarget()) << "holds its place";
    Entity target;
    // The same answer from the choice itself: the hall is still registered but is passed over, and
    // nothing else is left.
    EXPECT_FALSE(squad->FindTarget(target));
    // A clearing: the hall is considered again, and the shed once it counts.
    Registry().AddEntity(*Object('Z').GetComponent<BattleBuilding>());
    // An obstacle made just to be taken away. Registering the shed changes the choice but clears
    // nothing on the map; destroying an object with a graph updater does.
    auto& rock = engine::GameObject::Create("loose rock");
    rock.SetLayer(Layers::ObstacleNumber);
    rock.AddComponent<engine::BoxCollider>();
    rock.AddComponent<SKVGraphUpdater>().appliedTag = SKVTags::Obstacles;
    // Gives the rock's updater time to start and mark the graph before the rock is destroyed.
    Frames(2);
    engine::Destroy(rock);
    // The hall is nearer and comes into question again first, so the squad may spend a check on it
    // before it turns to the shed. The longer limit leaves time for both.
    EXPECT_TRUE(CommitsTo(*squad, Key(Object('Z')), 2.0f));
}

TEST_F(CommanderTest, ATargetDyingDuringItsCheckIsDroppedAndChoiceRunsAgain) {
    Draw(kRingWithRoom);
    auto squad = Squad(Side::Friend, ::UnitType::Skeleton, {Cell('1')});  // melee, no priorities: the hall is nearest
    Frames(1);
    // The death must fall into a running check. If the check had not begun or was already over,
    // the rest would pass without testing anything.
    ASSERT_TRUE(squad->ReachabilityCalculator()->Calculating()) << "the hall's check runs";
    // It would find the wall in the way; with the hall dead, the squad has no business there.
    Object('T').GetComponent<Kelmora::Health>()->SetPoints(0);
    bool tookTheWall = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            // Noted at every step, because a wall taken for a moment and dropped again would not
            // show in the target at the end.
            tookTheWall |= squad->CurrentTarget().Names(Key(Object('c')));
            return squad->CurrentTarget().Names(Key(Object('Z')));
        },
        2.0f));
    EXPECT_FALSE(tookTheWall);
}

TEST_F(CommanderTest, TheLastUnitsDeathReportsInOrder) {
    auto squad = Squad(Side::Enemy, ::UnitType::Pirate, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    std::vector<std::string> steps;
    // The text records how many analytics events had been fired at the moment of removal, so the 1
    // in the expected step proves that the event comes before the removal.
    Registry().OnEntityRemoved.Add([&](const Entity&) {
        steps.push_back("removed after " + std::to_string(analytics->Fired("Enemy squad destroyed")) + " events");
    });
    SquadCommander* raw = squad.get();
    // Asks the registry from inside the handler: plain "dead" means that the squad had already
    // been taken out. The raw pointer is copied so that the handler doesn't hold a share in the
    // squad whose event keeps it.
    squad->AddOnDead([&, raw] { steps.push_back(Registry().IsRegistered(*raw) ? "dead while registered" : "dead"); });
    squad->AddOnDisengage([&] { steps.push_back("disengaged"); });
    // Without an engaged unit there would be no fight to leave. This unit is also the first to
    // die, still engaged, and the squad must stay silent until the second one falls.
    UnitOf(*squad, 0).engage.Invoke();
    // Writes down what the squad reports for its dead units, in order; buildings play no part in
    // this test and are ignored.
    struct Ledger : engine::Component, IKillLedger {
        std::vector<std::pair<UnitType, int>> units;
        void AddBuilding(BQInterfaces::Handle<BQInterfaces::ISidedClasable>, BuildingType, int) override {}
        void AddUnit(UnitType type, int level) override { units.emplace_back(type, level); }
    };
    auto& ledger = engine::GameObject::Create("ledger").AddComponent<Ledger>();
    BattleHooks::SetKillLedger(&ledger);
    const auto list = lists_.back();
    UnitOf(*squad, 0).gameObject().GetComponent<Kelmora::Health>()->SetPoints(0);
    EXPECT_EQ(list->size(), 1u) << "the creator's list loses the dead unit";
    EXPECT_TRUE(steps.empty());
    // Index 0 again: the first death took that unit out of the list, and the survivor moved up.
    UnitOf(*squad, 0).gameObject().GetComponent<Kelmora::Health>()->SetPoints(0);
    EXPECT_EQ(steps, (std::vector<std::string>{"removed after 1 events", "dead", "disengaged"}));
    // The type is the squad's, Pirate, although the units themselves answer Legionary; the level
    // of 2 is the unit's own.
    EXPECT_EQ(ledger.units, (std::vector<std::pair<UnitType, int>>{{UnitType::Pirate, 2}, {UnitType::Pirate, 2}}));
    EXPECT_TRUE(list->empty());
    EXPECT_TRUE(squad->Units().empty());
}

// The squad reports the first unit to engage and the last to let go. The count runs 1, 2, 1, 0, so
// one event comes at the first step, none at the two in the middle, and one at the end.
TEST_F(CommanderTest, EngagementIsCountedOverTheUnits) {
    auto squad = Squad(Side::Friend, ::UnitType::Pirate, {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    int engaged = 0, disengaged = 0;
    squad->AddOnEngage([&] { ++engaged; });
    squad->AddOnDisengage([&] { ++disengaged; });
    UnitOf(*squad, 0).engage.Invoke();
    UnitOf(*squad, 1).engage.Invoke();
    UnitOf(*squad, 0).disengage.Invoke();
    EXPECT_EQ(squad->NumberOfUnitsEngaged(), 1);
    EXPECT_EQ(disengaged, 0);
    UnitOf(*squad, 1).disengage.Invoke();
    EXPECT_EQ(engaged, 1);
    EXPECT_EQ(disengaged, 1);
    EXPECT_FALSE(squad->Engaged());
}

TEST_F(CommanderTest, SleepingSquadsLeaveTheAgentsAndAvoidanceUntilWoken) {
    // Built by hand and not with Squad(), because the last two arguments of Create have to be
    // false here where the helper passes true.
    auto objects = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    auto& go = engine::GameObject::Create("unit");
    go.AddComponent<TestUnit>();
    go.AddComponent<engine::AIPath>();
    go.AddComponent<engine::RVOController>();
    objects->emplace_back(&go);
    auto squad = SquadCommander::Create(objects, Side::Friend, ::UnitType::Pirate, false, false);
    // Sleep reaches both the units and the registry: agent and avoidance are switched off, and the
    // squad can't be seen by others. WakeUp has to undo all of it, and it also ties the agent to
    // the graph.
    squad->Sleep();
    EXPECT_FALSE(go.GetComponent<engine::AIPath>()->enabled());
    EXPECT_FALSE(go.GetComponent<engine::RVOController>()->enabled());
    EXPECT_FALSE(Registry().IsVisible(*squad));
    EXPECT_FALSE(squad->Enabled());
    squad->WakeUp();
    EXPECT_TRUE(go.GetComponent<engine::AIPath>()->enabled());
    EXPECT_TRUE(go.GetComponent<engine::AIPath>()->constrainInsideGraph);
    EXPECT_TRUE(go.GetComponent<engine::RVOController>()->enabled());
    EXPECT_TRUE(Registry().IsVisible(*squad));
    EXPECT_TRUE(squad->Enabled());
}

TEST_F(CommanderTest, TheEndStopsEverySquadAndAfterItNewSquadsDoNothing) {
    auto squad = Squad(Side::Friend, ::UnitType::Pirate, {{0.0f, 0.0f, 0.0f}});
    engine::GameObject& unit = UnitOf(*squad).gameObject();
    auto& attacker = unit.AddComponent<Kelmora::Attacker>();
    // The attacker is allowed to strike beforehand, so a refusal after the end comes from the stop
    // and not from the starting state.
    attacker.SetAttack(true);
    int disengaged = 0;
    squad->AddOnDisengage([&] { ++disengaged; });
    // Taken after the squad was made, so its own subscription is included; one less after the stop
    // means that it has let go of the event.
    const std::size_t listening = SKVGraphUpdater::OnCleaningStart.Count();
    Registry().StopAllEntities();
    Frames(1);
    // The object itself lives on and is still used here. It loses its unit and agent parts, so it
    // stays where it is with nothing left to drive it.
    EXPECT_EQ(unit.GetComponent<TestUnit>(), nullptr);
    EXPECT_EQ(unit.GetComponent<engine::AIPath>(), nullptr);
    EXPECT_FALSE(attacker.Attack()) << "nothing is hit after the end";
    EXPECT_TRUE(squad->Units().empty());
    // Reported once although no unit had engaged, so a listener can't take this event as proof of
    // an earlier engagement.
    EXPECT_EQ(disengaged, 1);
    // Being stopped is not being dead: the squad keeps its place in the registry, as does the one
    // made after the end.
    EXPECT_TRUE(Registry().IsRegistered(*squad));
    EXPECT_EQ(SKVGraphUpdater::OnCleaningStart.Count(), listening - 1);

    auto& manager = engine::GameObject::Create("battle").AddComponent<EndedBattle>();
    BattleHooks::SetLifecycle(&manager);
    // A squad made after the end gives up its units, builds no reach calculator and doesn't
    // subscribe, so the count of listeners stays where the stop left it.
    auto late = Squad(Side::Enemy, ::UnitType::Pirate, {{5.0f, 0.0f, 0.0f}});
    Frames(1);
    EXPECT_TRUE(late->Units().empty());
    EXPECT_EQ(late->ReachabilityCalculator(), nullptr);
    EXPECT_TRUE(Registry().IsRegistered(*late));
    EXPECT_EQ(SKVGraphUpdater::OnCleaningStart.Count(), listening - 1);
    // Both calls are made by hand, since a stopped squad may still be updated or caught by a
    // clearing. With no calculator and no units, neither may throw.
    late->Update();
    SKVGraphUpdater::OnCleaningStart.Invoke();
    EXPECT_TRUE(Logged(engine::LogType::Exception).empty());
}

// Each step changes one thing and expects a digest not seen before, which is what makes the hash
// fit for finding the moment when two runs part.
TEST_F(CommanderTest, TheStateHashFollowsUnitsTargetsHealthAndTheRandomState) {
    auto squad = Squad(Side::Friend, ::UnitType::Pirate, {{0.0f, 0.0f, 0.0f}});
    auto building = Add(Side::Enemy, EntityClass::Warehouse, EntityType::Building, 5);
    std::vector<std::uint64_t> seen{BattleStateHash::Of(&Registry())};
    auto differs = [&] {
        const std::uint64_t h = BattleStateHash::Of(&Registry());
        // Compares with all earlier digests, not just the last, so falling back to an older value
        // is noticed too. The first call must therefore return false: nothing has changed since
        // the starting digest.
        const bool fresh = std::find(seen.begin(), seen.end(), h) == seen.end();
        seen.push_back(h);
        return fresh;
    };
    EXPECT_FALSE(differs()) << "the same state, the same digest";
    ASSERT_TRUE(CommitsTo(*squad, Key(*building)));
    EXPECT_TRUE(differs()) << "a target taken";
    // The move is a ten-thousandth, so positions must go into the hash finely enough for small
    // drifts to show.
    UnitOf(*squad).gameObject().transform().SetPosition({0.0f, 0.0f, 1e-4f});
    EXPECT_TRUE(differs()) << "a unit moved a hair";
    UnitOf(*squad).gameObject().GetComponent<Kelmora::Health>()->SetPoints(99);
    EXPECT_TRUE(differs()) << "a unit hurt";
    // The value is thrown away; drawing it moves the generator on, and that alone has to change
    // the digest.
    engine::Random::value();
    EXPECT_TRUE(differs()) << "a random draw";
    Registry().ChangeEntityVisibility(*squad, false);
    EXPECT_TRUE(differs()) << "a squad hidden";
    // With no registry the digest holds the random state and nothing else, so it can be rebuilt by
    // hand from that one part.
    EXPECT_EQ(BattleStateHash::Of(nullptr), BattleStateHash().Add(engine::Random::StateDigest()).Value());
}

}  // namespace
}  // namespace battle_test
