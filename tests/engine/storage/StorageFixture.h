/*
 * Gives each storage test a temporary folder as the persistent data path and collects the errors
 * and warnings logged while it runs. SetUp switches the path before it drops the preferences in
 * memory, so the next read comes from the new folder. A derived fixture that overrides SetUp or
 * TearDown must call these too.
 */
#pragma once
// for one test, plus a record of the error lines logged meanwhile.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/TestSupport.h"

namespace atoll_test {

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetTerminalOutput(false);
        // A fatal failure here makes gtest skip the test body, which would otherwise run against
        // another data path.
        ASSERT_FALSE(dir_.path().empty());
        engine::Files::SetPersistentDataPath(dir_.path());
        engine::PlayerPrefs::DiscardUnsaved();
        logToken_ = engine::Debug::OnLogMessage().Add(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) errors_.push_back(message);
                if (type == engine::LogType::Warning) warnings_.push_back(message);
            });
    }

    void TearDown() override {
        // The handler captures this, so it must be gone before the fixture is destroyed.
        engine::Debug::OnLogMessage().Remove(logToken_);
        engine::Files::FailNextWriteAt(engine::Files::FailAt::None);
        // Comes before the path change, so that changes a test left pending are dropped while the
        // temporary folder is still current.
        engine::PlayerPrefs::DiscardUnsaved();
        engine::Files::SetPersistentDataPath({});  // back to the default, not created until used
        engine::Debug::SetTerminalOutput(true);
    }

    const std::filesystem::path& Dir() const { return dir_.path(); }

    // Every name in the folder, hidden ones included (temporaries begin with a dot).
    std::vector<std::string> Entries(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // The iteration order of a directory is unspecified.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;

private:
    TempDir dir_{"atoll-storage"};
    engine::EventToken logToken_ = 0;
};

}  // namespace atoll_test
