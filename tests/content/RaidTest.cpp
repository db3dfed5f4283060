// The headless player's raid played in-process as the game: one seed plays one battle, frame by
// frame; another seed plays another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analytics/Analytic.h"
#include "army/ShipStorage.h"
#include "battle/flow/BattleFlowHash.h"
#include "content/AutoplayChain.h"
#include "content/Scenes.h"
#include "content/raid/RaidAutoplay.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/loading/GameStartType.h"
#include "foundation/profile/PlayerData.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
// Plays a whole raid in-process and compares runs by what they log and by a state hash taken in
// each frame of the battle scene. Play builds a new Runtime on a new folder, steps it from boot to
// the home scene and through the battle, then returns the hashes and the "[Raid]" lines. Equal
// results need equal inputs, so the time step and the wall clock are fixed and process-wide state
// is reset around each run. The seed is then the one input that differs between runs.
constexpr float Dt = 1.0f / 60.0f;

struct RaidRun {
    std::vector<std::uint64_t> hashes;  // every frame of the battle scene
    std::vector<std::string> lines;     // "[Raid] ..."
    // Returns the first line that begins with the text, or an empty string if there is none.
    // Searching backwards from position 0 tests only the start of the line.
    std::string Line(const std::string& start) const {
        for (const auto& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return {};
    }
};

class RaidTest : public ::testing::Test {
protected:
    // The fake clock is process-wide and outlives the Runtime, so it is taken out before other
    // tests run.
    void TearDown() override { engine::Clock::SetWall(nullptr); }

    // A fresh folder whose player has seen the consent and the tutorial, a fake wall clock, and
    // the game's own scenes; the battle part of the raid from the home scene's Play on.
    RaidRun Play(std::uint64_t seed) {
        // Counts up as run0, run1, run2, so a run never finds the saves of the one before.
        const fs::path data = temp.path() / ("run" + std::to_string(runs++));
        fs::create_directories(data);
        std::ofstream(data / "prefs.json") << R"({"int":{"complete_tutorial":1,"privacy_accepted":1}})";
        engine::Clock::SetWall(std::make_shared<engine::FakeWallClock>(1'767'225'600'000'000, 0));
        // These outlive a Runtime. Left alone, the second run would begin with what the first had
        // loaded, and the comparison would mean nothing.
        Scriptables::Forget();
        Configs::Reset();
        Analytics::Analytic::ResetForTests();
        Analytics::Analytic::UseProvidersForTests({std::make_shared<atoll_test::RecordingProvider>()});
        RaidRun run;
        // Declared outside the inner block, so the captured lines are still there after the
        // runtime has been destroyed.
        atoll_test::LogCapture capture;
        {
            engine::RuntimeOptions options;
            options.dataDir = data;
            options.resourcesDir = fs::path(ATOLL_SOURCE_DIR) / "data";
            options.seed = seed;
            engine::Runtime runtime(options);
            engine::Screen::SetSize(540, 960);
            content::RegisterScenes(runtime.world());
            EXPECT_TRUE(runtime.Boot(content::FirstScene()));
            const auto scene = [] { return engine::SceneManager::GetActiveScene().name(); };
            for (int i = 0; i < 600 && scene() != "StartScene"; ++i) runtime.Step(Dt);
            EXPECT_EQ(scene(), "StartScene");
            EXPECT_TRUE(content::raid::SetUpRaid(*PlayerData::Registered()));
            // The type is saved before the load, so that it is in place when the battle scene
            // starts.
            GameStartType::SetSavedGameType(GameType::Usual);
            engine::SceneManager::LoadScene("Game");
            runtime.Step(Dt);
            content::AutoplayChain::Begin({{"Raid", [](content::AutoplayChain&) { return content::raid::RaidBattle(); }}});
            // A limit of 15,600 steps, or 260 seconds of game time. A raid that hangs ends here,
            // and the test then fails on its missing lines.
            for (int i = 0; i < 60 * 260; ++i) {
                runtime.Step(Dt);
                if (scene() == "Game") run.hashes.push_back(BattleFlowHash::Of());
                if (runtime.quitRequested()) break;  // the chain quits a few frames after the raid
            }
        }
        // Other log lines are dropped, so they cannot upset the comparison of two runs.
        for (const auto& [type, text] : capture.lines)
            if (text.rfind("[Raid]", 0) == 0) run.lines.push_back(text);
        Scriptables::Forget();
        Analytics::Analytic::ResetForTests();
        return run;
    }

    atoll_test::TempDir temp{"atoll-raid"};
    int runs = 0;
};

TEST_F(RaidTest, OneSeedPlaysOneBattleFrameByFrameAndAnotherSeedAnother) {
    const RaidRun first = Play(41);
    ASSERT_FALSE(first.Line("[Raid] home").empty()) << ::testing::PrintToString(first.lines);
    for (const auto& line : first.lines) EXPECT_EQ(line.find("FAILED"), std::string::npos) << line;
    EXPECT_THAT(first.lines, ::testing::Contains(::testing::StartsWith("[Raid] shot gun 1")));
    EXPECT_THAT(first.lines, ::testing::Contains(::testing::StartsWith("[Raid] landed")));
    EXPECT_THAT(first.lines, ::testing::Contains("[Raid] paid"));
    // The whole line has to match. Elo alone may carry a minus sign.
    EXPECT_THAT(first.Line("[Raid] result"),
                ::testing::MatchesRegex("\\[Raid\\] result (Friend|Enemy) stars [0-3] xp [0-9]+ elo -?[0-9]+ coins [0-9]+ boards [0-9]+ "
                                        "logs [0-9]+ treasures [0-9]+"));

    const RaidRun again = Play(41);
    EXPECT_EQ(again.lines, first.lines);
    // Checked first so that the loop below stays within both lists. The loop stops at the first
    // frame that differs, which is where to start looking.
    ASSERT_EQ(again.hashes.size(), first.hashes.size());
    for (std::size_t i = 0; i < first.hashes.size(); ++i) ASSERT_EQ(again.hashes[i], first.hashes[i]) << "frame " << i;

    const RaidRun other = Play(42);
    EXPECT_NE(other.Line("[Raid] final hash"), first.Line("[Raid] final hash"));
}

}  // namespace
