#pragma once
// Small helpers for the configuration tests: registries built from in-memory tables, and a
// record of the error lines logged while a test runs.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "foundation/config/Configs.h"

namespace config_test {

inline Configs Make(std::vector<std::pair<std::string, std::string>> tables) {
    std::vector<engine::TextAsset> assets;
    for (auto& [name, text] : tables) assets.push_back({std::move(name), std::move(text)});
    return Configs(assets);
}

class ErrorLog {
public:
    ErrorLog() {
        engine::Debug::SetTerminalOutput(false);
        token_ = engine::Debug::OnLogMessage().Add([this](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(message);
        });
    }
    ~ErrorLog() {
        engine::Debug::OnLogMessage().Remove(token_);
        engine::Debug::SetTerminalOutput(true);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> errors;

private:
    engine::EventToken token_{};
};

}  // namespace config_test
