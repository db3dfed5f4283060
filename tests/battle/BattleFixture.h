#pragma once
// A battle scene in a runtime over a throw-away data folder and the shipped tables: an entity
// registry, the side data, a seeded random source, 60 frames a second, analytics recorded and
// every log line captured. Helpers make bare units and buildings from the battle parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/Analytic.h"
#include "battle/units/Entities.h"
#include "battle/units/SidedData.h"
#include "content/battle/BattleCatalogue.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"

namespace battle_test {

class BattleFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    void SetUp() override {
        Scriptables::Forget();
        Configs::Reset();
        Analytics::Analytic::ResetForTests();
        analytics = std::make_shared<atoll_test::RecordingProvider>();
        Analytics::Analytic::UseProvidersForTests({analytics});
        engine::RuntimeOptions options;
        options.dataDir = temp.path();
        options.resourcesDir = std::filesystem::path(ATOLL_SOURCE_DIR) / "data";
        options.seed = seed;
        if (!resources.empty()) options.resourcesDir = resources;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Battle", [this](engine::Scene& scene) { BuildScene(scene); });
        sidedData = content::MakeSidedData();
        Scriptables::Register(Assets());
        ASSERT_TRUE(runtime->Boot("Battle"));
    }
    // The registered data assets: the side data and the shipped unit and building templates.
    virtual Scriptables::AssetList Assets() {
        return {sidedData, content::MakeEntitiesInfo(), content::MakeBuildingsInfo()};
    }
    // A registry only; the village-like case goes without.
    virtual void BuildScene(engine::Scene&) {
        if (withRegistry) engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
    }
    void TearDown() override {
        runtime.reset();
        Analytics::Analytic::ResetForTests();
        Scriptables::Forget();
        Configs::Reset();
        engine::Resources::SetRoot({});
    }

    void Frames(int n) { runtime->RunFrames(n, Dt); }
    // Steps until the condition holds, at most `seconds` of game time; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Dt) + 1; ++i) {
            if (done()) return true;
            runtime->Step(Dt);
        }
        return done();
    }
    Quenth::Entities& Registry() { return Quenth::Entities::Instance(); }
    std::vector<std::string> Logged(engine::LogType type) const { return capture.Of(type); }
    // How many lines of that level hold the text.
    int CountLogged(engine::LogType type, const std::string& text) const {
        int n = 0;
        for (const auto& line : capture.Of(type)) n += line.find(text) != std::string::npos;
        return n;
    }

    bool withRegistry = true;
    std::uint64_t seed = 1234;
    // Another resource folder (fixture tables) when set.
    std::filesystem::path resources;
    atoll_test::TempDir temp{"atoll-battle"};
    atoll_test::LogCapture capture;
    std::shared_ptr<atoll_test::RecordingProvider> analytics;
    std::shared_ptr<SidedData> sidedData;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace battle_test
