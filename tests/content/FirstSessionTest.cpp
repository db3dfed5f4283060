// A new player's first session, played in-process by the headless player's tutorial follower on
// a fresh folder (fake wall clock, fixed seed): every lesson in order, none abandoned, no Gems
// spent, both battles won; a later launch starts none; a quit mid-lesson resumes there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/AutoplayChain.h"
#include "content/tutorial/TutorialAutoplay.h"
#include "engine/core/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/profile/PlayerData.h"
#include "foundation/tutorial/TutorialExecutor.h"
#include "tests/foundation/loading/LoadingFixture.h"
#include "village/Building.h"
#include "village/Village.h"

namespace atoll_test {
namespace {

// The tests compare whole lists with this one, so the order matters as much as the names.
const std::vector<std::string> kPlayOrder{"WelcomeTutorial",      "BuildWorkshopTutorial", "CollectBoardsTutorial",
                                          "FirstChestTutorial",   "ShipSquadsTutorial",    "LandingUnitsTutorial",
                                          "FirstRaidTutorial"};

class FirstSessionTest : public LoadingFixture {
protected:
    // This must all be in place before Launch starts the game. Writing the consent as already
    // accepted keeps the launch from stopping to ask for it.
    void SetUp() override {
        playFirstSession = true;
        clock = std::make_shared<engine::FakeWallClock>();
        engine::Clock::SetWall(clock);
        beforeFirstFrame = [] { engine::PlayerPrefs::SetInt(LoadingScreen::PrivacyAcceptedKey, 1); };
    }
    // The fixture is taken down first, so the game still has the fake clock while it stops.
    void TearDown() override {
        LoadingFixture::TearDown();
        engine::Clock::SetWall(nullptr);
    }

    // A launch on the folder, the follower playing from the home scene on.
    void Launch() {
        Start();
        // The listeners below need the executor, so frames run until it exists along with the home
        // scene.
        ASSERT_TRUE(Play([&] { return ActiveScene() == "StartScene" && TutorialExecutor::InstanceExists(); }, 10.0f));
        TutorialExecutor& executor = TutorialExecutor::Instance();
        executor.OnScenarioStarted.Add([this](const TutorialId& id) { started.push_back(id.Value); });
        executor.OnScenarioCompleted.Add([this](const TutorialId& id, bool) { completed.push_back(id.Value); });
        executor.OnActionStarted.Add([this](const TutorialId&, const std::string&, const std::string& key) {
            // Only the first highlight is kept; a negative time means none has been seen yet.
            if (key == "ShowHighlight" && highlightAt < 0.0f) highlightAt = played;
        });
        executor.OnScenarioAbandoned.Add(
            [this](const TutorialId& id, const std::string&, const std::string&, const std::string& why) {
                abandoned.push_back(id.Value + ": " + why);
            });
        content::AutoplayChain::Begin({{"Tutorial", [](content::AutoplayChain& c) { return content::tutorial::FollowTutorial(c); }}});
        // Only drops are added up: 50 to 45 Gems adds 5, and 45 to 60 adds 0. Gems given by a
        // lesson therefore cannot hide Gems spent.
        if (auto profile = PlayerData::Registered())
            profile->Gems().OnValueUpdateBeforeAfter.Add([this](int before, int after) { spent += std::max(0, before - after); });
    }
    // Frames with the wall clock moving along, until `done` or `seconds` of game.
    bool Play(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. The clock moves before the step so that the frame sees the new
        // time.
        for (int i = 0; i < static_cast<int>(seconds / Dt); ++i) {
            if (done()) return true;
            clock->AdvanceSeconds(Dt);
            runtime->Step(Dt);
            played += Dt;
        }
        return done();
    }
    bool SessionDone() const {
        for (const auto& [type, line] : logs)
            if (line == "[Tutorial] first session done") return true;
        return false;
    }
    int Lines(const std::string& text) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const auto& l) { return l.second == text; }));
    }
    // Gives 0 while there is no profile or village, so it can be polled from the first frame of a
    // launch.
    int Workshops() const {
        auto profile = PlayerData::Registered();
        if (!profile || !profile->Village()) return 0;
        int n = 0;
        for (const auto& member : profile->Village()->VillageMembers())
            if (auto* b = dynamic_cast<const Building*>(member.get())) n += b->BuildingType() == BuildingType::Workshop;
        return n;
    }

    std::shared_ptr<engine::FakeWallClock> clock;
    // These lists keep growing across launches; a test that looks at a second launch alone must
    // clear them first.
    std::vector<std::string> started, completed, abandoned;
    int spent = 0;
    float played = 0.0f, highlightAt = -1.0f;
};

TEST_F(FirstSessionTest, EveryLessonCompletesInOrderWithoutGemsAndBothBattlesAreWon) {
    Launch();
    // Restarts the count at the home scene, so highlightAt leaves out the loading time.
    played = 0.0f;
    ASSERT_TRUE(Play([&] { return SessionDone(); }, 500.0f)) << "completed: " << completed.size();
    EXPECT_EQ(completed, kPlayOrder);
    EXPECT_GE(highlightAt, 0.0f);
    EXPECT_LT(highlightAt, 15.0f) << "the first lesson's bubble and highlight come soon after the home scene";
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(abandoned.empty()) << abandoned.front();
    EXPECT_EQ(spent, 0) << "the lessons give what they make the player buy";
    EXPECT_EQ(Lines("[Tutorial] battle won"), 2);
    EXPECT_EQ(Lines("[Tutorial] battle lost"), 0);
    EXPECT_EQ(Workshops(), 1);
    EXPECT_TRUE(TutorialExecutor::IsTutorialCompleted());

    Quit();
    started.clear();
    Launch();
    // The condition is never true, so the full five seconds are played, giving a lesson time to
    // start if one wrongly would.
    Play([] { return false; }, 5.0f);
    EXPECT_TRUE(started.empty()) << started.front() << " started again";
}

TEST_F(FirstSessionTest, AQuitMidLessonResumesThereAndWhatWasBoughtIsNotBoughtAgain) {
    Launch();
    // Quit once the Workshop is bought, while its lesson still waits for the builders.
    ASSERT_TRUE(Play([&] { return Workshops() == 1; }, 200.0f));
    ASSERT_EQ(completed, std::vector<std::string>{"WelcomeTutorial"});
    // Killed: what was saved stays, nothing else.
    Stop();
    // From here the lists describe the second launch alone: it should start with the interrupted
    // lesson and complete the six that follow WelcomeTutorial.
    started.clear();
    completed.clear();
    Launch();
    ASSERT_TRUE(Play([&] { return SessionDone(); }, 500.0f)) << "completed: " << completed.size();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), "BuildWorkshopTutorial");
    EXPECT_EQ(completed, std::vector<std::string>(kPlayOrder.begin() + 1, kPlayOrder.end()));
    EXPECT_TRUE(abandoned.empty()) << abandoned.front();
    EXPECT_EQ(Workshops(), 1);
}

// The fixed Pirate rule holds whatever the chest gave: the lesson tops the Pirate cards up to two.
struct ChestRoll {
    std::uint64_t seed;
    int pirates;  // what the first chest gives with that seed
};
class FirstSessionSeedTest : public FirstSessionTest, public ::testing::WithParamInterface<ChestRoll> {};

TEST_P(FirstSessionSeedTest, TheShipLessonCompletesWhateverTheChestRolled) {
    // Set before Launch, because the game is started there.
    seed = GetParam().seed;
    Launch();
    int pirates = -1;
    // Reads the Pirate cards once, on the first check after the chest lesson completes, before the
    // ship lesson's top-up can change the number. An abandoned lesson also ends the wait, so a
    // failure does not use up the whole 400 seconds.
    auto atShips = [&] {
        if (pirates < 0 && std::count(completed.begin(), completed.end(), "FirstChestTutorial"))
            if (auto profile = PlayerData::Registered()) pirates = profile->UnitsCards().Value()[UnitType::Pirate];
        return std::count(completed.begin(), completed.end(), "ShipSquadsTutorial") > 0 || !abandoned.empty();
    };
    ASSERT_TRUE(Play(atShips, 400.0f));
    EXPECT_EQ(pirates, GetParam().pirates) << "the seed no longer gives the chest this case needs";
    EXPECT_TRUE(std::count(completed.begin(), completed.end(), "ShipSquadsTutorial"));
    EXPECT_TRUE(abandoned.empty()) << abandoned.front();
}

// The two ends of the rule: with seed 5 the chest gives no Pirates and the lesson must supply
// both, with seed 4 it gives two and none are missing.
INSTANTIATE_TEST_SUITE_P(Chests, FirstSessionSeedTest, ::testing::Values(ChestRoll{5, 0}, ChestRoll{4, 2}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

// The same session as the game plays it from the command line.
TEST(FirstSessionRun, TheHeadlessPlayerPlaysItAndALaterLaunchAndABattleLaunchStartNoLesson) {
    TempDir dir("atoll-first-session");
    const std::string data = (dir.path() / "data").string();
    const GameRun run = RunGame("--headless --autoplay --frames 30000 --seed 3 --data-dir " + data, {}, FirstSession::Play);
    // Prints only the last 4000 characters: an output of 10000 starts at 6000. A shorter one is
    // printed whole, since the unsigned subtraction would otherwise wrap round.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
    std::size_t at = 0;
    for (const std::string& id : kPlayOrder) {
        // Each search begins where the last match was found, so the lines must appear in this
        // order across all lessons. The space after "step 1" keeps "step 10" from matching.
        for (const std::string& line : {"[Tutorial] " + id + " started", "[Tutorial] " + id + " step 1 ",
                                        "[Tutorial] " + id + " completed"}) {
            const std::size_t found = run.output.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << " (in order)";
            at = found;
        }
    }
    EXPECT_NE(run.output.find("[Tutorial] first session done", at), std::string::npos);
    EXPECT_NE(run.output.find("[Tutorial] tap dialog"), std::string::npos);
    EXPECT_NE(run.output.find("[Tutorial] tap hole bottombar.3 at ("), std::string::npos);
    EXPECT_NE(run.output.find("[Tutorial] drag ("), std::string::npos);
    EXPECT_EQ(run.output.find("abandoned"), std::string::npos);
    EXPECT_EQ(run.output.find("refused"), std::string::npos);

    const GameRun again = RunGame("--headless --autoplay --frames 600 --data-dir " + data, {}, FirstSession::Play);
    // Every lesson's name ends in "Tutorial", so this one text finds the start line of any of
    // them.
    EXPECT_EQ(again.output.find("Tutorial started"), std::string::npos) << "a lesson started on the second launch";

    // A new folder has no lesson completed, so if none starts here it is because of the battle
    // launch and not because of saved progress.
    const std::string fresh = (dir.path() / "battle").string();
    const GameRun battle = RunGame("--headless --autoplay --battle Usual --seed 3 --frames 900 --data-dir " + fresh, {}, FirstSession::Play);
    EXPECT_EQ(battle.exitCode, 0);
    EXPECT_EQ(battle.output.find("[Tutorial] WelcomeTutorial started"), std::string::npos);
    EXPECT_EQ(battle.output.find("start scenario"), std::string::npos) << "no lesson starts in the battle";
}

}  // namespace
}  // namespace atoll_test
