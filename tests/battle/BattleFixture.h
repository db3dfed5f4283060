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
#include "foundation/assets/Scriptables.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"

namespace battle_test {

class BattleFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    void SetUp() override {
        Scriptables::Forget();
        Analytics::Analytic::ResetForTests();
        analytics = std::make_shared<atoll_test::RecordingProvider>();
        Analytics::Analytic::UseProvidersForTests({analytics});
        engine::RuntimeOptions options;
        options.dataDir = temp.path();
        options.resourcesDir = std::filesystem::path(ATOLL_SOURCE_DIR) / "data";
        options.seed = 1234;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Battle", [this](engine::Scene&) {
            if (withRegistry) engine::GameObject::Create("Entities").AddComponent<Quenth::Entities>();
        });
        runtime->world().RegisterScene("Village", [](engine::Scene&) {});
        sidedData = content::MakeSidedData();
        Scriptables::Register({sidedData, content::MakeEntitiesInfo()});
        ASSERT_TRUE(runtime->Boot(withRegistry ? "Battle" : "Village"));
    }
    void TearDown() override {
        runtime.reset();
        Analytics::Analytic::ResetForTests();
        Scriptables::Forget();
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

    bool withRegistry = true;
    atoll_test::TempDir temp{"atoll-battle"};
    atoll_test::LogCapture capture;
    std::shared_ptr<atoll_test::RecordingProvider> analytics;
    std::shared_ptr<SidedData> sidedData;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace battle_test
