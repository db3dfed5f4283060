// One ship: its slots, and the battle transport made from it.
#include "tests/army/ArmyFixture.h"

#include "army/BattleShips.h"
#include "army/Transport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace army_test {
namespace {

constexpr UnitAndLevel Pirate(int level) { return {UnitType::Pirate, level}; }

// The ship has six slots although three entries are given, and the empty entry is not counted as a
// squad. Valid slots are 0 to 5, so 6 is the first one past the end. Outside that range a read
// gives nullopt, a removal gives false, and a put is dropped without an exception or an event.
TEST(ShipTest, SlotsOutsideTheShipHoldAndTakeNothing) {
    Ship ship(6, {Pirate(0), std::nullopt, Pirate(2)});
    EXPECT_EQ(ship.SquadsCount(), 2);
    std::vector<UnitType> added;
    ship.OnUnitAdd.Add([&](UnitType type) { added.push_back(type); });
    for (int slot : {6, 7, -1}) {
        SCOPED_TRACE(slot);
        ship.SetUnit(Pirate(1), slot);
        EXPECT_EQ(ship.GetUnit(slot), std::nullopt);
        EXPECT_FALSE(ship.RemoveUnit(slot));
    }
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(ship.SquadsCount(), 2);
}

// Setting a filled slot overwrites the squad in it and raises OnUnitAdd with the new type. Setting
// nullopt clears the slot silently, which is why one entry is recorded for two calls. A removal
// from the slot just cleared returns false.
TEST(ShipTest, SetUnitReplacesOrEmptiesAndRaisesOnlyForASquadPutIn) {
    Ship ship(6, {Pirate(0)});
    std::vector<UnitType> added;
    ship.OnUnitAdd.Add([&](UnitType type) { added.push_back(type); });
    ship.SetUnit(UnitAndLevel(UnitType::Sailor, 3), 0);
    EXPECT_EQ(ship.GetUnit(0), UnitAndLevel(UnitType::Sailor, 3));
    ship.SetUnit(std::nullopt, 0);
    EXPECT_EQ(ship.GetUnit(0), std::nullopt);
    EXPECT_EQ(added, std::vector<UnitType>{UnitType::Sailor});
    EXPECT_FALSE(ship.RemoveUnit(0));
    EXPECT_EQ(ship.FirstEmptySlot(), 0);
}

// Changes to the returned list do not reach the ship. Code that wants to change a slot has to go
// through SetUnit or RemoveUnit.
TEST(ShipTest, UnitsIsACopy) {
    Ship ship(6, {Pirate(0)});
    auto units = ship.Units();
    units[3] = Pirate(5);
    EXPECT_EQ(ship.SquadsCount(), 1);
    EXPECT_EQ(ship.GetUnit(3), std::nullopt);
}

// Stands in for the battle's crew: takes any slots, or none.
class CrewStandIn : public engine::Component, public ITransportCrew {
public:
    // Read when Board is called, not when the component is added, so the template can still set it
    // after AddComponent.
    bool accept = true;
    bool Board(Transport&, const Transport::Units&) override { return accept; }
    void Land(Transport&, const engine::Vector3&) override {}
};

class ShipTransportTest : public ArmyFixture {
protected:
    // Bare has no crew component, Crewed has one that accepts the squads, and Refusing has one
    // whose Board returns false.
    enum class Hull { Bare, Crewed, Refusing };
    // Level 2 comes first and level 0 appears twice, so a lookup by list position, or one that
    // takes the last match, would return the wrong template. Level 1 has no entry, which the
    // failing case relies on.
    static std::shared_ptr<BattleShips> Ships(bool withTransport, Hull hull = Hull::Crewed) {
        // The builder runs when the template is instantiated, after this function has returned, so
        // it captures both arguments by value.
        engine::Template transport{"Transport0", [withTransport, hull](engine::GameObject& root) {
                                       if (withTransport) root.AddComponent<Transport>();
                                       if (hull != Hull::Bare) root.AddComponent<CrewStandIn>().accept = hull == Hull::Crewed;
                                   }};
        return std::make_shared<BattleShips>(std::vector<BattleShips::ShipData>{
            {2, engine::Template{"Other", [](engine::GameObject&) {}}, {1.0f, 1.0f}},
            {0, transport, {4.0f, 9.0f}},
            {0, engine::Template{"Second", [](engine::GameObject&) {}}, {1.0f, 1.0f}},
        });
    }
    static int RootCount() { return static_cast<int>(engine::SceneManager::GetActiveScene().GetRootGameObjects().size()); }
};

// The entry of 4 by 9 is the first for level 0 and decides the size. The spawn point keeps x and z
// while its height of 7 becomes 0.
TEST_F(ShipTransportTest, TheFirstEntryOfTheShipLevelBoardsACopyOfTheSlots) {
    Boot({Ships(true)});
    Ship& ship = ShipAt(0);
    ship.SetUnit(UnitAndLevel(UnitType::Sailor, 4), 5);
    Transport* transport = ship.SpawnTransport(engine::Vector3(3.0f, 7.0f, -2.0f));
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->gameObject().name(), "Transport0");
    EXPECT_EQ(transport->Dimensions, engine::Vector2(4.0f, 9.0f));
    EXPECT_EQ(transport->transform().position(), engine::Vector3(3.0f, 0.0f, -2.0f));
    // The boarded units are keyed by slot number, so the gap between slots 0 and 5 is preserved.
    const Transport::Units expected{{0, Pirate(0)}, {5, UnitAndLevel(UnitType::Sailor, 4)}};
    EXPECT_EQ(transport->BoardedUnits(), expected);
    // The transport holds its own copy: emptying the slot in port does not take the squad off a
    // ship already launched.
    ship.RemoveUnit(0);
    EXPECT_EQ(transport->BoardedUnits(), expected);
}

// Two causes give the same null result but different errors: level 0 has a template without a
// Transport, and level 1 has no entry at all.
TEST_F(ShipTransportTest, NoEntryOrNoTransportMakesNone) {
    Boot({Ships(false)});
    const int roots = RootCount();
    EXPECT_EQ(ShipAt(0).SpawnTransport(engine::Vector3()), nullptr);  // the template has no Transport
    ShipAt(0).SetLevel(1);
    EXPECT_EQ(ShipAt(0).SpawnTransport(engine::Vector3()), nullptr);
    // A frame runs before the roots are counted, so the count is taken after the scene has settled
    // and shows whether a half-made object was left behind.
    runtime->Step(0.02f);
    EXPECT_EQ(RootCount(), roots);
    const auto errors = Errors();
    // Exactly one error per attempt, in the order of the two calls.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("has no Transport"), std::string::npos);
    EXPECT_EQ(errors[1], "[BattleShips] The template of the ship of level 1 was not found");
}

// SpawnTransport returns null both when there is no crew to board and when the crew's Board
// returns false, and no new root object remains in the scene.
TEST_F(ShipTransportTest, AShipWhoseSquadsCannotAllBoardStaysInPort) {
    for (Hull hull : {Hull::Bare, Hull::Refusing}) {
        SCOPED_TRACE(static_cast<int>(hull));
        Boot({Ships(true, hull)});
        // Taken after Boot in each round, since Boot sets up the scene that the count is compared
        // with.
        const int roots = RootCount();
        EXPECT_EQ(ShipAt(0).SpawnTransport(engine::Vector3()), nullptr);
        runtime->Step(0.02f);
        EXPECT_EQ(RootCount(), roots);
    }
}

}  // namespace
}  // namespace army_test
