#pragma once
// A runtime over a throw-away data folder with one empty scene booted, stepping 60 frames a
// second, and every log line captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "tests/support/TestSupport.h"

namespace atoll_test {

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->world().RegisterScene("Empty", [](engine::Scene&) {});
        runtime->Boot("Empty");
    }
    void TearDown() override { runtime.reset(); }
    void Frames(int n, float dt = 1.0f / 60.0f) { runtime->RunFrames(n, dt); }
    int CountLogs(engine::LogType type) const { return capture.Count(type); }

    TempDir temp{"atoll-test"};
    LogCapture capture;
    const std::filesystem::path dataDir = temp.path();
    std::unique_ptr<engine::Runtime> runtime;
    std::vector<std::pair<engine::LogType, std::string>>& logs = capture.lines;
};

}  // namespace atoll_test
