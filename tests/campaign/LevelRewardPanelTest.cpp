// The level-up panel over a small "Progression" table: every level paid once, in order, each
// on its own panel, across restarts and kills; the chest's cards at payment and its opening at
// close; the tutorial's first reward; the XP tip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "army/AnimatedChest.h"
#include "army/CardCollectionController.h"
#include "army/LevelRewardCard.h"
#include "campaign/LevelRewardPanel.h"
#include "campaign/XPTip.h"
#include "campaign/XpToLevel.h"
#include "content/army/ArmyTemplates.h"
#include "content/catalogues/Catalogues.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/layout/SafeAreaSingletone.h"
#include "foundation/profile/PendingReward.h"
#include "foundation/profile/PendingRewardPayer.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs the level-up panel inside a real runtime whose saves lie in a temporary folder. Boot starts
// a run over a folder, OpenHome loads the scene that builds the panel, ReachLevel writes XP, and
// Frames gives the panel time to act before a test reads the wallet, the cards or the saved mark.
// What carries over between runs lies in the folder, so booting again on it acts as a restart, and
// booting on a copy taken midway acts as a kill. The first OpenHome sets the mark from which later
// levels count as unpaid, so its place relative to ReachLevel decides what is paid.
const fs::path kData = fs::path(ATOLL_SOURCE_DIR) / "data";

// Level 0 and 4 pay nothing; level 6 has no row (the XP table goes on to 9).
constexpr const char* kProgression =
    "Level,Unit1,Unit2,Building1,Building2,Chest,Coins,Boards,Gems,CardUnit,CardCount\n"
    "0,,,,,,0,0,0,,\n"
    "1,uSailor,,bBarracks,,SmallBox,100,200,5,,\n"
    "2,,,,,,10,20,1,,\n"
    "3,,,,,LargeBox,30,40,2,uAFlockOfShards,7\n"
    "4,,,,,,0,0,0,,\n"
    "5,uThrower,,,,,50,60,3,,";

// Groups the three currencies so that one comparison covers them all; the stream operator makes a
// failed comparison print readable amounts.
struct Wallet {
    int coins = 0, boards = 0, gems = 0;
    bool operator==(const Wallet&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Wallet& w) {
        return out << w.coins << " Coins " << w.boards << " Boards " << w.gems << " Gems";
    }
};

// The shipped XP thresholds: 0, 200, 500, 1000, 1900, 3300, ...
int XpOf(int level) { return Configs::Instance().GetConfigColumnInt(PlayerData::ExpTable, 1).at(static_cast<std::size_t>(level)); }

class LevelRewardPanelTest : public ::testing::Test {
protected:
    // The fake wall clock goes in before Boot, so the runtime never starts on the real one.
    void SetUp() override {
        engine::Clock::SetWall(std::make_shared<engine::FakeWallClock>());
        Boot(temp.path());
    }
    // The card flags, scriptables, configs, resource root and clock are static and outlive the
    // fixture, so they are put back here. Otherwise one test's settings would leak into the next.
    void TearDown() override {
        LevelRewardCard::ShowOpening = true;
        LevelRewardCard::ShowCheckMark = false;
        Scriptables::Forget();
        Configs::Reset();
        runtime.reset();
        engine::Resources::SetRoot({});
        engine::Clock::SetWall(nullptr);
    }

    // A new run of the game on `folder`: the boot object pays what a kill left, then the home
    // scene waits for OpenHome.
    void Boot(const fs::path& folder) {
        // The old panel belongs to the world that is about to be destroyed. The pointer stays null
        // until OpenHome builds a new one, so a test must not touch the panel between Boot and
        // OpenHome.
        panel = nullptr;
        Scriptables::Forget();
        Configs::Reset();
        runtime.reset();
        engine::RuntimeOptions options;
        options.dataDir = folder;
        options.resourcesDir = kData;
        runtime = std::make_unique<engine::Runtime>(options);
        std::vector<engine::TextAsset> tables = engine::Resources::LoadAllText(Configs::DefaultFolderName);
        // Only the Progression text is swapped, and before Configs is built from the tables. The
        // XP thresholds and chests therefore stay the shipped ones.
        for (auto& table : tables)
            if (table.name == Configs::Progression) table.text = kProgression;
        Configs::Use(std::make_unique<Configs>(tables));
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(27);
        runtime->world().RegisterScene("Boot", [](engine::Scene&) {
            engine::GameObject::Create("Boot").AddComponent<PendingRewardPayer>();
        });
        // The panel is built inside the scene's own callback, so each load of the home scene makes
        // a new one and `panel` follows it.
        runtime->world().RegisterScene("StartScene", [this](engine::Scene&) { BuildPanel(); });
        runtime->world().RegisterScene("Game", [](engine::Scene&) {});
        ASSERT_TRUE(Scriptables::Register(content::ScriptablesList()));
        // Fetched again on each Boot, because the assets were just registered anew and the earlier
        // profile belongs to the previous run.
        profile = PlayerData::Registered();
        runtime->Boot("Boot");
        Frames(1);
    }
    // The component sits on the holder while `_panel` is its child, so switching the child off
    // leaves the component on an active object that still gets frames.
    void BuildPanel() {
        engine::GameObject& canvas = engine::UI::CreateUIObject("Canvas", nullptr);
        engine::UI::CreateUIObject("SafeArea", &canvas.transform()).AddComponent<SafeAreaSingletone>();
        engine::GameObject& holder = engine::UI::CreateUIObject("LevelUp", &canvas.transform());
        engine::GameObject& shown = engine::UI::CreateUIObject("Panel", &holder.transform());
        auto& level = engine::UI::CreateUIObject("Level", &shown.transform()).AddComponent<engine::Text>();
        engine::GameObject& content = engine::UI::CreateUIObject("Cards", &shown.transform());
        auto& confirm = engine::UI::CreateUIObject("Confirm", &shown.transform()).AddComponent<engine::Button>();
        auto& closer = engine::UI::CreateUIObject("Closer", &shown.transform()).AddComponent<engine::Button>();
        // The references are set only after AddComponent returns, so panel code running inside
        // that call would find them unset.
        auto& component = holder.AddComponent<LevelRewardPanel>();
        component._panel = &shown;
        component._levelText = &level;
        component._contentHandler = &content.transform();
        component._confirmButton = &confirm;
        component._invisibleButton = &closer;
        component._levelRewardCard = content::army::LevelRewardCardTemplate();
        panel = &component;
    }
    // Two steps let the scene change and the new panel start, so the mark can be read as soon as
    // this returns.
    void OpenHome() {
        engine::SceneManager::LoadScene("StartScene");
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.0f / 60.0f);
    }
    // The step after the press finishes the close. If another level is waiting, tests step once
    // more before reading ShownLevel.
    void Close() {
        panel->_confirmButton->Press();
        Frames(1);
    }
    // Sets the total XP to the level's exact threshold rather than adding to it: ReachLevel(3)
    // writes 1000 whatever was there before.
    void ReachLevel(int level) { profile->Xp().SetValue(XpOf(level)); }
    Wallet Money() const { return {profile->Coins().Value(), profile->Boards().Value(), profile->Gems().Value()}; }
    static int Cards(UnitType type) {
        const auto& cards = CardCollectionController::UnitsCards()->Value();
        const auto it = cards.find(type);
        return it == cards.end() ? 0 : it->second;
    }
    // Adds up copies, not kinds of unit, so seven cards of one unit count as 7.
    static int AllCards() {
        int n = 0;
        for (const auto& [type, count] : CardCollectionController::UnitsCards()->Value()) n += count;
        return n;
    }
    // Gives the zero-based level index, or -1 while no panel is open.
    int ShownLevel() const { return panel->Shown() ? panel->Shown()->level : -1; }
    static void SetTutorialCompleted(bool done) {
        engine::PlayerPrefs::SetInt(TutorialExecutor::CompleteTutorialKey, done ? 1 : 0);
        engine::PlayerPrefs::Save();
    }
    // Searches from the scene's roots, so an opening is counted wherever it was attached.
    int Openings() const {
        int n = 0;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            n += static_cast<int>(root->GetComponentsInChildren<AnimatedChest>(true).size());
        return n;
    }
    // Every file of a data folder, as the disk holds it now.
    static std::map<std::string, std::string> Disk(const fs::path& folder) {
        // Keys are paths relative to the folder, so Write can lay the same files out under another
        // one. Binary mode keeps the bytes exact.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                files[fs::relative(entry.path(), folder).string()] = {std::istreambuf_iterator<char>(in), {}};
            }
        return files;
    }
    static void Write(const fs::path& folder, const std::map<std::string, std::string>& files) {
        for (const auto& [name, text] : files) {
            // An output stream does not create missing folders, so the parents are made first. The
            // temporary stream closes at the end of its statement, which puts the whole file on
            // disk before a Boot reads it.
            fs::create_directories((folder / name).parent_path());
            std::ofstream(folder / name, std::ios::binary) << text;
        }
    }

    // Declared first and so destroyed last, after everything that may still use the folder.
    atoll_test::TempDir temp{"atoll-levelup"};
    atoll_test::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<PlayerData> profile;
    // Not owned: it points into the home scene and is valid only while that scene is loaded.
    LevelRewardPanel* panel = nullptr;
};

// XP is at level 2 before home has ever been opened, so the first start writes 2 as the mark
// instead of paying levels 1 and 2.
TEST_F(LevelRewardPanelTest, AFirstStartTakesTheCurrentLevelAndPaysNothingForThePast) {
    ReachLevel(2);
    const Wallet before = Money();
    OpenHome();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(LevelRewardPanel::LastAwardedLevel(), 2);
}

TEST_F(LevelRewardPanelTest, ALevelUpAtHomeIsPaidOnceAndNotAgainAtTheNextStart) {
    OpenHome();
    const Wallet before = Money();
    ReachLevel(1);
    EXPECT_FALSE(panel->IsShown()) << "paid in the panel's next frame, not inside the XP write";
    Frames(1);
    ASSERT_TRUE(panel->IsShown());
    // The text shows the level counted from one, so index 1 reads "2".
    EXPECT_EQ(panel->_levelText->text(), "2");
    EXPECT_EQ(Money(), (Wallet{before.coins + 100, before.boards + 200, before.gems + 5}));
    EXPECT_EQ(LevelRewardPanel::LastAwardedLevel(), 1);
    // Sailor, Barracks, the chest, Gems, Coins, Boards.
    EXPECT_EQ(panel->RewardCards().size(), 6u);
    Close();
    EXPECT_FALSE(panel->IsShown());

    const Wallet paid = Money();
    // The same folder is used again, so both the money and the mark must have reached the disk for
    // the second run to stay quiet.
    Boot(temp.path());
    OpenHome();
    Frames(3);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(Money(), paid);
}

TEST_F(LevelRewardPanelTest, ALevelReachedInBattleIsPaidAtTheNextHomeStart) {
    // This first visit sets the mark at level 0. Without it, the start after the battle would
    // count as the first one and pay nothing.
    OpenHome();
    engine::SceneManager::LoadScene("Game");
    Frames(1);
    const Wallet before = Money();
    ReachLevel(2);
    EXPECT_EQ(Money(), before);
    Boot(temp.path());  // the game closed in battle
    OpenHome();
    Frames(1);
    EXPECT_EQ(ShownLevel(), 1);
    Close();
    Frames(1);
    EXPECT_EQ(ShownLevel(), 2);
    // Both rows are paid by now: 100 + 10 Coins, 200 + 20 Boards and 5 + 1 Gems.
    EXPECT_EQ(Money(), (Wallet{before.coins + 110, before.boards + 220, before.gems + 6}));
}

TEST_F(LevelRewardPanelTest, LevelsAreShownOneAfterAnotherInRisingOrderSkippingEmptyRows) {
    OpenHome();
    const Wallet before = Money();
    ReachLevel(5);
    std::vector<int> shown;
    // The bound keeps a panel that reopens forever from hanging the test.
    for (int guard = 0; guard < 10; ++guard) {
        Frames(1);
        if (!panel->IsShown()) break;
        shown.push_back(ShownLevel());
        Close();
    }
    EXPECT_THAT(shown, ElementsAre(1, 2, 3, 5));  // 4 pays nothing and shows no panel
    // Rows 1, 2, 3 and 5 add up to 100 + 10 + 30 + 50 = 190 Coins, 200 + 20 + 40 + 60 = 320 Boards
    // and 5 + 1 + 2 + 3 = 11 Gems.
    EXPECT_EQ(Money(), (Wallet{before.coins + 190, before.boards + 320, before.gems + 11}));
    EXPECT_EQ(LevelRewardPanel::LastAwardedLevel(), 5);
}

TEST_F(LevelRewardPanelTest, ALevelUpWhileAPanelIsOpenWaitsForItsClose) {
    OpenHome();
    ReachLevel(1);
    Frames(1);
    ReachLevel(2);
    Frames(3);
    EXPECT_EQ(ShownLevel(), 1);
    Close();
    Frames(1);
    EXPECT_EQ(ShownLevel(), 2);
}

TEST_F(LevelRewardPanelTest, AChestsCardsArriveAtPaymentAndItsOpeningPlaysAtCloseOnlyAfterTheTutorialAboveLevelOne) {
    const struct {
        int level;
        bool tutorialDone;
        int openings;
    } cases[] = {{1, true, 0}, {3, false, 0}, {3, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " tutorial " << c.tutorialDone);
        atoll_test::TempDir folder{"atoll-levelup-chest"};
        Boot(folder.path());
        SetTutorialCompleted(c.tutorialDone);
        // Set before the first OpenHome, so the level below becomes the mark and only the tested
        // level is due. For level 3 that means 500 XP first, then 1000.
        ReachLevel(c.level - 1);
        OpenHome();
        const int cards = AllCards();
        const int shards = Cards(UnitType::AFlockOfShards);
        ReachLevel(c.level);
        Frames(1);
        ASSERT_EQ(ShownLevel(), c.level);
        const int chest = Configs::Instance().GetChest(*Configs::Instance().GetLevelChest(c.level), c.level)->count;
        // Row 3 also grants seven cards of a named unit, on top of what the chest draws.
        const int paidCards = c.level == 3 ? 7 : 0;
        EXPECT_EQ(AllCards(), cards + chest + paidCards) << "added when the panel opens";
        // Exact equality also requires that the chest's own draw adds no card of this unit.
        EXPECT_EQ(Cards(UnitType::AFlockOfShards), shards + paidCards);
        EXPECT_EQ(Openings(), 0);
        Close();
        EXPECT_EQ(Openings(), c.openings);
        EXPECT_EQ(AllCards(), cards + chest + paidCards) << "closing adds nothing";
    }
}

TEST_F(LevelRewardPanelTest, AMissingRowPaysNothingLogsOnceAndTheMarkMovesOn) {
    // Makes 5 the mark at the first start, so level 6 is the only one due and its absent row is
    // the only thing under test.
    ReachLevel(5);
    OpenHome();
    const Wallet before = Money();
    ReachLevel(6);
    Frames(3);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(LevelRewardPanel::LastAwardedLevel(), 6);
    int errors = 0;
    for (const auto& line : log.Of(engine::LogType::Error)) errors += line.find("Progression") != std::string::npos;
    // One error after three frames shows that the missing row is not tried again on each frame.
    EXPECT_EQ(errors, 1);
}

TEST_F(LevelRewardPanelTest, AnOutOfRangeMarkIsClampedWithAWarning) {
    // The top bound is 9, the last level of the XP table; the bottom one is -1, just under level
    // 0. The clamped value is also written back to the preferences, so the stored mark is
    // corrected by reading it.
    for (const auto& [saved, read] : std::vector<std::pair<int, int>>{{42, 9}, {-5, -1}}) {
        engine::PlayerPrefs::SetInt(LevelRewardPanel::LastAwardedLevelKey, saved);
        EXPECT_EQ(LevelRewardPanel::LastAwardedLevel(), read) << saved;
        EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelRewardPanel::LastAwardedLevelKey), read);
    }
    EXPECT_THAT(log.Of(engine::LogType::Warning), testing::Contains(HasSubstr("LastAwardedLevel")));
}

TEST_F(LevelRewardPanelTest, TheTutorialRewardCapsGemsPaysLevelOneOnceThenOnlyShowsIt) {
    OpenHome();
    profile->Gems().SetValue(80);
    const int coins = profile->Coins().Value();
    panel->GetTutorialReward();
    EXPECT_EQ(ShownLevel(), 1);
    // The 80 Gems are first cut to 50, then row 1 adds its 5.
    EXPECT_EQ(profile->Gems().Value(), 50 + 5);
    EXPECT_EQ(profile->Coins().Value(), coins + 100);
    Close();
    // The mark now covers level 1, so this second call only shows the panel: the 80 Gems are
    // neither capped nor added to.
    profile->Gems().SetValue(80);
    panel->GetTutorialReward();
    EXPECT_EQ(ShownLevel(), 1);
    EXPECT_EQ(profile->Gems().Value(), 80);
    EXPECT_EQ(profile->Coins().Value(), coins + 100);
    Close();
    ReachLevel(1);
    Frames(2);
    EXPECT_FALSE(panel->IsShown()) << "level index 1 is paid already";
}

// The disk as a kill would leave it after each write of one level's payment: the next run pays
// every currency exactly once and the cards at least once.
TEST_F(LevelRewardPanelTest, AKillAfterAnyWriteOfAPaymentPaysEachCurrencyOnceAndTheCardsAtLeastOnce) {
    ReachLevel(2);
    OpenHome();
    const Wallet before = Money();
    const int cardsBefore = AllCards();
    // This first image only holds a place; it is replaced once the XP write is on disk.
    std::vector<std::map<std::string, std::string>> disks{Disk(temp.path())};
    for (auto* value : {&profile->Boards(), &profile->Logs(), &profile->Treasures(), &profile->Coins(), &profile->Gems(),
                        &profile->Xp(), &profile->Elo()})
        value->OnValueUpdate.Add([&](int) { disks.push_back(Disk(temp.path())); });
    CardCollectionController::UnitsCards()->OnSaved.Add([&] { disks.push_back(Disk(temp.path())); });
    ReachLevel(3);
    disks.pop_back();  // the XP write itself: before the payment
    // Taken after the XP write has returned, so even the earliest kill point already has level 3
    // reached and nothing of it paid.
    disks.front() = Disk(temp.path());
    Frames(1);
    ASSERT_EQ(ShownLevel(), 3);
    disks.push_back(Disk(temp.path()));
    const Wallet paid{before.coins + 30, before.boards + 40, before.gems + 2};
    ASSERT_EQ(Money(), paid);
    // Measured rather than computed, because it mixes the chest's draw with the row's seven cards.
    const int cardsPaid = AllCards() - cardsBefore;
    // A floor on the number of kill points; with listeners that stayed silent, the loop below
    // would pass while proving little.
    ASSERT_GE(disks.size(), 10u);

    for (std::size_t k = 0; k < disks.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "killed after write " << k);
        atoll_test::TempDir folder{"atoll-levelup-kill"};
        Write(folder.path(), disks[k]);
        Boot(folder.path());
        // By now the boot scene has completed any payment that was cut short, and home pays the
        // level if its payment had not begun.
        OpenHome();
        Frames(1);
        EXPECT_EQ(Money(), paid);
        // Only a lower bound, since a payment resumed after the cards were saved may add them
        // again.
        EXPECT_GE(AllCards() - cardsBefore, cardsPaid);
        EXPECT_EQ(LevelRewardPanel::LastAwardedLevel(), 3);
        EXPECT_FALSE(PendingReward::IsPending());
    }
}

TEST_F(LevelRewardPanelTest, TheXpTipShowsTheNextLevelsThresholdAndStopsAtTheLast) {
    const struct {
        int xp;
        const char* text;
    } cases[] = {{0, "0/200"}, {1200, "1,200/1,900"}, {XpOf(9), "12,500/12,500"}, {99999, "99,999/12,500"}};
    for (const auto& c : cases) {
        profile->Xp().SetValue(c.xp);
        EXPECT_EQ(XPTip::Describe(), c.text) << c.xp;
    }
}

TEST_F(LevelRewardPanelTest, TheSecondLevelTrackFollowsXpOnlyOnceItChanges) {
    auto track = Scriptables::GetScriptable<XpToLevel>();
    ASSERT_TRUE(track);
    EXPECT_EQ(track->Level(), 0) << "no level at boot";
    std::vector<int> raised;
    // The event is static and the listener holds `raised` by reference, so it has to be removed
    // before this test's locals go away.
    const auto token = XpToLevel::OnLevelChanged().Add([&](int level) { raised.push_back(level); });
    profile->Xp().SetValue(150);
    profile->Xp().SetValue(150);
    profile->Xp().SetValue(5);
    XpToLevel::OnLevelChanged().Remove(token);
    // The repeated 150 raises the event again, so it follows writes and not changes of level. This
    // track has its own steps: 150 XP gives level 2 here, while the panel's table asks 200 for
    // level 1.
    EXPECT_THAT(raised, ElementsAre(2, 2, 0));
}

}  // namespace
