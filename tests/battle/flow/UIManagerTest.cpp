// The battle HUD: the countdown text, the leave and next-base buttons, the result panels with
// the payment after them, and the speed button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/flow/Decks.h"
#include "battle/flow/TimescaleChangeButton.h"
#include "battle/flow/UIManager.h"
#include "battle/flow/WinPanel.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/profile/PendingReward.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/battle/flow/FlowFixture.h"
#include "ui/UIConfirmMenu.h"

namespace battle_test {
namespace {

using ::testing::ElementsAre;

engine::GameObject& Thing(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::UI::CreateUIObject(name, parent);
}
engine::Text& TextOn(const std::string& name, engine::Transform* parent = nullptr) { return Thing(name, parent).AddComponent<engine::Text>(); }
engine::Button& ButtonOn(const std::string& name) { return Thing(name).AddComponent<engine::Button>(); }

// A panel with every part, each named for the visibility table.
struct Panel {
    WinPanel* panel = nullptr;
    // Keyed by the names used in the expected lists. The pointers refer to scene objects that the
    // map does not own.
    std::map<std::string, engine::GameObject*> parts;

    // Reads the part's own switch and ignores its parents, so a hidden panel does not hide its
    // parts here. A name that was never registered throws instead of reading as hidden.
    bool Shown(const std::string& part) const { return parts.at(part)->activeSelf(); }
};

// Builds the object tree and fills the panel's references by hand. The returned struct can be
// copied freely, because it holds only pointers into the scene; they are good for as long as that
// scene is.
Panel MakePanel(const std::string& name) {
    Panel p;
    auto& root = Thing(name);
    // The root stays inactive while the panel is wired up. SetResourcesAndActivate is what turns
    // it on, and a test can check that it did.
    root.SetActive(false);
    p.panel = &root.AddComponent<WinPanel>();
    WinPanel& w = *p.panel;
    // Three stars and three empty places, paired by index: an earned star shows the star, an
    // unearned one shows its place.
    for (int i = 0; i < 3; ++i) {
        auto& place = Thing("place" + std::to_string(i), &root.transform());
        auto& star = Thing("star" + std::to_string(i), &root.transform());
        w._starPlaces.emplace_back(&place.AddComponent<engine::Image>());
        w._stars.emplace_back(&star.AddComponent<engine::Image>());
        p.parts["place" + std::to_string(i)] = &place;
        p.parts["star" + std::to_string(i)] = &star;
    }
    // Makes a holder with its text as a child and writes both into the panel fields passed by
    // reference. The holder is what gets registered as a part, since it is the thing switched on
    // and off.
    const auto holder = [&](const std::string& what, engine::Ref<engine::GameObject>& h, engine::Ref<engine::Text>& t) {
        auto& object = Thing(what, &root.transform());
        h = &object;
        t = &TextOn(what + "Text", &object.transform());
        p.parts[what] = &object;
    };
    holder("boards", w._boardsHolder, w._boardsText);
    holder("coins", w._coinsHolder, w._coinsText);
    holder("gems", w._gemsHolder, w._gemsText);
    holder("xp", w._xpHolder, w._xpText);
    holder("logs", w._logsHolder, w._logsText);
    holder("treasures", w._treasuryHolder, w._treasuryText);
    auto& elo = Thing("elo", &root.transform());
    w._eloHolder = &elo;
    w._eloText = &TextOn("eloText", &elo.transform());
    w._eloAdded = &TextOn("eloAdded", &elo.transform());
    p.parts["elo"] = &elo;
    // The change of rating is registered by its text's own object, so its switch is checked apart
    // from that of the surrounding elo holder.
    p.parts["eloAdded"] = &w._eloAdded->gameObject();
    // The rows are siblings of the amounts, not their parents, so a row has to be switched in its
    // own right and is listed as a part of its own.
    for (const char* row : {"coinsAndBoards", "ratingAndXp", "treasuresAndLogs"}) p.parts[row] = &Thing(row, &root.transform());
    w.coinsAndBoardsHolder = p.parts["coinsAndBoards"];
    w.ratingAndXpHolder = p.parts["ratingAndXp"];
    w.treasuresAndLogsHolder = p.parts["treasuresAndLogs"];
    auto& next = ButtonOn("next");
    w._goToNextBattleButton = &next;
    p.parts["next"] = &next.gameObject();
    return p;
}

class WinPanelTest : public FlowFixture {};

// The results show the order of the pack's numbers: stars, rating, XP, Treasures, coins, boards,
// Logs and gems. A row shows when at least one of its two amounts is not zero, so 540 Logs alone
// bring up treasuresAndLogs. A rating change of -8 counts as not zero, while the empty pack hides
// the rating.
TEST_F(WinPanelTest, ShowsStarsAmountsAndTheRowsOfAmountsThatAreNotNought) {
    struct Row {
        const char* name;
        ResourcePack pack;
        std::vector<std::string> shown;
    };
    // This list also sets the order in which visible parts are collected, so the expected names of
    // a case must follow the same order for the vectors to be equal.
    const std::vector<std::string> all{"star0", "star1", "star2", "place0", "place1", "place2", "boards", "coins", "gems", "xp", "logs",
                                       "treasures", "elo", "eloAdded", "coinsAndBoards", "ratingAndXp", "treasuresAndLogs", "next"};
    for (const Row& r : std::vector<Row>{
             {"raid win, two stars, no plunder", ResourcePack(2, 8, 30, 0, 100, 150, 0, 0),
              {"star0", "star1", "place2", "boards", "coins", "xp", "elo", "eloAdded", "coinsAndBoards", "ratingAndXp", "next"}},
             {"raid win with Logs only", ResourcePack(3, 8, 5, 0, 100, 150, 540, 0),
              {"star0", "star1", "star2", "boards", "coins", "xp", "logs", "elo", "eloAdded", "coinsAndBoards", "ratingAndXp",
               "treasuresAndLogs", "next"}},
             {"raid loss", ResourcePack(0, -8, 3, 1520, 0, 0, 0, 0),
              {"place0", "place1", "place2", "xp", "treasures", "elo", "eloAdded", "ratingAndXp", "treasuresAndLogs", "next"}},
             {"give-up", ResourcePack(), {"place0", "place1", "place2", "next"}},
         }) {
        // A new panel for each case, so no switch left on by the case before can leak into the
        // result.
        Panel p = MakePanel(r.name);
        p.panel->SetResourcesAndActivate(r.pack);
        EXPECT_TRUE(p.panel->gameObject().activeSelf());
        std::vector<std::string> shown;
        for (const auto& part : all)
            if (p.Shown(part)) shown.push_back(part);
        EXPECT_EQ(shown, r.shown) << r.name;
    }
}

TEST_F(WinPanelTest, TheRatingIsShownWithItsChangeInTheChangesColour) {
    // The panel shows the rating as it stands in the profile and puts the change beside it: 1234
    // with (+8), not 1242.
    profile->Elo().SetValue(1234);
    Panel win = MakePanel("win");
    win.panel->SetResourcesAndActivate(ResourcePack(2, 8, 30, 0, 100, 150, 0, 0));
    EXPECT_EQ(win.panel->_eloText->text(), "1234");
    EXPECT_EQ(win.panel->_eloAdded->text(), "(+8)");
    EXPECT_EQ(win.panel->_eloAdded->color(), win.panel->_addEloColor);
    EXPECT_EQ(win.panel->_xpText->text(), "+30");
    EXPECT_EQ(win.panel->_coinsText->text(), "+100");
    Panel loss = MakePanel("loss");
    loss.panel->SetResourcesAndActivate(ResourcePack(0, -8, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(loss.panel->_eloAdded->text(), "(-8)");
    EXPECT_EQ(loss.panel->_eloAdded->color(), loss.panel->_substractEloColor);
}

class CampaignPanelTest : public WinPanelTest {
protected:
    void SetUp() override {
        // The game type must be set before the base set-up, which prepares the scene for it.
        gameType = GameType::Campaign;
        WinPanelTest::SetUp();
    }
};

// The 12 XP alone keep the shared row visible although the rating in it is hidden. The next-battle
// button is hidden here, while the raid cases above show it.
TEST_F(CampaignPanelTest, ACampaignWinHidesTheRatingAndTheNextBattle) {
    Panel p = MakePanel("campaign");
    p.panel->SetResourcesAndActivate(ResourcePack(3, 0, 12, 40, 80, 110, 70, 0));
    EXPECT_FALSE(p.Shown("elo"));
    EXPECT_FALSE(p.Shown("eloAdded"));
    EXPECT_FALSE(p.Shown("next"));
    EXPECT_TRUE(p.Shown("ratingAndXp"));
}

// The HUD on a battle scene with the lifecycle.
class UIManagerTest : public FlowFixture {
protected:
    // Both settings have to be in place before the base set-up, which does the building.
    void SetUp() override {
        withLifecycle = true;
        extraScene = [this] { BuildHud(); };
        FlowFixture::SetUp();
    }
    // Each run overwrites hud, win, lose and confirm, so they point to the HUD built last. A
    // pointer copied out before a scene is built again does not follow.
    void BuildHud() {
        auto& object = Thing("HUD");
        hud = &object.AddComponent<Quenth::UIManager>();
        auto& panel = Thing("TimerPanel");
        hud->_timerPanel = &panel;
        hud->_battleTimerText = &TextOn("Timer", &panel.transform());
        hud->_cancelButton = &ButtonOn("Cancel");
        hud->_nextBaseButton = &ButtonOn("NextBase");
        // Only a plain button stands here. These tests check whether the HUD shows or hides it,
        // and the speed change itself has its own fixture below.
        auto& speed = Thing("Speed");
        speed.AddComponent<engine::Button>();
        hud->_timeScaleButton = &speed;
        win = MakePanel("WinPanel");
        lose = MakePanel("LosePanel");
        hud->_winPanel = win.panel;
        hud->_losePanel = lose.panel;
        auto& dialog = Thing("Confirm");
        confirm = &dialog.AddComponent<UIConfirmMenu>();
        confirm->_confirmButton = &ButtonOn("Yes");
        confirm->_cancelButton = &ButtonOn("No");
        confirm->_description = &TextOn("Text", &dialog.transform());
    }
    // Runs one frame after the press, so that work put off to the next frame is done before the
    // test looks.
    void Click(engine::Button& button) {
        button.Press();
        Frames(1);
    }
    bool Shown(const engine::Ref<engine::Button>& button) const { return button->gameObject().activeSelf(); }

    Quenth::UIManager* hud = nullptr;
    Panel win, lose;
    UIConfirmMenu* confirm = nullptr;
};

TEST_F(UIManagerTest, TheCountdownShowsMinutesAndSeconds) {
    EXPECT_EQ(hud->_battleTimerText->text(), "00:05");
    // Only minutes within the hour are shown: 90 gives 1 and 30, while 3600 is 60 minutes and
    // wraps to 00:00.
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{{180, "03:00"}, {90, "01:30"}, {59, "00:59"}, {0, "00:00"}, {3600, "00:00"}})
        EXPECT_EQ(Quenth::UIManager::FormatTimer(seconds), text) << seconds;
    // Five seconds at 60 frames a second use up the opening countdown, and the text then starts on
    // the 180 seconds of the battle.
    Frames(60 * 5);
    EXPECT_EQ(hud->_battleTimerText->text(), "03:00");
}

TEST_F(UIManagerTest, LeavingBeforeTheStartGoesHomeWithNothingCounted) {
    EXPECT_TRUE(Shown(hud->_nextBaseButton));
    EXPECT_TRUE(Shown(hud->_cancelButton));
    hud->_cancelButton->Press();
    Frames(1);
    // The battle scene has been left by now, so the checks go through the runtime and stored state
    // and no longer touch the HUD.
    EXPECT_EQ(runtime->world().GetActiveScene().name(), "StartScene");
    EXPECT_THAT(LevelEvents(), ::testing::IsEmpty());
    EXPECT_EQ(analytics->Fired("Battle start"), 0);
    EXPECT_FALSE(PendingReward::IsPending());
    // The default of -1 comes back only if the key was never written, which tells an untouched
    // counter from one stored as zero.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BattleManager::LvlCountKey, -1), -1);
}

TEST_F(UIManagerTest, TheNextBaseButtonGoesToTheSearchUntilTheFirstShot) {
    hud->_nextBaseButton->Press();
    Frames(1);
    EXPECT_EQ(runtime->world().GetActiveScene().name(), "SelectionEnemy");
}

TEST_F(UIManagerTest, OnceStartedLeavingAsksAndAYesGivesUp) {
    // Raising the shot event is enough to start the battle for the HUD; no gun has to be fired.
    Decks::OnAnyGunShot().Invoke();
    EXPECT_FALSE(Shown(hud->_nextBaseButton));
    // The same button that went straight home before the start now only opens the question.
    Click(*hud->_cancelButton);
    EXPECT_TRUE(confirm->gameObject().activeSelf());
    EXPECT_EQ(confirm->_description->text(), "Do you want to lose the battle?");
    Click(*confirm->_cancelButton);  // no: the battle goes on
    EXPECT_FALSE(confirm->gameObject().activeSelf());
    EXPECT_FALSE(manager->GameOver());
    Click(*hud->_cancelButton);
    Click(*confirm->_confirmButton);
    EXPECT_TRUE(manager->GameOver());
    EXPECT_FALSE(Shown(hud->_cancelButton));  // hidden at the end
    // The result panel comes about a second after the end. At 60 frames a second, 61 frames are
    // just past that.
    Frames(61);
    EXPECT_TRUE(lose.panel->gameObject().activeSelf());
    EXPECT_FALSE(win.panel->gameObject().activeSelf());
    EXPECT_FALSE(hud->_timerPanel->activeSelf());
    EXPECT_FALSE(hud->_timeScaleButton->activeSelf());
    EXPECT_EQ(analytics->Fired("Battle end"), 1);
}

TEST_F(UIManagerTest, TheResultShowsTheOldRatingThenPaysEachCurrencyInOrder) {
    // Set before the listeners are added, so this change is not recorded as a payment. It also
    // shows that the reward is added to what was there: 10 and 100 make 110.
    profile->Coins().SetValue(10);
    std::vector<std::string> paid;
    // Each listener notes whether the win panel was already showing when its currency changed, so
    // one list checks both the order of payment and its place after the panel. The value pointer
    // is copied into the lambda, since the loop variable changes with each turn.
    for (auto* value : {&profile->Elo(), &profile->Xp(), &profile->Gems(), &profile->Coins(), &profile->Treasures(),
                        &profile->Logs(), &profile->Boards()})
        value->OnValueUpdate.Add([&paid, value, this](int) {
            paid.push_back(value->Name() + (win.panel->gameObject().activeSelf() ? " after the panel" : " before the panel"));
        });
    Decks::OnAnyGunShot().Invoke();
    manager->EndGame(BattleResult(ResourcePack(2, 8, 30, 5, 100, 150, 7, 0), Side::Friend), false);
    // The reward is held as pending from the moment the game ends until it is paid, while the
    // profile stays unchanged.
    EXPECT_TRUE(PendingReward::IsPending());
    EXPECT_THAT(paid, ::testing::IsEmpty());
    Frames(61);
    // The panel took its text before the payment, so it still reads 1000 although the profile
    // already holds 1008.
    EXPECT_EQ(win.panel->_eloText->text(), "1000");
    // Gems are in the list although the pack brings none: a payment of zero still raises the
    // update.
    EXPECT_THAT(paid, ElementsAre("Boards after the panel", "Logs after the panel", "Treasures after the panel", "Coins after the panel",
                                  "Gems after the panel", "Xp after the panel", "Elo after the panel"));
    EXPECT_EQ(profile->Elo().Value(), 1008);
    EXPECT_EQ(profile->Coins().Value(), 110);
    EXPECT_EQ(profile->Xp().Value(), 30);
    EXPECT_FALSE(PendingReward::IsPending());
}

class CampaignHudTest : public UIManagerTest {
protected:
    void SetUp() override {
        gameType = GameType::Campaign;
        UIManagerTest::SetUp();
    }
};

TEST_F(CampaignHudTest, NoNextBaseInTheCampaignAndLeaveOnlyAfterTheTutorial) {
    EXPECT_FALSE(Shown(hud->_nextBaseButton));
    EXPECT_FALSE(Shown(hud->_cancelButton));
    engine::PlayerPrefs::SetInt(TutorialExecutor::CompleteTutorialKey, 1);
    // The buttons are decided when the scene starts, so the finished tutorial shows only after the
    // scene is loaded again.
    runtime->world().LoadSceneNow("Battle");
    // Takes the HUD of the newly loaded scene.
    auto& again = Quenth::UIManager::Instance();
    EXPECT_FALSE(again._nextBaseButton->gameObject().activeSelf());
    EXPECT_TRUE(again._cancelButton->gameObject().activeSelf());
}

class TimescaleChangeButtonTest : public FlowFixture {
protected:
    // The object stays inactive until the speeds, the index and the label are set. Activating it
    // last lets the button write its first label from complete data.
    TimescaleChangeButton& Make(int start) {
        auto& object = Thing("Speed");
        object.SetActive(false);
        auto& button = object.AddComponent<TimescaleChangeButton>();
        button._timeScales = {1.0f, 2.0f, 3.0f};
        button.index = start;
        button._timescaleText = &TextOn("Label", &object.transform());
        object.SetActive(true);
        return button;
    }
};

TEST_F(TimescaleChangeButtonTest, EachPressMovesToTheNextSpeedAndRoundAgain) {
    auto& button = Make(0);
    EXPECT_EQ(button._timescaleText->text(), "1x");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    std::vector<std::string> labels;
    std::vector<float> scales;
    // Four presses over three speeds go past the end once: from index 0 to 1, 2, back to 0, then
    // 1.
    for (int i = 0; i < 4; ++i) {
        button.Toggle();
        labels.push_back(button._timescaleText->text());
        scales.push_back(engine::Time::timeScale());
    }
    EXPECT_THAT(labels, ElementsAre("2x", "3x", "1x", "2x"));
    EXPECT_THAT(scales, ElementsAre(2.0f, 3.0f, 1.0f, 2.0f));
}

// Built by hand because Make fixes the speeds. The label follows the first entry and drops
// needless zeros, while the real speed stays at 1 until a press.
TEST_F(TimescaleChangeButtonTest, ShowsAFractionalStartWithoutChangingTheSpeed) {
    auto& object = Thing("Speed");
    object.SetActive(false);
    auto& button = object.AddComponent<TimescaleChangeButton>();
    button._timeScales = {1.5f, 2.0f};
    button._timescaleText = &TextOn("Label", &object.transform());
    object.SetActive(true);
    EXPECT_EQ(button._timescaleText->text(), "1.5x");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TimescaleChangeButtonTest, HidingItRestoresTheSpeedItSetButNotATutorialPause) {
    auto& button = Make(0);
    button.Toggle();
    button.gameObject().SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    button.gameObject().SetActive(true);
    button.Toggle();
    // The scale no longer equals the 2 that the button had set. That difference tells the button
    // that something else owns the speed, so hiding it leaves the pause alone.
    engine::Time::SetTimeScale(0.0f);  // a tutorial pause
    button.gameObject().SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The time scale is reached through static calls and outlives the button, so the pause is
    // lifted before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace battle_test
