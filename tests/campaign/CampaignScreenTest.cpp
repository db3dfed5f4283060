// The campaign screen as the home scene builds it, over fixture mission folders: the chapter
// shown, the mission buttons' states, the progress bar and the chapter chest, the briefing, and
// the return to the screen after a late mission.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "army/AnimatedChest.h"
#include "army/CardCollectionController.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignMap.h"
#include "campaign/CampaignMapButton.h"
#include "campaign/CampaignScreen.h"
#include "campaign/ChapterProgression.h"
#include "campaign/MissionBriefing.h"
#include "content/UIBuild.h"
#include "content/campaign/CampaignScreenContent.h"
#include "content/catalogues/Catalogues.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/RuleIdFiller.h"
#include "ui/ClickableTip.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// This folder is itself the resources root for the set "none"; the named mission sets lie one
// level below it.
const fs::path kFixtures = fs::path(ATOLL_TEST_DIR) / "fixtures";
const fs::path kMissions = kFixtures / "missions";

// The shipped tables, whatever folder the missions come from.
std::vector<engine::TextAsset> ShippedTables() {
    // Each table is named by its file's stem, so a table's name changes when its file is renamed.
    // The order follows the directory iterator, which promises none, so nothing may rely on a
    // table's place in the list.
    std::vector<engine::TextAsset> tables;
    for (const auto& entry : fs::directory_iterator(fs::path(ATOLL_SOURCE_DIR) / "data" / "Configs")) {
        // Binary mode keeps the bytes as they are on disk, with no line-end translation on any
        // platform.
        std::ifstream in(entry.path(), std::ios::binary);
        // The empty braces make the end-of-stream iterator, so the whole file is taken, whitespace
        // included.
        tables.push_back({entry.path().stem().string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    return tables;
}

// What is saved before the home scene boots. The defaults describe a new player: no mission won
// (-1), no chest taken, the lowest level index and an ordinary battle behind them. The constructor
// lets a test name just the leading values, as in {4, 0}.
struct Progress {
    Progress(int last = -1, std::optional<int> awarded = std::nullopt, int playerLevel = 0, GameType from = GameType::Usual,
             int fromMission = 0)
        : lastCompleted(last), awardedChapter(awarded), level(playerLevel), battle(from), battleMission(fromMission) {}
    int lastCompleted;
    // Unset leaves the saved key unwritten, which differs from 0: 0 says that the chest of chapter
    // 0 has been taken.
    std::optional<int> awardedChapter;
    // A zero-based index, so 4 stands for the level shown as "5".
    int level;
    // The battle the home scene comes back from.
    GameType battle;
    int battleMission;
};

// Each Open builds a complete home scene over one mission set, and the helpers then read the
// widgets of that scene. Several tests call Open and TearDown in a loop, once per case. The log
// capture is not cleared between those cases, so an error count taken in a later case also covers
// the earlier ones.
class CampaignScreenTest : public ::testing::Test {
protected:
    // Undoes the process-wide state that Open sets: scriptables, configs, resources root and wall
    // clock. Tests that loop over cases call it themselves and the framework calls it once more at
    // the end, so every step must bear being repeated.
    void TearDown() override {
        Scriptables::Forget();
        Configs::Reset();
        runtime.reset();
        engine::Resources::SetRoot({});
        engine::Clock::SetWall(nullptr);
    }

    // The screen over the missions of `set` (a folder of fixtures/missions; "none" has none),
    // opened as the Play button opens it.
    void Open(const std::string& set, const Progress& progress = Progress(), bool show = true) {
        engine::Clock::SetWall(std::make_shared<engine::FakeWallClock>());
        // The runtime goes before the temporary folder because its data directory is inside that
        // folder.
        runtime.reset();
        temp.reset();
        // A new folder for each opening keeps what one case saved from being read by the next.
        temp.emplace("atoll-campaign-screen");
        engine::RuntimeOptions options;
        options.dataDir = temp->path();
        options.resourcesDir = set == "none" ? kFixtures : kMissions / set;
        runtime = std::make_unique<engine::Runtime>(options);
        Configs::Use(std::make_unique<Configs>(ShippedTables()));
        // The battle type and mission must be saved before Boot, because the screen decides while
        // the scene starts whether to open by itself.
        GameStartType::SetSavedGameType(progress.battle);
        GameStartType::SetCampaignMapIndex(progress.battleMission);
        // A fixed state makes random draws, such as the contents of a chest, repeat from run to
        // run.
        engine::Random::InitState(104);
        // A failed ASSERT returns from Open alone; the body of the calling test still runs on.
        ASSERT_TRUE(Scriptables::Register(content::ScriptablesList()));
        auto profile = PlayerData::Registered();
        // The level is set by way of experience: the value found at the level index is written as
        // the player's Xp.
        profile->Xp().SetValue(profile->Level().GetIndexedValue(progress.level));
        Campaign::SetLastCompletedCampaignIndex(progress.lastCompleted);
        if (progress.awardedChapter) engine::PlayerPrefs::SetInt(ChapterProgression::LastAwardedChapterKey, *progress.awardedChapter);
        // The builder runs during Boot, so screen is filled in only from then on. It points into
        // the scene and must not be used once the runtime is gone.
        runtime->world().RegisterScene("Home", [this](engine::Scene&) {
            engine::GameObject& canvas = content::ui::Canvas("StartCanvas");
            engine::UI::CreateUIObject("SafeArea", &canvas.transform()).AddComponent<SafeAreaSingletone>();
            screen = &content::campaign::BuildCampaignScreen(canvas.transform(), nullptr);
        });
        // An empty scene is enough for the battle button to have somewhere to go.
        runtime->world().RegisterScene("Game", [](engine::Scene&) {});
        runtime->Boot("Home");
        // This frame lets the start steps run while the screen is still hidden, so a test passing
        // show = false sees whether the screen opened by itself.
        Frames(1);
        if (show) {
            screen->gameObject().SetActive(true);
            Frames(3);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.0f / 60.0f);
    }
    CampaignMap& Map() const { return *screen->_campaignMap; }
    ChapterProgression& Bar() const { return *screen->_chapterProgression; }
    std::vector<CampaignMapButton*> Buttons() const { return Map().Buttons(); }
    // A part that is not assigned counts as hidden, so a check never dereferences null.
    static bool Shown(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
    // Greyness is read from the image's material: a locked look sets one, the normal look has
    // none.
    static bool Grey(const CampaignMapButton& b) { return b.image->material != nullptr; }
    static bool Enabled(const CampaignMapButton& b) { return b.button->interactable(); }
    // Joins both labels into one string such as "Chapter 1 3/5". One test reads the mission count
    // from a fixed position in it, so the format matters.
    std::string BarText() const { return Bar().chapterName->text() + " " + Bar().sliderText->text(); }
    // Sums over all unit types, so a chest's payout can be measured whichever units it drew.
    static int AllCards() {
        int n = 0;
        for (const auto& [type, count] : CardCollectionController::UnitsCards()->Value()) n += count;
        return n;
    }
    int Errors() const { return log.Count(engine::LogType::Error); }

    template <class T>
    static int Count() {
        int n = 0;
        // Inactive objects are searched too, so a hidden component counts as present.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            n += static_cast<int>(root->GetComponentsInChildren<T>(true).size());
        return n;
    }

    // Optional because Open replaces it for every opening.
    std::optional<atoll_test::TempDir> temp;
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    // Owned by the scene, not by the fixture.
    CampaignScreen* screen = nullptr;
};

TEST_F(CampaignScreenTest, ANewPlayerSeesChapterOneWithOnlyTheFirstMissionOpen) {
    Open("campaign");
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 5u);
    const CampaignMapButton& first = *buttons[0];
    EXPECT_TRUE(Shown(first.glow));
    EXPECT_TRUE(Shown(first.recommendedPowerPopup));
    EXPECT_EQ(first.missionName->text(), "Mission 0");
    EXPECT_EQ(first.recommendedPower->text(), "10");
    EXPECT_TRUE(Enabled(first));
    EXPECT_FALSE(Grey(first));
    // The later missions are grey and cannot be pressed themselves, yet their popup button is
    // shown.
    for (std::size_t k = 1; k < buttons.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Grey(*buttons[k]));
        EXPECT_FALSE(Enabled(*buttons[k]));
        EXPECT_TRUE(Shown(buttons[k]->popupButton));
        EXPECT_FALSE(Shown(buttons[k]->completedCheckmark));
        EXPECT_FALSE(Shown(buttons[k]->glow));
    }
    EXPECT_EQ(BarText(), "Chapter 1 0/5");
    EXPECT_FALSE(Bar().RewardEnabled());
    EXPECT_EQ(Map().ScrollTargetPosition(), 0);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(CampaignScreenTest, TheChapterShownFollowsTheProgressAndTheChestsTaken) {
    // "campaign": chapter 0 holds missions 0-4, chapter 1 missions 5-7.
    const struct {
        int lastCompleted;
        // The highest chapter whose chest was taken, or unset when none was.
        std::optional<int> awarded;
        const char* bar;
        bool chest;
        // A position within the chapter, not a mission index. With mission 6 won, chapter 1 has
        // missions 5 and 6 done, so the target is position 2, mission 7.
        int scrollTo;
    } cases[] = {
        {2, std::nullopt, "Chapter 1 3/5", false, 3},
        {4, std::nullopt, "Chapter 1 5/5", true, 4},  // a finished chapter waits for its chest
        {4, 0, "Chapter 2 0/3", false, 0},
        {6, 0, "Chapter 2 2/3", false, 2},
        {7, 0, "Chapter 2 3/3", true, 0},  // the last chest of the campaign
        {7, 1, "Chapter 2 3/3", false, 2},
    };
    for (const auto& c : cases) {
        // The -9 only marks an unset value in the failure message; no case uses it as a chapter.
        SCOPED_TRACE(testing::Message() << "last " << c.lastCompleted << " awarded " << c.awarded.value_or(-9));
        Open("campaign", {c.lastCompleted, c.awarded});
        EXPECT_EQ(BarText(), c.bar);
        EXPECT_EQ(Bar().RewardEnabled(), c.chest);
        EXPECT_EQ(Shown(Bar().chestGlow), c.chest);
        EXPECT_EQ(Bar().chestButton->interactable(), c.chest);
        EXPECT_EQ(Map().ScrollTargetPosition(), c.scrollTo);
        const auto buttons = Buttons();
        // "Chapter 1 " takes ten characters, so position 10 holds the number of missions done:
        // "Chapter 1 3/5" gives 3. This works while chapter number and count are single digits.
        const int done = std::stoi(std::string(c.bar).substr(10, 1));
        for (int k = 0; k < static_cast<int>(buttons.size()); ++k)
            EXPECT_EQ(Shown(buttons[static_cast<std::size_t>(k)]->completedCheckmark), k < done) << k;
        EXPECT_EQ(Errors(), 0);
        TearDown();
    }
}

TEST_F(CampaignScreenTest, TakingAChaptersChestPaysAHugeBoxOnceAndMovesToTheNextChapter) {
    // Mission 4 is the last of chapter 0 and no chest is recorded as taken, so the chest is
    // waiting.
    Open("campaign", {4});
    const int cards = AllCards();
    Bar().chestButton->Press();
    Frames(1);
    // The key stores the index of the paid chapter, 0, while the label calls it Chapter 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ChapterProgression::LastAwardedChapterKey), 0);
    const int huge = Configs::Instance().GetChest(Enums::ChestType::HugeBox, 0)->count;
    EXPECT_EQ(AllCards(), cards + huge);
    EXPECT_EQ(BarText(), "Chapter 2 0/3");
    EXPECT_EQ(Buttons().size(), 3u);
    // Both routes are tried: through the button, then straight into CollectReward, which does not
    // depend on the button being interactable.
    Bar().chestButton->Press();
    Bar().CollectReward();
    EXPECT_EQ(AllCards(), cards + huge) << "a second tap pays nothing";
}

TEST_F(CampaignScreenTest, TheLastChestIsOfferedOnceAndTheLastChapterStays) {
    for (const char* set : {"campaign", "single"}) {
        SCOPED_TRACE(set);
        const int last = std::string(set) == "single" ? 0 : 7;
        // In "single" the last chest is that of chapter 0, so nothing may be awarded beforehand.
        // In "campaign" chapter 0 must already be paid, or its chest would be offered before that
        // of chapter 1.
        Open(set, {last, std::string(set) == "single" ? std::nullopt : std::optional(0)});
        ASSERT_TRUE(Bar().RewardEnabled());
        // Kept from before the press: with no next chapter the bar has to read the same
        // afterwards.
        const std::string bar = BarText();
        Bar().chestButton->Press();
        Frames(1);
        EXPECT_EQ(BarText(), bar);
        EXPECT_FALSE(Bar().RewardEnabled());
        EXPECT_EQ(CampaignScreen::ChapterToShow(), std::string(set) == "single" ? 0 : 1);
        EXPECT_EQ(Errors(), 0);
        TearDown();
    }
}

TEST_F(CampaignScreenTest, ARequiredLevelLocksTheNextMissionUntilTheLevelBeforeIt) {
    // Mission 4 needs level 5 (index 4).
    const struct {
        int level;
        // Index 3 is level 4, one short of the required 5, so the mission is locked; index 4 is
        // level 5 and opens it.
        bool locked;
    } cases[] = {{3, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Open("campaign", {3, std::nullopt, c.level});
        CampaignMapButton& next = *Buttons().at(4);
        EXPECT_EQ(next.ShowsTip(), c.locked);
        EXPECT_EQ(Shown(next.requiredLevelPanel), c.locked);
        EXPECT_EQ(Grey(next), c.locked);
        // A mission locked by level stays pressable, unlike the missions further ahead, because
        // the press is what opens its tip.
        EXPECT_TRUE(Enabled(next));
        EXPECT_EQ(Shown(next.glow), !c.locked);
        if (c.locked) {
            EXPECT_EQ(next.requiredLevel->text(), "5");
        }
        next.button->Press();
        Frames(1);
        // The open tip is recognised by its invisible button, which exists once in the scene while
        // the tip is up.
        EXPECT_EQ(Count<ClickableTip::CliclableInvisibleButton>(), c.locked ? 1 : 0) << "the tip opens";
        EXPECT_EQ(screen->_missionBriefing->gameObject().activeSelf(), !c.locked) << "a locked mission never briefs";
        TearDown();
    }
}

TEST_F(CampaignScreenTest, AButtonShowsTheMissionsIndexAndTakesItsPositionAsItsId) {
    Open("campaign", {4, 0});
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<std::string> shown, ids;
    for (const auto* b : buttons) {
        shown.push_back(b->indexText->text());
        // A missing id becomes an empty string, so it shows up as a mismatch in the comparison
        // below instead of throwing.
        ids.push_back(b->IdFiller->GetId().value_or(""));
    }
    EXPECT_THAT(shown, ElementsAre("5", "6", "7"));
    // The index text runs through the whole campaign, but the ids restart at 0 in each chapter, so
    // the same id names a different mission once the chapter changes.
    EXPECT_THAT(ids, ElementsAre("campaign.mission.0", "campaign.mission.1", "campaign.mission.2"));
}

TEST_F(CampaignScreenTest, TheBriefingShowsThePressedMissionAndItsBattleButtonStartsIt) {
    Open("campaign", {0, std::nullopt, 1});
    Buttons().at(1)->button->Press();
    MissionBriefing& briefing = *screen->_missionBriefing;
    ASSERT_TRUE(briefing.gameObject().activeSelf());
    EXPECT_EQ(briefing._title->text(), "Mission 1");
    EXPECT_EQ(briefing._description->text(), "Briefing 1.");
    EXPECT_EQ(briefing._recommendedPower->text(), "20");
    EXPECT_EQ(briefing._rewardCoins->text(), "5");
    EXPECT_EQ(briefing._rewardBoards->text(), "10");
    // The scene change needs the following frame. After it the briefing belongs to a scene that
    // has been left, so only saved state is read.
    briefing.GoToBattle();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game");
    // Open saved Usual and mission 0, so Campaign and 1 here must have been written by the battle
    // button.
    EXPECT_EQ(GameStartType::SavedGameType(), GameType::Campaign);
    EXPECT_EQ(GameStartType::SavedRewardType(), RewardType::Campaign);
    EXPECT_EQ(GameStartType::CampaignMapIndex(), 1);
}

TEST_F(CampaignScreenTest, ABriefingForNoMissionStaysHiddenWithAnError) {
    Open("campaign", {7, 1});
    // The set ends at mission 7, which makes 8 the first index without a mission.
    screen->_missionBriefing->Show(8);
    EXPECT_FALSE(screen->_missionBriefing->gameObject().activeSelf());
    EXPECT_EQ(Errors(), 1);
}

TEST_F(CampaignScreenTest, ACampaignWithoutMissionsShowsAnEmptyMapWithOneError) {
    Open("none");
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(BarText(), "Chapter 1 0/0");
    // Zero of zero missions does not count as a finished chapter, so no chest is offered.
    EXPECT_FALSE(Bar().RewardEnabled());
    EXPECT_THAT(log.Of(engine::LogType::Error), ElementsAre(HasSubstr("No mission")));
}

TEST_F(CampaignScreenTest, AChapterWithMoreMissionsThanPlacesDrawsTheFirstOnesWithOneError) {
    Open("nine");
    EXPECT_EQ(Buttons().size(), static_cast<std::size_t>(content::campaign::PlaceCount));
    // Fatal, because the next line takes the first error from the list.
    ASSERT_EQ(Errors(), 1);
    EXPECT_THAT(log.Of(engine::LogType::Error).front(), HasSubstr("Chapter 0 has 9 missions"));
    // The bar counts all nine missions, including those that got no button.
    EXPECT_EQ(BarText(), "Chapter 1 0/9");
}

TEST_F(CampaignScreenTest, AnOutOfRangeAwardedChapterIsClampedWithAWarning) {
    Open("campaign", {4, 5});
    // The set has chapters 0 and 1, so the saved 5 is brought down to 1 and written back, not
    // merely corrected in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ChapterProgression::LastAwardedChapterKey), 1);
    EXPECT_THAT(log.Of(engine::LogType::Warning), testing::Contains(HasSubstr("LastAwardedChapter")));
}

TEST_F(CampaignScreenTest, BackFromTheEighthMissionOrLaterTheScreenOpensAgain) {
    const struct {
        GameType type;
        int mission;
        bool opens;
    } cases[] = {{GameType::Campaign, 6, false}, {GameType::Campaign, 7, true}, {GameType::Usual, 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        // The index is zero-based, so 7 is the eighth mission. Passing false leaves the screen as
        // the scene start left it; the same index after a Usual battle does not open it.
        Open("campaign", {c.mission, std::nullopt, 0, c.type, c.mission}, false);
        EXPECT_EQ(screen->gameObject().activeSelf(), c.opens);
        TearDown();
    }
}

TEST_F(CampaignScreenTest, AWonMissionRebuildsTheOpenMap) {
    Open("campaign", {0, std::nullopt, 1});
    EXPECT_EQ(BarText(), "Chapter 1 1/5");
    Campaign::SetLastCompletedCampaignIndex(1);
    // No frame runs in between: the map is rebuilt within the call that sets the index. The
    // buttons are fetched again afterwards, since a rebuild may replace the earlier ones.
    EXPECT_EQ(BarText(), "Chapter 1 2/5");
    EXPECT_TRUE(Shown(Buttons().at(1)->completedCheckmark));
}

}  // namespace
