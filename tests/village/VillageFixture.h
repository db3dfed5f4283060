#pragma once
// A runtime over a throw-away data folder and the shipped tables (any of which a test may
// replace), a fake wall clock with a non-zero local offset, and the village services booted
// the way the registry boots them. Timer rounds are pumped by hand (RunRound) or by frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/Analytic.h"
#include "content/catalogues/Catalogues.h"
#include "content/village/VillageContent.h"
#include "engine/core/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/Resources.h"
#include "foundation/assets/Scriptables.h"
#include "foundation/config/Configs.h"
#include "foundation/profile/PlayerData.h"
#include "tests/support/RecordingProvider.h"
#include "tests/support/TestSupport.h"
#include "village/Village.h"
#include "village/VillageResourceProcessor.h"
#include "village/VillageUpgrades.h"

namespace village_test {

// 2026-01-01T00:00:00Z; local time three hours ahead.
inline constexpr std::int64_t StartMicros = 1'767'225'600'000'000;
inline constexpr int Offset = 3 * 3600;

class VillageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::FakeWallClock>(StartMicros, Offset);
        engine::Clock::SetWall(clock);
        runtime = atoll_test::BootEmptyRuntime(temp.path());
        Configs::Reset();
        Scriptables::Forget();
        provider = std::make_shared<atoll_test::RecordingProvider>();
        Analytics::Analytic::UseProvidersForTests({provider});
    }
    void TearDown() override {
        Analytics::Analytic::ResetForTests();
        runtime.reset();
        Scriptables::Forget();
        Configs::Reset();
        engine::Resources::SetRoot({});
        engine::Clock::SetWall(nullptr);
    }

    // The shipped tables with some replaced (or added) by name; text without a final line feed.
    void UseTables(const std::map<std::string, std::string>& replaced) {
        std::vector<engine::TextAsset> assets = engine::Resources::LoadAllText("Configs");
        for (auto& asset : assets)
            if (auto it = replaced.find(asset.name); it != replaced.end()) asset.text = it->second;
        for (const auto& [name, text] : replaced) {
            bool present = false;
            for (const auto& asset : assets) present = present || asset.name == name;
            if (!present) assets.push_back({name, text});
        }
        Configs::Use(std::make_unique<Configs>(assets));
    }

    // The registry's village part: the profile, the converter, the timers and the catalogues.
    void Boot(bool withTimers = true) {
        profile = std::make_shared<PlayerData>(content::village::MakeVillageStore());
        processor = std::make_shared<VillageResourceProcessor>();
        upgrades = std::make_shared<VillageUpgrades>();
        Scriptables::AssetList list{profile};
        if (withTimers) {
            list.push_back(processor);
            list.push_back(upgrades);
        }
        list.push_back(content::MakeBuildingsInfo());
        list.push_back(content::MakeSpriteList());
        list.push_back(content::village::MakeVillageUnits());
        list.push_back(content::village::MakeVillageProps());
        ASSERT_TRUE(Scriptables::Register(list));
    }
    Village& village() { return *profile->Village(); }
    // The game closes and starts again: a new runtime and new services over the same files.
    void Restart(bool withTimers = true) {
        Scriptables::Forget();
        profile.reset();
        processor.reset();
        upgrades.reset();
        runtime.reset();
        runtime = atoll_test::BootEmptyRuntime(temp.path());
        Boot(withTimers);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(1.0f / 60.0f);
    }
    // Wall-clock time passes and the frames of that time run, as on a phone.
    void Play(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock->AdvanceSeconds(1.0 / 60.0);
            runtime->Step(1.0f / 60.0f);
        }
    }

    std::filesystem::path Path(const std::string& name) const { return temp.path() / name; }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // Files beside `name` kept aside under the corrupt-file name.
    std::vector<std::filesystem::path> Aside(const std::string& name) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
            if (entry.path().filename().string().starts_with(name + ".corrupt-")) found.push_back(entry.path());
        return found;
    }
    static constexpr const char* VillageFileName = "Kelmoras_village_all.bson";

    atoll_test::TempDir temp{"atoll-village"};
    atoll_test::LogCapture log;
    std::shared_ptr<engine::FakeWallClock> clock;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<atoll_test::RecordingProvider> provider;
    std::shared_ptr<PlayerData> profile;
    std::shared_ptr<VillageResourceProcessor> processor;
    std::shared_ptr<VillageUpgrades> upgrades;
};

}  // namespace village_test
