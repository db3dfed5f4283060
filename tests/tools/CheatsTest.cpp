// The cheat panel's actions on a real profile and village over a temporary data folder, and
// the two ways of opening the panel through scripted input.
#include <gtest/gtest.h>

#include <climits>
#include <thread>

#include "campaign/Campaign.h"
#include "campaign/ChapterProgression.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/loading/LoadingScreen.h"
#include "foundation/profile/PendingReward.h"
#include "foundation/save/BsonUtility.h"
#include "tests/village/VillageFixture.h"
#include "tools/cheats/CheatPanelCaller.h"
#include "tools/cheats/DebugOverlays.h"
#include "tools/cheats/GodMode.h"
#include "village/VillageDigest.h"

namespace {

// Runs cheat actions as direct calls on a live profile and village, then reads the result back
// from the profile, the campaign progress, the saved preferences or the village members. The
// fixture must boot before the GodMode component is made, because the tests act through both. A
// second fixture feeds keys and touches to a CheatPanelCaller and steps frames until the panel's
// active flag can be read. Campaign progress and preferences are reached through static calls, so
// the tests set their own starting values first.
class GodModeTest : public village_test::VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        Boot();
        MakeGod();
    }
    // Campaign progress is static and would outlive the fixture, so it is reset here before the
    // base class takes the village down.
    void TearDown() override {
        Campaign::Reset();
        VillageFixture::TearDown();
    }
    // Wires by hand the two input fields that LoadMap, SaveState and LoadState read their text
    // from. They are set before the first frame runs, so the component has them from its first
    // step on.
    void MakeGod() {
        engine::GameObject& root = engine::GameObject::Create("Cheats");
        god = &root.AddComponent<GodMode>();
        god->_mapIndexInputField = &engine::GameObject::Create("Map").AddComponent<engine::InputField>();
        god->_stateName = &engine::GameObject::Create("State").AddComponent<engine::InputField>();
        Frames(1);
    }
    // Looks up the experience a level starts at, with the level number as the row's key.
    // Expectations built on it follow the table when the balance changes.
    int ExpOf(int row) const { return Configs::Instance().GetConfigParameterInt("ExpLVL", std::to_string(row), "Exp"); }

    GodMode* god = nullptr;
};

// Gems are compared with their starting value, so the default amount does not matter. The second
// INT_MAX or INT_MIN would carry a plain int past its range; the sum has to stop at the limit
// instead of wrapping round to the other sign.
TEST_F(GodModeTest, ProfileValuesAddAndSaturate) {
    const int gems = profile->Gems().Value();
    god->AddGems(25);
    EXPECT_EQ(profile->Gems().Value(), gems + 25);
    god->AddLogs(INT_MAX);
    god->AddLogs(INT_MAX);
    EXPECT_EQ(profile->Logs().Value(), INT_MAX);
    god->AddElo(INT_MIN);
    god->AddElo(INT_MIN);
    EXPECT_EQ(profile->Elo().Value(), INT_MIN);
    god->AddBoards(10);
    god->AddCoins(11);
    god->AddTreasures(12);
    god->AddXP(13);
    // The starting amounts are not read here, so the sum has just a lower bound: 10 + 11 + 12 =
    // 33. Experience is checked exactly, which relies on a new profile starting at 0.
    EXPECT_EQ(profile->Boards().Value() + profile->Coins().Value() + profile->Treasures().Value() >= 33, true);
    EXPECT_EQ(profile->Xp().Value(), 13);
}

// A level is not stored by these cheats but follows from experience, so a step is judged by the
// experience it leaves: exactly the threshold of the row it lands on.
TEST_F(GodModeTest, LevelStepsStayInsideTheExperienceTable) {
    const int last = GodMode::LastLevel();
    ASSERT_EQ(last, 9);  // rows 0..9 of the shipped table
    struct Case {
        int startLevel;
        bool add;
        int value, expectedRow;
    };
    // Steps that overshoot are cut to the table: 3 + 100 ends at row 9 and 5 - 100 at row 0. A
    // negative amount passed to AddLevel steps down under the same lower limit, so 3 - 10 also
    // gives row 0.
    const Case cases[] = {
        {3, true, 1, 4}, {3, true, 100, last}, {3, false, 1, 2}, {5, false, 100, 0}, {3, true, -10, 0},
    };
    for (const Case& c : cases) {
        // Setting experience to a row's threshold must already count as that level. The assertion
        // after it confirms the starting point before the cheat is judged.
        profile->Xp().SetValue(ExpOf(c.startLevel));
        ASSERT_EQ(profile->Level().Value(), c.startLevel);
        if (c.add) god->AddLevel(c.value);
        else god->RemoveLevel(c.value);
        EXPECT_EQ(profile->Xp().Value(), ExpOf(c.expectedRow)) << c.startLevel << (c.add ? " +" : " -") << c.value;
    }
    // At the ends nothing changes.
    profile->Xp().SetValue(ExpOf(last) + 7);
    // The 7 points above the last threshold must survive. Writing the last row's value again would
    // take them from the player.
    god->AddLevel(1);
    EXPECT_EQ(profile->Xp().Value(), ExpOf(last) + 7);
    // Three points still belong to level 0, so going down has no lower row to reach and must not
    // round the experience down to the threshold.
    profile->Xp().SetValue(3);
    god->RemoveLevel(1);
    EXPECT_EQ(profile->Xp().Value(), 3);
}

// Steps go by position in the sorted list, while the value stored is the mission's own index. The
// two need not be equal, so expectations read the index from the list rather than count up by one.
TEST_F(GodModeTest, CampaignProgressStepsThroughTheSortedMissions) {
    const auto sorted = Campaign::SortedVillagesData();
    ASSERT_GE(sorted.size(), 2u);
    // -1 stands for no completed mission. A step back from it stays at -1, and the first step
    // forward lands on the first sorted mission.
    Campaign::SetLastCompletedCampaignIndex(-1);
    god->ChangeCompletedCampaignIndex(false);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), -1);
    god->ChangeCompletedCampaignIndex(true);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), sorted[0]->index);
    god->ChangeCompletedCampaignIndex(true);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), sorted[1]->index);
    // Two steps back from the second mission pass the first one and end at -1, not at index 0.
    god->ChangeCompletedCampaignIndex(false);
    god->ChangeCompletedCampaignIndex(false);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), -1);
    Campaign::SetLastCompletedCampaignIndex(sorted.back()->index);
    god->ChangeCompletedCampaignIndex(true);
    EXPECT_EQ(Campaign::LastCompletedCampaignIndex(), sorted.back()->index);
    // Going back a mission also lowers the last awarded chapter, here from 0 to -1.
    ChapterProgression::SetLastAwardedChapter(0);
    god->ChangeCompletedCampaignIndex(false);
    EXPECT_EQ(ChapterProgression::LastAwardedChapter(), -1) << "the chapter chests may be taken again";
}

// Amounts, played keys and a pending reward are all made to differ from a new profile first, so
// that a value ClearData forgets shows up afterwards.
TEST_F(GodModeTest, ClearDataLeavesWhatAFreshInstallHas) {
    god->AddGems(500);
    god->AddXP(900);
    engine::PlayerPrefs::SetInt("complete_tutorial", 1);
    engine::PlayerPrefs::SetInt("first_purchase", 1);
    engine::PlayerPrefs::SetInt(LoadingScreen::PrivacyAcceptedKey, 1);
    // A battle reward left unpaid would otherwise land in the fresh profile at the next start.
    PendingReward::Store(*profile, PendingReward::Amounts{.gems = 40});
    ASSERT_TRUE(PendingReward::IsPending());
    god->ClearData();

    EXPECT_EQ(profile->Gems().Value(), PlayerData::DefaultGems);
    EXPECT_EQ(profile->Elo().Value(), PlayerData::DefaultElo);
    EXPECT_EQ(profile->Xp().Value(), 0);
    // The keys come from GodMode's own list, so a key added there is covered here as well.
    // Acceptance of the privacy text is kept, since it is not a trace of play.
    for (const auto& key : GodMode::PlayedKeys()) EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LoadingScreen::PrivacyAcceptedKey), 1);
    EXPECT_FALSE(PendingReward::IsPending());

    // The village is rebuilt in the same run, down to two members in a fixed order. rfind with
    // position 0 is a starts-with test: type and number are pinned, and whatever follows the @ is
    // left open.
    const auto members = village().VillageMembers();
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(VillageDigest::MemberText(*members[0]).rfind("TownHall.0@", 0), 0u) << VillageDigest::MemberText(*members[0]);
    EXPECT_EQ(VillageDigest::MemberText(*members[1]).rfind("Shipyard.0@", 0), 0u) << VillageDigest::MemberText(*members[1]);
}

// The four rejected texts fail in different ways: nothing typed, no number, a number with a letter
// behind it, and a proper number that names no mission. The saved game type is set to Usual
// beforehand, so a wrongly accepted text would show as Campaign.
TEST_F(GodModeTest, LoadMapStartsOnlyAMissionThatExists) {
    GameStartType::SetSavedGameType(GameType::Usual);
    GameStartType::SetCampaignMapIndex(0);
    for (const char* text : {"", "abc", "3x", "999"}) {
        god->_mapIndexInputField->SetText(text);
        god->LoadMap();
        EXPECT_EQ(GameStartType::SavedGameType(), GameType::Usual) << text;
    }
    const int index = Campaign::SortedVillagesData().back()->index;
    god->_mapIndexInputField->SetText(std::to_string(index));
    god->LoadMap();
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Campaign);
    EXPECT_EQ(GameStartType::CampaignMapIndex(), index);
}

// Saving writes at once, but loading merely marks a state to be put in place by ApplyPendingState
// before the next boot. The extra gem added after saving tells the running profile from the saved
// one.
TEST_F(GodModeTest, ALoadedStateTakesEffectAtTheNextStart) {
    god->_stateName->SetText("before");
    god->AddGems(1000);
    const int saved = profile->Gems().Value();
    god->SaveState();
    god->AddGems(1);

    // An empty name, names that would lead out of the folder of states, and a name never saved
    // must leave nothing pending, which the check after the loop confirms.
    for (const char* bad : {"", "..", "../x", "missing"}) {
        god->_stateName->SetText(bad);
        god->LoadState();
    }
    EXPECT_FALSE(GodMode::ApplyPendingState());

    god->_stateName->SetText("before");
    god->LoadState();
    EXPECT_EQ(profile->Gems().Value(), saved + 1);  // nothing changes in this run

    // Acts out a restart in order: profile, cached scriptables and runtime go first, then the
    // files are swapped, then everything boots again from the same folder. Swapping under a live
    // runtime would leave the old values in memory.
    profile.reset();
    Scriptables::Forget();
    runtime.reset();
    ASSERT_TRUE(GodMode::ApplyPendingState());
    // The first call uses up the pending mark. If it stayed, later starts would keep going back to
    // the saved state and lose progress.
    EXPECT_FALSE(GodMode::ApplyPendingState());  // once
    runtime = atoll_test::BootEmptyRuntime(temp.path());
    Boot();
    EXPECT_EQ(profile->Gems().Value(), saved);
}

// A new game object starts active, so the first toggle hides the monitor and the second shows it
// again.
TEST_F(GodModeTest, TheFrameRateMonitorTogglesBackAndForth) {
    engine::GameObject& monitor = engine::GameObject::Create("Fps");
    god->_fpsMonitor = &monitor;
    god->ToggleFpsMonitor();
    EXPECT_FALSE(monitor.activeSelf());
    god->ToggleFpsMonitor();
    EXPECT_TRUE(monitor.activeSelf());
}

class CheatPanelCallerTest : public village_test::VillageFixture {
protected:
    void SetUp() override {
        VillageFixture::SetUp();
        panel = &engine::GameObject::Create("Panel");
        logger = &engine::GameObject::Create("Logger");
        engine::GameObject& root = engine::GameObject::Create("Caller");
        // The object stays inactive while its fields are filled in, so the caller does not wake
        // with an empty key combination or null panel. Activating it and stepping one frame starts
        // it with the full setup.
        root.SetActive(false);
        caller = &root.AddComponent<CheatPanelCaller>();
        caller->_combination = {engine::KeyCode::F1};
        caller->_tapFingersCount = 4;
        caller->_panel = panel;
        caller->_logger = logger;
        root.SetActive(true);
        Frames(1);
    }
    // Puts fingers down 50 units apart and gives them a frame to register before any movement. The
    // moved finger is lifted where it first landed, so comparing start and end points would miss
    // it; the movement has to be noticed during the hold.
    void Touch(int fingers, bool move, int holdFrames) {
        for (int f = 0; f < fingers; ++f) engine::InputFeed::TouchBegin(f, engine::Vector2(100.0f + 50 * f, 300));
        Frames(1);
        if (move) engine::InputFeed::TouchMove(0, engine::Vector2(180, 380));
        Frames(holdFrames);
        for (int f = 0; f < fingers; ++f) engine::InputFeed::TouchEnd(f, engine::Vector2(100.0f + 50 * f, 300));
        Frames(2);
    }
    engine::GameObject* panel = nullptr;
    engine::GameObject* logger = nullptr;
    CheatPanelCaller* caller = nullptr;
};

// Both objects are created active, so finding them inactive shows that the caller hid them when it
// started. F2 is pressed while the panel is open to show that a key outside the combination does
// not close it.
TEST_F(CheatPanelCallerTest, StartsHiddenAndF1TogglesPanelAndLogger) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(logger->activeSelf());
    engine::InputFeed::PressKey(engine::KeyCode::F1);
    Frames(3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(logger->activeSelf());
    engine::InputFeed::PressKey(engine::KeyCode::F2);
    Frames(3);
    EXPECT_TRUE(panel->activeSelf());
    engine::InputFeed::PressKey(engine::KeyCode::F1);
    Frames(3);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CheatPanelCallerTest, OnlyAQuickStillTapOfFourFingersOpensIt) {
    struct Case {
        const char* name;
        int fingers;
        bool move;
        int holdFrames;
        bool opens;
    };
    // The first three cases break one condition each: finger count, stillness or duration. The
    // last differs from them in that one point and opens the panel, so the refusals cannot come
    // from the rest of the setup.
    const Case cases[] = {
        {"three fingers", 3, false, 2, false},
        {"moved", 4, true, 2, false},
        {"held too long", 4, false, 40, false},
        {"four fingers", 4, false, 2, true},
    };
    for (const Case& c : cases) {
        // Hides the panel again and lets ten idle frames pass, so a tap is not judged together
        // with the one before it.
        panel->SetActive(false);
        Frames(10);
        Touch(c.fingers, c.move, c.holdFrames);
        EXPECT_EQ(panel->activeSelf(), c.opens) << c.name;
    }
}

// The console shows the newest lines, those a worker thread logged among them, and keeps only
// the newest while it is hidden.
TEST_F(CheatPanelCallerTest, TheLogConsoleShowsTheNewestLinesFromAnyThread) {
    engine::GameObject& console = engine::UI::CreateUIObject("Console");
    auto& lines = console.AddComponent<LogConsole>();
    lines.text = &console.AddComponent<engine::Text>();
    console.SetActive(false);
    for (int i = 0; i < 100; ++i) engine::Debug::Log("line {0}", i);
    std::thread([] { engine::Debug::LogWarning("from the worker"); }).join();
    console.SetActive(true);
    Frames(1);
    ASSERT_EQ(lines.lines().size(), LogConsole::MaxLines);
    EXPECT_EQ(lines.lines().front(), "line 71");
    EXPECT_EQ(lines.lines().back(), "warning: from the worker");
    EXPECT_NE(lines.text->text().find("line 99\n"), std::string::npos);
}

}  // namespace
