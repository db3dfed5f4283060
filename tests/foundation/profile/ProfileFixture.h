/*
 * Brings up a booted engine runtime for each profile test and takes it down again, so that the
 * global state it sets does not carry over to the next test. SetUp fixes the wall clock, boots an
 * empty scene, resets configs and scriptables, and then puts a recording provider behind the
 * analytics. TearDown undoes these steps, ending with the clock. Tests read the outcome through
 * Logged and Fired.
 */
#pragma once
// A runtime over a temporary data folder and the small tables of fixtures/Configs
// (levels at 0, 10 and 100 XP; Sailor unlocks at level 1, Raider at 2, every other unit at 0),
// with a recorder of analytics records and of log lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/Analytic.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"

namespace profile_test {

using atoll_test::RecordingProvider;

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dataDir.empty());
        // Midnight UTC on 1 January 2026 in microseconds, with local time two hours ahead. It is
        // set before the runtime is built, so that boot already sees the fixed time.
        clock = std::make_shared<engine::FakeWallClock>(1'767'225'600'000'000, 2 * 3600);
        engine::Clock::SetWall(clock);
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        options.resourcesDir = std::filesystem::path(ATOLL_TEST_DIR) / "profile" / "fixtures";
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
        Configs::Reset();
        Scriptables::Forget();
        provider = std::make_shared<RecordingProvider>();
        Analytics::Analytic::UseProvidersForTests({provider});
    }
    void TearDown() override {
        Analytics::Analytic::ResetForTests();
        Scriptables::Forget();
        Configs::Reset();
        // The runtime goes while the fake clock and the temporary folder still exist.
        runtime.reset();
        engine::Resources::SetRoot({});
        engine::Clock::SetWall(nullptr);
    }

    std::vector<std::string> Logged(engine::LogType type) const { return capture.Of(type); }
    int Fired(const std::string& name) const { return provider->Fired(name); }

    // Must stay above dataDir, which is initialised from it. Members are destroyed in reverse
    // order, so the folder object outlives everything declared below it.
    atoll_test::TempDir temp{"atoll-profile"};
    atoll_test::LogCapture capture;
    const std::filesystem::path dataDir = temp.path();
    std::shared_ptr<engine::FakeWallClock> clock;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<RecordingProvider> provider;
    // Another name for the lines held by capture, not a copy, so it shows new lines as they
    // arrive.
    std::vector<std::pair<engine::LogType, std::string>>& logs = capture.lines;
};

}  // namespace profile_test
