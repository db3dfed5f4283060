// The sandbox's base assault played to its end, twice in one process with one seed.
#include <iostream>
#include <string>
#include <vector>

#include "battle/units/BattleStateHash.h"
#include "content/battle/BattleSandbox.h"
#include "content/battle/SandboxAssault.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

using content::battle::SandboxAssault;

// Boots only the assault scene, so no other fight adds state to the hashes or log lines compared
// between the two runs.
class SandboxAssaultTest : public BattleFixture {
protected:
    void BuildScene(engine::Scene& scene) override { content::battle::BuildSandboxAssault(scene); }
    // Looks the object up by name at each call and keeps no reference, because the test rebuilds
    // the whole scene halfway and an older reference would dangle.
    SandboxAssault& Assault() { return *engine::GameObject::Find("Assault")->GetComponent<SandboxAssault>(); }

    struct Run {
        std::vector<std::uint64_t> hashes;  // one a frame
        bool destroyed = false;
        bool wallCommitted = false;
        std::string line;
    };
    // Steps until the base is razed or the time is up, about 14400 frames for 240 s at 60 a
    // second. The number of hashes is therefore also the length of the fight.
    Run Play(float seconds) {
        Run run;
        for (int frame = 0; frame < static_cast<int>(seconds / Dt) && !Assault().Destroyed(); ++frame) {
            runtime->Step(Dt);
            run.hashes.push_back(BattleStateHash::Of(&Registry()));
        }
        run.destroyed = Assault().Destroyed();
        run.wallCommitted = Assault().WallCommitted();
        // Matches on the start of the line, and the last match wins. The line stays empty if none
        // was logged.
        for (const auto& l : Logged(engine::LogType::Info))
            if (l.rfind("[Sandbox] assault", 0) == 0) run.line = l;
        return run;
    }
};

TEST_F(SandboxAssaultTest, SandboxAssaultBreaksTheRingAndRazesTheBaseAlikeTwice) {
    const Run first = Play(240.0f);
    ASSERT_TRUE(first.destroyed) << "buildings left after 240 s: " << Assault().BuildingsLeft();
    EXPECT_TRUE(first.wallCommitted) << "no friend squad took on a wall of the ring";
    std::cout << first.line << "\n";
    EXPECT_TRUE(Logged(engine::LogType::Error).empty());
    EXPECT_TRUE(Logged(engine::LogType::Exception).empty());

    // Rebuilds runtime, tables and scene by hand with the same seed, so the second run starts from
    // the same state.
    TearDown();
    SetUp();
    const Run second = Play(240.0f);
    // Must hold before the loop, which indexes both runs by the length of the first.
    ASSERT_EQ(second.hashes.size(), first.hashes.size());
    for (std::size_t i = 0; i < first.hashes.size(); ++i) ASSERT_EQ(second.hashes[i], first.hashes[i]) << "frame " << i + 1;
    EXPECT_EQ(second.line, first.line);
}

// The registered scene holds both fights, far enough apart to end each on its own.
class WholeSandboxTest : public BattleFixture {
protected:
    void BuildScene(engine::Scene& scene) override { content::battle::BuildBattleSandbox(scene); }
};

TEST_F(WholeSandboxTest, TheWholeSandboxFightsTheDuelAndTheAssaultToTheirEnds) {
    auto* duel = engine::GameObject::Find("Duel")->GetComponent<content::battle::SandboxDuel>();
    auto* assault = engine::GameObject::Find("Assault")->GetComponent<SandboxAssault>();
    // Both fights must be over within the same 240 s. This also guarantees that the winner read
    // below has a value.
    ASSERT_TRUE(RunUntil([&] { return duel->Winner().has_value() && assault->Destroyed(); }, 240.0f));
    EXPECT_EQ(*duel->Winner(), Side::Friend);
    EXPECT_TRUE(Logged(engine::LogType::Error).empty());
    EXPECT_TRUE(Logged(engine::LogType::Exception).empty());
}

}  // namespace
}  // namespace battle_test
