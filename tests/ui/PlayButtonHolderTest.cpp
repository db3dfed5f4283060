// The start-battle buttons: locked by level (raids only) and by empty shelves, unlocked as soon
// as a save fills a shelf or the level is reached, also after an off/on cycle; and what a tap
// does in each state.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "foundation/army/IShipShelves.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/loading/GameStartType.h"
#include "tests/ui/HomeFixture.h"
#include "ui/PlayButtonHolder.h"
#include "ui/Tip.h"

namespace atoll_test {
namespace {

using Action = PlayButtonHolder::Action;
using Kind = PlayButtonHolder::BattleStartType;

// The ship store as the button sees it: the squads aboard and its save event.
class ShelvesStub : public engine::Component, public IShipShelves {
public:
    std::vector<UnitAndLevel> GetUnitAndLevels() const override { return squads; }
    engine::Event<>& OnSave() override { return onSave; }
    // The squad goes in before the event is raised, because a listener reads the squads from
    // within the event and must find the new one there.
    void Board() {
        squads.push_back({UnitType::Pirate, 0});
        onSave.Invoke();
    }
    // Open to the tests, so they can change the squads without a save event and then check that a
    // button has not noticed, or reads them only when enabled.
    std::vector<UnitAndLevel> squads;
    engine::Event<> onSave;
};

// Sets up what a button needs around it: a scene to load, a safe area, the ship store and a
// campaign screen. Tests call Profile() before SetLevel, which uses the profile without checking
// for null.
class PlayButtonHolderTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // An empty scene under the name that the button loads, so a started battle has somewhere
        // to go and can be recognised by the active scene's name.
        runtime->world().RegisterScene(PlayButtonHolder::OpponentSearchScene, [](engine::Scene&) {});
        canvas = &PixelCanvas("Canvas");
        Box("SafeArea", canvas->transform(), 0, 0, 1080, 1920, false).AddComponent<SafeAreaSingletone>();
        shelves = &engine::GameObject::Create("Ships").AddComponent<ShelvesStub>();
        campaign = &Box("Campaign", canvas->transform(), 0, 0, 10, 10, false);
        campaign->SetActive(false);
    }
    PlayButtonHolder& MakeButton(Kind kind) {
        // Covers x from 300 to 780 and y from 800 to 1000, so the taps at (540, 900) land in its
        // middle and those at (20, 20) miss it.
        engine::GameObject& go = Box("Play", canvas->transform(), 300, 800, 480, 200);
        go.SetActive(false);
        auto& holder = go.AddComponent<PlayButtonHolder>();
        holder._battleStartType = kind;
        holder._button = &go.AddComponent<engine::Button>();
        holder._shipStorage = shelves;
        holder._campaignScreen = campaign;
        auto tip = [&](const char* name) {
            engine::GameObject& t = Box(name, engine::UI::Rect(go), 0, 210, 480, 100, false);
            Tip& part = t.AddComponent<Tip>();
            // Tips start hidden, so one that is active later was opened by a tap.
            t.SetActive(false);
            return &part;
        };
        holder._tip = tip("UnitsTip");
        holder._levelTip = tip("LevelTip");
        go.SetActive(true);
        return holder;
    }
    // Sets exactly the XP at which the level begins, so the profile stands on the lowest value
    // that still counts as that level.
    void SetLevel(int level) { profile->Xp().SetValue(XpOfLevel(level)); }
    engine::Color Tint(const PlayButtonHolder& h) const { return h.GetComponent<engine::Image>()->color(); }

    ShelvesStub* shelves = nullptr;
    engine::GameObject* campaign = nullptr;
};

// A raid needs level index 4 and a squad, and the level is looked at first: at index 3 with empty
// shelves it binds LevelTip, not UnitsTip. The campaign kind looks only at the shelves, whatever
// the level.
TEST_F(PlayButtonHolderTest, TheLockFollowsKindLevelAndShelves) {
    Profile();
    const struct {
        Kind kind;
        int level;
        bool squad;
        Action action;
    } cases[] = {
        {Kind::UsualBattle, 3, true, Action::LevelTip},      {Kind::UsualBattle, 3, false, Action::LevelTip},
        {Kind::UsualBattle, 4, false, Action::UnitsTip},     {Kind::UsualBattle, 4, true, Action::LoadBattleScene},
        {Kind::CampaignBattle, 0, true, Action::LoadBattleScene}, {Kind::CampaignBattle, 3, false, Action::UnitsTip},
        {Kind::CampaignBattle, 4, true, Action::LoadBattleScene},
    };
    for (const auto& c : cases) {
        SetLevel(c.level);
        // Cleared without a save event. That is enough here, because a new button is made for each
        // row and reads the store as it is enabled.
        shelves->squads.clear();
        if (c.squad) shelves->squads.push_back({UnitType::Pirate, 0});
        PlayButtonHolder& holder = MakeButton(c.kind);
        EXPECT_EQ(holder.BoundAction(), c.action) << static_cast<int>(c.kind) << " " << c.level << " " << c.squad;
        // Only a button that can start a battle is white. Both locks give the same grey, so the
        // tint does not tell which one holds.
        EXPECT_EQ(Tint(holder), c.action == Action::LoadBattleScene ? engine::Color(1, 1, 1, 1) : engine::Color(0.75f, 0.75f, 0.75f, 1))
            << static_cast<int>(c.kind) << " " << c.level;
        // Removed at once, so that the next row's change of level does not reach a button left
        // over from this one.
        engine::DestroyImmediate(holder.gameObject());
    }
}

// Changes come both while the button is on, where an event must bring them in, and while it is
// off, where only enabling it again can.
TEST_F(PlayButtonHolderTest, ASaveThatFillsAShelfAndALevelUpUnlockAtOnceAlsoAfterAnOffOnCycle) {
    Profile();
    SetLevel(4);
    // Others may listen to the level too, so the final check counts against this number and not
    // against zero.
    const std::size_t levelListeners = profile->Level().OnValueUpdate.Count();
    PlayButtonHolder& raid = MakeButton(Kind::UsualBattle);
    EXPECT_EQ(raid.BoundAction(), Action::UnitsTip);
    shelves->Board();
    EXPECT_EQ(raid.BoundAction(), Action::LoadBattleScene);

    // The squad is still aboard, so the level is the only thing that can lock the button now.
    SetLevel(3);
    EXPECT_EQ(raid.BoundAction(), Action::LevelTip);
    raid.gameObject().SetActive(false);
    SetLevel(4);
    EXPECT_EQ(raid.BoundAction(), Action::LevelTip) << "off, it does not listen";
    raid.gameObject().SetActive(true);
    EXPECT_EQ(raid.BoundAction(), Action::LoadBattleScene) << "on again, it looks afresh";
    // Being right just after enabling could come from a fresh look alone. This second change needs
    // a working subscription.
    SetLevel(3);
    EXPECT_EQ(raid.BoundAction(), Action::LevelTip) << "and listens again";

    SetLevel(5);
    shelves->squads.clear();
    // Clearing the squads told nobody; this event is what makes the button look at the empty
    // shelves.
    shelves->onSave.Invoke();
    EXPECT_EQ(raid.BoundAction(), Action::UnitsTip);
    raid.gameObject().SetActive(false);
    shelves->Board();
    raid.gameObject().SetActive(true);
    EXPECT_EQ(raid.BoundAction(), Action::LoadBattleScene);
    EXPECT_EQ(shelves->onSave.Count(), 1u);
    EXPECT_EQ(profile->Level().OnValueUpdate.Count(), levelListeners + 1) << "one subscription however often it was enabled";
}

// One button goes through its three states in order: locked by level, locked by shelves, then
// open. The tap must follow the state at that moment and not the one it was made in.
TEST_F(PlayButtonHolderTest, ATapShowsTheTipOfTheLockOrStartsTheBattle) {
    Profile();
    SetLevel(3);
    PlayButtonHolder& raid = MakeButton(Kind::UsualBattle);
    Frames();
    Tap({540, 900});
    EXPECT_TRUE(raid._levelTip->gameObject().activeSelf());
    EXPECT_FALSE(raid._tip->gameObject().activeSelf());
    Tap({20, 20});  // a tap anywhere closes the tip
    EXPECT_FALSE(raid._levelTip->gameObject().activeSelf());

    SetLevel(4);
    Tap({540, 900});
    EXPECT_TRUE(raid._tip->gameObject().activeSelf());
    Tap({20, 20});

    // Both saved values start as something other than Usual, so finding Usual afterwards proves
    // that the tap wrote them.
    GameStartType::SetSavedGameType(GameType::Campaign);
    GameStartType::SetSavedRewardType(RewardType::Training);
    shelves->Board();
    Tap({540, 900});
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Usual);
    EXPECT_EQ(GameStartType::SavedRewardType(), RewardType::Usual);
    // The scene change is given frames to take effect before the active scene is read.
    Frames();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), PlayButtonHolder::OpponentSearchScene);
}

TEST_F(PlayButtonHolderTest, TheCampaignKindOpensTheCampaignScreen) {
    Profile();
    shelves->Board();
    MakeButton(Kind::CampaignBattle);
    Frames();
    // A value that the tap must leave alone. A raid would overwrite it with Usual.
    GameStartType::SetSavedGameType(GameType::Training);
    Tap({540, 900});
    EXPECT_TRUE(campaign->activeSelf());
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Training) << "the campaign screen picks the mission";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Empty");
}

}  // namespace
}  // namespace atoll_test
