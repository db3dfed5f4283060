// Transports and ship cards on a battle scene with both launch systems: boarding, the landing
// order and distances, drops near the island, the cards' numbers, snapping back, refusals and
// each ship going ashore once.
#include <algorithm>
#include <map>
#include <sstream>

#include "army/Transport.h"
#include "battle/flow/ShipCardList.h"
#include "battle/flow/ShipCardPanel.h"
#include "battle/flow/TransportCrew.h"
#include "content/titans/TitanContent.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/config/Configs.h"
#include "tests/battle/flow/DeckFixture.h"

namespace battle_test {
namespace {

constexpr UnitAndLevel Pirate{UnitType::Pirate, 0};

// Walks the root objects of the active scene and returns the first match, passing true so that
// inactive objects are searched too. Gives null when nothing matches; a test uses that to show
// that no Transport was spawned.
template <class T>
T* FindInScene() {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

// The pairing comes from half the number of places: with six places the half is three, so seat 0
// lands with 3, 1 with 4 and 2 with 5.
TEST(TransportCrewTest, SeatsKAndKPlusHalfLandTogetherInBoardingOrder) {
    struct Case {
        int count, places;
        std::vector<int> order;
    };
    // With four squads on six places, seat 4 is empty, so seat 1 has no partner and seat 2 follows
    // it directly. One place halves to zero, which leaves plain boarding order.
    const std::vector<Case> cases{
        {6, 6, {0, 3, 1, 4, 2, 5}},
        {4, 6, {0, 3, 1, 2}},
        {3, 1, {0, 1, 2}},  // no half: the boarding position is the key
        {0, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " of " << c.places);
        EXPECT_EQ(TransportCrew::LandingOrder(c.count, c.places), c.order);
    }
}

TEST(ShipCardPanelTest, DropsNearTheIslandMoveOutToSixty) {
    struct Case {
        engine::Vector3 ground, from;
    };
    const std::vector<Case> cases{
        {{10, 0, 0}, {60, 0, 0}},
        {{0, 0, -29.9f}, {0, 0, -60}},
        {{0, 0, 0}, {0, 0, -60}},  // the centre has no direction of its own
        {{30, 0, 0}, {30, 0, 0}},
        {{-40, 0, 45}, {-40, 0, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ground.x << "," << c.ground.z);
        const engine::Vector3 from = ShipCardPanel::DropPoint(c.ground);
        EXPECT_NEAR((from - c.from).magnitude(), 0.0f, 1e-3f);
    }
}

class TransportTest : public DeckFixture {
protected:
    // The hook has to be filled before the base set-up runs, because BuildDecks calls it only when
    // it is not empty.
    void SetUp() override {
        extraBuild = [this] { BuildPanel(); };
        DeckFixture::SetUp();
    }
    // Adds the battle ships to the base assets. It also has a side effect: a positive pirateCount
    // replaces the configs here, so the squad size changes only on a set-up made after the field
    // was assigned.
    Scriptables::AssetList Assets() override {
        auto assets = DeckFixture::Assets();
        assets.push_back(content::titans::MakeBattleShips());
        if (pirateCount > 0) UsePirateCount(pirateCount);
        return assets;
    }
    // The panel is built after the decks, in the same pass.
    void BuildDecks() override {
        DeckFixture::BuildDecks();
        if (extraBuild) extraBuild();
    }
    void BuildPanel() {
        engine::GameObject& canvas = engine::UI::CreateCanvas("GameCanvas").gameObject();
        (void)canvas;
        content::titans::AddToBattle();
    }
    // Squads of Pirates of another size, to see a squad without a formation refused.
    static void UsePirateCount(int count) {
        // Loads the whole set of config texts and edits only UnitParameters, since the new Configs
        // object replaces the current one and needs the other tables as well.
        auto assets = engine::Resources::LoadAllText("Configs");
        for (auto& asset : assets) {
            if (asset.name != "UnitParameters") continue;
            std::istringstream in(asset.text);
            std::string line, out, header;
            std::getline(in, header);
            out = header + "\n";
            std::vector<std::string> names;
            std::stringstream hs(header);
            for (std::string cell; std::getline(hs, cell, ',');) names.push_back(cell);
            // Columns are found by header name, so the edit survives a change of column order. A
            // name that is not in the header gives names.size(), and the bounds test below then
            // leaves a row of normal length as it was.
            const auto column = [&names](const std::string& name) {
                return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
            };
            while (std::getline(in, line)) {
                // The comma is part of the match, so a row whose name merely begins with uPirate
                // is left alone.
                if (line.rfind("uPirate,", 0) == 0) {
                    std::vector<std::string> cells;
                    std::stringstream ls(line);
                    for (std::string cell; std::getline(ls, cell, ',');) cells.push_back(cell);
                    // Base and maximum are set to the same count, which leaves no room between
                    // them for the squad size to vary.
                    for (const char* name : {"BaseNumberInSquad", "MaxNumberInSquad"})
                        if (column(name) < cells.size()) cells[column(name)] = std::to_string(count);
                    line.clear();
                    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
                }
                out += line + "\n";
            }
            asset.text = out;
        }
        Configs::Use(std::make_unique<Configs>(assets));
    }

    // Looks the panel up on each call, because a test that repeats TearDown and SetUp gets a new
    // scene and an older reference would be stale. The result is dereferenced unchecked, so a
    // panel must exist.
    ShipCardPanel& Panel() { return *FindInScene<ShipCardPanel>(); }
    std::vector<std::string> Numbers() {
        std::vector<std::string> numbers;
        for (Quenth::ShipCard* card : Panel().Cards()) numbers.push_back(card->textLevelCard->text());
        return numbers;
    }
    // Counts registered squads whether or not they can be seen, so the sleeping squad of a gun and
    // a squad aboard a ship both count.
    int FriendSquads() { return static_cast<int>(Registry().GetFilteredEntities(EntityType::Unit, Side::Friend).size()); }

    std::function<void()> extraBuild;
    // Zero keeps the squad size from the table.
    int pirateCount = 0;
};

TEST_F(TransportTest, SixSeatsLandInPairsASecondApartFiveUnitsFurtherInlandEachTime) {
    // Six squads of one unit: the landing of each is a single jump.
    fleet = {Slots{Pirate, Pirate, Pirate, Pirate, Pirate, Pirate}};
    pirateCount = 1;
    // The fixture was already set up with its default fleet before the test body began. Tearing it
    // down and setting it up again is what makes the new fleet and squad size take effect.
    TearDown();
    SetUp();
    ASSERT_EQ(Panel().Cards().size(), 1u);
    Building(EntityClass::MianBuildings);  // the battle goes on while they land
    // The drop is only 10 from the centre, so the ship starts at z -60 in the same direction.
    Transport* transport = Panel().SpawnSelectedAt(engine::Vector3(0, 0, -10));
    ASSERT_NE(transport, nullptr);
    auto* crew = transport->GetComponent<TransportCrew>();
    ASSERT_EQ(crew->squads.size(), 6u);
    // Aboard: registered, out of sight, asleep.
    for (const auto& squad : crew->squads) {
        EXPECT_TRUE(Registry().IsRegistered(*squad));
        EXPECT_FALSE(Registry().IsVisible(*squad));
    }
    // After a single frame the ship has barely moved, so its place still shows where it started,
    // within 0.05.
    Frames(1);
    EXPECT_NEAR(transport->transform().position().z, -60.0f, 0.05f);
    EXPECT_NEAR(transport->transform().position().y, 5.0f, 1e-3f);
    ASSERT_TRUE(RunUntil([&] { return transport->CurrentPhase() == Transport::Phase::Landing; }, 20.0f));
    // The axis points from the island out to the ship, so a distance covered inland is positive
    // when measured as start minus end along it.
    const engine::Vector3 axis = transport->Axis();
    EXPECT_EQ(axis, engine::Vector3(0, 0, -1));

    // Landing order and the units' places when the ship settled.
    std::vector<std::shared_ptr<Kelmora::SquadCommander>> order = crew->squads;
    // Start places have to be read before the first jump. They are keyed by the unit's address, so
    // a later lookup does not depend on the order of the lists.
    std::map<const void*, engine::Vector3> start;
    for (const auto& units : crew->passangers)
        for (const auto& unit : units) start[unit.Get()] = unit->transform().position();
    // When each squad joins the fight, and where its unit stands then (it walks off after).
    std::vector<float> visibleAt(6, -1.0f);
    std::vector<engine::Vector3> ashore(6);
    const float began = engine::Time::time();
    RunUntil([&] {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (visibleAt[i] < 0 && Registry().IsVisible(*order[i])) {
                visibleAt[i] = engine::Time::time() - began;
                ashore[i] = crew->passangers[i][0]->transform().position();
            }
        return std::all_of(visibleAt.begin(), visibleAt.end(), [](float t) { return t >= 0; });
    }, 5.0f);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        // The index follows the landing order, not the seat: 0 and 1 give pair 0, 2 and 3 give
        // pair 1, 4 and 5 give pair 2. The last pair is therefore due at 2.4 seconds and 15 units
        // inland.
        const float pair = static_cast<float>(i / 2);
        // Turn and jump of the one unit after the pair's delay.
        EXPECT_NEAR(visibleAt[i], pair + 0.4f, 0.05f);
        const auto units = crew->passangers[i];
        ASSERT_EQ(units.size(), 1u);
        const engine::Vector3 from = start[units[0].Get()];
        const engine::Vector3 to = ashore[i];
        // Projecting on the axis leaves out the sideways distance between the two rows, so both
        // squads of a pair are held to the same figure.
        EXPECT_NEAR(engine::Vector3::Dot(from - to, axis), pair * 5.0f + 5.0f, 0.3f);
        EXPECT_TRUE(order[i]->Enabled());
    }
    // Seats 0 and 3 first, then 1 and 4, then 2 and 5: the two rows of the deck side by side.
    EXPECT_EQ(crew->Landed(), 6);
    EXPECT_FALSE(crew->Deploying());
}

TEST_F(TransportTest, CardsAreNumberedByTheShipsPlaceAndTheTitanFollows) {
    // The middle ship has no squads and gets no card, yet its place is still counted: the cards
    // read 1 and 3, and the titan takes 4, the number after the fleet's three places.
    fleet = {Slots{Pirate}, Slots{}, Slots{Pirate}};
    withTitan = true;
    TearDown();
    SetUp();
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(Panel().SelectedCard(), Panel().Cards().front());
    EXPECT_EQ(ShipCardList::Instance().Cards().size(), 3u);
    EXPECT_EQ(CountLogged(engine::LogType::Info, "Titan stamina: "), 1);
}

TEST_F(TransportTest, ACardReleasedOverThePanelGoesBackAndSendsNothing) {
    Quenth::ShipCard* card = Panel().Cards().front();
    const engine::Vector3 home = card->transform().position();
    engine::PointerEventData data;
    card->OnBeginDrag(data);
    data.delta = engine::Vector2(3, 2);
    card->OnDrag(data);
    // Makes sure the drag really moved the card; otherwise the later check that it is back home
    // would prove nothing.
    EXPECT_NE(card->transform().position(), home);
    int placed = 0;
    ShipCardPanel::OnAnyCardPlaced().Add([&placed] { ++placed; });
    card->OnEndDrag(data);
    EXPECT_EQ(card->transform().position(), home);
    EXPECT_FALSE(card->PopupShown());
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(Panel().Cards().size(), 1u);
    EXPECT_EQ(FindInScene<Transport>(), nullptr);
}

TEST_F(TransportTest, AShipThatCannotSailKeepsItsCardAndItsGun) {
    struct Case {
        const char* name;
        int pirates;  // squad size; 0 keeps the table's
        int level;
        const char* error;
    };
    const std::vector<Case> cases{
        {"no formation", 2, 0, "has no formation"},
        {"no ship data", 0, content::titans::ShipLevels, "was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pirateCount = c.pirates;
        TearDown();
        SetUp();
        // The level is changed after the set-up, so the card and the gun already exist and only
        // the attempt to sail meets the missing data.
        ShipStorage::Ships().Value().front()->SetLevel(c.level);
        int placed = 0;
        ShipCardPanel::OnAnyCardPlaced().Add([&placed] { ++placed; });
        // A refusal has to come before anything is used up. The checks that follow show that no
        // event was sent, the card and the gun are still there, and the error was logged once.
        EXPECT_EQ(Panel().SpawnSelectedAt(engine::Vector3(0, 0, -40)), nullptr);
        EXPECT_EQ(placed, 0);
        EXPECT_EQ(Panel().Cards().size(), 1u);
        EXPECT_EQ(Units().GunsCount(), 1);
        EXPECT_EQ(CountLogged(engine::LogType::Error, c.error), 1);
        EXPECT_EQ(FriendSquads(), 1);  // the gun's sleeping squad, nothing boarded
    }
}

TEST_F(TransportTest, EachShipGoesAshoreOnceByCardOrByGun) {
    fleet = {Slots{Pirate}, Slots{Pirate}};
    TearDown();
    SetUp();
    ASSERT_EQ(Panel().Cards().size(), 2u);
    // One sleeping squad for each of the two guns.
    ASSERT_EQ(FriendSquads(), 2);
    Building(EntityClass::MianBuildings);
    // The first card's ship sails: its gun and its sleeping squad go, the boarded one comes.
    ASSERT_NE(Panel().SpawnSelectedAt(engine::Vector3(0, 0, -40)), nullptr);
    Frames(1);
    EXPECT_EQ(Units().GunsCount(), 1);
    EXPECT_EQ(Units().Guns().front()->shelve, 1);
    // The total stays at two by exchange: two sleeping squads, less the one that went with its
    // gun, plus the one now aboard.
    EXPECT_EQ(FriendSquads(), 2);
    EXPECT_EQ(Panel().Cards().size(), 1u);
    // Firing the other ship's gun (the selected one) takes its card.
    Tap(ScreenOf(*Units().Guns().front()));
    EXPECT_EQ(Units().GunsCount(), 0);
    EXPECT_TRUE(Panel().Cards().empty());
}

TEST_F(TransportTest, SquadsAboardAreForcesOnTheirWay) {
    Building(EntityClass::MianBuildings);
    ASSERT_NE(Panel().SpawnSelectedAt(engine::Vector3(0, 0, -40)), nullptr);
    Frames(2);
    // No card, no gun, no squad ashore: only the squad aboard keeps the battle going.
    EXPECT_TRUE(Panel().Cards().empty());
    EXPECT_EQ(Units().GunsCount(), 0);
    // A squad aboard is registered but does not count as alive, so the alive list alone would read
    // as a side with nothing left. AnyDeploying is what tells the two situations apart.
    EXPECT_TRUE(Registry().GetAliveEntities(Side::Friend).empty());
    EXPECT_TRUE(DeploymentSources::AnyDeploying());
    EXPECT_FALSE(Result().has_value());
}

}  // namespace
}  // namespace battle_test
