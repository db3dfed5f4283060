/*
 * Subscribes to the log event on construction, appends each message with its type to `lines` for
 * tests to filter by type, and unsubscribes on destruction.
 */
#pragma once
// Records the lines logged while a test runs, with terminal output off.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace assets_test {

class LogCapture {
public:
    LogCapture() {
        engine::Debug::SetTerminalOutput(false);
        token_ = engine::Debug::OnLogMessage().Add([this](const std::string& message, const std::string&, engine::LogType type) {
            lines.emplace_back(type, message);
        });
    }
    ~LogCapture() {
        // The callback holds `this`, so it has to be removed before the object is gone.
        engine::Debug::OnLogMessage().Remove(token_);
        engine::Debug::SetTerminalOutput(true);
    }
    // A copy would share the token and remove the one subscription twice, while the callback still
    // pointed at the first object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Of(engine::LogType type) const {
        std::vector<std::string> found;
        for (const auto& [t, m] : lines)
            if (t == type) found.push_back(m);
        return found;
    }
    std::vector<std::string> Errors() const { return Of(engine::LogType::Error); }
    void Reset() { lines.clear(); }

    std::vector<std::pair<engine::LogType, std::string>> lines;

private:
    engine::EventToken token_{};
};

}  // namespace assets_test
