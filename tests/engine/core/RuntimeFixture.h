#pragma once
// A runtime with one empty scene booted, stepping 60 frames a second, terminal output off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace atoll_test {

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetTerminalOutput(false);
        logToken_ = engine::Debug::OnLogMessage().Add(
            [this](const std::string& m, const std::string&, engine::LogType t) { logs.push_back({t, m}); });
        char dir[] = "/tmp/atoll-test-XXXXXX";
        dataDir = mkdtemp(dir) ? dir : "/tmp";
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
    }
    void TearDown() override {
        runtime.reset();
        std::error_code ec;
        if (dataDir != "/tmp") std::filesystem::remove_all(dataDir, ec);
        engine::Debug::OnLogMessage().Remove(logToken_);
        engine::Debug::SetTerminalOutput(true);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) { runtime->RunFrames(n, dt); }
    int CountLogs(engine::LogType type) const {
        int n = 0;
        for (auto& l : logs) n += l.first == type;
        return n;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<std::pair<engine::LogType, std::string>> logs;

private:
    engine::EventToken logToken_ = 0;
};

}  // namespace atoll_test
