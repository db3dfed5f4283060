// The battle sandbox fought to the end, and the fights bad input leaves.
#include "content/battle/BattleSandbox.h"

#include <iostream>
#include <string>

#include "battle/units/Health.h"
#include "battle/units/VFXPool.h"
#include "content/battle/BattleCatalogue.h"
#include "tests/battle/BattleFixture.h"

namespace battle_test {
namespace {

using content::battle::SandboxDuel;

class BattleSandboxTest : public BattleFixture {
protected:
    void BuildScene(engine::Scene& scene) override { content::battle::BuildSandboxDuel(scene); }
    SandboxDuel& Duel() { return *engine::GameObject::Find("Duel")->GetComponent<SandboxDuel>(); }
    std::string DuelLine() const {
        for (const auto& line : Logged(engine::LogType::Info))
            if (line.rfind("[Sandbox] duel", 0) == 0) return line;
        return {};
    }
};

TEST_F(BattleSandboxTest, SandboxDuelIsFoughtToTheEndAndTheWallFallsToOneCrush) {
    engine::GameObject* wall = engine::GameObject::Find("Wall_0");
    ASSERT_NE(wall, nullptr);
    int wallHits = 0;
    wall->GetComponent<Kelmora::Health>()->AddOnDamage([&](int) { ++wallHits; });

    ASSERT_TRUE(RunUntil([&] { return Duel().Winner().has_value(); }, 120.0f)) << "no winner within 120 s";
    const std::string line = DuelLine();
    std::cout << line << "\n";
    EXPECT_EQ(*Duel().Winner(), Side::Friend) << line;
    EXPECT_EQ(wallHits, 1);
    EXPECT_EQ(engine::GameObject::Find("Wall_0"), nullptr);
    EXPECT_NE(line.find("buildings-left 0"), std::string::npos) << line;
    EXPECT_TRUE(Logged(engine::LogType::Error).empty());
    EXPECT_TRUE(Logged(engine::LogType::Exception).empty());
    // No stored titan: the titan fights with its level-0 record, said once.
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "No stored titan"), 1);
}

// Without the melee squad's template the rest of the sandbox still fights to an end.
class SandboxWithoutATemplateTest : public BattleSandboxTest {
protected:
    Scriptables::AssetList Assets() override {
        std::vector<UnitInfo> units;
        for (const UnitInfo& unit : content::MakeEntitiesInfo()->GetUnitsInfo())
            if (unit.DictionaryKey() != UnitType::Legionary) units.push_back(unit);
        return {sidedData, std::make_shared<EntitiesInfo>(units), content::MakeBuildingsInfo()};
    }
};

TEST_F(SandboxWithoutATemplateTest, TheMissingSquadIsLoggedAndTheFightGoesOn) {
    ASSERT_TRUE(RunUntil([&] { return Duel().Winner().has_value(); }, 120.0f));
    EXPECT_EQ(*Duel().Winner(), Side::Friend) << DuelLine();
    EXPECT_EQ(Logged(engine::LogType::Error).size(), 1u);
}

// A fight in place with health raised so none dies: once every effect has been made for the
// busiest moment, the pool stops growing.
class VFXPoolWarmTest : public BattleFixture {};

TEST_F(VFXPoolWarmTest, ThePoolStopsGrowingOnceWarm) {
    engine::GameObject::Create("VFXPool").AddComponent<VFXPool>();
    content::battle::SpawnCombatDrill(5);
    Frames(1);
    content::battle::SetEveryUnitsHealth(1'000'000);
    Frames(600);
    const std::size_t warm = VFXPool::Instance().CreatedCount();
    EXPECT_GT(warm, 0u);
    Frames(600);
    EXPECT_EQ(VFXPool::Instance().CreatedCount(), warm);
    EXPECT_TRUE(Logged(engine::LogType::Error).empty());
}

}  // namespace
}  // namespace battle_test
