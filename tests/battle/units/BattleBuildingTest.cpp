// Battle buildings: registration, the death handler's order, the configuration's health and
// class, bad levels, and buildings in a scene without a registry.
#include "battle/units/BattleBuilding.h"

#include <string>
#include <vector>

#include "battle/units/BattleHooks.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "tests/battle/UnitFixture.h"

namespace battle_test {
namespace {

// The kill ledger as the battle flow will keep it; here it writes into the test's journal.
class Ledger : public engine::Component, public IKillLedger {
public:
    // May stay empty: AddBuilding checks it before calling, so a test that only needs the list
    // does not have to set it.
    std::function<void(std::string)> note;
    std::vector<std::pair<BuildingType, int>> buildings;
    void AddBuilding(BQInterfaces::Handle<BQInterfaces::ISidedClasable>, BuildingType type, int level) override {
        buildings.emplace_back(type, level);
        if (note) note("ledger");
    }
    void AddUnit(UnitType, int) override {}
};

class BattleBuildingTest : public UnitFixture {
protected:
    BattleBuilding& Building(BuildingType type, int level, Side side = Side::Enemy, bool withParameters = true) {
        auto& object = engine::GameObject::Create(std::string(EnumName(type)));
        object.SetLayer(Layers::BuildingNumber);
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<Kelmora::Health>();
        // The object is put together while inactive, so type, level and side are already filled in
        // when it is switched on.
        object.SetActive(false);
        auto& building = object.AddComponent<BattleBuilding>();
        building.buildingType = type;
        building.level = level;
        building.side = side;
        // A deliberately different class from the one configured for walls. It shows later whether
        // the configuration replaced the template's value or left it alone.
        building.kind = EntityClass::Towers;
        if (withParameters) object.AddComponent<BuildingParametersSetter>();
        object.SetActive(true);
        return building;
    }
    Ledger& AddLedger() {
        auto& ledger = engine::GameObject::Create("Ledger").AddComponent<Ledger>();
        // The hook receives a plain pointer, while the component belongs to its game object.
        BattleHooks::SetKillLedger(&ledger);
        return ledger;
    }
};

TEST_F(BattleBuildingTest, ADeathRunsSquadsLedgerRegistryDestructionSoundAndReportInOrder) {
    BattleBuilding& hall = Building(BuildingType::TownHall, 1);
    Ledger& ledger = AddLedger();
    Frames(1);
    std::vector<std::string> order;
    ledger.note = [&](std::string s) { order.push_back(s); };
    // The text depends on the registry's state at the moment of the call, so the journal records
    // the order of events and also what a listener can still look up at that point.
    hall.AddOnDead([&] { order.push_back(Registry().IsRegistered(hall) ? "dead, still listed" : "dead, gone"); });
    // By the time this event fires the hall must already be off the list of living enemies. It is
    // the only enemy here, so an empty list means that it has gone.
    Registry().OnEntityRemoved.Add([&](Quenth::Entities::Entity) {
        order.push_back(Registry().GetAliveEntities(Side::Enemy).empty() ? "removed, not alive" : "removed, alive");
    });
    HealthOf(hall.gameObject()).SetPoints(0);
    // No frame has run since the points were set, so all three steps happen inside the SetPoints
    // call.
    EXPECT_EQ(order, (std::vector<std::string>{"dead, still listed", "ledger", "removed, not alive"}));
    EXPECT_EQ(ledger.buildings, (std::vector<std::pair<BuildingType, int>>{{BuildingType::TownHall, 1}}));
    // The object outlives its own death until the next frame, so code running in the same frame
    // can still find it.
    EXPECT_NE(engine::GameObject::Find("TownHall"), nullptr);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("TownHall"), nullptr);
    auto* audio = dynamic_cast<engine::RecordingAudioEngine*>(&engine::Audio::Engine());
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->CallsOf(engine::AudioCallKind::PlayOneShot).size(), 1u);
    EXPECT_EQ(analytics->Fired("Building destroyed"), 1);
}

TEST_F(BattleBuildingTest, AFriendBuildingIsRecordedTooAndDiesOnce) {
    BattleBuilding& home = Building(BuildingType::Treasury, 0, Side::Friend);
    Ledger& ledger = AddLedger();
    Frames(1);
    HealthOf(home.gameObject()).SetPoints(-1);
    // The second call reaches a building that is already dead, still within the same frame.
    // Without a guard the ledger would list it twice.
    HealthOf(home.gameObject()).SetPoints(-2);
    EXPECT_EQ(ledger.buildings.size(), 1u);
}

TEST_F(BattleBuildingTest, TheConfigurationGivesHealthAndClassOverTheTemplates) {
    BattleBuilding& wall = Building(BuildingType::Wall, 3);
    BattleBuilding& bare = Building(BuildingType::Wall, 3, Side::Enemy, false);
    // The value is set before the first frame, so finding 50 afterwards proves that nothing
    // overwrote the health of a building without parameters.
    HealthOf(bare.gameObject()).SetPoints(50);
    Frames(1);
    EXPECT_EQ(HealthOf(wall.gameObject()).Points(), 1600);
    EXPECT_EQ(wall.Kind(), EntityClass::WallGroup);
    EXPECT_EQ(bare.Kind(), EntityClass::Towers);
    EXPECT_EQ(HealthOf(bare.gameObject()).Points(), 50);
    // Both walls are listed, so registration does not depend on the parameters component.
    EXPECT_EQ(Registry().GetFilteredEntities(EntityType::Building, Side::Enemy).size(), 2u);
}

TEST_F(BattleBuildingTest, ALevelBeyondItsTableIsLoggedOnceAndTheBuildingFallsAtStartOnce) {
    // The ledger has to be in place before the building is made, because the building falls during
    // its start with no hit from the test.
    Ledger& ledger = AddLedger();
    Building(BuildingType::TownHall, 7);
    Frames(2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "level 7 of TownHall"), 1);
    // The second frame gives a repeated death or log line the chance to appear, and both counts
    // must still be one.
    EXPECT_EQ(ledger.buildings.size(), 1u);
    EXPECT_TRUE(Registry().GetFilteredEntities(EntityType::Building).empty());
}

class VillageBuildingTest : public BattleBuildingTest {
protected:
    // GoogleTest runs the constructor before SetUp and the test body, so the flag is already
    // cleared when either of them starts.
    VillageBuildingTest() { withRegistry = false; }
};

TEST_F(VillageBuildingTest, WithoutARegistryBuildingsStayInertModels) {
    BattleBuilding& hall = Building(BuildingType::TownHall, 0);
    Frames(1);
    // The same call destroys a hall and reports it when there is a registry. Here the model must
    // still be there a frame later, with nothing sent to the analytics.
    HealthOf(hall.gameObject()).SetPoints(0);
    Frames(1);
    EXPECT_FALSE(Quenth::Entities::InstanceExists());
    EXPECT_NE(engine::GameObject::Find("TownHall"), nullptr);
    EXPECT_EQ(analytics->Fired("Building destroyed"), 0);
}

}  // namespace
}  // namespace battle_test
