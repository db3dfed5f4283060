// The entity registry: sides and visibility, removal events, stepping, insertion order.
#include "battle/units/Entities.h"

#include <string>
#include <vector>

#include "battle/units/BasingType.h"
#include "battle/units/BattleBuilding.h"
#include "battle/units/Health.h"
#include "battle/units/SidedValue.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/Fakes.h"

namespace battle_test {
namespace {

using Quenth::Entities;

// The tests work on one registry, reached through Registry(), and compare the lists it returns by
// object identity and order. Squads enter it as soon as the helper makes them, while buildings
// enter it only at their start, so a test with buildings must run a frame before it reads the
// lists. Stepping is driven by Frames as well.
class EntitiesTest : public BattleFixture {
protected:
    // The side is set before the building's first frame, because the building registers at its
    // start and is filed under the side it has.
    BattleBuilding& Building(Side side, const char* name = "Building") {
        auto& object = engine::GameObject::Create(name);
        object.AddComponent<Kelmora::Health>();
        auto& building = object.AddComponent<BattleBuilding>();
        building.side = side;
        return building;
    }
    // The squad ends up with two owners, the registry and the caller's pointer, which matters to
    // tests that watch when it is let go.
    std::shared_ptr<FakeSquad> Squad(Side side) {
        auto squad = std::make_shared<FakeSquad>(side);
        Registry().AddEntity(squad);
        return squad;
    }
    static std::vector<const void*> Keys(const std::vector<Entities::Entity>& list) {
        std::vector<const void*> keys;
        for (const auto& e : list) keys.push_back(e.Key());
        return keys;
    }
    // A dynamic_cast to void pointer yields the address of the complete object. Without it, the
    // same object seen through two base classes could have two addresses and compare as different.
    static const void* Key(const BQInterfaces::ISidedClasable& e) { return dynamic_cast<const void*>(&e); }
};

TEST_F(EntitiesTest, AnInvisibleSquadIsRegisteredButNotAliveUntilShown) {
    auto squad = Squad(Side::Friend);
    Registry().ChangeEntityVisibility(*squad, false);
    // The lookup by type ignores visibility, while the alive and visible lists leave the hidden
    // squad out.
    EXPECT_EQ(Registry().GetFilteredEntities(EntityType::Unit).size(), 1u);
    EXPECT_TRUE(Registry().GetAliveEntities(Side::Friend).empty());
    EXPECT_TRUE(Registry().GetSidedVisibleEntities(Side::Friend).empty());
    Registry().ChangeEntityVisibility(*squad, true);
    EXPECT_EQ(Keys(Registry().GetAliveEntities(Side::Friend)), std::vector<const void*>{Key(*squad)});
}

TEST_F(EntitiesTest, RemovalsRaiseRemovedThenLastEnemyRemoved) {
    auto enemy = Squad(Side::Enemy);
    auto friendSquad = Squad(Side::Friend);
    std::vector<std::string> events;
    Registry().OnEntityRemoved.Add([&](Entities::Entity e) {
        // The entity is already gone when the listeners hear of it.
        events.push_back(Registry().IsRegistered(*e) ? "removed while registered" : "removed");
    });
    Registry().OnLastEnemyEntityRemoved.Add([&](Entities::Entity) { events.push_back("last enemy"); });

    Registry().RemoveEntity(*enemy);
    // A friend is still registered at this point, so only enemies count towards the second event.
    EXPECT_EQ(events, (std::vector<std::string>{"removed", "last enemy"}));
    events.clear();
    // With no enemy visible, removing a friend raises both as well; so does an unregistered one.
    Registry().RemoveEntity(*friendSquad);
    // The second event depends on no enemy being visible after the call, not on what was removed.
    // Its listeners must therefore cope with hearing it more than once.
    Registry().RemoveEntity(*friendSquad);
    EXPECT_EQ(events, (std::vector<std::string>{"removed", "last enemy", "removed", "last enemy"}));
}

TEST_F(EntitiesTest, OnlyEnabledUpdatablesAreSteppedAndBuildingsNever) {
    Building(Side::Enemy);
    auto stepped = Squad(Side::Friend);
    auto asleep = Squad(Side::Enemy);
    asleep->enabled = false;
    Frames(3);
    EXPECT_EQ(stepped->steps, 3);
    EXPECT_EQ(asleep->steps, 0);
    // Disabled but visible: still a target.
    EXPECT_EQ(Keys(Registry().GetSidedVisibleEntities(Side::Enemy)).size(), 2u);
}

TEST_F(EntitiesTest, AStepSkipsMembersRemovedMeanwhileAndASquadMayRemoveItself) {
    auto first = Squad(Side::Friend);
    auto second = Squad(Side::Friend);
    std::weak_ptr<FakeSquad> watch = first;
    // The lambda is stored in the squad itself, so it takes a raw pointer. Capturing the shared
    // pointer would make the squad own itself, and the weak pointer below would never expire.
    first->onStep = [&, raw = first.get()] {
        Registry().RemoveEntity(*raw);
        Registry().RemoveEntity(*second);
    };
    // From here on the registry is the only owner, so the weak pointer shows exactly when the
    // registry lets go.
    first.reset();
    Frames(1);
    // The second squad was removed during the same pass, before its turn came, and must not be
    // stepped any more.
    EXPECT_EQ(second->steps, 0);
    // Let go only at the next step, never inside its own.
    EXPECT_FALSE(watch.expired());
    Frames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(EntitiesTest, DuplicatesAndUnregisteredVisibilityChangesAreIgnored) {
    auto squad = std::make_shared<FakeSquad>(Side::Enemy);
    int added = 0;
    Registry().OnEntityAdded.Add([&](Entities::Entity) { ++added; });
    // Changing the visibility of an unregistered squad neither registers it nor fails.
    Registry().ChangeEntityVisibility(*squad, true);
    EXPECT_FALSE(Registry().IsRegistered(*squad));
    Registry().AddEntity(squad);
    Registry().AddEntity(squad);
    // The second AddEntity of the same squad raises no event and adds no second entry.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(Registry().GetAliveEntities(Side::Enemy).size(), 1u);
}

TEST_F(EntitiesTest, ListsKeepInsertionOrderAndFilterByTypeAndSide) {
    auto& wall = Building(Side::Enemy, "Wall");
    auto squad = Squad(Side::Enemy);
    auto& hall = Building(Side::Enemy, "Hall");
    auto& home = Building(Side::Friend, "Home");
    Frames(1);  // buildings register at their start
    // The squad comes first although the wall was created before it: the squad registers at once,
    // the buildings only in the frame above. Among themselves the buildings keep their order of
    // creation.
    EXPECT_EQ(Keys(Registry().GetSidedVisibleEntities(Side::Enemy)),
              (std::vector<const void*>{Key(*squad), Key(wall), Key(hall)}));
    EXPECT_EQ(Keys(Registry().GetFilteredEntities(EntityType::Building)),
              (std::vector<const void*>{Key(wall), Key(hall), Key(home)}));
    EXPECT_EQ(Keys(Registry().GetFilteredEntities(EntityType::Building, Side::Friend)),
              std::vector<const void*>{Key(home)});
    // A building whose object is gone leaves every list.
    engine::Destroy(wall.gameObject());
    Frames(1);
    EXPECT_EQ(Keys(Registry().GetSidedVisibleEntities(Side::Enemy)), (std::vector<const void*>{Key(*squad), Key(hall)}));
}

TEST_F(EntitiesTest, ThrowingListenersAreLoggedAndTheRestStillHear) {
    auto squad = Squad(Side::Enemy);
    int heard = 0;
    // This listener is added first on purpose: its exception must be caught and logged for the one
    // behind it to be reached.
    Registry().OnEntityRemoved.Add([](Entities::Entity) { throw std::runtime_error("listener failed"); });
    Registry().OnEntityRemoved.Add([&](Entities::Entity) { ++heard; });
    Registry().RemoveEntity(*squad);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Logged(engine::LogType::Exception).size(), 1u);
}

TEST(SidedValueTest, EnemyGivesTheEnemyValueAnyOtherSideTheFriendValue) {
    const SidedValue<int> layers{9, 10};
    EXPECT_EQ(layers[Side::Friend], 9);
    EXPECT_EQ(layers[Side::Enemy], 10);
    // The value 7 is no declared side, and it must fall back to the friend value instead of
    // indexing out of range.
    EXPECT_EQ(layers[static_cast<Side>(7)], 9);
}

TEST(BasingAttackTest, GroundReachesGroundAndAntiAirOnlyTheOthersReachAll) {
    using Quenth::BasingAttack;
    struct Case {
        BasingType attacker, victim;
        bool can;
    };
    // The last row uses a value outside the enum: an unknown attacker reaches nothing, not even
    // the ground.
    const Case cases[] = {
        {BasingType::Ground, BasingType::Ground, true},   {BasingType::Ground, BasingType::Air, false},
        {BasingType::Ground, BasingType::AntiAir, true},  {BasingType::Air, BasingType::Ground, true},
        {BasingType::AntiAir, BasingType::Air, true},     {static_cast<BasingType>(5), BasingType::Ground, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BasingAttack::CanAttack(c.attacker, c.victim), c.can)
            << EnumName(c.attacker) << " on " << EnumName(c.victim);
}

}  // namespace
}  // namespace battle_test
